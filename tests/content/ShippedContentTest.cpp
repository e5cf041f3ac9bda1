// The shipped configuration and level sets, read as the screens read them: every key a
// screen looks up exists with the kind it reads, and every level is well formed.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/json.h>

#include "game/rules/board/Board.h"
#include "game/rules/board/BoardSearch.h"
#include "game/rules/board/LevelSetup.h"
#include "game/rules/board/LinkRule.h"

namespace {

// The kinds a key is checked for. Int and Real are kept apart by how the number is written, and a
// Point is a string holding two numbers.
enum class Kind { Int, Real, String, Array, Object, Point };

// Reads a JSON file below the source directory. A missing or broken file is reported here, but the
// caller still gets a value and carries on, so its own lookups may fail after it.
Json::Value load(const std::string& relative) {
    std::ifstream in(std::string(PAIRBURST_SOURCE_DIR) + "/" + relative);
    Json::Value root;
    Json::CharReaderBuilder builder;
    std::string errors;
    if (!in || !Json::parseFromStream(builder, in, &root, &errors)) {
        ADD_FAILURE() << relative << ": " << (in ? errors : "missing");
    }
    return root;
}

// Looks up "a/b/c"; null when any step is missing.
const Json::Value* at(const Json::Value& root, const std::string& path) {
    // The walk moves a pointer through the document without copying. The result points into root
    // and is good only as long as root lives; an empty path gives root itself.
    const Json::Value* v = &root;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        // The object check has to come first: jsoncpp does not accept isMember on a string, a
        // number or an array. Array elements therefore cannot be reached by a path.
        if (!v->isObject() || !v->isMember(part)) return nullptr;
        v = &(*v)[part];
    }
    return v;
}

// A point string: two bracket characters around "x,y".
bool isPoint(const Json::Value& v) {
    if (!v.isString()) return false;
    const std::string s = v.asString();
    // The shortest point is five characters, such as "{0,0}". Which brackets are used is not
    // checked, so "(0,0)" passes too.
    if (s.size() < 5) return false;
    const std::string body = s.substr(1, s.size() - 2);
    const auto comma = body.find(',');
    // Exactly one comma: "{5}" and "{1,2,3}" both fail.
    if (comma == std::string::npos || body.find(',', comma + 1) != std::string::npos) return false;
    // The whole text must be consumed by strtof, so "12px" fails. Leading blanks are skipped by
    // strtof, so "{1, 2}" passes, but "{1 ,2}" leaves a blank over and fails.
    auto number = [](const std::string& t) {
        char* end = nullptr;
        std::strtof(t.c_str(), &end);
        return !t.empty() && end == t.c_str() + t.size();
    };
    return number(body.substr(0, comma)) && number(body.substr(comma + 1));
}

// Compares the stored type, because jsoncpp's isInt also accepts 72.0 and its isDouble also
// accepts 72. Here 72 is an Int and not a Real, and 72.0 the other way round. Empty strings,
// arrays and objects fail as well, so a key that is present but blank does not pass.
bool hasKind(const Json::Value& v, Kind k) {
    switch (k) {
        case Kind::Int: return v.type() == Json::intValue || v.type() == Json::uintValue;
        case Kind::Real: return v.type() == Json::realValue;
        case Kind::String: return v.isString() && !v.asString().empty();
        case Kind::Array: return v.isArray() && !v.empty();
        case Kind::Object: return v.isObject() && !v.empty();
        case Kind::Point: return isPoint(v);
    }
    return false;
}

// Reports a missing key and a wrong kind differently, and lets the test go on, so one run lists
// all the bad keys. The where text is put before the path in the message.
void expectKind(const Json::Value& root, const std::string& path, Kind k, const std::string& where = "") {
    const Json::Value* v = at(root, path);
    if (!v) {
        ADD_FAILURE() << where << path << " is missing";
        return;
    }
    EXPECT_TRUE(hasKind(*v, k)) << where << path << " has the wrong kind: " << v->toStyledString();
}

class ShippedConfig : public ::testing::Test {
protected:
    // The configuration is parsed once for the whole suite; the tests share it and read it through
    // a const reference.
    static void SetUpTestSuite() { config_ = new Json::Value(load("content/config.json")); }
    static void TearDownTestSuite() { delete config_; }
    static const Json::Value& cfg() { return *config_; }
    static Json::Value* config_;
};
Json::Value* ShippedConfig::config_ = nullptr;

// Item types the rewards table must describe. The numbers are not continuous: 5 and 6 are not
// among them.
const std::vector<std::string> kItemTypes = {"1", "2", "3", "4", "7", "8", "9", "10", "11", "12",
                                             "13", "14", "15"};

