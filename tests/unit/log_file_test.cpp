// The error log's lock: a writer waits for another one to finish its entry, and one that cannot get
// the lock in time writes nothing and says so, rather than writing into the other's entry.
#include "kit/log_file.hpp"

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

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

TEST(ErrorLogLock, AWriterThatCannotGetTheLockInTimeWritesNothing) {
    ScratchDirectory scratch;
    ASSERT_TRUE(kit::errorlog::append(kFirst));
    const std::string before = logText();
    ASSERT_EQ(before, kit::errorlog::head() + kFirst);
    {
        LogFile other(kit::errorlog::kFileName);  // another copy of the program, in its entry
        ASSERT_TRUE(other.isOpen());
        ASSERT_TRUE(other.lock(0ms));
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(kit::errorlog::append(kSecond, 50ms));
        EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
        EXPECT_EQ(logText(), before);
    }
    EXPECT_TRUE(kit::errorlog::append(kSecond, 50ms));
    EXPECT_EQ(logText(), before + kSecond);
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

}  // namespace
