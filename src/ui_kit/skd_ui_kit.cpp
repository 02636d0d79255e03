/*
 * Builds plain struct and array definitions for ornamental rules, headers and two buttons. Drawing
 * happens later in filigree_draw, which is called back with the renderer struct as self and the
 * frame as its first argument. The headers combine the rules with a text renderer, and the
 * main-menu button wraps a header. Sizes, mode flags and plate colours are read while a definition
 * is built, whereas the header font and the hover-dependent colours are functions, read when they
 * are called. Nothing is remembered between calls.
 */
#include "src/ui_kit/skd_ui_kit.h"

#include <limits>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/ql_fonts.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/background_renderer.h"

namespace skirmada {

using namespace engine;

namespace {

// Colours are packed as red + 256 x green + 65536 x blue: 2203876 is 228 + 256 x 160 + 65536 x 33,
// so RGB (228, 160, 33). A value written in the usual RRGGBB hex order would have red and blue
// swapped.
constexpr double kGold = 2203876;
constexpr double kCream = 13887992;

// Tests for undefined and not for truth, so a width of 0 or an include_cap of false passed on
// purpose is not replaced by the default.
Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

// Used as a template argument below, so that each value yields its own draw function with one
// common signature.
enum class Rule { Left, Right, Horizontal, Vertical };

// Draws one filigree renderer (self) into its frame's canvas, or edge for the vertical strip.
void filigree_draw(const Value& self, const Value& frame, Rule rule) {
  const Value ornament = asset_get_index("sp_filigree_ornament");
  const Value cap = asset_get_index("sp_filigree_cap");
  // The vertical strip measures against the edge box and takes its thickness from the width; the
  // other rules use the canvas and its height.
  const Value b = frame["visual"][rule == Rule::Vertical ? "edge" : "canvas"];
  const double left = real(b["left"]), right = real(b["right"]), top = real(b["top"]),
               bottom = real(b["bottom"]), xc = real(b["xcenter"]), yc = real(b["ycenter"]);
  const double thickness = rule == Rule::Vertical ? real(b["width"]) : real(b["height"]);
  const double scale = thickness / sprite_get_height(ornament);
  const double w = sprite_get_width(ornament) * scale;
  const double c = real(self["filigree_color"]);
  const double line = 5 * scale;
  const auto piece = [&](const Value& sprite, double x, double y, double xscale, double angle) {
    draw_sprite_ext(sprite, 0, x, y, xscale, scale, angle, c, 1);
  };
  switch (rule) {
    case Rule::Left:
      // The ornament is placed half its scaled width inside the box and mirrored by the negative
      // xscale. The line starts at that same point, so no gap can open between them, and the cap
      // comes last to cover the line's end.
      piece(ornament, left + w / 2, yc, -scale, 0);
      draw_line_width_colour(left + w / 2, yc, right, yc, line, c, c);
      if (static_cast<bool>(self["include_cap"])) piece(cap, right, yc, scale, 0);
      break;
    case Rule::Right:
      piece(ornament, right - w / 2, yc, scale, 0);
      draw_line_width_colour(left, yc, right - w / 2, yc, line, c, c);
      if (static_cast<bool>(self["include_cap"])) piece(cap, left, yc, scale, 0);
      break;
    case Rule::Horizontal:
      piece(ornament, left + w / 2, yc, -scale, 0);
      piece(ornament, right - w / 2, yc, scale, 0);
      draw_line_width_colour(left + w / 2, yc, right - w / 2, yc, line, c, c);
      piece(cap, xc, yc, scale, 0);
      break;
    case Rule::Vertical:
      // After a quarter turn the ornament's width runs along y, so w / 2 is taken off the top and
      // the bottom. The angles 90 and 270 already point the two pieces in opposite directions, so
      // neither needs the negative xscale of the horizontal case.
      piece(ornament, xc, top + w / 2, scale, 90);
      piece(ornament, xc, bottom - w / 2, scale, 270);
      draw_line_width_colour(xc, top + w / 2, xc, bottom - w / 2, line, c, c);
      piece(cap, xc, yc, scale, 90);
      break;
  }
}

// Adapts filigree_draw to the (self, args) signature of a draw callback. The rule is fixed at
// compile time and needs no field in the renderer struct; self supplies the colour and args[0] the
// frame.
template <Rule R>
Value draw_rule(const Value& self, Args args) {
  filigree_draw(self, args.size() > 0 ? args[0] : Value(), R);
  return Value();
}

// include_cap has three cases: a null pointer leaves the field out, for the rules that draw their
// cap unconditionally; a pointer to undefined stores true; a pointer to any other value stores
// that value. filigree_draw reads the field for Left and Right, so those two must be made with a
// non-null pointer.
template <Rule R>
Value filigree_renderer(const Value& filigree_color, const Value* include_cap) {
  const Value fields = struct_create({{"filigree_color", or_default(filigree_color, kGold)}});
  if (include_cap) struct_set(fields, "include_cap", or_default(*include_cap, true));
  return ui_kit_custom_renderer(fields, &draw_rule<R>);
}

Value leaf(const Value& width, const Value& height, const Value& renderer) {
  return struct_create({{"size", array_of({width, height})}, {"renderers", array_of({renderer})}});
}

// Wrapped in a function so that FONT_HEADER is read at each call; a font assigned after the
// definition was built is still picked up.
Value header_font() {
  return function_value([](const Value&, Args) { return FONT_HEADER; });
}

// The header text renderer; header_frame orders colour before scale.
Value header_text(const Value& text, const Value& scale, const Value& color,
                  const Value& shadow_color, bool color_first = false) {
  // The scale must already be a number here, so the callers apply their default of 1 first. The
  // shadow drops straight down in proportion to the text: a scale of 1.5 gives {0, 12}.
  const Value shadow = array_of({0, 8 * scale});
  // Both branches store the same fields with the same values and differ only in the order of color
  // and scale, so a field added to one belongs in the other too.
  if (color_first) {
    return struct_create({{"font", header_font()},
                          {"text", text},
                          {"color", color},
                          {"scale", scale},
                          {"shadow_offset", shadow},
                          {"shadow_color", shadow_color},
                          {"alignment", array_of({1, 1})}});
  }
  return struct_create({{"font", header_font()},
                        {"text", text},
                        {"scale", scale},
                        {"color", color},
                        {"shadow_offset", shadow},
                        {"shadow_color", shadow_color},
                        {"alignment", array_of({1, 1})}});
}

// Infinity in the second place leaves the height without a bound, so only the width is limited.
Value unlimited_height(double fraction) {
  return array_of({fraction, std::numeric_limits<double>::infinity()});
}

}  // namespace

Value left_filigree_renderer(const Value& filigree_color, const Value& include_cap) {
  return filigree_renderer<Rule::Left>(filigree_color, &include_cap);
}

Value right_filigree_renderer(const Value& filigree_color, const Value& include_cap) {
  return filigree_renderer<Rule::Right>(filigree_color, &include_cap);
}

Value horizontal_filigree_renderer(const Value& filigree_color) {
  return filigree_renderer<Rule::Horizontal>(filigree_color, nullptr);
}

Value left_filigree_frame(const Value& filigree_color, const Value& include_cap,
                          const Value& width) {
  // The height is a literal 49, while the two strips below read FILIGREE_PIXELS when called;
  // changing that variable resizes the strips but not the one-sided rules.
  return leaf(or_default(width, 0), 49, left_filigree_renderer(filigree_color, include_cap));
}

Value right_filigree_frame(const Value& filigree_color, const Value& include_cap,
                           const Value& width) {
  return leaf(or_default(width, 0), 49, right_filigree_renderer(filigree_color, include_cap));
}

// Width comes first and colour second, the reverse of the one-sided frames. Both are Values, so
// swapped arguments still compile.
Value horizontal_filigree_frame(const Value& width, const Value& filigree_color) {
  return leaf(or_default(width, 0), FILIGREE_PIXELS, horizontal_filigree_renderer(filigree_color));
}

Value vertical_filigree_frame(const Value& height, const Value& filigree_color) {
  return leaf(FILIGREE_PIXELS, height, filigree_renderer<Rule::Vertical>(filigree_color, nullptr));
}

// The cells array has three entries in either case: without a side sprite the first and last stay
// undefined and only the text cell is a frame. The strip is an attachment and not a cell, so it
// takes no place in the row; the plates hide it where they stand and it shows in the space around
// them.
Value header_with_filigree_backing(const Value& text, const Value& width,
                                   const Value& filigree_color, const Value& text_color,
                                   const Value& shadow_color, const Value& background_color,
                                   const Value& scale_arg, const Value& side_sprite,
                                   const Value& mirror_arg) {
  const Value scale = or_default(scale_arg, 1);
  const bool mirror = static_cast<bool>(or_default(mirror_arg, true));
  const Value strip =
      struct_create({{"priority", -1}, {"template", horizontal_filigree_frame(1, filigree_color)}});
  const bool sides = !side_sprite.is_undefined();
  // At a scale of 1.5 the padding is 45 without side sprites and 30 with them, where each sprite's
  // plate adds 15 of its own.
  const Value text_cell = struct_create(
      {{"name", "Header"},
       {"padding", array_of({(sides ? 20 : 30) * scale, 0})},
       {"size", array_of({-1, -1})},
       {"size_max", unlimited_height(0.8)},
       {"renderers", array_of({background_renderer(background_color),
                               header_text(text, scale, text_color, shadow_color)})}});
  const auto ornament = [&](const Value& sprite_renderer) {
    return struct_create(
        {{"size", array_of({-1, 100 * scale})},
         {"padding", array_of({10 * scale, 0})},
         {"renderers", array_of({background_renderer(background_color), sprite_renderer})}});
  };
  Value left, right;
  if (sides) {
    left = ornament(struct_create({{"sprite", side_sprite}}));
    // Only the right copy carries a scale field; -1 in x flips it, which makes the pair symmetric
    // about the text.
    right = ornament(struct_create(
        {{"sprite", side_sprite}, {"scale", mirror ? array_of({-1, 1}) : array_of({1, 1})}}));
  }
  return struct_create({{"name", "Header Container"},
                        {"size", array_of({width, -1})},
                        {"attachments", array_of({strip})},
                        {"cells_alignment", array_of({1, 1})},
                        {"cells", array_of({left, text_cell, right})}});
}

Value button_skd_mainmenu(const Value& id, const Value& text, const Value&, const Value&,
                          const Value&, const Value& action, const Value& input_action) {
  const bool dark = static_cast<bool>(DARK_UI_MODE);
  // Cream while the button (the text's nearest hovered ancestor) is under the pointer.
  const Value text_color = function_value([](const Value&, Args args) {
    Value frame = args.empty() ? Value() : args[0];
    // The function is called with the text cell, while the hover to show is the button's, so it
    // climbs from Header through Header Container to the button, the third frame. The limit of 8
    // bounds the walk on a longer chain, and a parent that is not a struct ends it sooner; both
    // give gold.
    for (int depth = 0; depth < 8 && frame.is_struct_value(); ++depth) {
      if (static_cast<bool>(frame["hover"])) return Value(kCream);
      frame = frame["parent"];
    }
    return Value(kGold);
  });
  const double edge = dark ? 2565927 : 2624925;
  // One colour serves for both the filigree and the text's shadow. The two undefined arguments
  // leave out the side sprites, so the text's padding is 30 x UI_SCALE_RATIO.
  const Value plate =
      header_with_filigree_backing(text, MAINMENU_BUTTON_WIDTH, edge, text_color, edge,
                                   dark ? 4276545 : 2883781, UI_SCALE_RATIO, undefined, undefined);
  const Value format =
      struct_create({{"type", "button"}, {"sound", "sfx_ui_click"}, {"action", action}});
  // Added only when given, so a button without an input action lacks the field instead of holding
  // undefined.
  if (!input_action.is_undefined()) struct_set(format, "input_action", input_action);
  return struct_create(
      {{"id", id}, {"size", array_of({-1, -1})}, {"format", format}, {"cells", array_of({plate})}});
}

// The number of arguments picks the overload: three or four land here, six or seven in the long
// form.
Value button_skd_mainmenu(const Value& id, const Value& text, const Value& action,
                          const Value& input_action) {
  return button_skd_mainmenu(id, text, undefined, undefined, undefined, action, input_action);
}

Value button_skd_back() {
  return struct_create(
      {{"name", "Back Button"},
       {"size", static_cast<bool>(LARGE_UI_MODE) ? 100 : 80},
       {"anchor", array_of({0, 0})},
       {"origin", array_of({0, 0})},
       {"format", struct_create({{"type", "button"},
                                 {"sound", "sfx_ui_click"},
                                 {"action", function_value([](const Value&, Args) {
                                    trigger_back_action();
                                    return Value();
                                  })}})},
       {"renderers",
        array_of({struct_create({{"sprite", asset_get_index("sp_ui_arrow")},
                                 {"scale", array_of({-1, 1})},
                                 {"color", function_value([](const Value&, Args args) -> Value {
                                    const bool hover =
                                        !args.empty() && static_cast<bool>(args[0]["hover"]);
                                    return hover ? kCream : kGold;
                                  })}})})}});
}

// Both rules keep the default cap, which the left one draws at its right end and the right one at
// its left end, so the caps face the text. Gap and text grow with scale but the rules do not: at
// 1.5 the gap is 45 and the rules are still 49 high.
Value header_with_side_filigree(const Value& text, const Value& width, const Value& filigree_color,
                                const Value& text_color, const Value& shadow_color,
                                const Value& scale_arg) {
  const Value scale = or_default(scale_arg, 1);
  return struct_create(
      {{"name", "Header Container"},
       {"size", array_of({width, -1})},
       {"cells_alignment", array_of({1, 1})},
       {"cells_gap", 30 * scale},
       {"cells",
        array_of(
            {struct_create({{"size", array_of({0, 49})},
                            {"renderers", array_of({left_filigree_renderer(filigree_color)})}}),
             struct_create(
                 {{"name", "Header"},
                  {"size", array_of({-1, -1})},
                  {"size_max", unlimited_height(0.8)},
                  {"renderers", array_of({header_text(text, scale, text_color, shadow_color)})}}),
             struct_create(
                 {{"size", array_of({0, 49})},
                  {"renderers", array_of({right_filigree_renderer(filigree_color)})}})})}});
}

Value header_frame(const Value& text, const Value& text_color, const Value& shadow_color,
                   const Value& scale) {
  // The mode matters only for an undefined shadow colour, and the result is stored as a number, so
  // switching the mode later leaves this frame's shadow as it was.
  const Value shadow = shadow_color.is_undefined()
                           ? Value(static_cast<bool>(DARK_UI_MODE) ? 2565927 : 2624925)
                           : shadow_color;
  return struct_create({{"name", "Header"},
                        {"size", array_of({-1, -1})},
                        {"renderers", header_text(text, or_default(scale, 1),
                                                  or_default(text_color, kGold), shadow, true)}});
}

}  // namespace skirmada
