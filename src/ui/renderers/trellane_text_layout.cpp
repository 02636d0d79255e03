// The text renderer's layout: recalculate and the line bounds of its laid-out lines.

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/graphics/text.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_colorstring.h"
#include "src/ui/renderers/trellane_multiline.h"
#include "src/ui/renderers/trellane_shape_detail.h"
#include "src/ui/renderers/trellane_text_renderer.h"

namespace skirmada {

using namespace engine;
using tl_detail::pair_get;
using tl_detail::pair_set;
using tl_detail::pair_value;

namespace {

// The font's entry of a font map, or undefined when the map or the entry is missing.
Value font_entry(const Value& map, const Value& font) {
  // Lays out a renderer's text for its box and keeps the result in cached fields. recalculate
  // compares the text, font, scale and box with the values it last used and, when one differs,
  // wraps the text or fits it on one line, setting cached_text_lines, cached_draw_scale and the
  // size the box should have. _line_bounds_refresh then turns those cached lines into placed boxes
  // with text positions, which editing uses to find characters. It depends on cached_text_lines
  // and cached_font, so recalculate has to run first.
  if (!ds_exists(map, ds_type_map)) return Value();
  const Value v = ds_map_find_value(map, font);
  // An entry that holds a null pointer counts as missing too, so callers need to test for
  // undefined alone.
  return v.is_ptr() && v.raw_pointer() == nullptr ? Value() : v;
}

// A laid-out line's shown text: the line itself, or the string parts of a colour line.
std::string shown_text(const Value& line) {
  return line.is_array() ? _colorstring_to_text(line).str() : string(line);
}

// A size_style of -1 marks an axis whose size follows the content instead of being fixed.
bool content_sized(const Trellane& frame, size_t axis) {
  return frame.size_style.value(axis) == Value(-1);
}

}  // namespace

// Returns false for a missing frame, an inactive renderer or a width of 0, and undefined
// otherwise, so the result does not tell whether a new layout was made.
Value TrellaneTextRenderer::recalculate(const Value& frame_value) {
  Trellane* frame = struct_cast<Trellane>(frame_value);
  if (!frame) return false;
  // R1, R2. Activity. Turned off, a frame sized to its content gives back the room the text took.
  const bool was_active = static_cast<bool>(cached_active);
  if (!tlr_detail::update_activity(_tlr_renderer_get(active, frame_value), cached_active,
                                   needs_recalculation, box_intended_pixels)) {
    if (was_active)
      tlr_detail::mark_content_axes(*frame, box, box_intended_pixels.value(0),
                                    box_intended_pixels.value(1));
    return false;
  }
  // R3, R4. Inputs, and whether any changed.
  TrellaneBox* b = frame->_box_named(box);
  if (!b) return Value();
  const bool editing = !editing_text.is_undefined() &&
                       !(editing_text.is_ptr() && editing_text.raw_pointer() == nullptr);
  // While the field is edited, the working copy stands in for the text getter, so typing is laid
  // out as it happens. Once editing_text is undefined again the getter's text returns.
  const Value value = editing ? editing_text : _tlr_renderer_get(text, frame_value);
  const Value s = _tlr_renderer_get(scale, frame_value);
  // The default font, while not bound, is what its method would give.
  const Value f = default_font_due ? FONT_REGULAR : _tlr_renderer_get(font, frame_value);
  if (!(value == cached_value) || !(f == cached_font) || !(s == cached_scale)) {
    needs_recalculation = true;
  } else {
    // Sizes are compared per axis, the maximum as well as the current one, since either can set
    // the limit that the text is fitted to.
    for (size_t a = 0; a < 2; ++a) {
      if (!(b->pixels.value(a) == cached_box_pixels.value(a)) ||
          !(b->max_pixels.value(a) == cached_box_max_pixels.value(a))) {
        needs_recalculation = true;
        break;
      }
    }
  }
  // R5.
  if (!static_cast<bool>(needs_recalculation)) return Value();
  // R6. The text.
  cached_scale = s;
  cached_value = value;
  cached_text = Value(string(value));
  cached_text_visual = cached_text;
  cached_text_lines = Value();
  cached_colorstring_lines_visual = Value();
  cached_font = f;
  const bool colour = static_cast<bool>(colorstring);
  // The parsed parts are kept for drawing, while the text without its colour codes is what gets
  // measured; measuring the raw text would count the codes as width.
  if (colour) {
    cached_colorstring_array = _colorstring_parse(cached_text);
    cached_colorstring_text = _colorstring_to_text(cached_colorstring_array);
    cached_text_visual = cached_colorstring_text;
  }
  // R7. The font's offsets and the box.
  const Value yoffset = font_entry(FONT_YOFFSETS, f);
  cached_font_yoffset = yoffset.is_undefined() ? Value(0) : yoffset;
  const Value yoffset_top = font_entry(FONT_YOFFSETS_TOP, f);
  // A font without a top offset of its own uses its general offset, which is 0 when that is
  // missing too.
  cached_font_yoffset_top = yoffset_top.is_undefined() ? cached_font_yoffset : yoffset_top;
  for (size_t a = 0; a < 2; ++a) {
    cached_box_pixels.set(a, b->pixels.get(a));
    cached_box_max_pixels.set(a, b->max_pixels.get(a));
  }
  const double pixels[2] = {cached_box_pixels.get(0), cached_box_pixels.get(1)};
  const double max_pixels[2] = {cached_box_max_pixels.get(0), cached_box_max_pixels.get(1)};
  const bool content[2] = {content_sized(*frame, 0), content_sized(*frame, 1)};
  // R8. No width to lay the text out in.
  const double width_limit = content[0] ? max_pixels[0] : pixels[0];
  // Nothing can be fitted into a width of 0, so the draw scale becomes 0 and the work counts as
  // done. The box sizes were cached above, so a later change of width is noticed and starts a new
  // layout.
  if (Value(width_limit) == Value(0)) {
    cached_draw_scale = 0;
    needs_recalculation = false;
    return false;
  }
  // R9. The natural size, unscaled: the shown text's width and the font's height.
  font_set(cached_font);
  const double natural[2] = {string_width(cached_text_visual.str()), font_get_height(f)};
  const double scale_setting = cached_scale.number();
  // R10. Wrapped lines.
  drawing_multi_line = multi_line;
  if (static_cast<bool>(drawing_multi_line)) {
    cached_draw_scale = cached_scale;
    // A width that follows the content and has no maximum gives nothing to wrap against, so the
    // text stays on one line.
    if (content[0] && max_pixels[0] == infinity) {
      drawing_multi_line = false;
    } else {
      const double whole = natural[0] * scale_setting;
      const double limit = std::min(whole, width_limit);
      // Wrapping is needed when the scaled text is wider than the room: a natural width of 300 at
      // scale 2 is 600, which wraps in a box of 400 and stays on one line in a box of 700.
      if (Value(whole) <= Value(limit)) {
        drawing_multi_line = false;
      } else {
        double breaking = scale_setting;
        while (true) {
          // Breaks depend on the scale, so each turn of the loop wraps again from the whole text
          // at the present breaking scale.
          cached_text_lines = _string_to_multiline_array(cached_text, breaking, limit, colorstring);
          if (colour) {
            cached_colorstring_lines_visual =
                _string_to_multiline_array(cached_text_visual, breaking, limit);
          }
          const auto& lines = cached_text_lines.array_obj()->items;
          if (content[0]) {
            // A box as wide as its content takes the width of its widest line, which can be less
            // than the limit because lines break at different places.
            double widest = 0;
            for (const Value& line : lines) {
              widest = std::max(widest, string_width(shown_text(line)) * breaking);
            }
            box_intended_pixels.set(0, std::min(widest, limit));
          }
          const double block =
              FONT_SPACING.number() * std::max(1.0, static_cast<double>(lines.size())) * breaking;
          double height_limit;
          if (content[1]) {
            height_limit = std::min(block, max_pixels[1]);
            box_intended_pixels.set(1, height_limit);
          } else {
            height_limit = std::min(block, pixels[1]);
          }
          // With overflow allowed the text may run out of the box, so its height is not checked
          // and the scale stays.
          if (static_cast<bool>(overflow)) break;
          if (!(Value(block) > Value(height_limit))) break;
          if (static_cast<bool>(rebreakable)) {
            // No height to fit: shrinking would never end, so nothing is drawn.
            if (Value(height_limit) <= Value(0)) {
              cached_draw_scale = 0;
              break;
            }
            // Shrinks by 2 percent and wraps again, as smaller text may need fewer lines. Six
            // lines with a spacing of 20 are 120 high; for a limit of 100 this takes ten turns if
            // the lines stay six, since 120 * 0.98^10 is about 98.
            breaking *= 0.98;
            cached_draw_scale = breaking;
            continue;
          }
          // Keeps the breaks and shrinks the drawing alone: a block of 120 in a height of 100 is
          // drawn at 100 / 120 of the scale.
          cached_draw_scale = cached_draw_scale.number() * height_limit / block;
          break;
        }
      }
    }
  }
  // R11. One line.
  if (!static_cast<bool>(drawing_multi_line)) {
    double draw = scale_setting;
    const bool fit = !static_cast<bool>(overflow);
    for (size_t a = 0; a < 2; ++a) {
      if (content[a]) {
        if (max_pixels[a] != infinity && fit) draw = std::min(draw, max_pixels[a] / natural[a]);
        box_intended_pixels.set(a, natural[a]);
      } else {
        // The tighter axis decides: text of 200 by 20 in a box of 100 by 30 gives 0.5 and 1.5, so
        // it is drawn at 0.5. The scale is never raised above the setting. An empty text has a
        // natural width of 0, and dividing a positive size by it gives infinity, which min passes
        // over.
        if (fit) draw = std::min(draw, pixels[a] / natural[a]);
        box_intended_pixels.set(a, 0.0);
      }
    }
    cached_draw_scale = draw;
    cached_text_lines = array_of({colour ? cached_colorstring_array : cached_text});
    for (size_t a = 0; a < 2; ++a) {
      // Applied after both axes have been looked at, because the second one can still lower the
      // scale that the first one's size depends on.
      box_intended_pixels.set(a, box_intended_pixels.get(a) * draw);
    }
  }
  // R12. A box that should have another size on an axis sized to content.
  tlr_detail::mark_content_axes(*frame, box, box_intended_pixels.value(0),
                                box_intended_pixels.value(1));
  // R13.
  num_lines = array_length(cached_text_lines);
  visual_changed = true;
  needs_recalculation = false;
  return Value();
}

// Rebuilds line_bounds from the cached lines at the given place and scale. It sets no font, so the
// caller must have the font of the layout current, or widths and heights will not match the drawn
// text.
void TrellaneTextRenderer::_line_bounds_refresh(const Value& x_value, const Value& y_value,
                                                const Value& xscale_value,
                                                const Value& yscale_value) {
  const double x = x_value.number(), y = y_value.number();
  const double xscale = xscale_value.number(), yscale = yscale_value.number();
  const double spacing = FONT_SPACING.number() * yscale;
  const Value yoffset = font_entry(FONT_YOFFSETS, cached_font);
  const double offset = (yoffset.is_undefined() ? 0.0 : yoffset.number()) * yscale;
  const double line_height = string_height("W") * yscale;
  const double h = 0.5 * alignment.get(0);
  const double v = 0.5 * alignment.get(1);
  // A new array is made and the old one is not emptied, so pointers into the old bounds stay valid
  // for as long as someone holds that array.
  line_bounds = array_of({});
  double pos = 1;
  double y_line = y - offset;
  const double n = cached_text_lines.is_array() ? array_length(cached_text_lines) : 0;
  for (double i = 0; i < n; ++i) {
    const Value line = array_get(cached_text_lines, i);
    const std::string line_text = string(line);
    const double len = string_length(line_text);
    const double width = string_width(line_text) * xscale;
    // A line ends at its last character, and the last line has one more place for the caret after
    // the text. "hello " and "you" give 1 to 6 and 7 to 10. An empty text gives one line from 1 to
    // 1, so its caret still has a line.
    const double end = pos + len - 1 + (i + 1 == n ? 1 : 0);
    array_push(line_bounds,
               Value(make_ref<TrellaneTextBounds>(pos, end, line, len, width, line_height, xscale,
                                                  yscale, x, y_line, h, v)));
    // Positions run on from line to line without a gap, so they match the edited text only while
    // the lines joined together give that text, including the spaces at the breaks.
    pos += len;
    y_line += spacing;
  }
}

}  // namespace skirmada
