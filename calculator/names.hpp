#pragma once
// The names under which the program reaches its window and controls, in one place, so that a
// misspelt name fails to compile instead of ending the program at run time.
#include <string_view>

namespace names {

inline constexpr std::string_view Main = "Main";

inline constexpr std::string_view Label1 = "Label_1";
inline constexpr std::string_view Label2 = "Label_2";
inline constexpr std::string_view Label3 = "Label_3";
inline constexpr std::string_view TSingle = "TSingle";
inline constexpr std::string_view TCouple = "TCouple";
inline constexpr std::string_view LWyniki = "LWyniki";
inline constexpr std::string_view LSingla = "LSingla";
inline constexpr std::string_view LCouple = "LCouple";
inline constexpr std::string_view StatusBar = "StatusBar";
inline constexpr std::string_view Polecenia = "Polecenia";
inline constexpr std::string_view BCzysc = "BCzysc";
inline constexpr std::string_view BWylicz = "BWylicz";

inline constexpr std::string_view Value = "Value";
inline constexpr std::string_view Item = "Item";
inline constexpr std::string_view Enabled = "Enabled";

}  // namespace names
