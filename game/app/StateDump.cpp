/*
 * Walks the running scene, turns what it shows into one JSON object and writes that object as
 * text. build gets the open dialogs from overlayNodes and describes them with dialogValue, while
 * collectButtons lists the buttons of a dialog or of the page itself. The button walks leave
 * nested dialogs out, since those have entries of their own. Sections owned by other code are
 * fetched by name from DumpSections, and write adds the file output to build.
 */
#include "game/app/StateDump.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "game/app/GameScene.h"
#include "game/core/DumpSections.h"
#include "game/core/NodeClass.h"
#include "game/core/ScreenProbe.h"
#include "game/data/GlobalData.h"
#include "game/ui/BaseButton.h"
#include "game/ui/BaseDialogLayer.h"
#include "game/core/RunState.h"

namespace {

// Gives an empty object when the store holds something else, so readers of the dump find an object
// in either case.
Json::Value settings() {
    const Json::Value& all = eng::UserDefault::getInstance()->values();
    return all.isObject() ? all : Json::Value(Json::objectValue);
}

Json::Value rectValue(const eng::Rect& r) {
    Json::Value v(Json::objectValue);
    v["x"] = r.origin.x;
    v["y"] = r.origin.y;
    v["width"] = r.size.width;
    v["height"] = r.size.height;
    return v;
}

// Smallest rectangle around both. A box with neither width nor height counts as empty and is
// ignored, so a default Rect can start a running union without pulling in the origin. For example,
// (0,0,10,10) and (20,5,10,10) give x1 = 30 and y1 = 15, hence (0,0,30,15).
eng::Rect unite(const eng::Rect& a, const eng::Rect& b) {
    if (a.size.width <= 0 && a.size.height <= 0) return b;
    if (b.size.width <= 0 && b.size.height <= 0) return a;
    const float x0 = std::min(a.getMinX(), b.getMinX()), y0 = std::min(a.getMinY(), b.getMinY());
    const float x1 = std::max(a.getMaxX(), b.getMaxX()), y1 = std::max(a.getMaxY(), b.getMaxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

// The node's content rectangle in design coordinates; a node without a size of its own (a plain
// holder) is as large as what it shows.
eng::Rect worldBox(const eng::Node* node) {
    const eng::Size s = node->getContentSize();
    if (s.width > 0 && s.height > 0) return node->nodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
    // The children's boxes come back already in design coordinates, so they are joined without
    // applying this node's transform again.
    eng::Rect box;
    for (const eng::Node* child : node->getChildren())
        if (child->isVisible()) box = unite(box, worldBox(child));
    return box;
}

bool isButton(eng::Node* node) {
    return dynamic_cast<BaseButton*>(node) != nullptr || dynamic_cast<eng::MenuItem*>(node) != nullptr;
}

// Compares addresses and never dereferences `node`, so it can be asked about a pointer that may no
// longer belong to the tree.
bool isDescendant(const eng::Node* root, const eng::Node* node) {
    if (root == node) return true;
    for (const eng::Node* child : root->getChildren())
        if (isDescendant(child, node)) return true;
    return false;
}

// One button as the dump shows it: its ID, whether a tap would reach it now, its box, and
// whether it scrolls with a table (scrolled-away buttons are meant to be off screen).
Json::Value buttonValue(eng::Node* node, bool scrolling) {
    Json::Value v = rectValue(worldBox(node));
    std::optional<int> id = ScreenProbe::pressableID(node);
    // Must be read before the fallback below fills `id`; afterwards the optional holds a value for
    // every button.
    v["pressable"] = id.has_value();
    if (!id) {
        if (auto* b = dynamic_cast<BaseButton*>(node)) id = b->getID();
        else id = node->getTag();
    }
    v["id"] = *id;
    v["scrolling"] = scrolling;
    return v;
}

// Buttons under `node` in drawing order, leaving out hidden subtrees and the dialogs nested
// inside (they list their own).
void collectButtons(eng::Node* node, bool scrolling, Json::Value& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    // Applies to what lies below the scroll view; the node itself is reported with the flag it was
    // handed.
    const bool scrolls = scrolling || dynamic_cast<eng::ScrollView*>(node) != nullptr;
    std::size_t i = 0;
    auto walk = [&](eng::Node* child) {
        if (!ScreenProbe::isOverlay(child)) collectButtons(child, scrolls, out);
    };
    // Children with negative z are drawn behind their parent, so they come before it in the list
    // and the rest after it. The loop stops at the first child that is not negative, which relies
    // on the children being sorted by z.
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) walk(children[i]);
    // A button scaled to nothing (a closed panel's) is not on screen.
    if (isButton(node) && worldBox(node).size.width > 0 && worldBox(node).size.height > 0)
        out.append(buttonValue(node, scrolling));
    for (; i < children.size(); ++i) walk(children[i]);
}

// Dialogs at or under `node` in drawing order, a nested dialog right after the one holding it.
void collectOverlays(eng::Node* node, std::vector<eng::Node*>& out) {
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) collectOverlays(children[i], out);
    if (ScreenProbe::isOverlay(node)) out.push_back(node);
    for (; i < children.size(); ++i) collectOverlays(children[i], out);
}

// Gathers the overlays of the whole scene. Without a scene the list is empty; in a scene that is
// not a GameScene there is no content node or furniture to set apart, so each child counts as an
// overlay.
std::vector<eng::Node*> overlayNodes(eng::Scene* scene) {
    std::vector<eng::Node*> out;
    if (!scene) return out;
    auto* game = dynamic_cast<GameScene*>(scene);
    for (eng::Node* child : scene->getChildren()) {
        if (game && child == game->getContentNode()) {
            // The walk starts at the page's children, so the page itself is not listed as an
            // overlay.
            for (eng::Node* page : child->getChildren())
                for (eng::Node* n : page->getChildren()) collectOverlays(n, out);
            continue;
        }
        // Furniture is skipped with its whole subtree, so a dialog opened inside it would not be
        // listed.
        if (game && GameScene::isFurniture(child)) continue;
        // Whatever else is on the scene opens over the page; dialogs inside it follow it.
        const std::size_t at = out.size();
        collectOverlays(child, out);
        // collectOverlays adds nothing for a hidden child or for one that is no overlay itself, so
        // the child is put in here, ahead of the dialogs found inside it. With at = 2 and one
        // dialog found at index 2, the child goes in at 2 and the dialog moves to 3.
        if (out.size() == at || out[at] != child) out.insert(out.begin() + static_cast<long>(at), child);
    }
    return out;
}

Json::Value dialogValue(eng::Node* dialog) {
    Json::Value v(Json::objectValue);
    v["class"] = NodeClass::nameOf(dialog);
    eng::Node* panel = nullptr;
    // The panel is measured only while it is still in the dialog's tree; otherwise the box is the
    // union of the visible children that are not overlays.
    if (auto* d = dynamic_cast<BaseDialogLayer*>(dialog))
        if (d->getPanel() && isDescendant(d, d->getPanel())) panel = d->getPanel();
    eng::Rect box;
    if (panel) {
        box = worldBox(panel);
    } else {
        for (eng::Node* child : dialog->getChildren())
            if (child->isVisible() && !ScreenProbe::isOverlay(child)) box = unite(box, worldBox(child));
    }
    // Null tells a reader that nothing measurable is shown, as opposed to a box at the origin.
    v["panel"] = box.size.width > 0 || box.size.height > 0 ? rectValue(box) : Json::Value(Json::nullValue);
    Json::Value buttons(Json::arrayValue);
    // Starting from the children keeps the dialog node itself out of its own button list.
    for (eng::Node* child : dialog->getChildren())
        if (!ScreenProbe::isOverlay(child)) collectButtons(child, false, buttons);
    v["buttons"] = buttons;
    return v;
}

}  // namespace

