#pragma once
// Frame-rate-aware smoothing and the classic easing curves (time, start, change, duration).
//
// Three functions read a clock: lerp_realtime the UI clock (TRELLANEFRAMES.seconds_delta),
// tween the engine's delta_time (uncapped), sine_wiggle the game clock GAME_SECONDS_PASSED.
// Comparisons are the engine's, within 0.00001.
//
// Each classic curve gives start at time 0 and start + change at time = duration, and evaluates
// its formula for any other time too (before 0 and past the duration alike), except
// ease_out_elastic, which gives start + change from the duration on. A duration of 0 gives
// start + change (the curve has already run its course).

#include "engine/core/value.h"

namespace skirmada {

// Moves from a toward b by an amount meant per 1/60 s, rescaled to the UI clock's last frame
// time dt: lerp(a, b, min(1, 60 * (1 - (1 - amount)^dt))). An amount of 1 or more (0.99999
// counts) gives b without reading the clock; before the UI registry exists dt is 0.
double lerp_realtime(double a, double b, double amount);
// b when |a - b| is at most the snap distance (a missing distance never snaps), else
// lerp_realtime.
double lerp_realtime_with_snap(double a, double b, double amount,
                               const engine::Value& snap_distance = engine::undefined);
// The step to add to current this frame: (target - current) * amount * 30 * delta_time / 1e6,
// kept within -|target - current| .. |target - current|.
double tween(double current, double target, double amount);
// centre + amplitude * sin(GAME_SECONDS_PASSED * angular speed + phase), in radians.
double sine_wiggle(double centre, double amplitude, double phase, double angular_speed);

double ease_in_quad(double time, double start, double change, double duration);
double ease_in_cubic(double time, double start, double change, double duration);
double ease_in_back(double time, double start, double change, double duration);
double ease_out_quadratic(double time, double start, double change, double duration);
double ease_out_cubic(double time, double start, double change, double duration);
double ease_inout_cubic(double time, double start, double change, double duration);
double ease_out_back(double time, double start, double change, double duration);
// start at time 0 or for a change of 0; start + change from the duration on; otherwise
// change * 2^(-10 u) * sin((u * duration - p / 4) * 2 pi / p) + change + start, p = 0.3 * duration.
double ease_out_elastic(double time, double start, double change, double duration);
double ease_out_bounce(double time, double start, double change, double duration);

}  // namespace skirmada
