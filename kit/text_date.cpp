// The text and date routines: the date in the date format, the time, case and cuts of texts.
#include "kit/text_date.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "kit/kit_core.hpp"

namespace kit {

// ---- Text and date routines -----------------------------------------------------------------

Date DATE() {
    const LocalTime now = Kit::current().platform().now();
    return {now.year, now.month, now.day};
}

std::string DTOC(const Date& date) {
    const Settings& settings = Kit::current().settings();
    // Matching uses a lower-cased copy, so "YYYY" and "yyyy" both match, while literal characters
    // are copied from the original format and keep their case.
    const std::string format = LOWER(settings.dateFormat);
    std::string out;
    char buffer[16];
    for (std::size_t i = 0; i < format.size();) {
        // Four letters are tried before two, so "yyyy" is not read as two "yy" runs. Example:
        // "dd/mm/yyyy" with 2024-03-07 gives "07/03/2024".
        if (format.compare(i, 4, "yyyy") == 0) {
            std::snprintf(buffer, sizeof buffer, "%04d", date.year % 10000);
            out += buffer;
            i += 4;
        } else if (format.compare(i, 2, "yy") == 0) {
            // With the century setting on, "yy" also prints four digits: 1999 gives "1999",
            // otherwise "99".
            std::snprintf(buffer, sizeof buffer, settings.century ? "%04d" : "%02d",
                          settings.century ? date.year % 10000 : date.year % 100);
            out += buffer;
            i += 2;
        } else if (format.compare(i, 2, "mm") == 0 || format.compare(i, 2, "dd") == 0) {
            // Both codes are tested together; the letter at i picks the month or the day.
            std::snprintf(buffer, sizeof buffer, "%02d", format[i] == 'm' ? date.month : date.day);
            out += buffer;
            i += 2;
        } else {
            out += settings.dateFormat[i++];
        }
    }
    return out;
}

std::string TIME() {
    const LocalTime now = Kit::current().platform().now();
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                  now.second % 100);
    return buffer;
}

std::string OSNEWLINE() {
    return "\r\n";
}

std::string LOWER(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string LEFT(std::string_view text, int count) {
    // A negative count gives an empty text; a count past the end gives the whole text.
    return std::string(text.substr(0, static_cast<std::size_t>(std::max(count, 0))));
}

std::string RIGHT(std::string_view text, int count) {
    // n is capped at the size so the start never wraps: RIGHT("abc", 5) gives "abc", RIGHT("abc",
    // -1) gives "".
    const auto n = std::min(text.size(), static_cast<std::size_t>(std::max(count, 0)));
    return std::string(text.substr(text.size() - n));
}

}  // namespace kit
