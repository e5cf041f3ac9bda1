/*
 * Loads the configuration and the save when the singleton is first used, and level documents on
 * request. Each document is held as a parsed value plus an engine dictionary rebuilt from it; the
 * save is also kept as the text that flush writes. Save changes run through storeSave, which
 * styles the document, has saveDataToDisk refresh all three forms, and then writes. The file-based
 * level readers load into a local value first and replace the held data after success.
 */
#include "game/data/GlobalData.h"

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
#include "game/data/SaveFile.h"

namespace {

// Holds one reference, which Clean gives up.
GlobalData* g_instance = nullptr;

constexpr const char* kReadError = "---*** Error:data read error! ***---";

const Json::Value& at(const Json::Value& v, const char* a, const std::string& b) {
    return JsonRead::member(JsonRead::member(v, a), b);
}

}  // namespace

GlobalData* GlobalData::Instance() {
    if (!g_instance) g_instance = new GlobalData();
    return g_instance;
}

void GlobalData::Clean() {
    if (!g_instance) return;
    GlobalData* d = g_instance;
    // Cleared before the release, so Instance() cannot hand out an object that is being destroyed.
    // A later Instance() builds a new store from the files.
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
    // Made before the move on the next line empties `save`.
    saveText_ = Data::styledText(save);
    saveValue_ = std::move(save);
    rebuildSave();
    // Must run last: it may call storeSave, which needs saveFile_, the save text and the
    // dictionary in place.
    settleFutureStamps();
}

void GlobalData::settleFutureStamps() {
    const int64_t now = eng::Clock::now();
    // Changes go into a copy, and storeSave then replaces text, value and dictionary together.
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
        // The number test also proves that the group and key exist, so the assignment below
        // replaces a stamp and creates nothing.
        if (!v.isNumeric() || !FutureStamp::isFarAhead(t, now)) continue;
        const std::string what = std::string(group) + "." + key;
        save[group][key] = Json::Int64(FutureStamp::settle(t, now, what.c_str()));
        changed = true;
    }
    // All settled stamps go out in one write, and an unchanged save causes none.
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
    // Parsed back from the text, so the value and the dictionary show what flush will write.
    if (!JsonText::parse(saveText_, saveValue_)) eng::log("%s", kReadError);
    rebuildSave();
}

void GlobalData::rebuildSave() { DictJson::parseJsonToDic(saveDic_, saveValue_); }

// Memory is updated before the disk. After a false result the new document is still the current
// one, and a later flush can write it.
bool GlobalData::storeSave(const Json::Value& save) {
    saveDataToDisk(Data::styledText(save));
    return flush();
}

bool GlobalData::flush() { return saveFile_->write(saveText_, DocSchema::hasFirstRunEntries(saveValue_)); }

std::string GlobalData::takeSaveNotice() {
    const SaveFile::Problem p = saveFile_->problem();
    // Compared with the last problem told, so a repeated failure stays silent while a different
    // one is reported.
    if (p == SaveFile::Problem::None || static_cast<int>(p) == noticeGiven_) return "";
    noticeGiven_ = static_cast<int>(p);
    return p == SaveFile::Problem::Unreadable ? "saveUnreadable" : "saveNotWritten";
}

std::string GlobalData::savePath() const { return saveFile_->path(); }

int64_t GlobalData::getSaveTime(std::initializer_list<const char*> path) const {
    const Json::Value* v = &saveValue_;
    // Goes down one key per step: {"tenLevel", "timeStamp"} takes two. A pointer is used because a
    // reference could not be moved to the next node.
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
    // Read into a local value, so a failure returns with levelValue_ and levelDic_ as they were.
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
    // Parses straight into the member. The dictionary is rebuilt even after a failed parse, so
    // both forms keep matching.
    bool ok = JsonText::parse(text, levelValue_);
    if (!ok) eng::log("%s", kReadError);
    DictJson::parseJsonToDic(levelDic_, levelValue_);
    return ok;
}

bool GlobalData::readTenLvGameData(const std::string& text, const std::string& fileName) {
    // Text wins over the file name. It also clears tenLvFileName_, since the data no longer comes
    // from a file.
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
    // Set after the data is replaced, so the name stays that of the file whose data is held, even
    // when a later load fails.
    tenLvFileName_ = fileName;
    return true;
}

// Level 12 is looked up as "link", "info", "12". Each step is checked, so a document not loaded
// yet gives null.
eng::Dictionary* GlobalData::getLevelInfo(int lv, bool tenLevel) const {
    eng::Dictionary* link = getCurLevelDocDic(tenLevel)->dictForKey("link");
    eng::Dictionary* info = link ? link->dictForKey("info") : nullptr;
    return info ? info->dictForKey(DocSchema::numberKey(lv)) : nullptr;
}

eng::Dictionary* GlobalData::getLevelContent(int lv, bool tenLevel) const {
    eng::Dictionary* link = getCurLevelDocDic(tenLevel)->dictForKey("link");
    eng::Dictionary* content = link ? link->dictForKey("content") : nullptr;
    return content ? content->dictForKey(DocSchema::numberKey(lv)) : nullptr;
}
