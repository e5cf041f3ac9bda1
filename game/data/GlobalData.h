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

// The process-wide store of the game's documents: the configuration, the regular and the
// ten-level level documents and the player's save document. It answers no questions about them:
// the rules (game/rules) do, from the documents handed in; what pages hand each other is the
// scene's RunState. Screens change the save only through a rule's SaveChange, which
// SaveChanges::apply stores with storeSave(); start-up, tests and tools may store directly.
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
    eng::Dictionary* getCurLevelDocDic(bool tenLevel) const {
        return tenLevel ? tenLvDic_.get() : levelDic_.get();
    }
    const Json::Value& getCurLevelDocValue(bool tenLevel) const {
        return tenLevel ? tenLvValue_ : levelValue_;
    }
    // "link"."info".<lv> and "link"."content".<lv> of that document; null when missing.
    eng::Dictionary* getLevelInfo(int lv, bool tenLevel) const;
    eng::Dictionary* getLevelContent(int lv, bool tenLevel) const;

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
};
