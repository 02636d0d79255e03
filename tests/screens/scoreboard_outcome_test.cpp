// The enemy outcome panel of the round-end screens: its rows over hand-made enemy records, and
// the panel of a fight that fielded no enemy on the victory and loss screens reached from the
// ranch, with a picture saved for a look.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/core/data/struct_fields.h"
#include "src/screens/scoreboard_outcome.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "tests/graphics/exact_screen.h"
#include "tests/screens/round_end_road.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The enemy outcome panel over hand-made enemy records of two types.
class Outcome : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = ANIMALS;
    ANIMALS = struct_create();
  }
  void TearDown() override { ANIMALS = saved_; }
  static void enemies(const char* type, int count, int standing) {
    for (int i = 0; i < count; ++i) {
      const std::string id = std::string(type) + std::to_string(i);
      struct_set(ANIMALS, id, struct_create({{"type", type}, {"hp", i < standing ? 3 : 0}}));
    }
  }
  static std::vector<std::string> counters(const Value& panel) {
    std::vector<std::string> out;
    for (const Value& row : array_items(panel["cells"].at(0)["cells"])) {
      out.push_back(engine::string(row["cells"].at(1)["renderers"]["text"]));
    }
    return out;
  }
  Value saved_;
};

TEST_F(Outcome, RowsComeMostEnemiesFirstWithStandingCountsAfterALoss) {
  enemies("aa_small", 3, 1);
  enemies("zz_big", 5, 0);
  EXPECT_EQ(counters(animals_outcome_frame(true)), (std::vector<std::string>{"5", "3"}));
  EXPECT_EQ(counters(animals_outcome_frame(false)), (std::vector<std::string>{"0/5", "1/3"}));
  EXPECT_EQ(counters(animals_outcome_frame()), (std::vector<std::string>{"0/5", "1/3"}));
  const Value row = animals_outcome_frame(true)["cells"].at(0)["cells"].at(0);
  EXPECT_EQ(row["properties"]["total"], Value(5));
  EXPECT_EQ(row["interactive"], Value(false));
}

TEST_F(Outcome, NoEnemiesGiveAnEmptyFilledPanel) {
  const Value panel = animals_outcome_frame(true);
  EXPECT_EQ(engine::string(panel["name"]), "Housing");
  EXPECT_EQ(array_length(panel["cells"].at(0)["cells"]), 0);
  EXPECT_EQ(panel["cells"].at(0)["padding"], Value(20));
}

// A fight that fields no enemy, fought from the ranch: won with dudes on the field, lost with
// none. The round-end screen's enemy panel then has no rows, and its inner frame still shows its
// padding and fill: a strip 40 high across the panel's 900, drawn in the fill.
struct EmptyFight {
  const char* screen;
  int dudes;
  const char* root;
};

void PrintTo(const EmptyFight& c, std::ostream* os) { *os << c.screen; }

class EmptyOutcome : public RoundEndRoad, public ::testing::WithParamInterface<EmptyFight> {};

TEST_P(EmptyOutcome, TheInnerFrameOfAPanelWithoutRowsIsAStripOfItsPaddingInItsFill) {
  const EmptyFight& c = GetParam();
  DARK_UI_MODE = true;
  ASSERT_NO_FATAL_FAILURE(fight(c.dudes, 3, 1, Value(), {}, struct_create()));
  ASSERT_TRUE(tl_exists(c.root));
  EXPECT_TRUE(struct_is_empty(ANIMALS));
  const std::string inner = first_named("Subcontainer");
  ASSERT_FALSE(inner.empty());
  EXPECT_EQ(array_length(tl_get_cells(inner)), 0);
  const TrellaneBox& strip = edge(inner);
  EXPECT_NEAR(num(strip.height), 40, 0.5);
  EXPECT_NEAR(num(strip.width), 900, 0.5);
  const TrellaneBox& housing = edge(first_named("Housing"));
  EXPECT_NEAR(num(housing.height), 40, 0.5);
  game_frames(2);
  EXPECT_EQ(gui_pixel(num(strip.xcenter), num(strip.ycenter)), 0x272727u);
  EXPECT_TRUE(started_screen_save("skirmada_enemy_outcome", std::string(c.screen) + ".png"));
  DARK_UI_MODE = false;
}

INSTANTIATE_TEST_SUITE_P(RoundEnd, EmptyOutcome,
                         ::testing::Values(EmptyFight{"victory", 2, "victory_ui"},
                                           EmptyFight{"loss", 0, "loss_ui"}),
                         [](const ::testing::TestParamInfo<EmptyFight>& info) {
                           return std::string(info.param.screen);
                         });

}  // namespace
