#include "src/ui/renderers/trellane_text_renderer.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/text.h"
#include "src/core/data/paths.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/renderers/colorstring.h"
#include "src/ui/renderers/trellane_shape_detail.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_set;

#define TTR_F(member) ENGINE_FIELD(TrellaneTextRenderer, member)

const StructType& TrellaneTextRenderer::type_info() {
  static const StructType t("TrellaneTextRenderer", &TrellaneRendererBase::type_info(),
                            {TTR_F(text),
                             TTR_F(font),
                             TTR_F(scale),
                             TTR_F(alignment),
                             TTR_F(box),
                             TTR_F(multi_line),
                             TTR_F(overflow),
                             TTR_F(active),
                             TTR_F(colorstring),
                             TTR_F(rebreakable),
                             TTR_F(color),
                             TTR_F(alpha),
                             TTR_F(set_text),
                             TTR_F(max_characters),
                             TTR_F(keyboard_type),
                             TTR_F(cached_active),
                             TTR_F(needs_recalculation),
                             TTR_F(cached_value),
                             TTR_F(cached_text),
                             TTR_F(cached_text_lines),
                             TTR_F(cached_colorstring_array),
                             TTR_F(cached_colorstring_text),
                             TTR_F(cached_colorstring_lines_visual),
                             TTR_F(cached_text_visual),
                             TTR_F(num_lines),
                             TTR_F(cached_draw_scale),
                             TTR_F(cached_scale),
                             TTR_F(cached_font),
                             TTR_F(cached_font_yoffset),
                             TTR_F(cached_font_yoffset_top),
                             TTR_F(cached_box_pixels),
                             TTR_F(cached_box_max_pixels),
                             TTR_F(box_intended_pixels),
                             TTR_F(drawing_multi_line),
                             TTR_F(visual_changed),
                             TTR_F(draw_position),
                             TTR_F(draw_scale),
                             TTR_F(draw_spacing),
                             TTR_F(line_bounds_surface_offset),
                             TTR_F(line_bounds),
                             TTR_F(editing_text),
                             TTR_F(editing_text_length),
                             TTR_F(editing_text_first_cursor_pos),
                             TTR_F(editing_text_last_cursor_pos),
                             TTR_F(editing_cursor_pos),
                             TTR_F(editing_cursor_timer),
                             TTR_F(editing_selection),
                             TTR_F(editing_key_hold_timers),
                             TTR_F(keyboard_string_prior),
                             TTR_F(base_keyboard_string),
                             TTR_F(editing_text_action),
                             TTR_F(editing_history),
                             TTR_F(editing_history_position),
                             TTR_F(editing_click_pos),
                             TTR_F(editing_clicks),
                             TTR_F(editing_click_timestamp),
                             TTR_F(editing_click_began_in_frame),
                             TTR_F(recalculate),
                             TTR_F(_line_bounds_refresh),
                             TTR_F(draw)},
                            struct_factory<TrellaneTextRenderer>);
  return t;
}

#undef TTR_F

namespace {

// The default font: whatever FONT_REGULAR holds when the text is laid out.
const Value& regular_font() {
  static const Value* fn = new Value(function_create(
      "TrellaneTextRenderer.font", [](const Value&, Args) { return FONT_REGULAR; }));
  return *fn;
}

}  // namespace

