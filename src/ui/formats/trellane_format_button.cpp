/*
 * Turns a format record into a clickable or holdable frame definition and runs its presses. A
 * click or input press goes through its handler to click_begin, which either queues the action or
 * registers hold on the "step" event; hold then polls the press, fills a timer and queues the
 * action until hold_stop removes the callback. All of this state sits in the properties record and
 * is reached by field name. click_begin has to come before hold, because it stores the frame, and
 * the handler then has to store what pressed, because hold polls it.
 */
#include "src/ui/formats/trellane_format_button.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/call_if_method.h"
#include "src/core/data/paths.h"
#include "src/core/data/struct_methods.h"
#include "src/core/log/assertions.h"
#include "src/core/log/tracelet.h"
#include "src/ui/core/trellane_actions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_common.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

// Both clock helpers give 0 while there is no frame registry, so a button can be built before one
// exists; its creation time is then 0.
double ui_clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0.0; }
double ui_step() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0.0; }

Value setting(const Value& format, const char* key, const Value& fallback) {
  return struct_get_safe(format, key, fallback);
}

// Accepts a live Trellane or a plain record with an "id" field; anything else gives an empty
// string instead of failing.
std::string frame_id_of(const Value& frame) {
  if (const Trellane* f = struct_cast<Trellane>(frame)) return string(f->id);
  return frame.is_struct_value() ? string(frame["id"]) : std::string();
}

// The scale runs from start back to 1.0, so the frame ends at full size: the "click" animator goes
// from 0.9 to 1.0 in 0.5 seconds.
Value animator(const char* id, const char* type, double start, double seconds) {
  return struct_create({{"id", id},
                        {"type", type},
                        {"start_value", start},
                        {"end_value", 1.0},
                        {"seconds", seconds},
                        {"fields", "scale"}});
}

// The handlers and the usability refresh as shared function values: one each for every button.
const Value& on_click_function() {
  static const Value f = function_create(
      "_trellane_button_on_click",
      [](const Value& self, Args args) { return _trellane_button_on_click(self, arg(args, 0)); });
  return f;
}
const Value& on_input_press_function() {
  static const Value f =
      function_create("_trellane_button_on_input_press", [](const Value& self, Args args) {
        return _trellane_button_on_input_press(self, arg(args, 0));
      });
  return f;
}
// The properties record of a button frame: the frame's `properties` when it carries the
// button's fields. That is the button's own record, or the definition's own `properties`, into
// which the template merge has put the button's fields and methods.
Value button_properties(const Value& frame) { return format_fields(frame, "button_click_begin"); }

// A callback of the frame on "step": the usable flag from the usable function, given the frame.
const Value& usable_refresh_function() {
  static const Value f =
      function_create("_trellane_button_usable_refresh", [](const Value& self, Args) {
        // The record is looked up again on each run, so the flag goes to the record the frame
        // holds now, including one that the button's fields were merged into.
        const Value p = button_properties(self);
        // The function's result is stored as it comes, not turned into a bool; click_begin and
        // hold read it through truth(), while tl_button_is_usable hands it out unchanged.
        if (!p.is_undefined())
          p.set("button_usable", call_if_method(p["button_usable_function"], self));
        return Value();
      });
  return f;
}

// The button's properties behind a frame id; undefined (logged once per id of a registry) for a
// frame that is no button, silently for an id that names no frame.
Value button_of(const Value& frame_id, Value* frame_out) {
  const Value frame = tl_get_frame(frame_id);
  if (!struct_cast<Trellane>(frame)) return Value();
  const Value props = button_properties(frame);
  if (props.is_undefined()) {
    // The registry pointer is kept for comparison only. When it changes, the remembered ids are
    // dropped, so a frame of the new registry that reuses an old id can be reported again.
    static const TrellaneFrames* logged_for = nullptr;
    static std::unordered_set<std::string> logged;
    if (logged_for != TRELLANEFRAMES.get()) {
      logged.clear();
      logged_for = TRELLANEFRAMES.get();
    }
    if (logged.insert(string(frame_id)).second && TRACELET) {
      tracelet("TrellaneFrames", "Frame", frame_id, "is not a button.");
    }
    return Value();
  }
  // Written only on success: on the undefined returns above, the caller's frame stays as it was.
  if (frame_out) *frame_out = frame;
  return props;
}

