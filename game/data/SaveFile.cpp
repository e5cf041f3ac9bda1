#include "game/data/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>

#include <zlib.h>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"
#include "game/data/CEncrpyDecrpyMgr.h"
#include "game/data/Data.h"
#include "game/data/DocSchema.h"

namespace fs = std::filesystem;

namespace {

// Reads a whole regular file; the errno of a fault in `err`.
bool readAll(const std::string& path, std::vector<uint8_t>& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        err = errno;
        return false;
    }
    out.clear();
    uint8_t buf[16384];
    while (true) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), buf, buf + n);
    }
    ::close(fd);
    return true;
}

// Whether a file that exists can be opened for reading (a missing one counts as openable).
bool openable(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;
        error = std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) return true;  // moved aside when it is needed
    if (!S_ISREG(st.st_mode)) {
        error = "not a regular file";
        return false;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    ::close(fd);
    return true;
}

// The check stored after the text: a zero byte (where every reader of the text stops), then
// "crc32=" and the CRC-32 of the text in eight lowercase hex digits.
constexpr std::string_view kCheckTag = "crc32=";

std::string checkOf(std::string_view text) {
    const uLong crc = crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(text.data()), text.size());
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08lx", crc & 0xFFFFFFFFul);
    return std::string(kCheckTag) + hex;
}

// A save written before the check has none: its text ends with the document's closing brace
// and white space. Anything else after the brace is a check whose zero byte was lost.
bool endsAtItsObject(std::string_view text) {
    std::size_t last = text.find_last_not_of(" \t\r\n");
    return last != std::string_view::npos && text[last] == '}';
}

}  // namespace

bool SaveFile::wholeDocument(const Json::Value& doc) {
    Json::Value copy = doc;
    return copy.isObject() && DocSchema::conform(copy) == 0;
}

SaveFile::SaveFile(const std::string& folder) {
    CEncrpyDecrpyMgr::installAssetDecoder();  // the file is read through the decoding reader
    std::error_code ec;
    fs::path dir = folder.empty() ? fs::current_path(ec) : fs::absolute(folder, ec);
    path_ = (dir / DocSchema::kSaveFile).string();
}

SaveFile::Read SaveFile::read(const std::string& path) const {
    Read r;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;  // Missing
        r.state = State::Unreadable;
        r.error = std::strerror(errno);
        return r;
    }
    if (S_ISDIR(st.st_mode)) {
        r.state = State::Damaged;
        r.folder = true;
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        // A device or a pipe is nothing we wrote; reading it could block or consume it.
        r.state = State::Unreadable;
        r.error = "not a regular file";
        return r;
    }
    std::vector<uint8_t> bytes;
    int err = 0;
    if (!readAll(path, bytes, err)) {
        r.state = err == ENOENT ? State::Missing : State::Unreadable;
        r.error = std::strerror(err);
        return r;
    }
    r.size = bytes.size();
    CEncrpyDecrpyMgr::DecrpyData(bytes.data(), bytes.size());
    const std::string_view stored(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const std::size_t zero = stored.find('\0');
    const std::string_view text = stored.substr(0, zero);
    // Any changed byte of the text or its check shows as a mismatch. Which of the two was hit
    // cannot be told, so the text is not trusted either way.
    const bool checked = zero == std::string_view::npos ? endsAtItsObject(text)
                                                        : stored.substr(zero + 1) == checkOf(text);
    r.doc = Data::parseBlock(bytes.data(), bytes.size(), path);
    if (!r.doc.isObject()) {
        r.doc = Json::Value();
        r.state = State::Damaged;
        return r;
    }
    if (!checked) eng::log("error : %s does not match its check", path.c_str());
    r.state = DocSchema::conform(r.doc) == 0 && checked ? State::Good : State::Repaired;
    return r;
}

void SaveFile::keepAside(const std::string& path, const Read& r, bool copy) {
    if (r.state != State::Damaged && r.state != State::Repaired) return;
    if (r.size == 0 && !r.folder) {
        // An empty file holds nothing to recover.
        eng::log("error : %s is empty", path.c_str());
        if (!copy) ::unlink(path.c_str());
        return;
    }
    eng::log("error : %s is damaged", path.c_str());
    std::string base = path + ".corrupt-" + std::to_string(eng::Clock::now());
    std::string target = base;
    std::error_code ec;
    for (int i = 1; fs::exists(fs::symlink_status(target, ec)) && i < 1000; ++i) target = base + "-" + std::to_string(i);
    bool ok;
    if (copy)
        ok = fs::copy_file(path, target, fs::copy_options::none, ec);
    else
        ok = std::rename(path.c_str(), target.c_str()) == 0;
    if (!ok) {
        eng::log("error : could not keep %s aside", path.c_str());
        return;
    }
    keptAside_.push_back(target);
    eng::log("---*** damaged save kept as %s ***---", target.c_str());
}