// For arrays and objects this also demands at least one entry. Later tests loop over several of
// these sections and would pass without checking anything if they were empty.
TEST_F(ShippedConfig, ScalarKeysOfEveryScreen) {
    const std::vector<std::pair<std::string, Kind>> keys = {
        {"powerTimeSec", Kind::Int}, {"maxPower", Kind::Int},
        {"items/addTenSec/price", Kind::Int}, {"items/view_video_ad/count", Kind::Int},
        {"items/scroll_passLv/price", Kind::Int}, {"items/scroll_passLv/count", Kind::Int},
        {"items/scroll_tenLv/price", Kind::Int}, {"items/scroll_tenLv/count", Kind::Int},
        {"luckySpin/price", Kind::Int}, {"luckySpin/max_lv_count", Kind::Int},
        {"map/srcSize", Kind::Point}, {"map/idCount", Kind::Array}, {"map/specialLv", Kind::Object},
        {"ten_lv/srcSize", Kind::Point}, {"ten_lv/idCount", Kind::Array},
        {"ten_lv/tenlv_file", Kind::Array}, {"ten_lv/rewards", Kind::Object},
        {"ten_lv/line_p", Kind::Object}, {"rewards/ids", Kind::Array}, {"lv_info/id", Kind::Array},
        {"lv_reward", Kind::Object}, {"DailyQuest/id", Kind::Array},
        {"DailyQuest/rewards", Kind::Object}, {"nsGuide", Kind::Object},
    };
    for (const auto& [path, kind] : keys) expectKind(cfg(), path, kind);
}

TEST_F(ShippedConfig, EveryTextKeyIsPlainText) {
    const std::vector<std::string> text = {
        "alert1", "alert1CH", "alert2", "alert2CH", "alert3CH", "alert4CH", "alert5", "alert10",
        "alert11", "alert13", "alert15", "alert17", "buffText0", "dailyquestText0", "itemBuyText0", "magicTimeText0",
        "dailyquestText1", "dailyquestText2", "dailyquestText3", "luckySpinText0",
        "luckySpinText1", "luckySpinText2", "luckySpinText3", "shop_priceCH", "shop_text2CH", "tenLvText0",
        "tenLvText1"};
    for (const auto& k : text) expectKind(cfg(), "text/" + k, Kind::String);

    // Each guide is a dictionary of numbered speeches. The buff guides use bare numbers while the
    // others end in CH, so the keys are written out here and not counted up.
    const std::vector<std::pair<std::string, std::vector<std::string>>> guides = {
        {"nsGuideText", {"1CH", "2CH", "3CH", "4CH", "5CH", "6CH", "10CH"}},
        {"itemsGuideText", {"1CH", "2CH", "3CH", "4CH", "5CH", "6CH", "7CH", "8CH"}},
        {"buffGuideText/buff_addTime", {"1", "2"}},
        {"buffGuideText/buff_ovix", {"1", "2"}},
        {"buffGuideText/buff_easy", {"1", "2"}},
        {"luckySpinGuideText", {"1CH", "2CH"}},
        {"TenLvGuideText", {"1CH", "2CH", "3CH"}},
    };
    for (const auto& [dict, ks] : guides)
        for (const auto& k : ks) expectKind(cfg(), dict + "/" + k, Kind::String);
}

// The four tools are sold in three packs each, while the buffs have a single price. The shop tabs
// are driven by their own id lists, so an offer added to a list is checked without a change here.
TEST_F(ShippedConfig, ItemsBuffsAndShopTabs) {
    for (const std::string name : {"find", "fire", "refresh", "bomb"}) {
        for (const std::string pack : {"1", "2", "3"}) {
            expectKind(cfg(), "items/" + name + "/" + pack + "/coins", Kind::Int);
            expectKind(cfg(), "items/" + name + "/" + pack + "/counts", Kind::Int);
        }
        for (const std::string k : {"titleImgCH", "itemImg", "miniItemImg", "infoCH"})
            expectKind(cfg(), "items/" + name + "/" + k, Kind::String);
    }
    for (const std::string buff : {"buff_addTime", "buff_ovix", "buff_easy"}) {
        expectKind(cfg(), "items/" + buff + "/price", Kind::Int);
        expectKind(cfg(), "items/" + buff + "/info", Kind::String);
    }
    for (const std::string tab : {"gems", "coin", "power"}) {
        const Json::Value* ids = at(cfg(), "items/" + tab + "/ids");
        // Stops the test, since the loop below goes through the pointer.
        ASSERT_TRUE(ids && ids->isArray() && !ids->empty()) << tab;
        for (const auto& id : *ids) {
            // For the gems tab and an id of "1" this is "items/gems/1".
            const std::string base = "items/" + tab + "/" + id.asString();
            const Json::Value* offer = at(cfg(), base);
            ASSERT_TRUE(offer) << base;
            // The presence of the key marks a gift bag, whatever value it has.
            if (offer->isMember("special")) {
                // a gift bag row names its bag, which holds the purchase and the reward
                expectKind(cfg(), base + "/img", Kind::String);
                const std::string bag = "items/" + (*offer)["key_name"].asString();
                for (const std::string k : {"iap_name", "iap_str"}) expectKind(cfg(), bag + "/" + k, Kind::String);
                expectKind(cfg(), bag + "/price", Kind::Int);
                const Json::Value* reward = at(cfg(), bag + "/reward");
                ASSERT_TRUE(reward && reward->isObject()) << bag;
                // The reward's member names are item types, and each must have a name in the
                // rewards table. The bag is put in front of the message, as the path alone would
                // not tell which bag asked for the type.
                for (const auto& type : reward->getMemberNames())
                    expectKind(cfg(), "rewards/type/" + type + "/itemName", Kind::String, bag + ": ");
                // A gift bag row has no amounts or price of its own, so the checks for plain
                // offers do not apply.
                continue;
            }
            for (const std::string k : {"num", "num1", "num2", "price"}) expectKind(cfg(), base + "/" + k, Kind::Int);
            expectKind(cfg(), base + "/img", Kind::String);
            // Offers in the power tab are not required to name a store purchase; gems and coin
            // offers are.
            if (tab != "power") {
                expectKind(cfg(), base + "/iap_str", Kind::String);
                expectKind(cfg(), base + "/iap_name", Kind::String);
            }
        }
    }
}

