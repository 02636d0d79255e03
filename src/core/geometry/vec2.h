#pragma once
// Two-component vectors in room space (y grows downwards) with in-place arithmetic, capped
// acceleration, movement on the squashed ground and rotation.
//
// The constructor stores its arguments unchanged; a vector built without them has undefined
// components, which any arithmetic method rejects with the engine's error (components already
// written by then stay written). Every method but normalize changes the vector itself.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The ground's height-to-width ratio that move_perspective uses when it is given none: 1 (no
// squash) until vec2_perspective_ratio_set changes it.
inline engine::Value VEC2_PERSPECTIVE_RATIO = 1.0;

// Sets VEC2_PERSPECTIVE_RATIO, unchecked (undefined when missing).
void vec2_perspective_ratio_set(const engine::Value& ratio = engine::undefined);

class Vec2 : public engine::Struct {
 public:
  engine::Value x;
  engine::Value y;

  Vec2() : Struct(type_info()) {}
  Vec2(const engine::Value& vx, const engine::Value& vy) : Struct(type_info()), x(vx), y(vy) {}

  static const engine::StructType& type_info();

  // A new vector of length 1 in this vector's direction (a zero vector gives (1, 0)).
  engine::Value normalize() const;
  // Component-wise with any struct that has x and y (this vector itself included).
  void add(const engine::Value& other);
  void subtract(const engine::Value& other);
  void multiply(const engine::Value& other);
  // Pushes by amount along direction (undefined or the null pointer: the vector's own
  // direction), then cuts the length to maximum when it exceeds it by more than the tolerance.
  void accelerate(const engine::Value& amount, const engine::Value& direction = engine::undefined,
                  const engine::Value& maximum = engine::undefined);
  // Moves distance along direction on the ground ellipse of the given ratio (undefined:
  // VEC2_PERSPECTIVE_RATIO). A distance that is not above 0 does not move the vector.
  void move_perspective(const engine::Value& distance, const engine::Value& direction,
                        const engine::Value& ratio = engine::undefined);
  // Turns the vector counter-clockwise on screen by angle degrees, keeping its length.
  void rotate(const engine::Value& angle);
};

}  // namespace skirmada
