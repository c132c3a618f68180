#include "kit/win32/graphics.hpp"

#include <ole2.h>
#include <olectl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "kit/win32/win32_platform.hpp"

namespace kit::win32 {

HFONT sharedFont(const std::string& face, int points) {
    static std::map<std::pair<std::string, int>, HFONT> fonts;
    HFONT& font = fonts[{face, points}];
    if (font != nullptr) return font;
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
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
    if (length == 0 || length >= MAX_PATH) return {};
    full.resize(length);
    return full;
}

HICON loadIconNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::wstring wname = wide(name);
    if (HICON icon =
            static_cast<HICON>(LoadImageW(instance(), wname.c_str(), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE)))
        return icon;
    const std::wstring file = inCurrentDirectory(wname);
    if (file.empty()) return nullptr;
    return static_cast<HICON>(
        LoadImageW(nullptr, file.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

namespace {

// A picture file in any format the system's picture loader reads. The loader's library is loaded
// only for a picture that is no bitmap file: loaded at start it costs a good part of the start-up.
HBITMAP loadPictureFile(const std::wstring& path) {
    using LoadPicturePath = HRESULT(WINAPI*)(LPOLESTR, LPUNKNOWN, DWORD, OLE_COLOR, REFIID, LPVOID*);
    static const auto loadPicturePath = [] {
        HMODULE library = LoadLibraryW(L"oleaut32.dll");
        FARPROC proc = library != nullptr ? GetProcAddress(library, "OleLoadPicturePath") : nullptr;
        return reinterpret_cast<LoadPicturePath>(reinterpret_cast<void (*)()>(proc));
    }();
    if (loadPicturePath == nullptr) return nullptr;
    IPicture* picture = nullptr;
    std::wstring full = path;
    if (FAILED(loadPicturePath(full.data(), nullptr, 0, 0, IID_IPicture, reinterpret_cast<void**>(&picture))))
        return nullptr;
    HBITMAP copy = nullptr;
    OLE_HANDLE handle = 0;
    short type = 0;
    if (SUCCEEDED(picture->get_Type(&type)) && type == PICTYPE_BITMAP &&
        SUCCEEDED(picture->get_Handle(&handle)))
        copy = static_cast<HBITMAP>(CopyImage(reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(handle)),
                                              IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    picture->Release();
    return copy;
}

}  // namespace

HBITMAP loadPicture(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::wstring wname = wide(name);
    if (HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(instance(), wname.c_str(), IMAGE_BITMAP, 0, 0, 0)))
        return bitmap;
    const std::wstring file = inCurrentDirectory(wname);
    if (file.empty()) return nullptr;
    if (HBITMAP bitmap =
            static_cast<HBITMAP>(LoadImageW(nullptr, file.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)))
        return bitmap;
    return loadPictureFile(file);
}

HBITMAP faceBitmap(HBITMAP picture, int boxWidth, int boxHeight) {
    BITMAP info{};
    GetObjectW(picture, sizeof info, &info);
    HDC screen = GetDC(nullptr);
    HDC source = CreateCompatibleDC(screen);
    HDC target = CreateCompatibleDC(screen);
    HBITMAP result = CreateCompatibleBitmap(screen, boxWidth, boxHeight);
    HGDIOBJ oldSource = SelectObject(source, picture);
    HGDIOBJ oldTarget = SelectObject(target, result);
    RECT all{0, 0, boxWidth, boxHeight};
    FillRect(target, &all, GetSysColorBrush(COLOR_BTNFACE));
    // The picture keeps its own size: centred in the image box, cut where it is larger.
    const int width = std::min<int>(info.bmWidth, boxWidth);
    const int height = std::min<int>(info.bmHeight, boxHeight);
    const int sx = (info.bmWidth - width) / 2, sy = (info.bmHeight - height) / 2;
    const int dx = (boxWidth - width) / 2, dy = (boxHeight - height) / 2;
    const COLORREF transparent = GetPixel(source, 0, 0);
    TransparentBlt(target, dx, dy, width, height, source, sx, sy, width, height, transparent);
    SelectObject(source, oldSource);
    SelectObject(target, oldTarget);
    DeleteDC(source);
    DeleteDC(target);
    ReleaseDC(nullptr, screen);
    return result;
}

}  // namespace kit::win32
