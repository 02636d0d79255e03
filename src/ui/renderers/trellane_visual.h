#pragma once
// A frame's visual state: where the frame is drawn, which may differ from where it is laid out.
//
// The visual's boxes are the frame's own edge and canvas while the visual has scale 1 and no
// offset; a frame that draws into a surface of its own, or one drawn inside such a frame, gets
// boxes of its own, expressed in the pixels of the surface it draws into. Renderers draw at the
// visual's boxes.
//
// Animators are not parsed yet: a visual is never animating, its scale stays [1, 1] and its
// offset comes from the surfaces it draws into alone.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneVisual : public engine::Struct {
 public:
  engine::Value frame;                  // the owning frame
  engine::Value animators;              // the frame's animator definitions
  engine::Value animating = false;      // an animator is playing
  engine::Value surface = false;        // the frame draws into its own surface
  engine::Value scale;                  // [x, y]
  engine::Value offset;                 // [x, y]: from GUI pixels to the pixels drawn into
  engine::Value edge;                   // the visual's edge box
  engine::Value canvas;                 // the visual's canvas box
  engine::Value surface_draw_position;  // [x, y]: where the frame's own surface is drawn

  TrellaneVisual(const engine::Value& frame = engine::undefined,
                 const engine::Value& animators = engine::undefined,
                 const engine::Value& surface = engine::undefined);
  static const engine::StructType& type_info();

  // Recomputes the offset from the parent's visual and the boxes from the frame's; with an own
  // surface, surface_draw_position becomes the start of the visual's edge box and the offset
  // and boxes are shifted to be relative to the surface.
  void update();
};

}  // namespace skirmada