// --- The press, the hold and its end, on any record that holds the button's fields ------------
//
// They read and write the fields by name, so that they work on the button's own properties and
// on a definition's own `properties` record that the button's fields were merged into.

bool truth(const Value& v) { return static_cast<bool>(v); }

// Plays a sound value of the record (a function is called with the frame).
void play(const Value& p, const char* sound) {
  // Reads the frame from the record, so "trellane" has to be set first; click_begin and hold both
  // store it before they play anything.
  sonavel_play(call_if_method(p[sound], p["trellane"]));
}

// Queues the record's function with the frame under the frame id and the suffix.
void queue(const Value& p, const char* function, const Value& delay, const char* suffix,
           const char* post_render) {
  // The function is passed on uncalled. The suffix keeps the two kinds of work apart: a frame "ok"
  // queues under "ok_action" and "ok_fail", so one does not take the other's name.
  const std::string id = frame_id_of(p["trellane"]);
  tl_delayed_method(id, delay, p[function], id + suffix, false, false, false, p[post_render]);
}

// Returns the record to idle. Setting button_hold_current_seconds to 0 matters most, since hold
// takes 0 as the sign to load the first interval; a leftover value would make the next hold start
// with the shortened or lengthened interval of the last one.
void hold_stop(const Value& p) {
  const Value frame = p["trellane"];
  // The name must match the one click_begin registers. A record that has not been pressed yet has
  // no frame, so there is nothing to purge and just the state is reset.
  if (!frame.is_undefined()) tl_callback_purge_ext("step", frame_id_of(frame) + "_hold");
  p.set("button_holding", false);
  p.set("button_hold_progress", 0.0);
  p.set("button_hold_timer", 0.0);
  p.set("button_hold_current_seconds", 0.0);
}

// Returns false for an unusable button, a running cooldown and a hold already in progress. The
// handlers store the cursor or input on true only, so a refused second press cannot replace the
// one a running hold is polling.
bool click_begin(const Value& p, const Value& frame) {
  p.set("trellane", frame);
  const std::string id = frame_id_of(frame);
  if (!truth(p["button_usable"])) {
    play(p, "button_fail_sound");
    tl_play_animator(id, "click");
    // The fail action waits the same activation delay as a successful click, whereas a failure in
    // the middle of a hold is queued with delay 0.
    queue(p, "button_fail_action", p["button_activation_seconds"], "_fail",
          "button_fail_action_post_render");
    return false;
  }
  const Value cooldown = p["button_click_cooldown"];
  // Refused without sound or animation. With a cooldown of 2 and a creation time of 10, a press at
  // 11.5 is refused (1.5 < 2) and one at 12 goes through; a cooldown of 0 skips the clock test.
  if (cooldown > Value(0) && Value(ui_clock() - p["button_creation_time"].number()) < cooldown) {
    return false;
  }
  if (p["button_hold_seconds"] > Value(0)) {
    // Tested before the sound and the registration, so another press during a hold neither replays
    // the hold sound nor registers the step callback again.
    if (truth(p["button_holding"])) return false;
    play(p, "button_hold_sound");
    p.set("button_holding", true);
    // The action is not queued here: true means that the hold has begun, and hold queues the
    // action once the interval is full, or on its first step with button_first_hold_instant.
    tl_callback_register(id, "step", id + "_hold", p["button_hold"]);
    return true;
  }
  play(p, "button_click_sound");
  tl_play_animator(id, "click");
  queue(p, "button_action", p["button_activation_seconds"], "_action", "button_action_post_render");
  return true;
}

