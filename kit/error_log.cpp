#include "kit/error_log.hpp"

#include "kit/log_file.hpp"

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

bool append(std::string_view entry, std::chrono::milliseconds patience) {
    LogFile log(kFileName);
    if (!log.isOpen()) return false;  // a read-only file, a folder in its place, a closed folder
    // The lock, held from the look at the size to the end of the write, lets only the first writer
    // of an empty log write the head. Without it the entry still goes in, as one write on the
    // append-only file, which puts it at the end whole: a second head, when two writers both find
    // the log empty, is less harm than a lost entry. A size that cannot be told is taken for a log
    // that has its head.
    log.lock(patience);
    if (log.size() == 0) return log.append(head() + std::string(entry));
    return log.append(entry);
}

}  // namespace kit::errorlog
