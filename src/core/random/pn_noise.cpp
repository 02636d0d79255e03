#include "src/core/random/pn_noise.h"

#include "engine/core/math.h"
#include "engine/core/value.h"
#include "src/core/random/universal_rng.h"
#include "src/core/random/urand.h"

using namespace engine;

namespace skirmada {

double pn_get_base_noise(double x, double y, double scale, double seed) {
  const double i = engine::floor(x / scale);
  const double j = engine::floor(y / scale);
  const double length = RANDBUFFER_LENGTH.real();
  const double xmod = XMOD_RAND.real(), ymod = YMOD_RAND.real();
  // The absolute value comes before the remainder, so negative cells read valid entries.
  const double kx = engine::mod(engine::abs(i * xmod - j * ymod + seed + length), length);
  const double ky = engine::mod(engine::abs(j * xmod + i * ymod + seed + length), length);
  const double a = UniversalRNG::of(RANDOM_X).entry(kx);
  const double b = UniversalRNG::of(RANDOM_Y).entry(ky);
  return engine::mod(a + b, MAX_RAND_NUMBER.real());
}

double pn_interpolate_z(double x, double y, double scale, double seed) {
  const double i = engine::floor(x / scale);
  const double j = engine::floor(y / scale);
  const double x0 = i * scale, y0 = j * scale;
  if (Value(x) == Value(x0) && Value(y) == Value(y0)) return pn_get_base_noise(x, y, scale, seed);
  const double x1 = (i + 1) * scale, y1 = (j + 1) * scale;
  const double corners[4][2] = {{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}};
  double z = 0;
  for (const auto& c : corners) {
    const double w = engine::max({1 - point_distance(x, y, c[0], c[1]) / scale, 0.0});
    z += w * pn_get_base_noise(c[0], c[1], scale, seed);
  }
  return z;
}

double pn_get_noise(double x, double y, double scale, double seed) {
  return pn_interpolate_z(x, y, scale, seed);
}

double pn_get_random_map(double x, double y) { return pn_get_base_noise(x, y, 1, 25); }

}  // namespace skirmada
