#include "game/data/SaveFile.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"

namespace fs = std::filesystem;

SaveFile::SaveFile(const std::string& folder) {
    CEncrpyDecrpyMgr::installAssetDecoder();  // the file is read through the decoding reader
    std::error_code ec;
    fs::path dir = folder.empty() ? fs::current_path(ec) : fs::absolute(folder, ec);
    path_ = (dir / DocSchema::kSaveFile).string();
}

Json::Value SaveFile::readObject(const std::string& path, bool& exists, std::size_t& size) const {
    std::error_code ec;
    exists = fs::exists(path, ec);
    size = exists ? static_cast<std::size_t>(fs::file_size(path, ec)) : 0;
    if (ec) size = 0;
    if (!exists) return Json::Value();
    Json::Value v = Data::readJsonData("", path, false);
    return v.isObject() ? v : Json::Value();
}

Json::Value SaveFile::load(Source* from) {
    fileIsGood_ = false;
    bool exists = false;
    std::size_t size = 0;
    Json::Value v = readObject(path_, exists, size);
    if (!v.isNull()) {
        fileIsGood_ = true;
        if (from) *from = Source::File;
        return v;
    }
    if (exists) eng::log("error : %s is damaged", path_.c_str());

    bool bakExists = false;
    std::size_t bakSize = 0;
    Json::Value bak = readObject(backupPath(), bakExists, bakSize);
    // Keep the damaged file for a person to look at; an empty one holds nothing to recover.
    if (exists && size > 0) moveAside();
    if (!bak.isNull()) {
        eng::log("---*** save restored from %s ***---", backupPath().c_str());
        if (from) *from = Source::Backup;
        return bak;
    }
    if (from) *from = Source::None;
    return Json::Value();
}

void SaveFile::moveAside() {
    std::string base = path_ + ".corrupt-" + std::to_string(eng::Clock::now());
    std::string target = base;
    std::error_code ec;
    for (int i = 1; fs::exists(target, ec) && i < 1000; ++i) target = base + "-" + std::to_string(i);
    if (std::rename(path_.c_str(), target.c_str()) != 0) {
        eng::log("error : could not move %s aside", path_.c_str());
        return;
    }
    movedAside_ = target;
    eng::log("---*** damaged save kept as %s ***---", target.c_str());
}

bool SaveFile::keepBackup() {
    // A hard link keeps the old file's bytes under the backup name without copying, and the
    // rename replaces the old backup in one step.
    std::string tmp = backupPath() + ".tmp";
    ::unlink(tmp.c_str());
    if (::link(path_.c_str(), tmp.c_str()) != 0) {
        std::vector<uint8_t> bytes;
        if (!eng::FileUtils::getInstance()->getData(path_, 1, bytes)) return false;
        return eng::FileUtils::writeFileAtomic(backupPath(), bytes.data(), bytes.size());
    }
    if (std::rename(tmp.c_str(), backupPath().c_str()) != 0) {
        ::unlink(tmp.c_str());
        return false;
    }
    return true;
}

bool SaveFile::write(const std::string& text, bool good) {
    std::error_code ec;
    if (fileIsGood_ && fs::exists(path_, ec) && !keepBackup())
        eng::log("error : could not keep a backup of %s", path_.c_str());
    std::vector<unsigned char> bytes(text.begin(), text.end());
    CEncrpyDecrpyMgr::EncrpyData(bytes.data(), bytes.size());
    if (!eng::FileUtils::writeFileAtomic(path_, bytes.data(), bytes.size())) {
        eng::log("error : could not write %s", path_.c_str());
        return false;
    }
    fileIsGood_ = good;
    return true;
}
