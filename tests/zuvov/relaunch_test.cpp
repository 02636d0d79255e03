// A second launch in the same process: the buff definitions that the viking and the pirate share
// with every fighter they lend a buff to, after a battle with the relics that change them, come
// back as the program's load builds them, not as the last battle left them; and the registries of
// dude and enemy types, changed in between, build every type's stat template again.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/pirate.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/warrior_zuvov.h"
#include "tests/zuvov/started_game.h"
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

class RegistriesRelaunch : public skirmada::testing::StartedGameTest {};

TEST_F(RegistriesRelaunch, ALaunchAfterATypeListChangedBuildsEveryTemplateAgain) {
  struct Case {
    const char* what;
    Value* ids;
    Value (*type_get)(const Value&);
  };
  const Case cases[] = {{"dude types", &DUDE_TYPE_IDS, &dude_type_get},
                        {"enemy types", &ANIMAL_TYPE_IDS, &animal_type_get}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value type = c.ids->at(0);
    ASSERT_TRUE(stat_template_get(type).is_struct_value());
    // The list no longer names the types whose templates stand (a tool or test changed it).
    *c.ids = array_create(0);
    launch();
    const auto* t = struct_cast<StatTemplate>(stat_template_get(type));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->source_struct.same(c.type_get(type)));
  }
}

}  // namespace
