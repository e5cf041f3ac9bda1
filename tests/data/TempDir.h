/*
 * Makes a uniquely named folder and redirects the engine's writable path and search paths into it
 * for as long as the object lives. The destructor puts the old paths back, deletes the folder and
 * drains the autorelease pool, so one test's files and pooled objects do not reach the next.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/storage/FileUtils.h"

// A fresh writable folder (and asset folder) per test; the file utilities are pointed at it
// and restored afterwards.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "pairburst-data-XXXXXX").string();
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        // mkdtemp() replaces the X's in place, so it needs a writable, null-terminated buffer.
        buf.push_back('\0');
        path_ = mkdtemp(buf.data());
        auto* fu = eng::FileUtils::getInstance();
        oldWritable_ = fu->getWritablePath();
        oldSearch_ = fu->getSearchPaths();
        fu->setWritablePath(path_ + "/save");
        fu->setSearchPaths({path_ + "/assets"});
        std::filesystem::create_directories(path_ + "/assets/game");
    }
    ~TempDir() {
        auto* fu = eng::FileUtils::getInstance();
        fu->setSearchPaths(oldSearch_);
        fu->setWritablePath(oldWritable_);
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
        eng::AutoreleasePool::instance().drain();
    }
    const std::string& path() const { return path_; }
    std::string save(const std::string& name) const { return path_ + "/save/" + name; }
    std::string asset(const std::string& name) const { return path_ + "/assets/" + name; }

private:
    std::string path_;
    std::string oldWritable_;
    std::vector<std::string> oldSearch_;
};
