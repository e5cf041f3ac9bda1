#include "game/data/GlobalData.h"

#include <cstdlib>
#include <ctime>
#include <unordered_map>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/JsonText.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/DictJson.h"
#include "game/data/DocSchema.h"
#include "game/core/FutureStamp.h"
#include "game/core/JsonRead.h"
#include "game/core/RunState.h"
#include "game/data/SaveFile.h"

namespace {

GlobalData* g_instance = nullptr;

constexpr const char* kReadError = "---*** Error:data read error! ***---";

const Json::Value& at(const Json::Value& v, const char* a, const std::string& b) {
    return JsonRead::member(JsonRead::member(v, a), b);
}

// Seconds since `stamp`, read as unsigned so a stamp in the future reads as long past.
bool within(int64_t stamp, int64_t limit, int64_t* elapsed) {
    int64_t since = eng::Clock::now() - stamp;
    if (elapsed) *elapsed = since;
    return static_cast<uint64_t>(since) <= static_cast<uint64_t>(limit);
}

}  // namespace

GlobalData* GlobalData::Instance() {
    if (!g_instance) g_instance = new GlobalData();
    return g_instance;
}

void GlobalData::Clean() {
    if (!g_instance) return;
    GlobalData* d = g_instance;
    g_instance = nullptr;
    d->release();
}

GlobalData::GlobalData()
    : levelDic_(eng::Dictionary::create()),
      configDic_(eng::Dictionary::create()),
      saveDic_(eng::Dictionary::create()),
      tenLvDic_(eng::Dictionary::create()) {
    CEncrpyDecrpyMgr::installAssetDecoder();
    configValue_ = Data::readJsonCompressData(DocSchema::kConfigFolder, DocSchema::kConfigFile);
    DictJson::parseJsonToDic(configDic_, configValue_);

    saveFile_ = std::make_unique<SaveFile>(eng::FileUtils::getInstance()->getWritablePath());
    Json::Value save = saveFile_->load();  // an object already given its full shape, or null
    if (save.isNull()) save = DocSchema::firstRunDocument();
    saveText_ = Data::styledText(save);
    saveValue_ = std::move(save);
    rebuildSave();
    settleFutureStamps();
}

void GlobalData::settleFutureStamps() {
    const int64_t now = eng::Clock::now();
    Json::Value save = saveValue_;
    bool changed = false;
    const std::pair<const char*, const char*> stamps[] = {
        {DocSchema::Save::checkIns, DocSchema::Save::timeStamp},
        {DocSchema::Save::items, DocSchema::Save::powerCD},
        {DocSchema::Save::tenLevel, DocSchema::Save::timeStamp},
    };
    for (const auto& [group, key] : stamps) {
        const Json::Value& v = at(save, group, key);
        const int64_t t = JsonRead::timeOf(v);
        if (!v.isNumeric() || !FutureStamp::isFarAhead(t, now)) continue;
        const std::string what = std::string(group) + "." + key;
        save[group][key] = Json::Int64(FutureStamp::settle(t, now, what.c_str()));
        changed = true;
    }
    if (changed) storeSave(save);
}

GlobalData::~GlobalData() = default;

// ---- documents -------------------------------------------------------------------------------

Json::Value GlobalData::getDataJsonValue() const {
    Json::Value v;
    if (!JsonText::parse(saveText_, v)) eng::log("%s", kReadError);
    return v;
}

void GlobalData::saveDataToDisk(const std::string& text) {
    saveText_ = text;
    if (!JsonText::parse(saveText_, saveValue_)) eng::log("%s", kReadError);
    rebuildSave();
}

void GlobalData::rebuildSave() {
    DictJson::parseJsonToDic(saveDic_, saveValue_);
    if (!vip_ && saveDic_->dictForKey(DocSchema::Save::items) &&
        saveDic_->dictForKey(DocSchema::Save::items)->hasKey(DocSchema::Save::vip))
        vip_ = true;
}

bool GlobalData::storeSave(const Json::Value& save) {
    saveDataToDisk(Data::styledText(save));
    return flush();
}

