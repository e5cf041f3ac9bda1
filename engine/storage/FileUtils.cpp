/*
 * Finds assets by trying a list of folders in order, reads whole files through that lookup, and
 * writes files by swapping in a finished copy. Reads go through fullPathForFilename, which also
 * reports to the find listener. Writes take one of two routes: writeFileAtomic for paths the
 * program picks, and writeNamedFile for names a person gives, which first works out what the name
 * leads to and may write in place. Both routes share replaceAtomically. Search paths, writable
 * folder and decoder belong to the single instance, while the listeners are file-level globals
 * that the static calls can reach without it.
 */
#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace eng {

namespace fs = std::filesystem;

// Built on the first call and kept until the program exits; callers must not delete it.
FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    // Going through addSearchPath gives each entry its trailing slash; the order given is the
    // order searched.
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = path;
    // Lookup joins folder and name by plain concatenation, so "assets" must become "assets/". An
    // empty path stays empty and means the working directory; a slash added there would turn it
    // into the root folder.
    if (!p.empty() && p.back() != '/') p += '/';
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

void FileUtils::setWritablePath(const std::string& path) {
    // Absolute: a relative name would be looked up among the search paths and never found.
    std::error_code ec;
    // Resolved against the working directory at this moment, so a later change of directory does
    // not move it. "save/../data" set while in /home/g becomes "/home/g/data". An empty path
    // clears the setting and creates nothing.
    writablePath_ = path.empty() ? path : fs::absolute(path, ec).lexically_normal().string();
    // A failed fs::absolute yields an empty path, so the name is kept as given.
    if (ec) writablePath_ = path;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    if (!writablePath_.empty()) createDirectories(writablePath_);
}

namespace {
FileUtils::FindListener g_findListener = nullptr;

// Reports and hands the path back in one expression; the listener runs before the caller gets to
// open the file.
std::string found(const std::string& name, std::string path) {
    if (g_findListener) g_findListener(name, path);
    return path;
}
}  // namespace

void FileUtils::setFindListener(FindListener listener) { g_findListener = listener; }

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    // An absolute name skips the search paths. The error_code form does not throw, so a missing
    // file or a folder simply gives "".
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? found(name, name) : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (fs::is_regular_file(candidate, ec)) return found(name, candidate);
    }
    // The working directory is tried only while no search path is set; once there is one, a file
    // lying there is not found by its bare name.
    if (searchPaths_.empty() && fs::is_regular_file(name, ec)) return found(name, name);
    return "";
}

std::vector<std::string> FileUtils::listFiles(const std::string& folder) const {
    std::vector<std::string> out;
    std::string prefix = folder;
    while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
    // A folder of "" or only slashes lists nothing, rather than a whole search path.
    if (prefix.empty()) return out;
    std::error_code ec;
    for (const auto& dir : searchPaths_) {
        const fs::path root = fs::path(dir) / prefix;
        if (!fs::is_directory(root, ec)) continue;
        // Iteration reports errors through ec instead of throwing: a failure ends the walk and the
        // names gathered so far are kept.
        for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec))
                out.push_back(prefix + "/" + it->path().lexically_relative(root).string());
        // Directory order is unspecified, so sorting makes the result the same on each run.
        std::sort(out.begin(), out.end());
        // Search paths are not merged: the first one holding the folder answers alone, even when
        // the folder is empty.
        return out;
    }
    return out;
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

bool FileUtils::getData(const std::string& name, int decodeFlag, std::vector<uint8_t>& out) const {
    out.clear();
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        log("Get data from file(%s) failed!", name.c_str());
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log("Get data from file(%s) failed!", name.c_str());
        return false;
    }
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0) {
        log("Get data from file(%s) failed!", name.c_str());
        return false;
    }
    out.resize(static_cast<std::size_t>(size));
    // An empty file skips the read and counts as success with `out` empty, so only the return
    // value tells it from a failure.
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        log("Get data from file(%s) failed!", name.c_str());
        return false;
    }
    // With no decoder installed, flag 0 returns the stored bytes unchanged. The decoder works in
    // place and cannot change the length.
    if (decodeFlag == 0 && decoder_ && !out.empty()) decoder_(out.data(), out.size());
    return true;
}

