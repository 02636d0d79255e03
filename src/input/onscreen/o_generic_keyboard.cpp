/*
 * Runs an on-screen keyboard whose layout is given as rows of character codes, and collects the
 * typed text in input. Spawning parses the rows into lists, sizes the keys and creates one key
 * instance per column, holding one code per layout set. The step event takes in desktop typing,
 * filters the text and moves the stick's highlight; the GUI draw event then places the keys and
 * turns a click or pad button into a code that edits input. Both write input back to the engine's
 * keyboard_string, so physical and on-screen typing continue the same text.
 */
#include "src/input/onscreen/o_generic_keyboard.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/graphics/display.h"
#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/world/object.h"
#include "src/audio/qlorypack_audio.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/core/data/array_basics.h"
#include "src/core/geometry/angles.h"
#include "src/core/geometry/directions.h"
#include "src/core/geometry/number_helpers.h"
#include "src/core/log/echo.h"
#include "src/core/text/ql_clipboard.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing.h"
#include "src/graphics/resolution.h"
#include "src/graphics/set_depth_to_top.h"
#include "src/graphics/view.h"
#include "src/input/actions/input_getters.h"
#include "src/input/gamepad/gamepad_hotkeys.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_generic_keyboard_key.h"
#include "src/online/tandry_confirmation.h"
#include "src/platform/platform_checks.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

// Gathers pointers to the key instances of any board, so that callers can pass over them several
// times or pick one. The pointers last only as long as the keys do, so a list must not be kept
// across a respawn.
std::vector<o_generic_keyboard_key*> all_keys() {
  std::vector<o_generic_keyboard_key*> out;
  with<o_generic_keyboard_key>(o_generic_keyboard_key_object(),
                               [&out](o_generic_keyboard_key& k) { out.push_back(&k); });
  return out;
}

o_generic_keyboard_key* key_of(const Value& id) { return instance_get<o_generic_keyboard_key>(id); }

// A key press plays the key's own sound, when it has one, at the sound volume and priority 10.
void play_key_sound(const o_generic_keyboard_key& key) {
  if (!key.sound.is_undefined()) play_sound_gv(key.sound, 10, false);
}

// Moves toward the target by the tween step and snaps once within the margin.
double ease(double value, double target, double rate, double margin) {
  value += tween(value, target, rate);
  // Landing exactly on the target matters: presentation_blend compares the blends with 0 and 1 for
  // equality.
  return std::fabs(value - target) < margin ? target : value;
}

}  // namespace

void o_generic_keyboard::on_create() {
  active = true;
  // Clicks and pad presses are ignored for the first 0.1 seconds, so a press made while the board
  // opens does not type.
  input_cooldown = 0.1;
  gamepad_input_cooldown = 0;
  gamepad_button_maxcool = 0.35;
  keyboard_string_set("");
  last_string = keyboard_string();
  // Kept on top, so that the keyboard stays in front of every other instance: of windows kept on
  // top before it opened, and of instances that come to the top after it.
  set_depth_to_top(true);
  input = "";
  last_input = input;
  font = FONT_REGULAR;
  height = engine::round(GUI_YCENTER);
  width = GUIWIDTH - 10;
  textcolor = 16777215;
  dropshadow = 0;
  text_flashcolor = 0;
  key_sprite = -1;
  bg_color = 0;
  bg_flashcolor = 16777215;
  bg_alpha = 0.7;
  bordercolor = 16776960;
  max_length = 64;
  only_allow_current_keys = true;
  escapes = ds_map_create();
  // Labels for the codes that a layout row writes as "~" and a letter. This map is keyed by the
  // letter alone, while key_widths below is keyed by the whole code.
  for (const auto& [letter, label] : {std::pair{"b", "Del"},
                                      {"~", "~"},
                                      {"s", "Shift"},
                                      {"c", "Caps"},
                                      {"t", "Tab"},
                                      {"r", "Enter"},
                                      {"f", "Fn"},
                                      {"d", ".com"}}) {
    ds_map_add(escapes, letter, label);
  }
  caps = false;
  alt = 0;
  shift = 0;
  charlists = 0;
  key_widths = ds_map_create();
  // Widths in units of one ordinary key; a code missing here counts as 1. With a key_width of 40,
  // "~s" is 80 wide and the space bar 200.
  for (const auto& [code, units] : {std::pair{"~b", 1.5},
                                    {"~d", 1.5},
                                    {" ", 5.0},
                                    {"~c", 1.5},
                                    {"~s", 2.0},
                                    {"~t", 1.5},
                                    {"~r", 2.0},
                                    {"~f", 1.25}}) {
    ds_map_add(key_widths, code, units);
  }
  invalid_chars = ds_list_create();
  // The outer array has one set per shift level, each listing its rows from top to bottom. Further
  // sets need at least as many rows as the first, because generic_keyboard_spawn_keys reads them
  // all up to the first set's row count.
  keys = array_of({array_of({"1234567890<", "qwertyuiop", "asdfghjkl", "~zxcvbnm_"}),
                   array_of({"1234567890<", "QWERTYUIOP", "ASDFGHJKL", "~ZXCVBNM_"})});
  key_instances = 0;
  // These four sizes are provisional and count characters, not width units;
  // generic_keyboard_spawn_keys works them out again from the final layout, width and height.
  widest_row = string_length(string(keys.at(0).at(0)));
  num_rows = array_length_safe(keys.at(0));
  key_width = display_get_gui_width() / real(widest_row);
  key_height = real(height) / real(num_rows);
  gamepad_cooldown = 0;
  gamepad_maxcool_start = 0.25;
  gamepad_maxcool = 0.25;
  gamepad_key_scale = 0.8;
  gamepad_key_brightness = 0.7;
  // Both blends start at their end value, so a board opened with a pad in use shows the pad layout
  // at once instead of easing into it.
  gamepad_mode = GAMEPAD_ACTIVE ? 1 : 0;
  gamepad_alignment = GAMEPAD_ACTIVE ? 1 : 0;
}

