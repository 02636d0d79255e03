// The warlock's class relics in a battle from the real start-up, owned through the relic
// registry: the Void Amethyst's longer Pact and roster line, the Uncanny Ledger's lifesteal, the
// Shadowy Funnel's and Pocket Obelisk's set-up fields, an Obelisk teleport with its buff within
// the first five seconds, the Velvet Robe's levelling of two warlocks' stores, and a Dark Wand crit
// during a Shadowy Funnel expulsion counted for the next one.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/damage_over_time.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/stat_template.h"
#include "tests/items/small_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class WarlockRelicsBattle : public skirmada::testing::SmallBattle {
 protected:
  static std::vector<o_combatant*> warlocks() {
    std::vector<o_combatant*> out;
    for (o_combatant* d : dudes()) {
      if (d->type == Value("warlock")) out.push_back(d);
    }
    return out;
  }
  static double field(const o_combatant& f, const char* name) {
    return real(variable_instance_get(f.id.value(), name));
  }
  static DamageOverTime& pact(const o_combatant& w) {
    return *struct_cast<DamageOverTime>(variable_instance_get(w.id.value(), "pact"));
  }
};

TEST_F(WarlockRelicsBattle, TheOwnedRelicsActOnTheWarlocksOfABattle) {
  battle(3, 3,
         {"r_uncanny_ledger", "r_velvet_robe", "r_pocket_obelisk", "r_shadowy_funnel",
          "r_void_amethyst"},
         [] {
           dude_generate("warlock");
           dude_generate("warlock");
         });
  const std::vector<o_combatant*> ws = warlocks();
  ASSERT_EQ(ws.size(), 2u);
  for (const o_combatant* w : ws) {
    EXPECT_EQ(field(*w, "pact_duration"), 6);  // 4 and the Amethyst's 2
    EXPECT_EQ(field(*w, "shadowy_funnel_hits"), 0);
    EXPECT_LE(field(*w, "pocket_obelisk_timestamp"), 0);
  }
  bool line = false;
  for (const Value& b : array_items(DUDE_TYPE_BONUSES["warlock"])) {
    line = line || b["id"] == Value("r_void_amethyst");
  }
  EXPECT_TRUE(line);
  EXPECT_GE(real(stat_template_get("warlock")["stats"]["lifesteal"]), 0.15 - 1e-9);
  // One warlock's store filled, the other's empty: at the next even second of battle the robe
  // levels them.
  take_damage(ws[0]->id.value(), enemies().front()->id.value(), 0.5 * hpmax(*ws[0]));
  ASSERT_GT(real(pact(*ws[0]).damage), 0);
  ASSERT_TRUE(game_run_until([] { return skirmada::testing::flashes("r_velvet_robe") > 0; }, 200));
  // The empty store took half (the ticks of the frame paid since part it again a little).
  const double a = real(pact(*ws[0]).damage), b = real(pact(*ws[1]).damage);
  EXPECT_GT(b, 0.75 * a);
  EXPECT_LT(b, 1.25 * a);
  // Within five seconds each warlock has tried a teleport, and the Obelisk's buff is on a dude.
  const double start = real(MATCH_TIMER_SLOMO);
  ASSERT_TRUE(game_run_until(
      [&] {
        for (const o_combatant* w : warlocks()) {
          if (field(*w, "pocket_obelisk_timestamp") <= 0) return false;
        }
        return true;
      },
      330));
  EXPECT_LT(real(MATCH_TIMER_SLOMO) - start, 5.1);
  int buffed = 0;
  for (const o_combatant* d : dudes()) {
    buffed += real(entity_get_buff_stacks(d->combatant_id, "r_pocket_obelisk")) > 0;
  }
  EXPECT_GE(buffed, 2);  // the warlock and his target at least
}

// A Dark Wand strike set off by a Shadowy Funnel expulsion lands as a critical hit: a direct crit
// of the warlock, counted towards the funnel's next expulsion, while the crit just expelled is
// spent.
TEST_F(WarlockRelicsBattle, AWandCritDuringAFunnelExpulsionCountsTowardsTheNext) {
  battle(1, 3, {"r_shadowy_funnel", "r_dark_wand"}, [] { dude_generate("warlock"); });
  skirmada::testing::tune("r_dark_wand", "chance", 1);
  ASSERT_EQ(warlocks().size(), 1u);
  o_combatant& w = *warlocks().front();
  for (o_combatant* e : enemies()) {
    e->evasion_realtime = 0;
    e->crit_weakness_realtime = 0;
  }
  w.miss_chance_realtime = 0;
  w.crit_chance_realtime = 1;  // every wand strike a critical hit
  variable_instance_set(w.id.value(), "pact_expel_chance", 0);
  pact(w).change(100 - real(pact(w).damage));
  variable_instance_set(w.id.value(), "shadowy_funnel_hits", 1);
  relic_get("r_shadowy_funnel")["effects"]["on_step_warlock"](w.id.value());
  EXPECT_NEAR(real(pact(w).damage), 75, 1e-6);
  EXPECT_EQ(field(w, "shadowy_funnel_hits"), 1);
}

}  // namespace
