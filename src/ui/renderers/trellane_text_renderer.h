#pragma once
// The renderer "text": a text inside one of the frame's boxes.
//
// Layout (recalculate, every UI frame; see trellane_text_layout.cpp): when the text, font,
// scale, activity or the box's size or maximum changed, turns the text into what is shown
// (colour markup stripped), measures it, keeps it on one line or wraps it to the box's width,
// fits it to the box by shrinking (breaking again at 98 % a pass, or squeezing the drawing), and
// asks box_intended_pixels of the box; a frame sized to its content follows it in the same UI
// frame. Drawing draws the laid-out lines at the fitted scale times the visual's scale, placed
// in the visual's box by `alignment`.
//
// Definition keys and defaults: text "", font (a method answering FONT_REGULAR), scale 1,
// alignment [1, 1] (the engine's horizontal and vertical text alignments: centred both ways),
// box "canvas", multi_line false, overflow false (never shrink to fit), active true, colorstring
// false (the text holds colour markup), rebreakable true, color 16777215, alpha 1, set_text
// undefined (the commit of an editable field), max_characters undefined and keyboard_type 0.
// text, font, scale, active, color and alpha may be methods of the frame.
//
// The editing of fields (caret, keys, undo, selection) comes with the text renderer's editing;
// its fields are here with their initial values.

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneTextRenderer : public TrellaneRendererBase {
 public:
  // Settings.
  engine::Value text, font, scale, alignment, box, multi_line, overflow, active, colorstring;
  engine::Value rebreakable, color, alpha, set_text, max_characters, keyboard_type;
  // Layout.
  engine::Value cached_active = true;
  engine::Value needs_recalculation = true;
  engine::Value cached_value;  // the text value last laid out, before its string form
  engine::Value cached_text = "";
  engine::Value cached_text_lines;  // the laid-out lines: strings, or arrays of colour parts
  engine::Value cached_colorstring_array;
  engine::Value cached_colorstring_text;
  engine::Value cached_colorstring_lines_visual;  // wrapped colour text: its plain lines
  engine::Value cached_text_visual;               // the text as shown
  engine::Value num_lines = 1;
  engine::Value cached_draw_scale = 0;  // the scale drawn at, the breaking scale or less
  engine::Value cached_scale = 0;       // the resolved scale setting last laid out
  engine::Value cached_font = 0;
  engine::Value cached_font_yoffset = 0;
  engine::Value cached_font_yoffset_top = 0;
  engine::Value cached_box_pixels;
  engine::Value cached_box_max_pixels;
  engine::Value box_intended_pixels;
  engine::Value drawing_multi_line;  // drawn as wrapped lines
  engine::Value visual_changed = true;
  // Drawing geometry.
  engine::Value draw_position;               // the anchor of the first line
  engine::Value draw_scale;                  // fitted scale times the visual's scale
  engine::Value draw_spacing = 0;            // from one line to the next, in pixels
  engine::Value line_bounds_surface_offset;  // the surface's place, taken off pointer positions
  engine::Value line_bounds;                 // array of TrellaneTextBounds
  // Editing.
  engine::Value editing_text;
  engine::Value editing_text_length = 0;
  engine::Value editing_text_first_cursor_pos = 0;
  engine::Value editing_text_last_cursor_pos = 0;
  engine::Value editing_cursor_pos = -1;
  engine::Value editing_cursor_timer = 0;
  engine::Value editing_selection;
  engine::Value editing_key_hold_timers;
  engine::Value keyboard_string_prior = "";
  engine::Value base_keyboard_string = " ";
  engine::Value editing_text_action = -1;
  engine::Value editing_history;
  engine::Value editing_history_position;
  engine::Value editing_click_pos = -1;
  engine::Value editing_clicks = 0;
  engine::Value editing_click_timestamp = 0;
  engine::Value editing_click_began_in_frame = false;
  // Methods bound to the renderer.
  engine::Value recalculate, _line_bounds_refresh, draw;

  explicit TrellaneTextRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // The layout step: false when the renderer is inactive or its width limit is 0, otherwise
  // no value. Leaves the draw font set to the text's font.
  engine::Value _recalculate(const engine::Value& frame);
  // Rebuilds line_bounds for lines anchored at (x, y) and drawn at (xscale, yscale), in the
  // current draw font (the text's).
  void _refresh_line_bounds(const engine::Value& x, const engine::Value& y,
                            const engine::Value& xscale, const engine::Value& yscale);
  void _draw(const engine::Value& frame, const engine::Value& premultiply);

 private:
  void _draw_lines(double colour, double alpha) const;
};

}  // namespace skirmada
