#pragma once
// The HTML error log "ErrorLog.Htm" in the current directory. It is only ever appended to, one whole
// entry per write, so copies of the program that fail at once never write into each other's
// entries. The first writer into the empty file puts the head first; the file's lock (log_file.hpp)
// keeps that head single where the lock can be had.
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

// How long a writer waits for another copy of the program to finish its entry. That copy holds the
// lock for one look at the size and one write, well under this even on a network share; one that
// holds it longer is stuck, and the failing program's window stays frozen for as long as it waits.
inline constexpr std::chrono::milliseconds kLockPatience{250};

// Appends the entry to the log in the current directory, creating the log when it does not exist
// and writing the head first into an empty one. Without the lock (another writer keeps it past
// `patience`, or the file system locks nothing) the entry goes in all the same, whole at the end.
// False when the log can be neither created nor opened (nothing is written then), or the write fails.
bool append(std::string_view entry, std::chrono::milliseconds patience = kLockPatience);

}  // namespace kit::errorlog