// Every item type a grant can name resolves to an item name and a picture.
TEST_F(ShippedConfig, EveryGrantedTypeHasANameAndPicture) {
    for (const auto& t : kItemTypes) {
        expectKind(cfg(), "rewards/type/" + t + "/itemName", Kind::String);
        expectKind(cfg(), "rewards/type/" + t + "/img", Kind::String);
    }
    // Gathers the types the prize tables really use, so a type added to one of them is caught even
    // when it is not in the list above. The set keeps each type once.
    std::set<std::string> used;
    for (const auto& t : cfg()["luckySpin"]["luckySpinType"]) used.insert(t.asString());
    // The id list says which quests count, and the prize type is read from the quest's own entry.
    // In the reward tables below the types are the member names instead.
    for (const auto& id : cfg()["DailyQuest"]["id"]) used.insert(cfg()["DailyQuest"][id.asString()]["itemType"].asString());
    for (const auto& t : cfg()["DailyQuest"]["rewards"].getMemberNames()) used.insert(t);
    for (const auto& t : cfg()["ten_lv"]["rewards"].getMemberNames()) used.insert(t);
    for (const auto& lv : cfg()["lv_reward"].getMemberNames())
        for (const auto& t : cfg()["lv_reward"][lv].getMemberNames()) used.insert(t);
    // The check-in days are read the same way: the id leads to the day's entry, which holds the
    // type.
    for (const auto& id : cfg()["rewards"]["ids"]) used.insert(cfg()["rewards"][id.asString()]["type"].asString());
    for (const auto& t : used) EXPECT_TRUE(at(cfg(), "rewards/type/" + t + "/itemName")) << "item type " << t;
}

TEST_F(ShippedConfig, DailyTables) {
    // check-in days: type, count and a cell position; the first id is "1"
    const Json::Value& ids = cfg()["rewards"]["ids"];
    // Must stop on an empty list, as the next line reads the first id.
    ASSERT_GT(ids.size(), 0u);
    EXPECT_EQ(ids[0].asString(), "1");
    for (const auto& id : ids) {
        const std::string d = "rewards/" + id.asString();
        expectKind(cfg(), d + "/type", Kind::Int);
        expectKind(cfg(), d + "/count", Kind::Int);
        expectKind(cfg(), d + "/p", Kind::Point);
    }
    // one quest of every type can be drawn each day
    std::set<int> types;
    for (const auto& id : cfg()["DailyQuest"]["id"]) {
        const std::string q = "DailyQuest/" + id.asString();
        for (const std::string k : {"type", "param", "itemType", "count"}) expectKind(cfg(), q + "/" + k, Kind::Int);
        expectKind(cfg(), q + "/info", Kind::String);
        types.insert(cfg()["DailyQuest"][id.asString()]["type"].asInt());
    }
    // Types 100 to 109 must each have at least one quest. The text "no quest of type" names the
    // gap.
    for (int t = 100; t <= 109; ++t) EXPECT_TRUE(types.count(t)) << "no quest of type " << t;
    // the wheel: ten segments, each a drawable prize with a count
    const Json::Value& spin = cfg()["luckySpin"];
    EXPECT_EQ(spin["luckySpinType"].size(), 10u);
    // The weights need not add up to a set total. They must not all be zero, or a draw by weight
    // would have nothing to pick.
    int weight = 0;
    for (const auto& t : spin["itemsProbability"]["itemsType"]) {
        const std::string p = "luckySpin/itemsProbability/" + t.asString();
        expectKind(cfg(), p + "/count", Kind::Int);
        expectKind(cfg(), p + "/probability", Kind::Int);
        weight += cfg()["luckySpin"]["itemsProbability"][t.asString()]["probability"].asInt();
    }
    EXPECT_GT(weight, 0);
    // The segments and the weighted table are separate lists. A segment whose type is not in the
    // table would show a prize without a count.
    for (const auto& t : spin["luckySpinType"])
        EXPECT_TRUE(at(cfg(), "luckySpin/itemsProbability/" + t.asString() + "/count")) << "segment " << t;
}

