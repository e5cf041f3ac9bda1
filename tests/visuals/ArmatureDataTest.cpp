/*
 * Checks how armature exports in JSON are loaded, repaired or refused, and how poses are computed
 * from their key frames. One sample export with deliberate mistakes serves the loading and
 * tweening tests; further texts cover unusable input and wrongly typed values. Log lines are
 * captured through a sink that is set around each parse and taken away again before the checks, so
 * an ASSERT that returns early does not leave it installed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ArmatureData.h"
#include "engine/base/Log.h"

using namespace eng;

namespace {

// Lines pile up across tests, so a test that looks at the log has to clear it first.
std::vector<std::string> g_log;
void captureLog(const char* line) { g_log.push_back(line); }

// Besides valid data this holds key frames out of order, a key at 99 and an event at 31 in a
// movement 30 frames long, a bone with an unknown parent and a track for a bone that does not
// exist. Such flaws cost the faulty item, not the whole export.
const char* kExport = R"({
  // comments are allowed
  "name": "ani_0", "size": [200, 160], "sheets": ["ani_0_pack.plist"],
  "bones": [
    {"name": "body", "image": "body.png", "pivot": [0.5, 0.0], "x": 0, "y": -60},
    {"name": "eye", "parent": "body", "image": "eye.png", "x": 10, "y": 70, "z": 1, "opacity": 200},
    {"name": "orphan", "parent": "nobody"}
  ],
  "movements": [
    {"name": "ani_0_0", "duration": 30, "loop": true,
     "bones": {
       "body": [
         {"frame": 30, "y": -60, "scaleY": 1.0},
         {"frame": 0, "y": -60, "scaleY": 1.0, "easing": "inOutQuad"},
         {"frame": 10, "y": -50, "scaleY": 1.2, "rotation": 90, "color": [255, 0, 0]},
         {"frame": 99, "y": 0}
       ],
       "eye": [
         {"frame": 0, "visible": true},
         {"frame": 20, "image": "eye_shut.png", "tween": false, "x": 20},
         {"frame": 24, "image": "eye.png", "visible": false}
       ],
       "ghost": [{"frame": 0}]
     },
     "events": [{"frame": 15, "name": "bounce"}, {"frame": 0, "name": "begin"}, {"frame": 31, "name": "late"}]
    },
    {"name": "ani_0_1"}
  ]
})";

}  // namespace

TEST(ArmatureData, LoadsBonesMovementsAndEvents) {
    g_log.clear();
    setLogSink(captureLog);
    auto data = ArmatureData::fromJson(kExport, "first2/ani_0.ExportJson");
    setLogSink(nullptr);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "ani_0");
    // The folder is cut from the path handed to fromJson and put in front of the sheet names, so
    // sheets are found beside the export.
    EXPECT_EQ(data->folder, "first2/");
    EXPECT_EQ(data->size, Size(200, 160));
    ASSERT_EQ(data->sheets.size(), 1u);
    EXPECT_EQ(data->sheets[0], "first2/ani_0_pack.plist");
    ASSERT_EQ(data->bones.size(), 3u);
    // Parents are stored as indexes into bones, and "body" is bone 0.
    EXPECT_EQ(data->bones[1].parent, 0);
    EXPECT_EQ(data->bones[2].parent, -1);  // unknown parent: a top bone
    EXPECT_EQ(data->bones[0].pivot, Vec2(0.5f, 0.f));
    EXPECT_FLOAT_EQ(data->bones[1].setup.opacity, 200.f);

    const MovementData* m = data->movement("ani_0_0");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->duration, 30);
    EXPECT_TRUE(m->loop);
    // Tracks are indexed like bones, so tracks[0] belongs to "body". Frames written as 30, 0, 10,
    // 99 become 0, 10, 30.
    ASSERT_EQ(m->tracks[0].size(), 3u);  // sorted, the one past the end dropped
    EXPECT_EQ(m->tracks[0][0].frame, 0);
    ASSERT_EQ(m->events.size(), 2u);
    EXPECT_EQ(m->events[0].name, "begin");
    EXPECT_EQ(m->events[1].frame, 15);

    // A movement with just a name is still usable: it lasts one frame, so its duration is not
    // zero, and it does not loop.
    const MovementData* idle = data->movement("ani_0_1");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ(idle->duration, 1);
    EXPECT_FALSE(idle->loop);
    EXPECT_EQ(data->movement("none"), nullptr);
    // Unknown parent, dropped key frame, unknown bone track, dropped event.
    EXPECT_EQ(g_log.size(), 4u);
}

// The easing on a key governs the stretch that starts at it: inOutQuad on frame 0 shapes frames 0
// to 10, and frame 10, which names none, runs linearly to 30. The green channel goes from 255 to 0
// and back because the outer keys give no colour and so take the set-up value.
TEST(ArmatureData, TweensKeyFramesWithTheirEasing) {
    setLogSink(captureLog);
    auto data = ArmatureData::fromJson(kExport, "ani_0.ExportJson");
    setLogSink(nullptr);
    ASSERT_TRUE(data);
    const MovementData& m = *data->movement("ani_0_0");
    struct Case {
        float t;
        float y, scaleY, rotation, g;
    } cases[] = {
        {0, -60, 1.0f, 0, 255},
        {5, -55, 1.1f, 45, 127.5f},        // inOutQuad at half way is half way
        {2.5f, -58.75f, 1.025f, 11.25f, 223.125f},  // 2 * 0.25^2 = 0.125 of the way
        {10, -50, 1.2f, 90, 0},
        {20, -55, 1.1f, 45, 127.5f},       // linear towards the last key
        {30, -60, 1.0f, 0, 255},
        {45, -60, 1.0f, 0, 255},           // past the end the last key holds
    };
    for (const Case& c : cases) {
        BonePose p = m.poseAt(data->bones, 0, c.t);
        EXPECT_NEAR(p.y, c.y, 1e-4) << c.t;
        EXPECT_NEAR(p.scaleY, c.scaleY, 1e-4) << c.t;
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3) << c.t;
        EXPECT_NEAR(p.g, c.g, 1e-3) << c.t;
        EXPECT_EQ(p.image, "body.png");
    }
    // Held frames, image switches and set-up values for properties a key leaves out.
    struct Eye {
        float t;
        float x;
        bool visible;
        const char* image;
    } eyes[] = {{0, 10, true, "eye.png"},       {19.5f, 19.75f, true, "eye.png"},
                {20, 20, true, "eye_shut.png"}, {23.9f, 20, true, "eye_shut.png"},
                {24, 10, false, "eye.png"},      {29, 10, false, "eye.png"}};
    for (const Eye& e : eyes) {
        BonePose p = m.poseAt(data->bones, 1, e.t);
        EXPECT_NEAR(p.x, e.x, 1e-4) << e.t;
        EXPECT_EQ(p.visible, e.visible) << e.t;
        EXPECT_EQ(p.image, e.image) << e.t;
        EXPECT_FLOAT_EQ(p.opacity, 200.f);
    }
    // A bone without a track keeps its set-up pose.
    EXPECT_FLOAT_EQ(m.poseAt(data->bones, 2, 12).x, 0.f);
}

TEST(ArmatureData, RefusesUnusableExports) {
    // These brackets are never closed, so the text is deeply nested as well as malformed. It must
    // end in a refusal like the others.
    std::string deep(200, '[');
    const char* cases[] = {
        "",
        "not json",
        "[1, 2]",
        R"({"bones": []})",
        R"({"bones": [{"image": "nameless.png"}]})",
        R"({"name": "x"})",
    };
    std::vector<std::string> texts(std::begin(cases), std::end(cases));
    texts.push_back("{\"bones\": " + deep);
    for (const std::string& text : texts) {
        // Clearing inside the loop makes every refusal log a line of its own instead of passing on
        // one from an earlier text.
        g_log.clear();
        setLogSink(captureLog);
        auto data = ArmatureData::fromJson(text, "bad.ExportJson");
        setLogSink(nullptr);
        EXPECT_FALSE(data) << text;
        EXPECT_FALSE(g_log.empty()) << text;
    }
    // A file that cannot be read gives the same empty result as a text that cannot be used.
    EXPECT_FALSE(ArmatureData::fromFile("/nonexistent/x.ExportJson"));
}

// A value of the wrong type is replaced on its own and the rest of the export still loads. The
// name falls back to the file name without its extension, "odd".
TEST(ArmatureData, WronglyTypedValuesTakeTheirDefaults) {
    setLogSink(captureLog);
    auto data = ArmatureData::fromJson(
        R"({"name": 5, "size": "big", "sheets": "one",
            "bones": [{"name": "b", "x": "far", "scaleX": true, "pivot": [1], "color": [1, "g", 3],
                       "opacity": 900, "visible": 1}],
            "movements": [{"name": "m", "duration": -4, "loop": "yes", "bones": {"b": {"frame": 0}},
                           "events": {"frame": 0}}, 7]})",
        "odd.ExportJson");
    setLogSink(nullptr);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->name, "odd");
    EXPECT_EQ(data->size, Size());
    EXPECT_TRUE(data->sheets.empty());
    const BoneData& b = data->bones[0];
    EXPECT_FLOAT_EQ(b.setup.x, 0.f);
    EXPECT_FLOAT_EQ(b.setup.scaleX, 1.f);
    // A pivot with one number is not half used: both axes go back to 0.5.
    EXPECT_EQ(b.pivot, Vec2(0.5f, 0.5f));
    EXPECT_FLOAT_EQ(b.setup.g, 255.f);
    EXPECT_FLOAT_EQ(b.setup.opacity, 255.f);
    EXPECT_TRUE(b.setup.visible);
    // The bare 7 is skipped, which leaves one movement. Its duration of -4 becomes 1, and its
    // track, an object where a list belongs, ends up empty.
    ASSERT_EQ(data->movements.size(), 1u);
    EXPECT_EQ(data->movements[0].duration, 1);
    EXPECT_FALSE(data->movements[0].loop);
    EXPECT_TRUE(data->movements[0].tracks[0].empty());
}

// Every curve has to start at 0 and end at 1, otherwise a pose would jump on reaching a key. Input
// past 1 is held at the end value.
TEST(ArmatureData, EasingCurvesMeetTheirEnds) {
    for (Easing e : {Easing::Linear, Easing::InQuad, Easing::OutQuad, Easing::InOutQuad, Easing::InSine,
                     Easing::OutSine, Easing::InOutSine}) {
        EXPECT_NEAR(applyEasing(e, 0.f), 0.f, 1e-6);
        EXPECT_NEAR(applyEasing(e, 1.f), 1.f, 1e-6);
        EXPECT_NEAR(applyEasing(e, 2.f), 1.f, 1e-6);  // clamped
        float mid = applyEasing(e, 0.5f);
        EXPECT_GT(mid, 0.f);
        EXPECT_LT(mid, 1.f);
    }
    // A quadratic ease-in gives 0.25 at half way and a sine ease-out about 0.71, so an In curve
    // swapped with its Out partner would show here.
    EXPECT_LT(applyEasing(Easing::InQuad, 0.5f), 0.5f);
    EXPECT_GT(applyEasing(Easing::OutSine, 0.5f), 0.5f);
}
