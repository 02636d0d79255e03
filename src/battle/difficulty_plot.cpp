/*
 * Walks the rounds in order, prints the budgets of each and, where a challenge budget exists,
 * scans the enemy ids for the closest difficulty. The scan reads the table init_animal_types
 * builds, so that has to run first. With an empty id list the scan prints its starting values.
 */
#include "src/battle/difficulty_plot.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/struct.h"
#include "src/battle/animal_type.h"
#include "src/battle/matchup.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int kLastRound = 120;
constexpr double kFarAway = 1000000;

}  // namespace

void difficulty_plot_spawn() {
  for (int round = 1; round <= kLastRound; ++round) {
    const bool boss = round % 20 == 0 || round >= 100;
    const Value entry = struct_create({{"round_number", round}});
    if (boss) {
      entry.set("normal", undefined);
      entry.set("challenge", undefined);
      // Round 100 is scored as round 140, round 80 as itself.
      entry.set("boss", round_get_difficulty_score(round * (round >= 100 ? 1.4 : 1), true));
    } else {
      const double normal = round_get_difficulty_score(round, false);
      entry.set("normal", normal);
      entry.set("challenge", normal * 1.5);
      entry.set("boss", undefined);
    }
    echo("Round", round, ":", entry);
    if (entry["challenge"].is_undefined()) continue;
    const double target = 0.7 * real(entry["challenge"]);
    Value nearest = "";
    double nearest_diff = kFarAway;
    const Value ids = ANIMAL_TYPE_IDS;
    for (const Value& id : array_items(ids)) {
      // A type starting at week 95 stays a candidate, one at 100 is skipped.
      if (real_ge(real(animal_type_get(id)["starting_week"]), 100)) continue;
      const double d = std::abs(real(animal_type_get_difficulty(id)) - target);
      // Strictly less, so a tie keeps the earlier id.
      if (real_lt(d, nearest_diff)) {
        nearest = id;
        nearest_diff = d;
      }
    }
    echo("  Nearest entourage enemy:", nearest, "with difference of", nearest_diff);
  }
}

}  // namespace skirmada
