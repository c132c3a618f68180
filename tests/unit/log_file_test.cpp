// The error log's lock: a writer waits a moment for another one to finish its entry, and one that
// cannot get the lock, held too long or refused by the system, still appends its entry whole.
#include "kit/log_file.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#ifdef __linux__
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "child_process.hpp"
#endif

#include "kit/error_log.hpp"
#include "kit_fixture.hpp"

namespace {

using namespace std::chrono_literals;
using kit::errorlog::LogFile;

std::string logText() {
    std::ifstream in(kit::errorlog::kFileName, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

const std::string kFirst = "first<BR>\r\n<HR>\r\n";
const std::string kSecond = "second<BR>\r\n<HR>\r\n";
const std::string kThird = "third<BR>\r\n<HR>\r\n";

// The other writer keeps the lock, say a copy of the program that hangs in its entry: the entry goes
// in soon all the same (the window is frozen while it waits), and whole at the end, the head first
// into the empty log.
TEST(ErrorLogLock, AWriterThatCannotGetTheLockSoonAppendsItsEntryAllTheSame) {
    ScratchDirectory scratch;
    {
        LogFile other(kit::errorlog::kFileName);
        ASSERT_TRUE(other.isOpen());
        ASSERT_TRUE(other.lock(0ms));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(kit::errorlog::append(kFirst));
        EXPECT_TRUE(kit::errorlog::append(kSecond));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(logText(), kit::errorlog::head() + kFirst + kSecond);
        // The holder's own entry, written after, follows them.
        EXPECT_TRUE(other.append(kThird));
    }
    EXPECT_EQ(logText(), kit::errorlog::head() + kFirst + kSecond + kThird);
}

TEST(ErrorLogLock, AWriterWaitsForTheOtherToFinish) {
    ScratchDirectory scratch;
    auto other = std::make_unique<LogFile>(kit::errorlog::kFileName);
    ASSERT_TRUE(other->lock(0ms));
    ASSERT_TRUE(other->append(kit::errorlog::head() + kFirst.substr(0, 6)));
    std::thread finish([&] {
        std::this_thread::sleep_for(100ms);
        EXPECT_TRUE(other->append(kFirst.substr(6)));
        other.reset();  // closed: the lock goes with it
    });
    EXPECT_TRUE(kit::errorlog::append(kSecond, 5000ms));
    finish.join();
    EXPECT_EQ(logText(), kit::errorlog::head() + kFirst + kSecond);
}

#ifdef __linux__
// The architecture whose call numbers the filter below reads; 0: none known to this test.
#if defined(__x86_64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t kArch = AUDIT_ARCH_AARCH64;
#elif defined(__i386__)
constexpr std::uint32_t kArch = AUDIT_ARCH_I386;
#else
constexpr std::uint32_t kArch = 0;
#endif

// The system's flock fails with ENOLCK, as over a file system without locks: in a child process
// whose seccomp filter answers every flock so. The child prints its failures as usual and reports
// them through its exit status.
template <typename Scenario>
void withoutLocks(Scenario scenario) {
    sock_filter program[] = {
        // Calls numbered for another architecture pass: there the number names another call.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOLCK & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    inChildProcess(
        "without locks",
        [&filter] {
            if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0)
                return true;
            std::fprintf(stderr, "could not install the seccomp filter: %s\n", std::strerror(errno));
            return false;
        },
        scenario);
}
#endif

TEST(ErrorLogLock, AFileSystemWithoutLocksStillTakesTheEntries) {
#if defined(_WIN32)
    GTEST_SKIP() << "nothing short of another file system makes LockFileEx fail on a file that opened";
#elif !defined(__linux__)
    GTEST_SKIP() << "the lock call is made to fail through seccomp, which only Linux has";
#else
    if (kArch == 0) GTEST_SKIP() << "no seccomp architecture known to this test for this build";
    ScratchDirectory scratch;
    withoutLocks([] {
        const int probe = open(kit::errorlog::kFileName, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        ASSERT_NE(probe, -1) << std::strerror(errno);
        const int locked = flock(probe, LOCK_EX | LOCK_NB);
        const int error = errno;
        close(probe);
        ASSERT_EQ(locked, -1) << "the filter let flock through";
        ASSERT_EQ(error, ENOLCK) << std::strerror(error);

        const auto start = std::chrono::steady_clock::now();
        EXPECT_TRUE(kit::errorlog::append(kFirst));
        EXPECT_TRUE(kit::errorlog::append(kSecond));
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(logText(), kit::errorlog::head() + kFirst + kSecond);
    });
#endif
}

}  // namespace