void o_generic_keyboard::on_step() {
  // While a confirmation is up the whole step stands still, animation included. An inactive board
  // still animates, since the check of active comes after the highlight and blend calls.
  if (tandry_confirmation_exists()) return;
  // Keep the text when something else cleared keyboard_string, unless the player deleted the
  // last character.
  if (keyboard_string().empty() && !string(last_string).empty() &&
      !(string_length(string(last_string)) == 1 && keyboard_check(vk_backspace))) {
    keyboard_string_set(string(last_string));
  }
  bool target_gamepad = false;
  gamepad_navigation(target_gamepad);
  presentation_blend(target_gamepad);
  highlight_animation();
  if (!active) return;
  if (on_desktop()) {
    // Pasting replaces the whole text instead of inserting into it. Clearing last_input makes any
    // non-empty paste count as a change, so it goes through validate_text.
    if (keyboard_check_pressed('V') && keyboard_check(vk_control) && ql_clipboard_has_text()) {
      last_input = "";
      keyboard_string_set(ql_clipboard_get_text());
    }
    input = keyboard_string();
  }
  if (last_input != input) validate_text();
  // Writing the filtered text back keeps a rejected character from returning out of
  // keyboard_string on the next step.
  keyboard_string_set(string(input));
}

// Cuts the text to max_length first and removes unwanted characters afterwards, so the cut tail
// never fills the gaps. With a limit of 4 and "#" invalid, "12#45" becomes "12#4" and then "124".
void o_generic_keyboard::validate_text() {
  std::string text = string(input);
  if (string_length(text) > real(max_length)) text = string_copy(text, 1, real(max_length));
  // Runs from the last character to the first, so that a deletion shifts only positions already
  // checked.
  for (double p = string_length(text); p >= 1; --p) {
    const std::string ch = string_char_at(text, p);
    // The invalid list is searched for the character as typed, without the lowercasing that the
    // key set check below applies.
    if (ds_list_find_index(invalid_chars, ch) >= 0) {
      echo(ch, "is not a valid character. REMOVING!");
      text = string_delete(text, p, 1);
      continue;
    }
    if (!only_allow_current_keys) continue;
    const std::string lower = string_lower(ch);
    bool found = false;
    // A character passes if any set has it in either case, whatever the current shift level.
    // Command codes such as "~b" are two characters long, so they never match a single one.
    for (double s = 0; s < array_length_safe(keys) && !found; ++s) {
      for (double r = 0; r < array_length_safe(keys.at(s)) && !found; ++r) {
        // charlists is built from keys at spawn time only, so keys assigned later may be larger;
        // both have to be in range.
        if (s >= array_length_safe(charlists) || r >= array_length_safe(charlists.at(s))) continue;
        const Value list = charlists.at(s).at(r);
        for (double i = 0; i < ds_list_size(list); ++i) {
          std::string code = string(ds_list_find_value(list, i));
          // A layout row spells a literal tilde as "~~", while the text holds just "~".
          if (code == "~~") code = "~";
          if (string_lower(code) == lower) {
            found = true;
            break;
          }
        }
      }
    }
    if (!found) {
      echo(ch, "is not included in the key set. REMOVING!");
      text = string_delete(text, p, 1);
    }
  }
  input = text;
  last_input = input;
}