TEST_F(ShippedConfig, RewardRevealHasALayoutForOneToEightPictures) {
    for (int n = 1; n <= 8; ++n) {
        const std::string k = "itemsPosition/" + std::to_string(n);
        const Json::Value* arr = at(cfg(), k + "/pArr");
        ASSERT_TRUE(arr && arr->isArray()) << k;
        // The layout for n pictures must hold exactly n points: with fewer a picture has no place,
        // and with more the group would not be laid out for its number.
        EXPECT_EQ(arr->size(), static_cast<unsigned>(n)) << k;
        for (const auto& p : *arr) EXPECT_TRUE(isPoint(p)) << k;
        // The scale must be written as a real: 1.0 passes, 1 does not.
        expectKind(cfg(), k + "/scale", Kind::Real);
    }
}

// --------------------------------------------------------------------------------------------
struct LevelSet {
    std::string file;
    // How many levels the file must hold; it is compared with the length of the file's own id
    // list.
    unsigned levels;
};

// The counts are fixed here on purpose of the check: adding or removing a level in a file needs
// the same change in this table.
const std::vector<LevelSet> kSets = {{"content/levels/ovix_CN.json", 140},
                                     {"content/levels/tenLv_1.json", 10},
                                     {"content/levels/tenLv_2.json", 10},
                                     {"content/levels/tenLv_3.json", 10}};

// A board position, counted from 0 with the outer ring included. The -1 defaults lie outside any
// board.
struct Cell {
    int x = -1, y = -1;
};

// Reads "(2,1)" as x 2 and y 1. The length is checked before the first and last characters are
// looked at, so an empty key is refused without being read.
bool parseCell(const std::string& k, Cell& c) {
    if (k.size() < 5 || k.front() != '(' || k.back() != ')') return false;
    return std::sscanf(k.c_str(), "(%d,%d)", &c.x, &c.y) == 2;
}

