#include "src/core/geometry/acceleration.h"

#include "engine/core/math.h"
#include "src/core/log/assertions.h"

using namespace engine;

namespace skirmada {

Value acceleration_get_distance_traveled(const Value& start, const Value& end,
                                         const Value& acceleration) {
  // sign gives -1, 0 or 1, so this comparison is exact.
  assert(sign((end - start).real()) == sign(acceleration.real()),
         "Acceleration is going the wrong way.");
  return Value(power(end.real(), 2) - power(start.real(), 2)) / (Value(2) * acceleration);
}

}  // namespace skirmada
