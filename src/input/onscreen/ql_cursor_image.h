#pragma once
// One image of a drawn pointer's stack. Each player's pointer is drawn as a list of these, first
// to last; an image follows the pointer's point (plus its offset) at its own rate and is drawn
// scaled and turned with the pointer.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class QlCursorImage : public engine::Struct {
 public:
  engine::Value sprite = -1;
  engine::Value subimage = 0;
  engine::Value xoffset = 0;  // GUI pixels from the pointer's point, at pointer scale 1
  engine::Value yoffset = 0;
  engine::Value scale = 1;  // the image's own scale, times the pointer's
  engine::Value speed = 1;  // follow rate (lerp_realtime); 1 or more stays on the point
  engine::Value rotation = 0;
  engine::Value color = 16777215;
  engine::Value centered = false;  // the sprite's centre, not its origin, on the drawing point
  engine::Value x = 0;             // the current position, unscaled
  engine::Value y = 0;

  static const engine::StructType& type_info();
  QlCursorImage();
  // Every argument after the sprite takes its default when missing or undefined. The player is
  // not kept: the image starts at that player's pointer plus its offset.
  QlCursorImage(const engine::Value& player, const engine::Value& sprite,
                const engine::Value& subimage = engine::undefined,
                const engine::Value& xoffset = engine::undefined,
                const engine::Value& yoffset = engine::undefined,
                const engine::Value& scale = engine::undefined,
                const engine::Value& speed = engine::undefined,
                const engine::Value& rotation = engine::undefined,
                const engine::Value& color = engine::undefined,
                const engine::Value& centered = engine::undefined);

  // Shared by every image (and reachable by name on the type's statics). Moves the image toward
  // the point plus its offset (lerp_realtime at speed: it moves only while drawn), then draws it
  // at the point plus its distance from it times the pointer's scale, at scale times the
  // pointer's scale, turned by rotation plus the pointer's rotation, with the alpha.
  void draw(double pointer_scale, double pointer_rotation, double alpha, double px, double py);
};

}  // namespace skirmada
