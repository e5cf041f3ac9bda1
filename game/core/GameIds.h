#pragma once

// Numbers several screens share, named once. The values are what messages carry, what the state
// dump reports and what node tags hold, so they must not change.

// The pages the scene swaps between: the payload of "ChangeLayerMsg" and the dump's "pageID".
enum class PageID : int {
    Logo = 0,
    Title = 1,
    FirstMap = 2,  // the world map reached from the title
    Map = 3,       // the world map again, from a level or the challenge
    Level = 4,
    TenLevel = 5,
};

// Tags of the nodes on the running scene that more than one screen looks up.
enum class SceneTag : int {
    TouchSparkle = 201,
    StartDialog = 788,
    Blocker = 799,
    BuffGuide = 7201,
    FeatureGuide = 7202,  // the lucky-spin or the ten-level tour: one at a time
    Logo = 7301,
    Shop = 10086,
    PassScroll = 1008009,  // the time-up offer's scroll sale
};

// The dialogs and tutorials one screen opens over another (through the opener in ui, whose
// builders app registers). Only the opener sees these; nothing stores them.
enum class DialogID : int {
    Shop,             // the shop, on a tab
    DailyQuests,      // the day's quests
    CheckIn,          // the check-in calendar, only on a day it has something to give
    LuckySpin,        // the wheel
    BuffPower,        // the power offer
    ItemBuy,          // the level's buy dialog for one item
    PassScroll,       // the time-up offer's scroll sale
    NewPlayerTour,    // the guided links of the first level
    ItemsTour,        // the items tour of the second level
    BuffTour,         // a buff just unlocked
    LuckySpinTour,    // the first free spin, over the map's side menu
    TenLevelTour,     // the first challenge scroll, over the map's side menu
    TenLevelTourEnd,  // the challenge tour's last step, on the challenge page, only while it is due
};

// The level's state changes: the payload of "GameStatusMsg" and the dump's "status" of a level.
enum class GameStatus : int {
    Started = 0,   // the ready-go countdown ran: the clock and the hazards start
    Resumed = 1,   // the pause dialog closed
    PauseAsked = 2,
    Ended = 3,     // the board is cleared or the time is out: the result follows
    Over = 4,      // another word for the end, taken as Ended by the board and the fog
};

// The levels that carry a tutorial of their own.
enum class TutorialLevel : int {
    NewPlayer = 1,  // guided links
    Items = 2,      // the items tour
};

// The level's four items: the HUD's item button IDs, the "PropsMsg" payload and the items' type
// numbers in the configuration.
enum class ItemID : int {
    Find = 1,
    Fire = 2,
    Refresh = 3,
    Bomb = 4,
};

// The item type numbers: the keys of the configuration's reward table ("rewards"."type"), of the
// check-in, spin, quest and challenge rewards and of the shop's bundles. The level's items keep
// their ItemID numbers; 5 and 6 name nothing.
enum class RewardType : int {
    None = 0,  // a name that is no item
    Find = 1,
    Fire = 2,
    Refresh = 3,
    Bomb = 4,
    Coin = 7,
    Gems = 8,
    Power = 9,
    BuffAddTime = 10,
    BuffOvix = 11,
    BuffEasy = 12,
    ScrollPassLv = 13,
    ScrollTenLv = 14,
    ScrollPower = 15,
};

// What covers a tile: the cover "type" of the level files and the dump's "cover" of a tile.
enum class CoverKind : int {
    None = 0,
    Shell = 100,     // the first link breaks the shell, the next removes the tile
    Ice = 101,       // cannot be touched or linked; a link beside it breaks the ice
    Bonus = 102,     // linking the tile removes one more matching pair
    Hidden = 103,    // hides the picture until touched
    Freezing = 104,  // the freeze hazard's frost fading in
    Frozen = 105,    // like ice, left by the freeze hazard
};

// A tile on the board or on its way out: the dump's "status" of a tile. It never goes back.
enum class TileStatus : int {
    OnBoard = 0,
    Removing = 1,
};

// What a link, an item or a buff does to one tile: the step the board rules record for a tile
// node to play, and the "type" of the "EffectMsg" the node posts for it. The cover breaks carry
// the number of the cover they break.
enum class LinkAction : int {
    Linked = -1,       // a link's touch: the tile's cover decides (a shell breaks, others leave)
    SilentCombo = -2,  // no tile: the next removal's combo step plays no sound
    Remove = 0,        // an uncovered tile leaves after a link
    BonusPair = 1,     // the extra pair a bonus cover takes along
    Fire = 2,          // the fire item's removal
    FindMark = 3,      // the find item marks a linkable pair; nothing is removed
    Bomb = 4,          // the bomb item's removal of the touched tile and its partner
    // A link breaks a shell; a link beside ice or frost breaks it.
    BreakShell = static_cast<int>(CoverKind::Shell),
    BreakIce = static_cast<int>(CoverKind::Ice),
    BreakFreezing = static_cast<int>(CoverKind::Freezing),
    BreakFrozen = static_cast<int>(CoverKind::Frozen),
    SweepBomb = 106,   // the board-wide bomb, pair after pair, covers ignored
    OvixBuff = 107,    // the ovix buff turns a tile into a bonus
    EasyBuff = 108,    // the easy buff turns a tile into the easy picture
};

// The step that breaks a cover of ice or frost (a link beside it).
constexpr LinkAction breakOf(CoverKind cover) {
    return static_cast<LinkAction>(static_cast<int>(cover));
}

// The number an ID stands for, where a message, a tag or a save wants the plain number.
template <class Id>
constexpr int idOf(Id id) {
    return static_cast<int>(id);
}

static_assert(idOf(RewardType::Find) == idOf(ItemID::Find) && idOf(RewardType::Fire) == idOf(ItemID::Fire) &&
              idOf(RewardType::Refresh) == idOf(ItemID::Refresh) &&
              idOf(RewardType::Bomb) == idOf(ItemID::Bomb));

constexpr bool isTutorialLevel(int level) {
    return level == idOf(TutorialLevel::NewPlayer) || level == idOf(TutorialLevel::Items);
}