TrellaneTextRenderer::TrellaneTextRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "text"),
      cached_box_pixels(new_pair(0.0, 0.0)),
      cached_box_max_pixels(new_pair(infinity, infinity)),
      box_intended_pixels(new_pair(0.0, 0.0)),
      draw_position(new_pair(0.0, 0.0)),
      draw_scale(new_pair(0.0, 0.0)),
      line_bounds_surface_offset(new_pair(0.0, 0.0)) {
  text = struct_get_safe(definition, "text", "");
  font = struct_get_safe(definition, "font", regular_font());
  scale = struct_get_safe(definition, "scale", 1);
  alignment = struct_get_safe(definition, "alignment", new_pair(fa_center, fa_middle));
  box = struct_get_safe(definition, "box", "canvas");
  multi_line = struct_get_safe(definition, "multi_line", false);
  overflow = struct_get_safe(definition, "overflow", false);
  active = struct_get_safe(definition, "active", true);
  colorstring = struct_get_safe(definition, "colorstring", false);
  rebreakable = struct_get_safe(definition, "rebreakable", true);
  color = struct_get_safe(definition, "color", c_white);
  alpha = struct_get_safe(definition, "alpha", 1);
  set_text = struct_get_safe(definition, "set_text");
  max_characters = struct_get_safe(definition, "max_characters");
  keyboard_type = struct_get_safe(definition, "keyboard_type", 0);
  drawing_multi_line = multi_line;
  set("recalculate", bind_method<&TrellaneTextRenderer::_recalculate>(this));
  set("_line_bounds_refresh", bind_method<&TrellaneTextRenderer::_refresh_line_bounds>(this));
  set("draw", bind_method<&TrellaneTextRenderer::_draw>(this));
}

void TrellaneTextRenderer::_draw_lines(double colour, double a) const {
  const double sx = pair_get(draw_scale, 0), sy = pair_get(draw_scale, 1);
  const double x = pair_get(draw_position, 0);
  double y = pair_get(draw_position, 1);
  const double h = 0.5 * pair_get(alignment, 0);
  double current = colour;
  const auto& lines = cached_text_lines.array_obj()->items;
  for (const Value& line : lines) {
    if (line.is_array()) {
      // Colour parts, left to right from where the whole line starts.
      const std::string shown = _colorstring_to_text(line).str();
      double px = x - string_width(shown) * sx * h;
      draw_set_halign(fa_left);
      for (const Value& part : line.array_obj()->items) {
        if (!part.is_string()) {
          current = part == Value(-1) ? colour : part.number();
          continue;
        }
        draw_text_transformed_colour(px, y, part.str(), sx, sy, 0, current, current, current,
                                     current, a);
        px += string_width(part.str()) * sx;
      }
      draw_set_halign(pair_get(alignment, 0));
    } else {
      draw_text_transformed_colour(x, y, string(line), sx, sy, 0, colour, colour, colour, colour,
                                   a);
    }
    y += draw_spacing.number();
  }
}

void TrellaneTextRenderer::_draw(const Value& frame, const Value& premultiply) {
  font_set(cached_font, pair_get(alignment, 0), pair_get(alignment, 1));
  if (!static_cast<bool>(cached_active) || !cached_text_lines.is_array() ||
      cached_text_lines.array_obj()->items.empty()) {
    return;
  }
  const Value a = _tlr_renderer_get(alpha, frame);
  if (tlr_detail::invisible(a)) return;
  if (static_cast<bool>(visual_changed)) {
    const TrellaneBox* b = tlr_detail::visual_box(frame, box);
    const TrellaneVisual* visual = struct_cast<TrellaneVisual>(frame["visual"]);
    if (!b || !visual) return;
    const double valign = pair_get(alignment, 1);
    for (size_t i = 0; i < 2; ++i) {
      pair_set(draw_scale, i, cached_draw_scale.number() * pair_get(visual->scale, i));
    }
    draw_spacing = FONT_SPACING.number() * pair_get(draw_scale, 1);
    // The block of lines is placed by the vertical alignment; the font's offset moves the
    // drawing down with the scale.
    const double block = (array_length(cached_text_lines) - 1) * draw_spacing.number();
    const double yoffset =
        (valign == fa_top ? cached_font_yoffset_top : cached_font_yoffset).number();
    pair_set(draw_position, 0, b->_get_relative_position(0, 0.5 * pair_get(alignment, 0)));
    pair_set(draw_position, 1,
             b->_get_relative_position(1, 0.5 * valign) - block * 0.5 * valign +
                 yoffset * pair_get(draw_scale, 1));
    visual_changed = false;
  }
  const bool into_surface = static_cast<bool>(premultiply);
  if (into_surface) tl_premultiply_start();
  _draw_lines(_tlr_renderer_get(color, frame).number(), a.number());
  if (into_surface) tl_premultiply_end();
}

}  // namespace skirmada