// Moves the highlight one key at a time while the stick is past the deadzone, and reports through
// target_gamepad which look presentation_blend should head for. Letting the stick go clears the
// cooldown, so the next push moves at once.
void o_generic_keyboard::gamepad_navigation(bool& target_gamepad) {
  if (active && GAMEPAD_ACTIVE) {
    target_gamepad = true;
    const Value stick = get_gamepad_axis(0, gp_axislh, gp_axislv, true);
    const Value dirdist = get_dirdist(0, 0, real(stick.at(0)), real(stick.at(1)));
    const double direction = real(dirdist.at(0)), distance = real(dirdist.at(1));
    bool pushed = distance >= real(GAMEPAD_DEADZONE);
    if (on_desktop() && !window_has_focus()) pushed = false;
    if (pushed && gamepad_cooldown <= Value(0)) move_highlight(direction);
    if (!pushed) {
      gamepad_cooldown = 0;
      gamepad_maxcool = gamepad_maxcool_start;
    } else {
      // The cooldown can still be 0 here only when move_highlight found nowhere to go; the repeat
      // pace then starts over.
      if (gamepad_cooldown <= Value(0)) gamepad_maxcool = gamepad_maxcool_start;
      gamepad_cooldown = std::max(0.0, real(gamepad_cooldown) - real(SECONDS_SINCE_UPDATE));
    }
  } else if (active) {
    // Without a pad in use no key stays highlighted. move_highlight picks a starting key when the
    // pad comes back.
    for (o_generic_keyboard_key* k : all_keys()) k->highlighted = false;
  }
}

// First looks for a near key in the target row that lies roughly along the stick, then, if there
// is none, wraps round the board. The caller checks the cooldown beforehand; a successful move
// sets the next one.
void o_generic_keyboard::move_highlight(double direction) {
  const std::vector<o_generic_keyboard_key*> list = all_keys();
  if (list.empty()) return;
  o_generic_keyboard_key* current = nullptr;
  for (o_generic_keyboard_key* k : list) {
    if (k->highlighted) current = k;
  }
  if (!current) {
    current = list.front();
    current->highlighted = true;
  }
  // The snapped angle chooses the row: 90 is the row above, 270 the row below, anything else the
  // same row. A push at 340 degrees snaps to 360, which counts as right just as 0 does.
  const double snapped = real(round_to_nearest(direction, 90));
  const double row = real(current->my_row);
  double target_row = row;
  if (snapped == 90) target_row = row - 1;
  if (snapped == 270) target_row = row + 1;

  const double queue = ds_priority_create();
  for (o_generic_keyboard_key* k : list) {
    // The current key keeps its highlight until a target is found, so a search without result
    // leaves the focus where it is.
    if (k == current) continue;
    k->highlighted = false;
    if (real(k->my_row) == target_row) {
      ds_priority_add(queue, k->id.value(), point_distance(current->x, current->y, k->x, k->y));
    }
  }
  // Only the three keys nearest to the current one compete; the farther ones are dropped.
  const double n = std::min(3.0, ds_priority_size(queue));
  while (ds_priority_size(queue) > n) ds_priority_delete_max(queue);
  double best_angle = 80;
  o_generic_keyboard_key* best = nullptr;
  for (double i = 0; i < n; ++i) {
    o_generic_keyboard_key* candidate = key_of(ds_priority_find_max(queue));
    const double angle = point_direction(current->x, current->y, candidate->x, candidate->y);
    const double difference = std::fabs(angle_diff(angle, direction));
    // Candidates come from farthest to nearest. The first must be less than 90 degrees off the
    // stick, and a nearer one takes over if its angle is less than 10 degrees worse than the
    // chosen one's. With 60, 65 and 80 degrees, 65 replaces 60 (below 70), but 80 does not replace
    // 65 (not below 75).
    if (difference < best_angle + 10) {
      best = candidate;
      best_angle = difference;
    }
    ds_priority_delete_max(queue);
  }
  ds_priority_destroy(queue);

  if (!best) {
    if (snapped == 90 || snapped == 270) {
      // Going up past row 0 wraps to the highest row number, otherwise the move wraps to row 0.
      // The key horizontally closest to the current one is taken there.
      double wrap_row = target_row;
      if (wrap_row < 0) {
        for (o_generic_keyboard_key* k : list) wrap_row = std::max(wrap_row, real(k->my_row));
      } else {
        wrap_row = 0;
      }
      double nearest = view_w();
      for (o_generic_keyboard_key* k : list) {
        if (real(k->my_row) != wrap_row) continue;
        const double dx = std::fabs(k->x - current->x);
        if (dx < nearest) {
          nearest = dx;
          best = k;
        }
      }
    } else if (snapped == 180) {
      // Sideways wrapping stays in the row: left goes to its highest my_char_index, right to index
      // 0.
      for (o_generic_keyboard_key* k : list) {
        if (real(k->my_row) != row) continue;
        if (!best || real(k->my_char_index) > real(best->my_char_index)) best = k;
      }
    } else {
      for (o_generic_keyboard_key* k : list) {
        if (real(k->my_row) == row && real(k->my_char_index) == 0) best = k;
      }
    }
  }
  if (best) {
    for (o_generic_keyboard_key* k : list) k->highlighted = false;
    best->highlighted = true;
    sonavel_play("sfx_ui_click");
    gamepad_cooldown = gamepad_maxcool;
    // Each move shortens the next wait by 0.1 seconds down to 0.04, so a held stick waits 0.25,
    // 0.15, 0.05 and then 0.04 seconds between moves.
    gamepad_maxcool = std::max(0.04, real(gamepad_maxcool) - 0.1);
  }
}

