/*
 * Draws one rectangle per frame, filled or outlined, with a colour for each corner. The
 * constructor stores the settings unresolved and binds _draw as the draw method. _draw then
 * resolves alpha, points and color for the given frame, so these may be methods whose results
 * change between draws. The corner pixels pass through positions, which is overwritten on each
 * draw that finds its box.
 */
#include "src/ui/renderers/trellane_rectangle_renderer.h"

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/fourpoints.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_shape_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_value;

const StructType& TrellaneRectangleRenderer::type_info() {
  static const StructType t("TrellaneRectangleRenderer", &TrellaneRendererBase::type_info(),
                            {ENGINE_FIELD(TrellaneRectangleRenderer, color),
                             ENGINE_FIELD(TrellaneRectangleRenderer, alpha),
                             ENGINE_FIELD(TrellaneRectangleRenderer, outline),
                             ENGINE_FIELD(TrellaneRectangleRenderer, points),
                             ENGINE_FIELD(TrellaneRectangleRenderer, box),
                             ENGINE_FIELD(TrellaneRectangleRenderer, positions),
                             ENGINE_FIELD(TrellaneRectangleRenderer, visual_changed),
                             ENGINE_FIELD(TrellaneRectangleRenderer, draw)},
                            struct_factory<TrellaneRectangleRenderer>);
  return t;
}

TrellaneRectangleRenderer::TrellaneRectangleRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "rectangle") {
  color = struct_get_safe(definition, "color", c_white);
  alpha = struct_get_safe(definition, "alpha", 1);
  // Used directly as a flag when drawing, without _tlr_renderer_get, so a method given here is not
  // called with the frame.
  outline = struct_get_safe(definition, "outline", false);
  points = struct_get_safe(definition, "points", new_pair(new_pair(0, 0), new_pair(1, 1)));
  box = struct_get_safe(definition, "box", "canvas");
  positions = tlr_detail::zero_positions();
  set("draw", bind_method<&TrellaneRectangleRenderer::_draw>(this));
}

Value TrellaneRectangleRenderer::_draw(const Value& frame) {
  const Value a = _tlr_renderer_get(alpha, frame);
  // Leaves before the points and color methods are called, so they cannot be relied on to run for
  // an invisible rectangle.
  if (tlr_detail::invisible(a)) return false;
  const tlr_detail::DrawAlphaScope scope(a.number());
  const TrellaneBox* b = tlr_detail::visual_box(frame, box);
  // Without a box nothing is drawn and the result is undefined, which stays distinct from the
  // false of an invisible rectangle.
  if (!b) return Value();
  tlr_detail::map_points(*b, fourpoints(_tlr_renderer_get(points, frame)), positions);
  const Value c = fourpoints(_tlr_renderer_get(color, frame));
  const Value& from = pair_value(positions, 0);
  const Value& to = pair_value(positions, 1);
  // The colours run clockwise from the top left, so the second pair starts at the bottom right:
  // [[1, 2], [3, 4]] puts 3 at the bottom right and 4 at the bottom left. The draw call takes them
  // in that same order.
  const Value& top = pair_value(c, 0);
  const Value& bottom = pair_value(c, 1);
  draw_rectangle_color(pair_get(from, 0), pair_get(from, 1), pair_get(to, 0), pair_get(to, 1),
                       pair_get(top, 0), pair_get(top, 1), pair_get(bottom, 0), pair_get(bottom, 1),
                       static_cast<bool>(outline));
  return Value();
}

}  // namespace skirmada
