#include "src/ui/core/o_trellaneframes.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/trellane_cursor.h"

namespace skirmada {

using namespace engine;

Value o_trellaneframes_register() {
  return object_register<o_trellaneframes>(
      "o_trellaneframes",
      {.persistent = true, .vars = {ENGINE_VAR(o_trellaneframes, trellane_intended_input_mode)}});
}

Value o_trellaneframes_object() { return object_of<o_trellaneframes>(); }

namespace {

// Runs fn on the frame at each index of the array below the length it had at the start; a frame
// taken out meanwhile shortens the walk rather than making it read past the end.
template <class F>
void for_each_counted_once(const Value& frames, F&& fn) {
  const double n = array_length(frames);
  for (double i = 0; i < n && i < array_length(frames); ++i) {
    const Value frame_value = frames.at(static_cast<int64_t>(i));
    if (Trellane* frame = struct_cast<Trellane>(frame_value)) fn(*frame);
  }
}

// The registry's input mode follows what the devices ask for, the gamepad mode while a gamepad
// drives the UI. A change is logged and announced once; the first pass always changes it from -1.
void update_input_mode(TrellaneFrames& reg, const Value& intended) {
  const Value mode = static_cast<bool>(GAMEPAD_ACTIVE) ? Value::int64(1) : intended;
  if (reg.input_mode == mode) return;
  echo("Switching from input: ", reg.input_mode, "to:", mode);
  reg.input_mode = mode;
  tl_event_emit("input_mode_change");
}

}  // namespace

void o_trellaneframes::on_create() {
  // Android would ask its extension whether to start in touch mode; without one it starts with
  // the keyboard and mouse.
  trellane_intended_input_mode = Value::int64(on_ios() ? 2 : 0);
}

void o_trellaneframes::on_draw_gui() {
  if (!TRELLANEFRAMES) return;
  const Ref<TrellaneFrames> hold = TRELLANEFRAMES;
  TrellaneFrames& reg = *hold;
  // 1. The input mode.
  update_input_mode(reg, trellane_intended_input_mode);
  // 2. The UI clock.
  const double delta = std::min(delta_time() / 1000000, 0.1);
  reg.seconds_delta = delta;
  reg.total_seconds = reg.total_seconds.number() + delta;
  // The cursors: one per input channel, each updated in player order (player 0's cursor updates
  // its touch cursors), so that events, delayed methods and scrollers see fresh cursor states.
  reg.validate_cursors();
  for (double i = 0; i < array_length(reg.cursors); ++i) {
    const Value cursor = reg.cursors.at(static_cast<int64_t>(i));
    if (TrellaneCursor* c = struct_cast<TrellaneCursor>(cursor)) c->update();
  }
  // 3. Input events of the active actions, for every channel.
  if (INPUTS_ACTIVE.is_array()) {
    const Value actions = INPUTS_ACTIVE;
    for (double i = 0; i < array_length(actions); ++i) {
      const Value action = actions.at(static_cast<int64_t>(i));
      for (double player = 0; player < num_input_channels(); ++player) {
        if (input_pressed(action, false, player)) {
          _tl_trigger_input_event(tl_event_input_press, action, player);
        }
        if (input_held(action, player))
          _tl_trigger_input_event(tl_event_input_hold, action, player);
        if (input_released(action, player)) {
          _tl_trigger_input_event(tl_event_input_release, action, player);
        }
      }
    }
  }
  // 4. Delayed methods.
  _tl_delayed_methods_run(reg.delayed_methods);
  // 5. Scrollers, the last added first.
  for (double i = array_length(reg.active_scrollers) - 1; i >= 0; --i) {
    if (i >= array_length(reg.active_scrollers)) continue;
    if (Trellane* frame = struct_cast<Trellane>(reg.active_scrollers.at(static_cast<int64_t>(i)))) {
      const Value keep = frame->self();
      frame->_tl_update_scroller();
    }
  }
  // 6. The per-frame event.
  tl_event_emit("step");
  // 7. Renderers re-measure their content.
  for_each_counted_once(reg.active_frames, [](Trellane& frame) {
    const Value keep = frame.self();
    frame._tl_renderers_recalculate();
  });
  // 8. Changed frames are laid out.
  _tl_process_changes();
  // 9. The auto-drawn top-level frames, later ones over earlier ones.
  for_each_counted_once(reg.active_frames, [](Trellane& frame) {
    if (!static_cast<bool>(frame.auto_draw)) return;
    const Value keep = frame.self();
    frame._tl_draw();
  });
  // The debug outlines of the frames that the cursors hover.
  if (static_cast<bool>(reg.cursor_debug_highlights)) {
    for (double i = 0; i < array_length(reg.cursors); ++i) {
      const Value cursor = reg.cursors.at(static_cast<int64_t>(i));
      if (TrellaneCursor* c = struct_cast<TrellaneCursor>(cursor)) c->_highlight_hovering();
    }
  }
  // 10. Delayed methods that wait for the drawing.
  _tl_delayed_methods_run(reg.post_draw_delayed_methods);
  // 11. Callbacks queued for removal during the frame.
  _tl_callbacks_drain();
  // Temporary ids live for one frame.
  ds_map_clear(reg.temp_ids);
}

}  // namespace skirmada
