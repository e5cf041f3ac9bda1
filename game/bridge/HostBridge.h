#pragma once

#include <string>

// Every host call the game makes. Each one looks its method up by name and signature in the
// HostMethodRegistry at the moment of the call (never cached); a void method the host lacks
// is skipped, an int method it lacks reads 0 — except GetBillingStatus, which reads 2
// (failed) so a purchase poll can never wait for a host that cannot answer. Frame thread only.
// Sizes and positions are screen pixels; callers truncate them to integers before the call.

// The name and signature of each host method, shared by the bridge and the hosts.
namespace HostMethod {
struct Id {
    const char* name;
    const char* signature;
};
inline constexpr Id GetScreenWidth{"GetScreenWidth", "()I"};
inline constexpr Id GetScreenHeight{"GetScreenHeight", "()I"};
inline constexpr Id GetNativeTime{"GetNativeTime", "()I"};
inline constexpr Id GoogleShowNative{"GoogleShowNative", "(IIII)V"};
inline constexpr Id GoogleShowNativeWithControl{"GoogleShowNativeWithControl", "(IIIII)V"};
inline constexpr Id GoogleHasNative{"GoogleHasNative", "()I"};
inline constexpr Id GoogleHideNative{"GoogleHideNative", "()V"};
inline constexpr Id GoogleShowBanner{"GoogleShowBanner", "(I)V"};
inline constexpr Id GoogleRemoveBanner{"GoogleRemoveBanner", "()V"};
inline constexpr Id GoogleShowIcon{"GoogleShowIcon", "(IIII)V"};
inline constexpr Id GoogleHideIcon{"GoogleHideIcon", "()V"};
inline constexpr Id GoogleShowInterstitial{"GoogleShowInterstitial", "(II)V"};
inline constexpr Id GoogleShowInterstitial2{"GoogleShowInterstitial2", "(III)V"};
inline constexpr Id GoogleShowMoreGame{"GoogleShowMoreGame", "()V"};
inline constexpr Id GetVideoADStatus{"GetVideoADStatus", "()I"};
inline constexpr Id PlayVideoAD{"PlayVideoAD", "()V"};
inline constexpr Id GetVideoADPlayStatus{"GetVideoADPlayStatus", "()I"};
inline constexpr Id DoBilling{"DoBilling", "(Ljava/lang/String;DLjava/lang/String;)V"};
inline constexpr Id GetBillingStatus{"GetBillingStatus", "()I"};
inline constexpr Id GoogleSetLevel{"GoogleSetLevel", "(I)V"};
inline constexpr Id GoogleUploadLB{"GoogleUploadLB", "(II)V"};
inline constexpr Id GoogleLB{"GoogleLB", "()V"};
inline constexpr Id GoogleShare{"GoogleShare", "()V"};
inline constexpr Id GoogleLike{"GoogleLike", "()V"};
inline constexpr Id GoogleExitGame{"GoogleExitGame", "()V"};
inline constexpr Id umengOnEventValue{"umengOnEventValue",
                                      "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V"};
}  // namespace HostMethod

class HostBridge {
public:
    // Whether the host offers the method: a screen hides the button of a service it lacks.
    static bool offers(const HostMethod::Id& m);

    static int GetScreenWidth();
    static int GetScreenHeight();
    static int GetNativeTime();
    static void GoogleShowNative(int width, int height, int x, int y);
    static void GoogleShowNativeWithControl(int width, int height, int x, int y, int level);
    static int GoogleHasNative();
    static void GoogleHideNative();
    static void GoogleShowBanner(int kind);
    static void GoogleRemoveBanner();
    static void GoogleShowIcon(int width, int height, int x, int y);
    static void GoogleHideIcon();
    static void GoogleShowInterstitial(int a, int b);
    static void GoogleShowInterstitial2(int a, int stage, int from);
    static void GoogleShowMoreGame();
    static int GetVideoADStatus();
    static void PlayVideoAD();
    static int GetVideoADPlayStatus();
    static void DoBilling(const std::string& productId, double price, const std::string& productName);
    static int GetBillingStatus();
    static void GoogleSetLevel(int level);
    static void GoogleUploadLB(int value, int board);
    static void GoogleLB();
    static void GoogleShare();
    static void GoogleLike();
    static void GoogleExitGame();
    static void umengOnEventValue(const std::string& eventId, const std::string& key, const std::string& value,
                                  int number);
};