// Problems of one level, empty when it is well formed.
std::vector<std::string> levelProblems(const Json::Value& doc, const std::string& lv) {
    // The problems are collected rather than stopping at the first, so one run can report several
    // faults of a level.
    std::vector<std::string> bad;
    const Json::Value* info = at(doc, "link/info/" + lv);
    const Json::Value* content = at(doc, "link/content/" + lv);
    if (!info || !content || !content->isObject()) return {"level entry or content missing"};
    // Checks one key below this level's info entry and notes the problem under its path.
    auto need = [&](const std::string& path, Kind k) {
        const Json::Value* v = at(*info, path);
        if (!v || !hasKind(*v, k)) bad.push_back(path + " missing or of the wrong kind");
    };
    // Whole numbers for counts and times, reals for measures. A width written 72 instead of 72.0
    // is a problem here.
    for (const std::string k : {"type", "time", "startime1", "startime2", "startime3", "grid/gpX", "grid/gpY"})
        need(k, Kind::Int);
    for (const std::string k : {"grid/width", "grid/height", "grid/gcpY", "grid/scale"}) need(k, Kind::Real);
    // The extras are optional: a level without the block is fine, but a block that is there must
    // be complete.
    if (info->isMember("movementID")) need("movementID", Kind::Int);
    if (info->isMember("mushroom")) {
        need("mushroom/dui", Kind::Int);
        need("mushroom/sec", Kind::Real);
    }
    if (info->isMember("freeze")) {
        need("freeze/count", Kind::Int);
        need("freeze/sec", Kind::Real);
        need("freeze/time", Kind::Real);
    }
    if (info->isMember("fog")) {
        need("fog/type", Kind::Int);
        need("fog/fogID", Kind::Array);
        // The id list names the waves, and each wave is a block beside it: id 1 leads to
        // "fog/1/info/createTime".
        for (const auto& w : (*info)["fog"]["fogID"]) {
            need("fog/" + w.asString() + "/info/createTime", Kind::Real);
            need("fog/" + w.asString() + "/info/lastTime", Kind::Real);
        }
    }
    // Everything below turns these values into numbers without looking at their types, which is
    // valid only once the checks above have passed.
    if (!bad.empty()) return bad;

    const Json::Value& g = (*info)["grid"];
    // The grid counts an outer ring that holds no tiles: 4 by 3 leaves 2 by 1 inner cells. At a
    // width of 72 they take 2 * 72 + 20 = 164 units; with 10 columns it is 8 * 72 + 20 = 596, over
    // the limit.
    const int cols = g["gpX"].asInt(), rows = g["gpY"].asInt();
    // the inner cells and the panel's 10-unit margins fit the narrowest screen
    if ((cols - 2) * g["width"].asDouble() + 20 > 540.0) bad.push_back("board wider than 540");
    const int t = (*info)["time"].asInt();
    const int s1 = (*info)["startime1"].asInt(), s2 = (*info)["startime2"].asInt(), s3 = (*info)["startime3"].asInt();
    // The marks must rise strictly and stay below the time: 10, 20, 30 of 60 is good, while a
    // third mark of 60 is not.
    if (!(0 < s1 && s1 < s2 && s2 < s3 && s3 < t)) bad.push_back("star marks not ordered below the time");

    // Tiles per picture id, filled by the loop and tested for pairs after it.
    std::map<int, int> perPicture;
    for (const auto& k : content->getMemberNames()) {
        const Json::Value& e = (*content)[k];
        Cell c;
        // The parse runs first, so the range checks see real coordinates. In a 4 by 3 grid x may
        // be 1 or 2 and y must be 1.
        if (!parseCell(k, c) || c.x < 1 || c.y < 1 || c.x > cols - 2 || c.y > rows - 2) {
            bad.push_back("tile outside the inner cells: " + k);
            continue;
        }
        // A missing key reads as null, which is none of the kinds, so this covers absent and
        // mistyped keys together.
        if (!hasKind(e["image"], Kind::String) || !hasKind(e["id"], Kind::Int) || !hasKind(e["type"], Kind::Int)) {
            bad.push_back("tile keys: " + k);
            continue;
        }
        // A cover is optional. Its type must lie between 100 and 103; a missing type reads as 0
        // and is therefore reported too.
        if (e.isMember("jg")) {
            const int cover = e["jg"]["type"].asInt();
            if (cover < 100 || cover > 103 || !hasKind(e["jg"]["image"], Kind::String)) bad.push_back("cover: " + k);
        }
        // Counted by id and not by image name. Tiles skipped above are left out, so a bad tile may
        // also bring up an odd count.
        ++perPicture[e["id"].asInt()];
    }
    // Needed on its own, because a level without tiles has no odd counts and would pass the pair
    // check.
    if (perPicture.empty()) bad.push_back("no tiles");
    // Tiles leave the board in pairs, so a picture with an odd count would leave one tile that
    // cannot be cleared.
    for (const auto& [id, n] : perPicture)
        if (n % 2) bad.push_back("odd count of picture " + std::to_string(id));
    return bad;
}

TEST(ShippedLevels, EveryLevelIsWellFormed) {
    for (const auto& set : kSets) {
        const Json::Value doc = load(set.file);
        // Stops the test if the list is missing, since its size drives the loop.
        const Json::Value* ids = at(doc, "link/info/contentID");
        ASSERT_TRUE(ids && ids->isArray()) << set.file;
        EXPECT_EQ(ids->size(), set.levels) << set.file;
        // Levels are looked up by the numbers 1 up to the list's length, not by the ids in the
        // list, so a gap in the numbering shows as a missing entry.
        for (unsigned lv = 1; lv <= ids->size(); ++lv)
            for (const auto& p : levelProblems(doc, std::to_string(lv)))
                ADD_FAILURE() << set.file << " level " << lv << ": " << p;
    }
}

