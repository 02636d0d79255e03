#include "src/graphics/easing.h"

#include "engine/core/math.h"
#include "src/ui/trellaneframes.h"

namespace skirmada {

using namespace engine;

double lerp_realtime(double a, double b, double amount) {
  if (amount >= 1) return b;
  const double dt = trellaneframes_seconds_delta();
  const double f = engine::min({1.0, 60 * (1 - engine::power(1 - amount, dt))});
  return engine::lerp(a, b, f);
}

}  // namespace skirmada
