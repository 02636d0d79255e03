// The words and colours of the collectible states, with the game's texts and tier values from the
// real start-up: each state's title, text colour and explanation, the fall-back for any other
// value, and the gold explanation's round by the tier asked for.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/value.h"
#include "engine/platform/platform_sdl.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/run/tiers.h"
#include "tests/meta/meta_screen_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class CollectibleStateTexts : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(meta_screen_open(platform_)); }
  void TearDown() override {
    tier_set(1);
    started_screen_close();
  }
  OffscreenPlatform platform_;
};

TEST_F(CollectibleStateTexts, TitlesColoursAndTheFallBack) {
  struct Case {
    Value state;
    const char* title;
    double colour;
  };
  for (const Case& c :
       {Case{"discovered", "Discoveries", 13887992}, Case{"silver_star", "Silver Stars", 10858101},
        Case{"gold_star", "Gold Stars", 2203876}, Case{"none", "NO IDEA", 13887992},
        Case{"Gold_Star", "NO IDEA", 13887992}, Case{undefined, "NO IDEA", 13887992}}) {
    SCOPED_TRACE(engine::string(c.state));
    EXPECT_EQ(collectible_state_get_title(c.state), c.title);
    EXPECT_EQ(collectible_state_get_text_color(c.state), c.colour);
  }
  EXPECT_EQ(collectible_state_get_explainer_text("none"), "NO IDEA");
  EXPECT_EQ(collectible_state_get_explainer_text("discovered"),
            "Discover Collectibles by acquiring them during a run!");
}

TEST_F(CollectibleStateTexts, TheStarExplanationsNameTheirRoundsAndRosterSizes) {
  // The one silver round of every tier.
  const std::string silver =
      "Earn Silver Stars for Relics and Trinkets by beating Round 60 with them, and for Zarav by "
      "beating Round 60 with at least 10 on your team.";
  const auto gold = [](const std::string& round) {
    return "Earn Gold Stars for Relics and Trinkets by beating Round " + round +
           " with them, and for Zarav by beating Round " + round +
           " with at least 15 on your team.";
  };
  for (double current : {1.0, 3.0}) {
    SCOPED_TRACE(current);
    tier_set(current);
    for (double tier : {1.0, 2.0, 3.0}) {
      EXPECT_EQ(collectible_state_get_explainer_text("silver_star", tier), silver);
    }
    // Tier 2's winning round whichever tier the run is on.
    EXPECT_EQ(collectible_state_get_explainer_text("gold_star", 2), gold("110"));
    // Without a tier: the current one's.
    EXPECT_EQ(collectible_state_get_explainer_text("gold_star"),
              gold(engine::string(gold_star_round(current))));
  }
  EXPECT_NE(gold_star_round(1), gold_star_round(3));
}

}  // namespace
