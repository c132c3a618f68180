// The error log's file on Windows: a handle that may append but not write in place, so that every
// write goes to the end of the file in one step, and a lock on one byte far past any real end, which keeps
// the other writers out and leaves the log itself readable. Locks belong to the handle, so two opens in the
// same process keep each other out too.
#include "kit/log_file.hpp"

#include <windows.h>

#include <algorithm>
#include <string>

#include "kit/utf.hpp"

namespace kit::errorlog {

namespace {

constexpr DWORD kLockByte = 0x7FFFFFF0;

HANDLE handleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t openLog(const char* name) {
    const std::u16string path = toUtf16(name);
    const std::wstring wide(path.begin(), path.end());
    // Read access as well: the system locks only a handle that may read or write.
    HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    return file == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(file);
}

}  // namespace

LogFile::LogFile(const char* name) : handle_(openLog(name)) {}

LogFile::~LogFile() {
    if (handle_ == -1) return;
    if (locked_) {
        OVERLAPPED at{};
        at.Offset = kLockByte;
        UnlockFileEx(handleOf(handle_), 0, 1, 0, &at);
    }
    CloseHandle(handleOf(handle_));
}

bool LogFile::isOpen() const {
    return handle_ != -1;
}

bool LogFile::lock(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!locked_) {
        OVERLAPPED at{};
        at.Offset = kLockByte;
        if (LockFileEx(handleOf(handle_), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &at)) {
            locked_ = true;
        } else {
            if (GetLastError() != ERROR_LOCK_VIOLATION || std::chrono::steady_clock::now() >= deadline)
                return false;
            Sleep(1);
        }
    }
    return true;
}

long long LogFile::size() const {
    LARGE_INTEGER size{};
    return GetFileSizeEx(handleOf(handle_), &size) ? static_cast<long long>(size.QuadPart) : -1;
}

bool LogFile::append(std::string_view data) {
    while (!data.empty()) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 20));
        DWORD written = 0;
        if (!WriteFile(handleOf(handle_), data.data(), chunk, &written, nullptr) || written == 0)
            return false;
        data.remove_prefix(written);
    }
    return true;
}

}  // namespace kit::errorlog
