#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include <json/json.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Value.h"

class SaveFile;

// The process-wide store of what the game knows: the configuration, the regular and the
// ten-level level documents and the player's save document (what pages hand each other is the
// scene's RunState). Screens read the dictionaries and change the save with the one pattern: take
// getDataJsonValue(), change it, saveDataToDisk(styled text), flush().
class GlobalData : public eng::Ref {
public:
    static GlobalData* Instance();
    static void Clean();

    // Documents. The dictionaries are never null; callers borrow them.
    eng::Dictionary* getDataJsonDic() const { return saveDic_.get(); }
    eng::Dictionary* getConfigDic() const { return configDic_.get(); }
    eng::Dictionary* getGameJsonDic() const { return levelDic_.get(); }
    eng::Dictionary* getTenLvJsonDic() const { return tenLvDic_.get(); }
    const Json::Value& getConfigValue() const { return configValue_; }
    const Json::Value& getGameJsonValue() const { return levelValue_; }
    const Json::Value& getTenLvJsonValue() const { return tenLvValue_; }

    // A fresh parse of the save text; the null value (and a log line) when it does not parse.
    Json::Value getDataJsonValue() const;
    // The save document as last stored, already parsed (state dumps, 64-bit time stamps).
    const Json::Value& saveDocument() const { return saveValue_; }
    // A time stamp of the save read as 64-bit seconds, e.g. {"tenLevel", "timeStamp"}; 0 when
    // missing. The dictionary mirror holds 32-bit integers, so time stamps are read here.
    int64_t getSaveTime(std::initializer_list<const char*> path) const;
    const std::string& getSaveText() const { return saveText_; }
    // Replaces the save text and rebuilds the dictionary mirror; the disk is not touched.
    void saveDataToDisk(const std::string& text);
    // Writes the save text to the save file; a failed write is logged and gives false.
    bool flush();
    // The save-write pattern in one call: stores the document's styled text and flushes it.
    bool storeSave(const Json::Value& save);
    // The text key of what the player must be told about the save ("saveUnreadable": it could
    // not be read and nothing is saved; "saveNotWritten": a write failed), once per problem;
    // "" when there is nothing (new) to tell.
    std::string takeSaveNotice();
    // Full path of "data.json".
    std::string savePath() const;
    // {"path": savePath(), "document": saveDocument()}, the "save" member of a state dump.
    Json::Value saveState() const;

    // Level documents.
    void setGameDataFileName(const std::string& name) { gameDataFileName_ = name; }
    const std::string& getGameDataFileName() const { return gameDataFileName_; }
    // Reads the regular level document named by the file name; on failure the previous data stays.
    bool readGameJsonData();
    bool readGameJsonData(const std::string& text);
    // From `text` when it is not empty, otherwise from the compressed file `fileName`; a file
    // that is missing or does not inflate and parse keeps the previous data.
    bool readTenLvGameData(const std::string& text, const std::string& fileName);
    // The file the ten-level data was last read from ("" when it came from text or nothing).
    const std::string& getTenLvFileName() const { return tenLvFileName_; }
    // The document levels are played from: the ten-level one in ten-level mode.
    eng::Dictionary* getCurLevelDocDic() const;
    // "link"."info".<lv> and "link"."content".<lv> of that document; null when missing.
    eng::Dictionary* getLevelInfo(int lv) const;
    eng::Dictionary* getLevelContent(int lv) const;
    // Number of levels of a document: the length of "link"."info"."contentID".
    static int getLevelCount(const eng::Dictionary* levelDoc);
    // Level `lv` is in the loaded set of the document levels are played from (1 to its count,
    // with its settings): the only levels that may open.
    bool hasLevel(int lv) const;

    // Queries on the save document; a missing key gives the stated default.
    int getLvStarCount(int lv) const;     // -1 when the level is not open
    int getLvLock(int lv) const;
    int getTenLvStarCount(int n) const;   // -1 when missing
    int getItemsCountByName(const std::string& name) const;
    bool isVip();
    bool isUseItemsGuide() const;
    bool isBuffSwitchOpen(const std::string& name) const;
    bool isGuideBuff(const std::string& name) const;
    // A power scroll used less than 30 minutes ago; `elapsed` gets the seconds since its use.
    bool isScrollPower(int64_t* elapsed = nullptr) const;
    // A ten-level challenge started less than 24 hours ago.
    bool isUsingScrollTenLv() const;
    // Resets the day's lucky-spin counters once per local day (stored and flushed).
    void cleanLuckySpinData();
    // Local midnight of the day holding `t`, as the day stamps of the save store it.
    static int64_t dayStamp(int64_t t);

    // Queries on the configuration.
    int getItemsPriceByName(const std::string& name) const;
    int getBuffPrice(const std::string& name) const;
    std::string getItemsInfoByType(int type, const std::string& field) const;
    std::string getBgFileNameByLv(int lv) const;
    bool isCloseLvBtn(int lv) const;
    // Appends {"itemName", "img", "type", "count"} for every type -> count of `rewards`.
    void getRewardsArr(eng::Array* array, const eng::Dictionary* rewards) const;
    static int getItemsTypeByName(const std::string& name);

    ~GlobalData() override;

private:
    GlobalData();
    void rebuildSave();
    // Stamps a clock far ahead left in the save (check-in, power refill, ten-level) are taken
    // as now and stored at start, so neither the calendar nor the refill waits for that clock.
    void settleFutureStamps();

    eng::RefPtr<eng::Dictionary> levelDic_;
    Json::Value levelValue_;
    eng::RefPtr<eng::Dictionary> configDic_;
    Json::Value configValue_;
    eng::RefPtr<eng::Dictionary> saveDic_;
    eng::RefPtr<eng::Dictionary> tenLvDic_;
    Json::Value tenLvValue_;
    std::string tenLvFileName_;
    std::string saveText_;
    Json::Value saveValue_;
    std::unique_ptr<SaveFile> saveFile_;
    int noticeGiven_ = 0;  // the SaveFile::Problem the player was last told about

    std::string gameDataFileName_;
    bool vip_ = false;
};
