#pragma once
// The renderer "circle": a filled or outlined circle at a point of one of the frame's boxes.
//
// Definition keys: point ([0.5, 0.5]; a fraction of the box per axis, a number n standing for
// [n, n]), offset ([0, 0]; pixels, a number n for [n, n]), color (16777215; the centre and edge
// colours, one colour standing for both), radius (0.5; 1 or less a fraction of the box's smaller
// side, above 1 pixels), box ("canvas"), outline (false) and alpha (1; resolved). Only the
// alpha may be a method.

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneCircleRenderer : public TrellaneRendererBase {
 public:
  engine::Value point, offset, color, radius, box, outline, alpha;
  engine::Value visual_changed = false;  // set by the frame; the shape never needs it
  engine::Value draw;                    // method: _draw

  explicit TrellaneCircleRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Draws the shape for the frame; false when its alpha is 0 or less.
  engine::Value _draw(const engine::Value& frame);
};

}  // namespace skirmada
