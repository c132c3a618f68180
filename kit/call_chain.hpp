#pragma once
// The call chain that the failure path shows: one level for each call that led to an error. The
// kit's routines mark themselves (KIT_FRAME, in failure.hpp); the program's procedures become
// levels without a line of their own code, through a defaulted last parameter of type CalledFrom,
// which the compiler fills in with the calling function and the line of the call.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kit {

// One level of the calls that led to an error, pushed on construction and popped on destruction.
// No allocation: a frame only links to the one outside it. The names must outlive the frame.
class CallFrame {
public:
    // A routine of the kit at a line of its own source, shown as "scope.name". A frame that runs
    // a callback names the function that bound it (`binder`; none: unknown or a plain function).
    CallFrame(std::string_view name, int line, std::string_view scope = {},
              const char* binder = nullptr) noexcept;
    ~CallFrame();
    CallFrame(const CallFrame&) = delete;
    CallFrame& operator=(const CallFrame&) = delete;

private:
    friend class CalledFrom;
    friend std::vector<std::string> callChain();
    friend struct UnwoundFrames;
    struct CallerLevel {};
    CallFrame(CallerLevel, const char* function, int line) noexcept;

    std::string_view name_;   // empty: a level that the chain leaves out, having no name to show
    std::string_view scope_;  // shown before the name, as in "Main.EVENTS"
    int line_;
    const char* binder_;
    int pendingExceptions_;  // exceptions in flight at construction: more at destruction is unwinding
    const CallFrame* outer_;
};

// The level of the caller: a procedure that takes `kit::CalledFrom = {}` as its last parameter
// (and never names it) is called from the function and line that the compiler fills in, for as
// long as the call lasts. A lambda is named after the function that bound it as the callback the
// kit is running; any other lambda has no name to show and is left out.
class CalledFrom {
public:
    CalledFrom(const char* function = __builtin_FUNCTION(), int line = __builtin_LINE()) noexcept;
    CalledFrom(const CalledFrom&) = delete;
    CalledFrom& operator=(const CalledFrom&) = delete;

private:
    CallFrame frame_;
};

// A callback of the program, which remembers the function in which it was bound: there a lambda
// is written, and so that is the name under which the chain shows it.
class Callback {
public:
    Callback() = default;
    template <typename F>
    requires(std::is_invocable_v<F&> && !std::is_same_v<std::remove_cvref_t<F>, Callback>)
        Callback(F action, const char* boundIn = __builtin_FUNCTION())
        : action_(std::move(action)), boundIn_(std::is_pointer_v<F> ? nullptr : boundIn) {}

    explicit operator bool() const { return static_cast<bool>(action_); }
    void operator()() const { action_(); }
    // None for a plain function, which the chain names by itself.
    const char* boundIn() const { return boundIn_; }

private:
    std::function<void()> action_;
    const char* boundIn_ = nullptr;
};

}  // namespace kit
