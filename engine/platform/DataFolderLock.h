#pragma once

#include <string>

namespace eng {

// One game at a time on a data folder: an exclusive advisory lock on a file in it, held until
// the lock is released or the process ends (the system drops it with the process, however it
// ends, so a killed game never leaves the folder locked).
class DataFolderLock {
public:
    static constexpr const char* kFileName = "pairburst.lock";

    enum class Result { Held, Busy, Failed };

    DataFolderLock() = default;
    ~DataFolderLock() { release(); }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `folder` without waiting: Busy when another process holds it, Failed
    // (with the reason in `error`) when the lock file cannot be opened. Nothing else in the
    // folder is touched either way.
    Result acquire(const std::string& folder, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace eng
