/*
 * Draws a button afresh on each call, from its arguments and the calling instance's own variables,
 * with no button object of its own. The main routine settles the optional arguments, has the
 * backdrop drawn first, then fits the text and an optional gamepad glyph into one centred row on
 * top. Layout is worked out in unscaled units, and the scale is applied only when something is
 * drawn. The sizing helpers write to globals or to the calling instance, so they must run with the
 * right self.
 */
#include "src/online/tandry_draw_button.h"

#include <algorithm>
#include <string>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/instance.h"
#include "src/graphics/draw_text_functions.h"
#include "src/input/actions/input_getters.h"
#include "src/input/gamepad/gamepad_styles.h"
#include "src/input/gamepad/gamepads.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_texts.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"

namespace skirmada {

using namespace engine;

namespace {

double or_default(const Value& v, double fallback) { return v.is_undefined() ? fallback : real(v); }

// Any instance may draw a button, so one that lacks the variable counts as not highlighted instead
// of being read blindly.
bool self_highlighted() {
  if (!variable_instance_exists(Value(self), "highlighted")) return false;
  return static_cast<bool>(variable_instance_get(Value(self), "highlighted"));
}

// Whether the current language holds a service text for the key. English answers every key
// as translated, so the key must also be registered: a literal text is drawn as it stands.
bool has_service_text(const Value& key) {
  if (!key.is_string() || !tandry_text_is_translated(key)) return false;
  return struct_exists(LOCTEXT->info, "rst_" + key.str());
}

}  // namespace

void tandry_update_gui_scale() {
  TANDRY_GUI_SCALE = 1;
  TANDRY_FONT_PT = real(TANDRY_FONT_BASE_PT) * real(TANDRY_GUI_SCALE);
  TANDRY_BUTTON_HEIGHT = real(TANDRY_BUTTON_BASE_HEIGHT) * real(TANDRY_GUI_SCALE);
}

void tandry_button_set_size(const Value& width, const Value& height, const Value& sprite) {
  variable_instance_set(Value(self), "width", width);
  variable_instance_set(Value(self), "height", height);
  if (sprite.is_undefined()) return;
  // The image scales are ratios to the sprite's own size: a width of 300 with a sprite 200 wide
  // gives 1.5.
  variable_instance_set(Value(self), "image_xscale", real(width) / sprite_get_width(sprite));
  variable_instance_set(Value(self), "image_yscale", real(height) / sprite_get_height(sprite));
}

void tandry_draw_button_backdrop(double x, double y, double width, double height, bool highlighted,
                                 double progress) {
  const double fill = highlighted ? TANDRY_BUTTON_FILL_HIGHLIGHTED : TANDRY_BUTTON_FILL;
  const double r = 30 * real(UI_SCALE);
  const double left = x - width * 0.5, top = y - height * 0.5;
  const double right = x + width * 0.5, bottom = y + height * 0.5;
  draw_roundrect_colour_ext(left, top, right, bottom, r, r, fill, fill, false);
  if (progress > 0) {
    // The fill grows from the left edge: for a width of 200 centred at x 100, progress 0.25 fills
    // from 0 to 50. At 0 or below it is skipped.
    draw_roundrect_colour_ext(left, top, left + width * progress, bottom, r, r,
                              TANDRY_BUTTON_PROGRESS, TANDRY_BUTTON_PROGRESS, false);
  }
  // Drawn last so that neither fill covers the border.
  draw_roundrect_colour_ext(left, top, right, bottom, r, r, TANDRY_BUTTON_OUTLINE,
                            TANDRY_BUTTON_OUTLINE, true);
}

void tandry_draw_button(const Value& x_arg, const Value& y_arg, const Value& width_arg,
                        const Value& height_arg, const Value& text_arg, const Value& text_scale_arg,
                        const Value& scale_arg, const Value& color_arg,
                        const Value& gamepad_button_arg, const Value& input_action,
                        const Value& progress_arg) {
  const double x = real(x_arg), y = real(y_arg);
  const double width = real(width_arg), height = real(height_arg);
  const double scale = or_default(scale_arg, 1);
  double color = or_default(color_arg, -1);
  Value gamepad_button = gamepad_button_arg.is_undefined() ? Value(-1) : gamepad_button_arg;
  const double progress = or_default(progress_arg, 0);
  const std::string text = has_service_text(text_arg) ? tandry_get_text(text_arg)
                                                      : std::string(engine::string(text_arg));
  if (color == -1) color = TANDRY_BUTTON_TEXT;
  // A button without a positive width and height draws nothing, but the alpha is still reset at
  // the end.
  if (width > 0 && height > 0) {
    const bool highlighted = self_highlighted();
    // Highlighting also overrides a colour that the caller passed.
    if (highlighted) color = c_white;
    tandry_draw_button_backdrop(x, y, width * scale, height * scale, highlighted, progress);
    if (!text.empty()) {
      Value glyph = -1;
      double glyph_width = 0, glyph_scale = 1;
      const double room = width - height * 0.5;
      // The action's binding is looked up only when no button was given, so an explicit button
      // wins over the action.
      if (gamepad_button == Value(-1) && !input_action.is_undefined() &&
          !(input_action == Value(-1))) {
        gamepad_button = input_get_gamepad_key(input_action);
      }
      if (static_cast<bool>(GAMEPAD_ACTIVE) && !gamepad_button.is_undefined() &&
          !(gamepad_button == Value(-1))) {
        const Value button = get_gpconfig_button(gamepad_button);
        if (GAMEPAD_SPRITES.is_numeric() && ds_exists(GAMEPAD_SPRITES, ds_type_map)) {
          const Value sprite = ds_map_find_value(GAMEPAD_SPRITES, button);
          if (!sprite.is_undefined() && !sprite.same(pointer_null)) glyph = sprite;
        }
      }
      if (!(glyph == Value(-1))) {
        // A glyph is shrunk to 90% of the button's height but never enlarged: at height 40, a
        // sprite 60 high gets 36 / 60 = 0.6, and one 20 high stays at 1.
        glyph_scale = std::min(1.0, height * 0.9 / sprite_get_height(glyph));
        glyph_width = glyph_scale * sprite_get_width(glyph);
      }
      // The font is set before the text is measured, because the measured width depends on it.
      font_set(FONT_REGULAR, 0, 1);
      const double text_room = std::max(1.0, room - glyph_width);
      const double string_w = string_width(text);
      // For a 200 by 40 button the room is 180; a glyph 36 wide leaves 144, so a text 300 wide is
      // drawn at 0.48 even if text_scale is 1. The lower bounds of 1 prevent a division by zero
      // and a scale of zero or less when the glyph takes all the room.
      const double fitted = std::min(real(text_scale_arg), text_room / std::max(1.0, string_w));
      const double content = string_w * fitted + glyph_width;
      drawtext(x - content * 0.5 * scale, y, text, fitted * scale, 0, color, 1);
      if (!(glyph == Value(-1))) {
        // Text and glyph share one row centred on x. With a content of 180 and a glyph of 36, the
        // text begins at x - 90 and the glyph's middle lies at x + 72, both at scale 1.
        draw_sprite_ext(glyph, 0, x + (content * 0.5 - glyph_width * 0.5) * scale, y,
                        glyph_scale * scale, glyph_scale * scale, 0, c_white, 1);
      }
    }
  }
  draw_set_alpha(1);
}

}  // namespace skirmada
