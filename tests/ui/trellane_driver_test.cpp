// The UI registry and its driver: the registry's record and start-up, cursors per input channel,
// the driver's create and step events, and the draw pass: input mode, clock, input events and
// the order of the pipeline, as probes see it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "engine/platform/deskhook.h"
#include "engine/platform/extension_interface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/android_layer.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui/trellane_virtual_inputs.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;

// What the fake deskhook library saw.
int listen_calls = 0;
double wine_answer = 0;
extern "C" void fake_listen(RValue& result, CInstance*, CInstance*, int, RValue*) {
  ++listen_calls;
  result.kind = RValueKind::real;
  result.real = 1;
}
extern "C" void fake_wine(RValue& result, CInstance*, CInstance*, int, RValue*) {
  result.kind = RValueKind::real;
  result.real = wine_answer;
}

class TrellaneDriver : public TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    rm_a = room_register("rm_ui_driver_a", 3840, 2160);
    rm_b = room_register("rm_ui_driver_b", 3840, 2160);
  }
  void TearDown() override {
    INPUTS = struct_create();
    INPUT_GROUPS = struct_create();
    INPUT_ORDER = array_create(0);
    INPUTS_ACTIVE = array_create(0);
    if (ds_exists(ACTIVE_GAMEPADS, ds_type_list)) ds_list_destroy(ACTIVE_GAMEPADS);
    ACTIVE_GAMEPADS = -1;
    MAX_PLAYERS = 1;
    GAMEPAD_ACTIVE = false;
    PLATFORM_TEST_MODE = 0;
    engine::detail::os_set_paused(false);
    engine::detail::deskhook_unbind();
    set_debug_message_sink({});
    echo_disable();
    TrellaneTest::TearDown();
  }
  // The framework's start-up as the common start-up runs it, then the first room.
  void start() {
    trellaneframes_init();
    game_start(rm_a);
  }
  o_trellaneframes& driver() {
    return *instance_get<o_trellaneframes>(instance_find(o_trellaneframes_object(), 0));
  }
  // Two input channels: two active gamepads and room for two players.
  void two_channels() {
    MAX_PLAYERS = 2;
    ACTIVE_GAMEPADS = ds_list_create();
    ds_list_add(ACTIVE_GAMEPADS, 0);
    ds_list_add(ACTIVE_GAMEPADS, 1);
  }
  // Registers an action whose per-channel states are the given ones.
  void action(const std::string& id, const Value& states) {
    input_group_create("ui_probe", "ui_probe");
    input_create(id, id, "ui_probe");
    input_get(id).set("state", states);
  }
  // Logs the event's name (and, with data, the data's action and player) under a frame.
  void listen(const Value& frame_id, const std::string& event, bool with_data = false) {
    tl_callback_register(
        frame_id, event, event + "_probe", fn([this, event, with_data](const Value&, Args args) {
          std::string line = event;
          if (with_data) {
            const Value data = arg(args, 0);
            line += ":" + string(data["input_action"]) + "@" + string(data["player_id"]);
            datas.push_back(data);
          }
          log.push_back(line);
          return Value();
        }));
  }
  Value rm_a, rm_b;
  Log log;
  std::vector<Value> datas;
};

TEST_F(TrellaneDriver, TheRegistryHasItsFieldsInOrderWithTheirStartValues) {
  const Value names = struct_get_names(Value(TRELLANEFRAMES));
  const char* expected[] = {"input_mode",
                            "frames",
                            "tags",
                            "virtual_inputs_active",
                            "virtual_inputs",
                            "os_paused",
                            "temp_ids",
                            "callbacks",
                            "active_callback_event",
                            "callbacks_to_remove",
                            "changes",
                            "video_path",
                            "video_frame_loaded",
                            "total_seconds",
                            "seconds_delta",
                            "frame_number",
                            "takeover_stack",
                            "focus_stack",
                            "focus_frame",
                            "delayed_methods",
                            "post_draw_delayed_methods",
                            "active_frames",
                            "active_scrollers",
                            "cursors",
                            "cursor_debug_highlights",
                            "virtual_keyboard_active",
                            "ime_enabled",
                            "validate_cursors"};
  ASSERT_EQ(array_length(names), 28);
  for (int i = 0; i < 28; ++i) EXPECT_EQ(string(names.at(i)), expected[i]);
  TrellaneFrames& r = reg();
  EXPECT_EQ(r.input_mode, Value(-1));
  EXPECT_EQ(r.frame_number, Value(0));
  EXPECT_EQ(r.total_seconds, Value(0));
  EXPECT_EQ(r.seconds_delta, Value(0));
  EXPECT_EQ(r.os_paused, Value(false));
  EXPECT_EQ(r.video_frame_loaded, Value(0));
  EXPECT_TRUE(r.video_path.is_undefined() && r.focus_frame.is_undefined() &&
              r.active_callback_event.is_undefined());
  for (const Value* m : {&r.tags, &r.temp_ids, &r.callbacks})
    EXPECT_TRUE(ds_exists(*m, ds_type_map));
  for (const Value* a : {&r.virtual_inputs_active, &r.callbacks_to_remove, &r.takeover_stack,
                         &r.focus_stack, &r.delayed_methods, &r.post_draw_delayed_methods,
                         &r.active_frames, &r.active_scrollers, &r.cursors}) {
    EXPECT_EQ(array_length(*a), 0);
  }
  EXPECT_EQ(struct_names_count(r.frames) + struct_names_count(r.changes) +
                struct_names_count(r.virtual_inputs),
            0);
  EXPECT_EQ(method_get_self(r.validate_cursors).struct_obj(), &r);
}

