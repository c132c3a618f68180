#pragma once
// The head that every error log begins with, as the native and the Windows tests expect it.
#include <string>

inline const std::string kHead =
    "<HTML><HEAD><TITLE>OKNO Errorlog File</TITLE></HEAD><style> body{ font-family: sans-serif;"
    "background-color: #ffffff;font-size: 75%;color: #000000;}h1{font-family: sans-serif;font-size: 150%;"
    "color: #0000cc;font-weight: bold;background-color: #f0f0f0;}.updated{font-family: sans-serif;"
    "color: #cc0000;font-size: 110%;}.normaltext{font-family: sans-serif;font-size: 100%;color: #000000;"
    "font-weight: normal;text-transform: none;text-decoration: none;}</style><BODY>\r\n"
    "<H1 Align=Center>OKNO Errorlog File</H1><BR>\r\n"
    "<HR>\r\n";
