/*
 * Builds the help and about texts from fixed lines and shows each in an information box with its
 * own title.
 */
#include "calculator/help_texts.hpp"

#include <initializer_list>

#include "kit/kit.hpp"

namespace {

// One line break first, so the box shows an empty first line; then each line with its own break.
std::string build(std::initializer_list<const char*> lines) {
    // The leading break gives the box an empty first line; each line then gets one break, so an
    // empty string in the list becomes an empty line: {"a", ""} gives break, a, break, break.
    std::string text = kit::OSNEWLINE();
    for (const char* line : lines) text += std::string(line) + kit::OSNEWLINE();
    return text;
}

}  // namespace

std::string helpText() {
    return build({
        "Swój PIT-37 można było wyliczyć na kalkulatorze",
        " (BEZ pamięci - tylko plus i minus):",
        "dodać dochody z PIT11, odjąć społeczne, odliczenia",
        "i obliczyć podatek - od 2017 już się tego kroku nie da:",
        "wzór na kwotę wolną wymaga pamięci (lub dwu).",
        "https://www.example.com/dorvel/skala-2018.html",
        "",
        "I po to jest ten programik DORVEL:",
        "wbijasz dochód (singla lub razem małżonków)",
        "- a program wylicza należną zaliczkę wg skali.",
        "Dalej znowuż kalkulator: odjąć zdrowotne...",
    });
}

std::string aboutText() {
    return build({
        "DORVEL: kwota wolna !",
        "Wersja: Marzec 2019",
        "",
        "Przeniesiony z DOS-a na Windows",
        "Autor: TORVAK, 2019",
        "",
        "https://www.example.com/",
    });
}

// POMOC runs from the F1 key and the help menu item, ABOUT from the about menu item, all defined
// in main_window.
void POMOC(kit::CalledFrom) {
    kit::MSGINFO(helpText(), "Pomoc DORVEL");
}

void ABOUT(kit::CalledFrom) {
    kit::MSGINFO(aboutText(), "o programie DORVEL");
}