// Drops the success flag: a failed read and an empty file both come back as an empty vector.
std::vector<uint8_t> FileUtils::getData(const std::string& name, int decodeFlag) const {
    std::vector<uint8_t> out;
    getData(name, decodeFlag, out);
    return out;
}

std::string FileUtils::getString(const std::string& name, int decodeFlag) const {
    std::vector<uint8_t> d = getData(name, decodeFlag);
    return std::string(d.begin(), d.end());
}

bool FileUtils::createDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // Judged by ec and not by the return value, which is also false when the folder already
    // exists.
    if (ec) {
        log("error : cannot create folder %s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    return true;
}

namespace {
FileUtils::WriteListener g_writeListener = nullptr;
}

void FileUtils::setWriteListener(WriteListener listener) { g_writeListener = listener; }

namespace {

// Our temporaries are "<name>.tmp-pairburst-<pid>-<n>": the game's own word in the name keeps the
// clean-up after a killed run off a person's files that only look alike ("notes.tmp-2024-05").
constexpr const char* kTemporaryMark = ".tmp-pairburst-";

// A temporary file of our own beside `target`, made fresh: never a name someone placed there,
// and never through a link. The descriptor, or -1 with errno set.
int createFresh(const std::string& target, std::string& tmp) {
    // Shared by all calls and atomic, so threads writing the same target draw different numbers;
    // the process id keeps two processes apart.
    static std::atomic<unsigned> serial{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = target + kTemporaryMark + std::to_string(::getpid()) + "-" + std::to_string(serial++);
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        // O_EXCL fails with EEXIST when the name is taken, even by a dangling link. Only that case
        // tries the next number; any other error would repeat, so it is returned at once.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    // errno still holds EEXIST from the last attempt, which the caller turns into its message.
    return -1;
}

// Where a write of `path` lands: the name itself, or, when it is a link to a regular file,
// that file (the link stays). Empty with a log line when the link leads nowhere writable.
std::string writeTarget(const std::string& path) {
    struct stat ls {};
    // A name that does not exist yet is returned as it is, since the write will create it.
    if (::lstat(path.c_str(), &ls) != 0 || !S_ISLNK(ls.st_mode)) return path;
    struct stat ts {};
    std::error_code ec;
    const fs::path real = fs::canonical(path, ec);
    if (ec || ::stat(real.c_str(), &ts) != 0 || !S_ISREG(ts.st_mode)) {
        log("error : %s is a link to %s, which is not a file; it is left as it is and not written", path.c_str(),
            ec ? "nothing" : real.c_str());
        return "";
    }
    return real.string();
}

// One write may take only part of the data: of 10 bytes it may accept 4, then p moves on by 4 and
// 6 remain. A signal before any byte was written only means trying again. On false, errno is still
// that of the failed write.
bool writeAll(int fd, const void* data, std::size_t length) {
    const auto* p = static_cast<const char*>(data);
    while (length > 0) {
        ssize_t n = ::write(fd, p, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// Reads errno, so call it straight after the failed call, before anything else can overwrite it.
std::string failure(const std::string& path, const char* what) {
    return "cannot " + std::string(what) + " '" + path + "': " + std::strerror(errno);
}

// For targets that already exist: the open neither creates nor truncates. With `append` the bytes
// land after what a regular file already holds.
bool writeInPlace(const std::string& path, const void* data, std::size_t length, bool append,
                  std::string& error) {
    // Not blocking on open: a pipe nobody reads would otherwise stop the game for good.
    int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (append ? O_APPEND : 0));
    if (fd < 0) {
        // ENXIO is how a non-blocking, write-only open reports a pipe without a reader.
        error = errno == ENXIO ? "nothing reads the pipe '" + path + "'" : failure(path, "open");
        return false;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    // Blocking again for the data: a slow reader would otherwise make write fail with EAGAIN,
    // which writeAll treats as an error.
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    const bool ok = writeAll(fd, data, length);
    if (!ok) error = failure(path, "write");
    ::close(fd);
    return ok;
}

// `path` whole or not at all: a fresh temporary beside it, flushed to disk, renamed over it,
// and the rename made durable. A failed step removes the temporary and says why in `error`.
bool replaceAtomically(const std::string& path, mode_t mode, const void* data, std::size_t length,
                       std::string& error) {
    std::string tmp;
    const int fd = createFresh(path, tmp);
    if (fd < 0) {
        error = failure(tmp, "create");
        return false;
    }
    // From here `ok` gates each step, so `error` keeps the first failure and nothing is renamed
    // after one.
    bool ok = writeAll(fd, data, length);
    if (!ok) error = failure(tmp, "write");
    // The file was created with 0644 under the umask. Other rights are set explicitly, because
    // fchmod is not cut by the umask.
    if (ok && mode != 0644 && ::fchmod(fd, mode) != 0) {
        error = failure(tmp, "set the rights of");
        ok = false;
    }
    // Must come before the rename: otherwise a power loss could leave the final name pointing at
    // data that never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        error = failure(tmp, "flush");
        ok = false;
    }
    // Closes even after a failure, to release the descriptor, but a close error is reported only
    // if nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        error = failure(tmp, "flush");
        ok = false;
    }
    // The temporary lies in the same folder, hence normally on the same file system, where rename
    // swaps the name in one step.
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = failure(path, "replace");
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    const std::string dir = fs::path(path).parent_path().string();
    // Syncing the folder makes the new name itself durable. It is best effort: the file is already
    // replaced, so a failure here does not turn the result false. A bare file name has no parent,
    // hence ".".
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

}  // namespace

int FileUtils::removeLeftTemporaries(const std::string& folder) {
    // "<name>.tmp-pairburst-<digits>-<digits>", as createFresh names them.
    auto ours = [](const std::string& n) {
        // The last mark counts, and something must stand before it. "a.json.tmp-pairburst-812-3"
        // leaves "812-3", digits on both sides of the dash, and matches; "812-3-1" fails because
        // "3-1" is not all digits.
        const std::size_t at = n.rfind(kTemporaryMark);
        if (at == std::string::npos || at == 0) return false;
        const std::string rest = n.substr(at + std::strlen(kTemporaryMark));
        const std::size_t dash = rest.find('-');
        auto digits = [](const std::string& d) {
            return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
    };
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened gives the end iterator at once, so the result is 0.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        struct stat st {};
        if (!ours(name) || ::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            log("removed %s, left by a run that ended while writing", it->path().c_str());
            ++removed;
        }
    }
    return removed;
}

bool FileUtils::writeFileAtomic(const std::string& path, const void* data, std::size_t length) {
    const std::string target = writeTarget(path);
    if (target.empty()) return false;
    std::string error;
    // The new file gets 0644 under the umask whatever rights the old one had; writeNamedFile
    // carries them over instead.
    if (!replaceAtomically(target, 0644, data, length, error)) {
        log("error : %s", error.c_str());
        return false;
    }
    // The listener hears the path as the caller gave it, not the file behind a link.
    if (g_writeListener) g_writeListener(path);
    return true;
}

namespace {

// Where a named file goes and how it is written.
struct NamedTarget {
    // Refused is the default, so an early return only has to fill in `why`.
    enum Kind { Replace, InPlace, Refused } kind = Refused;
    std::string path;  // the name to replace or to open
    std::string why;   // for Refused
    mode_t mode = 0644;
};

// Compares prefixes only. /dev/null does not match, but classify sends it in place as a character
// device.
bool ownStream(const std::string& p) {
    // The program's own descriptors: writing there means "into that stream", never replacing it.
    return p.rfind("/proc/", 0) == 0 || p.rfind("/dev/fd/", 0) == 0 || p.rfind("/dev/std", 0) == 0;
}

NamedTarget classify(const struct stat& st, const std::string& path, bool throughOwnStream) {
    NamedTarget t;
    t.path = path;
    if (S_ISREG(st.st_mode)) {
        // With output redirected to out.txt, /dev/stdout leads to a regular file. Replacing it
        // would leave the open stream writing to the old, now nameless file, so it is written in
        // place.
        t.kind = throughOwnStream ? NamedTarget::InPlace : NamedTarget::Replace;
        // Keeps the permission bits with setuid, setgid and sticky, and drops the file type bits.
        t.mode = st.st_mode & 07777;
    } else if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) {
        t.kind = NamedTarget::InPlace;
    } else if (S_ISDIR(st.st_mode)) {
        t.why = "'" + path + "' is a folder";
    } else if (S_ISBLK(st.st_mode)) {
        t.why = "'" + path + "' is a disk device";
    } else if (S_ISSOCK(st.st_mode)) {
        t.why = "'" + path + "' is a socket";
    } else {
        t.why = "'" + path + "' is not a file";
    }
    return t;
}

NamedTarget resolveNamed(const std::string& named) {
    NamedTarget refused;
    if (named.empty()) {
        refused.why = "no file name";
        return refused;
    }
    std::string p = named;
    bool throughOwnStream = ownStream(p);
    // An existing target is settled in one round, since stat follows the whole chain; only links
    // to missing names take more. The limit ends circles: with a -> b -> a, stat keeps failing and
    // p alternates until the rounds run out.
    for (int depth = 0; depth < 40; ++depth) {
        struct stat ls;
        if (::lstat(p.c_str(), &ls) != 0) {
            // These two errors mean the name is not there yet. Anything else, such as a folder
            // that may not be searched, is a refusal.
            if (errno != ENOENT && errno != ENOTDIR) {
                refused.why = "'" + p + "': " + std::strerror(errno);
                return refused;
            }
            // A new name: its folder must be there already.
            const fs::path parent = fs::path(p).parent_path();
            const std::string dir = parent.empty() ? "." : parent.string();
            struct stat ds;
            if (::stat(dir.c_str(), &ds) != 0) {
                refused.why = "no folder '" + dir + "'";
                return refused;
            }
            if (!S_ISDIR(ds.st_mode)) {
                refused.why = "'" + dir + "' is not a folder";
                return refused;
            }
            NamedTarget t;
            t.kind = NamedTarget::Replace;
            t.path = p;
            return t;
        }
        if (!S_ISLNK(ls.st_mode)) return classify(ls, p, throughOwnStream);
        std::error_code ec;
        const fs::path target = fs::read_symlink(p, ec);
        if (ec) {
            refused.why = "'" + p + "': " + ec.message();
            return refused;
        }
        // Once set it stays set, so a person's own link to /dev/stdout is also treated as a
        // stream.
        throughOwnStream = throughOwnStream || ownStream(target.string());
        struct stat ts;
        if (::stat(p.c_str(), &ts) == 0) {
            // The path handed over is the link, not its resolved name: a /proc descriptor link to
            // a pipe can be opened, while the text it resolves to names no file.
            NamedTarget t = classify(ts, p, throughOwnStream);
            if (t.kind != NamedTarget::Replace) return t;  // written through the link, or refused
            // The link stays; the file it names is replaced.
            const fs::path real = fs::canonical(p, ec);
            if (ec) {
                refused.why = "'" + p + "': " + ec.message();
                return refused;
            }
            t.path = real.string();
            return t;
        }
        // A link to a name that does not exist yet: follow it to that name.
        p = (target.is_absolute() ? target : fs::path(p).parent_path() / target).string();
    }
    refused.why = "'" + named + "': too many links";
    return refused;
}

}  // namespace

// Only looks and opens nothing, so a later write can still fail, for instance on a full disk.
std::string FileUtils::namedFileProblem(const std::string& path) {
    NamedTarget t = resolveNamed(path);
    return t.kind == NamedTarget::Refused ? t.why : std::string();
}

bool FileUtils::writeNamedFile(const std::string& path, const void* data, std::size_t length,
                               std::string& error) {
    error.clear();
    NamedTarget t = resolveNamed(path);
    switch (t.kind) {
        case NamedTarget::Refused:
            error = t.why;
            return false;
        case NamedTarget::InPlace: {
            struct stat st;
            // Append is for regular files only, so that output already sent to a redirected stream
            // is kept.
            const bool regular = ::stat(t.path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
            return writeInPlace(t.path, data, length, regular, error);
        }
        case NamedTarget::Replace: return replaceAtomically(t.path, t.mode, data, length, error);
    }
    return false;
}

}  // namespace eng
