#pragma once
// The error log's file as the operating system keeps it: opened for appending only, so that each
// write lands at the end whole, created when it is missing, and locked, where the file system
// allows, against every other writer while an entry goes in. The build takes the one of its
// system: kit/win32/log_file.cpp on Windows, kit/posix/log_file.cpp elsewhere.
#include <chrono>
#include <cstdint>
#include <string_view>

namespace kit::errorlog {

class LogFile {
public:
    explicit LogFile(const char* name);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // False when the file can be neither created nor opened for writing.
    bool isOpen() const;
    // Takes the write lock, which keeps out every other open of the file, in this process or in
    // another, waiting for it at most `patience`. False when another writer still holds it, or
    // at once when the lock call fails otherwise (a file system without locks); the file may be
    // appended to all the same.
    bool lock(std::chrono::milliseconds patience);
    // The file's size in bytes; -1 when it cannot be told.
    long long size() const;
    // Writes all of `data` at the end of the file, in one write unless the system takes less
    // (a full disk); false when not all of it went in.
    bool append(std::string_view data);

private:
    std::intptr_t handle_;  // the system's descriptor or handle of the open file; -1: none
    bool locked_ = false;
};

}  // namespace kit::errorlog
