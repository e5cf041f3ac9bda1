/*
 * Holds the settings as one JSON object in memory, read from its file at the first access and
 * written back only by flush(). Each getter, setter and removal calls load() first, directly or
 * through a helper, so none works on the store before the file was tried. The setters meet in
 * set(), which marks the store dirty only for a real change, and flush() relies on that mark to
 * skip needless writes.
 */
#include "engine/storage/UserDefault.h"

#include <memory>
#include <sstream>

#include <json/writer.h>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonParse.h"

namespace eng {

namespace {
UserDefault* g_store = nullptr;
constexpr char kFileName[] = "UserDefault.json";
}  // namespace

UserDefault* UserDefault::getInstance() {
    if (!g_store) g_store = new UserDefault();
    return g_store;
}

// Changes not yet flushed are lost, and pointers taken from getInstance() earlier must not be used
// afterwards.
void UserDefault::purge() {
    UserDefault* s = g_store;
    g_store = nullptr;
    delete s;
}

std::string UserDefault::filePath() const { return FileUtils::getInstance()->getWritablePath() + kFileName; }

void UserDefault::load() {
    if (loaded_) return;
    // Set before the file is tried, so a missing or damaged one is not read and logged again at
    // each access.
    loaded_ = true;
    values_ = Json::Value(Json::objectValue);
    std::string path = filePath();
    if (!FileUtils::getInstance()->isFileExist(path)) return;
    std::vector<uint8_t> bytes;
    if (!FileUtils::getInstance()->getData(path, 1, bytes)) return;
    Json::Value root =
        parseJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path);
    // A failed parse gives null, and valid text may still hold an array or a number. Both stop
    // here, because the lookups by key need an object.
    if (!root.isObject()) {
        log("settings store %s is damaged; starting empty", path.c_str());
        return;
    }
    values_ = root;
}

const Json::Value& UserDefault::values() {
    load();
    return values_;
}

// `is` is the type test to apply, such as &Json::Value::isString. A missing key and a wrong type
// both give null, but only the wrong type is logged. The result points into values_, so it must be
// used before the store changes.
const Json::Value* UserDefault::find(const std::string& key, bool (Json::Value::*is)() const, const char* kind) {
    load();
    const Json::Value* v = values_.find(key.data(), key.data() + key.size());
    if (!v) return nullptr;
    if (!(v->*is)()) {
        log("settings store: \"%s\" is not a %s", key.c_str(), kind);
        return nullptr;
    }
    return v;
}

bool UserDefault::getBoolForKey(const std::string& key, bool fallback) {
    load();
    const Json::Value* v = values_.find(key.data(), key.data() + key.size());
    if (!v) return fallback;
    // A stored 0 reads as false, while 1 or 2.5 reads as true.
    if (v->isBool() || v->isNumeric()) return v->asBool();
    log("settings store: \"%s\" is not a bool", key.c_str());
    return fallback;
}


int UserDefault::getIntegerForKey(const std::string& key, int fallback) {
    load();
    const Json::Value* v = values_.find(key.data(), key.data() + key.size());
    if (!v) return fallback;
    if (v->isBool() || v->isInt()) return v->asInt();
    // Fractions are cut toward zero, so 2.9 reads as 2 and -2.9 as -2. The range is tested first
    // because converting a double outside int's range is undefined; 3000000000 ends at the
    // fallback.
    if (v->isDouble() && v->asDouble() >= -2147483648.0 && v->asDouble() <= 2147483647.0)
        return static_cast<int>(v->asDouble());
    log("settings store: \"%s\" is not an int", key.c_str());
    return fallback;
}

float UserDefault::getFloatForKey(const std::string& key, float fallback) {
    return static_cast<float>(getDoubleForKey(key, fallback));
}

double UserDefault::getDoubleForKey(const std::string& key, double fallback) {
    const Json::Value* v = find(key, &Json::Value::isNumeric, "number");
    return v ? v->asDouble() : fallback;
}

std::string UserDefault::getStringForKey(const std::string& key, const std::string& fallback) {
    const Json::Value* v = find(key, &Json::Value::isString, "string");
    return v ? v->asString() : fallback;
}

void UserDefault::set(const std::string& key, Json::Value v) {
    load();
    const Json::Value* old = values_.find(key.data(), key.data() + key.size());
    // Writing the value already held does not mark the store dirty. Replacing a stored 1 with true
    // differs in type and counts as a change.
    if (old && *old == v && old->type() == v.type()) return;
    values_[key] = std::move(v);
    dirty_ = true;
}

void UserDefault::setBoolForKey(const std::string& key, bool value) { set(key, Json::Value(value)); }
void UserDefault::setIntegerForKey(const std::string& key, int value) { set(key, Json::Value(value)); }
void UserDefault::setFloatForKey(const std::string& key, float value) { set(key, Json::Value(static_cast<double>(value))); }
void UserDefault::setDoubleForKey(const std::string& key, double value) { set(key, Json::Value(value)); }
void UserDefault::setStringForKey(const std::string& key, const std::string& value) { set(key, Json::Value(value)); }

bool UserDefault::hasKey(const std::string& key) {
    load();
    return values_.isMember(key);
}

void UserDefault::removeKey(const std::string& key) {
    load();
    if (!values_.isMember(key)) return;
    values_.removeMember(key);
    dirty_ = true;
}

bool UserDefault::flush() {
    load();
    if (!dirty_) return true;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::string text = Json::writeString(builder, values_) + "\n";
    std::string path = filePath();
    if (!FileUtils::writeFileAtomic(path, text.data(), text.size())) {
        log("settings store: could not write %s", path.c_str());
        // dirty_ stays set, so the next flush() tries the write again.
        return false;
    }
    dirty_ = false;
    return true;
}

}  // namespace eng
