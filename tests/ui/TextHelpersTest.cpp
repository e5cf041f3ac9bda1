/*
 * Checks text and array helpers by comparing their results with tables and literals. The shuffle
 * cases differ from the rest in two ways: they depend on the engine's shared random generator,
 * which has to be seeded again before a sequence can be replayed, and they work on pooled arrays,
 * which the fixture drains after each test.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Random.h"
#include "engine/base/Value.h"
#include "game/ui/Localization.h"
#include "game/ui/NodeExt.h"
#include "game/ui/PointStr.h"
#include "game/ui/StrExt.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(StrExt, SplitKeepsEveryPiece) {
    struct Case {
        const char* text;
        const char* sep;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a,,b", ",", {"a", "", "b"}},
        {"", ",", {""}},
        {"a,b,", ",", {"a", "b", ""}},
        {",", ",", {"", ""}},
        {"abc", ",", {"abc"}},
        {"1::2::3", "::", {"1", "2", "3"}},
        {"abc", "", {"abc"}},
    };
    // Two separators give three pieces, so "a,,b" keeps its empty middle, and an empty text is
    // still one empty piece. An empty separator leaves the text whole.
    for (const Case& c : cases) EXPECT_EQ(StrExt::split(c.text, c.sep), c.pieces) << "'" << c.text << "'";
}

TEST(StrExt, NumbersReadFromTheStart) {
    EXPECT_EQ(StrExt::stringToNum<int>("42abc"), 42);
    EXPECT_EQ(StrExt::stringToNum<int>(" -7"), -7);
    // A text without a leading number reads as 0, so the result alone cannot tell "abc" from "0".
    EXPECT_EQ(StrExt::stringToNum<int>("abc"), 0);
    EXPECT_EQ(StrExt::stringToNum<int>(""), 0);
    EXPECT_FLOAT_EQ(StrExt::stringToNum<float>("12.5)"), 12.5f);
    EXPECT_EQ(StrExt::intToString(-305), "-305");
}

TEST(StrExt, FormatReturnsLongResultsWhole) {
    EXPECT_EQ(StrExt::stringWithFormat("%s_%d.png", "combo", 3), "combo_3.png");
    // Past the 16384-byte buffer the text must come back complete, not cut or overrun.
    std::string big(StrExt::kFormatBufferSize + 100, 'x');
    // The brackets mark both ends, so a lost head or tail would show.
    std::string out = StrExt::stringWithFormat("<%s>", big.c_str());
    ASSERT_EQ(out.size(), big.size() + 2);
    EXPECT_EQ(out.front(), '<');
    EXPECT_EQ(out.back(), '>');
    // This is the longest text that fits the buffer together with its terminating null.
    EXPECT_EQ(StrExt::stringWithFormat("%s", std::string(StrExt::kFormatBufferSize - 1, 'y').c_str()).size(),
              StrExt::kFormatBufferSize - 1);
}

TEST(PointStr, ParsesBracketedPairsOnly) {
    struct Case {
        const char* text;
        float x, y;      // float parse
        float ix, iy;    // integer parse
    };
    const Case cases[] = {
        {"(12.5,7)", 12.5f, 7.f, 12.f, 7.f},
        {"{3,-4}", 3.f, -4.f, 3.f, -4.f},
        {"(1,2,3)", 0.f, 0.f, 0.f, 0.f},
        {"12", 0.f, 0.f, 0.f, 0.f},
        {"(5)", 0.f, 0.f, 0.f, 0.f},
        // Too short to hold two brackets: nothing is read outside the text.
        {"", 0.f, 0.f, 0.f, 0.f},
        {"(", 0.f, 0.f, 0.f, 0.f},
        {"()", 0.f, 0.f, 0.f, 0.f},
        {"(,)", 0.f, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        // A malformed text gives (0,0), the same as a real origin, so callers cannot tell them
        // apart. Extra numbers spoil the whole text: "(1,2,3)" does not yield (1,2).
        EXPECT_EQ(PointStr::stringToPosition(c.text), eng::Vec2(c.x, c.y)) << c.text;
        EXPECT_EQ(PointStr::stringToPositionInt(c.text), eng::Vec2(c.ix, c.iy)) << c.text;
    }
}

TEST(PointStr, CellKeysTruncateTowardZeroAndRoundTrip) {
    // Truncation drops the fraction: -2.7 becomes -2, where rounding down would give -3.
    EXPECT_EQ(PointStr::positionToStringInt({3.9f, -2.7f}), "(3,-2)");
    EXPECT_EQ(PointStr::positionToStringInt({0.f, 11.f}), "(0,11)");
    EXPECT_EQ(PointStr::stringToPositionInt(PointStr::positionToStringInt({8.f, 13.f})), eng::Vec2(8.f, 13.f));
}

TEST(Localization, UsesTheChVariant) {
    EXPECT_EQ(Localization::getNation("alert2"), "alert2CH");
    // The suffix goes on the name before the extension is added, and the folder part stays as it
    // is.
    EXPECT_EQ(Localization::imgNation("shop2/title", "png"), "shop2/titleCH.png");
}

class RandomArrayTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::instance().drain(); }
    static eng::Array* numbers(int n) {
        auto* a = eng::Array::create();
        for (int i = 0; i < n; ++i) a->addObject(eng::Integer::create(i));
        return a;
    }
    static std::vector<int> values(const eng::Array* a) {
        std::vector<int> v;
        for (std::size_t i = 0; i < a->count(); ++i) v.push_back(a->intAt(i));
        return v;
    }
};

TEST_F(RandomArrayTest, ShufflesByRemovingAtRandomModRemaining) {
    eng::Random::seed(1234);
    // The expected order, drawn the way the game draws it.
    std::vector<int> pool = {0, 1, 2, 3, 4, 5};
    std::vector<int> expected;
    // One number is drawn per element, even when a single one is left. The order depends on both
    // the count of draws and the shrinking modulus, so a shuffle by swapping would give another
    // result.
    while (!pool.empty()) {
        std::size_t i = static_cast<std::size_t>(eng::Random::next()) % pool.size();
        expected.push_back(pool[i]);
        pool.erase(pool.begin() + static_cast<long>(i));
    }
    // Seeding again replays the same numbers for the helper that the loop above used up.
    eng::Random::seed(1234);
    eng::Array* a = numbers(6);
    EXPECT_EQ(NodeExt::randomArray(a), 6);
    EXPECT_EQ(values(a), expected);
}

TEST_F(RandomArrayTest, EmptySingleAndMissingArrays) {
    eng::Array* one = numbers(1);
    EXPECT_EQ(NodeExt::randomArray(one), 1);
    // The braces make a vector holding the one value 0, not an empty vector.
    EXPECT_EQ(values(one), std::vector<int>{0});
    eng::Array* none = numbers(0);
    EXPECT_EQ(NodeExt::randomArray(none), 0);
    EXPECT_TRUE(none->empty());
    EXPECT_EQ(NodeExt::randomArray(nullptr), 0);
}

}  // namespace
