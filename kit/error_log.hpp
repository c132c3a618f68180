#pragma once
// The HTML error log "ErrorLog.Htm" in the current directory. It is only ever appended to, one whole
// entry per write under the file's lock (log_file.hpp), and the first writer into the empty file
// puts the head first, so copies of the program that fail at once neither write two heads nor
// overwrite each other's entries.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace kit::errorlog {

inline constexpr char kFileName[] = "ErrorLog.Htm";

// The three lines that open the log when it is created.
std::string head();

// An entry as the log holds it: each line without its trailing blanks, then "<BR>" and CR LF,
// and the closing rule last. A call-chain line brings its own CR LF, which stays before "<BR>".
std::string entry(const std::vector<std::string>& lines);

// How long a writer waits for another copy of the program to finish its entry.
inline constexpr std::chrono::milliseconds kLockPatience{5000};

// Appends the entry to the log in the current directory, creating the log when it does not exist
// and writing the head first into an empty one. False, and nothing written, when the log can be
// neither created nor opened, or when another writer holds it locked for longer than `patience`.
bool append(std::string_view entry, std::chrono::milliseconds patience = kLockPatience);

}  // namespace kit::errorlog
