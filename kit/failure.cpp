#include "kit/failure.hpp"

#include <array>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "kit/error_log.hpp"
#include "kit/kit_core.hpp"
#include "kit/text_date.hpp"

namespace kit {

// ---- The call chain ---------------------------------------------------------------------------

namespace {

thread_local const CallFrame* t_innermost = nullptr;

}  // namespace

// The frames that an exception in flight has unwound so far, innermost first: by the time a
// catch block runs they are gone from the stack, yet they are where the error arose. Kept in a
// fixed array, since they are recorded inside destructors during unwinding, where nothing may throw.
struct UnwoundFrames {
    struct Level {
        std::string_view name, scope;
        int line;
        const CallFrame* outer;
    };
    static constexpr std::size_t kMost = 32;
    std::array<Level, kMost> levels;
    std::size_t count = 0;

    void record(const CallFrame& frame) noexcept {
        // A trail that does not end just inside this frame belongs to an exception already handled.
        if (count > 0 && levels[count - 1].outer != &frame) count = 0;
        if (count == kMost) {
            levels[count - 1].outer = frame.outer_;  // keep the innermost levels, stay joined
            return;
        }
        levels[count++] = {frame.name_, frame.scope_, frame.line_, frame.outer_};
    }
    // The trail of the exception being handled by a catch block inside the innermost live frame.
    std::size_t takeFor(const CallFrame* innermost) noexcept {
        const std::size_t taken = count > 0 && levels[count - 1].outer == innermost ? count : 0;
        count = 0;
        return taken;
    }
};

namespace {

thread_local UnwoundFrames t_unwound;

// A level without a name is left out.
void addChainLine(std::vector<std::string>& chain, std::string_view scope, std::string_view name, int line) {
    if (name.empty()) return;
    std::string text = "Called from ";
    if (!scope.empty()) text.append(scope).append(".");
    chain.push_back(text.append(name).append("(").append(std::to_string(line)).append(")"));
}

constexpr std::string_view kLambda = "operator()";  // what the compiler calls every lambda

// The name of a caller's level. A lambda that the kit is running as a callback (the frame just
// outside runs it) goes by the function that bound it; another lambda, by no name.
std::string_view callerName(const char* function, const char* outerBinder) {
    const std::string_view name = function;
    if (name != kLambda) return name;
    if (outerBinder == nullptr || outerBinder == kLambda) return {};
    return outerBinder;
}

}  // namespace

CallFrame::CallFrame(std::string_view name, int line, std::string_view scope, const char* binder) noexcept
    : name_(name),
      scope_(scope),
      line_(line),
      binder_(binder),
      pendingExceptions_(std::uncaught_exceptions()),
      outer_(t_innermost) {
    if (pendingExceptions_ == 0) t_unwound.count = 0;  // nothing in flight: any trail is of a handled one
    t_innermost = this;
}

CallFrame::CallFrame(CallerLevel, const char* function, int line) noexcept
    : CallFrame(callerName(function, t_innermost != nullptr ? t_innermost->binder_ : nullptr), line) {}

CallFrame::~CallFrame() {
    if (std::uncaught_exceptions() > pendingExceptions_) t_unwound.record(*this);
    t_innermost = outer_;
}

CalledFrom::CalledFrom(const char* function, int line) noexcept
    : frame_(CallFrame::CallerLevel{}, function, line) {}

std::vector<std::string> callChain() {
    std::vector<std::string> chain;
    for (const CallFrame* frame = t_innermost; frame != nullptr; frame = frame->outer_)
        addChainLine(chain, frame->scope_, frame->name_, frame->line_);
    return chain;
}

// ---- Messages ---------------------------------------------------------------------------------

std::string versionText() {
    return "OKNO 1.0 Stable (" + std::to_string(sizeof(void*) * 8) + " bits)";
}

std::string runtimeMessage(const RuntimeError& error) {
    std::string text = error.severity > Severity::Warning ? "Error" : "Warning";
    text += " " + (error.subsystem.empty() ? std::string("???") : error.subsystem);
    text += "/" + (error.subcode ? std::to_string(*error.subcode) : std::string("???"));
    if (!error.description.empty()) text += "  " + error.description;
    if (!error.fileName.empty()) {
        text += ": " + error.fileName;
    } else if (!error.operation.empty()) {
        text += ": " + error.operation;
    }
    if (error.systemCode != 0) text += " (DOS Error " + std::to_string(error.systemCode) + ")";
    return text;
}

namespace {

// The errors that the C++ run-time library raises, in the kit's own numbering.
struct Kind {
    int subcode;
    const char* english;
    const char* polish;
};
constexpr Kind kOutOfMemory{1, "Out of memory", "Brak pamięci"};
constexpr Kind kOutOfRange{2, "Index or value out of range", "Indeks lub wartość poza zakresem"};
constexpr Kind kTooLong{3, "Length limit exceeded", "Przekroczona dopuszczalna długość"};
constexpr Kind kBadArgument{4, "Invalid argument", "Nieprawidłowy argument"};
constexpr Kind kFileFailed{5, "File operation failed", "Błąd operacji na pliku"};
constexpr Kind kSystemFailed{6, "System error", "Błąd systemu"};
constexpr Kind kOther{9, "Run-time error", "Błąd wykonania"};

RuntimeError described(const Kind& kind, const std::exception& e) {
    const bool polish = sameName(Kit::current().settings().language, "PL");
    RuntimeError error;
    error.subsystem = "STD";
    error.subcode = kind.subcode;
    error.description = polish ? kind.polish : kind.english;
    error.operation = e.what();
    return error;
}

std::string dateLine() {
    return "Date:" + DTOC(DATE()) + "  " + "Time: " + TIME();
}

// Set while the error box is open: its own event loop goes on running callbacks, and one that fails
// then must not stack a second box on the first. Cleared again when the headless exit unwinds.
thread_local bool t_failing = false;

struct Failing {
    Failing() { t_failing = true; }
    ~Failing() { t_failing = false; }
    Failing(const Failing&) = delete;
    Failing& operator=(const Failing&) = delete;
};

[[noreturn]] void endProcess(const std::vector<std::string>& entryLines, const std::string& boxText) {
    Platform& platform = Kit::current().platform();
    errorlog::append(errorlog::entry(entryLines));
    if (!t_failing) {
        const Failing failing;
        platform.messageBox(MessageKind::Error, boxText, "Program Error");
    }
    platform.exitProcess(1);
    std::abort();  // a backend's exit does not come back
}

void addChain(std::vector<std::string>& entryLines, std::string& boxText,
              const std::vector<std::string>& chain) {
    for (const std::string& line : chain) {
        entryLines.push_back(line + OSNEWLINE());
        boxText += line + OSNEWLINE();
    }
}

[[noreturn]] void runtimeFailure(const RuntimeError& error, const std::vector<std::string>& chain) {
    const std::string message = runtimeMessage(error);
    std::vector<std::string> entryLines{"<p class=\"updated\">" + dateLine(), message + "</p>"};
    std::string boxText = message + OSNEWLINE() + OSNEWLINE();
    addChain(entryLines, boxText, chain);
    endProcess(entryLines, boxText);
}

}  // namespace

RuntimeError describeCurrentException() {
    try {
        throw;
    } catch (const std::bad_alloc& e) {
        return described(kOutOfMemory, e);
    } catch (const std::out_of_range& e) {
        return described(kOutOfRange, e);
    } catch (const std::length_error& e) {
        return described(kTooLong, e);
    } catch (const std::invalid_argument& e) {
        return described(kBadArgument, e);
    } catch (const std::filesystem::filesystem_error& e) {
        RuntimeError error = described(kFileFailed, e);
        const std::u8string path = e.path1().u8string();
        error.fileName.assign(path.begin(), path.end());
        error.systemCode = e.code().value();
        return error;
    } catch (const std::system_error& e) {
        RuntimeError error = described(kSystemFailed, e);
        error.systemCode = e.code().value();
        return error;
    } catch (const std::exception& e) {
        return described(kOther, e);
    } catch (...) {
        // Not one of the library's: nothing is known of it but that it was thrown.
        const bool polish = sameName(Kit::current().settings().language, "PL");
        RuntimeError error;
        error.description = polish ? "Nieznany błąd" : "Unknown error";
        return error;
    }
}

// ---- The two forms ----------------------------------------------------------------------------

void kitError(const std::string& message) {
    const std::vector<std::string> chain = callChain();
    std::vector<std::string> entryLines{dateLine(), "Error: " + versionText(), message};
    std::string boxText = versionText() + OSNEWLINE() + message + OSNEWLINE() + OSNEWLINE();
    addChain(entryLines, boxText, chain);
    endProcess(entryLines, boxText);
}

void runtimeError(const RuntimeError& error) {
    runtimeFailure(error, callChain());
}

void failOnCurrentException() {
    try {
        throw;
    } catch (const ProcessExit&) {
        throw;
    } catch (...) {
    }
    // The frames the exception left on its way out, then the ones still standing.
    std::vector<std::string> chain;
    const std::size_t unwound = t_unwound.takeFor(t_innermost);
    for (std::size_t i = 0; i < unwound; ++i) {
        const UnwoundFrames::Level& level = t_unwound.levels[i];
        addChainLine(chain, level.scope, level.name, level.line);
    }
    for (std::string& line : callChain()) chain.push_back(std::move(line));
    runtimeFailure(describeCurrentException(), chain);
}

void runStartProcedure(void (*procedure)()) {
    t_unwound.count = 0;  // a trail left by an exception handled before is no part of this run
    try {
        procedure();
    } catch (...) {
        failOnCurrentException();
    }
}

void installErrorHandler() {
    std::set_terminate([] {
        if (std::current_exception()) failOnCurrentException();
        std::abort();
    });
}

}  // namespace kit
