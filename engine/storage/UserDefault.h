#pragma once

#include <string>

#include <json/value.h>

namespace eng {

// The persistent settings store: a few typed values in "UserDefault.json" in the writable folder.
// It is read on first use; a missing file is an empty store and a damaged one logs a line and
// starts empty. Setters change memory only; flush() writes the file atomically, and only when a
// value actually changed since the last read or write. A value of another type than asked for
// reads as the default (numbers convert between bool, int and float).
class UserDefault {
public:
    static UserDefault* getInstance();
    // Forgets the loaded store (without writing); the next use reads the file again, from the
    // writable folder set at that time.
    static void purge();

    bool getBoolForKey(const std::string& key, bool fallback = false);
    int getIntegerForKey(const std::string& key, int fallback = 0);
    float getFloatForKey(const std::string& key, float fallback = 0.f);
    double getDoubleForKey(const std::string& key, double fallback = 0.0);
    std::string getStringForKey(const std::string& key, const std::string& fallback = "");

    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    bool hasKey(const std::string& key);
    void removeKey(const std::string& key);
    // Returns false (with a log line) when the file could not be written.
    bool flush();

    std::string filePath() const;
    // The whole store as a JSON object (state dumps).
    const Json::Value& values();

private:
    UserDefault() = default;
    Json::Value values_{Json::objectValue};
    bool loaded_ = false;
    bool dirty_ = false;

    void load();
    const Json::Value* find(const std::string& key, bool (Json::Value::*is)() const, const char* kind);
    void set(const std::string& key, Json::Value v);
};

}  // namespace eng
