/*
 * Draws one straight line per frame and keeps its settings between draws. The constructor fills
 * missing settings with defaults and binds _draw as the draw method. On each call _draw resolves
 * alpha first, then finds the box, turns the fractional points into pixels in positions, and reads
 * the line's ends back from there.
 */
#include "src/ui/renderers/trellane_line_renderer.h"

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

const StructType& TrellaneLineRenderer::type_info() {
  static const StructType t(
      "TrellaneLineRenderer", &TrellaneRendererBase::type_info(),
      {ENGINE_FIELD(TrellaneLineRenderer, color), ENGINE_FIELD(TrellaneLineRenderer, alpha),
       ENGINE_FIELD(TrellaneLineRenderer, width), ENGINE_FIELD(TrellaneLineRenderer, box),
       ENGINE_FIELD(TrellaneLineRenderer, points), ENGINE_FIELD(TrellaneLineRenderer, positions),
       ENGINE_FIELD(TrellaneLineRenderer, visual_changed),
       ENGINE_FIELD(TrellaneLineRenderer, draw)},
      struct_factory<TrellaneLineRenderer>);
  return t;
}

TrellaneLineRenderer::TrellaneLineRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "line") {
  // A single colour is widened to a start and end pair once, here. _draw splits the resolved value
  // straight into two colours, so a method's result is not widened.
  color = real_to_point(struct_get_safe(definition, "color", new_pair(c_white, c_white)));
  alpha = struct_get_safe(definition, "alpha", 1);
  width = struct_get_safe(definition, "width", 1);
  box = struct_get_safe(definition, "box", "canvas");
  points = struct_get_safe(definition, "points", new_pair(new_pair(0, 0.5), new_pair(1, 0.5)));
  positions = tlr_detail::zero_positions();
  set("draw", bind_method<&TrellaneLineRenderer::_draw>(this));
}

Value TrellaneLineRenderer::_draw(const Value& frame) {
  const Value a = _tlr_renderer_get(alpha, frame);
  // Testing alpha first means an invisible line never calls the points or color methods.
  if (tlr_detail::invisible(a)) return false;
  // Must stay a named local: the alpha applies while it lives, which has to include the draw call
  // below.
  const tlr_detail::DrawAlphaScope scope(a.number());
  const TrellaneBox* b = tlr_detail::visual_box(frame, box);
  if (!b) return Value();
  const Value p = fourpoints(_tlr_renderer_get(points, frame));
  const Value c = _tlr_renderer_get(color, frame);
  tlr_detail::map_points(*b, p, positions);
  const Value& from = pair_value(positions, 0);
  const Value& to = pair_value(positions, 1);
  draw_line_width_color(pair_get(from, 0), pair_get(from, 1), pair_get(to, 0), pair_get(to, 1),
                        width.number(), pair_get(c, 0), pair_get(c, 1));
  return Value();
}

}  // namespace skirmada
