#pragma once

#include "game/rules/save/SaveChange.h"

// The one place a rule's decision about the save takes effect.
class SaveChanges {
public:
    // When the change changed something: stores its document, flushes it to disk, then posts its
    // messages in order. False (and nothing done) otherwise.
    static bool apply(const SaveChange& change);
};
