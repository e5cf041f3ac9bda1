#include "game/ui/SaveChanges.h"

#include "engine/base/Value.h"
#include "game/core/Post.h"
#include "game/data/GlobalData.h"

bool SaveChanges::apply(const SaveChange& change) {
    if (!change.changed) return false;
    GlobalData::Instance()->storeSave(change.save);  // stores and flushes
    for (const SaveChange::Message& m : change.messages)
        post(m.name, m.hasValue ? eng::Integer::create(m.value) : nullptr);
    return true;
}
