// The enemy outcome panel of the round-end screens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/battle/animal.h"
#include "src/screens/scoreboard_outcome.h"

using namespace engine;
using namespace skirmada;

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

}  // namespace
