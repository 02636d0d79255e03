// The text renderer's layout: deciding when the text must be laid out again, breaking it into
// lines, fitting its scale to the box and publishing the size it asks of its box; and the
// bounds of the laid-out lines of an editable field.

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "src/core/lists/exists.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_colorstring.h"
#include "src/ui/renderers/trellane_multiline.h"
#include "src/ui/renderers/trellane_text_renderer.h"

namespace skirmada {

using namespace engine;
using tl_detail::feq;
using tl_detail::pair_get;
using tl_detail::pair_set;

namespace {

// The font's entry of one of the font offset maps, or undefined.
Value font_offset(const Value& map, const Value& font) {
  if (!ds_exists(map, ds_type_map)) return Value();
  return ds_map_find_value(map, font);
}

bool content_sized(const Trellane& frame, size_t axis) {
  return feq(pair_get(frame.size_style, axis), Content);
}

// The string parts of a line of colour pieces, or the line itself.
double line_width(const Value& line) {
  if (!line.is_array()) return string_width(line);
  std::string joined;
  for (const Value& part : line.array_obj()->items) {
    if (part.is_string()) joined += part.str();
  }
  return string_width(joined);
}

}  // namespace

Value TrellaneTextRenderer::recalculate(const Value& frame_value) {
  Trellane* frame = struct_cast<Trellane>(frame_value);
  if (!frame) return false;
  const Value hold = Value(this);
  // 1-2. Activity.
  const Value now_active = _tlr_renderer_get(active, frame_value);
  if (!(now_active == cached_active)) {
    cached_active = now_active;
    if (!static_cast<bool>(cached_active)) {
      box_intended_pixels = tl_detail::new_pair(0.0, 0.0);
    } else {
      needs_recalculation = true;
    }
  }
  if (!static_cast<bool>(cached_active)) return false;
  // 3. Inputs.
  const TrellaneBox* b = frame->_box_named(box);
  if (!b) return false;
  const Value value =
      skirmada::exists(editing_text) ? editing_text : _tlr_renderer_get(text, frame_value);
  const Value resolved_scale = _tlr_renderer_get(scale, frame_value);
  const Value resolved_font = _tlr_renderer_get(font, frame_value);
  // 4-5. Change detection.
  if (!static_cast<bool>(needs_recalculation)) {
    if (!(value == cached_value) || !(resolved_font == cached_font) ||
        !(resolved_scale == cached_scale)) {
      needs_recalculation = true;
    } else {
      for (size_t a = 0; a < 2; ++a) {
        if (!feq(pair_get(b->pixels, a), pair_get(cached_box_pixels, a)) ||
            !feq(pair_get(b->max_pixels, a), pair_get(cached_box_max_pixels, a))) {
          needs_recalculation = true;
          break;
        }
      }
    }
  }
  if (!static_cast<bool>(needs_recalculation)) return Value();
  // 6. The text.
  cached_scale = resolved_scale;
  cached_value = value;
  cached_text = value.is_string() ? value : Value(string(value));
  cached_text_visual = cached_text;
  cached_text_lines = Value();
  cached_colorstring_lines_visual = Value();
  cached_font = resolved_font;
  const bool colour = static_cast<bool>(colorstring);
  if (colour) {
    cached_colorstring_array = _colorstring_parse(cached_text);
    cached_colorstring_text = _colorstring_to_text(cached_colorstring_array);
    cached_text_visual = cached_colorstring_text;
  }
  // 7. Font and box data.
  const Value yoffset = font_offset(FONT_YOFFSETS, cached_font);
  cached_font_yoffset = skirmada::exists(yoffset) ? yoffset : Value(0.0);
  const Value yoffset_top = font_offset(FONT_YOFFSETS_TOP, cached_font);
  cached_font_yoffset_top = skirmada::exists(yoffset_top) ? yoffset_top : cached_font_yoffset;
  for (size_t a = 0; a < 2; ++a) {
    pair_set(cached_box_pixels, a, pair_get(b->pixels, a));
    pair_set(cached_box_max_pixels, a, pair_get(b->max_pixels, a));
  }
  // 8. No width, no layout.
  const bool content_width = content_sized(*frame, 0);
  const double limit_width = content_width ? pair_get(b->max_pixels, 0) : pair_get(b->pixels, 0);
  if (feq(limit_width, 0)) {
    cached_draw_scale = 0.0;
    needs_recalculation = false;
    return false;
  }
  // 9. The natural size, unscaled.
  font_set(cached_font);
  const double natural[2] = {string_width(cached_text_visual), font_get_height(cached_font)};
  const double base_scale = cached_scale.number();
  // 10. Wrapped lines.
  drawing_multi_line = multi_line;
  if (static_cast<bool>(drawing_multi_line)) {
    cached_draw_scale = base_scale;
    const double total = natural[0] * base_scale;
    if (content_width && pair_get(b->max_pixels, 0) == infinity) {
      drawing_multi_line = false;
    } else if (tl_detail::fle(total, std::min(total, limit_width))) {
      drawing_multi_line = false;
    } else {
      const double w = std::min(total, limit_width);
      double s = base_scale;
      for (;;) {
        cached_text_lines = _string_to_multiline_array(cached_text, s, w, colorstring);
        if (colour) {
          cached_colorstring_lines_visual = _string_to_multiline_array(cached_text_visual, s, w);
        }
        const double count = array_length(cached_text_lines);
        if (content_width) {
          double widest = 0;
          for (double i = 0; i < count; ++i) {
            widest = std::max(widest, line_width(array_get(cached_text_lines, i)) * s);
          }
          pair_set(box_intended_pixels, 0, std::min(widest, w));
        }
        const double height = FONT_SPACING.number() * std::max(1.0, count) * s;
        double most;
        if (content_sized(*frame, 1)) {
          most = std::min(height, pair_get(b->max_pixels, 1));
          pair_set(box_intended_pixels, 1, most);
        } else {
          most = std::min(height, pair_get(b->pixels, 1));
        }
        if (static_cast<bool>(overflow) || !tl_detail::fgt(height, most)) break;
        if (!tl_detail::fgt(most, 0)) {
          // No height to fit into: shrinking would never end.
          cached_draw_scale = 0.0;
          break;
        }
        if (static_cast<bool>(rebreakable)) {
          s *= 0.98;
          cached_draw_scale = s;
          continue;
        }
        cached_draw_scale = cached_draw_scale.number() * most / height;
        break;
      }
    }
  }
  // 11. One line.
  if (!static_cast<bool>(drawing_multi_line)) {
    double ds = base_scale;
    double intended[2] = {0, 0};
    for (size_t a = 0; a < 2; ++a) {
      if (content_sized(*frame, a)) {
        const double most = pair_get(b->max_pixels, a);
        if (most != infinity && !static_cast<bool>(overflow)) ds = std::min(ds, most / natural[a]);
        intended[a] = natural[a];
      } else {
        if (!static_cast<bool>(overflow)) ds = std::min(ds, pair_get(b->pixels, a) / natural[a]);
        intended[a] = 0;
      }
    }
    cached_draw_scale = ds;
    cached_text_lines = array_of({colour ? cached_colorstring_array : cached_text});
    pair_set(box_intended_pixels, 0, intended[0] * ds);
    pair_set(box_intended_pixels, 1, intended[1] * ds);
  }
  // 12. The frame follows a wanted size that its box lacks.
  for (size_t a = 0; a < 2; ++a) {
    if (!feq(pair_get(b->pixels, a), pair_get(box_intended_pixels, a)) &&
        feq(pair_get(frame->size, a), -1)) {
      frame->_set_as_changed(static_cast<int>(a));
    }
  }
  // 13. Done.
  num_lines = array_length(cached_text_lines);
  visual_changed = true;
  needs_recalculation = false;
  return Value();
}

void TrellaneTextRenderer::_line_bounds_refresh(const Value& x, const Value& y, const Value& xscale,
                                                const Value& yscale) {
  const double ys = yscale.number();
  const double spacing = FONT_SPACING.number() * ys;
  const Value yoffset = font_offset(FONT_YOFFSETS, cached_font);
  const double offset_y = (skirmada::exists(yoffset) ? yoffset.number() : 0) * ys;
  const double line_height = string_height("W") * ys;
  const Value h = pair_get(alignment, 0) * 0.5;
  const Value v = pair_get(alignment, 1) * 0.5;
  const Value bounds = array_of({});
  const double count = array_length(cached_text_lines);
  double position = 1;
  double y_line = y.number() - offset_y;
  for (double i = 0; i < count; ++i) {
    const Value line = array_get(cached_text_lines, i);
    const double length = string_length(line);
    const double width = string_width(line) * xscale.number();
    const double end = position + length - 1 + (i == count - 1 ? 1 : 0);
    array_push(bounds,
               Value(make_ref<TrellaneTextBounds>(position, end, line, length, width, line_height,
                                                  xscale, yscale, x, y_line, h, v)));
    position += length;
    y_line += spacing;
  }
  line_bounds = bounds;
}

}  // namespace skirmada
