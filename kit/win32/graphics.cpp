/*
 * Makes the GDI objects that Win32 controls draw with: shared fonts, icons, and bitmaps from
 * pictures of many formats. loadPicture tries LoadImageW on a resource and on a file named against
 * the current directory, then copies a resource or the file into movable memory for readPicture.
 * readPicture reads the format from the first bytes and gives a stream to the system picture
 * loader (OleLoadPicture) or to GDI+, only for formats that loader reads. faceBitmap lays a loaded
 * picture over the button-face colour in a box, with the top-left pixel's colour left transparent.
 * The font cache and the loader's entry point are statics kept for the whole run.
 */
#include "kit/win32/graphics.hpp"

#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include "kit/picture_face.hpp"
#include "kit/win32/gdiplus.hpp"
#include "kit/win32/system_library.hpp"
#include "kit/win32/win32_platform.hpp"

namespace kit::win32 {

HFONT sharedFont(const std::string& face, int points) {
    // Keyed by face and size; operator[] makes a null entry on first use, and fonts are never
    // deleted.
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    HFONT& font = fonts[{face, points}];
    // A failed CreateFontW leaves null in the map, so the next call tries again.
    if (font != nullptr) return font;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // Example: 9 points at 96 dpi give 9 * 96 / 72 = 12 pixels; the negative height below asks for
    // the character height, not the cell height.
    const int height = points * dpi / 72;
    font = CreateFontW(-height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, wide(face).c_str());
    return font;
}

// A bare name given to LoadImageW is searched for, under Wine in the program's folder first, and
// must not be found there.
std::wstring inCurrentDirectory(const std::wstring& name) {
    std::wstring full(MAX_PATH, L'\0');
    const DWORD length = GetFullPathNameW(name.c_str(), MAX_PATH, full.data(), nullptr);
    // A result of MAX_PATH or more is the size needed, not a copied length, so it counts as
    // failure.
    if (length == 0 || length >= MAX_PATH) return {};
    full.resize(length);
    return full;
}

HICON loadIconNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::wstring wname = wide(name);
    // An icon resource of the module comes first; only then a file.
    if (HICON icon =
            static_cast<HICON>(LoadImageW(instance(), wname.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)))
        return icon;
    const std::wstring file = inCurrentDirectory(wname);
    if (file.empty()) return nullptr;
    // LR_DEFAULTSIZE loads the icon at the system's standard icon size.
    return static_cast<HICON>(
        LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

namespace {

struct Release {
    // Used as the deleter so a unique_ptr calls Release instead of delete.
    void operator()(IUnknown* object) const { object->Release(); }
};
using Stream = std::unique_ptr<IStream, Release>;

// An icon or a metafile, drawn at its own size over the button face.
HBITMAP drawnPicture(IPicture* picture) {
    OLE_XSIZE_HIMETRIC extentX = 0;
    OLE_YSIZE_HIMETRIC extentY = 0;
    if (FAILED(picture->get_Width(&extentX)) || FAILED(picture->get_Height(&extentY))) return nullptr;
    HDC screen = GetDC(nullptr);
    // HIMETRIC units are hundredths of a millimetre, 2540 to the inch: 2540 units at 96 dpi give
    // 96 pixels.
    const int width = MulDiv(extentX, GetDeviceCaps(screen, LOGPIXELSX), 2540);
    const int height = MulDiv(extentY, GetDeviceCaps(screen, LOGPIXELSY), 2540);
    HBITMAP result = width > 0 && height > 0 ? CreateCompatibleBitmap(screen, width, height) : nullptr;
    if (result != nullptr) {
        HDC target = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(target, result);
        RECT all{0, 0, width, height};
        // The face colour goes down first so any part the picture leaves undrawn shows the button
        // face.
        FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
        // The source rectangle runs bottom up, in the picture's own units.
        picture->Render(target, 0, 0, width, height, 0, extentY, extentX, -extentY, nullptr);
        // The old bitmap is selected back before DeleteDC, so the result is not left selected in a
        // deleted context.
        SelectObject(target, old);
        DeleteDC(target);
    }
    ReleaseDC(nullptr, screen);
    return result;
}

HBITMAP bySystemLoader(IStream* stream, LONG size) {
    using LoadPicture = HRESULT(WINAPI*)(LPSTREAM, LONG, BOOL, REFIID, LPVOID*);
    // Object linking and the loader's library come the first time a picture needs them, not at
    // every start: a program of bitmap files never pays for them.
    static const auto loadPicture = [] {
        // The static runs once: if the library or entry point is missing, loadPicture stays null
        // for the whole run and this loader always yields null.
        OleInitialize(nullptr);
        HMODULE library = loadSystemLibrary(L"oleaut32.dll");
        FARPROC proc = library != nullptr ? GetProcAddress(library, "OleLoadPicture") : nullptr;
        return reinterpret_cast<LoadPicture>(reinterpret_cast<void (*)()>(proc));
    }();
    if (loadPicture == nullptr) return nullptr;
    IPicture* loaded = nullptr;
    if (FAILED(loadPicture(stream, size, FALSE, IID_IPicture, reinterpret_cast<void**>(&loaded))) ||
        loaded == nullptr)
        return nullptr;
    // From here the picture object is released on every return.
    const std::unique_ptr<IPicture, Release> picture(loaded);
    short type = PICTYPE_NONE;
    OLE_HANDLE handle = 0;
    if (FAILED(picture->get_Type(&type))) return nullptr;
    // Icons and metafiles have no bitmap handle to copy, so they are rendered into a new bitmap.
    if (type != PICTYPE_BITMAP) return drawnPicture(picture.get());
    if (FAILED(picture->get_Handle(&handle))) return nullptr;
    // The picture object owns its bitmap.
    return static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)),
                                          IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

struct Loaders {
    // Which loaders a caller allows; readPicture also checks that the chosen one reads the format.
    bool system = false;
    bool gdiplus = false;
};

// Bytes in movable memory, which this takes over, read by the first of the loaders that reads
// their format. A loader is never handed a format it does not read.
HBITMAP readPicture(HGLOBAL memory, DWORD size, Loaders loaders) {
    PictureFormat format = PictureFormat::Unknown;
    if (const auto* bytes = static_cast<const unsigned char*>(GlobalLock(memory))) {
        // Only the head of the bytes is examined; if the lock fails the format stays Unknown.
        format = pictureFormat({bytes, std::min<std::size_t>(size, kPictureHeadSize)});
        GlobalUnlock(memory);
    }
    const bool bySystem = loaders.system && systemLoaderReads(format);
    const bool byGdiplus = loaders.gdiplus && gdiplusReads(format);
    IStream* created = nullptr;
    // With fDeleteOnRelease TRUE the stream frees the memory when released; when no stream is made
    // the memory is freed here, so the memory is taken over on every path.
    if ((!bySystem && !byGdiplus) || FAILED(CreateStreamOnHGlobal(memory, TRUE, &created))) {
        GlobalFree(memory);
        return nullptr;
    }
    const Stream stream(created);
    if (bySystem)
        if (HBITMAP bitmap = bySystemLoader(stream.get(), static_cast<LONG>(size))) return bitmap;
    if (!byGdiplus) return nullptr;
    // The system loader may have read from the stream, so it is rewound before GDI+ reads it.
    stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
    return gdiplusBitmap(stream.get(), GetSysColor(COLOR_BTNFACE));
}

// A copy of a resource in movable memory, as a stream wants it; null when there is none.
HGLOBAL resourceCopy(const std::wstring& name, const wchar_t* type, DWORD& size) {
    HRSRC found = FindResourceW(instance(), name.c_str(), type);
    if (found == nullptr) return nullptr;
    // size is set even when the lines below return null.
    size = SizeofResource(instance(), found);
    HGLOBAL resource = LoadResource(instance(), found);
    const void* bytes = resource != nullptr ? LockResource(resource) : nullptr;
    // An empty resource gives null like a missing one.
    if (bytes == nullptr || size == 0) return nullptr;
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    void* target = copy != nullptr ? GlobalLock(copy) : nullptr;
    if (target == nullptr) {
        if (copy != nullptr) GlobalFree(copy);
        return nullptr;
    }
    std::memcpy(target, bytes, size);
    GlobalUnlock(copy);
    return copy;
}

HBITMAP fromResource(const std::wstring& name, const wchar_t* type, Loaders loaders) {
    DWORD size = 0;
    HGLOBAL copy = resourceCopy(name, type, size);
    return copy != nullptr ? readPicture(copy, size, loaders) : nullptr;
}

// The whole file in movable memory; null when it cannot be read or is empty.
HGLOBAL fileCopy(const std::wstring& path, DWORD& size) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    LARGE_INTEGER length{};
    HGLOBAL copy = nullptr;
    // Empty files and files of 2 GB or more are refused, so the size fits the LONG that the system
    // loader takes.
    if (GetFileSizeEx(file, &length) && length.QuadPart > 0 && length.QuadPart < 0x7FFFFFFF) {
        size = static_cast<DWORD>(length.QuadPart);
        copy = GlobalAlloc(GMEM_MOVEABLE, size);
    }
    if (void* target = copy != nullptr ? GlobalLock(copy) : nullptr) {
        DWORD read = 0;
        const bool whole = ReadFile(file, target, size, &read, nullptr) && read == size;
        GlobalUnlock(copy);
        // GlobalFree returns null when it succeeds, so a partly read file leaves copy null.
        if (!whole) copy = GlobalFree(copy);
    } else if (copy != nullptr) {
        copy = GlobalFree(copy);
    }
    CloseHandle(file);
    return copy;
}

}  // namespace

