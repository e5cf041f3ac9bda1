#pragma once

#include <string>

#include <json/json.h>

// The save document on disk: "data.json" in a folder, encoded, with the previous good copy
// kept as "data.json.bak". A crash during a write leaves the old file in place (the new text
// goes to a temporary file that is renamed over it); a file that does not parse falls back
// to the backup, and is moved aside rather than overwritten.
class SaveFile {
public:
    enum class Source { File, Backup, None };

    // `folder` is the writable folder; a relative one is taken from the working directory.
    explicit SaveFile(const std::string& folder);

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }

    // The saved document (an object), the backup's when the file is missing or damaged,
    // or the null value when neither reads: a first run.
    Json::Value load(Source* from = nullptr);

    // Encodes and writes `text`. The file on disk, when it is known to be a good document,
    // becomes the backup first. `good` says whether `text` itself is a good document.
    bool write(const std::string& text, bool good);

    // Where the last damaged file was moved ("" when none was).
    const std::string& movedAside() const { return movedAside_; }

private:
    Json::Value readObject(const std::string& path, bool& exists, std::size_t& size) const;
    void moveAside();
    bool keepBackup();

    std::string path_;
    std::string movedAside_;
    bool fileIsGood_ = false;
};
