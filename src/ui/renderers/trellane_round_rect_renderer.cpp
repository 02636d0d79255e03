/*
 * Draws a rounded rectangle between two points given as fractions of a box. The constructor stores
 * the settings and binds _draw; _draw then resolves alpha, points and colour for the frame, maps
 * the points to pixels in the positions pair and hands them to the engine. Nothing is laid out
 * beforehand, so a box that moves or a method that answers differently shows at the next draw.
 */
#include "src/ui/renderers/trellane_round_rect_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/fourpoints.h"
#include "src/core/geometry/point.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_shape_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_value;

const StructType& TrellaneRoundRectRenderer::type_info() {
  static const StructType t("TrellaneRoundRectRenderer", &TrellaneRendererBase::type_info(),
                            {ENGINE_FIELD(TrellaneRoundRectRenderer, color),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, alpha),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, outline),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, points),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, box),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, corners),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, positions),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, visual_changed),
                             ENGINE_FIELD(TrellaneRoundRectRenderer, draw)},
                            struct_factory<TrellaneRoundRectRenderer>);
  return t;
}

const Value& TrellaneRoundRectRenderer::_default_points() {
  // Allocated once and never freed, so renderers can hold the list without regard to destruction
  // order at exit.
  static const Value* points = new Value(new_pair(new_pair(0, 0), new_pair(1, 1)));
  return *points;
}

TrellaneRoundRectRenderer::TrellaneRoundRectRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "roundRectangle") {
  color = real_to_point(struct_get_safe(definition, "color", c_white));
  alpha = struct_get_safe(definition, "alpha", 1);
  outline = struct_get_safe(definition, "outline", false);
  // Read directly rather than with a default: the shared list stands in for a missing one.
  const Value given = definition.is_struct_value() ? definition["points"] : Value();
  if (given.is_undefined()) {
    points = _default_points();
  } else {
    // A method is stored as it is, because its answer is known only when _draw resolves it; that
    // answer does not pass through fourpoints.
    points = given.is_method() ? given : fourpoints(given);
  }
  box = struct_get_safe(definition, "box", "canvas");
  corners = struct_get_safe(definition, "corners", 0.5);
  positions = tlr_detail::zero_positions();
  set("draw", bind_method<&TrellaneRoundRectRenderer::_draw>(this));
}

Value TrellaneRoundRectRenderer::_draw(const Value& frame) {
  const Value a = _tlr_renderer_get(alpha, frame);
  // Tested before the scope opens, so an invisible shape leaves the engine's draw alpha untouched.
  if (tlr_detail::invisible(a)) return false;
  const tlr_detail::DrawAlphaScope scope(a.number());
  const TrellaneBox* b = tlr_detail::visual_box(frame, box);
  if (!b) return Value();
  tlr_detail::map_points(*b, _tlr_renderer_get(points, frame), positions);
  // from and to refer into positions, so they show what map_points has just written.
  const Value& from = pair_value(positions, 0);
  const Value& to = pair_value(positions, 1);
  const double x1 = pair_get(from, 0), y1 = pair_get(from, 1);
  const double x2 = pair_get(to, 0), y2 = pair_get(to, 1);
  // The points may come in either order, hence the absolute sides. For a 200 by 80 rectangle,
  // corners 0.5 gives a radius of 40, corners 1 gives 80 and corners 12 gives 12.
  const double r = corners > Value(1)
                       ? corners.number()
                       : corners.number() * std::min(std::abs(x2 - x1), std::abs(y2 - y1));
  const Value c = real_to_point(_tlr_renderer_get(color, frame));
  draw_roundrect_color_ext(x1, y1, x2, y2, r, r, pair_get(c, 0), pair_get(c, 1),
                           static_cast<bool>(outline));
  return Value();
}

}  // namespace skirmada
