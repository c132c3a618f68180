// The failure path over the headless window system: the messages for undefined names, the entry
// and the box of both forms, the log's head and appending, a log that cannot be written, and
// exceptions out of callbacks and out of the start procedure. (A division by zero is no failure:
// amount_test.cpp holds it.)
#include "kit/failure.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifndef _WIN32
#include <grp.h>
#include <unistd.h>

#include "child_process.hpp"
#endif

#include "kit/error_log.hpp"
#include "kit_fixture.hpp"
#include "tests/common/error_log_head.hpp"

namespace {

namespace fs = std::filesystem;

const std::string kVersion = sizeof(void*) == 8 ? "OKNO 1.0 Stable (64 bits)" : "OKNO 1.0 Stable (32 bits)";
const std::string kVersionLine = "Error: " + kVersion + "<BR>\r\n";  // as the log holds it

// The line numbers of a chain follow the kit's sources; the tests hold them to digits only.
std::string anyLines(const std::string& text) {
    static const std::regex number(R"(\(\d+\))");
    return std::regex_replace(text, number, "(#)");
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

constexpr int kF2 = 0x71;

kit::headless::HeadlessPlatform* g_platform = nullptr;
bool g_released = false;

// The window "Main" with a notification-area icon, a release callback that must never run on the
// failure path, and F2 bound to `action`; shown and active.
void defineActiveMain(kit::Callback action) {
    kit::SETDEFAULTWINDOWNAME("Main");
    kit::WindowDef def;
    def.title = "TORVAK DORVEL";
    def.width = 400;
    def.height = 400;
    def.mainWindow = true;
    def.notifyIcon = "p32x6x3b.ico";
    def.onRelease = [] { g_released = true; };
    kit::DEFINEWINDOW(def);
    kit::DEFINEHOTKEY({"", 0, kF2, std::move(action)});
    kit::ENDWINDOW();
    kit::DOMETHOD("Main", "Activate");
}

// Every test runs in a fresh current folder of its own (the fixture's), where the log is written.
class Failure : public KitTest {
protected:
    void SetUp() override {
        kit::SETCENTURY("ON");
        kit::SET(kit::SET_DATEFORMAT, "dd-mm-yyyy");
        platform.clock = {2018, 3, 5, 9, 7, 3};
        g_platform = &platform;
        g_released = false;
    }
    void TearDown() override {
        std::error_code ignored;  // a test may have taken the folder's write permission
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    std::string log() const { return readFile(folder_ / "ErrorLog.Htm"); }

    // Permission bits do not stop root, and CI runs the tests as root: there the scenario runs in
    // a child process that first gives root up for the unprivileged user 65534, made owner of the
    // test's folder, so the bits stop it as they stop any user. The child prints its failures as
    // usual and reports them through its exit status. (Windows has no such user: in-process.)
    template <typename Scenario>
    void asUnprivilegedUser(Scenario scenario) {
#ifdef _WIN32
        scenario();
#else
        if (geteuid() != 0) return scenario();
        constexpr uid_t kNobody = 65534;
        ASSERT_EQ(chown(folder_.c_str(), kNobody, kNobody), 0) << std::strerror(errno);
        inChildProcess(
            "as user 65534",
            [] {
                if (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                    setresuid(kNobody, kNobody, kNobody) == 0)
                    return true;
                std::fprintf(stderr, "could not become user %u: %s\n", kNobody, std::strerror(errno));
                return false;
            },
            scenario);
#endif
    }

    // The process ended with code 1 after exactly one box "Program Error"; gives its text.
    template <typename Action>
    std::string failWith(Action action) {
        platform.boxes.clear();
        EXPECT_EQ(exitCodeOf(action), 1);
        EXPECT_EQ(platform.boxes.size(), 1u);
        if (platform.boxes.empty()) return {};
        EXPECT_EQ(platform.boxes[0].kind, kit::MessageKind::Error);
        EXPECT_EQ(platform.boxes[0].title, "Program Error");
        return platform.boxes[0].text;
    }

    const fs::path folder_ = scratch.path();
};

TEST_F(Failure, UndefinedNamesAreReportedAsTheCallerSpelledThem) {
    defineMain();  // defined, never activated
    struct Row {
        std::function<void()> call;
        const char* message;
        const char* chain;
    };
    const Row rows[] = {
        {[] { kit::GETPROPERTY("main", "lNope", "Value"); },
         "Control: lNope Of main Not defined. Program Terminated", "Called from GETPROPERTY(#)\r\n"},
        {[] { kit::SETPROPERTY("Okno", "LSingla", "Value", std::string("1")); },
         "Control: LSingla Of Okno Not defined. Program Terminated", "Called from SETPROPERTY(#)\r\n"},
        {[] { kit::SETPROPERTY("MAIN", "statusbax", "Item", 1, std::string("1")); },
         "Control: statusbax Of MAIN Not defined. Program Terminated", "Called from SETPROPERTY(#)\r\n"},
        {[] { kit::DOMETHOD("okno", "Center"); }, "Window: okno is not defined. Program terminated",
         "Called from DOMETHOD(#)\r\n"},
        {[] { kit::DOMETHOD("mAIN", "Release"); }, "Window: mAIN is not active. Program terminated",
         "Called from DOMETHOD(#)\r\n"},
        {[] { kit::DEFINELABEL({.name = "LNowy", .parent = "Nowe", .text = "x"}); },
         "Window: Nowe is not defined. Program terminated", "Called from DEFINELABEL(#)\r\n"},
        {[] { kit::DEFINEMASKEDTEXTBOX({.name = "TNowy", .parent = "Nowe", .mask = "999 999.99"}); },
         "Window: Nowe is not defined. Program terminated", "Called from DEFINEMASKEDTEXTBOX(#)\r\n"},
    };
    for (const Row& row : rows) {
        const std::string box = failWith(row.call);
        EXPECT_EQ(anyLines(box), kVersion + "\r\n" + row.message + "\r\n\r\n" + row.chain) << row.message;
    }
}

TEST_F(Failure, TheKitFormWritesItsEntryAndBoxAndEndsWithoutRelease) {
    const std::string box = failWith([] {
        kit::runStartProcedure([] {
            defineActiveMain([] { kit::SETPROPERTY("Main", "LNope", "Value", std::string("1")); });
            g_platform->window()->pressHotKey(0, kF2);
        });
    });
    EXPECT_EQ(anyLines(box), kVersion +
                                 "\r\nControl: LNope Of Main Not defined. Program Terminated\r\n\r\n"
                                 "Called from SETPROPERTY(#)\r\n"
                                 "Called from Main.EVENTS(#)\r\n");
    EXPECT_EQ(anyLines(log()), kHead + "Date:05-03-2018  Time: 09:07:03<BR>\r\n" + kVersionLine +
                                   "Control: LNope Of Main Not defined. Program Terminated<BR>\r\n"
                                   "Called from SETPROPERTY(#)\r\n<BR>\r\n"
                                   "Called from Main.EVENTS(#)\r\n<BR>\r\n"
                                   "<HR>\r\n");
    // No release: the release callback did not run and the icon was not taken away.
    EXPECT_FALSE(g_released);
    EXPECT_TRUE(main().notifyIcon);
}

TEST_F(Failure, AnExceptionOutOfACallbackTakesTheRunTimeForm) {
    const std::string box = failWith([] {
        kit::runStartProcedure([] {
            kit::SETLANGUAGE("PL");
            defineActiveMain([] {
                KIT_FRAME("WYLICZ");  // unwound by the exception, yet the level where it arose
                throw std::out_of_range("AT");
            });
            g_platform->window()->pressHotKey(0, kF2);
        });
    });
    EXPECT_EQ(anyLines(box),
              "Error STD/2  Indeks lub wartość poza zakresem: AT\r\n\r\n"
              "Called from WYLICZ(#)\r\n"
              "Called from Main.EVENTS(#)\r\n");
    EXPECT_EQ(anyLines(log()), kHead +
                                   "<p class=\"updated\">Date:05-03-2018  Time: 09:07:03<BR>\r\n"
                                   "Error STD/2  Indeks lub wartość poza zakresem: AT</p><BR>\r\n"
                                   "Called from WYLICZ(#)\r\n<BR>\r\n"
                                   "Called from Main.EVENTS(#)\r\n<BR>\r\n"
                                   "<HR>\r\n");
    EXPECT_FALSE(g_released);
    EXPECT_TRUE(main().notifyIcon);
}

TEST_F(Failure, AnExceptionOutOfTheStartProcedureTakesTheRunTimeForm) {
    const std::string box = failWith([] {
        kit::runStartProcedure([] {
            kit::SETLANGUAGE("PL");
            static_cast<void>(std::stoi("dochód"));
        });
    });
    // Raised by the start procedure itself, with no call in flight to place it: no level to show.
    EXPECT_EQ(box, "Error STD/4  Nieprawidłowy argument: stoi\r\n\r\n");
}

TEST_F(Failure, RunTimeErrorsAreDescribedInTheLanguageOfTheRunTimeMessages) {
    defineMain();
    struct Row {
        const char* language;
        std::function<void()> raise;
        const char* message;
    };
    const Row rows[] = {
        {"PL", [] { throw std::bad_alloc(); }, "Error STD/1  Brak pamięci: std::bad_alloc"},
        {"PL", [] { throw std::length_error("TEKST"); },
         "Error STD/3  Przekroczona dopuszczalna długość: TEKST"},
        {"PL", [] { static_cast<void>(std::stoi("x")); }, "Error STD/4  Nieprawidłowy argument: stoi"},
        {"EN", [] { static_cast<void>(std::stoi("x")); }, "Error STD/4  Invalid argument: stoi"},
        // A file error names the file rather than the operation, and carries the system's code.
        {"PL", [] { static_cast<void>(fs::file_size("brak.txt")); },
         "Error STD/5  Błąd operacji na pliku: brak.txt (DOS Error 2)"},
        {"PL", [] { throw std::runtime_error(""); }, "Error STD/9  Błąd wykonania"},
        {"EN", [] { throw std::runtime_error("ZAPIS"); }, "Error STD/9  Run-time error: ZAPIS"},
        {"PL", [] { throw 42; }, "Error \?\?\?/\?\?\?  Nieznany błąd"},
        {"EN", [] { throw 42; }, "Error \?\?\?/\?\?\?  Unknown error"},
    };
    for (const Row& row : rows) {
        kit::SETLANGUAGE(row.language);
        const std::string box = failWith([&] { kit.run(row.raise, kit.window("Main")); });
        EXPECT_EQ(anyLines(box), std::string(row.message) + "\r\n\r\nCalled from Main.EVENTS(#)\r\n");
    }
}

TEST(FailureMessage, IsBuiltFromThePartsOfTheError) {
    using kit::Severity;
    struct Row {
        kit::RuntimeError error;
        const char* message;
    };
    const Row rows[] = {
        {{Severity::Warning, "BASE", 1004, "Brak metody", "", "DODAJ", 0},
         "Warning BASE/1004  Brak metody: DODAJ"},
        {{Severity::WhoCares, "STD", 0, "", "", "OPEN", 0}, "Warning STD/0: OPEN"},
        {{Severity::Error, "TERM", 2016, "Błąd zapisu", "dane.dbf", "FWRITE", 32},
         "Error TERM/2016  Błąd zapisu: dane.dbf (DOS Error 32)"},
        {{Severity::Catastrophic, "", std::nullopt, "", "", "", 0}, "Error \?\?\?/\?\?\?"},
        {{Severity::Error, "", std::nullopt, "Opis", "", "", -5}, "Error \?\?\?/\?\?\?  Opis (DOS Error -5)"},
    };
    for (const Row& row : rows) EXPECT_EQ(kit::runtimeMessage(row.error), row.message);
}

TEST_F(Failure, TheHeadIsWrittenOnceAndLaterEntriesFollow) {
    failWith([] { kit::kitError("Pierwszy   "); });
    platform.clock = {2018, 3, 5, 23, 59, 59};
    failWith([] { kit::kitError("Drugi"); });
    // Trailing blanks leave the line in the log, not the text of the box.
    EXPECT_EQ(platform.boxes[0].text, kVersion + "\r\nDrugi\r\n\r\n");
    EXPECT_EQ(log(), kHead + "Date:05-03-2018  Time: 09:07:03<BR>\r\n" + kVersionLine +
                         "Pierwszy<BR>\r\n<HR>\r\n" + "Date:05-03-2018  Time: 23:59:59<BR>\r\n" +
                         kVersionLine + "Drugi<BR>\r\n<HR>\r\n");
}

TEST_F(Failure, AnExistingLogIsAppendedToAndNeverTruncated) {
    std::ofstream(folder_ / "ErrorLog.Htm", std::ios::binary) << "stary wpis\r\n";
    const std::string box = failWith([] { kit::kitError("Nowy"); });
    EXPECT_EQ(box, kVersion + "\r\nNowy\r\n\r\n");
    EXPECT_EQ(log(), "stary wpis\r\nDate:05-03-2018  Time: 09:07:03<BR>\r\n" + kVersionLine +
                         "Nowy<BR>\r\n<HR>\r\n");
}

TEST_F(Failure, AFailureWhileTheBoxIsOpenAddsItsEntryButNoSecondBox) {
    defineMain();
    platform.whileBoxOpen = [](const kit::headless::ShownBox&) {
        kit::SETPROPERTY("Main", "LDrugi", "Value", std::string("1"));  // a timer's callback, say
    };
    failWith([] { kit::SETPROPERTY("Main", "LPierwszy", "Value", std::string("1")); });
    const std::string entries = log().substr(kHead.size());
    EXPECT_NE(entries.find("Control: LPierwszy Of Main"), std::string::npos);
    EXPECT_NE(entries.find("Control: LDrugi Of Main"), std::string::npos);
}

// ---- A log that cannot be written: no entry, yet the box and the end ------------------------

TEST_F(Failure, AFolderInPlaceOfTheLogTakesNoEntry) {
    fs::create_directory(folder_ / "ErrorLog.Htm");
    const std::string box = failWith([] { kit::kitError("Bez dziennika"); });
    EXPECT_EQ(box, kVersion + "\r\nBez dziennika\r\n\r\n");
    EXPECT_TRUE(fs::is_directory(folder_ / "ErrorLog.Htm"));
    EXPECT_TRUE(fs::is_empty(folder_ / "ErrorLog.Htm"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

// Paths relative to the test's folder, the current directory, which the unprivileged user can
// reach even where it could not search the folders above it.
TEST_F(Failure, AReadOnlyLogTakesNoEntry) {
    asUnprivilegedUser([&] {
        const fs::path path = "ErrorLog.Htm";
        std::ofstream(path, std::ios::binary) << "stary wpis\r\n";
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        if (std::ofstream(path, std::ios::app)) {
#ifdef _WIN32
            GTEST_SKIP() << "Wine keeps the read-only attribute in the Unix permission bits, which do not "
                            "stop root";
#else
            FAIL() << "the permission bits do not stop the writes of user " << geteuid();
#endif
        }
        const std::string box = failWith([] { kit::kitError("Bez dziennika"); });
        EXPECT_EQ(box, kVersion + "\r\nBez dziennika\r\n\r\n");
        EXPECT_EQ(readFile(path), "stary wpis\r\n");
    });
}

TEST_F(Failure, AFolderWithoutWritePermissionGetsNoLog) {
    asUnprivilegedUser([&] {
        fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
        if (std::ofstream("probe")) {
            fs::remove("probe");
#ifdef _WIN32
            GTEST_SKIP() << "the read-only attribute of a Windows folder does not stop new files in it";
#else
            FAIL() << "the permission bits do not stop the writes of user " << geteuid();
#endif
        }
        const std::string box = failWith([] { kit::kitError("Bez dziennika"); });
        EXPECT_EQ(box, kVersion + "\r\nBez dziennika\r\n\r\n");
        EXPECT_FALSE(fs::exists("ErrorLog.Htm"));
    });
}

// Copies that fail at once: here threads, each with its own descriptor as a process would have.
TEST_F(Failure, EntriesWrittenAtOnceKeepOneHeadAndStayWhole) {
    constexpr int kWriters = 8, kEach = 40;
    auto entryOf = [](int writer, int n) {
        return "Date:05-03-2018  Time: 09:07:03<BR>\r\nwriter " + std::to_string(writer) + " entry " +
               std::to_string(n) + std::string(150, '.') + "<BR>\r\n<HR>\r\n";
    };
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int n = 0; n < kEach; ++n) EXPECT_TRUE(kit::errorlog::append(entryOf(w, n)));
        });
    for (std::thread& writer : writers) writer.join();

    const std::string all = log();
    ASSERT_EQ(all.compare(0, kHead.size(), kHead), 0) << "the log does not begin with its head";
    EXPECT_EQ(all.find(kHead, 1), std::string::npos) << "a second head";
    std::size_t total = kHead.size();
    for (int w = 0; w < kWriters; ++w)
        for (int n = 0; n < kEach; ++n) {
            const std::string one = entryOf(w, n);
            EXPECT_NE(all.find(one), std::string::npos) << "lost or split: writer " << w << " entry " << n;
            total += one.size();
        }
    EXPECT_EQ(all.size(), total);
    // Nothing but the log is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

}  // namespace