// The checker itself, on small broken levels.
TEST(ShippedLevels, ProblemsAreFound) {
    // The smallest good level: a 4 by 3 grid whose two inner cells hold the same picture. Each
    // case below edits this text in one place.
    const char* good = R"J({"link":{"info":{"1":{"type":0,"time":60,"startime1":10,"startime2":20,
        "startime3":30,"grid":{"gpX":4,"gpY":3,"width":72.0,"height":80.0,"gcpY":600.0,"scale":1.0}}},
        "content":{"1":{"(1,1)":{"image":"1.png","id":1,"type":10},"(2,1)":{"image":"1.png","id":1,"type":10}}}}})J";
    struct Case {
        const char* what;
        std::string from, to;
    };
    // What trips each case: 72 is not a Real; 30 < 60 becomes 60 < 60; 10 < 20 becomes 25 < 20; x
    // 3 is beyond the last inner column, 2; pictures 1 and 2 are left with one tile each; and ten
    // columns need 596 units.
    const std::vector<Case> cases = {
        {"real written as integer", "\"width\":72.0", "\"width\":72"},
        {"stars above the time", "\"startime3\":30", "\"startime3\":60"},
        {"stars out of order", "\"startime1\":10", "\"startime1\":25"},
        {"tile on the ring", "\"(2,1)\"", "\"(3,1)\""},
        {"odd picture count", "\"(2,1)\":{\"image\":\"1.png\",\"id\":1", "\"(2,1)\":{\"image\":\"1.png\",\"id\":2"},
        {"too wide", "\"gpX\":4", "\"gpX\":10"},
    };
    Json::CharReaderBuilder b;
    auto parse = [&](const std::string& text) {
        Json::Value v;
        std::string err;
        std::istringstream in(text);
        EXPECT_TRUE(Json::parseFromStream(b, in, &v, &err)) << err;
        return v;
    };
    // The unedited level must pass, or the failures below would prove nothing about the edits.
    EXPECT_TRUE(levelProblems(parse(good), "1").empty());
    for (const auto& c : cases) {
        std::string text = good;
        const auto pos = text.find(c.from);
        // Guards the cases against changes to the text above: an edit that finds nothing to
        // replace must stop the test.
        ASSERT_NE(pos, std::string::npos) << c.what;
        text.replace(pos, c.from.size(), c.to);
        EXPECT_FALSE(levelProblems(parse(text), "1").empty()) << c.what;
    }
}

TEST_F(ShippedConfig, MapsMatchTheLevelSets) {
    const Json::Value regular = load("content/levels/ovix_CN.json");
    const unsigned total = regular["link"]["info"]["contentID"].size();
    const Json::Value& map = cfg()["map"];
    // The running sum is the number of the last level in the current chapter. With chapters of,
    // say, 20 and 25 levels it is 20 and then 45.
    unsigned sum = 0, cell = 0;
    for (const auto& n : map["idCount"]) {
        ++cell;
        const std::string c = "map/map_" + std::to_string(cell);
        expectKind(cfg(), c + "/img", Kind::String);
        // Positions are numbered from 1 again in each chapter, not by the level's number in the
        // whole game.
        for (int k = 1; k <= n.asInt(); ++k) expectKind(cfg(), c + "/position/" + std::to_string(k), Kind::Point);
        sum += n.asUInt();
        // every chapter but the last ends in a lock with a star and gem price
        if (sum < total) {
            const Json::Value* lv = at(cfg(), c + "/lockInfo/lv");
            ASSERT_TRUE(lv && lv->isInt()) << c;
            // The lock must sit on the chapter's last level, and the entry for that same level
            // must carry the lock mark and both prices.
            EXPECT_EQ(lv->asUInt(), sum) << c;
            expectKind(cfg(), c + "/lockInfo/p", Kind::Point);
            expectKind(cfg(), c + "/lockInfo/ani_name", Kind::String);
            const std::string s = "map/specialLv/" + std::to_string(sum);
            EXPECT_EQ(cfg()["map"]["specialLv"][std::to_string(sum)]["lock"].asInt(), 1) << s;
            expectKind(cfg(), s + "/star", Kind::Int);
            expectKind(cfg(), s + "/price", Kind::Int);
        }
        // Decorations are optional: a chapter without them gives the loop nothing to do.
        for (const auto& d : map["map_" + std::to_string(cell)]["ani"]) {
            EXPECT_TRUE(isPoint(d["ani_p"])) << c;
            EXPECT_TRUE(d["ani_type"].isInt()) << c;
        }
    }
    // The chapters must use up the levels exactly. A larger sum would put buttons on the map for
    // levels that do not exist, a smaller one would leave levels without a button.
    EXPECT_EQ(sum, total);
    EXPECT_EQ(cfg()["map"]["specialLv"]["20"]["lock"].asInt(), 1);

    // every regular level has a board background
    for (unsigned lv = 1; lv <= total; ++lv) {
        // Counts the ranges that hold this level and have a background. Both ends belong to the
        // range, and overlapping ranges are accepted.
        int hits = 0;
        for (const auto& id : cfg()["lv_info"]["id"]) {
            const Json::Value& r = cfg()["lv_info"][id.asString()];
            if (r["min"].asUInt() <= lv && lv <= r["max"].asUInt() && hasKind(r["bg"], Kind::String)) ++hits;
        }
        EXPECT_GE(hits, 1) << "level " << lv;
    }

    // the challenge map: its files exist with as many levels as its cells hold
    const Json::Value& ten = cfg()["ten_lv"];
    // All the cells together make up one challenge, so each file must hold the full sum of their
    // levels.
    unsigned tenSum = 0;
    for (const auto& n : ten["idCount"]) tenSum += n.asUInt();
    for (const auto& f : ten["tenlv_file"]) {
        const std::string name = f.asString();
        // The configuration names the file by its path in the game. Dropping the first five
        // characters turns "game/tenLv_1.json" into "content/levels/tenLv_1.json", so the prefix
        // must be there before the cut.
        ASSERT_EQ(name.rfind("game/", 0), 0u) << name;
        const Json::Value doc = load("content/levels/" + name.substr(5));
        EXPECT_EQ(doc["link"]["info"]["contentID"].size(), tenSum) << name;
    }
    for (unsigned c = 1; c <= ten["idCount"].size(); ++c) {
        const std::string key = "map_" + std::to_string(c);
        expectKind(cfg(), "ten_lv/" + key + "/img", Kind::String);
        // The levels in a cell come from its own lvId list; each needs a place and two pictures.
        for (const auto& lv : ten["line_p"][key]["lvId"]) {
            const std::string m = "ten_lv/line_p/" + key + "/" + lv.asString();
            expectKind(cfg(), m + "/p", Kind::Point);
            expectKind(cfg(), m + "/img1", Kind::String);
            expectKind(cfg(), m + "/img2", Kind::String);
        }
    }
}

