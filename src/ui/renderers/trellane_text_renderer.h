#pragma once
// The text renderer (renderer type "text"): what shows every label, number and text field.
//
// It reads its settings once, from its definition, each with its default; the settings marked
// "may be a method" are resolved with the frame wherever they are used (_tlr_renderer_get).
//
//   text            ""                 may be a method  what to show, as its string form
//   font            the regular font   may be a method  the default follows FONT_REGULAR
//   alignment       [1, 1]                              [horizontal, vertical]: 0, 1, 2
//   scale           1                  may be a method
//   color           16777215 (white)   may be a method
//   alpha           1                  may be a method  0 or less draws nothing
//   colorstring     false                               the text is colour markup
//   offset          [0, 0]                              pixels added after alignment
//   shadow_offset   undefined          may be a method  a drop shadow's offset; none when unset
//   shadow_color    (below)            may be a method
//   box             "canvas"                            the frame's box the text is placed in
//   multi_line      false                               broken into lines fitting the box
//   overflow        false                               keeps its scale where it does not fit
//   set_text        undefined                           makes the renderer an editable field
//   max_characters  undefined                           longest edited text kept
//   active          true               may be a method  inactive: no room, nothing drawn
//   num_characters  undefined          may be a method  typewriter reveal across the lines
//   rebreakable     true                                too tall: shrink and break again
//   keyboard_type   0                                   on-screen keyboard kind for editing
//
// Without a shadow_color the shadow is a quarter of the text colour (color_change by 0.25) when
// the colour is a plain number and a shadow offset is given, else black.
//
// The layout (recalculate) fills the cached_ fields; drawing only reads them. The editing
// state belongs to an editable field. The operations are member functions, shared by every text
// renderer; each renderer also carries them as methods under their names, for callers that
// reach them by name (the frame calls `recalculate` and `draw`).

#include <cstdint>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_lazy_methods.h"
#include "src/ui/core/trellane_shown_pairs.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

// One laid-out line of an editable field.
class TrellaneTextBounds : public engine::Struct {
 public:
  engine::Value start_pos;  // position of the line's first character (positions from 1)
  engine::Value end_pos;    // of its last character; on the last line one further
  engine::Value text;
  engine::Value length;
  engine::Value width;  // drawn width (scaled)
  engine::Value xscale;
  engine::Value yscale;
  engine::Value left;    // anchor x - width * horizontal factor
  engine::Value right;   // left + width
  engine::Value top;     // anchor y - height * vertical factor
  engine::Value bottom;  // top + height

  TrellaneTextBounds();
  // Start and end position, text, length, width, height, x and y scale, anchor x and y, and the
  // horizontal and vertical alignment factors (0, 0.5 or 1). The height is not kept.
  TrellaneTextBounds(const engine::Value& start_pos, const engine::Value& end_pos,
                     const engine::Value& text, const engine::Value& length,
                     const engine::Value& width, const engine::Value& height,
                     const engine::Value& xscale, const engine::Value& yscale,
                     const engine::Value& x, const engine::Value& y, const engine::Value& halign,
                     const engine::Value& valign);
  static const engine::StructType& type_info();
};

class TrellaneTextRenderer : public TrellaneRendererBase {
 public:
  // --- The operations, as methods of this renderer ------------------------------------------
  // Each is bound to the renderer when its field is first read (tl_detail::LazyMethods): a
  // renderer whose editing is never reached makes none of those methods.
  engine::Value op_recalculate, op_editing_history_set_action, op_editing_history_save,
      op_editing_history_navigate, op_editing_key_check, op_editing_text_lock_in,
      op_editing_selection_set, op_editing_selection_draw, op_set_editing_text,
      op_editing_set_cursor_pos, op_editing_cursor_move_vertical, op_editing_get_coords_pos,
      op_editing_get_pos_coords, op_line_bounds_refresh, op_clear_keyboard_string,
      op_editing_selection_delete, op_editing_get_character_type, op_editing_select_line,
      op_editing_select_word_at_pos, op_editing_set_click_timestamp, op_editing_begin_at_end,
      op_draw;

  // --- Settings ---------------------------------------------------------------------------------
  engine::Value text, font, scale, color, alpha, colorstring, shadow_offset, shadow_color, box,
      multi_line, overflow, set_text, max_characters, active, num_characters, rebreakable,
      keyboard_type;
  // Their defaults [1, 1] and [0, 0] made only when reached (tl_detail::ShownPair).
  tl_detail::ShownPair alignment{1, 1};
  tl_detail::ShownPair offset{0, 0};

  // --- Cached layout ----------------------------------------------------------------------------
  engine::Value cached_active = true;
  engine::Value cached_value;
  engine::Value cached_text = "";
  engine::Value cached_text_lines;
  engine::Value cached_colorstring_array;
  engine::Value cached_colorstring_text;
  engine::Value cached_colorstring_lines_visual;
  engine::Value cached_text_visual;
  engine::Value num_lines = 1.0;
  engine::Value cached_draw_scale = 0.0;
  engine::Value cached_scale = 0.0;
  // The box lengths the layout was made for, shown by name as pairs (tl_detail::ShownPair).
  tl_detail::ShownPair cached_box_pixels{0, 0};
  tl_detail::ShownPair cached_box_max_pixels{engine::infinity, engine::infinity};
  engine::Value cached_font = 0.0;
  engine::Value cached_font_yoffset = 0.0;
  engine::Value cached_font_yoffset_top = 0.0;
  // Where and at what scale the lines are drawn, and what the text asks of its box: pairs
  // shown by name as well.
  tl_detail::ShownPair draw_position{0, 0};
  tl_detail::ShownPair line_bounds_surface_offset{0, 0};
  tl_detail::ShownPair draw_scale{0, 0};
  engine::Value draw_spacing = 0.0;
  engine::Value drawing_multi_line;
  tl_detail::ShownPair box_intended_pixels{0, 0};
  engine::Value needs_recalculation = true;
  engine::Value visual_changed = false;
  engine::Value line_bounds;

