// A wizard and a cleric in a battle from the real start-up: the wizard's Fireballs land and are
// credited to the Fireball, the Everburning Torch grants a quarter of his health at his first
// cast, the cleric's Divine Pulse heals a wounded dude with Holy Water's part credited to the
// relic, and the same launch gives the same battle. The Enchanted Girdle's teleport of a wizard
// felled while he was thrown leaves him standing where he landed.

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/scoreboard.h"
#include "src/combat/projectiles/o_fireball.h"
#include "src/combat/temporary_hp.h"
#include "src/zuvov/dude.h"
#include "tests/items/small_battle.h"
#include "tests/zuvov/child_process.h"

using namespace engine;
using namespace skirmada;

namespace {

class WizardClericBattle : public skirmada::testing::SmallBattle {
 protected:
  static o_combatant* of_type(const char* type) {
    for (o_combatant* d : dudes()) {
      if (d->type == Value(type)) return d;
    }
    return nullptr;
  }
  static double booked(const char* type, const char* stat, const char* source) {
    const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
  static void start() {
    battle(2, 3, {"r_everburning_torch", "r_holy_water"}, [] {
      dude_generate("wizard");
      dude_generate("cleric");
    });
  }
};

TEST_F(WizardClericBattle, FireballsLandAndThePulseHealsTheWounded) {
  start();
  o_combatant* wizard = of_type("wizard");
  o_combatant* cleric = of_type("cleric");
  ASSERT_NE(wizard, nullptr);
  ASSERT_NE(cleric, nullptr);
  // The first cast comes within the first interval (3 s plus 0.1).
  ASSERT_TRUE(game_run_until([] { return instance_number(o_fireball_object()) > 0; }, 200));
  EXPECT_NEAR(combatant_get_temp_hp_value(wizard->combatant_id), 0.25 * hpmax(*wizard), 1e-6);
  ASSERT_TRUE(
      game_run_until([] { return booked("wizard", "damage_dealt", "w_fireball") > 0; }, 300));
  // A dude wounded to half: the pulse centres on him (the most injured) within one interval.
  o_combatant* wounded = nullptr;
  for (o_combatant* d : dudes()) {
    if (d->type == Value("basic")) wounded = d;
  }
  ASSERT_NE(wounded, nullptr);
  set_fraction(*wounded, 0.5);
  const double before = wounded->record_hp();
  ASSERT_TRUE(game_run_until([&] { return wounded->record_hp() > before + 1; }, 130));
  EXPECT_GT(booked("cleric", "healing_done", "cleric_pulse"), 0);
  // Holy Water's part of a heal on a dude at half health is half the pulse's own.
  const double water = booked("cleric", "healing_done", "r_holy_water");
  EXPECT_GT(water, 0);
  EXPECT_LT(water, booked("cleric", "healing_done", "cleric_pulse") + 1e-9);
}

TEST_F(WizardClericBattle, AWizardSavedByTheGirdleInMidThrowStaysWhereHeLands) {
  battle(2, 3, {"r_enchanted_girdle"}, [] { dude_generate("wizard"); });
  o_combatant* wizard = of_type("wizard");
  ASSERT_NE(wizard, nullptr);
  // Thrown, then felled in the air.
  wizard->get_thrown(0);
  game_frames(2);
  ASSERT_GT(wizard->z, 0);
  ASSERT_GT(wizard->knock_speed, 0);
  hit(*wizard, 2);
  ASSERT_EQ(wizard->record_hp(), 1);
  const double x = wizard->x, y = wizard->y;
  EXPECT_EQ(wizard->z, 0);
  EXPECT_EQ(wizard->stun_timer, 0);
  // No slide out of the throw: the frame after the teleport finds him at his spot.
  game_frames(1);
  EXPECT_EQ(wizard->knock_speed, 0);
  EXPECT_LT(std::hypot(wizard->x - x, wizard->y - y), 1);
}

TEST_F(WizardClericBattle, TheSameLaunchGivesTheSameBattle) {
  const auto trace = [] {
    return skirmada::testing::text_from_child_process([] {
      start();
      std::ostringstream out;
      for (int second = 0; second < 8; ++second) {
        game_frames(60);
        out << booked("wizard", "damage_dealt", "w_fireball") << ';'
            << booked("cleric", "healing_done", "cleric_pulse") << ';';
        for (o_combatant* e : enemies()) out << e->record_hp() << ';';
        out << '\n';
      }
      return out.str();
    });
  };
  const std::string first = trace();
  EXPECT_NE(first.find('\n'), std::string::npos);
  EXPECT_EQ(trace(), first);
  start();  // the launch that this test's tear-down leaves
}

}  // namespace
