/*
 * Gives the game typed functions for its host calls and forwards each one to the registry with a
 * matching name and signature. Calls without a result go through callVoid and those returning a
 * number through callInt, which supplies the fallback value. Nothing is stored here, so a method
 * registered or removed later takes effect at the next call.
 */
#include "game/bridge/HostBridge.h"

#include "game/bridge/HostMethodRegistry.h"

namespace {

// The registry's result is dropped, so a caller cannot tell a skipped call from one that ran.
void callVoid(HostMethod::Id m, HostArgs args = {}) {
    HostMethodRegistry::instance().call(m.name, m.signature, args);
}

// The fallback replaces only an empty result; a 0 returned by the host passes through and looks
// the same as the default fallback.
int callInt(HostMethod::Id m, int missing = 0) {
    return HostMethodRegistry::instance().call(m.name, m.signature, {}).value_or(missing);
}

}  // namespace

bool HostBridge::offers(const HostMethod::Id& m) { return HostMethodRegistry::instance().has(m.name, m.signature); }

int HostBridge::GetScreenWidth() { return callInt(HostMethod::GetScreenWidth); }
int HostBridge::GetScreenHeight() { return callInt(HostMethod::GetScreenHeight); }
int HostBridge::GetNativeTime() { return callInt(HostMethod::GetNativeTime); }

// Size comes before position. All four are ints, so the registry's type check would not notice a
// swapped order.
void HostBridge::GoogleShowNative(int width, int height, int x, int y) {
    callVoid(HostMethod::GoogleShowNative, {width, height, x, y});
}

void HostBridge::GoogleShowNativeWithControl(int width, int height, int x, int y, int level) {
    callVoid(HostMethod::GoogleShowNativeWithControl, {width, height, x, y, level});
}

int HostBridge::GoogleHasNative() { return callInt(HostMethod::GoogleHasNative); }
void HostBridge::GoogleHideNative() { callVoid(HostMethod::GoogleHideNative); }
void HostBridge::GoogleShowBanner(int kind) { callVoid(HostMethod::GoogleShowBanner, {kind}); }
void HostBridge::GoogleRemoveBanner() { callVoid(HostMethod::GoogleRemoveBanner); }

void HostBridge::GoogleShowIcon(int width, int height, int x, int y) {
    callVoid(HostMethod::GoogleShowIcon, {width, height, x, y});
}

void HostBridge::GoogleHideIcon() { callVoid(HostMethod::GoogleHideIcon); }
void HostBridge::GoogleShowInterstitial(int a, int b) { callVoid(HostMethod::GoogleShowInterstitial, {a, b}); }

// The three ints must keep this order, since the signature tells only their kinds.
void HostBridge::GoogleShowInterstitial2(int a, int stage, int from) {
    callVoid(HostMethod::GoogleShowInterstitial2, {a, stage, from});
}

void HostBridge::GoogleShowMoreGame() { callVoid(HostMethod::GoogleShowMoreGame); }
int HostBridge::GetVideoADStatus() { return callInt(HostMethod::GetVideoADStatus); }
void HostBridge::PlayVideoAD() { callVoid(HostMethod::PlayVideoAD); }
int HostBridge::GetVideoADPlayStatus() { return callInt(HostMethod::GetVideoADPlayStatus); }

// The list must follow the signature: string, double, string. The price has to stay a double,
// because an int in that place would not match D and the call would be refused.
void HostBridge::DoBilling(const std::string& productId, double price, const std::string& productName) {
    callVoid(HostMethod::DoBilling, {productId, price, productName});
}

// A host that cannot report a purchase has failed it.
int HostBridge::GetBillingStatus() { return callInt(HostMethod::GetBillingStatus, 2); }

void HostBridge::GoogleSetLevel(int level) { callVoid(HostMethod::GoogleSetLevel, {level}); }
// The value goes first and the board second; swapped, they would still match the signature.
void HostBridge::GoogleUploadLB(int value, int board) { callVoid(HostMethod::GoogleUploadLB, {value, board}); }
void HostBridge::GoogleLB() { callVoid(HostMethod::GoogleLB); }
void HostBridge::GoogleShare() { callVoid(HostMethod::GoogleShare); }
void HostBridge::GoogleLike() { callVoid(HostMethod::GoogleLike); }
void HostBridge::GoogleExitGame() { callVoid(HostMethod::GoogleExitGame); }

// Three strings come first and the int last, so the value travels as text and only the number as
// an integer.
void HostBridge::umengOnEventValue(const std::string& eventId, const std::string& key, const std::string& value,
                                   int number) {
    callVoid(HostMethod::umengOnEventValue, {eventId, key, value, number});
}
