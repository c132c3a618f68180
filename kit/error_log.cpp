#include "kit/error_log.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <thread>

#ifdef _WIN32
#include <io.h>
#include <sys/locking.h>
#else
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
constexpr int kAppend = _O_WRONLY | _O_APPEND | _O_BINARY;
constexpr int kCreate = _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY;
int openFile(const char* name, int flags) { return _open(name, flags, _S_IREAD | _S_IWRITE); }
long writeSome(int fd, const char* data, std::size_t size) {
    return _write(fd, data, static_cast<unsigned>(size));
}
void closeFile(int fd) { _close(fd); }
#else
constexpr int kAppend = O_WRONLY | O_APPEND | O_CLOEXEC;
constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC;
int openFile(const char* name, int flags) { return open(name, flags, 0666); }
long writeSome(int fd, const char* data, std::size_t size) { return write(fd, data, size); }
void closeFile(int fd) { close(fd); }
#endif

class File {
public:
    File(const char* name, int flags) : fd_(openFile(name, flags)) {}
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

#ifdef _WIN32
// The Windows runtime appends in two steps, a seek to the end and a write, so another copy could
// write in between and be overwritten. A lock on one byte far past any real end of the log makes
// the pair one step for every copy that appends through here; the log itself stays readable.
class AppendLock {
public:
    explicit AppendLock(int fd) : fd_(fd) {
        for (int attempt = 0; attempt < 5000 && !locked_; ++attempt) {
            locked_ = atLockByte() && _locking(fd_, _LK_NBLCK, 1) == 0;
            if (!locked_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~AppendLock() {
        if (locked_ && atLockByte()) _locking(fd_, _LK_UNLCK, 1);
    }
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

private:
    static constexpr long kLockByte = 0x7FFFFFF0L;  // _locking takes a 32-bit position
    bool atLockByte() const { return _lseek(fd_, kLockByte, SEEK_SET) == kLockByte; }
    int fd_;
    bool locked_ = false;
};
#else
// Every write of a descriptor opened for appending lands at the end in one step.
class AppendLock {
public:
    explicit AppendLock(int /*fd*/) {}
};
#endif

bool appendTo(const File& log, std::string_view data) {
    const AppendLock lock(log.fd());
    return log.writeAll(data);
}

// A name in the current directory that no other copy, and no other thread, is using.
std::string draftName(int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const auto mark = ticks ^ (static_cast<std::uint64_t>(counter++) << 48) ^ static_cast<std::uint64_t>(attempt);
    return std::string(kFileName) + "." + std::to_string(mark) + ".tmp";
}

// The log appears with its head already in it: the head goes into a draft of this copy's own, which
// is then linked in under the log's name. When another copy's link came first, this one's fails
// and the other's head stands. Where the file system has no links, an exclusive create stands in.
void createWithHead() {
    const std::string head = errorlog::head();
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string draft = draftName(attempt);
        {
            const File file(draft.c_str(), kCreate);
            if (!file.open()) {
                if (errno == EEXIST) continue;
                return;  // the folder takes no new file, so neither can the log be created
            }
            if (!file.writeAll(head)) {
                std::error_code ignored;
                std::filesystem::remove(draft, ignored);
                return;
            }
        }
        std::error_code linkError, ignored;
        std::filesystem::create_hard_link(draft, kFileName, linkError);
        std::filesystem::remove(draft, ignored);
        if (linkError && !std::filesystem::exists(kFileName, ignored)) {
            const File log(kFileName, kCreate);
            if (log.open()) log.writeAll(head);
        }
        return;
    }
}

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
    {
        const File log(kFileName, kAppend);
        if (log.open()) return appendTo(log, entry);
        if (errno != ENOENT) return false;  // there, but not ours to write: read-only, a folder
    }
    createWithHead();
    const File log(kFileName, kAppend);
    return log.open() && appendTo(log, entry);
}

}  // namespace kit::errorlog