// One step of a hold. The order of the tests matters: usability first, then release, then time, so
// letting go in the very step that would have filled the interval ends the hold without an action.
void hold(const Value& p, const Value& registration) {
  // The frame of the registration wins; without a registration record, the frame stored by the
  // last press is used.
  const Value frame = registration.is_struct_value() ? registration["trellane"] : p["trellane"];
  if (!frame.is_undefined()) p.set("trellane", frame);
  const Value cursor = p["button_cursor"];
  const Value input = p["button_input_struct"];
  // Without a cursor or an input record there is nothing to poll, so the release of the press
  // could not be noticed.
  assert(!cursor.is_undefined() || !input.is_undefined());
  // Tested in each step, not just at the press: a button that becomes unusable while held answers
  // with its fail sound and fail action, and the hold ends.
  if (!truth(p["button_usable"])) {
    play(p, "button_fail_sound");
    queue(p, "button_fail_action", 0.0, "_fail", "button_fail_action_post_render");
    hold_stop(p);
    return;
  }
  // A stored cursor takes precedence over a stored input record, which is why the input handler
  // clears the cursor.
  const bool released = !cursor.is_undefined()
                            ? !tl_cursor_held(cursor["player_id"], cursor["touch_id"])
                            : !tl_action_held(input["input_action"], input["player_id"]);
  if (released) {
    hold_stop(p);
    return;
  }
  bool activate = false;
  // 0 marks an interval not chosen yet. It has to be loaded before the division below; click_begin
  // starts a hold only when button_hold_seconds is above 0.
  if (p["button_hold_current_seconds"] == Value(0)) {
    p.set("button_hold_current_seconds", p["button_hold_seconds"]);
    if (truth(p["button_first_hold_instant"])) activate = true;
  }
  const double interval = p["button_hold_current_seconds"].number();
  const double timer = p["button_hold_timer"].number() + ui_step();
  p.set("button_hold_timer", timer);
  // The progress is capped at 1 but the timer is not, so the time beyond the interval is still
  // known when the next one starts.
  p.set("button_hold_progress", std::min(1.0, timer / interval));
  const std::string id = frame_id_of(frame);
  tl_play_animator(id, "hold");
  if (!(p["button_hold_progress"] >= Value(1)) && !activate) return;
  play(p, "button_hold_end_sound");
  queue(p, "button_action", 0.0, "_action", "button_action_post_render");
  tl_play_animator(id, "click");
  // A button that does not repeat ends its hold after one activation, even though the press is
  // still down; a new press is needed for the next one.
  if (!truth(p["button_repeating"])) {
    hold_stop(p);
    return;
  }
  p.set("button_hold_progress", 0.0);
  // Carries the surplus over so that the repeat rate does not drift with the step length: a timer
  // of 0.112 with an interval of 0.1 leaves 0.012. A step queues at most one activation; a larger
  // surplus fills the interval again in the next step.
  p.set("button_hold_timer", timer - interval);
  if (!activate) {
    // With hold_seconds 0.5, hold_change_seconds -0.1 and a minimum of 0.1, the intervals run 0.5,
    // 0.4, 0.3, 0.2, 0.1 and stay at 0.1. An instant first activation skips this, so the first
    // full interval keeps its length.
    const double next = std::max(p["button_hold_min_seconds"].number(),
                                 interval + p["button_hold_change"].number());
    // An interval brought to 0 starts the repeat again from the hold's first interval at the
    // next step; one below 0 (a minimum below 0) does the same rather than never filling.
    p.set("button_hold_current_seconds", next > 0 ? next : 0.0);
  }
}

// The three operations as methods of the record they are bound to.
const Value& click_begin_function() {
  static const Value f =
      function_create("_trellane_button_click_begin", [](const Value& self, Args a) {
        // The copy holds the record for the length of the call, in case a function run inside
        // drops the reference that self came from.
        const Value keep = self;
        return Value(click_begin(self, arg(a, 0)));
      });
  return f;
}
const Value& hold_function() {
  static const Value f = function_create("_trellane_button_hold", [](const Value& self, Args a) {
    const Value keep = self;
    // The event passes its data first and the registration second; just the registration is used.
    hold(self, arg(a, 1));
    return Value();
  });
  return f;
}
const Value& hold_stop_function() {
  static const Value f = function_create("_trellane_button_hold_stop", [](const Value& self, Args) {
    const Value keep = self;
    hold_stop(self);
    return Value();
  });
  return f;
}

}  // namespace

// --- Properties -------------------------------------------------------------------------------

