#pragma once
// Drawing into the cells of a laid-out table (see tables.h): text at a cell's alignment point,
// text shrunk to the cell's inner width, a sprite fitted to the cell or scaled and aligned in
// it, a horizontal bar, an instance placed at an alignment point, and a debug view that outlines
// the table and labels every cell with its row and column.
//
// Alignments are the engine's text codes: 0 left or top, 2 right or bottom, anything else centre
// or middle; they pick the anchor (xl, xc or xr; yt, yc or yb) and the text alignment at once.
// The text functions and the debug view leave the font and alignments they set; the bar and the
// debug view leave the draw alpha at 1.

#include "engine/core/value.h"

namespace skirmada {

// A new [x, y] of the cell's anchor for the alignments.
engine::Value _table_cell_get_xy_anchor(const engine::Value& cell, double halign, double valign);

void table_draw_text(const engine::Value& table, double row, double column,
                     const engine::Value& font, double halign, double valign,
                     const engine::Value& text, double colour, double scale = 1, double alpha = 1,
                     double x_offset = 0, double y_offset = 0);
// As table_draw_text, the scale lowered so that the text is no wider than the cell's inner
// width less the offset; nothing when no width is left.
void table_draw_text_to_fit(const engine::Value& table, double row, double column,
                            const engine::Value& font, double halign, double valign,
                            const engine::Value& text, double colour, double scale = 1,
                            double alpha = 1, double x_offset = 0, double y_offset = 0);
// The sprite at the cell's centre, scaled to fit the square of the cell's smaller inner side.
void table_draw_sprite_to_fit(const engine::Value& table, double row, double column,
                              const engine::Value& sprite, double image = 0, double rotation = 0,
                              double colour = 16777215, double alpha = 1);
// The sprite at a scale, on the aligned edge of the inner box (inside it with inset).
void table_draw_sprite_scaled(const engine::Value& table, double row, double column,
                              const engine::Value& sprite, double image, double scale,
                              double rotation, double colour, double alpha, double halign,
                              double valign, bool inset = true, double x_offset = 0,
                              double y_offset = 0);
// The background (only with an alpha above 0), the fill from the left to the fraction of the
// inner width (not clamped), and an outline when a border colour is given.
void table_draw_progress_bar(const engine::Value& table, double row, double column, double fraction,
                             double fill_colour, double background_alpha = 0,
                             double background_colour = 0,
                             const engine::Value& border_colour = engine::undefined);
// Moves the instance (or every instance of an object) to the cell's anchor, inset by its own
// width and height on an aligned edge.
void table_position_instance(const engine::Value& table, const engine::Value& instance, double row,
                             double column, double halign, double valign, bool inset = true);
void table_render_debug(const engine::Value& table, double alpha = 1, bool labels = true);

}  // namespace skirmada
