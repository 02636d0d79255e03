/*
 * Draws one key from state its keyboard holds. At each GUI draw the key copies the keyboard's
 * Shift, Fn and Caps values, picks the matching layer entry and settles the body, label and
 * outline colours before it paints. Special cases test the raw entry, while the label may be
 * replaced by a readable name. A scale other than 1 marks a press still easing back: the draw
 * tints the key by it, then moves it closer to 1, so the animation advances per draw and not per
 * Step.
 */
#include "src/input/onscreen/o_generic_keyboard_key.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/input/gamepad.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/draw_text_functions.h"
#include "src/graphics/easing.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

// Sets the look a key has until other code restyles it. The one-entry layer array gives the draw a
// valid index 0 from the start, and base_width is copied from width, so width must be set first.
void o_generic_keyboard_key::on_create() {
  myparent = -4;
  mychar = array_of({"x"});
  current_char = "x";
  width = 50;
  height = 50;
  base_width = width;
  textcolor = c_white;
  text_flashcolor = c_white;
  sound = undefined;
  sprite = -1;
  font = FONT_REGULAR;
  bg_color = c_black;
  bg_flashcolor = c_white;
  bg_alpha = 1;
  dropshadow = 2;
  bordercolor = 16776960;
  highlighted = false;
  brightness = 1;
  scalemod = 1;
  scale = 1;
  scale_poke = 0.85;
  shift_level = 0;
  key_display = "";
  caps = 0;
  shift = 0;
  alt = 0;
  my_char_index = 0;
  my_row = 0;
}

// Follows the keyboard's depth, staying one below it even if it changes. A missing keyboard is
// passed over here, because the GUI draw is what removes an orphaned key.
void o_generic_keyboard_key::on_step() {
  if (o_generic_keyboard* board = instance_get<o_generic_keyboard>(myparent)) {
    depth = board->depth - 1;
  }
}

void o_generic_keyboard_key::on_draw_gui() {
  o_generic_keyboard* board = instance_get<o_generic_keyboard>(myparent);
  if (!board) {
    instance_destroy();
    // Everything below reads the keyboard, so the draw has to stop here once the key has no
    // parent.
    return;
  }
  const double cx = x, cy = y;
  const double s = real(scale) * real(scalemod);
  const double w = real(width) * s * 0.5, h = real(height) * s * 0.5;

  shift = board->shift;
  alt = board->alt;
  caps = board->caps;
  const double layers = array_length_safe(mychar);
  // Shift and Fn add up to a layer index, capped at the last layer. With three layers, shift 1 and
  // alt 0 give layer 1, while a sum of 3 gives layer 2. The layer array must have at least one
  // entry, or the index would be -1.
  shift_level = std::min(real(shift) + real(alt), layers - 1);
  key_display = mychar.at(static_cast<int64_t>(real(shift_level)));
  current_char = key_display;
  const std::string raw = string(current_char);

  double body = real(bg_color), label = real(textcolor), outline = real(bordercolor);
  // Label colours are applied in rising priority: the highlight replaces the delete button's
  // colour, and a lit modifier replaces both further down. A press tint instead blends from
  // whichever colour was chosen here.
  if (GAMEPAD_ACTIVE) {
    if (raw == "~b") label = gamepad_button_color(gp_face3);
    if (highlighted) label = gamepad_button_color(gp_face1);
  }
  // Caps takes over from Shift: while it is on, the Caps key lights and the Shift key stays unlit
  // even if shift is set.
  const bool lit = (raw == "~c" && bool(caps)) || (raw == "~f" && bool(alt)) ||
                   (raw == "~s" && bool(shift) && !bool(caps));
  if (lit) {
    body = real(bg_flashcolor);
    label = real(text_flashcolor);
  } else if (scale != Value(1)) {
    // The flash is strongest at scale_poke and fades towards scale 1. With a poke of 0.85, scale
    // 0.85 gives 1, 0.925 gives 0.5 and 1 gives 0. scale_poke must differ from 1 because of the
    // division.
    const double poke = real(scale_poke);
    const double f = std::clamp(1 - std::fabs(real(scale) - poke) / (1 - poke), 0.0, 1.0);
    body = merge_colour(body, real(bg_flashcolor), f);
    label = merge_colour(label, real(text_flashcolor), f);
  }
  // Position 2 counts from 1, so it is the letter after the tilde. A code missing from the map
  // shows as its raw text, and current_char keeps the raw code either way.
  if (raw.size() >= 2 && raw[0] == '~') {
    const std::string letter = string_char_at(raw, 2);
    if (ds_map_exists(board->escapes, letter))
      key_display = ds_map_find_value(board->escapes, letter);
  }
  // Brightness comes last so that it also affects the flash and gamepad colours. An outline of -1
  // means none and must not be run through the colour change.
  if (brightness != Value(1)) {
    body = color_change(body, real(brightness));
    label = color_change(label, real(brightness));
    if (outline != -1) outline = color_change(outline, real(brightness));
  }
  drawn_body = body;
  drawn_label = label;
  drawn_outline = outline;

  if (sprite != Value(-1) && sprite_exists(sprite)) {
    draw_sprite_ext(sprite, 0, cx, cy, real(width) / sprite_get_width(sprite) * s,
                    real(height) / sprite_get_height(sprite) * s, 0, body, real(bg_alpha));
  } else {
    draw_set_alpha(real(bg_alpha));
    // w and h are half sizes, so each side is drawn 5 units in, leaving a gap between touching
    // keys. A 50 wide key at scale 1 gets a body 40 wide; very small keys stop at zero instead of
    // turning inside out.
    const double bw = std::max(0.0, w - 5), bh = std::max(0.0, h - 5);
    draw_roundrect_colour_ext(cx - bw, cy - bh, cx + bw, cy + bh, bh, bh, body, body, false);
    draw_set_alpha(1);
    if (outline != -1) {
      draw_roundrect_colour_ext(cx - bw, cy - bh, cx + bw, cy + bh, bh, bh, outline, outline, true);
    }
  }

  font_set(font, 1, 1);
  const std::string text = string(key_display);
  const double tw = string_width(text), th = string_height(text);
  // The label shrinks to fit 80 percent of the key in both directions but is never enlarged, as
  // fit starts at 1. On a key 50 wide, a label 80 wide gets 0.5. An empty label measures zero wide
  // and skips that division.
  double fit = 1;
  if (tw > 0) fit = std::min(fit, real(width) * 0.8 / tw);
  if (th > 0) fit = std::min(fit, real(height) * 0.8 / th);
  const double t = fit * s;
  if (dropshadow != Value(0)) {
    shadowtext(cx, cy, text, t, t, 0, label, 1, dropshadow, undefined);
  } else {
    draw_text_transformed_colour(cx, cy, text, t, t, 0, label, label, label, label, 1);
  }

  if (GAMEPAD_ACTIVE) {
    double button = -1;
    if (raw == "~b") button = gp_face3;
    if (raw == " ") button = gp_stickr;
    if (raw == "~s") button = gp_stickl;
    if (button != -1) ql_draw_gamepad_sprite(button, cx - w + 4, cy - h + 4, 0.4, 1);
  }

  // Easing after the paint lets a newly set scale show once in full. The snap within 0.005 ends
  // the approach at exactly 1, which the tests against 1 above need to stop tinting.
  if (scale != Value(1)) {
    scale = real(scale) + tween(real(scale), 1, 0.35);
    if (std::fabs(real(scale) - 1) <= 0.005) scale = 1;
  }
}

