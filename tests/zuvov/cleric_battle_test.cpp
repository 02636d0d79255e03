// The cleric's Divine Pulse in a battle from the real start-up, with Protective Cloak owned: the
// temporary health it hands out is a share of the DPS of the dude the pulse centres on.

#include <gtest/gtest.h>

#include <vector>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/o_combatant.h"
#include "tests/zuvov/class_battle_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class ClericBattle : public skirmada::testing::ClassBattleTest {
 protected:
  // Brings the fighter beside the given point, well inside the pulse's radius.
  static void place(o_combatant& f, double x, double y) {
    f.x = x;
    f.y = y;
    instance_note_moved(f);
  }
  // Runs the battle until the cleric's next pulse has been cast.
  static void pulse_once(o_combatant& cleric) {
    variable_instance_set(cleric.id.value(), "cleric_heal_timer", 0.0001);
    game_frames(1);
  }
};

TEST_F(ClericBattle, TheCloakGivesAShareOfTheDpsOfTheDudeThePulseCentresOn) {
  start_battle({"cleric", "electrician", "mummy"}, {"r_protective_cloak"}, 5);
  o_combatant& cleric = fighter("cleric");
  o_combatant& centre = fighter("electrician");
  o_combatant& other = fighter("mummy");
  place(cleric, centre.x + 60, centre.y);
  place(other, centre.x - 60, centre.y);
  // The electrician alone is wounded, so the pulse centres on him.
  wound(centre, 0.4);
  ASSERT_GT(centre.dps_realtime, cleric.dps_realtime * 1.1);
  ASSERT_LT(other.dps_realtime, cleric.dps_realtime * 0.9);
  pulse_once(cleric);
  const double share = centre.dps_realtime * 0.2;
  for (const o_combatant* f : {&centre, &other, &cleric}) {
    EXPECT_NEAR(temp_health(*f), share, 1e-6) << engine::string(f->type);
  }
}

}  // namespace
