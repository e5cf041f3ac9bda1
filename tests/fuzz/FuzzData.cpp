// Feeds outside bytes to every reader of the data layer: compressed data files, JSON text,
// the save loader (encoded and raw, with a backup), the configuration queries and the
// engine's settings store.
// The first byte picks the reader; the rest is the file.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/DictJson.h"
#include "game/data/DocSchema.h"
#include "game/data/GlobalData.h"
#include "game/core/JsonRead.h"
#include "game/rules/shop/ItemCatalog.h"
#include "game/rules/map/TenLvRules.h"
#include "game/rules/map/PowerRules.h"
#include "game/rules/map/LevelRecords.h"
#include "game/rules/map/BuffRules.h"
#include "game/rules/level/ItemRules.h"
#include "game/rules/guide/TutorialRules.h"
#include "game/rules/board/LevelSetup.h"
#include "game/data/Uncompress.h"

namespace fs = std::filesystem;

namespace {

// Temporary folder tree for the whole run, with the engine pointed at it: assets are looked up
// under assets/ and the save goes to save/. The log is silenced and the clock gets a constant
// start, so that answers which depend on the time do not change from one process to the next for
// the same input.
struct Folder {
    std::string root, save, assets;
    Folder() {
        std::string tmpl = (fs::temp_directory_path() / "pairburst-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable buffer with a
        // closing zero, which copying the string's characters alone does not bring along.
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        root = mkdtemp(buf.data());
        save = root + "/save/";
        assets = root + "/assets/";
        fs::create_directories(assets + "game");
        eng::setLogSink([](const char*) {});
        eng::Clock::setFixedStart(1798000015);
        eng::FileUtils::getInstance()->setSearchPaths({assets});
        eng::FileUtils::getInstance()->setWritablePath(save);
    }
    ~Folder() {
        // The error_code overload reports failure without throwing a filesystem error, which must
        // not leave a destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    // Removes and recreates the save folder, so that a file written for one input is not there for
    // the next. It must run before put(), because opening a file does not create its folder.
    void clearSave() const {
        std::error_code ec;
        fs::remove_all(save, ec);
        fs::create_directories(save, ec);
    }
};

const Folder& folder() {
    // Built on the first call and kept until the process exits, so the engine's paths are set
    // once, not for each input.
    static Folder f;
    return f;
}

void put(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The temporary stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file closed before a reader opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Sends a parsed value through each later stage: conversion to engine dictionaries, schema
// conformance, printing, and parsing of the printed text. conform() changes its argument, hence
// the copy.
void touchDocument(const Json::Value& v) {
    eng::Dictionary* d = eng::Dictionary::create();
    DictJson::parseJsonToDic(d, v);
    Json::Value copy = v;
    DocSchema::conform(copy);
    std::string text = Data::styledText(copy);
    Data::parseBlock(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// Calls the save and configuration queries with ordinary and odd arguments: negative and zero
// levels, an empty name, a name that is a number. The results are dropped, since only a crash or a
// sanitizer report counts here.
void querySave(GlobalData* g) {
    for (int lv : {-1, 0, 1, 2, 12, 13}) {
        LevelRecords::getLvStarCount(g->saveDocument(), lv);
        LevelRecords::getLvLock(g->saveDocument(), lv);
        LevelRecords::getTenLvStarCount(g->saveDocument(), lv);
        LevelRecords::isCloseLvBtn(g->saveDocument(), g->getConfigValue(), lv);
        LevelSetup::getBgFileNameByLv(g->getConfigValue(), lv, false);
    }
    for (const char* n : {"coin", "power", "vip", "buff_easy", "2", ""}) {
        ItemRules::getItemsCountByName(g->saveDocument(), n);
        BuffRules::isBuffSwitchOpen(g->saveDocument(), n);
        TutorialRules::isGuideBuff(g->saveDocument(), n);
        ItemRules::getItemsPriceByName(g->getConfigValue(), n);
        BuffRules::getBuffPrice(g->getConfigValue(), n);
    }
    int64_t elapsed = 0;
    PowerRules::isScrollPower(g->saveDocument(), eng::Clock::now(), &elapsed);
    TenLvRules::isUsingScrollTenLv(g->saveDocument(), eng::Clock::now());
    TutorialRules::isUseItemsGuide(g->saveDocument(), false);
    ItemRules::isVip(g->saveDocument());
    for (int t = 0; t < 16; ++t) ItemCatalog::getItemsInfoByType(g->getConfigValue(), t, "img");
    const Json::Value& levelRewards = JsonRead::member(g->getConfigValue(), "lv_reward");
    // jsoncpp accepts getMemberNames() on an object or null only, and the fuzzed configuration can
    // hold a number or a list here.
    if (levelRewards.isObject()) {
        for (const std::string& k : levelRewards.getMemberNames())
            ItemCatalog::getRewardsArr(g->getConfigValue(), JsonRead::member(levelRewards, k));
    }
    // The write pattern, without touching the disk.
    Json::Value v = g->getDataJsonValue();
    // Indexing by name is valid on an object or null only, so a document of another type is not
    // edited.
    if (v.isObject()) {
        v["items"]["coin"] = 1;
        g->saveDataToDisk(Data::styledText(v));
    }
}

// Loads `file` as the save, with `backup` beside it unless that is null. The files are written
// before Instance() is called, and Clean() comes first so that the document of an earlier input is
// not queried instead. The last Clean() leaves nothing loaded for the next input.
void loadSave(const std::vector<uint8_t>& file, const std::vector<uint8_t>* backup) {
    const Folder& f = folder();
    f.clearSave();
    put(f.save + DocSchema::kSaveFile, file);
    if (backup) put(f.save + DocSchema::kSaveBackupFile, *backup);
    GlobalData::Clean();
    querySave(GlobalData::Instance());
    GlobalData::Clean();
}

}  // namespace

// An empty input has no byte to pick a reader with. Otherwise the remainder by 6 picks it, so 8
// gives case 2, and the body may be empty.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Folder& f = folder();
    const uint8_t mode = data[0] % 6;
    std::vector<uint8_t> body(data + 1, data + size);
    switch (mode) {
        case 0: {  // a compressed data file
            touchDocument(Data::parseCompressedBlock(body.data(), body.size()));
            // One byte more than the body keeps the request above zero, as malloc(0) may return
            // null.
            auto* src = static_cast<unsigned char*>(std::malloc(body.size() + 1));
            if (!body.empty()) std::copy(body.begin(), body.end(), src);
            std::size_t n = 0;
            std::free(Uncompress::uncompressData(src, body.size(), &n));
            break;
        }
        case 1:  // JSON text
            touchDocument(Data::parseBlock(body.data(), body.size()));
            break;
        case 2: {  // a save document as the game stores it
            // The input is encoded in place first, so that the loader's decoding yields the fuzzed
            // text and the JSON stage is reached.
            std::vector<uint8_t> enc = body;
            CEncrpyDecrpyMgr::EncrpyData(enc.data(), enc.size());
            loadSave(enc, nullptr);
            break;
        }
        case 3: {  // raw bytes as the save, the document as its backup
            // The same body is written twice, raw as the save and encoded as the backup, which
            // gives the loader something to fall back on when the raw bytes are no save.
            std::vector<uint8_t> enc = body;
            CEncrpyDecrpyMgr::EncrpyData(enc.data(), enc.size());
            loadSave(body, &enc);
            break;
        }
        case 4: {  // a configuration document
            put(f.assets + DocSchema::kConfigFolder + DocSchema::kConfigFile,
                Uncompress::compressData(body.data(), body.size()));
            // The save is an empty file here, not an absent one. The configuration is removed
            // afterwards, or the save cases that follow would be queried against it.
            loadSave({}, nullptr);
            std::error_code ec;
            fs::remove(f.assets + DocSchema::kConfigFolder + DocSchema::kConfigFile, ec);
            break;
        }
        case 5: {  // the settings store's file
            f.clearSave();
            eng::UserDefault::purge();
            put(eng::UserDefault::getInstance()->filePath(), body);
            eng::UserDefault* u = eng::UserDefault::getInstance();
            for (const char* k : {"FirstEnerGame", "BGM", "EFFECT", ""}) {
                u->getBoolForKey(k, true);
                u->getIntegerForKey(k, 1);
                u->getFloatForKey(k, 1.f);
                u->getStringForKey(k, "x");
            }
            u->setBoolForKey("BGM", false);
            u->flush();
            eng::UserDefault::purge();
            break;
        }
    }
    // No frame loop runs here to empty the pool, so objects such as touchDocument()'s dictionary
    // would pile up from input to input.
    eng::AutoreleasePool::instance().drain();
    return 0;
}
