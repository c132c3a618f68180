#pragma once
// The help and about texts written out as their boxes must show them, for the native and the
// Windows tests alike (UTF-8 here; the Windows tests widen them). Each begins with a line break,
// and every line, the last and the empty ones included, ends with CR LF.
#include <string>

inline const std::string kHelpText =
    "\r\n"
    "Swój PIT-37 można było wyliczyć na kalkulatorze\r\n"
    " (BEZ pamięci - tylko plus i minus):\r\n"
    "dodać dochody z PIT11, odjąć społeczne, odliczenia\r\n"
    "i obliczyć podatek - od 2017 już się tego kroku nie da:\r\n"
    "wzór na kwotę wolną wymaga pamięci (lub dwu).\r\n"
    "https://www.example.com/dorvel/skala-2018.html\r\n"
    "\r\n"
    "I po to jest ten programik DORVEL:\r\n"
    "wbijasz dochód (singla lub razem małżonków)\r\n"
    "- a program wylicza należną zaliczkę wg skali.\r\n"
    "Dalej znowuż kalkulator: odjąć zdrowotne...\r\n";

inline const std::string kAboutText =
    "\r\n"
    "DORVEL: kwota wolna !\r\n"
    "Wersja: Marzec 2019\r\n"
    "\r\n"
    "Przeniesiony z DOS-a na Windows\r\n"
    "Autor: TORVAK, 2019\r\n"
    "\r\n"
    "https://www.example.com/\r\n";
