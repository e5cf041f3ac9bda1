/*
 * Steps the actions of all nodes, one frame per update, in the order they were added. Removal only
 * marks an entry dead; compact() then takes it out, at once outside an update or at the end of a
 * running one. Actions may therefore add and remove others from inside their own step without
 * disturbing the pass.
 */
#include "engine/scene/ActionManager.h"

#include <algorithm>

#include "engine/scene/Action.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

ActionManager::~ActionManager() = default;

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    for (auto& r : running_)
        if (!r->dead && r->action.get() == action) {
            log("error : an action can run only once at a time");
            return;
        }
    // `paused` counts only for a target without an entry yet; a known target keeps its present
    // state.
    paused_.try_emplace(target, paused);
    auto r = std::make_shared<Running>();
    r->action = action;
    r->target = target;
    // An action added from inside another's step waits for a later update to take its first step.
    r->addedIn = inUpdate_ ? serial_ : 0;
    running_.push_back(r);
    action->attached(target);
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (auto& r : running_)
        if (!r->dead && r->action.get() == action) r->dead = true;
    compact();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    for (auto& r : running_)
        if (!r->dead && r->target == target && r->action->getTag() == tag) {
            r->dead = true;
            break;
        }
    compact();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    for (auto& r : running_)
        if (r->target == target) r->dead = true;
    // Forgetting the entry also ends a pause, as a target without one counts as running.
    paused_.erase(target);
    compact();
}

void ActionManager::removeAllActions() {
    for (auto& r : running_) r->dead = true;
    paused_.clear();
    compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    for (auto& r : running_)
        if (!r->dead && r->target == target && r->action->getTag() == tag) return r->action.get();
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [&](const RunningPtr& r) {
        return !r->dead && r->target == target;
    }));
}

void ActionManager::pauseTarget(const Node* target) { paused_[target] = true; }

void ActionManager::resumeTarget(const Node* target) { paused_[target] = false; }

bool ActionManager::isTargetPaused(const Node* target) const {
    auto it = paused_.find(target);
    return it != paused_.end() && it->second;
}

void ActionManager::update(float) {
    ++serial_;
    inUpdate_ = true;
    std::vector<RunningPtr> snapshot = running_;
    for (auto& r : snapshot) {
        // Tested for each entry in turn, because an earlier step in this pass may have removed or
        // paused a later one.
        if (r->dead || r->addedIn == serial_ || isTargetPaused(r->target)) continue;
        // The step may drop the last other reference to its node or action; these hold both until
        // the iteration ends.
        RefPtr<Node> holdTarget(r->target);
        RefPtr<Action> holdAction = r->action;
        holdAction->step();
        // An action removed during its own step is already dead and does not get stop().
        if (!r->dead && holdAction->isDone()) {
            r->dead = true;
            holdAction->stop();
        }
    }
    inUpdate_ = false;
    compact();
}

void ActionManager::compact() {
    if (inUpdate_) return;
    // Releasing an action may destroy objects it captured, and their destructors may come back
    // here; the list is already consistent by then.
    std::vector<RunningPtr> gone;
    // Stable, so the survivors keep their stepping order.
    auto keep = std::stable_partition(running_.begin(), running_.end(), [](const RunningPtr& r) { return !r->dead; });
    gone.assign(std::make_move_iterator(keep), std::make_move_iterator(running_.end()));
    running_.erase(keep, running_.end());
}

}  // namespace eng
