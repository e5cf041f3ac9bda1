/*
 * Applies one immediate change to the running node, and does nothing without a target.
 */
#include "engine/actions/InstantActions.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

Show* Show::create() { return autoreleased(new Show()); }
void Show::execute() {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return autoreleased(new Hide()); }
void Hide::execute() {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() { return autoreleased(new ToggleVisibility()); }
void ToggleVisibility::execute() {
    // Reads the flag when it executes, so two toggles in a row cancel out.
    if (target_) target_->setVisible(!target_->isVisible());
}

Place* Place::create(const Vec2& position) { return autoreleased(new Place(position)); }
void Place::execute() {
    if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return autoreleased(new RemoveSelf(cleanup)); }
void RemoveSelf::execute() {
    // Keep this call last: the removal may end this action, so no member should be used after it.
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
