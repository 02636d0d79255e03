#pragma once
// The renderer "roundRectangle": a filled or outlined rectangle with rounded corners between
// two points of one of the frame's boxes.
//
// Definition keys: color (16777215; the centre and edge colours, one colour standing for both;
// resolved), alpha (1; resolved), outline (false), points ([[0, 0], [1, 1]]: the whole box;
// fractions of the box; a method is kept and must return the full form [[x1, y1], [x2, y2]], any
// other value is normalised once by fourpoints), box ("canvas") and corners (0.5: the corner
// radius, 1 or less a fraction of the rectangle's shorter side, above 1 pixels).

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneRoundRectRenderer : public TrellaneRendererBase {
 public:
  engine::Value color, alpha, outline, points, box, corners;
  engine::Value positions;  // [[x1, y1], [x2, y2]]: the pixels last passed to the engine
  engine::Value visual_changed = false;  // set by the frame; the shape never needs it
  engine::Value draw;                    // method: _draw

  explicit TrellaneRoundRectRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Draws the shape for the frame; false when its alpha is 0 or less.
  engine::Value _draw(const engine::Value& frame);

  // The points of every rounded rectangle without points of its own: one list, made by the
  // first one constructed and never changed.
  static const engine::Value& _default_points();
};

}  // namespace skirmada