// Makes the listed fields reachable by name as instance variables. The three drawn colours are
// left out and stay plain C++ members.
Value o_generic_keyboard_key_register() {
  return object_register<o_generic_keyboard_key>(
      "o_generic_keyboard_key", {.vars = {ENGINE_VAR(o_generic_keyboard_key, myparent),
                                          ENGINE_VAR(o_generic_keyboard_key, mychar),
                                          ENGINE_VAR(o_generic_keyboard_key, current_char),
                                          ENGINE_VAR(o_generic_keyboard_key, width),
                                          ENGINE_VAR(o_generic_keyboard_key, height),
                                          ENGINE_VAR(o_generic_keyboard_key, base_width),
                                          ENGINE_VAR(o_generic_keyboard_key, highlighted),
                                          ENGINE_VAR(o_generic_keyboard_key, scale),
                                          ENGINE_VAR(o_generic_keyboard_key, key_display),
                                          ENGINE_VAR(o_generic_keyboard_key, my_row),
                                          ENGINE_VAR(o_generic_keyboard_key, my_char_index),
                                          ENGINE_VAR(o_generic_keyboard_key, textcolor),
                                          ENGINE_VAR(o_generic_keyboard_key, text_flashcolor),
                                          ENGINE_VAR(o_generic_keyboard_key, sound),
                                          ENGINE_VAR(o_generic_keyboard_key, sprite),
                                          ENGINE_VAR(o_generic_keyboard_key, font),
                                          ENGINE_VAR(o_generic_keyboard_key, bg_color),
                                          ENGINE_VAR(o_generic_keyboard_key, bg_flashcolor),
                                          ENGINE_VAR(o_generic_keyboard_key, bg_alpha),
                                          ENGINE_VAR(o_generic_keyboard_key, dropshadow),
                                          ENGINE_VAR(o_generic_keyboard_key, bordercolor),
                                          ENGINE_VAR(o_generic_keyboard_key, brightness),
                                          ENGINE_VAR(o_generic_keyboard_key, scalemod),
                                          ENGINE_VAR(o_generic_keyboard_key, scale_poke),
                                          ENGINE_VAR(o_generic_keyboard_key, shift_level),
                                          ENGINE_VAR(o_generic_keyboard_key, caps),
                                          ENGINE_VAR(o_generic_keyboard_key, shift),
                                          ENGINE_VAR(o_generic_keyboard_key, alt)}});
}

Value o_generic_keyboard_key_object() { return object_of<o_generic_keyboard_key>(); }

}  // namespace skirmada