std::vector<std::string> StateDump::overlays(eng::Scene* scene) {
    std::vector<std::string> out;
    for (eng::Node* n : overlayNodes(scene)) out.push_back(NodeClass::nameOf(n));
    return out;
}

Json::Value StateDump::build(int64_t frame) {
    Json::Value root(Json::objectValue);
    root["frame"] = Json::Int64(frame);
    root["now"] = Json::Int64(eng::Clock::now());
    root["pageID"] = RunState::current().pageID;

    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // With no running scene, or one that is not a GameScene, this is null: page becomes null and
    // pageButtons stays empty, but the dump is still built.
    auto* game = dynamic_cast<GameScene*>(scene);
    eng::Node* content = game ? game->getContentNode() : nullptr;
    // The name comes from the first child of the content node, independently of the pageID above,
    // so the two can be compared.
    if (content && !content->getChildren().empty())
        root["page"] = NodeClass::nameOf(content->getChildren().front());
    else
        root["page"] = Json::Value(Json::nullValue);

    auto* director = eng::Director::getInstance();
    root["visible"] = rectValue(eng::Rect(director->getVisibleOrigin(), director->getVisibleSize()));
    Json::Value list(Json::arrayValue), dialogs(Json::arrayValue);
    for (eng::Node* n : overlayNodes(scene)) {
        list.append(NodeClass::nameOf(n));
        dialogs.append(dialogValue(n));
    }
    root["overlays"] = list;
    root["dialogs"] = dialogs;
    Json::Value pageButtons(Json::arrayValue);
    if (content)
        for (eng::Node* page : content->getChildren())
            for (eng::Node* n : page->getChildren())
                if (!ScreenProbe::isOverlay(n)) collectButtons(n, false, pageButtons);
    root["pageButtons"] = pageButtons;
    root["level"] = DumpSections::value("level");
    root["board"] = DumpSections::value("board");
    root["map"] = DumpSections::value("map");
    // A registered section takes precedence; until there is one, the save state comes straight
    // from GlobalData.
    root["save"] = DumpSections::has("save") ? DumpSections::value("save") : GlobalData::Instance()->saveState();
    root["settings"] = settings();
    return root;
}

// The text is built in full before the file is touched. `error` may be null and is left unchanged
// on success.
bool StateDump::write(const std::string& path, int64_t frame, std::string* error) {
    const std::string text = build(frame).toStyledString();
    std::string why;
    if (eng::FileUtils::writeNamedFile(path, text.data(), text.size(), why)) return true;
    eng::log("state dump: %s", why.c_str());
    if (error) *error = why;
    return false;
}
