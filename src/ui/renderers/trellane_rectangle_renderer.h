#pragma once
// The renderer "rectangle": a filled or outlined rectangle between two points of one of the
// frame's boxes.
//
// Definition keys: color (16777215; resolved, then normalised by fourpoints into the top-left,
// top-right, bottom-right and bottom-left colours), alpha (1; resolved), outline (false),
// points ([[0, 0], [1, 1]]: the whole box; fractions of the box; resolved, then normalised by
// fourpoints) and box ("canvas").

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneRectangleRenderer : public TrellaneRendererBase {
 public:
  engine::Value color, alpha, outline, points, box;
  engine::Value positions;  // [[x1, y1], [x2, y2]]: the pixels last passed to the engine
  engine::Value visual_changed = false;  // set by the frame; the shape never needs it
  engine::Value draw;                    // method: _draw

  explicit TrellaneRectangleRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Draws the shape for the frame; false when its alpha is 0 or less.
  engine::Value _draw(const engine::Value& frame);
};

}  // namespace skirmada
