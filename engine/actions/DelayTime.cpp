/*
 * Builds and copies a wait whose only parameter is its duration in seconds.
 */
#include "engine/actions/DelayTime.h"

#include "engine/actions/ActionCreate.h"

namespace eng {

DelayTime* DelayTime::create(float seconds) { return autoreleased(new DelayTime(seconds)); }

DelayTime* DelayTime::clone() const { return create(getDuration()); }

}  // namespace eng
