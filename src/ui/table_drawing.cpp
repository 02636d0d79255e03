/*
 * Draws text, sprites and bars into the cells of a table and places instances on them. The cell
 * functions fetch a cell by row and column, read its edges, centre and size from its map by short
 * keys, and turn alignment codes into a point. No layout is done here, so those values must be
 * filled in beforehand. Font, alignment and alpha are shared drawing state, and calls that change
 * them leave them changed.
 */
#include "src/ui/table_drawing.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/text.h"
#include "engine/world/instance.h"
#include "src/graphics/sprite_functions.h"
#include "src/text/ql_fonts.h"
#include "src/ui/tables.h"

namespace skirmada {

using namespace engine;

namespace {

double key(const Value& cell, const char* k) {
  // A missing or non-numeric entry reads as 0, so a cell without a position yields coordinate 0
  // rather than an error.
  const Value v = ds_map_find_value(cell, k);
  return v.is_numeric() ? v.number() : 0.0;
}

bool is(double align, double code) { return Value(align) == Value(code); }

}  // namespace

Value _table_cell_get_xy_anchor(const Value& cell, double halign, double valign) {
  // 0 picks the left or top edge and 2 the right or bottom; any other code falls back to the
  // centre.
  const char* xk = is(halign, 0) ? "xl" : is(halign, 2) ? "xr" : "xc";
  const char* yk = is(valign, 0) ? "yt" : is(valign, 2) ? "yb" : "yc";
  return array_of({key(cell, xk), key(cell, yk)});
}

void table_draw_text(const Value& table, double row, double column, const Value& font,
                     double halign, double valign, const Value& text, double colour, double scale,
                     double alpha, double x_offset, double y_offset) {
  const Value anchor =
      _table_cell_get_xy_anchor(table_get_cell(table, row, column), halign, valign);
  font_set(font, halign, valign);
  draw_text_transformed_colour(anchor.at(0).number() + x_offset, anchor.at(1).number() + y_offset,
                               string(text), scale, scale, 0, colour, colour, colour, colour,
                               alpha);
}

void table_draw_text_to_fit(const Value& table, double row, double column, const Value& font,
                            double halign, double valign, const Value& text, double colour,
                            double scale, double alpha, double x_offset, double y_offset) {
  const Value cell = table_get_cell(table, row, column);
  double available = key(cell, "pwd");
  // The font has to be set before string_width measures the text further down, as the width
  // depends on it.
  font_set(font, halign, valign);
  const Value anchor = _table_cell_get_xy_anchor(cell, halign, valign);
  const double ax = anchor.at(0).number() + x_offset, ay = anchor.at(1).number() + y_offset;
  // A shift to the right uses up room for left and centred text but adds it for right-aligned
  // text: with pwd 200 and x_offset 20, 180 is left in the first case and 220 in the second.
  available += (is(halign, 0) || is(halign, 1)) ? -x_offset : x_offset;
  // No room means no text; going on could give a zero or negative scale.
  if (!(Value(available) > Value(0))) return;
  const std::string t = string(text);
  const double measured = string_width(t) * scale;
  // Text is shrunk but never enlarged: a width of 240 in a room of 180 multiplies the scale by
  // 0.75. The cell's height is not looked at.
  if (measured > available) scale *= available / measured;
  draw_text_transformed_colour(ax, ay, t, scale, scale, 0, colour, colour, colour, colour, alpha);
}

void table_draw_sprite_to_fit(const Value& table, double row, double column, const Value& sprite,
                              double image, double rotation, double colour, double alpha) {
  const Value cell = table_get_cell(table, row, column);
  const double side = std::min(key(cell, "pht"), key(cell, "pwd"));
  const double s = sprite_get_scale(sprite, side);
  draw_sprite_ext(sprite, image, key(cell, "xc"), key(cell, "yc"), s, s, rotation, colour, alpha);
}

void table_draw_sprite_scaled(const Value& table, double row, double column, const Value& sprite,
                              double image, double scale, double rotation, double colour,
                              double alpha, double halign, double valign, bool inset,
                              double x_offset, double y_offset) {
  const Value cell = table_get_cell(table, row, column);
  const double hw = sprite_get_width(sprite) * scale * 0.5;
  const double hh = sprite_get_height(sprite) * scale * 0.5;
  double x = key(cell, "xc"), y = key(cell, "yc");
  // With inset the point moves in by half the drawn size: a sprite 64 wide at scale 0.5 with xl
  // 100 is drawn at 116 and covers 100 to 132. This counts on an origin in the sprite's middle;
  // without inset that origin sits on the edge itself.
  if (is(halign, 0)) x = key(cell, "xl") + (inset ? hw : 0);
  if (is(halign, 2)) x = key(cell, "xr") - (inset ? hw : 0);
  if (is(valign, 0)) y = key(cell, "yt") + (inset ? hh : 0);
  if (is(valign, 2)) y = key(cell, "yb") - (inset ? hh : 0);
  draw_sprite_ext(sprite, image, x + x_offset, y + y_offset, scale, scale, rotation, colour, alpha);
}

void table_draw_progress_bar(const Value& table, double row, double column, double fraction,
                             double fill_colour, double background_alpha, double background_colour,
                             const Value& border_colour) {
  const Value cell = table_get_cell(table, row, column);
  const double xl = key(cell, "xl"), xr = key(cell, "xr"), yt = key(cell, "yt");
  const double yb = key(cell, "yb");
  if (background_alpha > 0) {
    draw_set_alpha(background_alpha);
    draw_rectangle_colour(xl, yt, xr, yb, background_colour, background_colour, background_colour,
                          background_colour, false);
  }
  // Fraction is not clamped here, so the caller keeps it within 0 to 1: with xl 50, pwd 200 and
  // 0.25 the fill ends at 100.
  const double fill_right = xl + key(cell, "pwd") * fraction;
  // The background may have left its own alpha set, which would otherwise show in the fill and the
  // border.
  draw_set_alpha(1);
  draw_rectangle_colour(xl, yt, fill_right, yb, fill_colour, fill_colour, fill_colour, fill_colour,
                        false);
  if (!border_colour.is_undefined()) {
    const double b = border_colour.number();
    draw_rectangle_colour(xl, yt, xr, yb, b, b, b, b, true);
  }
}

void table_position_instance(const Value& table, const Value& instance, double row, double column,
                             double halign, double valign, bool inset) {
  const Value anchor =
      _table_cell_get_xy_anchor(table_get_cell(table, row, column), halign, valign);
  const double ax = anchor.at(0).number(), ay = anchor.at(1).number();
  with(instance, [&](Instance& i) {
    i.x = ax;
    i.y = ay;
    // Width and height are read for inset placement alone, so instances without them can still be
    // put on the bare anchor.
    if (!inset) return true;
    const double w = i.get("width").number(), h = i.get("height").number();
    if (is(halign, 0)) i.x += w * 0.5;
    if (is(halign, 2)) i.x -= w * 0.5;
    if (is(valign, 0)) i.y += h * 0.5;
    if (is(valign, 2)) i.y -= h * 0.5;
    return true;
  });
}

void table_render_debug(const Value& table, double alpha, bool labels) {
  const double x = key(table, "x"), y = key(table, "y");
  const double hw = key(table, "wd") * 0.5, hh = key(table, "ht") * 0.5;
  draw_set_alpha(alpha * 0.25);
  draw_rectangle_colour(x - hw, y - hh, x + hw, y + hh, 0, 0, 0, 0, true);
  draw_set_alpha(alpha);
  draw_rectangle_colour(x - hw, y - hh, x + hw, y + hh, 65280, 65280, 65280, 65280, true);
  font_set(FONT_REGULAR, 1, 1);
  // The table map holds a list of row maps under rw, and a row map holds a list of cell maps under
  // cl.
  const Value rows = ds_map_find_value(table, "rw");
  for (double i = 0; i < ds_list_size(rows); ++i) {
    const Value cells = ds_map_find_value(ds_list_find_value(rows, i), "cl");
    for (double j = 0; j < ds_list_size(cells); ++j) {
      const Value cell = ds_list_find_value(cells, j);
      draw_rectangle_colour(key(cell, "xl"), key(cell, "yt"), key(cell, "xr"), key(cell, "yb"),
                            65280, 65280, 65280, 65280, true);
      if (labels) {
        const Value label(string(Value(i)) + "," + string(Value(j)));
        table_draw_text(table, i, j, FONT_REGULAR, 1, 1, label, 65280, 0.5, alpha);
      }
    }
  }
  // Alpha goes back to 1, not to the value it had before the call.
  draw_set_alpha(1);
}

}  // namespace skirmada
