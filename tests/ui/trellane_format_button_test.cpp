// The button format: its widget record and properties, presses by player 0's UI cursor and by
// input actions through the driver's stages, the cooldown, the fail path, holds and repeats,
// the three entry points by frame id, and what a destroyed button gives back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "engine/io/debug.h"
#include "src/core/log/tracelet.h"
#include "src/input/actions/input_state.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/formats/trellane_formats.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/renderers/trellane_visual.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Log = std::vector<std::string>;
using Times = std::vector<double>;

// Gives a record's field names in the order the engine lists them. The tests compare the whole
// list, so a field that is added, dropped or moved fails them even when its value is right.
std::vector<std::string> names(const Value& record) {
  std::vector<std::string> out;
  const Value list = struct_get_names(record);
  for (double i = 0; i < array_length(list); ++i) out.push_back(string(array_get(list, i)));
  return out;
}

// --- The widget record and its properties ---------------------------------------------------

using ButtonRecord = TrellaneTest;

// Parses the format directly, without making a frame, once with the type alone and once with both
// optional settings. The second record differs by more than values: two fields appear in it that
// the plain one does not have at all.
TEST_F(ButtonRecord, KeysInOrderAndTheirValues) {
  const Value usable = fn([](const Value&, Args) { return Value(true); });
  const Value plain = _tl_format_parse(def({{"type", "button"}}));
  EXPECT_EQ(names(plain),
            (std::vector<std::string>{"input_action", "tags", "interactive", "animators",
                                      "properties", "scroll_intercept", "on_click"}));
  // Without the setting the field still exists and holds -1, while callbacks and on_input_press
  // are absent from the list above.
  EXPECT_EQ(plain["input_action"], Value(-1));
  EXPECT_EQ(array_length(plain["tags"]), 1);
  EXPECT_EQ(plain["tags"].at(0), Value("button"));
  EXPECT_EQ(plain["interactive"], Value(true));
  EXPECT_EQ(plain["scroll_intercept"], Value(false));
  // Identity, not equality: on_click must have this very record as its receiver, so a copy with
  // the same contents would fail.
  EXPECT_TRUE(method_get_self(plain["on_click"]).same(plain));
  // The two animators on the drawing scale.
  struct Anim {
    const char* id;
    const char* type;
    double start, seconds;
  };
  // Both animators end at a scale of 1, so the button dips and comes back: a click from 0.9 in
  // half a second, a hold from 0.95 in 0.3 s.
  const Anim anims[] = {{"click", "ease_out_elastic", 0.9, 0.5},
                        {"hold", "ease_out_cubic", 0.95, 0.3}};
  ASSERT_EQ(array_length(plain["animators"]), 2);
  for (int i = 0; i < 2; ++i) {
    const Value a = plain["animators"].at(i);
    EXPECT_EQ(a["id"], Value(anims[i].id));
    EXPECT_EQ(a["type"], Value(anims[i].type));
    EXPECT_EQ(a["start_value"], Value(anims[i].start));
    EXPECT_EQ(a["end_value"], Value(1));
    EXPECT_EQ(a["seconds"], Value(anims[i].seconds));
    EXPECT_EQ(a["fields"], Value("scale"));
  }

  const Value full =
      _tl_format_parse(def({{"type", "button"}, {"input_action", "back"}, {"usable", usable}}));
  // With both settings given, callbacks and on_input_press come between scroll_intercept and
  // on_click, so on_click stays last.
  EXPECT_EQ(names(full), (std::vector<std::string>{"input_action", "tags", "interactive",
                                                   "animators", "properties", "scroll_intercept",
                                                   "callbacks", "on_input_press", "on_click"}));
  EXPECT_EQ(full["input_action"], Value("back"));
  ASSERT_EQ(array_length(full["callbacks"]), 1);
  EXPECT_EQ(full["callbacks"].at(0)["event"], Value("step"));
  EXPECT_TRUE(full["callbacks"].at(0)["callback"].is_method());
  EXPECT_TRUE(method_get_self(full["on_input_press"]).same(full));
}

