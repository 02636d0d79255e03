#pragma once
// For the HUD's custom renderers: the drawn rectangle of a frame (the edge of its visual) as
// plain numbers, and a custom renderer record that is itself the frame's renderer, its `draw`
// bound to it.

#include <utility>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/renderers/trellane_renderers.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

struct HudEdge {
  double left = 0, top = 0, right = 0, bottom = 0, height = 0, ycenter = 0;
};

inline HudEdge hud_visual_edge(const engine::Value& frame) {
  HudEdge e;
  const Trellane* f = engine::struct_cast<Trellane>(frame);
  if (!f) return e;
  const TrellaneVisual* v = engine::struct_cast<TrellaneVisual>(f->visual);
  const TrellaneBox* b = engine::struct_cast<TrellaneBox>(v ? v->edge : f->edge);
  if (!b) return e;
  e.left = b->left.number();
  e.top = b->top.number();
  e.right = b->right.number();
  e.bottom = b->bottom.number();
  e.height = b->height.number();
  e.ycenter = b->ycenter.number();
  return e;
}

// A custom renderer holding the fields (in their order), then `draw` bound to the renderer.
inline engine::Value hud_renderer(const engine::Value& fields, engine::NativeFunction draw) {
  const engine::Value r(engine::struct_new<TrellaneCustomRenderer>(fields));
  engine::struct_set(r, "draw", engine::method(r, std::move(draw)));
  return r;
}

}  // namespace skirmada
