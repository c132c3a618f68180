#pragma once
// The kit's control kinds other than the masked box: labels, the status bar with its items and
// clock, the toolbar with its buttons. The rules that a test needs are free functions here.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/kit_core.hpp"

namespace kit {

// ---- Label ----------------------------------------------------------------------------------

class Label final : public Control {
public:
    Label(std::string name, Window& owner, const ControlPlace& place, std::string text);
    Value get(std::string_view property) override;
    void set(std::string_view property, const Value& value) override;

private:
    std::unique_ptr<LabelPeer> peer_;
    std::string text_;
};

// ---- Status bar -----------------------------------------------------------------------------

struct StatusItem {
    std::string text;
    std::optional<int> width;  // none: 120 (the first item's is worked out)
    StatusBorder border = StatusBorder::Sunken;
    std::string tooltip;
    Callback action;
};

// A status bar whose definition is open: its items so far and its clocks.
struct StatusBarDraft {
    StatusBarDef def;
    std::vector<StatusItem> items;
    std::vector<std::pair<int, int>> clocks;  // item number, interval
};

// Right edges of the items: item 1 takes the window's outer width less the others (not clamped).
std::vector<int> statusEdges(int outerWidth, const std::vector<StatusItem>& items);

class StatusBar final : public Control {
public:
    StatusBar(Window& owner, StatusBarDef def, std::vector<StatusItem> items);
    void setItem(std::string_view property, int item, const Value& value) override;
    // The item write: the text changes, the border and the tooltip stay.
    void writeItem(int item, const std::string& text);
    void layout();
    void click(int index);

private:
    StatusBarDef def_;
    std::vector<StatusItem> items_;
    std::unique_ptr<StatusBarPeer> peer_;
};

// ---- Toolbar --------------------------------------------------------------------------------

struct ImageBox {
    int width = 0, height = 0;
};
// 72 % of the button size, each cut (not rounded) to whole pixels.
ImageBox toolbarImageBox(int buttonWidth, int buttonHeight);
// The Alt key of a caption: the character after the first "&", when its code lies in 48..90.
int altKeyOf(std::string_view caption);

class Toolbar final : public Control {
public:
    Toolbar(Window& owner, const ToolbarDef& def);
    void addButton(const ToolButtonSpec& spec) { pending_.push_back(spec); }
    void end();  // hands the buttons over and sizes itself
    void layout();
    ToolbarPeer& peer() { return *peer_; }

private:
    ToolbarDef def_;
    std::unique_ptr<ToolbarPeer> peer_;
    std::vector<ToolButtonSpec> pending_;
};

class ToolButton final : public Control {
public:
    ToolButton(Window& owner, Toolbar& toolbar, const ToolButtonDef& def, int id);
    void set(std::string_view property, const Value& value) override;
    // Binds the Alt key of the caption anew: the same key of the owner is replaced, not doubled.
    void bindAltKey();
    int id() const { return id_; }

private:
    Toolbar& toolbar_;
    ToolButtonDef def_;
    int id_;
};

}  // namespace kit