// Runs the two blends one after the other. Towards the pad look, gamepad_mode first evens out the
// key widths, and only at 1 does gamepad_alignment shift the rows onto a common grid; on the way
// back the alignment has to reach 0 before the widths grow again.
void o_generic_keyboard::presentation_blend(bool target_gamepad) {
  const double target = target_gamepad ? 1 : 0;
  if (target == 1 || gamepad_alignment == Value(0)) {
    gamepad_mode = ease(real(gamepad_mode), target, 0.5, 0.01);
  }
  if (target == 0 || gamepad_mode == Value(1)) {
    gamepad_alignment = ease(real(gamepad_alignment), target, 0.5, 0.01);
  }
}

void o_generic_keyboard::highlight_animation() {
  for (o_generic_keyboard_key* k : all_keys()) {
    // The highlighted key jumps to full brightness and scale so that a move shows at once, while
    // the key it left fades back to the resting values.
    if (k->highlighted) {
      k->brightness = 1;
      k->scalemod = 1;
    } else {
      k->brightness = ease(real(k->brightness), real(gamepad_key_brightness), 0.4, 0.0025);
      k->scalemod = ease(real(k->scalemod), real(gamepad_key_scale), 0.4, 0.0025);
    }
  }
}

// Lays out the keys anew from the current blends. Row widths are summed first, because the start
// of each row depends on its own total and on the widest row.
void o_generic_keyboard::place_keys() {
  const double rows = array_length_safe(key_instances);
  std::vector<double> row_width(static_cast<size_t>(rows), 0.0);
  double widest = 0;
  const double unit = real(key_width);
  for (o_generic_keyboard_key* k : all_keys()) {
    // A key showing a space keeps its full width; the others shrink to one unit as gamepad_mode
    // nears 1. With a unit of 40, a key 80 wide is 60 at 0.5 and 40 at 1.
    const double w = k->key_display == Value(" ")
                         ? real(k->base_width)
                         : unit + (real(k->base_width) - unit) * (1 - real(gamepad_mode));
    k->width = w;
    const double r = real(k->my_row);
    if (r >= 0 && r < rows) {
      row_width[static_cast<size_t>(r)] += w;
      widest = std::max(widest, row_width[static_cast<size_t>(r)]);
    }
  }
  x = GUI_XCENTER;
  y = GUIHEIGHT - real(height) * 0.5;
  double edge = GUIHEIGHT - real(height) - 1;
  for (double r = 0; r < rows; ++r) {
    const double w = row_width[static_cast<size_t>(r)];
    const double centred = GUI_XCENTER - w * 0.5;
    // Rounds the row's offset to a whole number of key widths, so that keys stand in columns. A
    // row one key narrower than the widest would be offset by half a key when centred; on the grid
    // the offset is whole.
    const double grid =
        GUI_XCENTER - widest * 0.5 + unit * engine::round((widest - w) * 0.5 / unit);
    double running = centred + (grid - centred) * real(gamepad_alignment);
    // Half the height is added before the row and half after it, because a key's x and y are its
    // centre.
    edge += real(key_height) * 0.5;
    const Value row = key_instances.at(r);
    for (double c = 0; c < array_length_safe(row); ++c) {
      o_generic_keyboard_key* k = key_of(row.at(c));
      if (!k) continue;
      k->x = running + real(k->width) * 0.5;
      k->y = edge;
      running += real(k->width);
    }
    edge += real(key_height) * 0.5;
  }
}

