#include "game/data/JsonRead.h"

namespace JsonRead {

const Json::Value& member(const Json::Value& obj, const std::string& key) {
    static const Json::Value null;
    if (!obj.isObject()) return null;
    const Json::Value* v = obj.find(key.data(), key.data() + key.size());
    return v ? *v : null;
}

int64_t int64Of(const Json::Value& v) {
    if (v.isInt64()) return v.asInt64();
    if (v.isUInt64()) return static_cast<int64_t>(v.asUInt64());
    if (v.isDouble()) return static_cast<int64_t>(v.asDouble());
    if (v.isBool()) return v.asBool() ? 1 : 0;
    return 0;
}

int intOf(const Json::Value& v) {
    if (v.isInt()) return v.asInt();
    return static_cast<int>(int64Of(v));
}

std::string stringOf(const Json::Value& v) { return v.isString() ? v.asString() : ""; }

}  // namespace JsonRead