HBITMAP loadPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::wstring wname = wide(name);
    // Flags of 0 with the module instance load only a bitmap resource.
    if (HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(instance(), wname.c_str(), IMAGE_BITMAP, 0, 0, 0)))
        return bitmap;
    const std::wstring file = inCurrentDirectory(wname);
    if (!file.empty())
        if (HBITMAP bitmap =
                static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)))
            return bitmap;
    for (const wchar_t* type : {L"JPG", L"GIF", L"WMF", L"EMF", L"CUR", L"TIF"})
        if (HBITMAP bitmap = fromResource(wname, type, {.system = true})) return bitmap;
    // A PNG resource is read only through GDI+.
    if (HBITMAP bitmap = fromResource(wname, L"PNG", {.gdiplus = true})) return bitmap;
    if (file.empty()) return nullptr;
    DWORD size = 0;
    HGLOBAL copy = fileCopy(file, size);
    // Both loaders are allowed for a file; readPicture picks by the format of its bytes.
    return copy != nullptr ? readPicture(copy, size, {.system = true, .gdiplus = true}) : nullptr;
}

HBITMAP faceBitmap(HBITMAP picture, int boxWidth, int boxHeight) {
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    // The result belongs to the caller.
    HBITMAP result = CreateCompatibleBitmap(screen, boxWidth, boxHeight);
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldTarget = SelectObject(target, result);
    RECT all{0, 0, boxWidth, boxHeight};
    FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
    const FacePlacement place = placeInBox(info.bmWidth, info.bmHeight, boxWidth, boxHeight);
    // The colour of the top-left pixel is the one GdiTransparentBlt leaves out.
    const COLORREF transparent = GetPixel(source, 0, 0);
    // gdi32's own export of TransparentBlt: msimg32, which forwards to it, is no known library of the
    // system and would be looked for in the program's folder first.
    GdiTransparentBlt(target, place.targetX, place.targetY, place.width, place.height, source, place.sourceX,
                      place.sourceY, place.width, place.height, transparent);
    // Both old bitmaps go back before their contexts are deleted, leaving the picture and the
    // result free to use.
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return result;
}

}  // namespace kit::win32