// Keys are placed before input is handled, so the click test uses the positions of this frame. The
// cooldowns run down afterwards, even while the board is inactive.
void o_generic_keyboard::on_draw_gui() {
  place_keys();
  if (active) handle_keys();
  gamepad_input_cooldown = std::max(0.0, real(gamepad_input_cooldown) - real(SECONDS_SINCE_UPDATE));
  input_cooldown = std::max(0.0, real(input_cooldown) - real(SECONDS_SINCE_UPDATE));
}

// Lights the keys that match physical typing, then picks at most one on-screen key and applies its
// code. Physical typing does not edit input here; on_step takes it from keyboard_string.
void o_generic_keyboard::handle_keys() {
  const std::vector<o_generic_keyboard_key*> list = all_keys();
  // Physical typing lights the matching keys.
  bool changed = false, grew = false;
  if (on_desktop()) {
    const std::string now = keyboard_string();
    if (string(last_string) != now) {
      changed = true;
      grew = string_length(now) > string_length(string(last_string));
      last_string = now;
    }
    if (keyboard_check_anykey()) {
      const double key = keyboard_key();
      const std::string last_char = keyboard_lastchar();
      std::string typed = string_lower(chr(key));
      // Key codes 96 to 105 are the numpad digits, and chr would turn them into other characters:
      // 97, the numpad 1, gives "a". The operators have the same problem, so the character
      // actually typed is used for both.
      if ((key >= 96 && key <= 105) || last_char == "*" || last_char == "/" || last_char == "-" ||
          last_char == "+" || last_char == ".") {
        typed = last_char;
      }
      const std::string text = keyboard_string();
      const std::string last_of_text =
          text.empty() ? std::string() : string_char_at(text, string_length(text));
      for (o_generic_keyboard_key* k : list) {
        // The clamp serves layouts with fewer sets than shift levels: with two sets, level 2 reads
        // the code of set 1.
        const std::string code =
            string(k->mychar.at(std::min(real(k->shift_level), array_length_safe(k->mychar) - 1)));
        const std::string shown = string_lower(string(k->key_display));
        // A key lights up when it shows the character just added to the text, or when its code or
        // label matches the key held down. Command keys and space are matched by key code.
        const bool pass = (grew && shown == string_lower(last_of_text)) ||
                          typed == string_lower(code) || typed == shown ||
                          (key == vk_backspace && code == "~b") ||
                          (key == vk_shift && code == "~s") || (key == vk_tab && code == "~t") ||
                          (key == vk_space && code == " ");
        if (!pass) continue;
        k->scale = k->scale_poke;
        // The key stays enlarged while held, but sounds only on a frame where the text changed, so
        // holding it does not restart the sound each frame.
        if (changed) play_key_sound(*k);
      }
    }
  }

  o_generic_keyboard_key* clicked = nullptr;
  if (device_mouse_check_button_pressed(0, mb_left)) {
    const double mx = device_mouse_x_to_gui(0), my = device_mouse_y_to_gui(0);
    for (o_generic_keyboard_key* k : list) {
      if (std::fabs(k->x - mx) <= real(k->width) * 0.5 &&
          std::fabs(k->y - my) <= real(k->height) * 0.5) {
        clicked = k;
      }
    }
  }
  bool by_gamepad = false;
  if (GAMEPAD_ACTIVE && ds_list_size(ACTIVE_GAMEPADS) > 0) {
    const auto find = [&list](const char* code) -> o_generic_keyboard_key* {
      o_generic_keyboard_key* found = nullptr;
      for (o_generic_keyboard_key* k : list) {
        if (k->current_char == Value(code)) found = k;
      }
      return found;
    };
    // The buttons are tried in this order and the first one pressed wins. The confirming button is
    // gp_face2 on Switch and gp_face1 elsewhere.
    if (gamepad_hotkey_pressed(on_switch() ? gp_face2 : gp_face1, true, 0, false)) {
      for (o_generic_keyboard_key* k : list) {
        if (k->highlighted) clicked = k;
      }
      // Set even when no key is highlighted, so that the pad's repeat cooldown is not reset
      // further down.
      by_gamepad = true;
    } else if (gamepad_hotkey_pressed(gp_face3, true, 0, true)) {
      clicked = find("~b");
      by_gamepad = true;
    } else if (gamepad_hotkey_pressed(gp_stickl, true, 0, true)) {
      clicked = find("~s");
      by_gamepad = true;
    } else if (gamepad_hotkey_pressed(gp_stickr, true, 0, true)) {
      clicked = find(" ");
      by_gamepad = true;
    }
  }
  if (keyboard_check(vk_shift)) shift = 1;
  if (keyboard_check_released(vk_shift)) shift = 0;

  if (clicked && input_cooldown <= Value(0) && gamepad_input_cooldown <= Value(0)) {
    if (by_gamepad) {
      // As long as frames keep reporting a pad press, the waits shrink from 0.35 to 0.2 to 0.05
      // seconds. A frame without one resets both values below, so separate presses are not held
      // back.
      gamepad_input_cooldown = gamepad_button_maxcool;
      gamepad_button_maxcool = std::max(0.05, real(gamepad_button_maxcool) - 0.15);
    }
    clicked->scale = clicked->scale_poke;
    play_key_sound(*clicked);
    apply_code(string(clicked->current_char));
  }
  if (!by_gamepad) {
    gamepad_input_cooldown = 0;
    gamepad_button_maxcool = 0.35;
  }
  keyboard_string_set(string(input));
  // Taking the text after the board's own edits means that the next draw treats only later changes
  // as physical typing.
  last_string = keyboard_string();
}

