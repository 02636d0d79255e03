/*
 * Fills the input tables with the interface actions and answers menu navigation from them.
 * skd_input_create reads the group left current by skd_input_group_create, so a group has to come
 * before its actions. One button table serves both the laying of pad overrides and the question
 * which button an action gets, so the two agree. Navigation runs from ui_navigate_updown_scroll
 * through ui_navigate, whose repeats are timed by the icebox calls under the caller's tag, to the
 * selection and then the scrolling.
 */
#include "src/input/actions/skd_inputs.h"

#include <array>
#include <string>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/icebox.h"
#include "src/input/actions/input_getters.h"
#include "src/input/actions/input_group.h"
#include "src/input/actions/input_handler.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/input/gamepad/gamepads.h"
#include "src/platform/platform_checks.h"
#include "src/text/loctext.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/skd_confirmation.h"

namespace skirmada {

using namespace engine;

void init_skd_inputs() {
  skd_input_group_create("ui_main", "Interface");
  skd_input_create("back", "Back", vk_escape, undefined, undefined, vk_backspace);
  skd_input_create("cursor_press", "Interact", vk_enter);
  skd_input_create("ui_right", "Right", vk_right);
  skd_input_create("ui_left", "Left", vk_left);
  skd_input_create("ui_up", "Up", vk_up);
  skd_input_create("ui_down", "Down", vk_down);
  skd_input_create("gameplay_pause", "Pause", vk_space, gp_face3);
  skd_input_create("speed_slow", "Slow Speed", 'Q');
  skd_input_create("speed_normal", "Normal Speed", 'W');
  skd_input_create("speed_fast", "Fast Speed", 'E');
  skd_input_create("c_dude_juice", "Dude Juice", '1');
  skd_input_create("c_healthpot", "Health Potion", '2');
  skd_input_create("c_spores", "Strange Spores", '3');
  skd_input_create("c_phone", "Burner Phone", '4');
  skd_input_create("c_lightning", "Bottled Lightning", '5');
  skd_input_create("c_meteor", "Meteor", '6');
  input_group_set_active_state("ui_main", true);
}

void skd_input_group_create(const Value& group_id, const Value& english_name, const Value& parent) {
  // Set before the early return, so that naming an existing group again still makes it the target
  // of the actions created next.
  SKD_INPUT_GROUP_CURRENT = group_id;
  const std::string key = "input_group_" + string(group_id);
  if (!input_group_get(group_id).is_undefined()) return;  // registered before: kept as it is
  input_group_create(group_id, key, parent);
  loctext_setup(key, string(english_name), undefined, "Name of a group of input actions");
}

void skd_input_create(const Value& input_id, const Value& english_name, const Value& keyboard,
                      const Value& gamepad, const Value& mouse, const Value& keyboard_fallback) {
  const std::string key = "input_" + string(input_id);
  input_create(input_id, key, SKD_INPUT_GROUP_CURRENT, keyboard, gamepad, mouse, undefined,
               undefined, keyboard_fallback);
  loctext_setup(key, string(english_name), undefined, "Name of an input action");
}

Value skd_get_gamepad_sprite(const Value& input_id) {
  if (!GAMEPAD_SPRITES.is_numeric() || !ds_exists(GAMEPAD_SPRITES, ds_type_map)) return -1;
  // The map is keyed by button and not by action, so two actions on the same button show the same
  // glyph.
  const Value sprite = ds_map_find_value(GAMEPAD_SPRITES, input_get_gamepad_key(input_id));
  if (sprite.is_undefined() || sprite.same(pointer_null)) return -1;
  return sprite;
}

namespace {

// The pad's menu buttons of the interface actions, as skd_pad_menu_buttons_lay lays them.
struct PadMenuButton {
  const char* id;
  double button;
};

// Built on each call because the platform decides the first two rows: on Switch, confirm and back
// trade face buttons, while the d-pad rows stay the same.
std::array<PadMenuButton, 6> pad_menu_buttons() {
  const bool swapped = on_switch();
  return {{{"cursor_press", swapped ? gp_face2 : gp_face1},
           {"back", swapped ? gp_face1 : gp_face2},
           {"ui_right", gp_padr},
           {"ui_left", gp_padl},
           {"ui_up", gp_padu},
           {"ui_down", gp_padd}}};
}

}  // namespace

void skd_pad_menu_buttons_lay() {
  for (const auto& [id, button] : pad_menu_buttons()) {
    InputHandler* h = detail::input_record_quiet(id);
    if (!h) continue;
    // The button goes into every player's override, since polling reads the override of the
    // channel it is working on.
    for (size_t p = 0; p < h->players(); ++p) h->gamepad_override_at(p) = button;
  }
}

Value skd_pad_menu_button(const Value& input_id) {
  // An undefined or numeric id can match no row, so it gets -1 before any text is compared.
  if (!input_id.is_string()) return -1;
  const std::string id = string(input_id);
  for (const auto& [name, button] : pad_menu_buttons()) {
    if (id == name) return button;
  }
  return -1;
}

bool ui_navigate(const Value& input_id, const Value& direction, const Value& tag,
                 const Value& stick, const Value& min_seconds_arg) {
  if (skd_confirmation_exists()) return false;
  const Value min_seconds = min_seconds_arg.is_undefined() ? Value(0.1) : min_seconds_arg;
  const bool tagged = !tag.is_undefined();
  if (!input_id.is_undefined()) {
    // Without this reset a quick second press could meet the shortened gaps left over from the
    // previous hold.
    if (input_released(input_id) && tagged) icebox_reset(tag);
    if (input_pressed(input_id, false)) {
      if (!tagged) return true;
      // A tagged press is not answered here: it restarts the schedule and leaves the answer to the
      // held test below.
      icebox_reset(tag);
    }
    // While the action is held the throttle's answer is final, even when it is false; the stick is
    // looked at only when this line does not return.
    if (tagged && input_held(input_id)) return icebox_attempt(tag, 0.3, 0.1, min_seconds, 0.2);
  }
  if (!direction.is_undefined()) {
    const Joystick* j = detail::joystick_at(0, stick.is_undefined() ? 0 : real(stick));
    // angle_difference wraps around the circle, so a stick at 350 is 10 degrees from direction 0
    // and counts as right. The limit itself is excluded: a stick at exactly 45 is 45 degrees from
    // both right (0) and up (90) and moves neither way.
    if (j && j->distance >= GAMEPAD_DEADZONE &&
        Value(std::abs(angle_difference(real(j->direction), real(direction)))) < Value(45)) {
      if (!tagged) return true;
      return icebox_attempt(tag, 0.3, 0.1, min_seconds, 0.3);
    }
  }
  return false;
}

bool ui_navigate_updown_scroll(const Value& frame_id, const Value& up_input,
                               const Value& down_input) {
  bool moved = false;
  // The action's id doubles as the repeat tag, so up and down keep separate schedules and a hold
  // on one does not use up the other's. The click sound and the true answer follow the input, even
  // when the selection yields no frame to animate.
  const auto step = [&](const Value& input, double direction, Value (*select)(const Value&)) {
    if (!ui_navigate(input, direction, input)) return;
    const Value chosen = select(frame_id);
    if (!chosen.is_undefined()) tl_play_animator(chosen, "click");
    sonavel_play("sfx_ui_click");
    moved = true;
  };
  step(down_input, 270, tl_select_next);
  step(up_input, 90, tl_select_previous);
  // Runs whether or not a step was made, so a selection changed elsewhere is scrolled to as well.
  ui_navigate_autoscroll(frame_id);
  return moved;
}

void ui_navigate_autoscroll(const Value& frame_id, const Value& centre, const Value& margin,
                            const Value& gamepad_only) {
  // With a GUI height of 1000 the defaults give centre 500 and margin 150, a band from 350 to 650.
  const Value c = centre.is_undefined() ? Value(GUIHEIGHT * 0.5) : centre;
  const Value g = margin.is_undefined() ? Value(GUIHEIGHT * 0.15) : margin;
  const bool only = gamepad_only.is_undefined() ? true : static_cast<bool>(gamepad_only);
  if (!static_cast<bool>(GAMEPAD_ACTIVE) && only) return;
  const Value selected = tl_get_group_selected_id(frame_id);
  if (selected.is_undefined()) return;
  tl_scroll_frame_to_position(selected, 1, c, false, g);
}

}  // namespace skirmada