TEST_F(TrellaneDriver, StartUpConfiguresTheLogBindsAddsCursorZeroAndOneLastingDriver) {
  start();
  EXPECT_EQ(tracelet_tag_get_level("TrellaneFrames"), Value(2));
  EXPECT_EQ(tracelet_tag_get_verbose("TrellaneFrames"), Value(false));
  EXPECT_EQ(method_get_self(reg().validate_cursors).struct_obj(), TRELLANEFRAMES.get());
  ASSERT_EQ(array_length(reg().cursors), 1);
  EXPECT_EQ(struct_cast<TrellaneCursor>(reg().cursors.at(0))->player_id, Value(0));
  ASSERT_EQ(instance_number(o_trellaneframes_object()), 1);
  const Value id = instance_find(o_trellaneframes_object(), 0);
  EXPECT_EQ(driver().x, Value(0));
  EXPECT_EQ(driver().y, Value(0));
  EXPECT_EQ(driver().depth, 0);
  // Before its first frame the registry has no input mode and no frames counted.
  EXPECT_EQ(reg().input_mode, Value(-1));
  EXPECT_EQ(reg().frame_number, Value(0));
  game_frames(2);
  room_goto(rm_b);
  game_frames(2);
  room_goto(rm_a);
  game_frames(1);
  EXPECT_EQ(instance_number(o_trellaneframes_object()), 1);
  EXPECT_EQ(instance_find(o_trellaneframes_object(), 0), id);
  EXPECT_EQ(reg().frame_number, Value(5));
}

TEST_F(TrellaneDriver, CursorsFollowTheInputChannels) {
  start();
  reg().validate_cursors();
  EXPECT_EQ(array_length(reg().cursors), 1);
  // Three channels: cursors 1 and 2 are appended, each numbered by its place.
  two_channels();
  ds_list_add(ACTIVE_GAMEPADS, 2);
  MAX_PLAYERS = 4;
  // An interactive frame under the mouse is hovered by every cursor, and by player 0's three
  // touch cursors, whose points rest at the origin too.
  make(def({{"id", "pad"}, {"size", 200}, {"position", pair(0, 0)}, {"interactive", true}}));
  game_frames(1);
  ASSERT_EQ(array_length(reg().cursors), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(struct_cast<TrellaneCursor>(reg().cursors.at(i))->player_id, Value(i));
  }
  const auto hovers = [this](const Value& cursor) {
    const Value hovering = frame("pad").get("cursors_hovering");
    for (double i = 0; i < array_length(hovering); ++i) {
      if (hovering.at(static_cast<int64_t>(i)).same(cursor)) return true;
    }
    return false;
  };
  const Value first = reg().cursors.at(0);
  const Value second = reg().cursors.at(1);
  const Value third = reg().cursors.at(2);
  const Value touch = struct_cast<TrellaneCursor>(first)->touch_cursors;  // first, then 1 to 3
  ASSERT_EQ(array_length(touch), 4);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(hovers(touch.at(i))) << "touch " << i;
  EXPECT_TRUE(hovers(second));
  EXPECT_TRUE(hovers(third));
  EXPECT_EQ(array_length(frame("pad").get("cursors_hovering")), 6);
  // Back to one: the last two are cleaned up (their hover ends) and removed; cursor 0 stays,
  // with its touch cursors.
  ds_list_clear(ACTIVE_GAMEPADS);
  game_frames(1);
  ASSERT_EQ(array_length(reg().cursors), 1);
  EXPECT_TRUE(reg().cursors.at(0).same(first));
  EXPECT_TRUE(struct_cast<TrellaneCursor>(second)->trellane.is_undefined());
  EXPECT_TRUE(struct_cast<TrellaneCursor>(third)->trellane.is_undefined());
  EXPECT_FALSE(hovers(second));
  EXPECT_FALSE(hovers(third));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(hovers(touch.at(i))) << "touch " << i;
  EXPECT_EQ(array_length(frame("pad").get("cursors_hovering")), 4);
}

