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
};

// The levels that carry a tutorial of their own.
enum class TutorialLevel : int {
    NewPlayer = 1,  // guided links
    Items = 2,      // the items tour
};

// The number an ID stands for, where a message, a tag or a save wants the plain number.
template <class Id>
constexpr int idOf(Id id) {
    return static_cast<int>(id);
}

constexpr bool isTutorialLevel(int level) {
    return level == idOf(TutorialLevel::NewPlayer) || level == idOf(TutorialLevel::Items);
}
