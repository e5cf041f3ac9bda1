#include "engine/storage/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace eng {

namespace fs = std::filesystem;

FileUtils* FileUtils::getInstance() {
    static FileUtils instance;
    return &instance;
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_.clear();
    for (auto& p : paths) addSearchPath(p);
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::string p = path;
    if (!p.empty() && p.back() != '/') p += '/';
    if (front)
        searchPaths_.insert(searchPaths_.begin(), p);
    else
        searchPaths_.push_back(p);
}

void FileUtils::setWritablePath(const std::string& path) {
    writablePath_ = path;
    if (!writablePath_.empty() && writablePath_.back() != '/') writablePath_ += '/';
    if (!writablePath_.empty()) createDirectories(writablePath_);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) return "";
    std::error_code ec;
    if (name.front() == '/') return fs::is_regular_file(name, ec) ? name : "";
    for (const auto& dir : searchPaths_) {
        std::string candidate = dir + name;
        if (fs::is_regular_file(candidate, ec)) return candidate;
    }
    if (searchPaths_.empty() && fs::is_regular_file(name, ec)) return name;
    return "";
}

bool FileUtils::isFileExist(const std::string& name) const { return !fullPathForFilename(name).empty(); }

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
    if (size > 0 && !in.read(reinterpret_cast<char*>(out.data()), size)) {
        out.clear();
        log("Get data from file(%s) failed!", name.c_str());
        return false;
    }
    if (decodeFlag == 0 && decoder_ && !out.empty()) decoder_(out.data(), out.size());
    return true;
}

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

bool FileUtils::writeFileAtomic(const std::string& path, const void* data, std::size_t length) {
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log("error : cannot write %s: %s", tmp.c_str(), std::strerror(errno));
        return false;
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t left = length;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            log("error : cannot write %s: %s", tmp.c_str(), std::strerror(errno));
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        log("error : cannot flush %s: %s", tmp.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        log("error : cannot replace %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
        return false;
    }
    // Make the rename itself durable.
    std::string dir = fs::path(path).parent_path().string();
    int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    if (g_writeListener) g_writeListener(path);
    return true;
}

}  // namespace eng
