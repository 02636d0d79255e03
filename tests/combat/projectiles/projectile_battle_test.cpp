// A round 1 battle from the real start-up, headless, in which the dudes launch a fireball, a
// bunga and a hammer on a timer: it runs to its end the same way for the same seed, and once the
// pools are warm it makes no further projectile or effect instances.

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/eff_explosion.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/combat/projectiles/o_bunga.h"
#include "src/combat/projectiles/o_construction_hammer.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/cave.h"
#include "src/zuvov/construction.h"
#include "src/zuvov/wizard.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/projectiles/pool_census.h"

using namespace engine;
using namespace skirmada;

namespace {

struct Outcome {
  double state = -1;
  int frames = 0;
  std::string hit_points;
  int launches = 0;
  std::vector<double> made;  // projectile and effect instances, running or parked, each frame
};

// Running and parked instances of the projectiles and of the explosions their landings spawn
// (the impacts, which every fighter's hit shows too, follow the melee, not the launches).
double projectile_instances() {
  return skirmada::testing::pooled_and_running(
      {o_fireball_object(), o_bunga_object(), o_construction_hammer_object(),
       eff_explosion_object()},
      {"fireballs", "i_bunga", "hammers", "explosions"});
}

class ProjectileBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  // Every 0.35 seconds of the battle's slowed clock each living dude casts, throws and tosses.
  static Outcome run(double seed) {
    skirmada::testing::round_one_launch(seed);
    Outcome out;
    double timer = 0;
    out.frames = skirmada::testing::round_one_fight([&] {
      out.made.push_back(projectile_instances());
      if (!(GAMEPLAY_STATE == Value(1))) return;
      timer += real(SLOMO_SECONDS);
      if (timer < 0.35) return;
      timer -= 0.35;
      with<o_combatant>(o_all_zuvov_object(), [&](o_combatant& d) {
        if (!d.alive) return;
        variable_instance_set(d.id, "fireball_dps_multiplier", 0.2);
        variable_instance_set(d.id, "hammer_damage", 0.2);
        variable_instance_set(d.id, "taunt_duration", 1);
        variable_instance_set(d.id, "taunt_radius", 100000);
        d.fireball_radius = 150;
        wizard_cast_fireball();
        bunga_perform(0.2);
        construction_throw_hammer();
        ++out.launches;
      });
    });
    out.state = GAMEPLAY_STATE.number();
    out.hit_points = skirmada::testing::round_one_hit_points();
    room_goto(room_user_transition());
    game_frames(1);
    // The room took every projectile and effect with it and the pools are empty.
    EXPECT_EQ(projectile_instances(), 0);
    return out;
  }
};

TEST_F(ProjectileBattle, RunsToItsEndTheSameForTheSameSeedWithFlatInstances) {
  const Outcome first = run(9);
  ASSERT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_GT(first.launches, 5);
  std::cout << "outcome " << first.state << " after " << first.frames << " frames, "
            << first.launches << " launches, at most "
            << *std::max_element(first.made.begin(), first.made.end()) << " instances\n";
  // Once the pools are warm (the first half of the battle), the later launches and landings are
  // served from them: never more instances than at the first half's peak.
  const auto half = first.made.begin() + static_cast<std::ptrdiff_t>(first.made.size() / 2);
  const double peak = *std::max_element(first.made.begin(), half);
  EXPECT_GT(peak, 0);
  EXPECT_LE(*std::max_element(half, first.made.end()), peak);
  const Outcome again = run(9);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.hit_points, first.hit_points);
  EXPECT_EQ(again.launches, first.launches);
}

}  // namespace
