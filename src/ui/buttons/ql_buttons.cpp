/*
 * Finds buttons under a point, fires them and writes their hold and scroller settings. The device
 * and position paths look the button up with get_button_at_pos and fire it through
 * button_activate, which asks button_can_activate first. activate_button_on_gamepad instead works
 * on the instance in whose scope it runs and sets the alarm itself. The setters resolve their
 * handle through button_of and do nothing when it gives null.
 */
#include "src/ui/buttons/ql_buttons.h"

#include <algorithm>

#include "engine/core/ds.h"
#include "engine/input/gamepad.h"
#include "engine/world/instance.h"
#include "src/audio/qlorypack_audio.h"
#include "src/core/instances/object_types.h"
#include "src/core/log/assertions.h"
#include "src/input/actions/input_getters.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/ui/buttons/o_button.h"
#include "src/ui/buttons/ql_interface_items.h"

namespace skirmada {

using namespace engine;

namespace {

o_button* button_of(const Value& button) {
  // Only references and numbers can name an instance, so other kinds, such as undefined, are
  // turned away before the lookup.
  if (!(button.is_ref() || button.is_numeric()) || !instance_exists(button)) return nullptr;
  return instance_get<o_button>(button);
}

}  // namespace

Value get_button_at_pos(double x, double y) {
  const Value item = get_interface_item_at_pos(x, y);
  if (item == Value(noone)) return item;
  const Instance* it = instance_get(item);
  // The search returns the frontmost active item of whatever type, so an active plain item at
  // depth -10 covering a button at depth 0 gives noone, not the button beneath.
  return it && parent_heirarchy_contains(o_button_object(), it->object_index) ? item : Value(noone);
}

bool button_can_activate(const Value& button) {
  const o_button* b = button_of(button);
  return b && static_cast<bool>(b->active) && b->click_cooldown <= Value(0);
}

bool button_activate(const Value& button) {
  if (!button_can_activate(button)) return false;
  o_button* b = button_of(button);
  const Value keep = b->id;
  b->scale = 0.9;
  b->pressed = true;
  // A click still sounding from the last press is started again, not layered under a new one.
  if (b->my_sound != Value(-1)) aud_play_sound(b->my_sound, false);
  b->alarm[0] = b->get_activation_steps();
  // With a positive button_activation_time this makes button_can_activate refuse another press
  // until the cooldown has run down.
  b->click_cooldown = b->button_activation_time;
  b->hold_reset();
  return true;
}

bool device_check_for_button_click(double device) {
  // The negated comparison refuses NaN as well as negative numbers.
  if (!(device >= 0)) return false;
  const Value at = device_mouse_gui_xy(device);
  const Value button = get_button_at_pos(at["x"].number(), at["y"].number());
  if (button == Value(noone)) return false;
  button_activate(button);
  return true;
}

bool button_activate_at_pos(double x, double y) {
  const Value button = get_button_at_pos(x, y);
  const o_button* b = button == Value(noone) ? nullptr : button_of(button);
  // button_activate sets pressed, so a repeated call stops here for as long as the flag stays set,
  // even if the cooldown is already over.
  if (!b || static_cast<bool>(b->pressed)) return false;
  return button_activate(button);
}

void button_set_hold(const Value& button, double hold_time, const Value& repeat,
                     const Value& change, const Value& lower_bound) {
  const Value r = repeat.is_undefined() ? Value(false) : repeat;
  // A hold time of 2 gives a default change of -0.4 and a default lower bound of 0.4.
  const Value c = change.is_undefined() ? Value(-0.2 * hold_time) : change;
  const Value m = lower_bound.is_undefined() ? Value(0.2 * hold_time) : lower_bound;
  if (o_button* b = button_of(button)) {
    b->hold_maxtime = hold_time;
    b->hold_continuous_enabled = r;
    b->hold_continuous_time_change = c;
    b->hold_continuous_min_seconds = m;
  }
}

void button_assign_qlscroller_listener(const Value& button, const Value& scroller) {
  assert(scroller.is_struct_value());
  if (o_button* b = button_of(button)) {
    b->read_clicks = false;
    b->qlscroller_listener = scroller;
  }
}

void button_assign_qlscroller_bounds(const Value& button, const Value& scroller) {
  assert(scroller.is_struct_value());
  if (o_button* b = button_of(button)) b->qlscroller_bounds = scroller;
}

void activate_button_on_gamepad(const Value& code, const Value&, const Value& all_pads) {
  o_button* b = dynamic_cast<o_button*>(self_instance());
  // The cast also yields null when the running scope is not a button, and the call then does
  // nothing.
  if (!b) return;
  const Value pads = ACTIVE_GAMEPADS;
  const Value mapped = get_gpconfig_button(code);
  const bool every_pad = !all_pads.is_undefined() && static_cast<bool>(all_pads);
  if (mapped == Value(-1) || !static_cast<bool>(b->active)) return;
  if (!pads.is_numeric() || !ds_exists(pads, ds_type_list)) return;
  const double size = ds_list_size(pads);
  // An empty list gives 0, so no entry is read; with three pads the count is 1, or 3 with
  // all_pads.
  const double count = every_pad ? size : std::min(size, 1.0);
  for (double i = 0; i < count; ++i) {
    if (!gamepad_button_check_pressed(ds_list_find_value(pads, i).number(), mapped.number())) {
      continue;
    }
    // Two pads pressing in the same step write the same alarm slot, so one alarm is pending
    // although the sound is played for each.
    b->alarm[0] = b->get_activation_steps();
    play_sound_gv(b->my_sound, 10, false);
    b->scale = 0.85;
  }
}

}  // namespace skirmada
