#include "kit/win32/gdiplus.hpp"

#include <optional>

#include "kit/win32/system_library.hpp"

namespace kit::win32 {

namespace {

// The few calls of the flat API, declared by hand as documented: gdiplus.dll comes from the system
// folder at run time, never through an import library.
using GpStatus = int;  // 0 is Ok
constexpr GpStatus kOk = 0;
struct GpBitmap;
struct StartupInput {
    UINT32 version = 1;
    void* debugCallback = nullptr;
    BOOL suppressBackgroundThread = FALSE;
    BOOL suppressExternalCodecs = FALSE;
};
using Startup = GpStatus(WINAPI*)(ULONG_PTR* token, const StartupInput* input, void* output);
using CreateBitmapFromStream = GpStatus(WINAPI*)(IStream* stream, GpBitmap** bitmap);
using CreateHbitmapFromBitmap = GpStatus(WINAPI*)(GpBitmap* bitmap, HBITMAP* result, DWORD background);
using DisposeImage = GpStatus(WINAPI*)(GpBitmap* image);  // takes any image; a bitmap is one

struct Api {
    CreateBitmapFromStream fromStream;
    CreateHbitmapFromBitmap toHbitmap;
    DisposeImage dispose;
};

template <typename Function>
Function entry(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

const Api* api() {
    static const std::optional<Api> loaded = []() -> std::optional<Api> {
        HMODULE library = loadSystemLibrary(L"gdiplus.dll");
        if (library == nullptr) return std::nullopt;
        const auto startup = entry<Startup>(library, "GdiplusStartup");
        const Api found{entry<CreateBitmapFromStream>(library, "GdipCreateBitmapFromStream"),
                        entry<CreateHbitmapFromBitmap>(library, "GdipCreateHBITMAPFromBitmap"),
                        entry<DisposeImage>(library, "GdipDisposeImage")};
        if (startup == nullptr || found.fromStream == nullptr || found.toHbitmap == nullptr ||
            found.dispose == nullptr)
            return std::nullopt;
        // Never shut down: GDI+ stays for the pictures of the whole run and ends with the process.
        ULONG_PTR token = 0;
        const StartupInput input;
        if (startup(&token, &input, nullptr) != kOk) return std::nullopt;
        return found;
    }();
    return loaded ? &*loaded : nullptr;
}

}  // namespace

HBITMAP gdiplusBitmap(IStream* stream, COLORREF background) {
    const Api* gdiplus = api();
    if (gdiplus == nullptr) return nullptr;
    GpBitmap* bitmap = nullptr;
    if (gdiplus->fromStream(stream, &bitmap) != kOk || bitmap == nullptr) return nullptr;
    // ARGB, opaque.
    const DWORD argb = 0xFF000000u | static_cast<DWORD>(GetRValue(background)) << 16 |
                       static_cast<DWORD>(GetGValue(background)) << 8 | GetBValue(background);
    HBITMAP result = nullptr;
    if (gdiplus->toHbitmap(bitmap, &result, argb) != kOk) result = nullptr;
    gdiplus->dispose(bitmap);
    return result;
}

}  // namespace kit::win32
