#pragma once

#include <string>
#include <vector>

#include <json/json.h>

// The save document on disk: "data.json" in a folder, encoded, with a copy of the newest good
// save as "data.json.bak". Each write goes to a temporary file renamed over "data.json", then
// the same bytes reach the backup the same way, so a crash at any moment leaves one good file
// holding the newest progress or the one before it.
//
// The stored text is followed by a zero byte and a CRC-32 of the text ("crc32=" and eight hex
// digits). Readers of the text stop at the zero byte, so older games read new files as before;
// a file without the check (written before it) is read as before too, and so is a file cut
// off right before its check, whose text is whole.
//
// Loading prefers a good file: one whose check matches, that parses to an object holding every
// first-run entry and needing no repair. A damaged file (or a "data.json" that is a folder) is
// kept aside under a ".corrupt-<time>" name and logged. A file whose check does not match is
// damaged whether its text or the check was hit (the two cannot be told apart); the backup
// holds the same bytes and is used instead. When no good file exists the least damaged
// document that parses is repaired and used, and the backup is not replaced during that run.
// A file that exists but cannot be read (permissions, a read error) is not damage: it is
// neither moved nor overwritten, and nothing is written while the game runs.
class SaveFile {
public:
    enum class Source { File, Backup, None };
    // What the player must be told about, once.
    enum class Problem { None, Unreadable, NotWritten };

    // `folder` is the writable folder; a relative one is taken from the working directory.
    explicit SaveFile(const std::string& folder);

    const std::string& path() const { return path_; }
    std::string backupPath() const { return path_ + ".bak"; }

    // Whether a document is whole, as a good file holds it: an object with every first-run
    // entry that the schema need not repair. Only such a document goes to the backup.
    static bool wholeDocument(const Json::Value& doc);

    // The document to play with (an object), or the null value for a first run.
    Json::Value load(Source* from = nullptr);

    // Encodes and writes `text` over the file; `good` says whether it is a whole document.
    // The backup follows when the text is good and this run's document was loaded good.
    // False (and logged) when nothing reached the disk.
    bool write(const std::string& text, bool good);

    // The save could not be read; nothing is written while this holds.
    bool readOnly() const { return readOnly_; }
    // The document in play was repaired from a damaged file.
    bool loadedRepaired() const { return !docGood_; }
    // Files moved or copied aside by the last load.
    const std::vector<std::string>& keptAside() const { return keptAside_; }
    Problem problem() const { return problem_; }

private:
    enum class State { Missing, Unreadable, Damaged, Repaired, Good };
    struct Read {
        State state = State::Missing;
        Json::Value doc;
        bool folder = false;      // a folder stands where the file should be
        std::size_t size = 0;
        std::string error;        // why it could not be read
    };
    Read read(const std::string& path) const;
    // Keeps a damaged file for a person to look at: moved when it is not used, copied when
    // its repaired document is played with (the file is replaced on the next write).
    void keepAside(const std::string& path, const Read& r, bool copy);

    std::string path_;
    std::vector<std::string> keptAside_;
    bool docGood_ = true;
    bool readOnly_ = false;
    bool backupBlocked_ = false;  // the backup exists but cannot be read: leave it alone
    bool writeFailing_ = false;   // the last write failed (and was logged)
    Problem problem_ = Problem::None;
};
