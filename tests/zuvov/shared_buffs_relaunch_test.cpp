// The buff definitions that the viking and the pirate share with every fighter they lend a buff
// to, after a battle with the relics that change them, and at the next launch in the same
// process: the start-up builds them as the program's load does, not as the last battle left them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/warrior_zuvov.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class SharedBuffsRelaunch : public skirmada::testing::TrooperBattle {};

TEST_F(SharedBuffsRelaunch, ALaunchBuildsTheBuffsAsTheLoadDoesWhateverTheLastBattleLeft) {
  start({"viking", "pirate"}, {"grog", "lokis_arm", "wolfskin_cloak", "r_cutlass"}, 2);
  // The battle's set-up made both its relics' own.
  ASSERT_GT(real(VIKING_BERSERK_BUFF_STRUCT["duration"]), 1);
  ASSERT_TRUE(struct_exists(VIKING_BERSERK_BUFF_STRUCT, "icon"));
  ASSERT_GT(real(RUM_BUFF_STRUCT["stats"]["crit_chance"]), 0);
  engine_reset();
  skirmada::testing::round_one_launch(3);
  const Value berserk = VIKING_BERSERK_BUFF_STRUCT;
  const Value stats = berserk["stats"];
  struct Case {
    const char* what;
    Value got, load;
  };
  const Case cases[] = {
      {"berserk duration", berserk["duration"], 1},
      {"berserk attack speed", stats["attack_speed"], 0.5},
      {"berserk speed", stats["speed"], 0.5},
      {"berserk toughness", stats["toughness"], 0},
      {"berserk cleave", stats["cleave"], 0},
      {"berserk body", stats["visual_scale_modifier"], 0.15},
      {"berserk icon", struct_exists(berserk, "icon"), false},
      {"berserk name", struct_exists(berserk, "name"), false},
      {"rum fields", static_cast<double>(struct_get_names_list(RUM_BUFF_STRUCT).size()), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.load) << c.what;
}

}  // namespace