TEST_F(TrellaneDriver, TheCreateEventSettlesTheModeThePlatformAsksFor) {
  engine::detail::deskhook_bind([](const char* symbol) -> void* {
    const std::string s = symbol;
    if (s == "deskhook_start_listening_for_touch_input")
      return reinterpret_cast<void*>(&fake_listen);
    if (s == "deskhook_is_running_under_wine") return reinterpret_cast<void*>(&fake_wine);
    return nullptr;
  });
  struct Case {
    double test_mode, wine;
    bool android_touch;
    double mode;
    int listens;
    bool real_windows;
  } cases[] = {{0, 0, true, 0, 1, true},    // this desktop: touch listening starts
               {1, 1, false, 0, 1, false},  // Windows under Wine
               {5, 0, false, 2, 0, true},   // iOS starts in touch mode
               {4, 0, false, 0, 0, true},   // Android: its extension says no touch
               {4, 0, true, 2, 0, true}};   // Android: its extension asks for touch
  for (const Case& c : cases) {
    PLATFORM_TEST_MODE = c.test_mode;
    android_layer_stand_in(AndroidStandIn{.starts_in_touch_mode = c.android_touch});
    wine_answer = c.wine;
    listen_calls = 0;
    const Value id = instance_create_depth(0, 0, 0, o_trellaneframes_object());
    const o_trellaneframes& d = *instance_get<o_trellaneframes>(id);
    EXPECT_EQ(d.trellane_intended_input_mode, Value(c.mode)) << c.test_mode;
    EXPECT_TRUE(d.trellane_intended_input_mode.is_int64()) << c.test_mode;
    EXPECT_EQ(listen_calls, c.listens) << c.test_mode;
    EXPECT_EQ(d.is_running_on_real_windows, Value(c.real_windows)) << c.test_mode;
    instance_destroy(id);
  }
  android_layer_stand_in(std::nullopt);
}

TEST_F(TrellaneDriver, PauseAndResumeAreEmittedOncePerChange) {
  start();
  const Value id = tl_parse(def({{"id", "watch"}}));
  listen(id, "os_paused");
  listen(id, "os_resumed");
  game_frames(2);
  engine::detail::os_set_paused(true);
  game_frames(3);
  EXPECT_EQ(reg().os_paused, Value(true));
  engine::detail::os_set_paused(false);
  game_frames(2);
  engine::detail::os_set_paused(true);
  game_frames(1);
  EXPECT_EQ(log, (Log{"os_paused", "os_resumed", "os_paused"}));
}

TEST_F(TrellaneDriver, TheFirstPassSwitchesTheInputModeOnce) {
  std::vector<std::string> lines;
  echo_enable();
  set_debug_message_sink([&lines](const std::string& line) { lines.push_back(line); });
  start();
  listen(tl_parse(def({{"id", "watch"}})), "input_mode_change");
  game_frames(3);
  EXPECT_EQ(log, (Log{"input_mode_change"}));
  EXPECT_EQ(reg().input_mode, Value(0));
  int switches = 0;
  for (const std::string& line : lines) {
    if (line.find("Switching from input: ") == std::string::npos) continue;
    ++switches;
    EXPECT_NE(line.find("Switching from input:  -1 to: 0"), std::string::npos) << line;
  }
  EXPECT_EQ(switches, 1);
}

TEST_F(TrellaneDriver, TheGamepadOverridesTheModeAndLeavingItDismissesTheKeyboard) {
  start();
  driver().trellane_intended_input_mode = 2;
  listen(tl_parse(def({{"id", "watch"}})), "input_mode_change");
  listen("watch", "tl_virtual_keyboard_change");
  game_frames(1);
  EXPECT_EQ(reg().input_mode, Value(2));
  GAMEPAD_ACTIVE = true;
  game_frames(2);
  EXPECT_EQ(reg().input_mode, Value(1));
  // Touch again: the on-screen keyboard stays.
  reg().virtual_keyboard_active = true;
  reg().ime_enabled = true;
  GAMEPAD_ACTIVE = false;
  game_frames(1);
  EXPECT_EQ(reg().input_mode, Value(2));
  EXPECT_EQ(reg().virtual_keyboard_active, Value(true));
  // Keyboard and mouse: the keyboard is dismissed with its event.
  driver().trellane_intended_input_mode = 0;
  game_frames(1);
  EXPECT_EQ(reg().input_mode, Value(0));
  EXPECT_EQ(reg().virtual_keyboard_active, Value(false));
  EXPECT_EQ(reg().ime_enabled, Value(false));
  EXPECT_EQ(log, (Log{"input_mode_change", "input_mode_change", "input_mode_change",
                      "input_mode_change", "tl_virtual_keyboard_change"}));
}

