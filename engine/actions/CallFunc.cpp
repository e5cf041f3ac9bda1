/*
 * Runs a stored callable when the action executes and keeps the callee alive across that call. A
 * clone copies the callable and builds its callee holder anew from the raw pointer, so it holds
 * the callee again even where the original let go. The clone therefore needs its own attached call
 * before that hold can be dropped.
 */
#include "engine/actions/CallFunc.h"

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

void CallbackTarget::attached(Node* runner) {
    // Only keep_ is dropped; object_ stays set, so execute can still take a hold for the length of
    // the call.
    if (object_ && static_cast<Ref*>(runner) == object_) keep_.reset();
}

namespace {
// The callee (or the running node) must survive the call even if the call removes it.
RefPtr<Ref> holdDuringCall(const CallbackTarget& callee) { return RefPtr<Ref>(callee.get()); }
}  // namespace

CallFunc* CallFunc::create(std::function<void()> fn) { return autoreleased(new CallFunc(std::move(fn))); }

CallFunc* CallFunc::clone() const {
    CallFunc* a = create(fn_);
    a->callee_ = CallbackTarget(callee_.get());
    return a;
}

void CallFunc::execute() {
    RefPtr<Ref> hold = holdDuringCall(callee_);
    if (fn_) fn_();
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> fn) { return autoreleased(new CallFuncN(std::move(fn))); }

CallFuncN* CallFuncN::clone() const {
    CallFuncN* a = create(fn_);
    a->callee_ = CallbackTarget(callee_.get());
    return a;
}

void CallFuncN::execute() {
    RefPtr<Ref> hold = holdDuringCall(callee_);
    if (fn_) fn_(target_);
}

CallFuncO* CallFuncO::create(std::function<void(Ref*)> fn, Ref* object) {
    return autoreleased(new CallFuncO(std::move(fn), object));
}

CallFuncO* CallFuncO::clone() const {
    CallFuncO* a = create(fn_, object_.get());
    a->callee_ = CallbackTarget(callee_.get());
    return a;
}

void CallFuncO::execute() {
    RefPtr<Ref> hold = holdDuringCall(callee_);
    // Keeps the argument alive even if the callback causes object_ to be released.
    RefPtr<Ref> object = object_;
    if (fn_) fn_(object.get());
}

}  // namespace eng