Json::Value SaveFile::load(Source* from) {
    keptAside_.clear();
    docGood_ = true;
    readOnly_ = false;
    backupBlocked_ = false;
    writeFailing_ = false;
    problem_ = Problem::None;
    auto result = [&](Source s, Json::Value v) {
        if (from) *from = s;
        return v;
    };

    Read file = read(path_);
    if (file.state == State::Good) {
        // The backup is not needed, but it is never overwritten when it cannot be read.
        std::string error;
        backupBlocked_ = !openable(backupPath(), error);
        if (backupBlocked_) eng::log("error : cannot read %s (%s); it is left as it is", backupPath().c_str(), error.c_str());
        return result(Source::File, std::move(file.doc));
    }
    Read bak = read(backupPath());

    if (file.state == State::Unreadable || bak.state == State::Unreadable) {
        // Progress exists that we cannot see: say so, touch nothing, write nothing. The best
        // document that did read is shown meanwhile.
        const bool main = file.state == State::Unreadable;
        eng::log("error : the game cannot read its save %s (%s); it is left as it is and nothing is saved",
                 main ? path_.c_str() : backupPath().c_str(), main ? file.error.c_str() : bak.error.c_str());
        readOnly_ = true;
        problem_ = Problem::Unreadable;
        if (bak.state == State::Good) return result(Source::Backup, std::move(bak.doc));
        docGood_ = false;
        if (file.state == State::Repaired) return result(Source::File, std::move(file.doc));
        if (bak.state == State::Repaired) return result(Source::Backup, std::move(bak.doc));
        docGood_ = true;
        return result(Source::None, Json::Value());
    }

    if (bak.state == State::Good) {
        keepAside(path_, file, false);
        eng::log("---*** save restored from %s ***---", backupPath().c_str());
        return result(Source::Backup, std::move(bak.doc));
    }
    // No good file: play on with the newest document that could be repaired.
    if (file.state == State::Repaired) {
        docGood_ = false;
        keepAside(path_, file, true);
        keepAside(backupPath(), bak, false);
        eng::log("---*** save repaired from %s ***---", path_.c_str());
        return result(Source::File, std::move(file.doc));
    }
    if (bak.state == State::Repaired) {
        docGood_ = false;
        keepAside(path_, file, false);
        keepAside(backupPath(), bak, true);
        eng::log("---*** save repaired from %s ***---", backupPath().c_str());
        return result(Source::Backup, std::move(bak.doc));
    }
    keepAside(path_, file, false);
    keepAside(backupPath(), bak, false);
    return result(Source::None, Json::Value());
}

bool SaveFile::write(const std::string& text, bool good) {
    // Each failure is logged when it starts, not again on every later save while it lasts.
    if (readOnly_) {
        if (!writeFailing_) eng::log("error : save not written: %s could not be read at start", path_.c_str());
        writeFailing_ = true;
        return false;
    }
    std::string stored = text;
    stored += '\0';
    stored += checkOf(text);
    std::vector<unsigned char> bytes(stored.begin(), stored.end());
    CEncrpyDecrpyMgr::EncrpyData(bytes.data(), bytes.size());
    if (!eng::FileUtils::writeFileAtomic(path_, bytes.data(), bytes.size())) {
        if (!writeFailing_) eng::log("error : could not write %s", path_.c_str());
        writeFailing_ = true;
        if (problem_ == Problem::None) problem_ = Problem::NotWritten;
        return false;
    }
    if (writeFailing_) eng::log("---*** %s written again ***---", path_.c_str());
    writeFailing_ = false;
    if (good && docGood_ && !backupBlocked_ &&
        !eng::FileUtils::writeFileAtomic(backupPath(), bytes.data(), bytes.size()))
        eng::log("error : could not update the backup %s", backupPath().c_str());
    return true;
}
