#pragma once
// The control peers of the Win32 backend: a static text, a single-line EDIT, the common controls'
// status bar and toolbar, each a child window of the window that makes it.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "kit/platform.hpp"

namespace kit::win32 {

// The edit fields of one window by handle: the window receives their notifications.
using EditMap = std::map<HWND, EditEvents*>;

class Win32Label final : public LabelPeer {
public:
    Win32Label(HWND parent, const ControlPlace& place, const std::u16string& text);
    void setText(const std::u16string& text) override;

private:
    HWND hwnd_;
};

class Win32Edit final : public EditPeer {
public:
    Win32Edit(HWND parent, const ControlPlace& place, EditEvents& events, EditMap& edits);
    ~Win32Edit() override;
    std::u16string text() const override;
    void setText(const std::u16string& text) override;
    Selection selection() const override;
    void setSelection(int start, int end) override;
    bool hasFocus() const override;
    void setFocus() override;

private:
    HWND hwnd_;
    EditMap& edits_;
};

class Win32StatusBar final : public StatusBarPeer {
public:
    Win32StatusBar(HWND parent, bool top);
    void setEdges(const std::vector<int>& edges) override;
    void setText(int index, const std::u16string& text, StatusBorder border) override;
    StatusBorder border(int index) const override;
    void setTooltip(int index, const std::u16string& tip) override;
    void setFont(const std::string& face, int points) override;
    void moveToBottom() override;
    HWND hwnd() const { return hwnd_; }

private:
    HWND hwnd_;
};

class Win32Toolbar final : public ToolbarPeer {
public:
    Win32Toolbar(HWND parent, const ToolbarSpec& spec);
    ~Win32Toolbar() override;
    void addButtons(const std::vector<ToolButtonSpec>& buttons) override;
    void setButtonSize(int width, int height) override;
    void setImageSize(int width, int height) override;
    void enableButton(int id, bool enabled) override;
    void autoSize() override;

private:
    HWND hwnd_;
    int buttonWidth_ = 0, buttonHeight_ = 0, imageWidth_ = 16, imageHeight_ = 15;
    std::vector<HBITMAP> bitmaps_;
};

}  // namespace kit::win32
