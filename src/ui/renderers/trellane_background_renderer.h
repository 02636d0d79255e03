#pragma once
// The renderer "background": fills the whole of one of the frame's boxes, with one to four
// corner colours.
//
// Definition keys: color (16777215; resolved, then normalised by fourpoints into the top-left,
// top-right, bottom-right and bottom-left colours), alpha (1; resolved) and box ("canvas").
// Nothing is cached: every draw reads the box of the frame's visual anew.

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneBackgroundRenderer : public TrellaneRendererBase {
 public:
  engine::Value color, alpha, box;
  engine::Value visual_changed = false;  // set by the frame; the shape never needs it
  engine::Value draw;                    // method: _draw

  explicit TrellaneBackgroundRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // Draws the shape for the frame; false when its alpha is 0 or less (then nothing else is
  // resolved and the draw alpha is left alone).
  engine::Value _draw(const engine::Value& frame);
};

}  // namespace skirmada
