/*
 * Fills a box of the frame's visual with a rectangle whose four corners can differ in colour. The
 * constructor stores the settings as given and binds _draw as the draw method; _draw then resolves
 * alpha and colour for the frame on every call, so either may change from one draw to the next.
 */
#include "src/ui/renderers/trellane_background_renderer.h"

#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/fourpoints.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_shape_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::pair_get;
using tl_detail::pair_value;

const StructType& TrellaneBackgroundRenderer::type_info() {
  static const StructType t("TrellaneBackgroundRenderer", &TrellaneRendererBase::type_info(),
                            {ENGINE_FIELD(TrellaneBackgroundRenderer, color),
                             ENGINE_FIELD(TrellaneBackgroundRenderer, alpha),
                             ENGINE_FIELD(TrellaneBackgroundRenderer, box),
                             ENGINE_FIELD(TrellaneBackgroundRenderer, visual_changed),
                             ENGINE_FIELD(TrellaneBackgroundRenderer, draw)},
                            struct_factory<TrellaneBackgroundRenderer>);
  return t;
}

TrellaneBackgroundRenderer::TrellaneBackgroundRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "background") {
  color = struct_get_safe(definition, "color", c_white);
  alpha = struct_get_safe(definition, "alpha", 1);
  box = struct_get_safe(definition, "box", "canvas");
  set("draw", bind_method<&TrellaneBackgroundRenderer::_draw>(this));
}

Value TrellaneBackgroundRenderer::_draw(const Value& frame) {
  const Value a = _tlr_renderer_get(alpha, frame);
  // Only this exit returns false; a missing box and a finished draw both return undefined, so a
  // caller can tell an invisible shape apart.
  if (tlr_detail::invisible(a)) return false;
  // A named local, so that it lives until _draw returns and covers the rectangle below.
  const tlr_detail::DrawAlphaScope scope(a.number());
  const TrellaneBox* b = tlr_detail::visual_box(frame, box);
  if (!b) return Value();
  const Value c = fourpoints(_tlr_renderer_get(color, frame));
  // The corners go round the box: the first pair is top-left, top-right, the second bottom-right,
  // bottom-left. That is also the order draw_rectangle_color takes them in, so the second pair
  // must not be swapped.
  const Value& top = pair_value(c, 0);
  const Value& bottom = pair_value(c, 1);
  draw_rectangle_color(b->left.number(), b->top.number(), b->right.number(), b->bottom.number(),
                       pair_get(top, 0), pair_get(top, 1), pair_get(bottom, 0), pair_get(bottom, 1),
                       false);
  return Value();
}

}  // namespace skirmada