bool GlobalData::flush() { return saveFile_->write(saveText_, DocSchema::hasFirstRunEntries(saveValue_)); }

std::string GlobalData::takeSaveNotice() {
    const SaveFile::Problem p = saveFile_->problem();
    if (p == SaveFile::Problem::None || static_cast<int>(p) == noticeGiven_) return "";
    noticeGiven_ = static_cast<int>(p);
    return p == SaveFile::Problem::Unreadable ? "saveUnreadable" : "saveNotWritten";
}

std::string GlobalData::savePath() const { return saveFile_->path(); }

int64_t GlobalData::getSaveTime(std::initializer_list<const char*> path) const {
    const Json::Value* v = &saveValue_;
    for (const char* key : path) v = &JsonRead::member(*v, key);
    return JsonRead::timeOf(*v);
}

Json::Value GlobalData::saveState() const {
    Json::Value out(Json::objectValue);
    out["path"] = savePath();
    out["document"] = saveValue_;
    return out;
}

bool GlobalData::readGameJsonData() {
    if (gameDataFileName_.empty()) {
        eng::log("---*** read data failed! ***---");
        return false;
    }
    Json::Value v = Data::readJsonCompressData("", gameDataFileName_);
    if (v.isNull()) {
        eng::log("---*** read data failed! ***---");
        return false;
    }
    levelValue_ = std::move(v);
    DictJson::parseJsonToDic(levelDic_, levelValue_);
    eng::log("---*** read data success! ***---");
    return true;
}

bool GlobalData::readGameJsonData(const std::string& text) {
    bool ok = JsonText::parse(text, levelValue_);
    if (!ok) eng::log("%s", kReadError);
    DictJson::parseJsonToDic(levelDic_, levelValue_);
    return ok;
}

bool GlobalData::readTenLvGameData(const std::string& text, const std::string& fileName) {
    if (!text.empty()) {
        bool ok = JsonText::parse(text, tenLvValue_);
        if (!ok) eng::log("%s", kReadError);
        DictJson::parseJsonToDic(tenLvDic_, tenLvValue_);
        tenLvFileName_.clear();
        return ok;
    }
    if (fileName.empty()) return false;
    Json::Value v = Data::readJsonCompressData("", fileName);
    if (v.isNull()) {
        eng::log("error : ten-level data %s not loaded; keeping the previous data", fileName.c_str());
        return false;
    }
    tenLvValue_ = std::move(v);
    DictJson::parseJsonToDic(tenLvDic_, tenLvValue_);
    tenLvFileName_ = fileName;
    return true;
}

eng::Dictionary* GlobalData::getLevelInfo(int lv) const {
    eng::Dictionary* link = getCurLevelDocDic()->dictForKey("link");
    eng::Dictionary* info = link ? link->dictForKey("info") : nullptr;
    return info ? info->dictForKey(DocSchema::numberKey(lv)) : nullptr;
}

eng::Dictionary* GlobalData::getLevelContent(int lv) const {
    eng::Dictionary* link = getCurLevelDocDic()->dictForKey("link");
    eng::Dictionary* content = link ? link->dictForKey("content") : nullptr;
    return content ? content->dictForKey(DocSchema::numberKey(lv)) : nullptr;
}

eng::Dictionary* GlobalData::getCurLevelDocDic() const {
    return RunState::current().tenLevel ? tenLvDic_.get() : levelDic_.get();
}

int GlobalData::getLevelCount(const eng::Dictionary* levelDoc) {
    eng::Dictionary* link = levelDoc ? levelDoc->dictForKey("link") : nullptr;
    eng::Dictionary* info = link ? link->dictForKey("info") : nullptr;
    eng::Array* ids = info ? info->arrayForKey("contentID") : nullptr;
    return ids ? static_cast<int>(ids->count()) : 0;
}

bool GlobalData::hasLevel(int lv) const {
    return lv >= 1 && lv <= getLevelCount(getCurLevelDocDic()) && getLevelInfo(lv) != nullptr;
}

