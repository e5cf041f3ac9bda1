/*
 * Answers questions about what is on screen for code that knows nodes only by class name and
 * button number. Callbacks are registered in one shared table, and each query runs them at the
 * moment of asking. findPressPoint goes through findPressable, which lists the visible nodes in
 * drawing order, picks a holder by class name and then asks the pressable probes for the number of
 * each node inside it.
 */
#include "game/core/ScreenProbe.h"

#include "engine/scene/Node.h"
#include "game/core/NodeClass.h"

namespace {

struct Probes {
    std::vector<ScreenProbe::PressableProbe> pressables;
    std::vector<ScreenProbe::OverlayProbe> overlays;
    ScreenProbe::CellLocator cells;
    ScreenProbe::PairFinder pairs;
    std::vector<std::pair<const void*, ScreenProbe::GuideTarget>> guides;
};

Probes& probes() {
    static Probes p;
    return p;
}

// Visible nodes in drawing order (children below z 0 first, then the node, then the rest).
void visibleInDrawOrder(eng::Node* node, std::vector<eng::Node*>& out) {
    if (!node || !node->isVisible()) return;
    const auto& children = node->getChildren();
    // Both loops share i, so this relies on getChildren() being sorted by z: the first stops at
    // the first child with z 0 or more. An invisible node takes its whole subtree out.
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getZOrder() < 0; ++i) visibleInDrawOrder(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) visibleInDrawOrder(children[i], out);
}

// The nearest ancestor of `node` below or at `holder` whose class is one of the game's (engine
// classes live in the eng namespace and are plain containers here).
eng::Node* ownerOf(eng::Node* node, eng::Node* holder) {
    // Starts at the parent, so when node is the holder itself the answer is never holder;
    // findPressable then treats a pressable holder as a nested match.
    for (eng::Node* n = node->getParent(); n; n = n->getParent()) {
        if (n == holder) return holder;
        if (!NodeClass::isEngineClass(n)) return n;
    }
    return nullptr;
}

}  // namespace

void ScreenProbe::addPressable(PressableProbe probe) {
    // An empty std::function throws when called, so empty probes are kept out of the lists, which
    // are run without a check.
    if (probe) probes().pressables.push_back(std::move(probe));
}

void ScreenProbe::addOverlay(OverlayProbe probe) {
    if (probe) probes().overlays.push_back(std::move(probe));
}

void ScreenProbe::setCellLocator(CellLocator locator) { probes().cells = std::move(locator); }
void ScreenProbe::setPairFinder(PairFinder finder) { probes().pairs = std::move(finder); }
void ScreenProbe::reset() { probes() = Probes{}; }

void ScreenProbe::addGuide(const void* owner, GuideTarget target) {
    // Registering again replaces the owner's old entry and moves it to the end, where
    // guideTarget() looks; an empty target only removes.
    removeGuide(owner);
    if (target) probes().guides.emplace_back(owner, std::move(target));
}

void ScreenProbe::removeGuide(const void* owner) {
    auto& g = probes().guides;
    std::erase_if(g, [owner](const auto& entry) { return entry.first == owner; });
}

bool ScreenProbe::guideActive() { return !probes().guides.empty(); }

std::optional<eng::Vec2> ScreenProbe::guideTarget() {
    if (probes().guides.empty()) return std::nullopt;
    return probes().guides.back().second();
}

std::optional<int> ScreenProbe::pressableID(eng::Node* node) {
    if (!node) return std::nullopt;
    // Probes run in registration order; the first to give a number decides.
    for (const auto& p : probes().pressables)
        if (auto id = p(node)) return id;
    return std::nullopt;
}

bool ScreenProbe::isOverlay(eng::Node* node) {
    if (!node) return false;
    for (const auto& p : probes().overlays)
        if (p(node)) return true;
    return false;
}

std::optional<eng::Vec2> ScreenProbe::cellCentre(int column, int row) {
    if (!probes().cells) return std::nullopt;
    return probes().cells(column, row);
}

std::optional<std::pair<eng::Vec2, eng::Vec2>> ScreenProbe::linkablePair() {
    if (!probes().pairs) return std::nullopt;
    return probes().pairs();
}

std::optional<eng::Vec2> ScreenProbe::findPressPoint(eng::Node* root, const std::string& className, int id,
                                                     std::string& error) {
    eng::Node* n = findPressable(root, className, id, error);
    if (!n) return std::nullopt;
    const eng::Size s = n->getContentSize();
    // The centre in the node's own coordinates, (60, 30) for a 120 x 60 button, taken to world
    // space.
    return n->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
}

eng::Node* ScreenProbe::findPressable(eng::Node* root, const std::string& className, int id, std::string& error) {
    std::vector<eng::Node*> nodes;
    visibleInDrawOrder(root, nodes);
    eng::Node* holder = nullptr;
    // No break: the last match is the one drawn latest, so of two dialogs of one class the upper
    // is used.
    for (eng::Node* n : nodes)
        if (NodeClass::nameOf(n) == className) holder = n;
    if (!holder) {
        std::string there;
        // Names two levels below root: children A (holding B) and C read as "A > B, C".
        for (eng::Node* n : root ? root->getChildren() : std::vector<eng::Node*>{}) {
            if (!there.empty()) there += ", ";
            there += NodeClass::nameOf(n);
            for (eng::Node* c : n->getChildren()) there += " > " + NodeClass::nameOf(c);
        }
        error = "no visible " + className + " (on screen: " + (there.empty() ? "nothing" : there) + ")";
        return nullptr;
    }
    std::vector<eng::Node*> inside;
    visibleInDrawOrder(holder, inside);
    std::string ids;
    eng::Node* nested = nullptr;
    for (eng::Node* n : inside) {
        auto pid = pressableID(n);
        if (!pid) continue;
        if (*pid == id) {
            // The holder's own button wins over one of a part with a screen class of its own that
            // happens to use the same number (the map's side menu against its level buttons).
            if (ownerOf(n, holder) == holder) return n;
            // The search goes on, as a button owned by the holder may still follow; of several
            // nested matches the first drawn stays.
            if (!nested) nested = n;
        }
        ids += (ids.empty() ? "" : " ") + std::to_string(*pid);
    }
    if (nested) return nested;
    error = "no visible button " + std::to_string(id) + " in " + className +
            " (its buttons: " + (ids.empty() ? "none" : ids) + ")";
    return nullptr;
}
