/*
 * Boxes plain values and collections as reference-counted objects and converts between the boxed
 * kinds. Each create function leaves its object's first reference to the autorelease pool, so
 * whoever needs the object after the next drain must retain it or put it in a container. The
 * converters try the boxed types in turn and end at the caller's fallback. Containers hold
 * elements through RefPtr and refuse null, so a null from objectAtIndex or objectForKey means
 * absent.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace eng {

Integer* Integer::create(int v) {
    auto* o = new Integer(v);
    o->autorelease();
    return o;
}
Bool* Bool::create(bool v) {
    auto* o = new Bool(v);
    o->autorelease();
    return o;
}
Float* Float::create(float v) {
    auto* o = new Float(v);
    o->autorelease();
    return o;
}
String* String::create(std::string v) {
    auto* o = new String(std::move(v));
    o->autorelease();
    return o;
}

// Reads the leading number and ignores what follows: "12abc" gives 12 and "3.7" gives 3. Text
// without a leading number, or with one outside the int range, fails and gives 0.
int String::intValue() const {
    std::istringstream in(value_);
    int v = 0;
    in >> v;
    return in.fail() ? 0 : v;
}
float String::floatValue() const {
    std::istringstream in(value_);
    float v = 0.f;
    in >> v;
    return in.fail() ? 0.f : v;
}
// The match is exact and case-sensitive, so "No" and "0.0" count as true.
bool String::boolValue() const {
    return !(value_.empty() || value_ == "0" || value_ == "false" || value_ == "no");
}

int saturatingInt(float f) {
    // NaN must go first: it fails every ordered comparison, so the negated test below would turn
    // it into the maximum.
    if (std::isnan(f)) return 0;
    // The bound is 2^31, which a float holds exactly; 2147483647 would round up to it.
    // -2147483648.f passes both tests and converts exactly.
    if (!(f < 2147483648.f)) return std::numeric_limits<int>::max();
    if (f < -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

// A null v fails every cast and reaches the fallback. A String never does: "abc" gives 0 even when
// the fallback is 5.
int toInt(const Ref* v, int fallback) {
    if (auto* i = dynamic_cast<const Integer*>(v)) return i->getValue();
    if (auto* f = dynamic_cast<const Float*>(v)) return saturatingInt(f->getValue());
    if (auto* b = dynamic_cast<const Bool*>(v)) return b->getValue() ? 1 : 0;
    if (auto* s = dynamic_cast<const String*>(v)) return s->intValue();
    return fallback;
}
float toFloat(const Ref* v, float fallback) {
    if (auto* f = dynamic_cast<const Float*>(v)) return f->getValue();
    if (auto* i = dynamic_cast<const Integer*>(v)) return static_cast<float>(i->getValue());
    if (auto* b = dynamic_cast<const Bool*>(v)) return b->getValue() ? 1.f : 0.f;
    if (auto* s = dynamic_cast<const String*>(v)) return s->floatValue();
    return fallback;
}
bool toBool(const Ref* v, bool fallback) {
    if (auto* b = dynamic_cast<const Bool*>(v)) return b->getValue();
    if (auto* i = dynamic_cast<const Integer*>(v)) return i->getValue() != 0;
    if (auto* f = dynamic_cast<const Float*>(v)) return f->getValue() != 0.f;
    if (auto* s = dynamic_cast<const String*>(v)) return s->boolValue();
    return fallback;
}
std::string toString(const Ref* v, const std::string& fallback) {
    if (auto* s = dynamic_cast<const String*>(v)) return s->getString();
    if (auto* i = dynamic_cast<const Integer*>(v)) return std::to_string(i->getValue());
    if (auto* f = dynamic_cast<const Float*>(v)) {
        std::ostringstream out;
        // The stream keeps six significant digits and drops trailing zeros: 0.5 prints as "0.5",
        // 1234567 as "1.23457e+06".
        out << f->getValue();
        return out.str();
    }
    if (auto* b = dynamic_cast<const Bool*>(v)) return b->getValue() ? "true" : "false";
    return fallback;
}

Array* Array::create() {
    auto* o = new Array();
    o->autorelease();
    return o;
}
Array* Array::createWithCapacity(std::size_t n) {
    Array* a = create();
    a->items_.reserve(n);
    return a;
}
Ref* Array::objectAtIndex(std::size_t i) const { return i < items_.size() ? items_[i].get() : nullptr; }
Ref* Array::lastObject() const { return items_.empty() ? nullptr : items_.back().get(); }
void Array::addObject(Ref* o) {
    if (o) items_.emplace_back(o);
}
void Array::insertObject(Ref* o, std::size_t index) {
    if (!o) return;
    // An index past the end is clamped to an append: 10 in an array of 3 inserts at 3.
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), RefPtr<Ref>(o));
}
void Array::removeObjectAtIndex(std::size_t i) {
    if (i < items_.size()) items_.erase(items_.begin() + static_cast<long>(i));
}
void Array::removeObject(Ref* o) {
    long i = indexOfObject(o);
    if (i >= 0) removeObjectAtIndex(static_cast<std::size_t>(i));
}
void Array::removeLastObject() {
    if (!items_.empty()) items_.pop_back();
}
void Array::removeAllObjects() { items_.clear(); }
bool Array::containsObject(const Ref* o) const { return indexOfObject(o) >= 0; }
// Compares addresses, not contents: two Integer objects both holding 5 are different elements.
long Array::indexOfObject(const Ref* o) const {
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == o) return static_cast<long>(i);
    return -1;
}
void Array::exchangeObjectsAtIndex(std::size_t a, std::size_t b) {
    if (a < items_.size() && b < items_.size()) std::swap(items_[a], items_[b]);
}
Dictionary* Array::dictAt(std::size_t i) const { return dynamic_cast<Dictionary*>(objectAtIndex(i)); }
Array* Array::arrayAt(std::size_t i) const { return dynamic_cast<Array*>(objectAtIndex(i)); }

Dictionary* Dictionary::create() {
    auto* o = new Dictionary();
    o->autorelease();
    return o;
}
void Dictionary::setObject(Ref* o, const std::string& key) {
    if (!o) {
        removeObjectForKey(key);
        return;
    }
    auto it = index_.find(key);
    if (it != index_.end()) {
        // The new object is retained before the old reference goes, so storing the object already
        // held does not destroy it. keys_ is left alone to keep the key's place.
        it->second = RefPtr<Ref>(o);
        return;
    }
    keys_.push_back(key);
    index_.emplace(key, RefPtr<Ref>(o));
}
Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : it->second.get();
}
void Dictionary::removeObjectForKey(const std::string& key) {
    if (index_.erase(key) == 0) return;
    // keys_ and index_ hold the same keys, so one just erased from index_ is found here, by a
    // linear search.
    keys_.erase(std::find(keys_.begin(), keys_.end(), key));
}
void Dictionary::removeAllObjects() {
    keys_.clear();
    index_.clear();
}
Dictionary* Dictionary::dictForKey(const std::string& key) const {
    return dynamic_cast<Dictionary*>(objectForKey(key));
}
Array* Dictionary::arrayForKey(const std::string& key) const { return dynamic_cast<Array*>(objectForKey(key)); }

}  // namespace eng
