#pragma once
// Two-component points: an [x, y] pair made from a single number, and the Point record.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// [value, value] as a new array when value is numeric (reals, integers, bools, references, kept
// as they are); any other value comes back itself, not a copy.
engine::Value real_to_point(const engine::Value& value);

// A point record with x and y; a missing or undefined coordinate becomes 0.
class Point : public engine::Struct {
 public:
  engine::Value x = 0.0;
  engine::Value y = 0.0;

  Point() : Point(engine::undefined, engine::undefined) {}
  explicit Point(const engine::Value& px, const engine::Value& py = engine::undefined);

  static const engine::StructType& type_info();
};

}  // namespace skirmada