const StructType& TrellaneButtonProperties::type_info() {
  using P = TrellaneButtonProperties;
  // The operations above find the members by name through this table, so a new member that they
  // should reach needs an entry here. The second argument is the parent type, which the checkbox's
  // properties set to this one.
  static const StructType t("TrellaneButtonProperties", nullptr,
                            {ENGINE_FIELD(P, trellane),
                             ENGINE_FIELD(P, button_cursor),
                             ENGINE_FIELD(P, variables),
                             ENGINE_FIELD(P, button_creation_time),
                             ENGINE_FIELD(P, button_input_struct),
                             ENGINE_FIELD(P, button_click_cooldown),
                             ENGINE_FIELD(P, button_activation_seconds),
                             ENGINE_FIELD(P, button_click_sound),
                             ENGINE_FIELD(P, button_action),
                             ENGINE_FIELD(P, button_hold_sound),
                             ENGINE_FIELD(P, button_hold_end_sound),
                             ENGINE_FIELD(P, button_repeating),
                             ENGINE_FIELD(P, button_hold_seconds),
                             ENGINE_FIELD(P, button_first_hold_instant),
                             ENGINE_FIELD(P, button_hold_current_seconds),
                             ENGINE_FIELD(P, button_hold_change),
                             ENGINE_FIELD(P, button_hold_min_seconds),
                             ENGINE_FIELD(P, button_action_post_render),
                             ENGINE_FIELD(P, button_usable_function),
                             ENGINE_FIELD(P, button_fail_action),
                             ENGINE_FIELD(P, button_fail_sound),
                             ENGINE_FIELD(P, button_fail_action_post_render),
                             ENGINE_FIELD(P, button_usable),
                             ENGINE_FIELD(P, button_hold_progress),
                             ENGINE_FIELD(P, button_holding),
                             ENGINE_FIELD(P, button_hold_timer),
                             ENGINE_FIELD(P, button_hold_stop),
                             ENGINE_FIELD(P, button_click_begin),
                             ENGINE_FIELD(P, button_hold)},
                            struct_factory<P>);
  return t;
}

TrellaneButtonProperties::TrellaneButtonProperties(const Value& format) : Struct(type_info()) {
  _settings(format);
  // Has to follow _settings: binding works on the function values already in the fields.
  struct_bind_methods(Value(this));
}

TrellaneButtonProperties::TrellaneButtonProperties(const StructType& derived, const Value& format)
    : Struct(derived) {
  _settings(format);
}

// The order of the reads matters where one default rests on an earlier field: the click sound
// before the hold end sound, repeating before hold_seconds, and hold_seconds before the minimum.
void TrellaneButtonProperties::_settings(const Value& format) {
  variables = setting(format, "variables", Value());
  // Catches a "variables" key that is present but undefined as well as a missing one; each button
  // then gets a record of its own.
  if (variables.is_undefined()) variables = struct_create();
  button_creation_time = ui_clock();
  button_click_cooldown = assert_real(setting(format, "cooldown", 0.0));
  button_activation_seconds = assert_real(setting(format, "activation_seconds", 0.1));
  button_click_sound = setting(format, "sound", "");
  button_action = setting(format, "action", noop());
  button_hold_sound = setting(format, "hold_sound", "");
  button_hold_end_sound = setting(format, "hold_end_sound", button_click_sound);
  button_repeating = assert_boolish(setting(format, "repeating", false));
  button_hold_seconds =
      assert_real(setting(format, "hold_seconds", static_cast<bool>(button_repeating) ? 0.1 : 0.0));
  button_first_hold_instant = assert_boolish(setting(format, "first_hold_instant", false));
  button_hold_current_seconds = 0.0;
  button_hold_change = assert_real(setting(format, "hold_change_seconds", 0.0));
  // The minimum cannot default above the first interval: hold_seconds 0.5 gives 0.1, 0.05 gives
  // 0.05, and 0 gives 0.
  button_hold_min_seconds =
      assert_real(setting(format, "hold_min_seconds", std::min(button_hold_seconds.number(), 0.1)));
  button_action_post_render = assert_boolish(setting(format, "action_post_render", false));
  button_usable_function = setting(format, "usable", Value());
  button_fail_action = setting(format, "fail_action", noop());
  button_fail_sound = setting(format, "fail_sound", "");
  button_fail_action_post_render =
      assert_boolish(setting(format, "fail_action_post_render", false));
  // Starts as usable, so a press that comes before the first refresh is accepted; without a usable
  // function no refresh is installed and the flag keeps this value.
  button_usable = true;
  button_hold_progress = 0.0;
  button_holding = false;
  button_hold_timer = 0.0;
  const Value self(this);
  button_hold_stop = method(self, hold_stop_function());
  button_click_begin = method(self, click_begin_function());
  button_hold = method(self, hold_function());
}

