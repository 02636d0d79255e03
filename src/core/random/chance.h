#pragma once
// Chance rolls and random spread on the engine's own generator (seeded from the clock at
// start-up, so these draws are not reproducible; reproducible draws use UniversalRNG).

#include "engine/core/value.h"

namespace skirmada {

// Whether a chance given as a fraction comes up. At or below 0 it is false and at or above 1
// true, both without drawing (within the engine's tolerance: 0.000005 is false, 0.999995
// true); otherwise one draw of random(1) decides. A chance that is no number draws and fails.
bool random_roll(const engine::Value& chance);
// The same for a chance held as a C++ real (a fighter's chance members), with the same
// tolerance and the same draw, without making a Value of it.
bool random_roll(double chance);

// A chance per second turned into a chance for this frame: the plain product of the chance and
// the frame's seconds, on the slowed clock (SLOMO_SECONDS) unless slow_motion is given false,
// else on the real clock (SECONDS_SINCE_UPDATE). While SPD is 0 the slowed roll is false without
// a draw.
bool random_per_second(const engine::Value& chance,
                       const engine::Value& slow_motion = engine::undefined);

// value times random_multiplier(spread). With the value alone the spread is 0.1; a spread that
// is given is used as it is, undefined included (which raises the engine's arithmetic error).
engine::Value vary(const engine::Value& value);
engine::Value vary(const engine::Value& value, const engine::Value& spread);

// The mean of two draws of random_range(1 - spread, 1 + spread): between 1 - |spread| and
// 1 + |spread|, peaking at 1; exactly 1 for a spread of 0.
double random_multiplier(const engine::Value& spread);

// Two whole values combined: when they differ by exactly 1 (no tolerance), (the larger + 1)
// mod count; otherwise their average rounded, halves to even. count is read only in the first
// case.
engine::Value mix_values(const engine::Value& first, const engine::Value& second,
                         const engine::Value& count = engine::undefined);

}  // namespace skirmada
