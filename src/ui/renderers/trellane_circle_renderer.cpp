/*
 * Draws a circle placed and sized relative to a box of the frame's visual. The constructor
 * normalises point, offset and colour into pairs once, so _draw can read two elements from each
 * without checking their form. _draw resolves only alpha per frame, and computes centre and radius
 * from the box on every call, so the circle follows a box that moves or resizes.
 */
#include "src/ui/renderers/trellane_circle_renderer.h"

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/point.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_shape_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::pair_get;

const StructType& TrellaneCircleRenderer::type_info() {
  static const StructType t(
      "TrellaneCircleRenderer", &TrellaneRendererBase::type_info(),
      {ENGINE_FIELD(TrellaneCircleRenderer, point), ENGINE_FIELD(TrellaneCircleRenderer, offset),
       ENGINE_FIELD(TrellaneCircleRenderer, color), ENGINE_FIELD(TrellaneCircleRenderer, radius),
       ENGINE_FIELD(TrellaneCircleRenderer, box), ENGINE_FIELD(TrellaneCircleRenderer, outline),
       ENGINE_FIELD(TrellaneCircleRenderer, alpha),
       ENGINE_FIELD(TrellaneCircleRenderer, visual_changed),
       ENGINE_FIELD(TrellaneCircleRenderer, draw)},
      struct_factory<TrellaneCircleRenderer>);
  return t;
}

TrellaneCircleRenderer::TrellaneCircleRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "circle") {
  point = real_to_point(struct_get_safe(definition, "point", array_of({0.5, 0.5})));
  offset = real_to_point(struct_get_safe(definition, "offset", array_of({0.0, 0.0})));
  // The point helper serves for colours too: a single colour n becomes [n, n], the same at centre
  // and edge, which draws a flat circle.
  color = real_to_point(struct_get_safe(definition, "color", c_white));
  radius = struct_get_safe(definition, "radius", 0.5);
  box = struct_get_safe(definition, "box", "canvas");
  outline = struct_get_safe(definition, "outline", false);
  alpha = struct_get_safe(definition, "alpha", 1);
  set("draw", bind_method<&TrellaneCircleRenderer::_draw>(this));
}

Value TrellaneCircleRenderer::_draw(const Value& frame) {
  const Value a = _tlr_renderer_get(alpha, frame);
  if (tlr_detail::invisible(a)) return false;
  const tlr_detail::DrawAlphaScope scope(a.number());
  // Looked up after the alpha test, so an invisible circle costs no box lookup. Without a box
  // nothing is drawn and the result is undefined, not false.
  const TrellaneBox* b = tlr_detail::visual_box(frame, box);
  if (!b) return Value();
  // The offset is added after the fraction has been turned into a position, so it stays in pixels
  // whatever the size of the box.
  const double x = b->_get_relative_position(0, pair_get(point, 0)) + pair_get(offset, 0);
  const double y = b->_get_relative_position(1, pair_get(point, 1)) + pair_get(offset, 1);
  // In a box 200 by 100, a radius of 0.5 gives 50, which just fits when centred, and 1 gives 100;
  // a radius of 2 is 2 pixels. The smaller side is used so that the default circle fits boxes of
  // any proportion.
  const double r = radius <= Value(1)
                       ? radius.number() * std::min(b->width.number(), b->height.number())
                       : radius.number();
  draw_circle_color(x, y, r, pair_get(color, 0), pair_get(color, 1), static_cast<bool>(outline));
  return Value();
}

}  // namespace skirmada
