#include "src/core/geometry/vec2.h"

#include "engine/core/math.h"
#include "src/graphics/perspective.h"

using namespace engine;

namespace skirmada {

void vec2_perspective_ratio_set(const Value& ratio) { VEC2_PERSPECTIVE_RATIO = ratio; }

const StructType& Vec2::type_info() {
  static const StructType t("Vec2", nullptr, {ENGINE_FIELD(Vec2, x), ENGINE_FIELD(Vec2, y)},
                            struct_factory<Vec2>);
  return t;
}

Value Vec2::normalize() const {
  const double d = point_direction(0, 0, x.real(), y.real());
  return Value(struct_new<Vec2>(lengthdir_x(1, d), lengthdir_y(1, d)));
}

void Vec2::add(const Value& other) {
  x = x + other["x"];
  y = y + other["y"];
}

void Vec2::subtract(const Value& other) {
  x = x - other["x"];
  y = y - other["y"];
}

void Vec2::multiply(const Value& other) {
  x = x * other["x"];
  y = y * other["y"];
}

void Vec2::accelerate(const Value& amount, const Value& direction, const Value& maximum) {
  const bool no_direction = is_undefined(direction) || (direction.is_ptr() && !direction);
  const double d = no_direction ? point_direction(0, 0, x.real(), y.real()) : direction.real();
  x = x + Value(lengthdir_x(amount.real(), d));
  y = y + Value(lengthdir_y(amount.real(), d));
  if (is_undefined(maximum)) return;
  const double length = point_distance(0, 0, x.real(), y.real());
  if (Value(length) > maximum) {
    const double d2 = point_direction(0, 0, x.real(), y.real());
    x = lengthdir_x(maximum.real(), d2);
    y = lengthdir_y(maximum.real(), d2);
  }
}

void Vec2::move_perspective(const Value& distance, const Value& direction, const Value& ratio) {
  const Value k = is_undefined(ratio) ? VEC2_PERSPECTIVE_RATIO : ratio;
  if (!(distance > Value(0))) return;
  const double s =
      perspective_squish_distance_in_direction(distance.real(), direction.real(), k.real());
  x = x + Value(lengthdir_x(s, direction.real()));
  y = y + Value(lengthdir_y(s, direction.real()));
}

void Vec2::rotate(const Value& angle) {
  const double d = point_direction(0, 0, x.real(), y.real()) + angle.real();
  const double length = point_distance(0, 0, x.real(), y.real());
  x = lengthdir_x(length, d);
  y = lengthdir_y(length, d);
}

}  // namespace skirmada
