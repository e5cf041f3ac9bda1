#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Whole-file access for the game: asset search paths, the writable folder, and the asset
// reader's decode flag. Relative names resolve through the search paths (first hit wins);
// absolute paths are read as they are.
class FileUtils {
public:
    // Decoder applied in place to blocks read with decode flag 0. The game installs its codec
    // here at start-up; the engine itself knows no cipher.
    using Decoder = void (*)(uint8_t* data, std::size_t length);

    static FileUtils* getInstance();

    void setDecoder(Decoder d) { decoder_ = d; }
    Decoder getDecoder() const { return decoder_; }

    void setSearchPaths(std::vector<std::string> paths);
    void addSearchPath(const std::string& path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The writable folder is absolute and always ends with '/'; it is created when set.
    void setWritablePath(const std::string& path);
    const std::string& getWritablePath() const { return writablePath_; }

    // The files under `folder` (a name relative to the search paths, e.g. "front2"), in the
    // first search path that has that folder, sub-folders included: names as the other calls
    // take them ("front2/a.png"), sorted. Empty when no search path has it.
    std::vector<std::string> listFiles(const std::string& folder) const;

    // Resolved path of an existing file, or "" when it is found nowhere.
    std::string fullPathForFilename(const std::string& name) const;
    // Told the name asked for and the path found, after every name fullPathForFilename resolves
    // (every read and existence check goes through it): the web build's packer learns from a run
    // which files the first screens use. One listener; null removes it.
    using FindListener = void (*)(const std::string& name, const std::string& path);
    static void setFindListener(FindListener listener);
    bool isFileExist(const std::string& name) const;

    // Reads a whole file. decodeFlag 0 decodes the bytes with the installed decoder; any other
    // value returns them as stored. A failed read logs and returns false with `out` empty.
    bool getData(const std::string& name, int decodeFlag, std::vector<uint8_t>& out) const;
    std::vector<uint8_t> getData(const std::string& name, int decodeFlag) const;
    // Whole file as text (decoded with flag 0, as bitmap-font descriptions are stored).
    std::string getString(const std::string& name, int decodeFlag) const;

    // Writes atomically: a temporary file made fresh beside the file (never through a link or
    // over a name already there), flushed to disk, renamed over `path`. A `path` that is a link
    // to a regular file is written through: the file it names is replaced and the link stays. A
    // link to anything else (nothing, a folder) is left as it is, logged, and nothing is written.
    static bool writeFileAtomic(const std::string& path, const void* data, std::size_t length);
    // Removes the temporary files writeFileAtomic left in `folder` when a run was killed in the
    // middle of a write ("<name>.tmp-pairburst-<pid>-<n>", regular files only; links and anything else stay).
    // Only for the one process that owns the folder (the desktop game holds its lock), as another
    // writer's file in progress looks the same. Returns how many were removed (each is logged).
    static int removeLeftTemporaries(const std::string& folder);
    // Told the path after every successful writeFileAtomic: a host whose files live in memory until
    // it persists them (a browser's IndexedDB) saves them from here. One listener; null removes it.
    using WriteListener = void (*)(const std::string& path);
    static void setWriteListener(WriteListener listener);

    // Files a person names on the command line or in a script (screenshots, state dumps). A new
    // name or a regular file is replaced atomically, and a link to one keeps being a link: its
    // target is replaced. A pipe, a terminal, /dev/null or one of the program's own streams
    // (/dev/stdout, /proc/self/fd/N) is written into in place. A folder, a disk device or a
    // socket is refused, as is a name whose folder does not exist.
    // What stands in the way of writing `path` (one line), or "" when nothing does.
    static std::string namedFileProblem(const std::string& path);
    // False with the reason in `error` (one line) when the file could not be written.
    static bool writeNamedFile(const std::string& path, const void* data, std::size_t length, std::string& error);
    static bool createDirectories(const std::string& path);

private:
    FileUtils() = default;
    Decoder decoder_ = nullptr;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace eng