// Level buttons are 86 across and hang a plate of three stars (26 across) below themselves, at
// (-34, 48), (0, 61) and (34, 48) from the button's centre (y down, as the layout is written):
// no button may cover another, nor the stars of the one above it.
TEST_F(ShippedConfig, MapButtonsKeepClearOfEachOtherAndOfTheirStars) {
    const Json::Value& map = cfg()["map"];
    const double kButton = 86, kStar = 26, kSlack = 3;  // slack: a star's points do not fill its box
    const double stars[3][2] = {{-34, 48}, {0, 61}, {34, 48}};
    for (unsigned cell = 1; cell <= map["idCount"].size(); ++cell) {
        const Json::Value& pos = map["map_" + std::to_string(cell)]["position"];
        std::vector<std::pair<double, double>> at;
        // Stops at the first missing number. That each chapter has all its positions is checked in
        // MapsMatchTheLevelSets.
        for (int k = 1; pos.isMember(std::to_string(k)); ++k) {
            double x = 0, y = 0;
            // Stricter than isPoint: the opening bracket must be a brace here, or no number is
            // read.
            ASSERT_EQ(std::sscanf(pos[std::to_string(k)].asCString(), "{%lf,%lf}", &x, &y), 2);
            at.push_back({x, y});
        }
        // Goes through the pairs in both orders, because the stars belong to button i and the
        // possible cover is button j.
        for (size_t i = 0; i < at.size(); ++i)
            for (size_t j = 0; j < at.size(); ++j) {
                if (i == j) continue;
                const double dx = at[j].first - at[i].first, dy = at[j].second - at[i].second;
                // Centres must be at least 96 apart, which leaves 10 between the edges of two
                // buttons.
                EXPECT_GE(std::hypot(dx, dy), kButton + 10) << "map_" << cell << " levels " << i + 1 << ", " << j + 1;
                // A star needs (86 + 26) / 2 - 3 = 53 from the other button's centre. A button 100
                // straight below clears the button rule, but is only 39 from the star at (0, 61)
                // and fails; straight below, 114 is the least that passes.
                for (const auto& s : stars)
                    EXPECT_GE(std::hypot(dx - s[0], dy - s[1]), (kButton + kStar) / 2 - kSlack)
                        << "map_" << cell << ": level " << j + 1 << " covers a star of level " << i + 1;
            }
    }
}

