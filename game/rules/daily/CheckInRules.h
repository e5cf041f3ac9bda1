#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// The daily check-in calendar: one reward per calendar day the game is opened, within one month.
// Pure functions over the save document's "checkIns" record and the configuration's "rewards".
namespace CheckInRules {

struct Date {
    int year = 0, month = 0, day = 0;
    bool operator==(const Date&) const = default;
};

// Local calendar date of a time stamp.
Date splitLocalDate(int64_t t);

// Restarts the calendar: day "1" reached and waiting.
void initCheckIns(Json::Value& save, int64_t now);

struct Check {
    bool show = false;     // open the check-in dialog
    bool changed = false;  // the save document was changed and must be written
};

// Advances the calendar for `now` and says whether the dialog must open. Until the clock passes
// the stored stamp nothing changes; a stamp more than a day ahead is taken as now and stored.
Check checkIns(Json::Value& save, const Json::Value& rewards, int64_t now);

struct Collected {
    std::string p;  // the day's cell position
    std::string img;
    std::string itemName;
    int count = 0;
    bool hasSpecial = false;
    int special = 0;
};

// Collects every waiting day up to the latest: marks them collected, credits the items
// (twice the count on a "vip" day for a VIP player) and returns the reveal entries in order.
std::vector<Collected> collect(Json::Value& save, const Json::Value& rewards, bool vip);

// The same decisions as save changes, for the screens to apply.

// The calendar restarted at `now`.
SaveChange restartChange(const Json::Value& save, int64_t now);

struct Opening {
    bool show = false;  // open the check-in dialog
    SaveChange change;  // changed only when the calendar moved (or was settled)
};
// checkIns for the map's start-up; nothing is posted.
Opening open(const Json::Value& save, const Json::Value& rewards, int64_t now);

struct Collection {
    std::vector<Collected> collected;  // the reveal's entries, in order
    SaveChange change;                 // the days marked and the items credited; the bars are told
};
// collect on the dialog's button; nothing changes (and nothing is posted) when no day waits.
Collection collectChange(const Json::Value& save, const Json::Value& rewards, bool vip);

}  // namespace CheckInRules
