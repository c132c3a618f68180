#include "kit/error_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#ifdef _WIN32
#include <io.h>
#include <sys/locking.h>

#include <chrono>
#include <thread>
#else
#include <sys/file.h>
#include <unistd.h>
#endif

namespace kit::errorlog {

namespace {

constexpr char kTitle[] = "OKNO Errorlog File";
constexpr char kStyle[] =
    "<style> body{ font-family: sans-serif;background-color: #ffffff;font-size: 75%;color: #000000;}"
    "h1{font-family: sans-serif;font-size: 150%;color: #0000cc;font-weight: bold;background-color: #f0f0f0;}"
    ".updated{font-family: sans-serif;color: #cc0000;font-size: 110%;}"
    ".normaltext{font-family: sans-serif;font-size: 100%;color: #000000;font-weight: normal;"
    "text-transform: none;text-decoration: none;}</style>";
constexpr char kNewline[] = "\r\n";

// The C runtime's descriptor calls of each build. Binary, so that CR LF reaches the file as written.
#ifdef _WIN32
constexpr int kOpen = _O_WRONLY | _O_APPEND | _O_CREAT | _O_BINARY;
int openFile(const char* name) {
    return _open(name, kOpen, _S_IREAD | _S_IWRITE);
}
long writeSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(size));
}
long long sizeOf(int fd) {
    return _filelengthi64(fd);
}
void closeFile(int fd) {
    _close(fd);
}
#else
constexpr int kOpen = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC;
int openFile(const char* name) {
    return open(name, kOpen, 0666);
}
long writeSome(int fd, const char* data, std::size_t size) {
    return write(fd, data, size);
}
long long sizeOf(int fd) {
    struct stat info {};
    return fstat(fd, &info) == 0 ? static_cast<long long>(info.st_size) : -1;
}
void closeFile(int fd) {
    close(fd);
}
#endif

class File {
public:
    explicit File(const char* name) : fd_(openFile(name)) {}
    ~File() {
        if (fd_ >= 0) closeFile(fd_);
    }
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool open() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    bool writeAll(std::string_view data) const {
        while (!data.empty()) {
            const long written = writeSome(fd_, data.data(), data.size());
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            data.remove_prefix(static_cast<std::size_t>(written));
        }
        return true;
    }

private:
    int fd_;
};

// Every copy that writes the log holds this lock from the look at its size to the end of its write.
// So only the first writer of an empty log writes the head, and, on Windows, whose runtime appends in
// two steps (a seek to the end, then the write), no copy can write in between and be overwritten.
#ifdef _WIN32
class WriteLock {
public:
    explicit WriteLock(int fd) : fd_(fd) {
        for (int attempt = 0; attempt < 5000 && !locked_; ++attempt) {
            locked_ = atLockByte() && _locking(fd_, _LK_NBLCK, 1) == 0;
            if (!locked_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~WriteLock() {
        if (locked_ && atLockByte()) _locking(fd_, _LK_UNLCK, 1);
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    // One byte far past any real end: the lock keeps the log itself readable. _locking takes a
    // 32-bit position.
    static constexpr long kLockByte = 0x7FFFFFF0L;
    bool atLockByte() const { return _lseek(fd_, kLockByte, SEEK_SET) == kLockByte; }
    int fd_;
    bool locked_ = false;
};
#else
// flock belongs to the open file, not to the process, so it also keeps threads apart.
class WriteLock {
public:
    explicit WriteLock(int fd) : fd_(fd) {
        while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~WriteLock() { flock(fd_, LOCK_UN); }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    int fd_;
};
#endif

}  // namespace

std::string head() {
    return std::string("<HTML><HEAD><TITLE>") + kTitle + "</TITLE></HEAD>" + kStyle + "<BODY>" + kNewline +
           "<H1 Align=Center>" + kTitle + "</H1><BR>" + kNewline + "<HR>" + kNewline;
}

std::string entry(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        const auto end = line.find_last_not_of(' ');
        out.append(line, 0, end == std::string::npos ? 0 : end + 1);
        out += "<BR>";
        out += kNewline;
    }
    out += "<HR>";
    out += kNewline;
    return out;
}

bool append(std::string_view entry) {
    const File log(kFileName);
    if (!log.open()) return false;  // a read-only file, a folder in its place, a closed folder
    const WriteLock lock(log.fd());
    if (sizeOf(log.fd()) == 0) return log.writeAll(head() + std::string(entry));
    return log.writeAll(entry);
}

}  // namespace kit::errorlog
