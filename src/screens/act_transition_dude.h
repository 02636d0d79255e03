#pragma once
// One roster dude in the act transition: a conscious dude runs from the left to the right of the
// screen, hopping and leaning from leg to leg, and the first of each dude type to reach the
// middle plays the type's recruit sound; a knocked-out dude lies still, or is dragged on a rope
// in jerks behind the conscious dude the screen gave it. Positions are GUI pixels; `y` is the
// ground point's offset from the strip's ground line, `z` the height above it. The dude advances
// on the UI clock inside `update`, which the screen calls before each `draw`.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class ActTransitionDude : public engine::Struct {
 public:
  engine::Value dude_id, x, y = 0, z = 0, z_speed = 0, dude_type, sprite, xspeed, rotation = 0,
                            scale = 1, leg_forward = 0, y_offset = 0, unconscious = false, dragger,
                            lerp_speed = 0, crossed_midpoint = false, update, draw;

  ActTransitionDude() : ActTransitionDude(engine::Value()) {}
  explicit ActTransitionDude(const engine::Value& dude_id);
  static const engine::StructType& type_info();

  engine::Value _update(engine::Args args);
  // draw(ground_y): the rope (when dragged), then the sprite with its feet at y + ground_y - z.
  engine::Value _draw(engine::Args args);
};

}  // namespace skirmada