// Edits the end of the text; there is no caret. Codes of "~" and a listed letter are commands,
// anything else is appended as it is. The result is not checked here: the next on_step sees that
// input differs from last_input and validates it.
void o_generic_keyboard::apply_code(const std::string& code) {
  const std::string text = string(input);
  if (code == "~f") {
    // alt switches between 0 and 2 and is dropped again after the next ordinary character.
    alt = alt == Value(0) ? 2 : 0;
  } else if (code == "~c") {
    caps = !bool(caps);
    shift = caps;
  } else if (code == "~r") {
    input = text + "\n";
  } else if (code == "~t") {
    input = text + "\t";
  } else if (code == "~s") {
    // With caps on, the shift key only ends caps and leaves shift as it was; the next ordinary
    // character then clears it.
    if (caps) {
      caps = false;
    } else {
      shift = !bool(shift);
    }
  } else if (code == "~b") {
    input = string_delete(text, string_length(text), 1);
  } else if (code == "~d") {
    input = text + ".com";
  } else {
    input = text + (code == "~~" ? std::string("~") : code);
    // Shift lasts for one ordinary character unless caps holds it. Enter, tab, delete and ".com"
    // leave shift and alt alone.
    if (!caps) shift = 0;
    if (alt == Value(2)) alt = 0;
  }
}

void o_generic_keyboard::on_destroy() {
  // on_room_end calls this too, so the flag keeps the keys from being destroyed a second time.
  if (destroyed_once_) return;
  destroyed_once_ = true;
  const Value self_id = id.value();
  for (o_generic_keyboard_key* k : all_keys()) {
    // Only this board's own keys go, so a newer board's keys survive when an older one is
    // destroyed.
    if (k->myparent == self_id) instance_destroy(k->id.value());
  }
}

void o_generic_keyboard::on_room_end() { on_destroy(); }

void o_generic_keyboard::on_clean_up() {
  ds_list_destroy(invalid_chars);
  ds_map_destroy(key_widths);
  ds_map_destroy(escapes);
  // charlists is the number 0 until keys have been spawned, and keys may have been replaced since,
  // so the loops stop at the shorter of the two.
  for (double s = 0; s < array_length_safe(keys) && s < array_length_safe(charlists); ++s) {
    const Value rows = charlists.at(s);
    for (double r = 0; r < array_length_safe(keys.at(s)) && r < array_length_safe(rows); ++r) {
      if (ds_exists(rows.at(r), ds_type_list)) ds_list_destroy(rows.at(r));
    }
  }
}

