// Bindings the player changed, through the settings file of the real start-up: several actions
// rebound on both devices come back after a relaunch, and a damaged bindings entry falls back to
// the defaults while the rest of the file still loads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/platform/deskhook.h"
#include "engine/platform/extension_interface.h"
#include "engine/world/game.h"
#include "src/core/log/echo.h"
#include "src/input/actions/hotkeys.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/keyboard/keyboard_layouts.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_file.h"
#include "tests/run/save_fixture.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada::testing {
namespace {

using namespace engine;

constexpr const char* kFile = "Game/settings.json";

class SavedBindings : public SaveArea {
 protected:
  void launch() override {
    fresh_launch();
    ASSERT_TRUE(user_transition_entered());
    ECHO_ENABLED = false;
  }
  void save_and_wait() {
    save_settings();
    ASSERT_TRUE(game_run_until([this] { return on_disk(kFile); }, 120));
    game_frames(5);
  }
  static InputHandler& rec(const char* id) { return *detail::input_record_quiet(id); }
  struct Binding {
    const char* id;
    double keyboard, gamepad;
  };
  static void expect_bindings(const std::vector<Binding>& want) {
    for (const Binding& b : want) {
      EXPECT_EQ(rec(b.id).keyboard, Value(b.keyboard)) << b.id;
      EXPECT_EQ(rec(b.id).gamepad, Value(b.gamepad)) << b.id;
    }
  }
};

TEST_F(SavedBindings, RebindingsOfSeveralActionsSurviveARelaunch) {
  // Keys and buttons as the player sets them on the settings screen.
  EXPECT_TRUE(input_rebind_keyboard("speed_slow", 'R'));
  EXPECT_TRUE(input_rebind_keyboard("ui_up", 40));  // trades with ui_down
  EXPECT_TRUE(input_rebind_gamepad("gameplay_pause", 32772));
  EXPECT_FALSE(input_rebind_gamepad("cursor_press", 32770));  // fixed: no button of its own
  EXPECT_FALSE(input_rebind_keyboard("c_meteor", 27));        // Escape is "back"'s, locked
  ASSERT_FALSE(toasts_shown().empty());
  EXPECT_EQ(toasts_shown().back().text, "That key cannot be bound to this action.");
  rec("c_phone").keyboard = -1;  // an unbound default key stays unbound
  setting_set_value("m", 0.4);
  const std::vector<Binding> changed = {
      {"speed_slow", 'R', -1},       {"ui_up", 40, -1},        {"ui_down", 38, -1},
      {"gameplay_pause", 32, 32772}, {"cursor_press", 13, -1}, {"back", 27, -1},
      {"c_meteor", '6', -1},         {"c_phone", -1, -1},      {"speed_normal", 'W', -1}};
  expect_bindings(changed);
  save_and_wait();
  const Value saved = struct_get(json_parse(read(kFile)), "hotkeys");
  EXPECT_EQ(json_stringify(struct_get(saved, "ui_up")), R"({"keyboard":40})");
  EXPECT_EQ(json_stringify(struct_get(saved, "gameplay_pause")), R"({"gamepad":32772})");
  EXPECT_FALSE(struct_exists(saved, "cursor_press"));
  EXPECT_FALSE(struct_exists(saved, "speed_normal"));

  crash();
  expect_bindings(changed);
  EXPECT_EQ(setting_get_value("m"), Value(0.4));
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdus"));

  // Rebound back to the defaults, nothing is stored for them any more.
  EXPECT_TRUE(input_rebind_keyboard("speed_slow", 'Q'));
  EXPECT_FALSE(struct_exists(hotkeys_to_save_struct(), "speed_slow"));
}

TEST_F(SavedBindings, DamagedEntriesFallBackToTheDefaultsAndTheOtherSettingsStillLoad) {
  struct Case {
    const char* what;
    const char* hotkeys;
    std::vector<Binding> want;
  };
  const Case cases[] = {
      {"entries of the wrong kinds",
       R"({"_keyboard_layout":"kbdus","back":"junk","speed_slow":{"keyboard":"x","gamepad":32771},
           "ui_up":{"keyboard":true,"gamepad":null},"c_phone":{"keyboard":80},"gone":{"keyboard":1}})",
       {{"back", 27, -1}, {"speed_slow", 'Q', 32771}, {"ui_up", 38, -1}, {"c_phone", 80, -1}}},
      {"no layout name: US codes",
       R"({"speed_fast":{"keyboard":82}})",
       {{"speed_fast", 82, -1}, {"speed_slow", 'Q', -1}}},
      {"bindings that are no record", R"("not bindings")", {{"speed_slow", 'Q', -1}}},
      {"a list", R"([{"speed_slow":{"keyboard":82}}])", {{"speed_slow", 'Q', -1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec("speed_slow").keyboard = 'Z';  // what stood before the load
    put(kFile,
        std::string(R"({"hotkeys":)") + c.hotkeys +
            R"(,"user_settings":"{}","global_settings":"{\"m\":{\"enabled\":true,\"value\":0.3}}"})");
    crash();
    expect_bindings(c.want);
    EXPECT_EQ(setting_get_value("m"), Value(0.3));
    // The next save writes a sound bindings record.
    save_and_wait();
    const Value saved = json_parse(read(kFile));
    ASSERT_TRUE(saved.is_struct_value()) << read(kFile);
    EXPECT_TRUE(struct_get(saved, "hotkeys").is_struct_value());
    EXPECT_FALSE(struct_exists(struct_get(saved, "hotkeys"), "gone"));
  }
}

// A desktop helper that reports the French layout as the system's.
const YYRunnerInterface* g_runner = nullptr;
extern "C" void fr_init(const YYRunnerInterface* r, uint64_t) { g_runner = r; }
extern "C" void fr_klid(RValue& result, CInstance*, CInstance*, int, RValue*) {
  g_runner->YYCreateString(&result, "0000040C");
}

TEST_F(SavedBindings, KeysSavedUnderAnotherLayoutMoveOnceAndTheDefaultsStandAsOnAFreshStart) {
  engine::detail::deskhook_bind([](const char* name) -> void* {
    const std::string n = name;
    if (n == "YYExtensionInitialise") return reinterpret_cast<void*>(&fr_init);
    if (n == "deskhook_get_current_keyboard_klid") return reinterpret_cast<void*>(&fr_klid);
    return nullptr;
  });
  // Each launch is a new process, which starts with the US layout's names.
  const auto relaunch = [this] {
    KEYBOARD_LAYOUT_CURRENT = "kbdus";
    crash();
  };
  // A first start on the French system: the defaults stand on the US layout's physical keys.
  relaunch();
  ASSERT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdfr"));
  const std::vector<Binding> fresh = {{"speed_slow", 'A', -1},   {"speed_normal", 'Z', -1},
                                      {"speed_fast", 'E', -1},   {"back", 27, -1},
                                      {"c_dude_juice", '1', -1}, {"c_phone", '4', -1}};
  expect_bindings(fresh);

  // A file written while the US layout was the system's, with one key the player chose there:
  // that key moves to the same physical key, and every other binding is as on a fresh start.
  put(kFile, R"({"hotkeys":{"_keyboard_layout":"kbdus","c_phone":{"keyboard":65}},)"
             R"("user_settings":"{}","global_settings":"{}"})");
  relaunch();
  SCOPED_TRACE("loaded from the US layout's file");
  EXPECT_EQ(KEYBOARD_LAYOUT_CURRENT, Value("kbdfr"));
  std::vector<Binding> moved = fresh;
  moved.back() = {"c_phone", 'Q', -1};
  expect_bindings(moved);

  // Saved again, the file names the French layout and loads back the same.
  save_and_wait();
  relaunch();
  expect_bindings(moved);
  engine::detail::deskhook_unbind();
}

}  // namespace
}  // namespace skirmada::testing
