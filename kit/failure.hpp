#pragma once
// The failure path: the one way in which an error that the program cannot go on from ends. An
// entry goes to the error log, the box "Program Error" shows the error, the process ends with 1.
// The call chain that both show is made of cheap frames on the stack (call_chain.hpp).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/call_chain.hpp"

namespace kit {

// ---- The call chain ---------------------------------------------------------------------------

#define KIT_FRAME_JOIN2(a, b) a##b
#define KIT_FRAME_JOIN(a, b) KIT_FRAME_JOIN2(a, b)
// Marks the enclosing block as a level of the call chain, at this line.
#define KIT_FRAME(name) const ::kit::CallFrame KIT_FRAME_JOIN(kitFrame, __LINE__)((name), __LINE__)
// The same for a block that runs `callback`, so that the callback's lambda is named after its binder.
#define KIT_FRAME_RUNNING(scope, name, callback) \
    const ::kit::CallFrame KIT_FRAME_JOIN(kitFrame, __LINE__)((name), __LINE__, (scope), (callback).boundIn())

// The chain as it stands, innermost first: "Called from NAME(LINE)" for each level.
std::vector<std::string> callChain();

// ---- Errors -----------------------------------------------------------------------------------

// "OKNO 1.0 Stable (64 bits)", with the width of this build.
std::string versionText();

enum class Severity { WhoCares, Warning, Error, Catastrophic };

// An error that the run-time library raised, described as the run-time form of the failure
// path tells it. Empty texts and a missing subcode are "none".
struct RuntimeError {
    Severity severity = Severity::Error;
    std::string subsystem;
    std::optional<int> subcode;
    std::string description;
    std::string fileName;
    std::string operation;
    int systemCode = 0;
};

// The message line of a run-time error: "Error STD/2  <description>: <file or operation>".
std::string runtimeMessage(const RuntimeError& error);

// The exception being handled (call only inside a catch block), described in the language of
// the run-time messages.
RuntimeError describeCurrentException();

// An error that the kit found itself (an undefined name, a faulty definition): the kit form.
[[noreturn]] void kitError(const std::string& message);
// An error that the run-time library raised: the run-time form.
[[noreturn]] void runtimeError(const RuntimeError& error);
// Call only inside a catch block: the exception being handled takes the run-time form, with the
// frames it unwound at the head of the chain. ProcessExit, an ordinary end, passes on unchanged.
[[noreturn]] void failOnCurrentException();

// Runs the start procedure; an exception that escapes it takes the run-time form. The procedure's
// own level comes from the calls it makes (its line is that of the call), as every program level.
void runStartProcedure(void (*procedure)());

// From now on an exception that nothing catches takes the run-time form, not std::terminate's.
void installErrorHandler();

}  // namespace kit
