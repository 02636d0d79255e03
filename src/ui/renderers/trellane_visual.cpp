#include "src/ui/renderers/trellane_visual.h"

#include "engine/core/array.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::pair_get;
using tl_detail::pair_set;

const StructType& TrellaneVisual::type_info() {
  static const StructType t(
      "TrellaneVisual", nullptr,
      {ENGINE_FIELD(TrellaneVisual, frame), ENGINE_FIELD(TrellaneVisual, animators),
       ENGINE_FIELD(TrellaneVisual, animating), ENGINE_FIELD(TrellaneVisual, surface),
       ENGINE_FIELD(TrellaneVisual, scale), ENGINE_FIELD(TrellaneVisual, offset),
       ENGINE_FIELD(TrellaneVisual, edge), ENGINE_FIELD(TrellaneVisual, canvas),
       ENGINE_FIELD(TrellaneVisual, surface_draw_position)},
      struct_factory<TrellaneVisual>);
  return t;
}

TrellaneVisual::TrellaneVisual(const Value& owner, const Value& animator_list, const Value& own)
    : Struct(type_info()),
      frame(owner),
      animators(animator_list),
      surface(static_cast<bool>(own)),
      scale(tl_detail::new_pair(1.0, 1.0)),
      offset(tl_detail::new_pair(0.0, 0.0)),
      surface_draw_position(tl_detail::new_pair(0.0, 0.0)) {
  if (Trellane* f = struct_cast<Trellane>(owner)) {
    edge = f->edge;
    canvas = f->canvas;
  }
}

namespace {

// Points the visual's box at the frame's box moved by the offset; a box of the visual's own is
// made the first time one is needed.
void place_box(Value& visual_box, const Value& frame_box, double dx, double dy,
               const Value& owner) {
  TrellaneBox* src = struct_cast<TrellaneBox>(frame_box);
  if (!src) return;
  if (dx == 0 && dy == 0) {
    visual_box = frame_box;
    return;
  }
  TrellaneBox* dst = struct_cast<TrellaneBox>(visual_box);
  if (!dst || dst == src) {
    visual_box = Value(make_ref<TrellaneBox>(owner));
    dst = struct_cast<TrellaneBox>(visual_box);
  }
  const double d[2] = {dx, dy};
  for (int a = 0; a < 2; ++a) {
    const Value from = src->bounds.at(a);
    const Value to = dst->bounds.at(a);
    pair_set(to, 0, pair_get(from, 0) + d[a]);
    pair_set(to, 1, pair_get(from, 1) + d[a]);
    pair_set(dst->pixels, a, pair_get(src->pixels, a));
    pair_set(dst->max_pixels, a, pair_get(src->max_pixels, a));
    dst->_update_read_variables(a);
  }
}

}  // namespace

void TrellaneVisual::update() {
  Trellane* f = struct_cast<Trellane>(frame);
  if (!f) return;
  double ox = 0, oy = 0;
  if (Trellane* p = struct_cast<Trellane>(f->parent)) {
    if (TrellaneVisual* pv = struct_cast<TrellaneVisual>(p->visual)) {
      ox = pair_get(pv->offset, 0);
      oy = pair_get(pv->offset, 1);
    }
  }
  if (static_cast<bool>(surface)) {
    TrellaneBox* e = struct_cast<TrellaneBox>(f->edge);
    const double sx = (e ? e->left.number() : 0) + ox;
    const double sy = (e ? e->top.number() : 0) + oy;
    pair_set(surface_draw_position, 0, sx);
    pair_set(surface_draw_position, 1, sy);
    ox -= sx;
    oy -= sy;
  }
  pair_set(offset, 0, ox);
  pair_set(offset, 1, oy);
  place_box(edge, f->edge, ox, oy, frame);
  place_box(canvas, f->canvas, ox, oy, frame);
}

}  // namespace skirmada
