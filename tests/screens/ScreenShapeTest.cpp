#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <json/json.h>

#include "game/data/Data.h"
#include "game/data/SaveFile.h"

// Every page and every dialog of the game, opened by the real program at every screen shape the
// game meets (phones from 9:16 to 9:21, tablets, desktop windows, a window resized while the
// screen is open), must lie inside the visible area: each dialog's panel, each of its buttons and
// the page's own buttons, as the state dump reports them in design coordinates.
namespace {

namespace fs = std::filesystem;

// Edits the save document before the run (levels won, stars, items ...), after a first run that
// took today's check-in.
using Seed = std::function<void(Json::Value& save)>;

struct Screen {
    const char* name;
    const char* options;  // extra command-line words
    const char* script;   // script lines that open the screen
    const char* shows;    // the class that must be on screen: the page or one of the open dialogs
    Seed seed = {};  // none: the save as a first run leaves it
};

// From a fresh data folder to the world map: the title, then today's check-in and its reveal.
#define TO_MAP "wait 400\npress FirstLayer 0\nwait 150\npress RewardLayer 0\nwait 150\npress ShowItemsGiftLayer 0\nwait 60\n"
// The same once today's check-in is done (rows with a seed get there first).
#define BACK_TO_MAP "wait 400\npress FirstLayer 0\nwait 150\n"
// With --start-level: past the ready-go countdown. Level 3 has no tutorial.
#define TO_LEVEL "wait 300\n"

void guideDone(Json::Value& save, const char* guide) { save["guide"][guide] = 2; }

// Levels 1 to 19 won, level 20 open: past the tutorial levels and the first lucky-spin and
// ten-level unlocks.
void toLevelTwenty(Json::Value& save) {
    for (int lv = 1; lv <= 19; ++lv) save["level"][std::to_string(lv)]["star"] = 3;
    save["level"]["20"]["star"] = 0;
    save["items"]["power"] = 10;
}

// The lucky spin open, its free turn of the day waiting (or, with `guide` 1, its tutorial due).
void spinReady(Json::Value& save, int guide) {
    toLevelTwenty(save);
    save["guide"]["luckSpinGude"] = guide;
    save["LuckySpin"]["free"] = 2;
    save["LuckySpin"]["playTimes"] = 3;
}

void chapterOneWon(Json::Value& save) {
    for (int lv = 1; lv <= 20; ++lv) save["level"][std::to_string(lv)]["star"] = 2;
    save["level"]["21"]["star"] = 0;
    save["totalStar"] = 40;
}

// One row per screen. A dialog added to the game gets its row here: the options and script lines
// that open it and the class it shows, e.g.
//   {"ShopGems", "", TO_MAP "press ItemsLayer 8\nwait 60\n", "ShopMainLayer"},
// "tap-last CLASS ID" taps the newest (topmost) button with the ID, where "press" would take the
// first (the chapter lock shares its ID with the level button under it).
// A player the ten-level challenge is open to, holding `scrolls` challenge scrolls.
Seed tenLvOpen(int scrolls) {
    return [scrolls](Json::Value& save) {
        save["guide"]["TenLvGuide"] = 2;
        save["items"]["scroll_tenLv"] = scrolls;
    };
}
// A challenge started `age` seconds before the runs' clock, its first `won` levels won.
Seed tenLvRunning(int64_t age, int won) {
    return [age, won](Json::Value& save) {
        tenLvOpen(0)(save);
        Json::Value ten(Json::objectValue);
        ten["timeStamp"] = Json::Int64(1798027200 - age);
        ten["file_name"] = "game/tenLv_1.json";
        for (int lv = 1; lv <= won; ++lv) ten[std::to_string(lv)]["star"] = 3;
        ten[std::to_string(won + 1)]["star"] = 0;
        save["tenLevel"] = ten;
    };
}
#define TO_TEN_LV BACK_TO_MAP "press GameFrontLayer 3\nwait 400\n"

const Screen kScreens[] = {
    {"Title", "", "wait 400\n", "FirstLayer"},
    {"CheckIn", "", "wait 400\npress FirstLayer 0\nwait 150\n", "RewardLayer"},
    {"CheckInReveal", "", "wait 400\npress FirstLayer 0\nwait 150\npress RewardLayer 0\nwait 150\n",
     "ShowItemsGiftLayer"},
    {"Map", "", TO_MAP, "GameFrontLayer"},
    {"MapSettings", "", TO_MAP "press GameFrontLayer 6\nwait 40\n", "GameFrontLayer"},
    {"Quests", "", TO_MAP "press GameFrontLayer 2\nwait 60\n", "DailyQuestLayer"},
    {"StartDialog", "", TO_MAP "press GameLevelBar 1\nwait 60\n", "StartLayer"},
    {"ChapterLock", "", BACK_TO_MAP "tap-last GameLevelBar 20\nwait 60\n", "UnlockChapterLayer", chapterOneWon},
    {"ChapterLockTooFewStars", "", BACK_TO_MAP "tap-last GameLevelBar 20\nwait 60\npress UnlockChapterLayer 1\nwait 10\n",
     "AlertMsgLayer", [](Json::Value& s) { chapterOneWon(s), s["totalStar"] = 30; }},
    {"TenLvScroll", "", BACK_TO_MAP "press GameFrontLayer 3\nwait 60\npress TenLvPrepareLayer 1\nwait 100\n",
     "ScrollTenLvLayer", tenLvOpen(0)},
    {"TenLvPage", "", TO_TEN_LV, "TenLvLayer", tenLvRunning(3600, 2)},
    {"TenLvStartDialog", "", TO_TEN_LV "press TenLvBar 3\nwait 60\n", "StartLayer", tenLvRunning(3600, 2)},
    {"TenLvBagPreview", "", TO_TEN_LV "press TenLvBar 0\nwait 60\n", "ShowItemsGiftLayer", tenLvRunning(3600, 9)},
    {"TenLvBagOpened", "", TO_TEN_LV "press TenLvBar 1\nwait 300\n", "ShowItemsGiftLayer", tenLvRunning(3600, 10)},
    {"TenLvDayOver", "", TO_TEN_LV "advance 86400\nwait 60\n", "AlertMsgLayer", tenLvRunning(3600, 2)},
    {"ShopGems", "", TO_MAP "press ItemsLayer 8\nwait 60\n", "ShopMainLayer"},
    {"ShopCoin", "", TO_MAP "press ItemsLayer 7\nwait 60\n", "ShopMainLayer"},
    {"ShopPower", "", TO_MAP "press GameFrontLayer 4\nwait 60\npress ShopMainLayer 3\nwait 60\n", "ShopMainLayer"},
    {"ShopReveal", "--host-test-store", TO_MAP "press ItemsLayer 7\nwait 60\npress ShopMainLayer 4\nwait 240\n",
     "ShowItemsGiftLayer"},
    {"LuckySpin", "", BACK_TO_MAP "press GameFrontLayer 5\nwait 60\n", "LuckySpinLayer",
     [](Json::Value& s) { spinReady(s, 2); }},
    {"TenLevelEntry", "", BACK_TO_MAP "press GameFrontLayer 3\nwait 60\n", "TenLvPrepareLayer",
     [](Json::Value& s) { guideDone(s, "TenLvGuide"), s["items"]["scroll_tenLv"] = 1; }},
    {"TenLevelMap", "", BACK_TO_MAP "press GameFrontLayer 3\nwait 60\npress TenLvPrepareLayer 1\nwait 240\n", "TenLvLayer",
     [](Json::Value& s) { guideDone(s, "TenLvGuide"), s["items"]["scroll_tenLv"] = 1; }},
    {"LuckySpinReveal", "", BACK_TO_MAP "press GameFrontLayer 5\nwait 60\npress LuckySpinLayer 1\nwait 660\n",
     "ShowItemsGiftLayer", [](Json::Value& s) { spinReady(s, 2); }},
    {"LuckySpinGuide", "", BACK_TO_MAP "press GameLevelBar 20\nwait 150\n", "LuckySpinGuideLayer",
     [](Json::Value& s) { spinReady(s, 1); }},
    {"TenLevelGuide", "", BACK_TO_MAP "press GameLevelBar 20\nwait 150\n", "TenLvGuideLayer",
     [](Json::Value& s) {
         toLevelTwenty(s);
         s["guide"]["luckSpinGude"] = 2;
         s["guide"]["TenLvGuide"] = 1;
         s["items"]["scroll_tenLv"] = 1;
     }},
    {"NewPlayerGuide", "--start-level 1", "wait 420\n", "GameLayer"},
    {"ItemsGuide", "--start-level 2", "wait 420\npress GameUILayer 1\nwait 60\n", "GameLayer"},
    {"Level", "--start-level 3", TO_LEVEL, "GameLayer"},
    {"Pause", "--start-level 3", TO_LEVEL "press GameUILayer 0\nwait 30\n", "PauseLayer"},
    {"Win", "--start-level 3 --autoplay", TO_LEVEL "wait 2400\n", "GameOverLayer"},
    {"TimeUpOffer", "--start-level 3", TO_LEVEL "wait 4200\n", "MagicTimeLayer"},  // level 3 lasts 65 s
    {"TimeUpShop", "--start-level 3", TO_LEVEL "wait 4200\npress MagicTimeLayer 1\nwait 60\n", "ShopMainLayer"},
    {"Loss", "--start-level 3", TO_LEVEL "wait 5200\n", "GameOverLayer"},
    {"ItemBuy", "--start-level 3", TO_LEVEL "press GameUILayer 2\nwait 60\n", "ItemBuyLayer"},
    {"PassScroll", "--start-level 3", TO_LEVEL "wait 4200\npress MagicTimeLayer 2\nwait 90\n", "ScrollPassLvLayer"},
    {"PowerScroll", "", BACK_TO_MAP "wait 150\npress GameFrontLayer 14\nwait 60\n", "BuffPowerLayer",
     [](Json::Value& s) { s["items"]["scroll_power"] = 2; }},
};

// The same screens on a host that shows ads (native ads, banners, videos, the services'
// buttons): every screen whose layout the ads change.
#define AD_HOST "--host-test-store "
const Screen kAdScreens[] = {
    {"Title", AD_HOST, "wait 400\n", "FirstLayer"},
    {"Map", AD_HOST, TO_MAP, "GameFrontLayer"},
    {"MapSettings", AD_HOST, TO_MAP "press GameFrontLayer 6\nwait 40\n", "GameFrontLayer"},
    {"Pause", AD_HOST "--start-level 3", TO_LEVEL "press GameUILayer 0\nwait 30\n", "PauseLayer"},
    {"TimeUpOffer", AD_HOST "--start-level 3", TO_LEVEL "wait 4200\n", "MagicTimeLayer"},
    // The offer left to run out: the lost result moves its panel above the native ad.
    {"LossAfterExpiredOffer", AD_HOST "--start-level 3", TO_LEVEL "wait 5200\n", "GameOverLayer"},
    {"Win", AD_HOST "--start-level 3 --autoplay", TO_LEVEL "wait 2400\n", "GameOverLayer"},
};

struct Shape {
    int width, height;
    int resizedWidth = 0, resizedHeight = 0;  // a live resize once the screen is open
};

const Shape kShapes[] = {
    {640, 960},  {540, 960}, {1080, 2340}, {460, 980}, {768, 1024},
    {800, 600},  {800, 600, 460, 980},      {460, 980, 800, 600},
};
// Where the ads take room, also a small tablet and a wide window.
const Shape kAdShapes[] = {
    {640, 960}, {540, 960}, {1080, 2340}, {460, 980}, {768, 1024}, {600, 1024}, {1280, 720},
    {800, 600}, {800, 600, 460, 980},     {460, 980, 800, 600},
};

std::string shapeName(const Shape& s) {
    std::string n = std::to_string(s.width) + "x" + std::to_string(s.height);
    if (s.resizedWidth) n += "_to_" + std::to_string(s.resizedWidth) + "x" + std::to_string(s.resizedHeight);
    return n;
}

void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
void PrintTo(const Shape& s, std::ostream* os) { *os << shapeName(s); }

Json::Value readJson(const fs::path& file) {
    std::ifstream in(file);
    Json::Value v;
    Json::CharReaderBuilder b;
    std::string errors;
    if (!in || !Json::parseFromStream(b, in, &v, &errors)) return Json::Value(Json::nullValue);
    return v;
}

std::string box(const Json::Value& b) {
    std::ostringstream o;
    o << "(" << b["x"].asFloat() << ", " << b["y"].asFloat() << ") " << b["width"].asFloat() << " x "
      << b["height"].asFloat();
    return o.str();
}

// Half a design unit of slack for rounding in transforms.
bool inside(const Json::Value& b, const Json::Value& visible) {
    constexpr float kSlack = 0.5f;
    return b["x"].asFloat() >= visible["x"].asFloat() - kSlack && b["y"].asFloat() >= visible["y"].asFloat() - kSlack &&
           b["x"].asFloat() + b["width"].asFloat() <= visible["x"].asFloat() + visible["width"].asFloat() + kSlack &&
           b["y"].asFloat() + b["height"].asFloat() <= visible["y"].asFloat() + visible["height"].asFloat() + kSlack;
}

class ScreenShapeTest : public ::testing::TestWithParam<std::tuple<Screen, Shape>> {
protected:
    void SetUp() override {
        const auto& [screen, shape] = GetParam();
        const bool ads = std::string(screen.options).find("--host-test-store") != std::string::npos;
        dir = fs::path(PAIRBURST_BINARY_DIR) / "tests" / "screens" /
              ((ads ? "ads-" : "") + std::string(screen.name) + "_" + shapeName(shape));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    // Runs the program on `script` at the shape's first size; its exit code.
    int run(const std::string& script, const std::string& name) {
        const auto& [screen, shape] = GetParam();
        const fs::path file = dir / (name + ".txt");
        std::ofstream(file) << script;
        const fs::path bin(PAIRBURST_BINARY_DIR);
        const std::string command = "cd '" + dir.string() + "' && '" + (bin / "host" / "pairburst").string() +
                                    "' --headless --assets '" + (bin / "assets").string() +
                                    "' --data-dir data --seed 4 --now 1798027200 --window " +
                                    std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " +
                                    screen.options + " --script '" + file.string() + "' > '" + name +
                                    ".log' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The script with every "tap-last CLASS ID" turned into a tap on that button, found by
    // replaying the lines before it (the run is the same each time: same seed, same clock).
    std::string resolve(const std::string& script) {
        std::istringstream in(script);
        std::string line, done;
        int step = 0;
        while (std::getline(in, line)) {
            std::istringstream words(line);
            std::string command, cls;
            int id = 0;
            words >> command;
            if (command != "tap-last") {
                done += line + "\n";
                continue;
            }
            words >> cls >> id;
            const std::string name = "before-" + std::to_string(++step);
            EXPECT_EQ(run(done + "state " + name + ".json\nwait 1\n", name), 0) << name;
            const Json::Value dump = readJson(dir / (name + ".json"));
            const Json::Value* last = nullptr;
            for (const Json::Value& b : dump["pageButtons"])
                if (b["id"].asInt() == id && b["pressable"].asBool()) last = &b;
            for (const Json::Value& d : dump["dialogs"])
                for (const Json::Value& b : d["buttons"])
                    if (b["id"].asInt() == id && b["pressable"].asBool()) last = &b;
            if (!last) {
                ADD_FAILURE() << "no button " << id << " for " << line;
                return done;
            }
            done += "tap " + std::to_string((*last)["x"].asFloat() + (*last)["width"].asFloat() / 2) + " " +
                    std::to_string((*last)["y"].asFloat() + (*last)["height"].asFloat() / 2) + "\n";
        }
        return done;
    }

    fs::path dir;
};

TEST_P(ScreenShapeTest, EveryPanelAndButtonIsOnScreen) {
    const auto& [screen, shape] = GetParam();
    if (screen.seed) {
        ASSERT_EQ(run(TO_MAP, "first-run"), 0);
        SaveFile file((dir / "data").string());
        Json::Value save = file.load();
        ASSERT_TRUE(save.isObject());
        screen.seed(save);
        ASSERT_TRUE(file.write(Data::styledText(save), true));
    }
    std::string script = resolve(screen.script);
    if (shape.resizedWidth)
        script += "window " + std::to_string(shape.resizedWidth) + " " + std::to_string(shape.resizedHeight) + "\nwait 2\n";
    // The picture is for a person to look at; the dump is what is checked.
    script += "shot screen.png\nwait 2\nstate screen.json\nwait 1\n";
    ASSERT_EQ(run(script, "run"), 0) << "see " << (dir / "run.log");

    const Json::Value dump = readJson(dir / "screen.json");
    ASSERT_TRUE(dump.isObject()) << "no state dump in " << dir;
    const Json::Value& visible = dump["visible"];
    const Json::Value& overlays = dump["overlays"];
    // The screen is the page or one of the dialogs (a toast may stand over the newest one).
    bool shown = dump["page"].asString() == screen.shows;
    for (const Json::Value& o : overlays) shown = shown || o.asString() == screen.shows;
    EXPECT_TRUE(shown) << screen.shows << " is not on screen: page " << dump["page"] << ", dialogs " << overlays;

    for (const Json::Value& d : dump["dialogs"]) {
        const std::string cls = d["class"].asString();
        if (!d["panel"].isNull()) {
            EXPECT_TRUE(inside(d["panel"], visible)) << cls << " panel " << box(d["panel"]) << " outside " << box(visible);
        }
        for (const Json::Value& b : d["buttons"])
            EXPECT_TRUE(inside(b, visible))
                << cls << " button " << b["id"].asInt() << " " << box(b) << " outside " << box(visible);
    }
    for (const Json::Value& b : dump["pageButtons"])
        if (!b["scrolling"].asBool()) {
            EXPECT_TRUE(inside(b, visible)) << dump["page"].asString() << " button " << b["id"].asInt() << " " << box(b)
                                            << " outside " << box(visible);
        }
}

// Screens the purchase overlay, the locked features, their toasts and the closing-time plates
// change, with and without a host that has a store and ads.
void buffsOpen(Json::Value& save) {
    for (int lv = 1; lv <= 14; ++lv) save["level"][std::to_string(lv)]["star"] = 3;
    save["level"]["15"]["star"] = 0;
    for (const char* b : {"buff_addTime", "buff_ovix", "buff_easy"}) {
        save["buffSwitch"][b] = 1;
        save["guide"][b] = 1;
    }
    save["items"]["buff_ovix"] = 2;
}
const Screen kStoreAndPlateScreens[] = {
    {"MapWithStore", "--host-test-store", TO_MAP, "GameFrontLayer"},
    {"LockedSpinToast", "", TO_MAP "press GameFrontLayer 5\nwait 30\n", "AlertMsgLayer"},
    {"MapTenLvRunning", "", BACK_TO_MAP, "GameFrontLayer", tenLvRunning(5614, 2)},
    {"TenLvPageFresh", "", TO_TEN_LV, "TenLvLayer", tenLvRunning(1, 0)},
    {"PurchaseWaiting", "--host-test-store", TO_MAP "press ItemsLayer 8\nwait 60\npress ShopMainLayer 101\nwait 20\n",
     "ShopMainLayer"},
    {"TimeUpOfferWithStore", "--start-level 3 --host-test-store", TO_LEVEL "wait 4200\n", "MagicTimeLayer"},
    {"StartDialogBuffs", "", BACK_TO_MAP "press GameLevelBar 15\nwait 90\n", "StartLayer", buffsOpen},
};

std::string caseName(const ::testing::TestParamInfo<std::tuple<Screen, Shape>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + shapeName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenShapeTest, ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(AdHost, ScreenShapeTest,
                         ::testing::Combine(::testing::ValuesIn(kAdScreens), ::testing::ValuesIn(kAdShapes)), caseName);


// ---- one scale per screen on wide windows ----------------------------------------------------
// A window wider than the design shows more design units across, never a larger design: the
// map's bubbles keep the size of the buttons around them (as at 640 x 960), the map shows as
// many whole bubbles, and a level's board and HUD are never smaller than at 640 x 960.

struct WideScreen {
    const char* name;
    const char* options;
    const char* script;
    Seed seed = {};
};

const WideScreen kWideScreens[] = {
    {"Map", "", TO_MAP},
    {"TenLvPage", "", TO_TEN_LV, tenLvRunning(3600, 2)},
    {"Level1", "--start-level 1", "wait 420\n"},
    {"Level3", "--start-level 3", TO_LEVEL},
    {"Level140", "--start-level 140", TO_LEVEL},
};

const Shape kWideShapes[] = {{800, 600}, {1280, 720}, {640, 960, 800, 600}};

// What a screen shows at one window shape, in design units.
struct Measure {
    float bubble = 0;  // the widest button that scrolls with the map
    float button = 0;  // the widest button that stays put
    int wholeBubbles = 0;
    Json::Value board;  // the board's inner cells, when the page has a board
};

void PrintTo(const WideScreen& s, std::ostream* os) { *os << s.name; }

class WideWindowTest : public ::testing::TestWithParam<std::tuple<WideScreen, Shape>> {
protected:
    // Runs the screen at `shape` in a folder of this case's own (cases run side by side) and
    // measures what it shows.
    Measure measure(const Shape& shape, const std::string& folder) {
        const WideScreen& screen = std::get<0>(GetParam());
        const fs::path dir = fs::path(PAIRBURST_BINARY_DIR) / "tests" / "screens" /
                             ("Wide" + std::string(screen.name) + "_" + shapeName(std::get<1>(GetParam()))) / folder;
        fs::remove_all(dir);
        fs::create_directories(dir);
        auto run = [&](const std::string& script, const std::string& name) {
            std::ofstream(dir / (name + ".txt")) << script;
            const fs::path bin(PAIRBURST_BINARY_DIR);
            const std::string command =
                "cd '" + dir.string() + "' && '" + (bin / "host" / "pairburst").string() + "' --headless --assets '" +
                (bin / "assets").string() + "' --data-dir data --seed 4 --now 1798027200 --window " +
                std::to_string(shape.width) + "x" + std::to_string(shape.height) + " " + screen.options +
                " --script '" + (dir / (name + ".txt")).string() + "' > '" + name + ".log' 2>&1";
            const int status = std::system(command.c_str());
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        };
        Measure m;
        if (screen.seed) {
            EXPECT_EQ(run(TO_MAP, "first-run"), 0);
            SaveFile file((dir / "data").string());
            Json::Value save = file.load();
            if (!save.isObject()) {
                ADD_FAILURE() << "no save in " << dir;
                return m;
            }
            screen.seed(save);
            EXPECT_TRUE(file.write(Data::styledText(save), true));
        }
        std::string script = screen.script;
        if (shape.resizedWidth)
            script += "window " + std::to_string(shape.resizedWidth) + " " + std::to_string(shape.resizedHeight) + "\nwait 2\n";
        script += "shot screen.png\nwait 2\nstate screen.json\nwait 1\n";
        EXPECT_EQ(run(script, "run"), 0) << "see " << (dir / "run.log");
        const Json::Value dump = readJson(dir / "screen.json");
        for (const Json::Value& b : dump["pageButtons"]) {
            // A tutorial's tap-anywhere area spans the screen: it has no size of its own.
            if (b["width"].asFloat() >= dump["visible"]["width"].asFloat() - 0.5f) continue;
            const bool scrolling = b["scrolling"].asBool();
            float& widest = scrolling ? m.bubble : m.button;
            widest = std::max(widest, b["width"].asFloat());
            if (scrolling && inside(b, dump["visible"])) ++m.wholeBubbles;
        }
        m.board = dump["board"]["area"];
        return m;
    }
};

TEST_P(WideWindowTest, OneScalePerScreenAndNothingSmallerThanAtTheDesignShape) {
    const Shape& shape = std::get<1>(GetParam());
    const Measure design = measure({640, 960}, "design");
    const Measure wide = measure(shape, "wide");
    EXPECT_NEAR(wide.button, design.button, 0.5f) << "the buttons' size";
    EXPECT_NEAR(wide.bubble, design.bubble, 0.5f) << "the map's bubbles at another scale than its buttons";
    EXPECT_GE(wide.wholeBubbles, design.wholeBubbles) << "fewer whole bubbles on the screen";
    EXPECT_EQ(wide.board.isObject(), design.board.isObject());
    if (wide.board.isObject() && design.board.isObject()) {
        EXPECT_GE(wide.board["width"].asFloat(), design.board["width"].asFloat() - 0.5f) << "the board is narrower";
        EXPECT_GE(wide.board["height"].asFloat(), design.board["height"].asFloat() - 0.5f) << "the board is lower";
    }
}

std::string wideName(const ::testing::TestParamInfo<std::tuple<WideScreen, Shape>>& info) {
    return std::string(std::get<0>(info.param).name) + "_" + shapeName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Wide, WideWindowTest,
                         ::testing::Combine(::testing::ValuesIn(kWideScreens), ::testing::ValuesIn(kWideShapes)), wideName);

INSTANTIATE_TEST_SUITE_P(StoreAndPlates, ScreenShapeTest,
                         ::testing::Combine(::testing::ValuesIn(kStoreAndPlateScreens), ::testing::ValuesIn(kShapes)),
                         caseName);

}  // namespace
