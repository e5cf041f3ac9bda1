#pragma once

#include <cstdint>
#include <string>

#include <json/json.h>

#include "game/rules/save/SaveChange.h"

// Power (energy) arithmetic shared by the currency bar, which refills it over time, and the
// level start dialog, which spends it. Pure functions of the saved values and the clock.
namespace PowerRules {

// Refill cap: 10 for a VIP player, otherwise the configured maximum.
int cap(bool vip, int maxPower);

struct Refill {
    enum class Label { Keep, Countdown, Max, Error };
    bool save = false;  // write power and stamp back (and refresh the counts)
    int power = 0;
    int64_t stamp = 0;
    Label label = Label::Keep;
    std::string text;        // the countdown text when label is Countdown
    float fillPercent = 100.f;
};

// One frame of the bar's refill, with `period` seconds per point. A period of 0 or less
// means no refill at all: the bar just shows full. A stamp ahead of the clock (set back) shows
// the error until the clock passes it, unless it lies more than a day ahead: then it is taken
// as now and saved, and the refill counts from there.
Refill refill(int power, int64_t stamp, int period, int cap, int64_t now);

// A refill that asks to be saved, written back: the power and its timer in the item table; the
// bars are told. Nothing to do when the refill does not ask; a save without its item table is
// left alone ("save").
SaveChange storeRefill(const Json::Value& save, const Refill& refill);

struct Spend {
    int power = 0;
    int64_t stamp = 0;
};

// Starting a level costs one point. Spending from the cap starts the refill timer now; a timer
// older than one period, or more than a day ahead, is moved to now; otherwise the running timer
// is kept.
Spend spend(int power, int64_t stamp, int period, int cap, int64_t now);

// A power scroll, used at "items"."scroll_power_cd", is in force: for 30 minutes, and not at all
// when that lies ahead of `now` (a clock set back). `elapsed` gets the seconds since its use
// when there is one; it is left alone otherwise.
bool isScrollPower(const Json::Value& save, int64_t now, int64_t* elapsed = nullptr);

// "mm:ss" of the remainder below an hour ("01:05" for 65 s); a negative time gives "".
std::string formatCountdown(int64_t seconds);

}  // namespace PowerRules
