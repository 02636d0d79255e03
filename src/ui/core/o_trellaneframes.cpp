#include "src/ui/core/o_trellaneframes.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/display.h"
#include "engine/io/os.h"
#include "engine/platform/deskhook.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/android_layer.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_video.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui/trellane_virtual_inputs.h"
#include "src/ui/trellane_virtual_keyboard.h"

namespace skirmada {

using namespace engine;

Value o_trellaneframes_register() {
  return object_register<o_trellaneframes>(
      "o_trellaneframes", {.persistent = true,
                           .vars = {ENGINE_VAR(o_trellaneframes, trellane_intended_input_mode),
                                    ENGINE_VAR(o_trellaneframes, is_running_on_real_windows)}});
}

Value o_trellaneframes_object() { return object_of<o_trellaneframes>(); }

namespace {

// Runs fn on the frame at each index below the array's length at the start; each index is
// checked against the current length first, so a frame taken out meanwhile (a renderer that
// destroys its frame, a commit) shortens the walk instead of sending it past the end.
template <class F>
void for_each_counted_once(const Value& frames, F&& fn) {
  const double n = array_length(frames);
  for (double i = 0; i < n && i < array_length(frames); ++i) {
    const Value frame_value = frames.at(static_cast<int64_t>(i));
    if (Trellane* frame = struct_cast<Trellane>(frame_value)) fn(*frame);
  }
}

// Calls fn on the cursor at each index, reading the number of cursors again each time.
template <class F>
void for_each_cursor(const Value& cursors, F&& fn) {
  for (double i = 0; i < array_length(cursors); ++i) {
    const Value cursor = cursors.at(static_cast<int64_t>(i));
    if (TrellaneCursor* c = struct_cast<TrellaneCursor>(cursor)) fn(*c);
  }
}

// The intended input mode as the driver holds it: a 64-bit integer.
Value intended_mode(double mode) { return Value::int64(static_cast<int64_t>(mode)); }

// 1. The input mode: the one the platform asks for, or the gamepad's while GAMEPAD_ACTIVE.
void update_input_mode(TrellaneFrames& reg, const o_trellaneframes& driver) {
  Value mode = driver.trellane_intended_input_mode;
  if (static_cast<bool>(GAMEPAD_ACTIVE)) mode = TL_INPUT_MODE_GAMEPAD;
  if (reg.input_mode == mode) return;
  echo("Switching from input: ", reg.input_mode, "to:", mode);
  reg.input_mode = mode;
  tl_event_emit("input_mode_change");
  if (mode == Value(TL_INPUT_MODE_KEYBOARD_MOUSE)) tl_virtual_keyboard_dismiss();
}

// 2. The UI clock.
void advance_clock(TrellaneFrames& reg) {
  reg.frame_number += 1;
  reg.seconds_delta = std::min(delta_time() / 1000000, TL_SECONDS_DELTA_MAX);
  reg.total_seconds += reg.seconds_delta;
}

// 5. The events of the active input actions: a press emits its press names, then its hold
// names; a hold its hold names; a release its release names. Actions in INPUTS_ACTIVE order,
// channels from 0 up within each action.
void trigger_input_events() {
  const double channels = num_input_channels();
  for (double i = 0; INPUTS_ACTIVE.is_array() && i < array_length(INPUTS_ACTIVE); ++i) {
    const Value action = INPUTS_ACTIVE.at(static_cast<int64_t>(i));
    const Value handler = input_get(action);
    const Value states = handler.is_struct_value() ? handler["state"] : Value();
    for (double p = 0; p < channels; ++p) {
      const Value& state = tl_detail::pair_value(states, static_cast<size_t>(p));
      if (state == Value(InputState::pressed)) {
        _tl_trigger_input_event(tl_event_input_press, action, p);
        _tl_trigger_input_event(tl_event_input_hold, action, p);
      } else if (state == Value(InputState::held)) {
        _tl_trigger_input_event(tl_event_input_hold, action, p);
      } else if (state == Value(InputState::released)) {
        _tl_trigger_input_event(tl_event_input_release, action, p);
      }
    }
  }
}

// 7. The scrollers, from the last: a frame that leaves the array meanwhile does not disturb
// the walk.
void update_scrollers(TrellaneFrames& reg) {
  for (double i = array_length(reg.active_scrollers) - 1; i >= 0; --i) {
    if (i >= array_length(reg.active_scrollers)) continue;
    if (Trellane* frame = struct_cast<Trellane>(reg.active_scrollers.at(static_cast<int64_t>(i)))) {
      const Value keep = frame->self();
      frame->_tl_update_scroller();
    }
  }
}

}  // namespace

void o_trellaneframes::on_create() {
  trellane_intended_input_mode = intended_mode(TL_INPUT_MODE_KEYBOARD_MOUSE);
  if (on_android()) {
    trellane_intended_input_mode = intended_mode(
        android_layer_starts_in_touch_mode() ? TL_INPUT_MODE_TOUCH : TL_INPUT_MODE_KEYBOARD_MOUSE);
  } else if (on_ios()) {
    trellane_intended_input_mode = intended_mode(TL_INPUT_MODE_TOUCH);
  } else if (on_desktop()) {
    deskhook_start_listening_for_touch_input(window_handle());
  }
  is_running_on_real_windows = !deskhook_is_running_under_wine();
}

void o_trellaneframes::on_step() {
  if (!TRELLANEFRAMES) return;
  const Ref<TrellaneFrames> hold = TRELLANEFRAMES;
  TrellaneFrames& reg = *hold;
  tl_ime_update();
  if (os_is_paused()) {
    if (!static_cast<bool>(reg.os_paused)) {
      reg.os_paused = true;
      tl_event_emit("os_paused");
    }
  } else if (static_cast<bool>(reg.os_paused)) {
    reg.os_paused = false;
    tl_event_emit("os_resumed");
  }
}

void o_trellaneframes::on_draw_gui() {
  if (!TRELLANEFRAMES) return;
  const Ref<TrellaneFrames> hold = TRELLANEFRAMES;
  TrellaneFrames& reg = *hold;
  // 1, 2.
  update_input_mode(reg, *this);
  advance_clock(reg);
  // 3. Cursors: one per input channel, each stepped.
  reg.validate_cursors();
  for_each_cursor(reg.cursors, [](TrellaneCursor& cursor) {
    const Value keep = cursor.self();
    cursor.update();
  });
  // 4, 5, 6.
  tl_virtual_inputs_update();
  trigger_input_events();
  _tl_delayed_methods_run(reg.delayed_methods);
  // 7, 8.
  update_scrollers(reg);
  tl_event_emit("step");
  // 9. Renderers re-measure their content; a change is laid out and drawn in this frame.
  for_each_counted_once(reg.active_frames, [](Trellane& frame) {
    const Value keep = frame.self();
    frame._tl_renderers_recalculate();
  });
  // 10. Every changed frame is laid out before anything is drawn.
  _tl_process_changes();
  // 11. The auto-drawn top-level frames, back to front.
  for_each_counted_once(reg.active_frames, [](Trellane& frame) {
    if (!static_cast<bool>(frame.auto_draw)) return;
    const Value keep = frame.self();
    frame._tl_draw();
  });
  // 12, 13.
  _tl_delayed_methods_run(reg.post_draw_delayed_methods);
  _tl_callbacks_drain();
  // 14. Debug highlights.
  if (static_cast<bool>(reg.cursor_debug_highlights)) {
    for_each_cursor(reg.cursors, [](TrellaneCursor& cursor) { cursor._highlight_hovering(); });
  }
  // 15. Temporary ids live for one frame.
  ds_map_clear(reg.temp_ids);
}

// ---------------------------------------------------------------------------------------------
// Asynchronous events

void o_trellaneframes::on_async_social() {
  const Value load = async_load();
  if (!load.is_struct_value()) return;
  if (!struct_exists(load, "type") && !struct_exists(load, "event_type")) return;
  const Value type = load["type"];
  if (type == Value("video_end")) {
    const Value ids = tl_tag_search("tl_video_player", true, false);
    for (double i = 0; i < array_length(ids); ++i) tl_destroy(array_get(ids, i));
    tl_video_close();
  } else if (type == Value("android_input_detected")) {
    const Value input_type = load["input_type"];
    if (input_type == Value("mouse")) {
      echo("Switching to mouse input");
      trellane_intended_input_mode = intended_mode(TL_INPUT_MODE_KEYBOARD_MOUSE);
    } else if (input_type == Value("touch")) {
      echo("Switching to touch input");
      trellane_intended_input_mode = intended_mode(TL_INPUT_MODE_TOUCH);
    }
  }
  if (!static_cast<bool>(is_running_on_real_windows)) return;
  const Value event_type = load["event_type"];
  if (event_type == Value("windows_should_hide_mouse_sprite")) {
    trellane_intended_input_mode = intended_mode(TL_INPUT_MODE_TOUCH);
  } else if (event_type == Value("windows_should_show_mouse_sprite")) {
    trellane_intended_input_mode = intended_mode(TL_INPUT_MODE_KEYBOARD_MOUSE);
  } else if (event_type == Value("windows_touch_release_coordinate")) {
    const Value x = load["x"], y = load["y"];
    if (x.is_real() && y.is_real()) window_mouse_set(x.number(), y.number());
  }
}

void o_trellaneframes::on_async_steam() {
  if (async_load()["event_type"] == Value("floating_gamepad_text_input_dismissed")) {
    tl_virtual_keyboard_dismiss();
  }
}

void o_trellaneframes::on_async_system() {
  const Value load = async_load();
  if (!(load["event_type"] == Value("virtual keyboard status"))) return;
  const Value status = load["keyboard_status"];
  if (status.is_undefined()) return;
  if (status == Value("hiding") || status == Value("hidden")) {
    tl_virtual_keyboard_set_state(false);
  } else if (status == Value("showing") || status == Value("visible")) {
    tl_virtual_keyboard_set_state(true);
  }
}

}  // namespace skirmada