TEST_F(TrellaneDriver, TheClockMovesInTheDrawPassByTheFrameTimeCappedAtATenth) {
  start();
  game_frames(3);
  EXPECT_EQ(reg().frame_number, Value(3));
  EXPECT_NEAR(num(reg().seconds_delta), 1.0 / 60, 1e-12);
  EXPECT_NEAR(num(reg().total_seconds), 3.0 / 60, 1e-12);
  game_set_speed(0.5, gamespeed_fps);  // a frame of two seconds
  game_frames(1);
  EXPECT_EQ(reg().frame_number, Value(4));
  EXPECT_NEAR(num(reg().seconds_delta), 0.1, 1e-12);
  EXPECT_NEAR(num(reg().total_seconds), 3.0 / 60 + 0.1, 1e-12);
  // Outside the draw pass the clock stands still.
  driver().on_step();
  EXPECT_EQ(reg().frame_number, Value(4));
}

TEST_F(TrellaneDriver, InputEventsGoByActionThenChannelFromTheMostSpecificName) {
  two_channels();
  start();
  action("back", pair(0, 1));
  action("ui_left", pair(2, 3));
  action("idle", pair(0, 4));
  INPUTS_ACTIVE = arr({"back", "ui_left", "idle", "unregistered"});
  const Value id = tl_parse(def({{"id", "watch"}}));
  for (const char* kind : {"input_press", "input_hold", "input_release"}) {
    for (const char* action : {"back", "ui_left"}) {
      for (int p = 0; p < 2; ++p) {
        listen(id, std::string(kind) + "_" + action + "_" + std::to_string(p), true);
      }
      listen(id, std::string(kind) + "_" + action, true);
    }
    listen(id, kind, true);
  }
  game_frames(1);
  EXPECT_EQ(log, (Log{"input_press_back_1:back@1", "input_press_back:back@1", "input_press:back@1",
                      "input_hold_back_1:back@1", "input_hold_back:back@1", "input_hold:back@1",
                      "input_hold_ui_left_0:ui_left@0", "input_hold_ui_left:ui_left@0",
                      "input_hold:ui_left@0", "input_release_ui_left_1:ui_left@1",
                      "input_release_ui_left:ui_left@1", "input_release:ui_left@1"}));
  // One data record per trigger, shared by its three names.
  ASSERT_EQ(datas.size(), 12u);
  for (size_t i = 0; i < datas.size(); i += 3) {
    EXPECT_TRUE(datas[i].same(datas[i + 1]) && datas[i].same(datas[i + 2]));
  }
  EXPECT_FALSE(datas[0].same(datas[3]));
  EXPECT_EQ(datas[0]["player_id"], Value(1));
  EXPECT_EQ(struct_names_count(datas[0]), 2);
}

