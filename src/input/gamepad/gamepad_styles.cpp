/*
 * Chooses one controller style for the whole game and looks up glyphs, colours and remaps by
 * style. ql_set_gamepad_sprites stores the style and its glyph map in globals that the lookups
 * read, so a change of pads shows only once it has run again. Colours and remaps lie in maps
 * within a map, first by style and then by button code, and style_map checks both levels so that a
 * missing one leads to a default.
 */
#include "src/input/gamepad/gamepad_styles.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/input/gamepad.h"
#include "engine/io/environment.h"
#include "src/core/lists/exists.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/gamepad/joycon_is_split.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

namespace {

// Returns a reference to the argument or to the global, so the result must not be kept longer than
// the argument lives.
const Value& style_or_current(const Value& style) {
  return style.is_undefined() ? GAMEPAD_STYLE : style;
}

// The style's nested map in a per-style table, or undefined.
Value style_map(const Value& table, const Value& style) {
  if (!detail::gamepad_map_ready(table)) return undefined;
  const Value inner = ds_map_find_value(table, style);
  return detail::gamepad_map_ready(inner) ? inner : undefined;
}

// Steam Input's controller types that name a description.
std::string steam_input_description(double type) {
  if (type == 5) return "ps4";
  if (type == 12) return "ps3";
  if (type == 13) return "ps5";
  if (type == 10 || type == 8 || type == 9) return "nintendo switch pro controller";
  return "";
}

// Looks for phrases anywhere in the text, which must already be in lower case as they are:
// "dualshock 4 wireless controller" holds "dualshock" and gives style 1.
int64_t style_of_description(const std::string& description) {
  if (description.empty()) return GAMEPAD_STYLE_XBOX;
  for (const char* phrase : {"playstation", "dualsense", "dualshock", "ps4", "ps5", "ps3"}) {
    if (string_count(phrase, description) > 0) return GAMEPAD_STYLE_PLAYSTATION;
  }
  if (string_count("nintendo switch pro controller", description) > 0) {
    return GAMEPAD_STYLE_SWITCH;
  }
  return GAMEPAD_STYLE_XBOX;
}

int64_t desktop_style() {
  std::string description;
  const bool steam_input = on_steam() && static_cast<bool>(steam_using_gamepad_api);
  const double pads = detail::active_gamepads_count();
  // The loop runs on while the description is empty, so a pad that names nothing leaves the choice
  // to the next player's. Under Steam Input, types 3 and 13 give "" and then "ps5", hence style 1.
  for (double i = 0; i < pads && description.empty(); ++i) {
    const Value pad = ds_list_find_value(ACTIVE_GAMEPADS, i);
    if (pad == Value(-1)) continue;
    const double device = real(pad);
    if (steam_input) {
      const double handle = steam_layer_input_controller_for_gamepad_index(device);
      description = steam_input_description(steam_layer_input_type_for_handle(handle));
    } else {
      description = string_lower(gamepad_get_description(device));
    }
  }
  return style_of_description(description);
}

}  // namespace

void ql_set_gamepad_sprites() {
  int64_t style;
  if (on_switch()) {
    style = GAMEPAD_STYLE_SWITCH;
    const double players = detail::active_gamepads_count();
    for (double i = 0; i < players; ++i) {
      // One single Joy-Con among the players sets its style for all of them. joycon_is_split is
      // false outside gamepad mode, so the Switch style then stays.
      if (joycon_is_split(i)) style = GAMEPAD_STYLE_JOYCON;
    }
  } else if (on_xbox()) {
    style = GAMEPAD_STYLE_XBOX;
  } else if (check_on_platform(os_ps4)) {
    style = GAMEPAD_STYLE_PLAYSTATION;
  } else {
    style = desktop_style();
  }
  GAMEPAD_STYLE = Value::int64(style);
  // The style number is the index into this array, so the order of its glyph maps must agree with
  // the GAMEPAD_STYLE constants.
  GAMEPAD_SPRITES = GAMEPAD_SPRITES_FOR_PLATFORMS.is_array()
                        ? array_get(GAMEPAD_SPRITES_FOR_PLATFORMS, static_cast<double>(style))
                        : Value(-1);
}

Value ql_draw_gamepad_sprite(const Value& code, double x, double y, double scale, double alpha,
                             const Value& style) {
  // Only codes under -1 stop here; -1 itself goes through the remap and the glyph lookup like a
  // button.
  if (code < Value(-1)) return false;
  const Value button = get_gpconfig_button(code, style);
  // The current style's map, whichever style the remap used.
  const Value sprite = detail::gamepad_map_ready(GAMEPAD_SPRITES)
                           ? undefined_default(ds_map_find_value(GAMEPAD_SPRITES, button), -1)
                           : Value(-1);
  if (sprite != Value(-1)) draw_sprite_ext(sprite, 0, x, y, scale, scale, 0, c_white, alpha);
  return undefined;
}

double gamepad_button_color(const Value& code, const Value& style) {
  const Value colours = style_map(GAMEPAD_BUTTON_COLORS, style_or_current(style));
  if (colours.is_undefined()) return c_white;
  const Value colour = ds_map_find_value(colours, code);
  // A code that is not listed comes back as a value that is not a number and so falls to white.
  return colour.is_numeric() ? colour.number() : c_white;
}

void gamepad_style_set_button_color(const Value& style, const Value& code, const Value& colour) {
  if (!detail::gamepad_map_ready(GAMEPAD_BUTTON_COLORS)) return;
  if (!ds_map_exists(GAMEPAD_BUTTON_COLORS, style)) {
    // Made at the style's first colour, so that the lookup below finds a map to write into.
    ds_map_add_map(GAMEPAD_BUTTON_COLORS, style, ds_map_create());
  }
  ds_map_replace(ds_map_find_value(GAMEPAD_BUTTON_COLORS, style), code, colour);
}

Value get_gpconfig_button(const Value& code, const Value& style) {
  const Value remaps = style_map(GAMEPAD_KEY_REMAPS, style_or_current(style));
  if (remaps.is_undefined()) return code;
  // Looked up once and not followed further, so two codes can trade places: with 32769 set to
  // 32770 and 32770 to 32769, each gives the other.
  return undefined_default(ds_map_find_value(remaps, code), code);
}

}  // namespace skirmada
