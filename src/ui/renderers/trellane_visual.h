#pragma once
// A frame's visual state: where and how large the frame is drawn, which may differ from where
// its layout put it, without any new layout.
//
// The visual keeps a scale and a pixel offset per axis: inherited from the parent's visual (the
// parent's scale applies about the parent's position, then its offset), then multiplied or
// shifted by the frame's own playing animators. Its boxes `edge` and `canvas` are the frame's
// own boxes while it is untransformed (scale 1, offset 0, no surface of its own); otherwise
// boxes of its own, made once, scaled about the frame's position and shifted by the offset. A
// frame that draws into a surface of its own draws in the surface's pixels: its edge box starts
// at 0 and surface_draw_position holds where the surface goes on screen; frames inside it
// inherit the shift. Renderers draw at the visual's boxes.
//
// Animators come from the frame's animator definitions (see _tl_animator_parse); the visual
// plays and stops them by id, and while `animating` its update applies the playing ones:
// "xscale" and "yscale" multiply a scale, "xoffset" and "yoffset" add to an offset.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneVisual : public engine::Struct {
 public:
  engine::Value frame;                  // the owning frame
  engine::Value animators;              // array of TrellaneEasingRealAnimator
  engine::Value animating = false;      // an animator may be playing
  engine::Value surface = false;        // the frame draws into its own surface
  engine::Value scale;                  // [x, y]
  engine::Value offset;                 // [x, y]: from GUI pixels to the pixels drawn into
  engine::Value edge;                   // the visual's edge box
  engine::Value canvas;                 // the visual's canvas box
  engine::Value surface_draw_position;  // [x, y]: where the surface holding the frame is drawn

  // Parses every animator definition that is not undefined (a value that is no array gives
  // none); animating is set when one of them plays at once.
  TrellaneVisual(const engine::Value& frame = engine::undefined,
                 const engine::Value& animators = engine::undefined,
                 const engine::Value& surface = engine::undefined);
  static const engine::StructType& type_info();

  // Plays (from its start) every animator whose id is among ids (one id or an array), or every
  // animator when ids is undefined or empty, and sets animating when one was selected.
  void play(const engine::Value& ids = engine::undefined);
  // Stops the animators selected in the same way; animating is cleared by the next update.
  void stop(const engine::Value& ids = engine::undefined);

  // Recomputes scale, offset, the boxes and, for an own surface, surface_draw_position, from
  // the parent's visual, the frame's boxes and the playing animators. A playing animator that
  // drives another field than the four stops the game ("Unrecognized animator field: ").
  void update();
};

}  // namespace skirmada
