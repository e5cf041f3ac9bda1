/*
 * Keeps one table from dialog id to its builder and two questions; opening and asking only look an
 * id up, so an unregistered one yields null or false and adds no entry.
 */
#include "game/ui/Dialogs.h"

#include <map>
#include <utility>

#include "engine/base/Log.h"

namespace {

struct Entry {
    Dialogs::Builder build;
    Dialogs::Question open;
    Dialogs::Question busy;
};

// Built on first use, so a registration made while another file's statics are still being
// initialised finds the map ready.
std::map<DialogID, Entry>& entries() {
    static std::map<DialogID, Entry> all;
    return all;
}

}  // namespace

void Dialogs::setBuilder(DialogID id, Builder builder) { entries()[id].build = std::move(builder); }

// Both questions are replaced together, so leaving out `busy` clears an earlier one; the builder
// stays as it was.
void Dialogs::setQuestions(DialogID id, Question open, Question busy) {
    Entry& entry = entries()[id];
    entry.open = std::move(open);
    entry.busy = std::move(busy);
}

void Dialogs::clear() { entries().clear(); }

eng::Node* Dialogs::open(DialogID id, const Args& args) {
    auto it = entries().find(id);
    if (it == entries().end() || !it->second.build) {
        // A screen asking for a dialog nobody builds is a start-up fault, not a player's.
        eng::log("no builder for dialog %d", idOf(id));
        return nullptr;
    }
    return it->second.build(args);
}

eng::Node* Dialogs::open(DialogID id) { return open(id, Args()); }

bool Dialogs::isOpen(DialogID id) {
    auto it = entries().find(id);
    return it != entries().end() && it->second.open && it->second.open();
}

bool Dialogs::isBusy(DialogID id) {
    auto it = entries().find(id);
    return it != entries().end() && it->second.busy && it->second.busy();
}

eng::Node* Dialogs::attach(eng::Node* node, const Args& args) {
    if (!node || !args.parent) return nullptr;
    args.parent->addChild(node, args.z, args.tag);
    return node;
}
