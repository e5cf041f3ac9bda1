#include "game/bridge/HostBridge.h"
