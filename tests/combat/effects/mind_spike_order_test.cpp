// The mind-spike mark in a battle from the real start-up, on an enemy that steps before its mark
// (one of the battle's own enemies, marked by a mark new in this battle) and on one that steps
// after it (an enemy spawned mid-battle, marked by the same mark taken back from its pool): in
// both orders the mark is drawn just in front of its enemy while the enemy moves.

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_mind_spike.h"
#include "src/combat/o_combatant.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class MindSpikeOrder : public skirmada::testing::TrooperBattle {
 protected:
  // Whether the engine steps instance a before instance b.
  static bool steps_before(const Instance& a, const Instance& b) {
    int i = 0, at_a = -1, at_b = -1;
    with(all, [&](Instance& o) {
      if (&o == &a) at_a = i;
      if (&o == &b) at_b = i;
      ++i;
    });
    return at_a < at_b;
  }
  static eff_mind_spike* live_spike() {
    eff_mind_spike* found = nullptr;
    with<eff_mind_spike>(eff_mind_spike_object(), [&](eff_mind_spike& s) {
      if (s.active()) found = &s;
    });
    return found;
  }
  // Marks the enemy and moves it down the field by 40 units a frame (a walk or a knock): over
  // five frames the mark keeps one step in front of the enemy.
  static void expect_in_front_while_it_moves(o_combatant& enemy) {
    eff_spawn_mind_spike(enemy.id.value());
    eff_mind_spike* spike = live_spike();
    ASSERT_NE(spike, nullptr);
    for (int frame = 0; frame < 5; ++frame) {
      enemy.y += 40;
      game_frames(1);
      ASSERT_TRUE(spike->active());
      EXPECT_EQ(spike->depth, enemy.depth - 1) << "frame " << frame;
    }
  }
};

TEST_F(MindSpikeOrder, TheMarkStaysInFrontOfItsEnemyWhicheverStepsFirst) {
  start({"basic"}, {}, 2);
  park_enemies();
  o_combatant& first = *enemies().at(0);
  first.x = 0;
  first.y = -300;
  {
    SCOPED_TRACE("a mark newer than its enemy");
    expect_in_front_while_it_moves(first);
    EXPECT_TRUE(steps_before(first, *live_spike()));
  }
  // The mark runs out and goes back to its pool.
  ASSERT_TRUE(game_run_until([] { return live_spike() == nullptr; }, 60));
  game_frames(1);  // the battle object's begin step makes it available again
  const Value record = animal_generate(enemies().at(1)->combatant_struct["type"]);
  const Value spawned = enemy_spawn(record["id"], 0, -300);
  o_combatant* late = combatant_instance(spawned);
  ASSERT_NE(late, nullptr);
  {
    SCOPED_TRACE("an enemy spawned mid-battle, its mark from the pool");
    expect_in_front_while_it_moves(*late);
    EXPECT_TRUE(steps_before(*live_spike(), *late));
  }
}

}  // namespace