// Runs the same code as the bound button_click_begin but does not store what pressed. A caller
// that starts a hold this way must set button_cursor or button_input_struct before the next step,
// or the assertion in hold fails.
bool TrellaneButtonProperties::_click_begin(const Value& frame) {
  return click_begin(Value(this), frame);
}

void TrellaneButtonProperties::_hold(const Value&, const Value& registration) {
  hold(Value(this), registration);
}

void TrellaneButtonProperties::_hold_stop() { hold_stop(Value(this)); }

// --- Widget record ----------------------------------------------------------------------------

const StructType& TrellaneButton::type_info() {
  // No declared fields: the constructor adds its keys with set(), so optional ones such as
  // "callbacks" are absent instead of undefined when they do not apply.
  static const StructType t("TrellaneButton", nullptr, {}, struct_factory<TrellaneButton>);
  return t;
}

TrellaneButton::TrellaneButton(const Value& format) : Struct(type_info()) {
  const Value self(this);
  const Value input_action = setting(format, "input_action", -1.0);
  // Built first because later keys depend on its checked values: scroll_intercept on the hold
  // time, and callbacks on the usable function.
  const Ref<TrellaneButtonProperties> props = make_ref<TrellaneButtonProperties>(format);
  set("input_action", input_action);
  set("tags", array_of({"button"}));
  set("interactive", true);
  set("animators", array_of({animator("click", "ease_out_elastic", 0.9, 0.5),
                             animator("hold", "ease_out_cubic", 0.95, 0.3)}));
  set("properties", Value(props));
  set("scroll_intercept", props->button_hold_seconds > Value(0));
  if (!props->button_usable_function.is_undefined()) {
    set("callbacks",
        array_of({struct_create({{"event", "step"}, {"callback", usable_refresh_function()}})}));
  }
  if (!(input_action == Value(-1))) set("on_input_press", method(self, on_input_press_function()));
  set("on_click", method(self, on_click_function()));
}

// --- Handlers and entry points ------------------------------------------------------------------

Value _trellane_button_on_click(const Value& frame, const Value& cursor) {
  const Value p = button_properties(frame);
  if (p.is_undefined()) return Value();
  // Called through the record's field instead of directly, so a definition's own record runs the
  // method it carries.
  if (truth(method_call(p["button_click_begin"], Args(&frame, 1)))) {
    p.set("button_input_struct", Value());
    p.set("button_cursor", cursor);
  }
  return Value();
}

Value _trellane_button_on_input_press(const Value& frame, const Value& input) {
  const Value p = button_properties(frame);
  if (p.is_undefined()) return Value();
  if (truth(method_call(p["button_click_begin"], Args(&frame, 1)))) {
    // Clearing the cursor is required here: one left from an earlier click would be polled by hold
    // in place of this input action.
    p.set("button_cursor", Value());
    p.set("button_input_struct", input);
  }
  return Value();
}

Value tl_button_is_usable(const Value& frame_id) {
  const Value p = button_of(frame_id, nullptr);
  return p.is_undefined() ? Value() : p["button_usable"];
}

bool tl_button_execute(const Value& frame_id) {
  Value frame;
  const Value p = button_of(frame_id, &frame);
  if (p.is_undefined()) return false;
  method_call(p["button_action"], Args(&frame, 1));
  return true;
}

// Passes on the frame found by its id instead of using play and queue, which read the record's
// "trellane": that is unset until the first press.
void tl_button_click(const Value& frame_id, const Value& play_sound) {
  Value frame;
  const Value p = button_of(frame_id, &frame);
  if (p.is_undefined()) return;
  const std::string id = frame_id_of(frame);
  tl_play_animator(id, "click");
  // Only a value equal to false silences the click; leaving the argument out plays the sound.
  if (!(play_sound == Value(false))) sonavel_play(call_if_method(p["button_click_sound"], frame));
  tl_delayed_method(id, p["button_activation_seconds"], p["button_action"], id + "_action", false,
                    false, false, p["button_action_post_render"]);
}

}  // namespace skirmada
