#pragma once
// The kit's text and date routines: the date in the date format, the time, case and cuts of texts.
// Part of the public face (kit.hpp), and what the failure path writes its entries with.
#include <string>
#include <string_view>

namespace kit {

struct Date {
    int year = 0, month = 0, day = 0;
};
Date DATE();
std::string DTOC(const Date& date);  // in the date format
std::string TIME();                  // "hh:mm:ss", local time
std::string OSNEWLINE();
std::string LOWER(std::string_view text);
std::string LEFT(std::string_view text, int count);
std::string RIGHT(std::string_view text, int count);

}  // namespace kit