// ---- save queries ----------------------------------------------------------------------------

int GlobalData::getLvStarCount(int lv) const {
    eng::Dictionary* levels = saveDic_->dictForKey(DocSchema::Save::level);
    eng::Dictionary* entry = levels ? levels->dictForKey(DocSchema::numberKey(lv)) : nullptr;
    return entry ? entry->intForKey(DocSchema::Save::star, -1) : -1;
}

int GlobalData::getLvLock(int lv) const {
    eng::Dictionary* levels = saveDic_->dictForKey(DocSchema::Save::level);
    eng::Dictionary* entry = levels ? levels->dictForKey(DocSchema::numberKey(lv)) : nullptr;
    return entry ? entry->intForKey(DocSchema::Save::lock, 0) : 0;
}

int GlobalData::getTenLvStarCount(int n) const {
    eng::Dictionary* ten = saveDic_->dictForKey(DocSchema::Save::tenLevel);
    eng::Dictionary* entry = ten ? ten->dictForKey(DocSchema::numberKey(n)) : nullptr;
    return entry ? entry->intForKey(DocSchema::Save::star, -1) : -1;
}

int GlobalData::getItemsCountByName(const std::string& name) const {
    eng::Dictionary* items = saveDic_->dictForKey(DocSchema::Save::items);
    return items ? items->intForKey(name, 0) : 0;
}

bool GlobalData::isVip() {
    if (vip_) return true;
    eng::Dictionary* items = saveDic_->dictForKey(DocSchema::Save::items);
    vip_ = items && items->hasKey(DocSchema::Save::vip);
    return vip_;
}

bool GlobalData::isUseItemsGuide() const {
    if (RunState::current().tenLevel) return false;
    eng::Dictionary* guide = saveDic_->dictForKey(DocSchema::Save::guide);
    return guide && guide->hasKey(DocSchema::Save::itemsGuideDone);
}

bool GlobalData::isBuffSwitchOpen(const std::string& name) const {
    eng::Dictionary* sw = saveDic_->dictForKey(DocSchema::Save::buffSwitch);
    return sw && sw->hasKey(name);
}

bool GlobalData::isGuideBuff(const std::string& name) const {
    eng::Dictionary* guide = saveDic_->dictForKey(DocSchema::Save::guide);
    if (guide && guide->hasKey(name)) return true;
    return !isBuffSwitchOpen(name);
}

bool GlobalData::isScrollPower(int64_t* elapsed) const {
    const Json::Value& cd = at(saveValue_, DocSchema::Save::items, DocSchema::Save::scrollPowerCD);
    if (cd.isNull() || JsonRead::timeOf(cd) == 0) return false;  // missing, or no real time
    return within(JsonRead::timeOf(cd), 1799, elapsed);
}

bool GlobalData::isUsingScrollTenLv() const {
    const Json::Value& ts = at(saveValue_, DocSchema::Save::tenLevel, DocSchema::Save::timeStamp);
    if (ts.isNull() || JsonRead::timeOf(ts) == 0) return false;
    return within(JsonRead::timeOf(ts), 86399, nullptr);
}

int64_t GlobalData::dayStamp(int64_t t) {
    // The calendar day of `t`, back at 00:00:00 with daylight saving off.
    std::tm local = eng::Clock::localTime(t);
    std::tm day{};
    day.tm_year = local.tm_year;
    day.tm_mon = local.tm_mon;
    day.tm_mday = local.tm_mday;
    day.tm_isdst = 0;
    return static_cast<int64_t>(std::mktime(&day));
}

void GlobalData::cleanLuckySpinData() {
    int64_t midnight = dayStamp(eng::Clock::now());
    const Json::Value& stamp = at(saveValue_, DocSchema::Save::luckySpin, DocSchema::Save::timeStamp);
    if (JsonRead::int64Of(stamp) == midnight) return;
    Json::Value save = getDataJsonValue();
    if (!save.isObject()) return;  // never replace a whole document we could not read
    Json::Value spin(Json::objectValue);
    spin[DocSchema::Save::timeStamp] = static_cast<Json::Int64>(midnight);
    spin[DocSchema::Save::spinFree] = 0;
    spin[DocSchema::Save::playTimes] = 0;
    save[DocSchema::Save::luckySpin] = spin;
    storeSave(save);
}