// Every stage of the draw pass leaves a mark, and the marks come in the pipeline's order.
TEST_F(TrellaneDriver, ThePipelineRunsItsStagesInOrder) {
  start();
  action("back", arr({1}));
  INPUTS_ACTIVE = arr({"back"});
  const auto mark = [this](const std::string& word) {
    return fn([this, word](const Value&, Args) {
      log.push_back(word);
      return Value();
    });
  };
  // A renderer whose recalculation moves the frame; drawing then sees the frame laid out there.
  Value moved = def(
      {{"box", "canvas"},
       {"box_intended_pixels", pair(0, 0)},
       {"recalculate", fn([this](const Value&, Args args) {
          if (log.empty() || log.back() != "step") return Value();
          log.push_back("recalculate");
          tl_set_position(arg(args, 0)["id"], 300, 200);
          return Value();
        })},
       {"draw", fn([this](const Value&, Args args) {
          const Value f = arg(args, 0);
          log.push_back("draw@" + string(box(f["edge"]).xcenter));
          // The removal queued during the emission has not happened yet.
          log.push_back(ds_list_size(ds_map_find_value(reg().callbacks, "once")["functions"]) == 1
                            ? "queued"
                            : "removed");
          return Value();
        })}});
  const Value id = tl_parse(def({{"id", "probe"}, {"size", 10}, {"renderers", moved}}));
  listen(id, "input_mode_change");
  listen(id, "input_press_back_0");
  listen(id, "step");
  // Queued for removal while "once" is emitted, by its own callback.
  tl_callback_register(id, "once", "once_cb", fn([](const Value&, Args args) {
                         tl_callback_purge_ext("once", arg(args, 1));
                         return Value();
                       }));
  // A virtual input whose action names no input: the virtual-input stage drops it.
  struct_set(reg().virtual_inputs, "nowhere",
             Value(make_ref<TrellaneVirtualInput>(Value("nowhere"), Value())));
  array_push(reg().virtual_inputs_active, "nowhere");
  const auto virtual_stage = [this](const char* event) {
    tl_callback_register("probe", event, std::string("vi_") + event, fn([this](const Value&, Args) {
                           log.push_back(array_length(reg().virtual_inputs_active) == 1
                                             ? "virtual input waiting"
                                             : "virtual input dropped");
                           return Value();
                         }));
  };
  virtual_stage("input_mode_change");
  virtual_stage("input_press_back_0");
  tl_delayed_method(id, 0, mark("delayed"));
  tl_delayed_method(
      id, 0, fn([this](const Value&, Args) {
        log.push_back("post_draw");
        log.push_back("temp:" + std::to_string(static_cast<int>(ds_map_size(reg().temp_ids))));
        return Value();
      }),
      Value(), false, false, false, true);
  tl_event_emit("once");
  _trellaneframes_generate_id(true);
  game_frames(1);
  EXPECT_EQ(log, (Log{"input_mode_change", "virtual input waiting", "input_press_back_0",
                      "virtual input dropped", "delayed", "step", "recalculate", "draw@300",
                      "queued", "post_draw", "temp:1"}));
  // After the frame: the removal is done (the event had no other callback) and the temporary
  // id is released.
  EXPECT_FALSE(ds_map_exists(reg().callbacks, "once"));
  EXPECT_EQ(ds_map_size(reg().temp_ids), 0);
}

TEST_F(TrellaneDriver, ATopLevelFrameWithoutAutoDrawIsLaidOutButNotDrawn) {
  start();
  int draws = 0;
  const Value counted = def({{"draw", fn([&draws](const Value&, Args) {
                                ++draws;
                                return Value();
                              })}});
  tl_parse(def({{"id", "shown"}, {"size", 10}, {"renderers", counted}}));
  tl_parse(def({{"id", "hidden"}, {"size", 10}, {"auto_draw", false}, {"renderers", counted}}));
  tl_set_position("hidden", 50, 60);
  game_frames(1);
  EXPECT_EQ(draws, 1);
  EXPECT_EQ(num(box(frame("hidden").edge).xcenter), 50);
  EXPECT_FALSE(in_changes(frame("hidden")));
}

// A frame destroyed while the driver walks the top-level frames (by a renderer, or a commit in
// a draw) shortens the walk: the frames after it are still visited, and nothing reads past the
// array.
TEST_F(TrellaneDriver, FramesDestroyedDuringTheRendererAndDrawPassesEndTheWalkSafely) {
  start();
  Log seen;
  const auto renderer = [&seen](const std::string& name, bool destroy_in_recalc,
                                bool destroy_in_draw) {
    return def({{"box", "canvas"},
                {"box_intended_pixels", pair(0, 0)},
                {"recalculate", fn([&seen, name, destroy_in_recalc](const Value&, Args args) {
                   seen.push_back("r:" + name);
                   if (destroy_in_recalc) tl_destroy(arg(args, 0)["id"]);
                   return Value();
                 })},
                {"draw", fn([&seen, name, destroy_in_draw](const Value&, Args args) {
                   seen.push_back("d:" + name);
                   if (destroy_in_draw) tl_destroy(arg(args, 0)["id"]);
                   return Value();
                 })}});
  };
  // Equal priorities: the frame made last stands first, so the walk meets c, b, a.
  tl_parse(def({{"id", "a"}, {"size", 10}, {"renderers", renderer("a", false, true)}}));
  tl_parse(def({{"id", "b"}, {"size", 10}, {"renderers", renderer("b", false, false)}}));
  tl_parse(def({{"id", "c"}, {"size", 10}, {"renderers", renderer("c", true, false)}}));
  game_frames(1);
  // c goes in the renderer pass and b moves into its place: the pass goes on with a. The draw
  // pass counts the two frames left; a goes as it draws.
  EXPECT_EQ(seen, (Log{"r:c", "r:a", "d:b", "d:a"}));
  EXPECT_EQ(array_length(reg().active_frames), 1);
  seen.clear();
  game_frames(1);
  EXPECT_EQ(seen, (Log{"r:b", "d:b"}));
}

}  // namespace
