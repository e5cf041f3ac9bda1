#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace eng {

// The value objects that notifications and dictionaries carry. Each is an engine object,
// created autoreleased by its create() like every other engine object.

class Integer : public Ref {
public:
    static Integer* create(int v);
    int getValue() const { return value_; }

private:
    // Private, so objects come from create() on the heap, where release() can delete them.
    explicit Integer(int v) : value_(v) {}
    int value_;
};

class Bool : public Ref {
public:
    static Bool* create(bool v);
    bool getValue() const { return value_; }

private:
    explicit Bool(bool v) : value_(v) {}
    bool value_;
};

class Float : public Ref {
public:
    static Float* create(float v);
    float getValue() const { return value_; }

private:
    explicit Float(float v) : value_(v) {}
    float value_;
};

class String : public Ref {
public:
    static String* create(std::string v);
    const std::string& getString() const { return value_; }
    // The pointer is good only while this String lives.
    const char* getCString() const { return value_.c_str(); }
    int intValue() const;
    float floatValue() const;
    bool boolValue() const;

private:
    explicit String(std::string v) : value_(std::move(v)) {}
    std::string value_;
};

// Reads a number from any numeric value object (Integer, Float, Bool, or a String holding
// digits); anything else gives the fallback.
int toInt(const Ref* v, int fallback = 0);
// A real as an int, held to the int range (documents may hold reals far outside it, or inf from an
// overflowing literal) instead of the undefined conversion; NaN gives 0.
int saturatingInt(float f);
float toFloat(const Ref* v, float fallback = 0.f);
bool toBool(const Ref* v, bool fallback = false);
std::string toString(const Ref* v, const std::string& fallback = "");

class Dictionary;

// An ordered list of strong references. Null is never stored, so a null from objectAtIndex() means
// the index was out of range. The same object may be added repeatedly, each entry holding its own
// reference, and searches compare addresses, not values.
class Array : public Ref {
public:
    static Array* create();
    // Reserves room only; the count starts at 0.
    static Array* createWithCapacity(std::size_t n);

    std::size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Ref* objectAtIndex(std::size_t i) const;  // null when out of range
    Ref* lastObject() const;
    void addObject(Ref* o);
    void insertObject(Ref* o, std::size_t index);
    void removeObjectAtIndex(std::size_t i);
    void removeObject(Ref* o);  // first occurrence
    void removeLastObject();
    void removeAllObjects();
    bool containsObject(const Ref* o) const;
    long indexOfObject(const Ref* o) const;  // -1 when absent
    void exchangeObjectsAtIndex(std::size_t a, std::size_t b);

    int intAt(std::size_t i, int fallback = 0) const { return toInt(objectAtIndex(i), fallback); }
    float floatAt(std::size_t i, float fallback = 0.f) const { return toFloat(objectAtIndex(i), fallback); }
    std::string stringAt(std::size_t i) const { return toString(objectAtIndex(i)); }
    // Null when the index is out of range or the element is another type.
    Dictionary* dictAt(std::size_t i) const;
    Array* arrayAt(std::size_t i) const;

    // This is the live storage: adding or removing while iterating over it invalidates the
    // iterators.
    const std::vector<RefPtr<Ref>>& items() const { return items_; }

private:
    Array() = default;
    std::vector<RefPtr<Ref>> items_;
};

// String-keyed dictionary that keeps insertion order (replacing a key keeps its place).
class Dictionary : public Ref {
public:
    static Dictionary* create();

    std::size_t count() const { return keys_.size(); }
    void setObject(Ref* o, const std::string& key);
    Ref* objectForKey(const std::string& key) const;  // null when absent
    void removeObjectForKey(const std::string& key);
    void removeAllObjects();
    bool hasKey(const std::string& key) const { return index_.count(key) != 0; }
    // The live list in insertion order; copy it before a loop that adds or removes keys.
    const std::vector<std::string>& allKeys() const { return keys_; }

    int intForKey(const std::string& key, int fallback = 0) const { return toInt(objectForKey(key), fallback); }
    float floatForKey(const std::string& key, float fallback = 0.f) const {
        return toFloat(objectForKey(key), fallback);
    }
    bool boolForKey(const std::string& key, bool fallback = false) const {
        return toBool(objectForKey(key), fallback);
    }
    std::string stringForKey(const std::string& key, const std::string& fallback = "") const {
        return toString(objectForKey(key), fallback);
    }
    Dictionary* dictForKey(const std::string& key) const;
    Array* arrayForKey(const std::string& key) const;

private:
    Dictionary() = default;
    // Holds the order while index_ holds the values. Both must contain the same keys, each once,
    // so every change has to touch both.
    std::vector<std::string> keys_;
    std::unordered_map<std::string, RefPtr<Ref>> index_;
};

}  // namespace eng
