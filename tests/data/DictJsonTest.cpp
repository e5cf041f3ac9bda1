/*
 * Feeds JSON text through the converter into the engine's dictionaries and arrays and checks the
 * types, order and limits that come out. Each test holds its target in a RefPtr and drains the
 * autorelease pool at the end, so temporary objects are released inside the test that made them.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "game/data/JsonText.h"
#include "game/data/DictJson.h"
#include "game/core/JsonRead.h"

using namespace eng;

namespace {
Json::Value parse(const std::string& text) {
    Json::Value v;
    // EXPECT is used because ASSERT cannot return from a function that has a value to give back.
    // The text is printed on failure.
    EXPECT_TRUE(JsonText::parse(text, v)) << text;
    return v;
}
}  // namespace

TEST(DictJson, ConvertsEveryKindAndSkipsNulls) {
    RefPtr<Dictionary> d = Dictionary::create();
    d->setObject(Integer::create(1), "stale");
    DictJson::parseJsonToDic(d, parse(R"({
        "int": -3, "big": 4294967295, "real": 3.0, "half": 0.5, "text": "sprite/a.png", "yes": true,
        "gone": null, "list": [1, null, 2], "nested": {"star": 2, "none": null}})"));

    EXPECT_FALSE(d->hasKey("stale"));
    EXPECT_FALSE(d->hasKey("gone"));
    // Nine members less the null one. The stale key is not among them, because the conversion
    // empties the target first.
    EXPECT_EQ(d->count(), 8u);
    EXPECT_EQ(dynamic_cast<Integer*>(d->objectForKey("int"))->getValue(), -3);
    EXPECT_EQ(dynamic_cast<Integer*>(d->objectForKey("big"))->getValue(), 2147483647);  // held at the limit, not -1
    ASSERT_NE(dynamic_cast<Float*>(d->objectForKey("real")), nullptr);        // 3.0 stays a float
    EXPECT_FLOAT_EQ(d->floatForKey("half"), 0.5f);
    EXPECT_EQ(dynamic_cast<String*>(d->objectForKey("text"))->getString(), "sprite/a.png");
    EXPECT_TRUE(dynamic_cast<Bool*>(d->objectForKey("yes"))->getValue());

    Array* list = d->arrayForKey("list");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2u);
    // The null between the numbers is dropped without leaving a gap, so 2 moves from index 2 to
    // index 1.
    EXPECT_EQ(dynamic_cast<Integer*>(list->objectAtIndex(1))->getValue(), 2);
    Dictionary* nested = d->dictForKey("nested");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->count(), 1u);
    EXPECT_EQ(nested->intForKey("star"), 2);
    AutoreleasePool::instance().drain();
    // Once the pool has let go, the RefPtr must be the sole owner; a higher count would mean a
    // leaked reference.
    EXPECT_EQ(d->getReferenceCount(), 1u);
}

TEST(DictJson, KeysInTheLibrarysNameOrderAndNonObjectsGiveNothing) {
    RefPtr<Dictionary> d = Dictionary::create();
    DictJson::parseJsonToDic(d, parse(R"({"b": 1, "10": 2, "a": 3, "2": 4})"));
    // The names are sorted as text, not as numbers, which gives "10", "2", "a", "b".
    Json::Value::Members names = parse(R"({"b": 1, "10": 2, "a": 3, "2": 4})").getMemberNames();
    EXPECT_EQ(d->allKeys(), std::vector<std::string>(names.begin(), names.end()));

    for (const char* text : {"[1, 2]", "7", "\"x\"", "null"}) {
        DictJson::parseJsonToDic(d, parse(text));
        // On the first pass the dictionary still holds the four keys from above, so a count of 0
        // shows that input which is no object also empties it.
        EXPECT_EQ(d->count(), 0u) << text;
    }
    RefPtr<Array> a = Array::create();
    DictJson::parseMemberToArray(a, parse(R"({"a": 1})"));
    EXPECT_EQ(a->count(), 0u);
    AutoreleasePool::instance().drain();
}

TEST(DictJson, RealsBeyondEveryRangeReadAsSaturatedNumbers) {
    RefPtr<Dictionary> d = Dictionary::create();
    DictJson::parseJsonToDic(d, parse(R"({"up": 1e300, "down": -1e300, "big": 3e9, "fine": -7.9})"));
    const std::tuple<const char*, int, int64_t> cases[] = {
        {"up", 2147483647, INT64_MAX}, {"down", -2147483647 - 1, INT64_MIN},
        {"big", 2147483647, 3000000000}, {"fine", -7, -7},
    };
    Json::Value doc = parse(R"({"up": 1e300, "down": -1e300, "big": 3e9, "fine": -7.9})");
    for (auto [key, asInt, asInt64] : cases) {
        // The same number is read at two widths: 3e9 is held at 2147483647 as an int but fits
        // whole in 64 bits, and -7.9 is cut towards zero to -7.
        EXPECT_EQ(d->intForKey(key), asInt) << key;
        EXPECT_EQ(JsonRead::int64Of(doc[key]), asInt64) << key;
    }
    AutoreleasePool::instance().drain();
}
