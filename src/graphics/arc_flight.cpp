#include "src/graphics/arc_flight.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

namespace {

double gravity_or_default(const Value& g) { return g.is_undefined() ? real(GRAVITY) : real(g); }

}  // namespace

double get_zspeed_for_time(double time, double z_start, double z_end, const Value& g) {
  const double grav = gravity_or_default(g);
  if (Value(time) <= Value(0)) return 0;
  return ((z_end - z_start) + grav * power(time, 2) / 2) / time;
}

double get_time_in_flight(double z_start, double z_end, double zspd, double g) {
  g = std::abs(g);
  if (zspd < 0) return std::sqrt(divide(std::abs(z_start - z_end), 0.5 * g));
  const double rise = divide(zspd, g);
  const double peak = z_start + zspd * zspd / (2 * g);
  return rise + std::sqrt(std::abs(peak - z_end) / (0.5 * g));
}

double get_movespd_dist_zspd_ht(double dist, double z_start, double z_end, double zspd) {
  if (Value(dist) == Value(0)) return 0;
  const double t = get_time_in_flight(z_start, z_end, zspd, real(GRAVITY));
  if (Value(t) == Value(0)) return 0;
  return dist / t;
}

double get_zspeed_dist_movespd_ht(double dist, double movespd, double z_start, double z_end,
                                  const Value& g) {
  return get_zspeed_for_time(dist / std::max(0.001, std::abs(movespd)), z_start, z_end, g);
}

double get_z_at_time(double time, double z_start, double zspd, const Value& g) {
  const double grav = gravity_or_default(g);
  return z_start + (zspd + (zspd - grav * time)) * 0.5 * time;
}

double get_dist_movspd_zspd(double movespd, double zspd) {
  return movespd * divide(2 * zspd, real(GRAVITY));
}

double get_movespd_dist_zsp(double dist, double zspd) {
  return divide(1, divide(2 * zspd, real(GRAVITY)) / std::max(dist, 1.0));
}

double get_zspeed_for_dist(double dist, double movespd) {
  return real(GRAVITY) * divide(dist, movespd) / 2;
}

double get_zspeed_for_dest(double dest_x, double dest_y, double movespd) {
  const Instance* me = self_instance_for("get_zspeed_for_dest");
  const double x = me ? me->x : 0, y = me ? me->y : 0;
  return get_zspeed_for_dist(point_distance(x, y, dest_x, dest_y), movespd);
}

}  // namespace skirmada