  // --- Editing state --------------------------------------------------------------------------
  engine::Value editing_text;
  engine::Value editing_history;
  engine::Value editing_history_position;
  engine::Value editing_text_action = -1.0;
  engine::Value editing_click_timestamp = 0.0;
  engine::Value editing_clicks = 0.0;
  engine::Value editing_click_pos = -1.0;
  engine::Value editing_click_began_in_frame = false;
  engine::Value editing_selection;
  engine::Value editing_cursor_pos = -1.0;
  engine::Value editing_cursor_timer = 0.0;
  engine::Value editing_text_length = 0.0;
  engine::Value editing_text_first_cursor_pos = 0.0;
  engine::Value editing_text_last_cursor_pos = 0.0;
  engine::Value editing_key_hold_timers;
  engine::Value keyboard_string_prior = "";

  // Reads the settings of the definition struct; the record keeps no reference to it.
  explicit TrellaneTextRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // The collector's walk reads the operations without binding them.
  void gc_traverse(engine::GcVisitor& visit) noexcept override;
  void set_fields_raw(bool on) noexcept override { lazy_methods.raw = shown_raw = on; }
  // Which operations are bound (tl_detail::LazyMethods).
  tl_detail::LazyMethods lazy_methods;
  // Set while the collector walks the fields and from the disposal on: no pair is made then.
  bool shown_raw = false;
  // Whether font is the default, a method bound to the renderer that gives the regular font,
  // not bound yet: it is bound when the field is first read by name, and the layout reads the
  // regular font itself meanwhile.
  bool default_font_due = false;

  // The precomputed hashes of the setting keys, shared by every text renderer.
  struct Hashes {
    int32_t text_hash, font_hash, alignment_hash, scale_hash, color_hash, alpha_hash, offset_hash,
        shadow_offset_hash, shadow_color_hash, box_hash, multi_line_hash, overflow_hash,
        set_text_hash, active_hash, num_characters_hash, max_characters_hash, colorstring_hash,
        rebreakable_hash, keyboard_type_hash;
  };
  static const Hashes& hashes();
  // What the platform's keyboard-input string is reset to while a field is edited (" ").
  static const engine::Value& base_keyboard_string();

  // --- Layout -----------------------------------------------------------------------------------
  // Lays the text out when its inputs changed; false when inactive or its box has no width.
  engine::Value recalculate(const engine::Value& frame);
  // Rebuilds line_bounds from cached_text_lines for text drawn at (x, y) at that scale.
  void _line_bounds_refresh(const engine::Value& x, const engine::Value& y,
                            const engine::Value& xscale, const engine::Value& yscale);

  // --- Drawing ----------------------------------------------------------------------------------
  // Draws the cached lines in the frame's visual box; false when it stopped before drawing
  // (inactive, no lines, alpha 0 or less), undefined otherwise.
  engine::Value draw(const engine::Value& frame,
                     const engine::Value& in_surface = engine::undefined);

  // --- Editing ----------------------------------------------------------------------------------
  void _editing_history_set_action(const engine::Value& kind);
  void _editing_history_save();
  // false for a redo at the end of the history, else undefined.
  engine::Value _editing_history_navigate(const engine::Value& direction = engine::undefined);
  bool _editing_key_check(const engine::Value& key);
  void editing_text_lock_in(const engine::Value& frame);
  void _editing_selection_set(const engine::Value& position);
  void _editing_selection_draw(const engine::Value& colour);
  void _set_editing_text(const engine::Value& new_text);
  void _editing_set_cursor_pos(const engine::Value& position,
                               const engine::Value& select = engine::undefined);
  // Moves the caret by lines (negative up) at its x, Shift extending the selection; false for 0.
  engine::Value _editing_cursor_move_vertical(const engine::Value& direction);
  engine::Value _editing_get_coords_pos(const engine::Value& x, const engine::Value& y,
                                        const engine::Value& line = engine::undefined);
  // The x, line, pos_in_line and pos of an absolute position, or with a line of a position
  // within that line; undefined when no line holds it. A line that was not laid out raises the
  // engine's index error.
  engine::Value _editing_get_pos_coords(const engine::Value& position,
                                        const engine::Value& line = engine::undefined);
  void _clear_keyboard_string();
  bool _editing_selection_delete();
  double _editing_get_character_type(const engine::Value& character);
  // Selects the laid-out line from its start to its end position; a line that was not laid out
  // raises the engine's index error.
  void _editing_select_line(const engine::Value& index);
  void _editing_select_word_at_pos(const engine::Value& position);
  // Counts a press: one more repeat within 0.25 seconds of the previous press, else none.
  void _editing_set_click_timestamp();
  void editing_begin_at_end();

 protected:
  void dispose() noexcept override;

 private:
  engine::Value _default_font(const engine::Value& frame);
  // The access of the font field (FieldDef::access): binds the default when it is due.
  static engine::Value& _font_field(engine::Struct& s);
  void _draw_lines(bool colour, const engine::Value& lines, double x, double y0, double xscale,
                   double yscale, double spacing, double colour_value, double alpha,
                   const engine::Value& limit, bool shadow);
  // The editing pass of an editable field: presses, focus, keys, typed text, the selection
  // highlight and the caret, drawn under the text.
  void _editing_pass(const engine::Value& frame, double x, double y0, double xscale, double yscale,
                     double colour);
};

}  // namespace skirmada
