#pragma once
// GDI+ for the picture formats that the system's picture loader does not read (PNG, TIFF). It is
// loaded and started the first time a picture needs it and then kept for the run: linked, it
// would cost every start-up, while most starts read bitmap files alone.
#include <windows.h>
// objidl.h builds on the types of windows.h.
#include <objidl.h>

namespace kit::win32 {

// The picture in the stream as a bitmap of its own size, transparent parts laid over the
// background colour; null when GDI+ is missing or does not read it.
HBITMAP gdiplusBitmap(IStream* stream, COLORREF background);

}  // namespace kit::win32
