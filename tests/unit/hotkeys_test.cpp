// The hot keys' own rules over the headless window system: none is held while the window is
// minimized and the focus comes back to the box that had it, and a refused key is tried again
// while the window is in use, then given up without a word.
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "kit_fixture.hpp"

namespace {

using kit::headless::HeadlessWindow;
using Keys = std::vector<std::pair<int, int>>;

const Keys kAll = {{0, kit::KEY_ESCAPE}, {0, kit::KEY_F1}, {kit::MOD_ALT_KEY, 'C'}, {kit::MOD_ALT_KEY, 'W'}};

// The combinations that the window system holds for the window, in order.
Keys registeredKeys(const HeadlessWindow& window) {
    Keys keys;
    for (const auto& [id, key] : window.registered) keys.emplace_back(key.modifiers, key.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

int idOf(const HeadlessWindow& window, int modifiers, int key) {
    for (const auto& [id, k] : window.registered)
        if (k.modifiers == modifiers && k.key == key) return id;
    return 0;
}

struct Way {
    const char* name;
    void (*minimize)(HeadlessWindow&);
    void (*restore)(HeadlessWindow&);
};

void PrintTo(const Way& way, std::ostream* out) {
    *out << way.name;
}

class Minimized : public KitTest, public testing::WithParamInterface<Way> {};

TEST_P(Minimized, TheWindowHoldsNoKeyAndRestoredTheFocusIsBackInTheBoxThatHadIt) {
    startProgram();
    // The focus left TSingle at a deactivation once, then moved to TCouple.
    main().deactivate();
    main().reactivate();
    ASSERT_TRUE(single().hasFocus());
    couple().focus();
    couple().type(u"20000");
    const int f1 = idOf(main(), 0, kit::KEY_F1);

    GetParam().minimize(main());
    EXPECT_TRUE(main().registered.empty());
    main().events.onHotKey(f1);  // an event already on its way runs nothing
    EXPECT_TRUE(platform.boxes.empty());

    GetParam().restore(main());
    EXPECT_EQ(registeredKeys(main()), kAll);
    EXPECT_TRUE(couple().hasFocus());
    EXPECT_FALSE(single().hasFocus());
    EXPECT_EQ(text(couple()), " 20000.00");
    couple().type(u"5");
    EXPECT_EQ(text(couple()), "5     .  ");
    EXPECT_TRUE(main().pressHotKey(0, kit::KEY_F1));
    EXPECT_EQ(platform.boxes.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, Minimized,
    testing::Values(
        // Wine: the minimized window stays the active one.
        Way{"StayingActive", [](HeadlessWindow& w) { w.minimize(); }, [](HeadlessWindow& w) { w.restore(); }},
        Way{"StayingActiveThenTheNotificationIcon", [](HeadlessWindow& w) { w.minimize(); },
            [](HeadlessWindow& w) { w.events.onNotifyIconClick(); }},
        // Windows: minimizing deactivates too, in either order; nothing changes for it.
        Way{"DeactivatedFirst",
            [](HeadlessWindow& w) {
                w.deactivate();
                w.minimize();
            },
            [](HeadlessWindow& w) { w.restore(); }},
        Way{"DeactivatedAfter",
            [](HeadlessWindow& w) {
                w.minimize();
                w.deactivate();
            },
            [](HeadlessWindow& w) { w.restore(); }}),
    [](const testing::TestParamInfo<Way>& param) { return std::string(param.param.name); });

// The keys are held from their definition on, so a window left before it was ever in use must let
// go of them too: no deactivation of a window in use will come to do it.
struct Leaving {
    const char* name;
    void (*leave)(HeadlessWindow&);
};

void PrintTo(const Leaving& way, std::ostream* out) {
    *out << way.name;
}

class LeftBeforeUse : public KitTest, public testing::WithParamInterface<Leaving> {};

TEST_P(LeftBeforeUse, TheKeysAreLetGoAndHeldAgainOnceTheWindowIsInUse) {
    kit::WindowDef def;
    def.name = "Probe";
    def.width = def.height = 200;
    kit::DEFINEWINDOW(def);
    kit::DEFINEHOTKEY({"", 0, kit::KEY_F1, [] {}});
    kit::ENDWINDOW();
    ASSERT_EQ(registeredKeys(main()), (Keys{{0, kit::KEY_F1}}));

    GetParam().leave(main());
    EXPECT_TRUE(main().registered.empty());
    kit::DOMETHOD("Probe", "Activate");
    EXPECT_EQ(registeredKeys(main()), (Keys{{0, kit::KEY_F1}}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LeftBeforeUse,
    testing::Values(Leaving{"Minimized", [](HeadlessWindow& w) { w.minimize(); }},
                    Leaving{"Deactivated", [](HeadlessWindow& w) { w.events.onActivate(false); }}),
    [](const testing::TestParamInfo<Leaving>& param) { return std::string(param.param.name); });

// Started from a shortcut set to run minimized, the window is never activated: it holds no key
// while minimized, and the restore gives it its keys and puts the focus into the first box.
TEST_F(KitTest, AProgramStartedMinimizedHoldsNoKeyUntilTheUserTurnsToIt) {
    const std::pair<const char*, void (*)(HeadlessWindow&)> returns[] = {
        {"restored", [](HeadlessWindow& w) { w.restore(); }},
        {"the notification icon", [](HeadlessWindow& w) { w.events.onNotifyIconClick(); }},
    };
    for (const auto& [name, turnTo] : returns) {
        SCOPED_TRACE(name);
        kit::headless::HeadlessPlatform system;
        system.startMinimized = true;
        kit::Kit own{system};
        MAIN();
        HeadlessWindow& window = *system.window(0);
        EXPECT_TRUE(window.minimized);
        EXPECT_FALSE(window.active);
        EXPECT_TRUE(window.registered.empty());
        for (const kit::HotKey& key : own.hotKeys().entries()) window.events.onHotKey(key.id);
        EXPECT_TRUE(system.boxes.empty());

        turnTo(window);
        EXPECT_EQ(registeredKeys(window), kAll);
        kit::headless::HeadlessEdit& first = *window.edits.at(0);
        EXPECT_TRUE(first.hasFocus());
        EXPECT_EQ(text(first), "      .00");
        EXPECT_EQ(first.selection().start, 0);
        EXPECT_EQ(first.selection().end, 9);
        first.type(u"5");
        EXPECT_EQ(text(first), "5     .  ");
    }
}

class TypedAhead : public KitTest {};

TEST_F(TypedAhead, KeysWaitingAheadOfAHotKeyReachTheBoxBeforeItsCommand) {
    startProgram();
    main().keysAhead = [&] { single().type(u"50000"); };
    EXPECT_TRUE(main().pressHotKey(kit::MOD_ALT_KEY, 'W'));
    EXPECT_EQ(label("LSingla"), "      8443.98");
    EXPECT_TRUE(platform.boxes.empty());

    // The window is in use or not at the place of the press: a minimize or a deactivation made
    // ahead of it, though handled only after its event came, keeps its command from running.
    for (const auto& [what, leave] : std::vector<std::pair<const char*, std::function<void()>>>{
             {"minimized", [&] { main().minimize(); }}, {"deactivated", [&] { main().deactivate(); }}}) {
        SCOPED_TRACE(what);
        main().keysAhead = leave;
        EXPECT_TRUE(main().pressHotKey(0, kit::KEY_F1));
        EXPECT_TRUE(platform.boxes.empty());
        main().restore();
        main().reactivate();
    }
}

class Refused : public KitTest {
protected:
    // The window made active again while another program (another copy, say) still holds F1;
    // gives the timer that tries it again.
    int activateWhileF1IsHeld() {
        main().deactivate();
        main().takenKeys.insert({0, kit::KEY_F1});
        const std::map<int, int> before = main().timers;
        main().reactivate();
        for (const auto& [id, interval] : main().timers)
            if (before.count(id) == 0) return id;
        ADD_FAILURE() << "no timer tries the key again";
        return 0;
    }
    const Keys withoutF1 = {{0, kit::KEY_ESCAPE}, {kit::MOD_ALT_KEY, 'C'}, {kit::MOD_ALT_KEY, 'W'}};
};

TEST_F(Refused, AKeyIsTriedAgainUntilTheOtherProgramLetsGoOfIt) {
    startProgram();
    const int retry = activateWhileF1IsHeld();
    EXPECT_EQ(registeredKeys(main()), withoutF1);
    main().tick(retry);
    EXPECT_EQ(registeredKeys(main()), withoutF1);

    main().takenKeys.clear();
    main().tick(retry);
    EXPECT_EQ(registeredKeys(main()), kAll);
    EXPECT_EQ(main().timers.count(retry), 0u) << "the timer goes once every key is held";
    EXPECT_TRUE(main().pressHotKey(0, kit::KEY_F1));
    EXPECT_EQ(platform.boxes.size(), 1u);
}

TEST_F(Refused, AKeyHeldForGoodIsGivenUpSilentlyAfterAboutASecond) {
    startProgram();
    const int retry = activateWhileF1IsHeld();
    const int interval = main().timers.at(retry);
    int ticks = 0;
    while (main().timers.count(retry) != 0 && ticks < 1000) {
        main().tick(retry);
        ++ticks;
    }
    EXPECT_GE(ticks * interval, 500);
    EXPECT_LE(ticks * interval, 2000);
    EXPECT_EQ(main().timers.count(retry), 0u);
    EXPECT_EQ(registeredKeys(main()), withoutF1);
    EXPECT_TRUE(platform.boxes.empty());
}

TEST_F(Refused, LeavingTheWindowEndsTheTries) {
    const std::pair<const char*, void (*)(HeadlessWindow&)> leaves[] = {
        {"deactivated", [](HeadlessWindow& w) { w.deactivate(); }},
        {"minimized", [](HeadlessWindow& w) { w.minimize(); }},
    };
    startProgram();
    for (const auto& [name, leave] : leaves) {
        SCOPED_TRACE(name);
        if (main().minimized) main().restore();
        const int retry = activateWhileF1IsHeld();
        leave(main());
        EXPECT_EQ(main().timers.count(retry), 0u);
        EXPECT_TRUE(main().registered.empty());
        main().takenKeys.clear();
        main().tick(retry);  // a tick that was already on its way registers nothing
        EXPECT_TRUE(main().registered.empty());
    }
}

}  // namespace
