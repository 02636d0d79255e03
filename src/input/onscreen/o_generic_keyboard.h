#pragma once
// The on-screen text keyboard: a grid of keys (o_generic_keyboard_key) at the bottom of the GUI
// that types with the mouse, with a gamepad (the stick moves a highlight, face button 1 types
// the highlighted key, face button 3 deletes, the stick presses are Shift and space) or with a
// physical keyboard, whose presses light the matching keys. Key sets are arrays of row strings,
// one set per layer (plain, shifted, alternative); "~" joins the next character into one special
// key: "~b" Del, "~s" Shift, "~c" Caps, "~t" Tab, "~r" Enter, "~f" Fn, "~d" ".com", "~~" a "~".
//
// The text goes out through the engine's keyboard_string, written in every Step and Draw GUI;
// each Step keeps it to max_length characters and removes invalid characters and, with
// only_allow_current_keys, characters no key offers (case ignored). While the service's
// confirmation dialog is open the Step does nothing. In gamepad use every key but the space bar
// narrows to one key unit and the rows line up on the grid of the widest row. Only one keyboard
// exists at a time; while one exists in gamepad mode the drawn pointer hides.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_generic_keyboard : public engine::Instance {
 public:
  engine::Value active = true;
  engine::Value input_cooldown = 0.1;
  engine::Value gamepad_input_cooldown = 0;
  engine::Value gamepad_button_maxcool = 0.35;
  engine::Value last_string = "";
  engine::Value input = "";
  engine::Value last_input = "";
  engine::Value font;
  engine::Value height;
  engine::Value width;
  engine::Value textcolor = 16777215;
  engine::Value dropshadow = 0;
  engine::Value text_flashcolor = 0;
  engine::Value key_sprite = -1;
  engine::Value bg_color = 0;
  engine::Value bg_flashcolor = 16777215;
  engine::Value bg_alpha = 0.7;
  engine::Value bordercolor = 16776960;
  engine::Value max_length = 64;
  engine::Value only_allow_current_keys = true;
  engine::Value escapes;  // ds_map: letter after "~" -> label
  engine::Value caps = false;
  engine::Value alt = 0;
  engine::Value shift = 0;
  engine::Value charlists = 0;  // [set][row] -> ds_list of the row's key codes
  engine::Value key_widths;     // ds_map: key code -> width in key units
  engine::Value invalid_chars;  // ds_list of characters never kept
  engine::Value keys;
  engine::Value key_instances = 0;  // [row][column] -> key instance
  engine::Value widest_row;
  engine::Value num_rows;
  engine::Value key_width;
  engine::Value key_height;
  engine::Value row_characters = 0;
  engine::Value gamepad_cooldown = 0;
  engine::Value gamepad_maxcool_start = 0.25;
  engine::Value gamepad_maxcool = 0.25;
  engine::Value gamepad_key_scale = 0.8;
  engine::Value gamepad_key_brightness = 0.7;
  engine::Value gamepad_mode = 0;
  engine::Value gamepad_alignment = 0;
  engine::Value sound;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;
  void on_destroy() override;
  void on_room_end() override;
  void on_clean_up() override;

 private:
  void validate_text();
  void gamepad_navigation(bool& target_gamepad);
  void move_highlight(double direction);
  void presentation_blend(bool target_gamepad);
  void highlight_animation();
  void place_keys();
  void handle_keys();
  void apply_code(const std::string& code);
  bool destroyed_once_ = false;
};

// Opens a keyboard in place of any open one, with up to 16 positional settings: key sets,
// invalid characters (each appended), height, width, sound, font, label colour, drop shadow,
// label flash colour, key sprite, body colour, body alpha, body flash colour, outline colour,
// maximum length, only_allow_current_keys; an argument not passed keeps the default. Lays out
// its keys and answers the keyboard's id.
engine::Value spawn_generic_keyboard(engine::Args args = {});
// Rebuilds the keyboard's keys from its key sets, widths, size and key style: destroys every
// key, parses the rows, sizes the columns, creates the grid row by row and highlights the top
// left key; the typed text becomes "".
void generic_keyboard_spawn_keys(const engine::Value& keyboard);

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_generic_keyboard_register();
// The registered object; the engine's error before o_generic_keyboard_register has run.
engine::Value o_generic_keyboard_object();

}  // namespace skirmada
