/*
 * Stores a changed save before posting its messages, so listeners run after the store.
 */
#include "game/ui/SaveChanges.h"

#include "engine/base/Value.h"
#include "game/core/Post.h"
#include "game/data/GlobalData.h"

bool SaveChanges::apply(const SaveChange& change) {
    if (!change.changed) return false;
    GlobalData::Instance()->storeSave(change.save);  // stores and flushes
    for (const SaveChange::Message& m : change.messages) {
        // Stays null for a message without a value; with flag set, a value of 3 is sent as true.
        eng::Ref* payload = nullptr;
        if (m.hasValue && m.flag)
            payload = eng::Bool::create(m.value != 0);
        else if (m.hasValue)
            payload = eng::Integer::create(m.value);
        post(m.name, payload);
    }
    return true;
}
