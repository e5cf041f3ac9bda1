#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The ten-level challenge's arithmetic over the save and configuration documents: the 24-hour
// window, which level files may be played, starting a challenge with a scroll, buying scrolls
// with gems and paying the gift bag. Screens call these and do the storing, sounds and views.
namespace TenLvRules {

constexpr int kWindowSeconds = 86400;

// Seconds left of the window opened by "tenLevel"."timeStamp": 1 .. 86400, or nothing when no
// challenge was started, 24 hours have passed or the stamp lies in the future (a clock set back
// must not stretch the window).
std::optional<int> secondsLeft(const Json::Value& save, int64_t now);

// A challenge started at "tenLevel"."timeStamp" is in force: for 24 hours, and not at all when
// the stamp lies ahead of `now`.
bool isUsingScrollTenLv(const Json::Value& save, int64_t now);

// "HH:MM:SS" of a remaining time ("00:00:05" for 5 s, "24:00:00" for a full day).
std::string formatLeft(int seconds);

// The configured challenge files ("ten_lv"."tenlv_file"), in order; names that are not text are
// left out.
std::vector<std::string> challengeFiles(const Json::Value& config);

// Only a configured file is ever read as a challenge: the save names it, and a damaged save must
// not point the game at some other file.
bool isChallengeFile(const Json::Value& config, const std::string& name);

// The file a challenge plays: random (a non-negative draw of the game's generator) modulo the
// number of files; "" when none is configured.
std::string pickFile(const Json::Value& config, long random);

// The challenge's file as the save names it: "" when there is none or it is not a configured
// challenge file.
std::string savedFile(const Json::Value& save, const Json::Value& config);

// Spends one "scroll_tenLv" and starts a fresh challenge: the whole "tenLevel" record becomes
// {"timeStamp": now, "file_name": file, "1": {"star": 0}}. Refused "scroll" without a scroll,
// "save" for a save that is not an object.
SaveChange startChallenge(const Json::Value& save, const std::string& file, int64_t now);

// The record names no challenge file: the challenge is dropped. Nothing to do without a record;
// refused "save" for a save that is not an object.
SaveChange dropChallenge(const Json::Value& save);

// One purchase in the scroll dialog: `price` gems for `count` scrolls; the bars are told.
// Refused "gems" when the gems fall short, "save" for a save that is not an object.
SaveChange buyScrolls(const Json::Value& save, int price, int count);

struct Reward {
    std::string itemName;
    int count = 0;
};

// The gift bag: every reward is added to "items".<item name> and the challenge is over, so the
// "tenLevel" record goes; the bars are told. Refused "save" for a save that is not an object.
SaveChange payRewards(const Json::Value& save, const std::vector<Reward>& rewards);

}  // namespace TenLvRules
