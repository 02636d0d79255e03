// The toddler enemy's look by the accessibility setting, from the real start-up: names, body
// sprite and icon switch between toddlers and teddy bears; the id, stats, sounds and smear stay,
// the Vozezer keeps the toddler's sprites, and an enemy record keeps the look it was made with.

#include "src/battle/enemies/toddler_style.h"

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/world/game.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/settings/setting_values.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/text/loctext.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

class ToddlerStyle : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  void TearDown() override { engine_reset(); }
  static Value toddler() { return animal_type_get("toddler"); }
};

TEST_F(ToddlerStyle, TheSettingSwapsNamesAndLookOnlyAndSwitchesBackExactly) {
  const Value t = toddler();
  const Value sprite = t["sprite"], icon = t["icon"], smear = t["smear_sprite"];
  const Value hit_sounds = t["hit_sounds"], stats = t["stats"];
  const Value vozezer = animal_type_get("vozezer");
  const Value vozezer_sprite = vozezer.is_struct_value() ? vozezer["sprite"] : Value();
  EXPECT_EQ(animal_type_get_name("toddler"), "Toddler");
  // A record made in the toddler style keeps its look after the change.
  const Value before = animal_generate("toddler");

  setting_set_value("toddlers", 0);
  settings_interpret();
  EXPECT_EQ(TODDLER_STYLE, Value(0));
  EXPECT_EQ(animal_type_get_name("toddler"), "Teddy Bear");
  EXPECT_EQ(animal_type_get_name("toddler", 2), "Teddy Bears");
  for (const char* key : {"name_plural", "name_few", "name_many"}) {
    EXPECT_EQ(loctext(engine::string(t[key])), "Teddy Bears") << key;
  }
  EXPECT_EQ(t["id"], Value("toddler"));
  EXPECT_EQ(t["sprite"], asset_get_index("sp_enemy_teddy"));
  EXPECT_EQ(t["icon"], asset_get_index("sp_icon_anim_teddy"));
  EXPECT_NE(t["sprite"], sprite);
  EXPECT_EQ(t["smear_sprite"], smear);
  EXPECT_EQ(t["hit_sounds"], hit_sounds);
  EXPECT_EQ(t["stats"], stats);
  if (vozezer.is_struct_value()) {
    EXPECT_EQ(vozezer["sprite"], vozezer_sprite);
  }
  EXPECT_EQ(before["sprite"], sprite);
  EXPECT_EQ(animal_generate("toddler")["sprite"], t["sprite"]);

  // Any style but 1 is the teddy bears; 1 within the engine's tolerance is the toddlers.
  struct Case {
    Value style;
    const char* name;
  };
  for (const Case& c :
       {Case{Value(2), "Teddy Bear"}, Case{Value("1"), "Teddy Bear"},
        Case{Value(0.999995), "Toddler"}, Case{Value(1), "Toddler"}, Case{Value(1), "Toddler"}}) {
    TODDLER_STYLE = c.style;
    toddler_style_refresh();
    EXPECT_EQ(animal_type_get_name("toddler"), c.name) << engine::string(c.style);
  }
  EXPECT_EQ(t["name"], Value("enemy_toddler_name"));
  EXPECT_EQ(t["name_few"], Value("enemy_toddler_name_few"));
  EXPECT_EQ(t["sprite"], sprite);
  EXPECT_EQ(t["icon"], icon);
  EXPECT_EQ(animal_type_get_name("toddler", 3), "Toddlers");
}

TEST_F(ToddlerStyle, TheTeddyBearAndValueTextsCarryTheirNotes) {
  EXPECT_EQ(loctext("svt_teddybears"), "Teddy Bears");
  EXPECT_EQ(loctext("svt_toddlers"), "Toddlers");
  EXPECT_EQ(loctext("enemy_teddybear_name_few"), "Teddy Bears");
  EXPECT_EQ(struct_get(LOCTEXT->info, "svt_teddybears")["description"],
            Value("The name of the setting value for swapping Toddlers with Teddy Bears."));
  EXPECT_EQ(struct_get(LOCTEXT->info, "enemy_teddybear_name_plural")["description"],
            Value("'Other' (plural) name of the enemy type: Teddy Bear"));
}

}  // namespace
