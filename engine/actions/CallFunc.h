#pragma once

#include <functional>
#include <type_traits>

#include "engine/scene/Action.h"
#include "engine/base/RefPtr.h"

namespace eng {

// Keeps the object whose member a call-back calls alive until the call-back has run, except when
// that object is the node running the action (the manager holds it while it steps, and holding
// it here as well would keep a node alive only through its own pending action).
class CallbackTarget {
public:
    CallbackTarget() = default;
    explicit CallbackTarget(Ref* object) : object_(object), keep_(object) {}
    void attached(Node* runner);
    Ref* get() const { return object_; }

private:
    Ref* object_ = nullptr;
    RefPtr<Ref> keep_;
};

// Calls back once. Two ways to name the callee:
//   CallFunc::create([this] { ... })                 any callable
//   CallFunc::create(this, &GameLayer::delayCheck)   a member function of an engine object
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> fn);
    template <class T>
    static CallFunc* create(T* target, void (T::*method)()) {
        static_assert(std::is_base_of_v<Ref, T>, "the target must be an engine object");
        CallFunc* a = create([target, method] { (target->*method)(); });
        a->callee_ = CallbackTarget(target);
        return a;
    }
    CallFunc* clone() const override;
    void attached(Node* runner) override { callee_.attached(runner); }

private:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void()> fn_;
    CallbackTarget callee_;
};

// Calls back with the node running the action.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> fn);
    template <class T, class N>
    static CallFuncN* create(T* target, void (T::*method)(N*)) {
        static_assert(std::is_base_of_v<Ref, T>, "the target must be an engine object");
        CallFuncN* a = create([target, method](Node* n) { (target->*method)(static_cast<N*>(n)); });
        a->callee_ = CallbackTarget(target);
        return a;
    }
    CallFuncN* clone() const override;
    void attached(Node* runner) override { callee_.attached(runner); }

private:
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}
    void execute() override;
    std::function<void(Node*)> fn_;
    CallbackTarget callee_;
};

// Calls back with an object given at creation, retained by the action.
class CallFuncO : public ActionInstant {
public:
    static CallFuncO* create(std::function<void(Ref*)> fn, Ref* object);
    template <class T, class O>
    static CallFuncO* create(T* target, void (T::*method)(O*), Ref* object) {
        static_assert(std::is_base_of_v<Ref, T>, "the target must be an engine object");
        CallFuncO* a = create([target, method](Ref* o) { (target->*method)(static_cast<O*>(o)); }, object);
        a->callee_ = CallbackTarget(target);
        return a;
    }
    CallFuncO* clone() const override;
    void attached(Node* runner) override { callee_.attached(runner); }
    Ref* getObject() const { return object_.get(); }

private:
    CallFuncO(std::function<void(Ref*)> fn, Ref* object) : fn_(std::move(fn)), object_(object) {}
    void execute() override;
    std::function<void(Ref*)> fn_;
    RefPtr<Ref> object_;
    CallbackTarget callee_;
};

}  // namespace eng
