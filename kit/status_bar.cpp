// The status bar: its items, their widths from the window's outer width, the clock, the clicks.
#include <utility>

#include "kit/controls.hpp"
#include "kit/failure.hpp"
#include "kit/kit.hpp"
#include "kit/utf.hpp"
#include "kit/window.hpp"

namespace kit {

// ---- Status bar -----------------------------------------------------------------------------

std::vector<int> statusEdges(int outerWidth, const std::vector<StatusItem>& items) {
    // Item 0 takes whatever width the others leave, and its own width is ignored. Example: outer
    // width 600, with items 1 and 2 of width 100 and unset (120), gives others 220 and edges 380,
    // 480, 600. The last edge always equals outerWidth, and the first turns negative when the
    // others exceed it.
    int others = 0;
    for (std::size_t i = 1; i < items.size(); ++i) others += items[i].width.value_or(120);
    std::vector<int> edges;
    edges.reserve(items.size());
    int edge = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        edge += i == 0 ? outerWidth - others : items[i].width.value_or(120);
        edges.push_back(edge);
    }
    return edges;
}

StatusBar::StatusBar(Window& owner, StatusBarDef def, std::vector<StatusItem> items)
    : Control("StatusBar", owner), def_(std::move(def)), items_(std::move(items)) {
    // The peer is created first; edges, texts, tooltips and font are then applied to it in that
    // order. Empty tooltips are skipped.
    peer_ = owner.peer().createStatusBar(def_.top);
    peer_->setEdges(statusEdges(owner.peer().outerWidth(), items_));
    for (std::size_t i = 0; i < items_.size(); ++i)
        peer_->setText(static_cast<int>(i), toUtf16(items_[i].text), items_[i].border);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].tooltip.empty()) peer_->setTooltip(static_cast<int>(i), toUtf16(items_[i].tooltip));
    peer_->setFont(def_.fontName, def_.fontSize);
}

void StatusBar::setItem(std::string_view property, int item, const Value& value) {
    if (!sameProperty(property, "Item")) return;
    const auto* text = std::get_if<std::string>(&value);
    // A value that is not a string writes an empty text.
    writeItem(item, text != nullptr ? *text : std::string());
}

void StatusBar::writeItem(int item, const std::string& text) {
    // Items count from 1 here; out-of-range numbers are ignored. The border is read back from the
    // peer so that a text change keeps it.
    if (item < 1 || item > static_cast<int>(items_.size())) return;
    const int index = item - 1;
    items_[static_cast<std::size_t>(index)].text = text;
    peer_->setText(index, toUtf16(text), peer_->border(index));
}

void StatusBar::layout() {
    // The bar is moved to the bottom first, then its edges are recomputed from the window's
    // current outer width.
    peer_->moveToBottom();
    peer_->setEdges(statusEdges(owner().peer().outerWidth(), items_));
}

void StatusBar::click(int index) {
    // The peer reports a 0-based index; it is turned into an item number only for the range check.
    const int item = index + 1;
    if (item < 1 || item > static_cast<int>(items_.size())) return;
    const Callback& action = items_[static_cast<std::size_t>(index)].action;
    if (action) Kit::current().run(action, owner());
}

// ---- Status bar -----------------------------------------------------------------------------

namespace {
constexpr int kStatusTimer = 1;

// Created on first use and held by the kit, so the START, DEFINE and END calls share one draft.
StatusBarDraft& statusDraft() {
    auto& draft = Kit::current().statusDraft();
    if (!draft) draft = std::make_unique<StatusBarDraft>();
    return *draft;
}
}  // namespace

void STARTSTATUSBAR(const StatusBarDef& def) {
    // Replaces any earlier draft, dropping its items and clocks.
    statusDraft() = StatusBarDraft{def, {}, {}};
}

int DEFINESTATUSBARITEM(const StatusItemDef& def) {
    auto& items = statusDraft().items;
    items.push_back({def.text, def.width, def.border, def.tooltip, def.action});
    // The 1-based number that writeItem and SETSTATUSCLOCK expect.
    return static_cast<int>(items.size());
}

int SETSTATUSCLOCK(std::string /*window*/, std::optional<int> width, std::optional<std::string> tooltip,
                   std::optional<int> intervalMs) {
    // The clock item starts with the current TIME(), width 70, tooltip "Clock" and no action. Its
    // interval defaults to 1000 ms.
    const int item = DEFINESTATUSBARITEM({TIME(), width.value_or(70), tooltip.value_or("Clock"), {}});
    statusDraft().clocks.emplace_back(item, intervalMs.value_or(1000));
    return item;
}

void ENDSTATUSBAR(CalledFrom) {
    KIT_FRAME("ENDSTATUSBAR");
    Kit& kit = Kit::current();
    // With no draft open, nothing happens.
    if (!kit.statusDraft()) return;
    StatusBarDraft open = std::move(*kit.statusDraft());
    // The draft is emptied before the bar is built, so a later STARTSTATUSBAR starts afresh.
    kit.statusDraft().reset();
    Window& owner = Kit::current().definingWindow();
    auto bar = std::make_unique<StatusBar>(owner, open.def, std::move(open.items));
    StatusBar* raw = bar.get();
    // The window and the timers keep raw pointers, while the window owns the bar through the
    // unique_ptr added next.
    owner.setStatusBar(raw);
    owner.add(std::move(bar));
    for (const auto& [item, interval] : open.clocks) {
        const int number = item;
        // Each tick rewrites that item with TIME(), through the pointer captured here.
        owner.addTimer(kStatusTimer, [raw, number] { raw->writeItem(number, TIME()); });
        owner.peer().startTimer(kStatusTimer, interval);
    }
}

}  // namespace kit