// ---- configuration queries -------------------------------------------------------------------

int GlobalData::getItemsPriceByName(const std::string& name) const {
    eng::Dictionary* items = configDic_->dictForKey(DocSchema::Config::items);
    eng::Dictionary* item = items ? items->dictForKey(name) : nullptr;
    eng::Dictionary* one = item ? item->dictForKey("1") : nullptr;
    return one ? one->intForKey("coins", 0) : 0;
}

int GlobalData::getBuffPrice(const std::string& name) const {
    eng::Dictionary* items = configDic_->dictForKey(DocSchema::Config::items);
    eng::Dictionary* item = items ? items->dictForKey(name) : nullptr;
    return item ? item->intForKey("price", 0) : 0;
}

std::string GlobalData::getItemsInfoByType(int type, const std::string& field) const {
    eng::Dictionary* rewards = configDic_->dictForKey(DocSchema::Config::rewards);
    eng::Dictionary* types = rewards ? rewards->dictForKey(DocSchema::Config::rewardTypes) : nullptr;
    eng::Dictionary* entry = types ? types->dictForKey(DocSchema::numberKey(type)) : nullptr;
    return entry ? entry->stringForKey(field) : "";
}

std::string GlobalData::getBgFileNameByLv(int lv) const {
    if (RunState::current().tenLevel) return "gameui2/tenLv_bg.jpg";
    eng::Dictionary* info = configDic_->dictForKey(DocSchema::Config::lvInfo);
    eng::Array* ids = info ? info->arrayForKey("id") : nullptr;
    if (!ids) return "";
    for (std::size_t i = 0; i < ids->count(); ++i) {
        eng::Dictionary* range = info->dictForKey(ids->stringAt(i));
        if (!range) continue;
        if (range->intForKey("min") <= lv && lv <= range->intForKey("max")) return range->stringForKey("bg");
    }
    return "";
}

bool GlobalData::isCloseLvBtn(int lv) const {
    int k = lv - 1;
    eng::Dictionary* map = configDic_->dictForKey(DocSchema::Config::map);
    eng::Dictionary* special = map ? map->dictForKey(DocSchema::Config::specialLv) : nullptr;
    eng::Dictionary* gate = special ? special->dictForKey(DocSchema::numberKey(k)) : nullptr;
    if (!gate) return false;
    if (gate->intForKey("lock", 0) == 1 && getLvStarCount(k) > 0) return getLvLock(k) == 0;
    return false;
}

void GlobalData::getRewardsArr(eng::Array* array, const eng::Dictionary* rewards) const {
    if (!array || !rewards) return;
    for (const std::string& key : rewards->allKeys()) {
        int type = static_cast<int>(std::strtol(key.c_str(), nullptr, 10));
        eng::Dictionary* rec = eng::Dictionary::create();
        rec->setObject(eng::String::create(getItemsInfoByType(type, "itemName")), "itemName");
        rec->setObject(eng::String::create(getItemsInfoByType(type, "img")), "img");
        rec->setObject(eng::String::create(key), "type");
        rec->setObject(eng::Integer::create(rewards->intForKey(key)), "count");
        array->addObject(rec);
    }
}

int GlobalData::getItemsTypeByName(const std::string& name) {
    static const std::unordered_map<std::string, int> kTypes = {
        {"find", 1},          {"fire", 2},           {"refresh", 3},       {"bomb", 4},
        {"coin", 7},          {"gems", 8},           {"power", 9},         {"buff_addTime", 10},
        {"buff_ovix", 11},    {"buff_easy", 12},     {"scroll_passLv", 13}, {"scroll_tenLv", 14},
        {"scroll_power", 15},
    };
    auto it = kTypes.find(name);
    return it == kTypes.end() ? 0 : it->second;
}