// Replaces any open keyboard with a new one and returns its id. Arguments are positional: those
// left off the end keep the on_create defaults, and each one given overwrites its field unchecked.
Value spawn_generic_keyboard(Args args) {
  with<o_generic_keyboard>(o_generic_keyboard_object(),
                           [](o_generic_keyboard& k) { instance_destroy(k.id.value()); });
  const Value board_id = instance_create_depth(0, 0, 0, o_generic_keyboard_object());
  o_generic_keyboard* k = instance_get<o_generic_keyboard>(board_id);
  Value* fields[] = {&k->keys,
                     nullptr,
                     &k->height,
                     &k->width,
                     &k->sound,
                     &k->font,
                     &k->textcolor,
                     &k->dropshadow,
                     &k->text_flashcolor,
                     &k->key_sprite,
                     &k->bg_color,
                     &k->bg_alpha,
                     &k->bg_flashcolor,
                     &k->bordercolor,
                     &k->max_length,
                     &k->only_allow_current_keys};
  for (size_t p = 0; p < 16 && p < args.size(); ++p) {
    if (p == 1) {
      const std::string text = string(args[1]);
      for (double i = 1; i <= string_length(text); ++i) {
        ds_list_add(k->invalid_chars, Value(string_char_at(text, i)));
      }
      continue;
    }
    *fields[p] = args[p];
  }
  // Has to come after the arguments are stored, because the keys copy their colours, font and
  // sizes from the board when created.
  generic_keyboard_spawn_keys(board_id);
  return board_id;
}

// Rebuilds all keys from the board's current layout and clears input; an unknown id does nothing.
// It needs at least one set whose first row has a key, since that key gets the highlight at the
// end.
void generic_keyboard_spawn_keys(const Value& keyboard) {
  o_generic_keyboard* k = instance_get<o_generic_keyboard>(keyboard);
  if (!k) return;
  with<o_generic_keyboard_key>(o_generic_keyboard_key_object(), [](o_generic_keyboard_key& key) {
    instance_destroy(key.id.value());
  });
  k->key_instances = 0;
  k->widest_row = 0;
  for (double s = 0; s < array_length_safe(k->charlists); ++s) {
    const Value rows = k->charlists.at(s);
    // The lists are not freed along with the array that holds their ids, so each is destroyed
    // before charlists is dropped.
    for (double r = 0; r < array_length_safe(rows); ++r) ds_list_destroy(rows.at(r));
  }
  k->charlists = 0;

  const double sets = array_length_safe(k->keys);
  const Value charlists = array_create(0);
  const auto units_of = [k](const std::string& code) {
    return ds_map_exists(k->key_widths, code) ? real(ds_map_find_value(k->key_widths, code)) : 1.0;
  };
  for (double s = 0; s < sets; ++s) {
    const Value set = k->keys.at(s);
    const Value rows = array_create(0);
    array_push(charlists, rows);
    for (double r = 0; r < array_length_safe(set); ++r) {
      double w = 0;
      const Value list = ds_list_create();
      array_push(rows, list);
      const std::string row = string(set.at(r));
      const double len = string_length(row);
      for (double p = 1; p <= len; ++p) {
        std::string code = string_char_at(row, p);
        // A tilde and the character after it form one code, so "~sab" gives "~s", "a" and "b",
        // which is 2 + 1 + 1 = 4 units wide.
        if (code == "~") {
          ++p;
          code += string_char_at(row, p);
        }
        ds_list_add(list, Value(code));
        w += units_of(code);
        k->widest_row = std::max(real(k->widest_row), w);
      }
    }
  }
  k->charlists = charlists;
  k->num_rows = array_length_safe(k->keys.at(0));
  // Rounding down keeps the widest row within the board: a width of 950 over 11 units gives 86 per
  // unit, 946 in all.
  k->key_width = std::floor(real(k->width) / real(k->widest_row));
  k->key_height = std::floor(real(k->height) / real(k->num_rows));

  const Value grid = array_create(0);
  for (double r = 0; r < real(k->num_rows); ++r) {
    k->row_characters = 0;
    for (double s = 0; s < sets; ++s) {
      // The row gets as many keys as its longest version among the sets.
      k->row_characters = std::max(real(k->row_characters), ds_list_size(charlists.at(s).at(r)));
    }
    const Value row_keys = array_create(0);
    array_push(grid, row_keys);
    for (double c = 0; c < real(k->row_characters); ++c) {
      double units = 1;
      const Value chars = array_create(0);
      for (double s = 0; s < sets; ++s) {
        const Value list = charlists.at(s).at(r);
        // A set whose row is shorter contributes an empty code, so that mychar has one entry per
        // set and can be indexed by shift level.
        const Value code = ds_list_size(list) >= c + 1 ? ds_list_find_value(list, c) : Value("");
        array_push(chars, code);
        if (ds_map_exists(k->key_widths, code)) {
          // One key serves all sets, so it takes the width of its widest code, and never less than
          // one unit.
          units = std::max(units, real(ds_map_find_value(k->key_widths, code)));
        }
      }
      const double pixels = units * real(k->key_width);
      const Value key_id = instance_create_depth(0, 0, 0, o_generic_keyboard_key_object());
      o_generic_keyboard_key* key = key_of(key_id);
      // on_destroy compares this with the board's own id to find the keys it has to remove.
      key->myparent = keyboard;
      key->mychar = chars;
      key->width = pixels;
      key->base_width = pixels;
      key->height = k->key_height;
      key->textcolor = k->textcolor;
      key->text_flashcolor = k->text_flashcolor;
      key->sprite = k->key_sprite;
      key->font = k->font;
      key->bg_color = k->bg_color;
      key->bg_flashcolor = k->bg_flashcolor;
      key->bg_alpha = k->bg_alpha;
      key->dropshadow = k->dropshadow;
      key->bordercolor = k->bordercolor;
      key->shift = k->shift;
      key->sound = k->sound;
      key->my_row = r;
      // Row and index are what move_highlight steers by; they match the key's place in
      // key_instances.
      key->my_char_index = c;
      array_push(row_keys, key_id);
    }
  }
  k->key_instances = grid;
  k->input = "";
  if (o_generic_keyboard_key* first = key_of(grid.at(0).at(0))) first->highlighted = true;
}

