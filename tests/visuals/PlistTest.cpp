/*
 * Feeds property lists to the reader and to the sprite-sheet and particle settings built on it,
 * then checks the values and the number of lines logged. A capture object sends engine log lines
 * to a shared list while it lives and drains the autorelease pool when it ends. It therefore has
 * to exist before the calls whose lines are counted, and pooled dictionaries must not be used
 * after it. Tests that load from a file write it to the build folder first and delete it once
 * read.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/PlistReader.h"
#include "engine/frames/SpriteSheetData.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/particles/ParticleConfig.h"

using namespace eng;

namespace {

// The list is global because the sink is a plain function with no state of its own.
std::vector<std::string> g_log;
void captureLog(const char* line) { g_log.push_back(line); }

// Clearing the list on entry makes counts start at zero. Captures must not be nested: the end of
// an inner one would unhook the sink while the outer one still relies on it.
struct LogCapture {
    LogCapture() {
        g_log.clear();
        setLogSink(captureLog);
    }
    ~LogCapture() {
        setLogSink(nullptr);
        AutoreleasePool::instance().drain();
    }
};

// The body lands directly inside the root dictionary, so callers pass keys and values without a
// wrapper.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>" + body + "</dict></plist>";
}

}  // namespace

TEST(PlistReader, ReadsEveryValueKindInOrder) {
    LogCapture capture;
    Dictionary* d = PlistReader::readText(
        plist("<key>s</key><string>hi</string><key>i</key><integer>-42</integer>"
              "<key>r</key><real>1.5</real><key>t</key><true/><key>f</key><false/>"
              "<key>e</key><string/><key>a</key><array><integer>1</integer><dict><key>k</key>"
              "<string>v</string></dict></array><key>lonely</key>"),
        "t");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->stringForKey("s"), "hi");
    EXPECT_EQ(d->intForKey("i"), -42);
    EXPECT_FLOAT_EQ(d->floatForKey("r"), 1.5f);
    EXPECT_TRUE(d->boolForKey("t"));
    // The fallback here is the opposite of the stored value, so the result must come from the
    // file. The empty string below is checked against "x" in the same way.
    EXPECT_FALSE(d->boolForKey("f", true));
    EXPECT_TRUE(d->hasKey("e"));
    EXPECT_EQ(d->stringForKey("e", "x"), "");
    ASSERT_NE(d->arrayForKey("a"), nullptr);
    EXPECT_EQ(d->arrayForKey("a")->intAt(0), 1);
    ASSERT_NE(d->arrayForKey("a")->dictAt(1), nullptr);
    EXPECT_EQ(d->arrayForKey("a")->dictAt(1)->stringForKey("k"), "v");
    EXPECT_FALSE(d->hasKey("lonely"));  // a key without a value
    // Keys come back in the order of the file, not sorted: "s" is first although "a" is present.
    EXPECT_EQ(d->allKeys().front(), "s");
}

TEST(PlistReader, RejectsBrokenFilesWithALogLine) {
    const char* cases[] = {
        "",
        "<plist><dict><key>a</key><string>x</dict></plist>",      // not well-formed
        "<plist version=\"1.0\"><array/></plist>",               // root is no dictionary
        "<?xml version=\"1.0\"?><plist version=\"1.0\"></plist>",  // nothing inside
    };
    for (const char* text : cases) {
        // A new capture for each text keeps the count at one line per broken input.
        LogCapture capture;
        EXPECT_EQ(PlistReader::readText(text, "broken.plist"), nullptr) << text;
        // This has to be a fatal check because the next line reads the first entry.
        ASSERT_EQ(g_log.size(), 1u) << text;
        EXPECT_NE(g_log[0].find("broken.plist"), std::string::npos);
    }
}

TEST(PlistReader, SurvivesDeepNesting) {
    for (int depth : {90, 300}) {
        LogCapture capture;
        std::string deep;
        for (int i = 0; i < depth; ++i) deep += "<array>";
        // The arrays are closed as often as they are opened, so the text is well-formed and depth
        // is the one thing being tried.
        for (int i = 0; i < depth; ++i) deep += "</array>";
        Dictionary* d = PlistReader::readText(plist("<key>deep</key>" + deep + "<key>n</key><integer>1</integer>"), "deep");
        if (depth == 90) {
            ASSERT_NE(d, nullptr);  // the part beyond the reader's limit is dropped, the rest loads
            EXPECT_EQ(d->intForKey("n"), 1);
        } else {
            // At 300 levels the whole text is refused with a single log line, where 90 levels lose
            // just their inner part.
            EXPECT_EQ(d, nullptr);
            EXPECT_EQ(g_log.size(), 1u);
        }
    }
}

TEST(PlistReader, NumbersOfGeometricTexts) {
    struct Case {
        const char* text;
        std::vector<float> want;
    } cases[] = {
        {"{{2,3},{40,50}}", {2, 3, 40, 50}},
        {"{-1.5, +2}", {-1.5f, 2}},
        {"{ 0 , 0 }", {0, 0}},
        {"", {}},
        {"{a,b}", {}},
        {"{1,-}", {1}},
    };
    // The numbers are picked out wherever they stand, with spaces and signs allowed. A sign with
    // no digits after it adds nothing, so "{1,-}" gives one number, and callers have to check the
    // count before using it.
    for (const Case& c : cases) EXPECT_EQ(PlistReader::numbers(c.text), c.want) << c.text;
}

TEST(SpriteSheetData, ReadsPlainAndRotatedFrames) {
    LogCapture capture;
    std::optional<PlistValue> root = PlistReader::parseText(
        plist("<key>frames</key><dict>"
              "<key>leaf_0.png</key><dict><key>frame</key><string>{{2,2},{60,64}}</string>"
              "<key>offset</key><string>{0,-1}</string><key>rotated</key><false/>"
              "<key>sourceSize</key><string>{64,68}</string></dict>"
              "<key>leaf_1.png</key><dict><key>frame</key><string>{{66,2},{30,20}}</string>"
              "<key>rotated</key><true/></dict>"
              "<key>leaf_2.png</key><dict><key>rect</key><string>{{1,1},{8,8}}</string></dict>"
              "<key>bad.png</key><dict><key>frame</key><string>{{1,1},{0,8}}</string></dict>"
              "<key>worse.png</key><string>nothing</string>"
              "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
              "<key>textureFileName</key><string>leaf_pack.png</string></dict>"),
        "sheet");
    ASSERT_TRUE(root);
    SpriteSheetData sheet = SpriteSheetData::fromPlist(*root, "action2/ani_leaf_pack.plist");
    // The texture name in the metadata is taken relative to the sheet's folder: "action2/" plus
    // "leaf_pack.png".
    EXPECT_EQ(sheet.texturePath, "action2/leaf_pack.png");
    ASSERT_EQ(sheet.frames.size(), 3u);
    // Two of the five entries are dropped: "bad.png" has a width of 0, and "worse.png" is a string
    // where a dictionary is expected. The others still load.
    EXPECT_EQ(g_log.size(), 2u);  // one line per skipped frame

    const SpriteFrameDef& a = sheet.frames[0];
    EXPECT_EQ(a.name, "leaf_0.png");
    EXPECT_EQ(a.rect, Rect(2, 2, 60, 64));
    EXPECT_FALSE(a.rotated);
    EXPECT_EQ(a.offset, Vec2(0, -1));
    EXPECT_EQ(a.sourceSize, Size(64, 68));

    const SpriteFrameDef& b = sheet.frames[1];
    EXPECT_TRUE(b.rotated);
    EXPECT_EQ(b.rect, Rect(66, 2, 30, 20));  // size as displayed
    EXPECT_EQ(b.offset, Vec2(0, 0));
    EXPECT_EQ(b.sourceSize, Size(30, 20));  // defaults to the frame's size

    EXPECT_EQ(sheet.frames[2].rect, Rect(1, 1, 8, 8));  // "rect" names the frame too
}

TEST(SpriteSheetData, TextureDefaultsToThePlistName) {
    LogCapture capture;
    std::optional<PlistValue> root = PlistReader::parseText(plist("<key>frames</key><dict/>"), "sheet");
    ASSERT_TRUE(root);
    // Without a texture name, the sheet's own path is used with its extension changed to png.
    EXPECT_EQ(SpriteSheetData::fromPlist(*root, "sprite/tiles.plist").texturePath, "sprite/tiles.png");
    // A missing file gives an empty sheet, so callers learn of the failure from the empty frame
    // list.
    EXPECT_TRUE(SpriteSheetData::fromFile("/nonexistent/missing.plist").frames.empty());
}

TEST(ParticleConfig, ReadsTheSparkleKeysFromAFile) {
    LogCapture capture;
    std::string path = std::string(PAIRBURST_BINARY_DIR) + "/visuals_sparkle.plist";
    {
        // The inner block closes the stream, which flushes the text to disk before the loader
        // opens the file.
        std::ofstream out(path);
        out << plist(
            "<key>maxParticles</key><integer>40</integer><key>duration</key><real>0.2</real>"
            "<key>particleLifespan</key><real>0.8</real><key>particleLifespanVariance</key><real>0.1</real>"
            "<key>angle</key><real>90</real><key>angleVariance</key><real>360</real>"
            "<key>speed</key><real>120</real><key>gravityy</key><real>-300</real>"
            "<key>sourcePositionVariancex</key><real>5</real>"
            "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.8</real>"
            "<key>startColorBlue</key><real>0.2</real><key>startColorAlpha</key><real>1</real>"
            "<key>finishColorAlpha</key><real>0</real><key>startParticleSize</key><real>24</real>"
            "<key>finishParticleSize</key><real>4</real><key>blendFuncSource</key><integer>770</integer>"
            "<key>blendFuncDestination</key><integer>1</integer>"
            "<key>textureFileName</key><string>star.png</string>");
    }
    bool ok = false;
    ParticleConfig c = ParticleConfig::fromFile(path, &ok);
    // Removing the file ahead of the fatal check keeps a failed load from leaving it behind.
    std::remove(path.c_str());
    ASSERT_TRUE(ok);
    EXPECT_EQ(c.maxParticles, 40);
    EXPECT_FLOAT_EQ(c.duration, 0.2f);
    EXPECT_FLOAT_EQ(c.life, 0.8f);
    // The rate is the particle count over the lifespan: 40 / 0.8 = 50 per second.
    EXPECT_FLOAT_EQ(c.emissionRate(), 50.f);
    EXPECT_FLOAT_EQ(c.angleVar, 360.f);
    EXPECT_EQ(c.gravity, Vec2(0, -300));
    // The file gives the x variance alone, and y stays 0.
    EXPECT_EQ(c.posVar, Vec2(5, 0));
    EXPECT_EQ(c.startColor, (Color4F{1, 0.8f, 0.2f, 1}));
    EXPECT_EQ(c.endColor, (Color4F{1, 1, 1, 0}));  // unnamed channels default to 1
    EXPECT_FLOAT_EQ(c.endSize, 4.f);
    EXPECT_TRUE(c.additive);
    // The texture is looked for beside the settings file, as with sprite sheets.
    EXPECT_EQ(c.texturePath, std::string(PAIRBURST_BINARY_DIR) + "/star.png");
    EXPECT_TRUE(g_log.empty());
}

TEST(ParticleConfig, DefaultsAndLimitsForOddFiles) {
    LogCapture capture;
    std::optional<PlistValue> d = PlistReader::parseText(
        plist("<key>maxParticles</key><integer>999999999</integer><key>emitterType</key><integer>1</integer>"
              "<key>particleLifespan</key><string>soon</string>"),
        "odd");
    ASSERT_TRUE(d);
    ParticleConfig c = ParticleConfig::fromPlist(*d, "odd.plist");
    // The count is capped at 10000 however large the number in the file.
    EXPECT_EQ(c.maxParticles, 10000);
    EXPECT_FLOAT_EQ(c.life, 0.f);
    // The text "soon" is no number and leaves a lifespan of 0. The rate is then 0 as well, instead
    // of the result of a division by zero.
    EXPECT_FLOAT_EQ(c.emissionRate(), 0.f);
    // Duration and end size fall back to -1 when the file does not name them, which keeps them
    // distinct from a given 0.
    EXPECT_FLOAT_EQ(c.duration, -1.f);
    EXPECT_FLOAT_EQ(c.endSize, -1.f);
    EXPECT_FALSE(c.additive);
    EXPECT_EQ(g_log.size(), 2u);  // the radial emitter and the missing texture
    // The flag starts out true, so a false afterwards shows that the call wrote it.
    bool ok = true;
    ParticleConfig::fromFile("/nonexistent/none.plist", &ok);
    EXPECT_FALSE(ok);
}

TEST(PlistReader, SettingsLoadersLeaveNothingInTheFramePool) {
    LogCapture capture;
    std::string path = std::string(PAIRBURST_BINARY_DIR) + "/visuals_pool.plist";
    {
        std::ofstream out(path);
        out << plist("<key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string>"
                     "</dict></dict><key>maxParticles</key><integer>3</integer><key>particleLifespan</key>"
                     "<string>2.5</string><key>maxParticles</key><integer>9</integer>"
                     "<key>textureFileName</key><string>a.png</string>");
    }
    // Emptying the pool first makes the size below count what the two loads add and nothing older.
    AutoreleasePool::instance().drain();
    SpriteSheetData sheet = SpriteSheetData::fromFile(path);
    // Both loaders can share one file because each picks out the keys it knows.
    ParticleConfig config = ParticleConfig::fromFile(path);
    // This is checked while the capture is still alive, since its end drains the pool and would
    // hide leftovers. A size of 0 means the loaders left no pooled objects waiting for the next
    // drain.
    EXPECT_EQ(AutoreleasePool::instance().size(), 0u);
    std::remove(path.c_str());
    EXPECT_EQ(sheet.frames.size(), 1u);
    EXPECT_EQ(config.maxParticles, 9);    // a repeated key replaces the earlier value
    EXPECT_FLOAT_EQ(config.life, 2.5f);   // a numeric text reads as its number
}
