// The relic registry after the real start-up, headless: the universal relics in their order with
// their texts, tuning values and requirements.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/items/relics.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {
namespace {

using engine::Value;

// Checks the relic registry as a real launch leaves it. SetUp launches and asserts that the user
// transition was entered; a failure there keeps the test body from running. The tests then read
// the registry, the relic structs and the loaded texts without acquiring a relic or starting a
// battle. TearDown resets the engine, so the next test starts from its own launch.
class UniversalRelics : public ::testing::Test {
 protected:
  void SetUp() override {
    fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
  void TearDown() override { engine::engine_reset(); }
};

TEST_F(UniversalRelics, StartUpDefinesTheTwentyFourInOrder) {
  const std::vector<std::string> expected = {
      "caboose",      "winged_shoes",   "pumpkin_latte",       "dudeplicator",    "captains_hat",
      "helmet",       "smelling_salts", "motivational_poster", "healthcare",      "bonfire",
      "living_will",  "death_rattle",   "keep_calm_poster",    "half_full_glass", "bloody_talisman",
      "bean_burrito", "ancient_sword",  "black_sheep",         "fairy_ring",      "loaded_dice",
      "loyalty_card", "mobius_strip",   "r_cosmic_geode",      "r_ion_storm"};
  // At least, not exactly: further ids may follow the twenty-four. It is an ASSERT because the
  // loop below indexes RELIC_IDS by position.
  ASSERT_GE(engine::array_length(RELIC_IDS), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(engine::string(RELIC_IDS.at(static_cast<int>(i))), expected[i]) << i;
  }
}

TEST_F(UniversalRelics, TextsTuningAndRequirements) {
  const std::string headache = loctext("relic_dudeplicator_desc");
  // The placeholder is expected still in braces, since loctext returns the text unfilled; the
  // number behind it is checked separately below.
  EXPECT_NE(headache.find("reduces their price by {variables|discount|percent}."),
            std::string::npos)
      << headache;
  EXPECT_EQ(loctext("relic_dudeplicator_name"), "Splitting Headache");
  EXPECT_EQ(loctext("relic_black_sheep_roster_text"), "Taunts on Battle Start");
  // The sort key is "relics/" followed by the text's own key.
  EXPECT_EQ(engine::struct_get(LOCTEXT->info, "relic_black_sheep_roster_text")["sort_key"],
            Value("relics/relic_black_sheep_roster_text"));
  EXPECT_EQ(relic_get_variables("dudeplicator")["discount"], Value(0.5));
  EXPECT_EQ(relic_get_variables("r_cosmic_geode")["extra_radius"], Value(1));
  EXPECT_EQ(relic_get("loyalty_card")["requirements"]["week"], Value(6));
  EXPECT_EQ(relic_get("mobius_strip")["requirements"]["week"], Value(6));
  EXPECT_EQ(relic_get("r_ion_storm")["requirements"]["week"], Value(8));
  // A relic without requirements has the field undefined, not an empty struct.
  EXPECT_TRUE(relic_get("caboose")["requirements"].is_undefined());
  EXPECT_EQ(relic_get("black_sheep")["positional"], Value(true));
  EXPECT_EQ(relic_get("bonfire")["positional"], Value(false));
  // The six relics whose icon sprites the asset registry knows by name show them.
  for (const char* id : {"winged_shoes", "fairy_ring", "loaded_dice", "mobius_strip",
                         "r_cosmic_geode", "r_ion_storm"}) {
    // 0 counts as a valid sprite index; a negative one fails.
    EXPECT_GE(relic_get(id)["icon"].number(), 0) << id;
  }
  const std::string healthcare = loctext("relic_healthcare_desc");
  // A search backwards from position 0 can match only at the very start, so this tests the opening
  // and leaves the rest of the text free.
  EXPECT_EQ(healthcare.rfind("All Zarav gain {variables|hp_bonus|percent} [c:g]", 0), 0u)
      << healthcare;
}

}  // namespace
}  // namespace skirmada::testing