// Registers the object type and the fields reachable by name. destroyed_once_ is not listed and
// stays internal to the class.
Value o_generic_keyboard_register() {
  return object_register<o_generic_keyboard>(
      "o_generic_keyboard", {.vars = {ENGINE_VAR(o_generic_keyboard, active),
                                      ENGINE_VAR(o_generic_keyboard, input),
                                      ENGINE_VAR(o_generic_keyboard, keys),
                                      ENGINE_VAR(o_generic_keyboard, shift),
                                      ENGINE_VAR(o_generic_keyboard, caps),
                                      ENGINE_VAR(o_generic_keyboard, alt),
                                      ENGINE_VAR(o_generic_keyboard, key_instances),
                                      ENGINE_VAR(o_generic_keyboard, input_cooldown),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_input_cooldown),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_button_maxcool),
                                      ENGINE_VAR(o_generic_keyboard, last_string),
                                      ENGINE_VAR(o_generic_keyboard, last_input),
                                      ENGINE_VAR(o_generic_keyboard, font),
                                      ENGINE_VAR(o_generic_keyboard, height),
                                      ENGINE_VAR(o_generic_keyboard, width),
                                      ENGINE_VAR(o_generic_keyboard, textcolor),
                                      ENGINE_VAR(o_generic_keyboard, dropshadow),
                                      ENGINE_VAR(o_generic_keyboard, text_flashcolor),
                                      ENGINE_VAR(o_generic_keyboard, key_sprite),
                                      ENGINE_VAR(o_generic_keyboard, bg_color),
                                      ENGINE_VAR(o_generic_keyboard, bg_flashcolor),
                                      ENGINE_VAR(o_generic_keyboard, bg_alpha),
                                      ENGINE_VAR(o_generic_keyboard, bordercolor),
                                      ENGINE_VAR(o_generic_keyboard, max_length),
                                      ENGINE_VAR(o_generic_keyboard, only_allow_current_keys),
                                      ENGINE_VAR(o_generic_keyboard, escapes),
                                      ENGINE_VAR(o_generic_keyboard, charlists),
                                      ENGINE_VAR(o_generic_keyboard, key_widths),
                                      ENGINE_VAR(o_generic_keyboard, invalid_chars),
                                      ENGINE_VAR(o_generic_keyboard, widest_row),
                                      ENGINE_VAR(o_generic_keyboard, num_rows),
                                      ENGINE_VAR(o_generic_keyboard, key_width),
                                      ENGINE_VAR(o_generic_keyboard, key_height),
                                      ENGINE_VAR(o_generic_keyboard, row_characters),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_cooldown),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_maxcool_start),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_maxcool),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_key_scale),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_key_brightness),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_mode),
                                      ENGINE_VAR(o_generic_keyboard, gamepad_alignment),
                                      ENGINE_VAR(o_generic_keyboard, sound)}});
}

Value o_generic_keyboard_object() { return object_of<o_generic_keyboard>(); }

}  // namespace skirmada
