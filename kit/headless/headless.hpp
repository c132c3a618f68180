#pragma once
// The in-memory window system of the native tests. It keeps what a real one shows (texts, edges,
// registrations, boxes) for the tests to read, and it sends the same notifications as the real
// one (activation, keyboard focus, change reports), so the kit above cannot tell the difference.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/headless/headless_edit.hpp"
#include "kit/platform.hpp"

namespace kit::headless {

struct StatusWrite {
    int item;  // from 1
    std::string text;
};

struct ShownBox {
    MessageKind kind;
    std::string text;
    std::string title;
};

class HeadlessPlatform;

class HeadlessLabel final : public LabelPeer {
public:
    HeadlessLabel(ControlPlace where, std::u16string shown)
        : place(std::move(where)), text(std::move(shown)) {}
    void setText(const std::u16string& value) override {
        text = value;
        ++paints;
    }
    ControlPlace place;
    std::u16string text;
    int paints = 0;
};

class HeadlessStatusBar final : public StatusBarPeer {
public:
    explicit HeadlessStatusBar(std::vector<StatusWrite>& log) : log_(log) {}
    void setEdges(const std::vector<int>& value) override;
    void setText(int index, const std::u16string& text, StatusBorder border) override;
    StatusBorder border(int index) const override;
    void setTooltip(int index, const std::u16string& tip) override;
    void setFont(const std::string& face, int points) override {
        fontFace = face;
        fontPoints = points;
    }
    void moveToBottom() override { ++moves; }

    std::vector<int> edges;
    std::vector<std::u16string> texts;
    std::vector<StatusBorder> borders;
    std::map<int, std::u16string> tooltips;
    std::string fontFace;
    int fontPoints = 0;
    int moves = 0;

private:
    void grow(int index);
    std::vector<StatusWrite>& log_;
};

class HeadlessToolbar final : public ToolbarPeer {
public:
    explicit HeadlessToolbar(ToolbarSpec made) : spec(std::move(made)) {}
    void addButtons(const std::vector<ToolButtonSpec>& value) override {
        buttons.insert(buttons.end(), value.begin(), value.end());
    }
    void setButtonSize(int width, int height) override { buttonSize = {width, height}; }
    void setImageSize(int width, int height) override { imageSize = {width, height}; }
    void enableButton(int id, bool on) override { enabled[id] = on; }
    void autoSize() override { ++autoSizes; }

    ToolbarSpec spec;
    std::vector<ToolButtonSpec> buttons;
    std::pair<int, int> buttonSize, imageSize;
    std::map<int, bool> enabled;
    int autoSizes = 0;
};

struct RegisteredKey {
    int modifiers;
    int key;
};

class HeadlessWindow final : public WindowPeer {
public:
    HeadlessWindow(HeadlessPlatform& platform, WindowSpec spec, WindowEvents& events);

    std::unique_ptr<LabelPeer> createLabel(const ControlPlace& place, const std::u16string& text) override;
    std::unique_ptr<EditPeer> createEdit(const ControlPlace& place, EditEvents& events) override;
    std::unique_ptr<StatusBarPeer> createStatusBar(bool top) override;
    std::unique_ptr<ToolbarPeer> createToolbar(const ToolbarSpec& spec) override;
    void setMenu(const std::vector<MenuEntry>& popups) override { menu = popups; }
    void addNotifyIcon(const std::string& icon, const std::u16string& tooltip) override;
    void removeNotifyIcon() override { notifyIcon = false; }
    void startTimer(int id, int intervalMs) override { timers[id] = intervalMs; }
    void stopTimer(int id) override { timers.erase(id); }
    bool registerHotKey(int id, int modifiers, int key) override;
    void unregisterHotKey(int id) override { registered.erase(id); }
    int outerWidth() const override { return width; }
    int outerHeight() const override { return height; }
    void move(int left, int top) override {
        x = left;
        y = top;
    }
    void show(bool maximized) override;
    bool isActive() const override { return active; }
    void closeMenus() override { menuOpen = false; }
    void runInTurn(int /*modifiers*/, int /*key*/, std::function<bool()> inUse,
                   std::function<void()> command) override {
        if (keysAhead) std::exchange(keysAhead, {})();
        if (inUse()) command();
    }

    // What a user does.
    void resize(int newWidth, int newHeight);
    void deactivate();  // another program's window became active
    void reactivate();  // the window became active again
    // As Wine does it: minimized, the window stays the active one and its field keeps the focus, but
    // no field can take the focus; restored, it gets the keyboard focus itself and is activated again.
    // (Windows deactivates a window as it minimizes it: deactivate() before or after minimize().)
    void minimize();
    void restore();
    // A key press that the window system would turn into a hot-key event; true if one was registered.
    bool pressHotKey(int modifiers, int key);
    void command(int id) { events.onCommand(id); }
    void defaultCommand() { events.onDefaultCommand(); }  // Enter
    void close() { events.onClose(); }
    void tick(int timer) { events.onTimer(timer); }

    // The edit fields in creation order, and the labels, status bar and toolbars.
    std::vector<HeadlessEdit*> edits;
    std::vector<HeadlessLabel*> labels;
    HeadlessStatusBar* statusBar = nullptr;
    std::vector<HeadlessToolbar*> toolbars;

    HeadlessPlatform& platform;
    WindowSpec spec;
    WindowEvents& events;
    int x, y, width, height;
    bool visible = false, maximized = false, minimized = false, active = false, menuOpen = false;
    bool notifyIcon = false;
    std::string notifyIconFile;
    std::u16string notifyTooltip;
    std::vector<MenuEntry> menu;
    std::map<int, int> timers;
    std::map<int, RegisteredKey> registered;
    // Keys typed just ahead of the next hot key, still waiting when its event comes.
    std::function<void()> keysAhead;
    // Keys taken by another program: registering them fails, as the window system refuses.
    std::set<std::pair<int, int>> takenKeys;
};

class HeadlessPlatform final : public Platform {
public:
    std::unique_ptr<WindowPeer> createWindow(const WindowSpec& spec, WindowEvents& events) override;
    void messageBox(MessageKind kind, std::string_view text, std::string_view title) override;
    int screenWidth() const override { return screen.first; }
    int screenHeight() const override { return screen.second; }
    LocalTime now() const override { return clock; }
    bool isDigit(char16_t c) const override { return c >= u'0' && c <= u'9'; }
    void runLoop() override {}
    [[noreturn]] void exitProcess(int code) override { throw ProcessExit{code}; }

    HeadlessWindow* window(std::size_t index = 0) {
        return index < windows.size() ? windows[index] : nullptr;
    }
    // Moves the keyboard focus to an edit field (or nowhere), with the notifications of both.
    void focus(HeadlessEdit* edit);

    // The start-up value of a shortcut set to run minimized, which the window system applies to the
    // first show of a window: it is minimized and not activated.
    bool startMinimized = false;
    std::pair<int, int> screen{1366, 768};
    LocalTime clock{2026, 12, 16, 12, 34, 56};
    std::vector<ShownBox> boxes;
    std::vector<StatusWrite> statusWrites;
    // Runs while a box is open, before the user closes it.
    std::function<void(const ShownBox&)> whileBoxOpen;
    std::vector<HeadlessWindow*> windows;

private:
    HeadlessEdit* focused_ = nullptr;
};

}  // namespace kit::headless
