#pragma once

#include <string>
#include <vector>

#include <json/json.h>

#include "game/data/DocSchema.h"

// What a rule decided about the save: the whole document to store when `changed`, the messages
// that tell the screens, in order, or the reason it was refused. Rules only decide; one function
// (SaveChanges::apply, in ui) stores the document, flushes it to disk and posts the messages.
struct SaveChange {
    struct Message {
        const char* name = "";  // a name from MsgNames.h
        bool hasValue = false;  // posted with a payload: `value` as an integer, or as a flag
        int value = 0;
        bool flag = false;  // the payload is a yes/no (`value` 0 or 1), as "ShowItemsLayerMsg" takes
    };

    bool changed = false;
    Json::Value save;
    std::vector<Message> messages;
    std::string refused;  // why nothing changed ("" when it changed or there was nothing to do)

    // A change that decides on a copy of `save`, or is refused ("save") when the save is not an
    // object, or, with `needsItems`, has no item table: a rule never stores over a document it
    // could not read.
    static SaveChange from(const Json::Value& save, bool needsItems = false) {
        SaveChange change;
        if (!save.isObject() || (needsItems && !save[DocSchema::Save::items].isObject()))
            change.refused = "save";
        else
            change.save = save;
        return change;
    }
    // Nothing changes after all, for `why`: the copy and the messages are dropped.
    SaveChange& refuse(const char* why) {
        changed = false;
        save = Json::Value();
        messages.clear();
        refused = why;
        return *this;
    }

    void post(const char* name) { messages.push_back({name, false, 0}); }
    void post(const char* name, int value) { messages.push_back({name, true, value}); }
    void postFlag(const char* name, bool on) { messages.push_back({name, true, on ? 1 : 0, true}); }
};
