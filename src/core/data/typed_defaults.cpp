#include "src/core/data/typed_defaults.h"

#include "engine/core/array.h"

namespace skirmada {

using namespace engine;

namespace {

Value filled(const Value& length, const Value& fill, const Value& default_fill) {
  double n = length.is_undefined() ? 0 : real(length);
  return array_create(n, fill.is_undefined() ? default_fill : fill);
}

}  // namespace

Value array_create_strings(const Value& length, const Value& fill) {
  return filled(length, fill, Value(""));
}

Value array_create_reals(const Value& length, const Value& fill) {
  return filled(length, fill, Value(0));
}

}  // namespace skirmada
