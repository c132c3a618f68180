#pragma once
// Fonts, icons and pictures of the Win32 backend: the GDI objects that the controls draw with.
#include <windows.h>

#include <string>

namespace kit::win32 {

// One font per face and size, shared by every control that uses it and kept for the whole run.
// The character height is the points times the screen's vertical dots per inch over 72, cut.
HFONT sharedFont(const std::string& face, int points);

// A file name made full against the current directory; empty when it cannot be.
std::wstring inCurrentDirectory(const std::wstring& name);

// An icon resource of the name, else the file in the current directory at the standard size.
HICON loadIconNamed(const std::string& name);

// A picture by name, the first found of: a bitmap resource; a bitmap file in the current
// directory; a picture resource of the types the system's picture loader reads, or a PNG resource
// through GDI+; the file read by the system's picture loader, else by GDI+. Null when none reads.
HBITMAP loadPicture(const std::string& name);

// The picture on the button face, placed by placeInBox: every pixel of the top-left pixel's
// colour shows the face.
HBITMAP faceBitmap(HBITMAP picture, int boxWidth, int boxHeight);

}  // namespace kit::win32