// The list pins the order in which the properties are set, with the plain settings and state first
// and the three working methods last.
TEST_F(ButtonRecord, PropertiesFieldsInOrderEachFunctionBoundToTheRecord) {
  const Value props = _tl_format_parse(def({{"type", "button"}}))["properties"];
  EXPECT_EQ(names(props), (std::vector<std::string>{"trellane",
                                                    "button_cursor",
                                                    "variables",
                                                    "button_creation_time",
                                                    "button_input_struct",
                                                    "button_click_cooldown",
                                                    "button_activation_seconds",
                                                    "button_click_sound",
                                                    "button_action",
                                                    "button_hold_sound",
                                                    "button_hold_end_sound",
                                                    "button_repeating",
                                                    "button_hold_seconds",
                                                    "button_first_hold_instant",
                                                    "button_hold_current_seconds",
                                                    "button_hold_change",
                                                    "button_hold_min_seconds",
                                                    "button_action_post_render",
                                                    "button_usable_function",
                                                    "button_fail_action",
                                                    "button_fail_sound",
                                                    "button_fail_action_post_render",
                                                    "button_usable",
                                                    "button_hold_progress",
                                                    "button_holding",
                                                    "button_hold_timer",
                                                    "button_hold_stop",
                                                    "button_click_begin",
                                                    "button_hold"}));
  // The format here names no action or fail action, yet both fields hold methods bound to the
  // properties, so each has a callable default. The usable function has none and stays undefined.
  for (const char* f : {"button_action", "button_fail_action", "button_hold_stop",
                        "button_click_begin", "button_hold"}) {
    EXPECT_TRUE(method_get_self(props[f]).same(props)) << f;
  }
  EXPECT_TRUE(props["button_usable_function"].is_undefined());
  EXPECT_EQ(props["button_usable"], Value(true));
  EXPECT_TRUE(props["variables"].is_struct_value());
}

// Defaults are taken in table order, each one able to lean on those before it; an explicit
// undefined counts as absent.
TEST_F(ButtonRecord, DefaultsTable) {
  // Fields is an initializer_list and does not own its pairs. They live as long as the array
  // because each case is written in place in its braces; a Case built from a Fields variable could
  // outlive its pairs.
  struct Case {
    const char* what;
    Fields settings;
    double hold_seconds, hold_min, activation;
    bool repeating, intercept;
    const char* hold_end_sound;
  };
  // The rows pin how defaults lean on each other. Repeating alone gives a hold of 0.1 s. The
  // minimum is the smaller of the hold and 0.1: a hold of 0.5 gives 0.1, a hold of 0.05 gives
  // 0.05, and no hold gives 0. Any hold above 0 turns scroll_intercept on. The hold's end sound
  // falls back to the click sound, so "sfx_a" alone serves for both.
  const Case cases[] = {
      {"type alone", {}, 0, 0, 0.1, false, false, ""},
      {"repeating alone", {{"repeating", true}}, 0.1, 0.1, 0.1, true, true, ""},
      {"a hold of 0.5", {{"hold_seconds", 0.5}}, 0.5, 0.1, 0.1, false, true, ""},
      {"a hold of 0.05", {{"hold_seconds", 0.05}}, 0.05, 0.05, 0.1, false, true, ""},
      {"a sound alone", {{"sound", "sfx_a"}}, 0, 0, 0.1, false, false, "sfx_a"},
      {"both sounds",
       {{"sound", "sfx_a"}, {"hold_end_sound", "sfx_b"}},
       0,
       0,
       0.1,
       false,
       false,
       "sfx_b"},
      {"explicit undefined",
       {{"hold_seconds", Value()}, {"activation_seconds", Value()}, {"sound", Value()}},
       0,
       0,
       0.1,
       false,
       false,
       ""},
      {"repeating with a minimum",
       {{"repeating", true}, {"hold_min_seconds", 0.02}},
       0.1,
       0.02,
       0.1,
       true,
       true,
       ""},
      {"a quick click", {{"activation_seconds", 0}}, 0, 0, 0, false, false, ""},
  };
  for (const Case& c : cases) {
    Value format = def(c.settings);
    format.set("type", "button");
    const Value widget = _tl_format_parse(format);
    const Value p = widget["properties"];
    EXPECT_EQ(p["button_hold_seconds"], Value(c.hold_seconds)) << c.what;
    EXPECT_EQ(p["button_hold_min_seconds"], Value(c.hold_min)) << c.what;
    EXPECT_EQ(p["button_activation_seconds"], Value(c.activation)) << c.what;
    EXPECT_EQ(p["button_repeating"], Value(c.repeating)) << c.what;
    EXPECT_EQ(widget["scroll_intercept"], Value(c.intercept)) << c.what;
    EXPECT_EQ(p["button_hold_end_sound"], Value(c.hold_end_sound)) << c.what;
    // The click sound is checked just for being a string, since the rows carry no expected value
    // for it. The cooldown below is the same 0 in each row because none of them sets one.
    EXPECT_EQ(p["button_click_sound"].is_string(), true) << c.what;
    EXPECT_EQ(p["button_click_cooldown"], Value(0)) << c.what;
  }
}

