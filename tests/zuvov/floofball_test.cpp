// The Floofball through the real start-up: balls made by a fighter that carries the Mutant's
// variables, their pending healing in FLOOFBALL_HEALING, their place on the host's circle, the
// burst with its relic effects, and the ends of a ball whose host or caster goes.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/effects/eff_tape_measure_hit.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "tests/support/engine_error_text.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Floofball : public skirmada::testing::TrooperBattle {
 protected:
  // A battle of two regular dudes: the first carries the Mutant's variables (his ball healing 1,
  // four balls a dude) and makes the balls, the second is their host.
  void SetUp() override {
    start({"basic", "basic"}, {}, 4);
    park_enemies();
    caster_ = &fighter("basic", 0);
    host_ = &fighter("basic", 1);
    caster_->set("mutant_ball_healing", 1);
    caster_->set("mutant_ball_max", 4);
    caster_->set("mutant_balls_burst", 0);
    caster_->damage_realtime = 50;
    host_->x = 2000;
    host_->y = 1200;
  }
  // Attaches n balls to the host (the caster is kept out of the choice while they are made).
  std::vector<o_mutant_ball*> balls_on_host(int n) {
    const double kept = hp(*caster_);
    caster_->record()->hp = 0;
    for (int i = 0; i < n; ++i) with(caster_->id.value(), [] { mutant_create_ball(); });
    caster_->record()->hp = kept;
    return host_balls();
  }
  std::vector<o_mutant_ball*> host_balls() const {
    std::vector<o_mutant_ball*> out;
    const Value list = instance_get<o_dude>(host_->id.value())->mutant_balls;
    for (double i = 0; i < ds_list_size(list); ++i) {
      out.push_back(instance_get<o_mutant_ball>(ds_list_find_value(list, i)));
    }
    return out;
  }
  double pending() const {
    const Value v = ds_map_find_value(FLOOFBALL_HEALING, host_->combatant_id);
    return v.is_undefined() ? -1 : real(v);
  }
  static void burst(o_mutant_ball* b) {
    with(b->id.value(), [b] { b->_mutant_ball_detonate(); });
  }
  static void steps(const std::vector<o_mutant_ball*>& balls) {
    for (o_mutant_ball* b : balls) b->on_step();
  }
  o_combatant* caster_ = nullptr;
  o_combatant* host_ = nullptr;
};

// 50 damage, surge 1.2, resistance 0.25: 45 shown, and the burst asks for 50, which the healing
// service turns into the same 45.
TEST_F(Floofball, ABallShowsTheHealingItsBurstWillGive) {
  std::vector<o_mutant_ball*> b = balls_on_host(1);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0]->caster, caster_->id.value());
  EXPECT_EQ(b[0]->target_combatant_id, host_->combatant_id);
  EXPECT_EQ(b[0]->zinc_finger_bonus, 0.3);
  host_->healing_surge_realtime = 1.2;
  host_->healing_resistance_realtime = 0.25;
  steps(b);
  EXPECT_NEAR(pending(), 45, 1e-9);
  EXPECT_NEAR(b[0]->healing_adjustment_cooldown, 0.2 - real(SLOMO_SECONDS), 1e-9);
  EXPECT_EQ(COMBATANT_TYPE_HP_CHANGED["basic"], Value(true));
  set_hp(*host_, 0.5);
  const double before = hp(*host_);
  burst(b[0]);
  EXPECT_NEAR(hp(*host_) - before, 45, 1e-6);
  EXPECT_TRUE(b[0]->finished);
  EXPECT_TRUE(host_balls().empty());
  EXPECT_EQ(instance_number(eff_tape_measure_hit_object()), 1);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("basic", "healing_done", "mutant_ball"),
      0);
  // The next End Step pools the ball and withdraws its 45.
  b[0]->on_end_step();
  EXPECT_EQ(pending(), -1);
  // A finished ball bursts no more.
  burst(b[0]);
  EXPECT_NEAR(hp(*host_) - before, 45, 1e-6);
}

// Two balls of 40 give an entry of 80; once both are gone the dude has no entry at all.
TEST_F(Floofball, TheEntryIsTheSumOfTheLiveBallsAndGoesWithThem) {
  caster_->damage_realtime = 40;
  std::vector<o_mutant_ball*> b = balls_on_host(2);
  ASSERT_EQ(b.size(), 2u);
  steps(b);
  EXPECT_NEAR(pending(), 80, 1e-9);
  set_hp(*host_, 0.5);
  mutant_ball_check(*host_);
  EXPECT_TRUE(b[0]->finished && b[1]->finished);
  EXPECT_NEAR(pending(), 80, 1e-9);  // withdrawn by the End Steps, not by the burst
  b[1]->on_end_step();
  EXPECT_NEAR(pending(), 40, 1e-9);
  b[0]->on_end_step();
  EXPECT_FALSE(ds_map_exists(FLOOFBALL_HEALING, host_->combatant_id));
  // Withdrawing more than the entry holds is the invariant broken: a catchable error.
  std::vector<o_mutant_ball*> c = balls_on_host(1);
  steps(c);
  ds_map_replace(FLOOFBALL_HEALING, host_->combatant_id, 10);
  EXPECT_EQ(skirmada::testing::engine_error_text([&] { c[0]->_adjust_healing_display(0); }),
            "Can't go below 0 healing.");
  // A residue within the engine's tolerance below zero counts as zero: the entry goes.
  ds_map_replace(FLOOFBALL_HEALING, host_->combatant_id, c[0]->current_healing - 0.000005);
  EXPECT_NO_THROW(c[0]->_adjust_healing_display(0));
  EXPECT_FALSE(ds_map_exists(FLOOFBALL_HEALING, host_->combatant_id));
}

