/*
 * Wraps Win32 child windows as the kit's peers for labels, edits, status bars and toolbars. Each
 * constructor makes its window through createChild and, except the status bar, sets a font from
 * sharedFont; each method forwards to window messages. An edit records its events in a map keyed
 * by its window handle and erases the entry in its destructor. The toolbar keeps the asked button
 * and image sizes for use when buttons arrive, and owns the face bitmaps it makes until it is
 * destroyed.
 */
#include "kit/win32/peers.hpp"

#include <commctrl.h>

#include <algorithm>

#include "kit/win32/graphics.hpp"
#include "kit/win32/win32_platform.hpp"

namespace kit::win32 {

// ---- Label ----------------------------------------------------------------------------------

Win32Label::Win32Label(HWND parent, const ControlPlace& place, const std::u16string& text)
    : hwnd_(createChild(0, L"STATIC", wide(text).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                        place, parent)) {
    // FALSE: the new window is not redrawn for the font change.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(sharedFont(place.fontFace, place.fontPoints)),
                 FALSE);
}

void Win32Label::setText(const std::u16string& text) {
    SetWindowTextW(hwnd_, wide(text).c_str());
    // The window is invalidated, erased and painted at once so the new text shows without waiting
    // for the next paint.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// ---- Edit -----------------------------------------------------------------------------------

Win32Edit::Win32Edit(HWND parent, const ControlPlace& place, EditEvents& events, EditMap& edits)
    : hwnd_(createChild(WS_EX_CLIENTEDGE, L"EDIT", L"",
                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_RIGHT | ES_AUTOHSCROLL, place, parent)),
      edits_(edits) {
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(sharedFont(place.fontFace, place.fontPoints)),
                 FALSE);
    // Message handling can find this edit's events from the window handle.
    edits_[hwnd_] = &events;
}

Win32Edit::~Win32Edit() {
    edits_.erase(hwnd_);
}