TEST_F(ButtonRecord, BadSettingsStopTheConstruction) {
  struct Case {
    const char* key;
    Value value;
    const char* error;
  };
  // The messages are compared in full, trailing space included. A number other than a truth value,
  // such as 2, is refused for a flag just as a string is.
  const Case cases[] = {
      {"cooldown", "1", "Expected real, got string "},
      {"hold_seconds", arr({}), "Expected real, got array "},
      {"repeating", 2, "Expected boolish, got number "},
      {"action_post_render", "yes", "Expected boolish, got string "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(error_of([&] {
                _tl_format_parse(def({{"type", "button"}, {c.key, c.value}}));
              }),
              c.error)
        << c.key;
  }
}

// --- Presses and holds through the driver's stages ----------------------------------------------

class Button : public TrellanePointerTest {
 protected:
  // A button of 200 x 100 at (100, 100) from the format settings; its sounds and actions log.
  Trellane& button(Fields settings, const char* id = "b") {
    // The functions stand in for sounds and actions, so the log shows in one sequence what was
    // played and what was run. The caller's settings are laid over them afterwards and win.
    Value format = def({{"type", "button"},
                        {"sound", sound("click")},
                        {"hold_sound", sound("hold")},
                        {"fail_sound", sound("fail")},
                        {"action", act("action")},
                        {"fail_action", act("fail")}});
    for (const auto& [k, v] : settings) format.set(k, v);
    // Set last, and just when the caller gave none. Left out, it would fall back to the click
    // sound, and a completed hold would log "click" instead of "activate".
    if (format["hold_end_sound"].is_undefined()) format.set("hold_end_sound", sound("activate"));
    return make(button_box(id, 100, 100, 200, 100, {{"format", format}}));
  }
  // A sound function: logs its name and the hold time reached, and names no sound.
  Value sound(const std::string& what) {
    // The checks run at each call, so a test that triggers a sound also proves that it gets the
    // button's properties as receiver and the frame as first argument.
    return fn([this, what](const Value& self, Args args) {
      EXPECT_TRUE(struct_cast<TrellaneButtonProperties>(self)) << what;
      EXPECT_TRUE(struct_cast<Trellane>(arg(args, 0))) << what;
      log.push_back(what);
      return Value("");
    });
  }
  // An action: logs and keeps the clock; runs with the properties as self and the frame.
  Value act(const std::string& what) {
    // The exclamation mark keeps an action apart from a sound of the same name: a refused press
    // logs "fail" at once and "fail!" when its fail action runs. The clock kept in `ran` lets a
    // test measure the delay.
    return fn([this, what](const Value& self, Args args) {
      EXPECT_TRUE(struct_cast<TrellaneButtonProperties>(self)) << what;
      EXPECT_TRUE(struct_cast<Trellane>(arg(args, 0))) << what;
      log.push_back(what + "!");
      ran.push_back(num(reg().total_seconds));
      return Value();
    });
  }
  // The cast's result is dereferenced unchecked, so the id must name a frame whose properties are
  // the button's own type. The test with a caller's properties record reads that record directly
  // instead.
  TrellaneButtonProperties& props(const char* id = "b") {
    return *struct_cast<TrellaneButtonProperties>(frame(id).properties);
  }
  // One pass of the driver: the clock and player 0's cursor over the button in the state, the
  // input events, the pre-draw delayed methods, "step", the post-draw ones, the removals.
  void pass(double state, double x = 200, double y = 150) {
    // As the tests use it, state 1 is the press, 2 held down, 3 the release and 0 up. The order
    // matters: a method without delay queued by a press runs in the same pass, but one queued for
    // the pre-draw list during "step" waits for the next pass.
    point(x, y, state);
    cursors_frame(frame_dt);
    // One press event for player 0, sent once and then cleared, so that a run of passes counts as
    // a single press.
    if (press_back) {
      _tl_trigger_input_event(tl_event_input_press, "back", 0);
      press_back = false;
    }
    _tl_delayed_methods_run(reg().delayed_methods);
    tl_event_emit("step");
    _tl_delayed_methods_run(reg().post_draw_delayed_methods);
    // Callback removals are carried out here, at the end, which is why hold_registered() can be
    // asked right after a pass.
    _tl_callbacks_drain();
  }
  // The cursor is at the default point, the middle of button "b", in each of these passes; a test
  // about another place or button has to call pass() itself.
  void passes(int n, double state) {
    for (int i = 0; i < n; ++i) pass(state);
  }
  bool hold_registered(const char* id = "b") {
    // A running hold is a "step" callback registered under the frame's id with "_hold" added. The
    // event has no entry in the map until something listens to it, hence the check before the
    // lookup.
    const Value event = ds_map_find_value(reg().callbacks, "step");
    return event.is_struct_value() &&
           !ds_map_find_value(event["lookup"], std::string(id) + "_hold").is_undefined();
  }
  Value animator(const char* id, const char* frame_id = "b") {
    // The animators belong to the frame's visual, not to the button's properties. An id that is
    // not found gives undefined.
    const Value list = struct_cast<TrellaneVisual>(frame(frame_id).visual)->animators;
    for (double i = 0; i < array_length(list); ++i) {
      if (array_get(list, i)["id"] == Value(id)) return array_get(list, i);
    }
    return Value();
  }
  bool idle(const char* id = "b") {
    // A stopped hold must have cleared its flag, timer, progress and current interval, and also
    // have taken its callback off the "step" event; a leftover in any of them would show in the
    // next press.
    const TrellaneButtonProperties& p = props(id);
    return p.button_holding == Value(false) && p.button_hold_timer == Value(0) &&
           p.button_hold_progress == Value(0) && p.button_hold_current_seconds == Value(0) &&
           !hold_registered(id);
  }

  Log log;
  // `ran` gets the clock at each run of an act() function; `activations` gets the hold time at
  // each completed hold and is filled just by the timing table.
  Times ran, activations;
  int held = 0;  // passes of the current hold so far
  double frame_dt = kFrame;
  bool press_back = false;
};

TEST_F(Button, APressSoundsAnimatesAndActsAfterTheActivationDelay) {
  button({});
  pass(0);
  // The clock as it will stand in the next pass, the one that presses.
  const double t0 = num(reg().total_seconds) + kFrame;
  pass(1);
  EXPECT_EQ(log, Log({"click"}));
  EXPECT_EQ(animator("click")["playing"], Value(true));
  EXPECT_TRUE(props().button_cursor.same(ui_cursor().self()));
  EXPECT_TRUE(props().trellane.same(frame("b").self()));
  passes(4, 2);  // 5 passes: 0.083 s
  // Four frames after the press, about 0.067 s, the 0.1 s delay has not run out. The release below
  // is the sixth frame after it, 6/60 = 0.1 s, and by then the action must have run.
  EXPECT_EQ(log, Log({"click"}));
  pass(2);
  pass(3);
  EXPECT_EQ(log, Log({"click", "action!"}));
  ASSERT_EQ(ran.size(), 1u);
  EXPECT_NEAR(ran[0] - t0, 0.1, kFrame);
  // Never early: the small allowance is for rounding in the summed frame times. The line above
  // limits how late it may be to one frame.
  EXPECT_GE(ran[0] - t0, 0.1 - 1e-9);
  EXPECT_TRUE(idle());
}

// Two clicks 0.05 s apart: two sounds, two starts of the animator, one action.
TEST_F(Button, ASecondClickWhileTheActionWaitsAddsNoAction) {
  button({});
  pass(0);
  pass(1);
  const double first_start = num(animator("click")["start_time"]);
  pass(3);
  pass(0);
  pass(1);  // 3 frames later: 0.05 s
  EXPECT_GT(num(animator("click")["start_time"]), first_start);
  // Twelve frames are 0.2 s, long enough for an action of the second click's own to show up in the
  // log if one had been queued.
  passes(12, 0);
  EXPECT_EQ(log, Log({"click", "click", "action!"}));
}

TEST_F(Button, TheCooldownCountsFromCreation) {
  // Set before the button is made, because the creation time is read from this clock during
  // construction.
  reg().total_seconds = 10;
  button({{"cooldown", 1}});
  EXPECT_EQ(props().button_creation_time, Value(10));
  TrellaneButtonProperties& p = props();
  const Value f = frame("b").self();
  reg().total_seconds = 10.5;
  // Called directly, so the clock can be placed exactly. At 10.5 the button is 0.5 s old and
  // refuses without sound or animation; at 11 it is exactly 1 s old and accepts, so the limit
  // itself counts as passed.
  EXPECT_FALSE(p._click_begin(f));
  EXPECT_EQ(animator("click")["playing"], Value(false));
  reg().total_seconds = 11;
  EXPECT_TRUE(p._click_begin(f));
  reg().total_seconds = 11.5;
  EXPECT_TRUE(p._click_begin(f));  // later presses are not held back by the earlier one
  // Both accepted presses sounded, but the second came while the first one's action was still
  // queued, so a single action runs.
  passes(10, 0);
  EXPECT_EQ(log, Log({"click", "click", "action!"}));
}

TEST_F(Button, AnUnusableButtonFails) {
  bool usable = false;
  // The flag is captured by reference, so the test can change the answer later; the button sees it
  // at its next "step", not at once.
  button({{"usable", fn([&usable](const Value& self, Args args) {
             EXPECT_TRUE(struct_cast<TrellaneButtonProperties>(self));
             EXPECT_TRUE(struct_cast<Trellane>(arg(args, 0)));
             return Value(usable);
           })}});
  EXPECT_EQ(tl_button_is_usable("b"), Value(true));  // until the first step
  pass(0);
  EXPECT_EQ(tl_button_is_usable("b"), Value(false));
  pass(1);
  EXPECT_EQ(log, Log({"fail"}));
  EXPECT_EQ(animator("click")["playing"], Value(true));
  // A refused press plays its animator like a good one but does not record the cursor as the one
  // that pressed.
  EXPECT_TRUE(props().button_cursor.is_undefined());
  const double pressed = num(reg().total_seconds);
  passes(8, 0);
  EXPECT_EQ(log, Log({"fail", "fail!"}));
  // The fail action waits for the same 0.1 s activation delay as the normal one; the eight passes
  // above cover 0.133 s.
  EXPECT_GE(ran[0] - pressed, 0.1 - 1e-9);
  // On the player's behalf the action still runs; without its sound when asked.
  log.clear();
  tl_button_click("b", false);
  passes(8, 0);
  EXPECT_EQ(log, Log({"action!"}));
  tl_button_click("b");
  passes(8, 0);
  EXPECT_EQ(log, Log({"action!", "click", "action!"}));
}

TEST_F(Button, PostRenderFlagsChooseThePassAfterDrawing) {
  // With a delay of 0 the action is due as soon as it is queued, so the press pass itself runs it
  // in its post-draw stage and leaves that list empty.
  button({{"activation_seconds", 0}, {"action_post_render", true}});
  pass(0);
  pass(1);
  ASSERT_EQ(array_length(reg().post_draw_delayed_methods), 0);  // already run in this pass
  EXPECT_EQ(log, Log({"click", "action!"}));
  // Called between passes, so nothing has run the queue yet and the test can see which of the two
  // lists received the action.
  tl_button_click("b", false);
  EXPECT_EQ(array_length(reg().delayed_methods), 0);
  EXPECT_EQ(array_length(reg().post_draw_delayed_methods), 1);
}

// Hold timing: the hold time (counted by the hold's timer) of each activation, and the actions,
// for a press held over a number of passes and then released.
TEST_F(Button, HoldAndRepeatTiming) {
  struct Case {
    const char* what;
    Fields settings;
    int held_passes;
    Times expected;
    double dt = kFrame;  // the UI frame's length
  };
  // Worked through: with a hold of 0.5 and a change of -0.1, the intervals are 0.5, 0.4, 0.3 and
  // 0.2, which end at 0.5, 0.9, 1.2 and 1.4. The next, 0.1, would end at 1.5, past 87 passes (1.45
  // s) but within 99 (1.65 s); after it the minimum keeps the interval at 0.1, giving 1.6. With an
  // instant first hold, the first frame activates, the next activation comes at 1.0, and then
  // intervals of 0.4 and 0.3 follow.
  const Case cases[] = {
      {"released halfway", {{"hold_seconds", 0.5}}, 15, {}},
      {"non-repeating held long", {{"hold_seconds", 0.5}}, 120, {0.5}},
      {"repeating, speeding up, 1.45 s",
       {{"repeating", true},
        {"hold_seconds", 0.5},
        {"hold_change_seconds", -0.1},
        {"hold_min_seconds", 0.1}},
       87,
       {0.5, 0.9, 1.2, 1.4}},
      {"repeating, speeding up, 1.65 s",
       {{"repeating", true},
        {"hold_seconds", 0.5},
        {"hold_change_seconds", -0.1},
        {"hold_min_seconds", 0.1}},
       99,
       {0.5, 0.9, 1.2, 1.4, 1.5, 1.6}},
      {"repeating defaults", {{"repeating", true}}, 30, {0.1, 0.2, 0.3, 0.4, 0.5}},
      {"first instant",
       {{"repeating", true},
        {"hold_seconds", 0.5},
        {"hold_change_seconds", -0.1},
        {"hold_min_seconds", 0.1},
        {"first_hold_instant", true}},
       105,
       {kFrame, 1.0, 1.4, 1.7}},
      // An interval brought to 0 starts again from hold_seconds; so does one brought below 0.
      {"an interval that reaches 0",
       {{"repeating", true},
        {"hold_seconds", 0.05},
        {"hold_change_seconds", -0.1},
        {"hold_min_seconds", 0}},
       7,
       {0.05, 0.1}},
      {"an interval that reaches 0, in short frames",
       {{"repeating", true},
        {"hold_seconds", 0.05},
        {"hold_change_seconds", -0.1},
        {"hold_min_seconds", 0}},
       31,
       {0.05, 0.1, 0.15},
       0.005},
      {"an interval that would go below 0",
       {{"repeating", true},
        {"hold_seconds", 0.2},
        {"hold_change_seconds", -0.3},
        {"hold_min_seconds", -1}},
       60,
       {0.2, 0.4, 0.6, 0.8, 1.0}},
      // A minimum above 0 holds as it is, also below a hundredth of a second.
      {"a minimum under a hundredth, in very short frames",
       {{"repeating", true},
        {"hold_seconds", 0.01},
        {"hold_change_seconds", -0.01},
        {"hold_min_seconds", 0.004}},
       12,
       {0.01, 0.014, 0.018, 0.022},
       0.002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    ran.clear();
    activations.clear();
    // Each case builds its button under the same id, so the previous one has to go first.
    if (tl_exists("b")) tl_destroy("b");
    frame_dt = c.dt;
    button(c.settings);
    pass(0);
    // Each activation's hold time: the passes held so far, counted at the step.
    const Value timer_sound = fn([this](const Value&, Args) {
      activations.push_back(held * frame_dt);
      return Value("");
    });
    // Swapped in after the build in place of the logging sound, and bound to the properties as the
    // original was. It plays when a hold completes, which makes it the probe for activation times,
    // and "activate" therefore does not reach the log here.
    props().button_hold_end_sound = method(frame("b").properties, timer_sound);
    // The pass that presses already counts as the first held frame: the instant case activates
    // after exactly one. In the loop, too, the count goes up before the pass, since the sound
    // reads it during that pass.
    held = 1;
    pass(1);
    EXPECT_EQ(log, Log({"hold"}));
    EXPECT_EQ(props().button_holding, Value(true));
    for (int i = 1; i < c.held_passes; ++i) {
      ++held;
      pass(2);
    }
    // The action of a completed hold runs in a later pass than its sound. Where the last held pass
    // activates, as the thirtieth does at 0.5 s with the repeating defaults, these two passes let
    // that action run before the counts are compared.
    pass(3);
    pass(0);
    // Stops here on a wrong count, so the loop below cannot index past the recorded times.
    ASSERT_EQ(activations.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_NEAR(activations[i], c.expected[i], 0.002) << i;
    }
    EXPECT_EQ(ran.size(), c.expected.size());
    EXPECT_TRUE(idle());
  }
}

TEST_F(Button, ANonRepeatingHoldActsOncePerPress) {
  button({{"hold_seconds", 0.2}});
  pass(0);
  pass(1);
  // With the press that makes 61 frames, just over a second, in which a 0.2 s hold would fit five
  // times. The hold ends itself at its single activation and is idle although the button is still
  // held down.
  passes(60, 2);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_TRUE(idle());
  // A release and a new press are needed to arm it again; the 21 frames that follow are 0.35 s,
  // enough for one more hold.
  pass(3);
  pass(0);
  pass(1);
  passes(20, 2);
  EXPECT_EQ(ran.size(), 2u);
  EXPECT_EQ(log, Log({"hold", "activate", "action!", "hold", "activate", "action!"}));
}

// While held, the frame stays shrunk: the "hold" animator restarts every step.
TEST_F(Button, AHoldKeepsItsAnimatorPlayingAndAPressWhileHoldingIsRefused) {
  button({{"hold_seconds", 1}});
  pass(0);
  pass(1);
  passes(10, 2);
  EXPECT_EQ(animator("hold")["playing"], Value(true));
  // The start time equals the present clock, so the animator was restarted in the latest step and
  // not merely left running since the press.
  EXPECT_NEAR(num(animator("hold")["start_time"]), num(reg().total_seconds), 1e-9);
  // One press pass and ten held passes make 11 frames; against a hold of 1 s the progress is
  // 11/60, about 0.183.
  EXPECT_NEAR(num(props().button_hold_progress), 11.0 / 60, 1e-9);
  EXPECT_FALSE(props()._click_begin(frame("b").self()));
  EXPECT_EQ(log, Log({"hold"}));
}

TEST_F(Button, AHoldThatTurnsUnusableFailsAtOnceAndStops) {
  bool usable = true;
  button({{"repeating", true}, {"hold_seconds", 0.5}, {"usable", fn([&usable](const Value&, Args) {
                                                         return Value(usable);
                                                       })}});
  pass(0);
  pass(1);
  passes(10, 2);
  // Changed after 11 frames, about 0.18 s into a 0.5 s hold. The next pass must both ask the
  // usable function again and stop the hold, without waiting for the interval to end.
  usable = false;
  pass(2);
  EXPECT_EQ(log, Log({"hold", "fail"}));
  EXPECT_TRUE(idle());
  // Unlike a press that is refused from the start, a hold that fails midway does not play the
  // click animator.
  EXPECT_EQ(animator("click")["playing"], Value(false));
  pass(2);  // the next pre-draw pass runs the fail action
  EXPECT_EQ(log, Log({"hold", "fail", "fail!"}));
  // Forty more frames are 0.67 s, longer than the hold: keeping the button down does not start it
  // again.
  passes(40, 2);
  EXPECT_EQ(log, Log({"hold", "fail", "fail!"}));
}

// Pressed by its input action, the hold follows that action for that player, whatever any
// cursor does.
TEST_F(Button, AnInputActionPressAndItsHold) {
  button({{"input_action", "back"}, {"hold_seconds", 0.5}});
  pass(0);
  // Both parts are needed: the one-time press event starts the hold, and the action's held state
  // keeps it going in the passes after.
  hold_action("back", 0);
  press_back = true;
  pass(0, 900, 900);  // the cursor elsewhere
  EXPECT_EQ(log, Log({"hold"}));
  EXPECT_TRUE(props().button_cursor.is_undefined());
  // In place of a cursor the button remembers the action and the player, which is what the hold
  // checks at each step.
  EXPECT_EQ(props().button_input_struct["input_action"], Value("back"));
  EXPECT_EQ(props().button_input_struct["player_id"], Value(0));
  // 21 frames with the press, 0.35 s of the 0.5 s needed. Letting go of the action then ends the
  // hold in that same pass, with no action run.
  for (int i = 0; i < 20; ++i) pass(0, 900, 900);
  EXPECT_TRUE(props().button_holding == Value(true));
  hold_action("back", 0, false);
  pass(0, 900, 900);
  EXPECT_TRUE(idle());
  EXPECT_TRUE(ran.empty());
  // Pressed again and held long enough, it acts.
  hold_action("back", 0);
  press_back = true;
  for (int i = 0; i < 40; ++i) pass(0, 900, 900);
  EXPECT_EQ(ran.size(), 1u);
  EXPECT_EQ(log, Log({"hold", "hold", "activate", "action!"}));
}

TEST_F(Button, AnInstantButtonPressedByItsInputAction) {
  button({{"input_action", "back"}});
  pass(0);
  hold_action("back", 0);
  press_back = true;
  // The cursor rests on the button but is up, so the press comes from the input action alone. The
  // eight passes after it, 0.133 s, cover the activation delay.
  passes(1, 0);
  passes(8, 0);
  EXPECT_EQ(log, Log({"click", "action!"}));
}

TEST_F(Button, ExecuteRunsTheActionAtOnceWithoutHold) {
  button({{"hold_seconds", 0.5}, {"repeating", true}});
  // No pass is run in this test, so the action has to happen inside the call itself, with no
  // sound, animator, delay or hold, although the button is a repeating hold button.
  EXPECT_TRUE(tl_button_execute("b"));
  EXPECT_EQ(log, Log({"action!"}));
  EXPECT_TRUE(idle());
  EXPECT_EQ(animator("click")["playing"], Value(false));
}

// Ids that name no button: no frame, a frame without properties, a frame whose properties are
// another widget's. Each answers as for a missing frame; a frame that is no button is logged
// once.
TEST_F(Button, TheEntryPointsOnIdsThatNameNoButton) {
  button({});
  make(def({{"id", "plain"}}));
  make(def({{"id", "other"}, {"properties", def({{"value", 3}})}}));
  for (const char* id : {"nope", "plain", "other"}) {
    // Undefined, not false: false is the answer for a real button that cannot be used now, and the
    // two must stay distinguishable.
    EXPECT_TRUE(tl_button_is_usable(id).is_undefined()) << id;
    EXPECT_FALSE(tl_button_execute(id)) << id;
    tl_button_click(id);
    EXPECT_EQ(array_length(reg().delayed_methods), 0) << id;
  }
  EXPECT_TRUE(log.empty());
  const Value tag = TRACELET->tags["TrellaneFrames"];
  // The tag has no record until something is logged under it. Three calls were made for each id,
  // yet each of the two frames that are no buttons may leave one line.
  const Value lines = tag.is_struct_value() ? tag["lines"] : Value();
  int plain_lines = 0, other_lines = 0;
  for (double i = 0; i < array_length(lines); ++i) {
    const std::string line = string(array_get(lines, i));
    if (line.find("plain") != std::string::npos) ++plain_lines;
    if (line.find("other") != std::string::npos) ++other_lines;
  }
  EXPECT_EQ(plain_lines, 1);
  EXPECT_EQ(other_lines, 1);
  EXPECT_EQ(tl_button_is_usable("b"), Value(true));
}

// A definition that brings a properties record of its own keeps that record: the button's
// fields and methods are merged into it, and the button works on it. The caller's functions run
// with it as receiver and read its own keys.
TEST_F(Button, ADefinitionsOwnPropertiesRecordTakesTheButtonAndWorksIt) {
  // Reads "card" from its receiver, so each log entry shows which record the function ran with.
  const auto card = [this](const char* what) {
    return fn([this, what](const Value& self, Args) {
      log.push_back(string(self["card"]) + " " + what);
      return Value("");
    });
  };
  const Value own = def({{"card", "apple"}, {"open", true}});
  Trellane& held = make(button_box("b", 100, 100, 200, 100,
                                   {{"properties", own},
                                    {"format", def({{"type", "button"},
                                                    {"hold_seconds", 0.2},
                                                    {"hold_sound", card("hold")},
                                                    {"hold_end_sound", card("done")},
                                                    {"action", card("acts")}})}}));
  // The frame keeps the caller's own record, not a copy, which is why the checks below can read
  // the button's state from `own`.
  EXPECT_TRUE(held.properties.same(own));
  EXPECT_EQ(tl_button_is_usable("b"), Value(true));
  pass(0);
  pass(1);
  // 21 frames with the press, 0.35 s against a hold of 0.2 s, so the hold completes and its action
  // has time to run.
  passes(20, 2);
  EXPECT_EQ(log, Log({"apple hold", "apple done", "apple acts"}));
  EXPECT_EQ(own["button_holding"], Value(false));
  EXPECT_TRUE(own["button_cursor"].same(ui_cursor().self()));
  pass(3);
  // An instant button of the same kind, refused while its usable function reads a closed card.
  const Value other = def({{"card", "pear"}, {"open", false}});
  // This button spans 400 to 600 across and 100 to 200 down, so (500, 150) is its middle, and the
  // two buttons do not overlap.
  make(button_box(
      "c", 400, 100, 200, 100,
      {{"properties", other},
       {"format", def({{"type", "button"},
                       {"sound", card("click")},
                       {"fail_sound", card("fail")},
                       {"action", card("acts")},
                       {"usable", fn([](const Value& self, Args) { return self["open"]; })}})}}));
  log.clear();
  pass(0, 500, 150);
  pass(1, 500, 150);
  // These passes put the cursor back over the first button, already held down. That is no press,
  // so nothing but the refused press on the second button is logged.
  passes(10, 2);
  pass(3, 500, 150);
  EXPECT_EQ(log, Log({"pear fail"}));
  EXPECT_EQ(tl_button_is_usable("c"), Value(false));
  other.set("open", true);
  // A pass without a press first, so that a "step" reads the opened card before the click is
  // judged.
  pass(0, 500, 150);
  pass(1, 500, 150);
  for (int i = 0; i < 10; ++i) pass(2, 500, 150);
  EXPECT_EQ(log, Log({"pear fail", "pear click", "pear acts"}));
  tl_button_click("c", false);
  EXPECT_TRUE(tl_button_execute("c"));
  EXPECT_EQ(log.back(), "pear acts");
}

// A hold step needs what pressed: with neither a cursor nor an input record it fails its
// assertion before it plays, queues or stops anything.
TEST_F(Button, AHoldStepWithNothingThatPressedFailsItsAssertion) {
  button({{"hold_seconds", 0.5}});
  // The step is called directly with a registration record made by hand, which holds just the
  // frame; the button was never pressed, so neither source is recorded.
  const Value registration = def({{"trellane", frame("b").self()}});
  EXPECT_TRUE(props().button_cursor.is_undefined() && props().button_input_struct.is_undefined());
  EXPECT_EQ(error_of([&] { props()._hold(Value(), registration); }), "Error: Assertion failed.");
  props().button_usable = false;  // the unusable branch comes after the check
  EXPECT_EQ(error_of([&] { props()._hold(Value(), registration); }), "Error: Assertion failed.");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(array_length(reg().delayed_methods), 0);
}

TEST_F(Button, ASoundFunctionThatGivesNoIdRaises) {
  // Undefined is refused as a sound, whereas the fixture's sound functions return a string. The
  // test asks for some error and does not pin its text.
  button({{"sound", fn([](const Value&, Args) { return Value(); })}});
  pass(0);
  EXPECT_NE(error_of([this] { props()._click_begin(frame("b").self()); }), "");
}

// The properties hold methods bound to themselves and the frame holds the properties: a
// destroyed button gives every object back.
TEST_F(Button, ADestroyedButtonGivesBackEveryObject) {
  const auto build_press_destroy = [this] {
    button({{"repeating", true}, {"input_action", "back"}, {"usable", fn([](const Value&, Args) {
                                                              return Value(true);
                                                            })}});
    // Press plus ten held passes are 0.183 s, more than the default 0.1 s interval, so the button
    // has activated and its hold is still registered when it is destroyed. The last pass then
    // carries out the removals.
    pass(0);
    pass(1);
    passes(10, 2);
    tl_destroy("b");
    pass(0);
  };
  // A first round before counting, so that objects made once and kept afterwards are already in
  // the baseline. The second round must then add nothing.
  build_press_destroy();
  gc_collect();
  const Value before = gc_get_stats()["objects_alive"];
  if (before.is_undefined()) GTEST_SKIP() << "the engine reports no live-object count";
  build_press_destroy();
  gc_collect();
  EXPECT_EQ(gc_get_stats()["objects_alive"], before);
  // Proves that the rounds really ran the action; a button that never worked could pass the count
  // for the wrong reason.
  EXPECT_FALSE(ran.empty());
}

}  // namespace
