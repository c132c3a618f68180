// The error log's file on a POSIX system: O_APPEND writes and flock, which belongs to the open
// file and so also keeps apart two opens of the same process.
#include "kit/log_file.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace kit::errorlog {

namespace {
int fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}
}  // namespace

LogFile::LogFile(const char* name) : handle_(open(name, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666)) {}

LogFile::~LogFile() {
    if (handle_ < 0) return;
    if (locked_) flock(fd(handle_), LOCK_UN);
    close(fd(handle_));
}

bool LogFile::isOpen() const {
    return handle_ >= 0;
}

bool LogFile::lock(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!locked_) {
        if (flock(fd(handle_), LOCK_EX | LOCK_NB) == 0) {
            locked_ = true;
        } else if (errno != EINTR) {
            if (errno != EWOULDBLOCK || std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    return true;
}

long long LogFile::size() const {
    struct stat info {};
    return fstat(fd(handle_), &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}

bool LogFile::append(std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = write(fd(handle_), data.data(), data.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace kit::errorlog
