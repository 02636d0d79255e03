#pragma once
// The renderer "line": a line of a given width between two points of one of the frame's boxes.
//
// Definition keys: color ([16777215, 16777215]; the start and end colours, one colour standing
// for both; resolved, and a method must return a pair), alpha (1; resolved), width (1; pixels),
// box ("canvas") and points ([[0, 0.5], [1, 0.5]]: across the middle; fractions of the box;
// resolved, then normalised by fourpoints). No key infers this type: a line names it.

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneLineRenderer : public TrellaneRendererBase {
 public:
  engine::Value color, alpha, width, box, points;
  engine::Value positions;  // [[x1, y1], [x2, y2]]: the pixels last passed to the engine
  engine::Value visual_changed = false;  // set by the frame; the shape never needs it
  engine::Value draw;                    // method: _draw

  explicit TrellaneLineRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Draws the shape for the frame; false when its alpha is 0 or less.
  engine::Value _draw(const engine::Value& frame);
};

}  // namespace skirmada
