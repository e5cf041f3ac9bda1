#pragma once

#include <functional>
#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Node.h"
#include "game/core/GameIds.h"

class Grid;

// How one screen opens a dialog or a tutorial over another without knowing its class: it names
// the dialog and hands over what the dialog needs; the builder app registered at start makes it,
// sets it up and puts it where the opener said. Screens also ask here whether a dialog of another
// folder is open, or busy (the wheel turning).
class Dialogs {
public:
    // What a shop opener does with a shop that is already open.
    enum class ShopMode {
        Switch,   // switch it to the tab asked for
        Replace,  // close it and open a new one
    };

    // What the opener hands over; each dialog reads the fields it needs.
    struct Args {
        eng::Node* parent = nullptr;  // where it goes; the shop always goes on the running scene
        int z = 0;
        int tag = eng::Node::kInvalidTag;
        std::string name{};  // the shop's tab, the buff a tour explains, the item a buy dialog sells
        ShopMode shop = ShopMode::Switch;
        const Grid* grid = nullptr;                 // the board a level tutorial walks through
        std::function<eng::Node*(int id)> buttons{};  // the map's side-menu buttons a tour lights
        std::function<eng::Rect()> target{};          // the box of the control a tour's last step lights
    };

    using Builder = std::function<eng::Node*(const Args&)>;
    using Question = std::function<bool()>;

    // One builder per dialog; an empty one removes it.
    static void setBuilder(DialogID id, Builder builder);
    // Whether a dialog is open, and whether it is in the middle of something others must wait for.
    static void setQuestions(DialogID id, Question open, Question busy = {});
    static void clear();  // forget every builder and question (tests)

    // The dialog opened (or the open one switched), or null: no builder, nothing due, no parent.
    static eng::Node* open(DialogID id, const Args& args);
    static eng::Node* open(DialogID id);
    static bool isOpen(DialogID id);  // false when nobody answers
    static bool isBusy(DialogID id);

    // For builders: puts `node` under args.parent at args.z and args.tag; null when either is missing.
    static eng::Node* attach(eng::Node* node, const Args& args);
};
