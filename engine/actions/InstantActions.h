/*
 * Instant actions that change a node's visibility, position or place in the tree in one step. Each
 * is built through its static create, since the constructors are private, and does its work in
 * execute. A clone is a fresh create with the stored parameters, so it carries over nothing from a
 * run of the original.
 */
#pragma once

#include "engine/scene/Action.h"
#include "engine/math/Geometry.h"

namespace eng {

class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override { return create(); }

private:
    Show() = default;
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override { return create(); }

private:
    Hide() = default;
    void execute() override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    ToggleVisibility* clone() const override { return create(); }

private:
    ToggleVisibility() = default;
    void execute() override;
};

// Sets the position at once.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override { return create(position_); }

private:
    explicit Place(const Vec2& p) : position_(p) {}
    void execute() override;
    Vec2 position_;
};

// Removes the node from its parent; with cleanup (the default) that also ends this action.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    // Passes cleanup_ on: a plain create() would turn a copy of RemoveSelf(false) into one that
    // cleans up.
    RemoveSelf* clone() const override { return create(cleanup_); }

private:
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void execute() override;
    bool cleanup_;
};

}  // namespace eng