// The map's decorations (critters, the mascot, clouds) stand clear of every level button and its
// stars, so none is hidden behind or peeks out from under one. Their drawn bodies by the style
// the asset list gives them.
TEST_F(ShippedConfig, MapDecorationsKeepClearOfTheLevelButtons) {
    std::ifstream list(std::string(PAIRBURST_SOURCE_DIR) + "/tools/assetgen/names.txt");
    ASSERT_TRUE(list);
    std::map<std::string, std::string> style;  // decoration key ("1-2") -> style
    for (std::string line; std::getline(list, line);) {
        // The prefix is 15 characters long, so the key runs from there to the next slash:
        // "front2/map_ani/1-2/" gives "1-2". Lines for other assets are passed over.
        const auto at = line.find("front2/map_ani/");
        if (at == std::string::npos) continue;
        const std::string key = line.substr(at + 15, line.find('/', at + 15) - at - 15);
        // The style runs from behind "style=" to the next blank, or to the end of the line when
        // none follows. If a key has several lines, the last one counts.
        const auto st = line.find("style=");
        style[key] = line.substr(st + 6, line.find(' ', st) - st - 6);
    }
    // Width and height of the drawn body for each style. A style used on the map needs an entry
    // here.
    const std::map<std::string, std::pair<double, double>> body = {
        {"cloud", {300, 160}}, {"mascot", {120, 140}}, {"critter", {90, 70}}};
    // A button (86 wide) with its star row under it, in the map's picture units (y down).
    const double left = 48, right = 48, up = 43, down = 73;
    const Json::Value& map = cfg()["map"];
    for (unsigned cell = 1; cell <= map["idCount"].size(); ++cell) {
        const Json::Value& c = map["map_" + std::to_string(cell)];
        std::vector<std::pair<double, double>> buttons;
        for (const std::string& k : c["position"].getMemberNames()) {
            double x = 0, y = 0;
            ASSERT_EQ(std::sscanf(c["position"][k].asCString(), "{%lf,%lf}", &x, &y), 2);
            buttons.push_back({x, y});
        }
        for (const std::string& key : c["ani"].getMemberNames()) {
            double x = 0, y = 0;
            ASSERT_EQ(std::sscanf(c["ani"][key]["ani_p"].asCString(), "{%lf,%lf}", &x, &y), 2);
            // Checked before the lookup below, which throws for an unknown style. The order within
            // the condition matters too: reading style[key] for a missing key would add it.
            ASSERT_TRUE(style.count(key) && body.count(style[key])) << key;
            const auto [w, h] = body.at(style[key]);
            for (const auto& [bx, by] : buttons) {
                // Two boxes are apart when they are clear of each other along one axis; touching
                // counts as clear. A critter, 90 by 70, needs 45 + 48 = 93 to either side of the
                // button's centre, 35 + 43 = 78 above it, or 35 + 73 = 108 below it, where the
                // stars hang.
                const bool apart = x + w / 2 <= bx - left || x - w / 2 >= bx + right || y + h / 2 <= by - up ||
                                   y - h / 2 >= by + down;
                EXPECT_TRUE(apart) << "map_" << cell << ": " << style[key] << " " << key << " at (" << x << ", " << y
                                   << ") over the button at (" << bx << ", " << by << ")";
            }
        }
    }
}

// The guided first level: at each of the five steps the guide's pair is the pair the hint
// (and so the autoplay bot) finds first, and the drawn path is the one the board links by.
// After the five, one linkable pair is left.
TEST_F(ShippedConfig, GuidePathsFollowLevelOne) {
    const Json::Value regular = load("content/levels/ovix_CN.json");
    LevelSetup::Settings settings;
    ASSERT_TRUE(LevelSetup::readSettings(regular, 1, settings));
    ASSERT_EQ(settings.type, 0) << "a dealt board would not match the guide";
    // Built from the shipped tiles of level 1, the same data the guide was drawn for. The board is
    // then changed step by step, so the order of the steps matters.
    Board board = LevelSetup::buildBoard(settings, LevelSetup::readTiles(regular, 1, false), nullptr);
    for (int step = 1; step <= 5; ++step) {
        const Json::Value& guide = cfg()["nsGuide"][std::to_string(step)];
        // A path lists its two ends and its corners: a straight link has two points, a link with
        // two corners four.
        ASSERT_TRUE(guide.isArray() && guide.size() >= 2 && guide.size() <= 4) << "step " << step;
        // The live set is taken afresh at each step, because the tiles of the step before are
        // gone. A different search order in BoardSearch would change the pair and so break the
        // guide.
        const auto pair = BoardSearch::firstLinkableLiteral(board, BoardSearch::liveSet(board));
        ASSERT_TRUE(pair) << "step " << step;
        // The cells have to be read before the tiles are erased at the end of the step.
        const BoardCell a = board.cellOfTile(pair->first), b = board.cellOfTile(pair->second);
        LinkRule::Path path;
        ASSERT_TRUE(LinkRule(board).isLink(a, b, path));
        // Both paths are compared as lists of cell keys, so the order counts: the guide must run
        // from the pair's first tile to its second.
        std::vector<std::string> found;
        for (const BoardCell c : LinkRule::keyPoints(path)) found.push_back(cellKey(c));
        std::vector<std::string> shown;
        for (const auto& p : guide) shown.push_back(p.asString());
        EXPECT_EQ(shown, found) << "step " << step;
        // Clears the pair as the player would, which opens the paths the next step relies on.
        board.erase(pair->first);
        board.erase(pair->second);
    }
    // One pair is left for the player, so the guide's last speech is read before the result.
    const auto left = BoardSearch::liveSet(board);
    // Two live tiles are one pair. As five pairs have been taken away, level 1 must start with
    // twelve tiles.
    EXPECT_EQ(left.size(), 2u) << "level 1 must leave the player one pair after the guide";
    // Being the last two is not enough: the pair must also be linkable on the board as it stands,
    // or the level could not be finished.
    EXPECT_TRUE(BoardSearch::firstLinkableLiteral(board, left)) << "the player's pair cannot be linked";
}

}  // namespace