std::u16string Win32Edit::text() const {
    const int length = GetWindowTextLengthW(hwnd_);
    // One more character for the terminator; GetWindowTextW may copy fewer than the length it
    // reported.
    std::wstring buffer(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(hwnd_, buffer.data(), length + 1);
    // A negative count from GetWindowTextW is treated as empty.
    return fromWide(buffer.data(), static_cast<std::size_t>(std::max(got, 0)));
}

void Win32Edit::setText(const std::u16string& text) {
    SetWindowTextW(hwnd_, wide(text).c_str());
}

Selection Win32Edit::selection() const {
    DWORD start = 0, end = 0;
    // EM_GETSEL writes the start and end character positions through the two pointers.
    SendMessageW(hwnd_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
}

void Win32Edit::setSelection(int start, int end) {
    SendMessageW(hwnd_, EM_SETSEL, WPARAM(start), LPARAM(end));
}

bool Win32Edit::hasFocus() const {
    return GetFocus() == hwnd_;
}

void Win32Edit::setFocus() {
    SetFocus(hwnd_);
}

// ---- Status bar -----------------------------------------------------------------------------

namespace {

// Sunken gives 0, the status bar's plain drawing type, which draws the sunken border.
WPARAM drawType(StatusBorder border) {
    switch (border) {
        case StatusBorder::None:
            return SBT_NOBORDERS;
        case StatusBorder::Raised:
            return SBT_POPOUT;
        case StatusBorder::Sunken:
            break;
    }
    return 0;
}

}  // namespace

Win32StatusBar::Win32StatusBar(HWND parent, bool top)
    : hwnd_(createChild(0, STATUSCLASSNAMEW, L"",
                        WS_CHILD | WS_VISIBLE | SBARS_TOOLTIPS | (top ? CCS_TOP : CCS_BOTTOM), {}, parent)) {}

void Win32StatusBar::setEdges(const std::vector<int>& edges) {
    // The part count is the vector's size; each value is a part's right edge.
    SendMessageW(hwnd_, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}

void Win32StatusBar::setText(int index, const std::u16string& text, StatusBorder border) {
    // The part index and the drawing type share the WPARAM; the wide text lives until the send
    // returns.
    SendMessageW(hwnd_, SB_SETTEXTW, static_cast<WPARAM>(index) | drawType(border),
                 reinterpret_cast<LPARAM>(wide(text).c_str()));
}

StatusBorder Win32StatusBar::border(int index) const {
    // The high word is the drawing type as SB_SETTEXTW took it, not shifted.
    const auto type = HIWORD(SendMessageW(hwnd_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0));
    // No-borders is tested before raised, so a type carrying both reads as None.
    if (type & SBT_NOBORDERS) return StatusBorder::None;
    if (type & SBT_POPOUT) return StatusBorder::Raised;
    return StatusBorder::Sunken;
}

void Win32StatusBar::setTooltip(int index, const std::u16string& tip) {
    SendMessageW(hwnd_, SB_SETTIPTEXTW, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(wide(tip).c_str()));
}

void Win32StatusBar::setFont(const std::string& face, int points) {
    // TRUE redraws the bar with the new font.
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(sharedFont(face, points)), TRUE);
}

void Win32StatusBar::moveToBottom() {
    // A status bar places itself at its parent's edge when it gets WM_SIZE; the sizes sent are not
    // used.
    SendMessageW(hwnd_, WM_SIZE, 0, 0);
}

// ---- Toolbar --------------------------------------------------------------------------------

namespace {

DWORD toolbarStyle(const ToolbarSpec& spec) {
    DWORD style = WS_CHILD | WS_VISIBLE | TBSTYLE_TOOLTIPS | (spec.bottom ? CCS_BOTTOM : CCS_TOP);
    if (spec.flat) style |= TBSTYLE_FLAT;
    // TBSTYLE_LIST draws captions to the right of images instead of below them.
    if (spec.captionsRight) style |= TBSTYLE_LIST;
    return style;
}

}  // namespace

Win32Toolbar::Win32Toolbar(HWND parent, const ToolbarSpec& spec)
    : hwnd_(createChild(spec.border ? WS_EX_CLIENTEDGE : 0, TOOLBARCLASSNAMEW, L"", toolbarStyle(spec), {},
                        parent)) {
    // The toolbar must know the TBBUTTON size before any button is added.
    SendMessageW(hwnd_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(sharedFont(spec.fontFace, spec.fontPoints)),
                 FALSE);
}

Win32Toolbar::~Win32Toolbar() {
    for (HBITMAP bitmap : bitmaps_) DeleteObject(bitmap);
}

void Win32Toolbar::addButtons(const std::vector<ToolButtonSpec>& buttons) {
    std::vector<TBBUTTON> entries;
    std::vector<std::wstring> captions;
    captions.reserve(buttons.size());
    for (const ToolButtonSpec& spec : buttons) {
        int image = I_IMAGENONE;
        // An empty or unreadable picture name gives I_IMAGENONE, a button with caption only.
        if (HBITMAP picture = loadPicture(spec.picture)) {
            HBITMAP face = faceBitmap(picture, imageWidth_, imageHeight_);
            // The loaded picture is no longer needed once the face is made; the face stays in
            // bitmaps_ because the toolbar draws from it.
            DeleteObject(picture);
            bitmaps_.push_back(face);
            TBADDBITMAP add{nullptr, reinterpret_cast<UINT_PTR>(face)};
            // With a count of 1, TB_ADDBITMAP returns the image list index of this one image.
            image = static_cast<int>(SendMessageW(hwnd_, TB_ADDBITMAP, 1, reinterpret_cast<LPARAM>(&add)));
        }
        captions.push_back(wide(spec.caption));
        TBBUTTON entry{};
        entry.iBitmap = image;
        entry.idCommand = spec.id;
        entry.fsState = TBSTATE_ENABLED;
        entry.fsStyle = BTNS_BUTTON;
        entries.push_back(entry);
    }
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
    SendMessageW(hwnd_, TB_ADDBUTTONSW, entries.size(), reinterpret_cast<LPARAM>(entries.data()));
    // A button size sent before the buttons exist is overridden, so it goes again now, but never
    // below what picture and caption need: a smaller button would clip the caption.
    const auto needed = static_cast<DWORD>(SendMessageW(hwnd_, TB_GETBUTTONSIZE, 0, 0));
    // Example: asked 24 by 22 while the captions need 30 by 22, the buttons become 30 by 22.
    const int width = std::max<int>(buttonWidth_, LOWORD(needed));
    const int height = std::max<int>(buttonHeight_, HIWORD(needed));
    SendMessageW(hwnd_, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
}

void Win32Toolbar::setButtonSize(int width, int height) {
    buttonWidth_ = width;
    buttonHeight_ = height;
    // Kept so that addButtons can send the size again once buttons exist.
    SendMessageW(hwnd_, TB_SETBUTTONSIZE, 0, MAKELPARAM(width, height));
}

void Win32Toolbar::setImageSize(int width, int height) {
    imageWidth_ = width;
    imageHeight_ = height;
    // Kept as the box faceBitmap fills for each button picture.
    SendMessageW(hwnd_, TB_SETBITMAPSIZE, 0, MAKELPARAM(width, height));
}

void Win32Toolbar::enableButton(int id, bool enabled) {
    // The low word of lParam is the enable flag.
    SendMessageW(hwnd_, TB_ENABLEBUTTON, static_cast<WPARAM>(id), MAKELPARAM(enabled ? TRUE : FALSE, 0));
}

void Win32Toolbar::autoSize() {
    // TB_AUTOSIZE fits the toolbar to its buttons and its parent's width.
    SendMessageW(hwnd_, TB_AUTOSIZE, 0, 0);
}

}  // namespace kit::win32