// The check bursts from the last ball to the first and stops once the host is at 95 % or more.
TEST_F(Floofball, TheCheckBurstsFromTheLastUntilTheHostIsWell) {
  std::vector<o_mutant_ball*> b = balls_on_host(3);
  ASSERT_EQ(b.size(), 3u);
  set_hp(*host_, 0.96);
  mutant_ball_check(*host_);
  EXPECT_EQ(host_balls().size(), 3u);
  // 50 of a 100-point dude: one burst from 0.5 is not enough, two are.
  set_hp(*host_, 0.4);
  mutant_ball_check(*host_);
  EXPECT_FALSE(b[0]->finished);
  EXPECT_TRUE(b[1]->finished);
  EXPECT_TRUE(b[2]->finished);
  EXPECT_EQ(host_balls().size(), 1u);
}

// Three balls sit 120 degrees apart and turn with the host's clock; when one goes for good the
// other two sit 180 degrees apart from the next End Step on.
TEST_F(Floofball, BallsShareTheHostsCircleEvenly) {
  std::vector<o_mutant_ball*> b = balls_on_host(3);
  host_->timer = 1.5;
  for (o_mutant_ball* x : b) x->on_end_step();
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(b[i]->directional_offset, 120 * i + 90, 1e-9);
  set_hp(*host_, 0.99);
  burst(b[1]);
  b[1]->on_end_step();
  b[0]->on_end_step();
  b[2]->on_end_step();
  EXPECT_NEAR(b[2]->directional_offset - b[0]->directional_offset, 180, 1e-9);
  // The flight lands on the circle 0.4 s after creation: radius plus the host's, squashed in y.
  b[0]->spawn_timer = 0.4;
  b[0]->on_end_step();
  const double r = b[0]->radius + host_->radius;
  EXPECT_NEAR(b[0]->x, host_->x + lengthdir_x(r, b[0]->directional_offset), 1e-6);
  EXPECT_NEAR(b[0]->y,
              host_->y + lengthdir_y(r, b[0]->directional_offset) * real(ARENA_RATIO) * 0.5, 1e-6);
  EXPECT_EQ(b[0]->z, host_->z + 100);
  EXPECT_EQ(b[0]->depth, -b[0]->y);
}

// With Zinc Finger's roll won the ball stays, shows 1.3 times the healing and credits its next
// heal to the relic.
TEST_F(Floofball, ZincFingerRegrowsTheBallWithMoreHealing) {
  relic_get_variables("r_zinc_finger").set("chance", 1);
  own("r_zinc_finger");
  std::vector<o_mutant_ball*> b = balls_on_host(1);
  set_hp(*host_, 0.2);
  burst(b[0]);
  EXPECT_FALSE(b[0]->finished);
  EXPECT_EQ(b[0]->num_regrows, 1);
  EXPECT_EQ(host_balls().size(), 1u);
  b[0]->healing_adjustment_cooldown = 0;
  b[0]->on_step();
  EXPECT_NEAR(pending(), 65, 1e-9);
  set_hp(*host_, 0.1);
  const double before = hp(*host_);
  burst(b[0]);
  EXPECT_NEAR(hp(*host_) - before, 65, 1e-6);
  EXPECT_NEAR(
      scoreboard_stat_get_total_for_dude_type_and_source("basic", "healing_done", "r_zinc_finger"),
      65, 1e-6);
  EXPECT_EQ(instance_number(eff_tape_measure_hit_object()), 2);  // a flash on every burst
}

// A caster gone: nothing pending, no burst. A host gone: finished, pending gone next End Step.
TEST_F(Floofball, ABallWhoseCasterOrHostGoesHealsNoMore) {
  std::vector<o_mutant_ball*> b = balls_on_host(1);
  steps(b);
  EXPECT_NEAR(pending(), 50, 1e-9);
  with(caster_->id.value(), [] { instance_destroy(); });
  b[0]->healing_adjustment_cooldown = 0;
  b[0]->on_step();
  EXPECT_EQ(pending(), -1);
  set_hp(*host_, 0.2);
  const double before = hp(*host_);
  burst(b[0]);
  EXPECT_EQ(hp(*host_), before);
  EXPECT_FALSE(b[0]->finished);
  b[0]->on_end_step();
  EXPECT_FALSE(b[0]->finished);
  with(host_->id.value(), [] { instance_destroy(); });
  b[0]->on_end_step();
  EXPECT_TRUE(b[0]->finished);
}

// The balls go to the dude with the fewest, the most injured first among equals, up to the
// caster's maximum per dude.
TEST_F(Floofball, BallsGoToTheDudeWithTheFewest) {
  caster_->set("mutant_ball_max", 1);
  set_hp(*caster_, 0.9);
  set_hp(*host_, 0.3);
  auto make = [&] { with(caster_->id.value(), [] { mutant_create_ball(); }); };
  make();
  EXPECT_EQ(host_balls().size(), 1u);
  make();
  EXPECT_EQ(ds_list_size(instance_get<o_dude>(caster_->id.value())->mutant_balls), 1);
  make();
  EXPECT_EQ(instance_number(o_mutant_ball_object()), 2);
}

}  // namespace
