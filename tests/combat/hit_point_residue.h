#pragma once
// Hit points that a hit of exactly their number does not take to 0 exactly. A fighter's hit
// points change from his fraction of his maximum times that maximum, which rounds above the
// hit points themselves for some numbers: the hit leaves a residue far within the engine's
// tolerance of 0, which the damage pipeline books as a kill and the alive flag reads as down.

#include <gtest/gtest.h>

#include "engine/core/value.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"

namespace skirmada::testing {

// The first of a thousand evenly spaced shares of the maximum that the round trip through the
// fraction leaves above itself (0 when there is none, which no maximum of the game gives).
inline double hit_points_leaving_a_residue(double hpmax) {
  for (int k = 999; k >= 1; --k) {
    const double h = hpmax * k / 1000;
    if ((h / hpmax) * hpmax - h > 0) return h;
  }
  return 0;
}

// The same for shares that the round trip gives back exactly, so that the hit leaves 0.
inline double hit_points_leaving_nothing(double hpmax) {
  for (int k = 999; k >= 1; --k) {
    const double h = hpmax * k / 1000;
    if ((h / hpmax) * hpmax - h == 0) return h;
  }
  return 0;
}

// Sets the fighter at such hit points and hits him, unavoidably, for exactly as many, from the
// source: the pipeline books the kill and he is left with the residue.
inline void hit_leaving_a_residue(o_combatant& f, const engine::Value& source) {
  const double hpmax = f.combatant_struct["stats"]["hpmax"].number();
  const double h = hit_points_leaving_a_residue(hpmax);
  ASSERT_GT(h, 0);
  combatant_hp_set(f.combatant_struct, h);
  take_damage(f.id.value(), source, h, false, "r_laughing_gas");
  ASSERT_GT(f.record_hp(), 0);
  ASSERT_LT(f.record_hp(), 0.00001);
  ASSERT_FALSE(f.alive);
}

}  // namespace skirmada::testing
