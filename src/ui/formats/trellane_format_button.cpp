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
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

namespace {

// The repeat interval never reaches 0, whatever the settings: a hold would otherwise activate
// in every step without end.
constexpr double kMinimumInterval = 0.01;

double ui_clock() { return TRELLANEFRAMES ? TRELLANEFRAMES->total_seconds.number() : 0.0; }
double ui_step() { return TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta.number() : 0.0; }

Value setting(const Value& format, const char* key, const Value& fallback) {
  return struct_get_safe(format, key, fallback);
}

std::string frame_id_of(const Value& frame) {
  if (const Trellane* f = struct_cast<Trellane>(frame)) return string(f->id);
  return frame.is_struct_value() ? string(frame["id"]) : std::string();
}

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
// A callback of the frame on "step": the usable flag from the usable function, given the frame.
const Value& usable_refresh_function() {
  static const Value f =
      function_create("_trellane_button_usable_refresh", [](const Value& self, Args) {
        if (auto* props = struct_cast<TrellaneButtonProperties>(self["properties"])) {
          props->button_usable = call_if_method(props->button_usable_function, self);
        }
        return Value();
      });
  return f;
}

// The button's properties behind a frame id; nullptr (logged once per id of a registry) for a
// frame that is no button, silently for an id that names no frame.
TrellaneButtonProperties* button_of(const Value& frame_id, Value* frame_out) {
  const Value frame = tl_get_frame(frame_id);
  const Trellane* f = struct_cast<Trellane>(frame);
  if (!f) return nullptr;
  auto* props = struct_cast<TrellaneButtonProperties>(f->properties);
  if (!props) {
    static const TrellaneFrames* logged_for = nullptr;
    static std::unordered_set<std::string> logged;
    if (logged_for != TRELLANEFRAMES.get()) {
      logged.clear();
      logged_for = TRELLANEFRAMES.get();
    }
    if (logged.insert(string(frame_id)).second && TRACELET) {
      tracelet("TrellaneFrames", "Frame", frame_id, "is not a button.");
    }
    return nullptr;
  }
  if (frame_out) *frame_out = frame;
  return props;
}

}  // namespace

// --- Properties -------------------------------------------------------------------------------

const StructType& TrellaneButtonProperties::type_info() {
  using P = TrellaneButtonProperties;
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
  struct_bind_methods(Value(this));
}

TrellaneButtonProperties::TrellaneButtonProperties(const StructType& derived, const Value& format)
    : Struct(derived) {
  _settings(format);
}

void TrellaneButtonProperties::_settings(const Value& format) {
  variables = setting(format, "variables", Value());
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
  button_hold_min_seconds =
      assert_real(setting(format, "hold_min_seconds", std::min(button_hold_seconds.number(), 0.1)));
  button_action_post_render = assert_boolish(setting(format, "action_post_render", false));
  button_usable_function = setting(format, "usable", Value());
  button_fail_action = setting(format, "fail_action", noop());
  button_fail_sound = setting(format, "fail_sound", "");
  button_fail_action_post_render =
      assert_boolish(setting(format, "fail_action_post_render", false));
  button_usable = true;
  button_hold_progress = 0.0;
  button_holding = false;
  button_hold_timer = 0.0;
  button_hold_stop = bind_method<&TrellaneButtonProperties::_hold_stop>(this);
  button_click_begin = bind_method<&TrellaneButtonProperties::_click_begin>(this);
  button_hold = bind_method<&TrellaneButtonProperties::_hold>(this);
}

void TrellaneButtonProperties::_play(const Value& sound) const {
  sonavel_play(call_if_method(sound, trellane));
}

void TrellaneButtonProperties::_queue(const Value& function, const Value& delay, const char* suffix,
                                      const Value& post_render) const {
  const std::string id = frame_id_of(trellane);
  tl_delayed_method(id, delay, function, id + suffix, false, false, false, post_render);
}

bool TrellaneButtonProperties::_click_begin(const Value& frame) {
  const Value keep(this);
  trellane = frame;
  const std::string id = frame_id_of(frame);
  if (!static_cast<bool>(button_usable)) {
    _play(button_fail_sound);
    tl_play_animator(id, "click");
    _queue(button_fail_action, button_activation_seconds, "_fail", button_fail_action_post_render);
    return false;
  }
  if (button_click_cooldown > Value(0) &&
      Value(ui_clock() - button_creation_time.number()) < button_click_cooldown) {
    return false;
  }
  if (button_hold_seconds > Value(0)) {
    if (static_cast<bool>(button_holding)) return false;
    _play(button_hold_sound);
    button_holding = true;
    tl_callback_register(id, "step", id + "_hold", button_hold);
    return true;
  }
  _play(button_click_sound);
  tl_play_animator(id, "click");
  _queue(button_action, button_activation_seconds, "_action", button_action_post_render);
  return true;
}

