#pragma once
// A three-component record; the components are stored as given (missing ones undefined).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class Vec3 : public engine::Struct {
 public:
  engine::Value x;
  engine::Value y;
  engine::Value z;

  Vec3() : Struct(type_info()) {}
  explicit Vec3(const engine::Value& vx, const engine::Value& vy = engine::undefined,
                const engine::Value& vz = engine::undefined)
      : Struct(type_info()), x(vx), y(vy), z(vz) {}

  static const engine::StructType& type_info();
};

}  // namespace skirmada
