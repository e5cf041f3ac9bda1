/*
 * Defines the text of each notification as a named constant, so a mistyped name fails to compile
 * instead of becoming a message nobody observes. Each constant's text equals its identifier.
 * post() in Post.h takes one of these with an optional eng::Ref payload and hands both to the
 * NotificationCenter. Poster and observer must agree on what the payload is, since an eng::Ref
 * pointer does not say what it carries.
 */
#pragma once

// Every notification name the game posts or observes. Names are case-sensitive and used exactly
// as written here; post and observe through these constants, never through a string literal.
namespace Msg {

// inline gives each array one definition for the whole program however many files include the
// header, and a char array passes straight to post()'s const char* parameter. The list is in
// alphabetical order.
inline constexpr char BASE_BUTTON_SOUND_EFFECT[] = "BASE_BUTTON_SOUND_EFFECT";
inline constexpr char BombAllBlockMsg[] = "BombAllBlockMsg";
inline constexpr char BoxBarMsg[] = "BoxBarMsg";
inline constexpr char BuffBtnMsg[] = "BuffBtnMsg";
inline constexpr char BuffEasyMsg[] = "BuffEasyMsg";
inline constexpr char BuffOvixMsg[] = "BuffOvixMsg";
// The payload is a PageID number, such as 4 for Level.
inline constexpr char ChangeLayerMsg[] = "ChangeLayerMsg";
inline constexpr char ChapterCallBackMsg[] = "ChapterCallBackMsg";
inline constexpr char ChapterMsg[] = "ChapterMsg";
inline constexpr char CheckIsLinkMsg[] = "CheckIsLinkMsg";
inline constexpr char CleanSelectedMsg[] = "CleanSelectedMsg";
inline constexpr char CloseRewardLayerMsg[] = "CloseRewardLayerMsg";
inline constexpr char ComboCountMsg[] = "ComboCountMsg";
// The payload's type is a LinkAction number: 0 for a plain removal, 100 for a broken shell.
inline constexpr char EffectMsg[] = "EffectMsg";
inline constexpr char EnterBackgroundMsg[] = "EnterBackgroundMsg";
inline constexpr char EnterForegroundMsg[] = "EnterForegroundMsg";
inline constexpr char GameOverMsg[] = "GameOverMsg";
// Carries a GameStatus number; 3 (Ended) and 4 (Over) both mean the end to the board and the fog.
inline constexpr char GameStatusMsg[] = "GameStatusMsg";
inline constexpr char IsHaveLinkSpriteMsg[] = "IsHaveLinkSpriteMsg";
inline constexpr char IsPlayComboSoundEffectMsg[] = "IsPlayComboSoundEffectMsg";
inline constexpr char ItemsGuideIsLinkMsg[] = "ItemsGuideIsLinkMsg";
inline constexpr char KeyPointMsg[] = "KeyPointMsg";
inline constexpr char LinkSpriteChangeStatusMsg[] = "LinkSpriteChangeStatusMsg";
inline constexpr char LinkSpriteMsg[] = "LinkSpriteMsg";
inline constexpr char LinkSpriteRemoveMsg[] = "LinkSpriteRemoveMsg";
inline constexpr char LoadingLayerMsg[] = "LoadingLayerMsg";
inline constexpr char LuckySpinGuideBtnMsg[] = "LuckySpinGuideBtnMsg";
inline constexpr char MagicTimeCheckLinkSpriteMsg[] = "MagicTimeCheckLinkSpriteMsg";
inline constexpr char MagicTimeLayerMsg[] = "MagicTimeLayerMsg";
inline constexpr char NewPlayerGuideStepMsg[] = "NewPlayerGuideStepMsg";
inline constexpr char PauseLayerMsg[] = "PauseLayerMsg";
inline constexpr char PauseOrResumeMsg[] = "PauseOrResumeMsg";
// Carries an ItemID number, 1 to 4.
inline constexpr char PropsMsg[] = "PropsMsg";
inline constexpr char RefreshItemsMsg[] = "RefreshItemsMsg";
inline constexpr char RefreshMsg[] = "RefreshMsg";
// The text has the same CallBck spelling as the identifier; change both together or neither.
inline constexpr char RemovePlayVideoADCallBckMsg[] = "RemovePlayVideoADCallBckMsg";
inline constexpr char ResumeMagicTimeMsg[] = "ResumeMagicTimeMsg";
inline constexpr char ShopGiftBagIAPMsg[] = "ShopGiftBagIAPMsg";
inline constexpr char ShopIAPMsg[] = "ShopIAPMsg";
inline constexpr char ShopRadioBtnMsg[] = "ShopRadioBtnMsg";
inline constexpr char ShowComboMsg[] = "ShowComboMsg";
inline constexpr char ShowItemsLayerMsg[] = "ShowItemsLayerMsg";
inline constexpr char ShowOrHideIconMsg[] = "ShowOrHideIconMsg";
inline constexpr char ShowScoreMsg[] = "ShowScoreMsg";
inline constexpr char TenBarMsg[] = "TenBarMsg";
inline constexpr char TenLvGuideBtnMsg[] = "TenLvGuideBtnMsg";
inline constexpr char TouchItemsBtnMsg[] = "TouchItemsBtnMsg";
inline constexpr char TouchMsg[] = "TouchMsg";
inline constexpr char TouchPositionMsg[] = "TouchPositionMsg";
inline constexpr char UseBombItemsMsg[] = "UseBombItemsMsg";
inline constexpr char UseScrollPowerMsg[] = "UseScrollPowerMsg";

// Posted by the engine itself when the drawing context is recreated; no game code observes it.
inline constexpr char event_come_to_foreground[] = "event_come_to_foreground";

}  // namespace Msg
