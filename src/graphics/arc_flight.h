#pragma once
// Arcs of thrown and lobbed things: a constant horizontal speed along the ground while the
// height z above the ground point follows z(t) = z0 + zspd t - g t^2 / 2 (zspd positive upward,
// g a positive downward acceleration, GRAVITY unless given). Heights and distances in room
// pixels, speeds per second, times in seconds. Pure functions of their arguments and GRAVITY.

#include "engine/core/value.h"

namespace skirmada {

// The vertical speed that leaves z_start and is at z_end after time; 0 for a time of 0 or less.
double get_zspeed_for_time(double time, double z_start, double z_end,
                           const engine::Value& g = engine::undefined);
// The time until a thing leaving z_start with vertical speed zspd comes down through z_end
// (|g| is used). A downward speed counts as a fall from rest; a z_end above the peak gives the
// fall of the same depth below the peak.
double get_time_in_flight(double z_start, double z_end, double zspd, double g);
// The horizontal speed covering dist during that flight (under GRAVITY); 0 when dist or the
// flight time is 0.
double get_movespd_dist_zspd_ht(double dist, double z_start, double z_end, double zspd);
// The vertical speed for a flight of dist at movespd (its sign ignored; at least 0.001).
double get_zspeed_dist_movespd_ht(double dist, double movespd, double z_start, double z_end,
                                  const engine::Value& g = engine::undefined);
// The height after time.
double get_z_at_time(double time, double z_start, double zspd,
                     const engine::Value& g = engine::undefined);
// Hops that leave and land at one height, under GRAVITY: the distance covered at movespd with
// vertical speed zspd; the horizontal speed covering dist (raised to at least 1); the vertical
// speed for dist at movespd; and that for the distance from the calling instance to a point.
double get_dist_movspd_zspd(double movespd, double zspd);
double get_movespd_dist_zsp(double dist, double zspd);
double get_zspeed_for_dist(double dist, double movespd);
double get_zspeed_for_dest(double dest_x, double dest_y, double movespd);

}  // namespace skirmada
