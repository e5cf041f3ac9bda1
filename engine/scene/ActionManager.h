#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace eng {

class Action;
class Node;

// Runs the actions of every node, one frame per update (the director calls update() once per
// frame before any other schedule). Actions step in the order they were added.
//
// The manager owns the actions, not the nodes: a node's destructor drops its actions. While an
// action steps, both it and its node are retained, so an action (or a call-back inside it) may
// remove its node, stop itself or start new actions. An action added during an update takes its
// first step on the next update. Removing an action does not call its stop(): the node keeps
// the state the action left it in.
class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void update(float dt);

    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeActionByTag(int tag, const Node* target);  // the first with that tag
    void removeAllActionsFromTarget(const Node* target);  // also forgets the paused state
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const;

    // A target first seen by addAction takes its `paused` value; later adds leave it alone.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    bool isTargetPaused(const Node* target) const;

private:
    struct Running {
        RefPtr<Action> action;
        Node* target = nullptr;
        uint64_t addedIn = 0;
        bool dead = false;
    };
    using RunningPtr = std::shared_ptr<Running>;

    std::vector<RunningPtr> running_;  // grouped by target in order of first action
    std::unordered_map<const Node*, bool> paused_;
    uint64_t serial_ = 0;
    bool inUpdate_ = false;

    void compact();
};

}  // namespace eng
