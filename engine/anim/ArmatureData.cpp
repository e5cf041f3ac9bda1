/*
 * Reads an armature export from JSON into bones, movements, key frames and events, and works out a
 * bone's pose at any time of a movement. Loading is lenient: a bad value falls back to a default
 * and a bad entry is skipped, while a root that is not an object or a list without usable bones
 * gives null. Bones are read before movements, because tracks are stored by bone index. Sorting
 * and image filling happen at load time, and poseAt depends on both.
 */
#include "engine/anim/ArmatureData.h"

#include <json/json.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/JsonParse.h"

namespace eng {
namespace {

// Member access that never asserts (jsoncpp throws on members of non-objects).
const Json::Value& member(const Json::Value& obj, const char* key) {
    // Static, so the reference returned for an absent member outlives the call. Since null is not
    // an object, looking up a member of the result gives null again.
    static const Json::Value null;
    if (!obj.isObject()) return null;
    const Json::Value* v = obj.find(key, key + std::char_traits<char>::length(key));
    return v ? *v : null;
}

// A bool does not count as a number, so "x": true takes the fallback and not 1.
bool isNumber(const Json::Value& v) { return v.isNumeric() && !v.isBool(); }

float numberOr(const Json::Value& obj, const char* key, float fallback) {
    const Json::Value& v = member(obj, key);
    if (!isNumber(v)) return fallback;
    double d = v.asDouble();
    return std::isfinite(d) ? static_cast<float>(d) : fallback;
}

int intOr(const Json::Value& obj, const char* key, int fallback) {
    const Json::Value& v = member(obj, key);
    if (!isNumber(v)) return fallback;
    double d = v.asDouble();
    if (!std::isfinite(d)) return fallback;
    // Clamped before the cast, because converting a double outside int's range is undefined.
    // Fractions are cut off: 2.7 gives 2.
    return static_cast<int>(std::clamp(d, -1e9, 1e9));
}

bool boolOr(const Json::Value& obj, const char* key, bool fallback) {
    const Json::Value& v = member(obj, key);
    return v.isBool() ? v.asBool() : fallback;
}

std::string stringOr(const Json::Value& obj, const char* key, const std::string& fallback) {
    const Json::Value& v = member(obj, key);
    return v.isString() ? v.asString() : fallback;
}

bool pairOf(const Json::Value& obj, const char* key, float& a, float& b) {
    const Json::Value& v = member(obj, key);
    // A missing or misshapen array leaves a and b alone, so callers that ignore the result keep
    // their defaults. Elements after the second are ignored.
    if (!v.isArray() || v.size() < 2 || !isNumber(v[0]) || !isNumber(v[1])) return false;
    a = static_cast<float>(v[0].asDouble());
    b = static_cast<float>(v[1].asDouble());
    return std::isfinite(a) && std::isfinite(b);
}

// Overwrites the pose's properties that `obj` names.
void readPose(const Json::Value& obj, BonePose& p) {
    // The present value is the fallback, so whatever the caller put into p beforehand survives
    // where obj is silent. The image is not read here; callers handle it themselves.
    p.x = numberOr(obj, "x", p.x);
    p.y = numberOr(obj, "y", p.y);
    p.scaleX = numberOr(obj, "scaleX", p.scaleX);
    p.scaleY = numberOr(obj, "scaleY", p.scaleY);
    p.rotation = numberOr(obj, "rotation", p.rotation);
    p.opacity = std::clamp(numberOr(obj, "opacity", p.opacity), 0.f, 255.f);
    const Json::Value& c = member(obj, "color");
    // A colour is taken whole or not at all: one element that is not a number leaves all three
    // channels as they were.
    if (c.isArray() && c.size() >= 3 && isNumber(c[0]) && isNumber(c[1]) && isNumber(c[2])) {
        p.r = std::clamp(static_cast<float>(c[0].asDouble()), 0.f, 255.f);
        p.g = std::clamp(static_cast<float>(c[1].asDouble()), 0.f, 255.f);
        p.b = std::clamp(static_cast<float>(c[2].asDouble()), 0.f, 255.f);
    }
    p.visible = boolOr(obj, "visible", p.visible);
}

Easing easingNamed(const std::string& name, const std::string& path) {
    static const std::pair<const char*, Easing> names[] = {
        {"linear", Easing::Linear}, {"inQuad", Easing::InQuad},     {"outQuad", Easing::OutQuad},
        {"inOutQuad", Easing::InOutQuad}, {"inSine", Easing::InSine}, {"outSine", Easing::OutSine},
        {"inOutSine", Easing::InOutSine}, {"step", Easing::Step}};
    for (auto& [n, e] : names)
        if (name == n) return e;
    log("armature %s: unknown easing %s, using linear", path.c_str(), name.c_str());
    return Easing::Linear;
}

float lerp(float a, float b, float p) { return a + (b - a) * p; }

}  // namespace

float applyEasing(Easing e, float p) {
    constexpr float kPi = 3.14159265358979f;
    p = std::clamp(p, 0.f, 1.f);
    switch (e) {
        case Easing::Linear: return p;
        case Easing::InQuad: return p * p;
        case Easing::OutQuad: return 1.f - (1.f - p) * (1.f - p);
        // Two parabolas that meet at 0.5: p = 0.25 gives 0.125 and p = 0.75 gives 0.875.
        case Easing::InOutQuad: return p < 0.5f ? 2.f * p * p : 1.f - 2.f * (1.f - p) * (1.f - p);
        case Easing::InSine: return 1.f - std::cos(p * kPi / 2.f);
        case Easing::OutSine: return std::sin(p * kPi / 2.f);
        case Easing::InOutSine: return (1.f - std::cos(p * kPi)) / 2.f;
        // Holds the starting value for the whole span; the jump comes when the next key frame
        // takes over.
        case Easing::Step: return 0.f;
    }
    return p;
}

BonePose MovementData::poseAt(const std::vector<BoneData>& bones, std::size_t bone, float t) const {
    if (bone >= bones.size()) return {};
    // A bone the movement does not animate rests in its set-up pose.
    if (bone >= tracks.size() || tracks[bone].empty()) return bones[bone].setup;
    const std::vector<KeyFrame>& keys = tracks[bone];
    // Outside the keys the nearest pose holds. These two returns also guarantee that a key follows
    // the one found below, so keys[i + 1] exists.
    if (t <= keys.front().frame) return keys.front().pose;
    if (t >= keys.back().frame) return keys.back().pose;
    // The last key frame at or before t; at most a few dozen keys, a linear walk is fine.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= t) ++i;
    // When two keys share a frame the walk stops at the later one. With keys at 0, 10, 10 and 20,
    // the pose moves towards the first 10 and jumps to the second on reaching it.
    const KeyFrame& a = keys[i];
    const KeyFrame& b = keys[i + 1];
    if (!a.tween || a.easing == Easing::Step || b.frame == a.frame) return a.pose;
    // With keys at 10 and 20 and t = 15 the linear share is 0.5; InQuad makes it 0.25, so an x
    // going from 0 to 100 stands at 25.
    float p = applyEasing(a.easing, (t - a.frame) / static_cast<float>(b.frame - a.frame));
    BonePose out = a.pose;  // visible and image switch at b
    out.x = lerp(a.pose.x, b.pose.x, p);
    out.y = lerp(a.pose.y, b.pose.y, p);
    out.scaleX = lerp(a.pose.scaleX, b.pose.scaleX, p);
    out.scaleY = lerp(a.pose.scaleY, b.pose.scaleY, p);
    // Angles are blended as plain numbers, not the short way round: from 350 to 10 the bone turns
    // back through 180.
    out.rotation = lerp(a.pose.rotation, b.pose.rotation, p);
    out.opacity = lerp(a.pose.opacity, b.pose.opacity, p);
    out.r = lerp(a.pose.r, b.pose.r, p);
    out.g = lerp(a.pose.g, b.pose.g, p);
    out.b = lerp(a.pose.b, b.pose.b, p);
    return out;
}

int ArmatureData::boneIndex(const std::string& n) const {
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    // The same -1 marks a root bone in BoneData::parent.
    return -1;
}

const MovementData* ArmatureData::movement(const std::string& n) const {
    // The pointer refers into the movements vector, so whoever keeps it must also keep the data
    // alive.
    for (const MovementData& m : movements)
        if (m.name == n) return &m;
    return nullptr;
}

std::string ArmatureData::stemOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    auto dot = file.find_last_of('.');
    // Only the last extension goes: "a/hero.v2.json" gives "hero.v2". A name whose only dot comes
    // first is kept whole.
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

std::shared_ptr<const ArmatureData> ArmatureData::fromJson(const std::string& text, const std::string& path) {
    const char* p = path.c_str();
    Json::Value root = parseJson(text, path, JsonDialect::WithComments);
    if (!root.isObject()) {
        log("armature %s: not a JSON object", p);
        return nullptr;
    }

    auto data = std::make_shared<ArmatureData>();
    data->name = stemOf(path);
    std::string named = stringOr(root, "name", data->name);
    // The file's stem stays the main name; a differing name inside the file is recorded beside it.
    if (named != data->name) data->alias = named;
    auto slash = path.find_last_of('/');
    // Keeps the trailing slash, so that sheet and image names can be appended directly.
    data->folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    pairOf(root, "size", data->size.width, data->size.height);

    const Json::Value& sheets = member(root, "sheets");
    if (sheets.isArray())
        for (const Json::Value& s : sheets)
            if (s.isString() && !s.asString().empty()) data->sheets.push_back(data->folder + s.asString());

    const Json::Value& bones = member(root, "bones");
    if (!bones.isArray() || bones.empty()) {
        log("armature %s: no bones", p);
        return nullptr;
    }
    for (const Json::Value& b : bones) {
        BoneData bone;
        bone.name = stringOr(b, "name", "");
        // The first bone of a name wins. Skipped entries take no index, so bone numbers count the
        // kept bones, not the positions in the JSON array.
        if (bone.name.empty() || data->boneIndex(bone.name) >= 0) {
            log("armature %s: a bone without a unique name is skipped", p);
            continue;
        }
        std::string parent = stringOr(b, "parent", "");
        if (!parent.empty()) {
            // The bone itself is not in the list yet, so a parent's index is below its child's and
            // no cycle can form. Naming a later bone, or itself, leaves it a root.
            // Armature::initWithName builds its nodes in one pass on the strength of this.
            bone.parent = data->boneIndex(parent);
            if (bone.parent < 0) log("armature %s: bone %s: parent %s is not an earlier bone", p, bone.name.c_str(), parent.c_str());
        }
        pairOf(b, "pivot", bone.pivot.x, bone.pivot.y);
        bone.z = intOr(b, "z", 0);
        bone.setup.image = stringOr(b, "image", "");
        readPose(b, bone.setup);
        data->bones.push_back(std::move(bone));
    }
    if (data->bones.empty()) {
        log("armature %s: no usable bones", p);
        return nullptr;
    }

    const Json::Value& movements = member(root, "movements");
    if (movements.isArray()) {
        for (const Json::Value& m : movements) {
            MovementData mv;
            mv.name = stringOr(m, "name", "");
            if (mv.name.empty() || data->movement(mv.name)) {
                log("armature %s: a movement without a unique name is skipped", p);
                continue;
            }
            mv.duration = std::max(1, intOr(m, "duration", 1));
            mv.loop = boolOr(m, "loop", false);
            // One track per bone, in the same order; those left empty make poseAt fall back to the
            // set-up pose.
            mv.tracks.resize(data->bones.size());
            const Json::Value& tracks = member(m, "bones");
            if (tracks.isObject()) {
                for (const std::string& boneName : tracks.getMemberNames()) {
                    int bi = data->boneIndex(boneName);
                    const Json::Value& keys = tracks[boneName];
                    if (bi < 0 || !keys.isArray()) {
                        log("armature %s: movement %s: no bone %s", p, mv.name.c_str(), boneName.c_str());
                        continue;
                    }
                    std::vector<KeyFrame> track;
                    for (const Json::Value& k : keys) {
                        KeyFrame kf;
                        // The default of -1 makes a key without a frame number fail the range
                        // check below. A key exactly at the duration is accepted.
                        kf.frame = intOr(k, "frame", -1);
                        if (kf.frame < 0 || kf.frame > mv.duration) {
                            log("armature %s: movement %s: key frame outside 0..%d dropped", p, mv.name.c_str(), mv.duration);
                            continue;
                        }
                        // Each key starts from the set-up pose, not from the key before it: with a
                        // set-up x of 5, a key that sets x to 20 and a next key without x, the
                        // bone travels back to 5.
                        kf.pose = data->bones[bi].setup;
                        kf.pose.image.clear();  // filled below: an image holds until the next switch
                        readPose(k, kf.pose);
                        // The marker stands for "no image given" until the keys are sorted, and
                        // keeps that case apart from an image set to the empty string.
                        kf.pose.image = stringOr(k, "image", "\x01");
                        kf.tween = boolOr(k, "tween", true);
                        std::string easing = stringOr(k, "easing", "linear");
                        kf.easing = easingNamed(easing, path);
                        track.push_back(std::move(kf));
                    }
                    // Sorted before the images are filled in, since an image carries forward in
                    // frame order. The stable sort keeps file order among keys on the same frame.
                    std::stable_sort(track.begin(), track.end(),
                                     [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
                    // With set-up image A and keys giving nothing, B, nothing, the result is A, B,
                    // B.
                    std::string image = data->bones[bi].setup.image;
                    for (KeyFrame& kf : track) {
                        if (kf.pose.image == "\x01") kf.pose.image = image;
                        image = kf.pose.image;
                    }
                    mv.tracks[bi] = std::move(track);
                }
            }
            const Json::Value& events = member(m, "events");
            if (events.isArray()) {
                for (const Json::Value& e : events) {
                    FrameEvent ev{intOr(e, "frame", -1), stringOr(e, "name", "")};
                    if (ev.frame < 0 || ev.frame > mv.duration) {
                        log("armature %s: movement %s: event outside 0..%d dropped", p, mv.name.c_str(), mv.duration);
                        continue;
                    }
                    mv.events.push_back(std::move(ev));
                }
                // Events on the same frame keep their file order.
                std::stable_sort(mv.events.begin(), mv.events.end(),
                                 [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
            }
            data->movements.push_back(std::move(mv));
        }
    }
    return data;
}

std::shared_ptr<const ArmatureData> ArmatureData::fromFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    // An unreadable file gives null, the same result as unusable content.
    if (!FileUtils::getInstance()->getData(path, 1, bytes)) return nullptr;
    return fromJson(std::string(bytes.begin(), bytes.end()), path);
}

}  // namespace eng