void TrellaneButtonProperties::_hold(const Value&, const Value& registration) {
  const Value keep(this);
  const Value frame = registration.is_struct_value() ? registration["trellane"] : trellane;
  if (!frame.is_undefined()) trellane = frame;
  assert(!button_cursor.is_undefined() || !button_input_struct.is_undefined());
  if (!static_cast<bool>(button_usable)) {
    _play(button_fail_sound);
    _queue(button_fail_action, 0.0, "_fail", button_fail_action_post_render);
    _hold_stop();
    return;
  }
  bool released = false;
  if (!button_cursor.is_undefined()) {
    released = !tl_cursor_held(button_cursor["player_id"], button_cursor["touch_id"]);
  } else {
    released =
        !tl_action_held(button_input_struct["input_action"], button_input_struct["player_id"]);
  }
  if (released) {
    _hold_stop();
    return;
  }
  bool activate = false;
  if (button_hold_current_seconds == Value(0)) {
    button_hold_current_seconds = button_hold_seconds;
    if (static_cast<bool>(button_first_hold_instant)) activate = true;
  }
  button_hold_timer = button_hold_timer.number() + ui_step();
  button_hold_progress =
      std::min(1.0, button_hold_timer.number() / button_hold_current_seconds.number());
  const std::string id = frame_id_of(frame);
  tl_play_animator(id, "hold");
  if (!(button_hold_progress >= Value(1)) && !activate) return;
  _play(button_hold_end_sound);
  _queue(button_action, 0.0, "_action", button_action_post_render);
  tl_play_animator(id, "click");
  if (!static_cast<bool>(button_repeating)) {
    _hold_stop();
    return;
  }
  button_hold_progress = 0.0;
  button_hold_timer = button_hold_timer.number() - button_hold_current_seconds.number();
  if (!activate) {
    button_hold_current_seconds =
        std::max({kMinimumInterval, button_hold_min_seconds.number(),
                  button_hold_current_seconds.number() + button_hold_change.number()});
  }
}

void TrellaneButtonProperties::_hold_stop() {
  if (!trellane.is_undefined()) tl_callback_purge_ext("step", frame_id_of(trellane) + "_hold");
  button_holding = false;
  button_hold_progress = 0.0;
  button_hold_timer = 0.0;
  button_hold_current_seconds = 0.0;
}

// --- Widget record ----------------------------------------------------------------------------

const StructType& TrellaneButton::type_info() {
  static const StructType t("TrellaneButton", nullptr, {}, struct_factory<TrellaneButton>);
  return t;
}

TrellaneButton::TrellaneButton(const Value& format) : Struct(type_info()) {
  const Value self(this);
  const Value input_action = setting(format, "input_action", -1.0);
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
  auto* props = struct_cast<TrellaneButtonProperties>(frame["properties"]);
  if (!props) return Value();
  const Value keep(props);
  if (props->_click_begin(frame)) {
    props->button_input_struct = Value();
    props->button_cursor = cursor;
  }
  return Value();
}

Value _trellane_button_on_input_press(const Value& frame, const Value& input) {
  auto* props = struct_cast<TrellaneButtonProperties>(frame["properties"]);
  if (!props) return Value();
  const Value keep(props);
  if (props->_click_begin(frame)) {
    props->button_cursor = Value();
    props->button_input_struct = input;
  }
  return Value();
}

Value tl_button_is_usable(const Value& frame_id) {
  const TrellaneButtonProperties* props = button_of(frame_id, nullptr);
  return props ? props->button_usable : Value();
}

bool tl_button_execute(const Value& frame_id) {
  Value frame;
  TrellaneButtonProperties* props = button_of(frame_id, &frame);
  if (!props) return false;
  method_call(props->button_action, Args(&frame, 1));
  return true;
}

void tl_button_click(const Value& frame_id, const Value& play_sound) {
  Value frame;
  TrellaneButtonProperties* props = button_of(frame_id, &frame);
  if (!props) return;
  const Value keep(props);
  const std::string id = frame_id_of(frame);
  tl_play_animator(id, "click");
  if (!(play_sound == Value(false))) sonavel_play(call_if_method(props->button_click_sound, frame));
  tl_delayed_method(id, props->button_activation_seconds, props->button_action, id + "_action",
                    false, false, false, props->button_action_post_render);
}

}  // namespace skirmada
