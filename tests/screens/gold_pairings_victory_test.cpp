// The gold pairings of a victory from the real start-up: winning the tier's gold-star round in
// the battle room records the roster's types with each other, leaving out the regular dude; there
// a listed type with no dude on the roster is left out too; another round records nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/zuvov/dude.h"
#include "tests/screens/round_end_road.h"

using namespace engine;
using namespace skirmada;

namespace {

class GoldPairingsVictory : public skirmada::testing::RoundEndRoad {
 protected:
  // Two knights, a medic and the regular dudes.
  void win(double round) {
    GOLD_PAIRINGS = struct_create();
    ASSERT_NO_FATAL_FAILURE(fight(2, 3, round, struct_create(), [] {
      dude_generate("knight");
      dude_generate("knight");
      dude_generate("medic");
    }));
    ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  }
};

TEST_F(GoldPairingsVictory, TheGoldStarRoundRecordsTheTypesOnTheRoster) {
  ASSERT_NO_FATAL_FAILURE(win(real(gold_star_round())));
  EXPECT_EQ(json_stringify(GOLD_PAIRINGS), "{\"knight\":[\"medic\"],\"medic\":[\"knight\"]}");
  // Still in the battle room: a listed type without a dude on the roster is left out.
  ASSERT_EQ(room(), room_battle());
  GOLD_PAIRINGS = struct_create();
  gold_pairings_record_roster(json_parse("[\"knight\",\"ninja\",\"basic\",\"medic\"]"));
  EXPECT_EQ(json_stringify(GOLD_PAIRINGS), "{\"knight\":[\"medic\"],\"medic\":[\"knight\"]}");
}

TEST_F(GoldPairingsVictory, AnotherRoundRecordsNothing) {
  ASSERT_NO_FATAL_FAILURE(win(real(gold_star_round()) - 1));
  EXPECT_EQ(json_stringify(GOLD_PAIRINGS), "{}");
}

}  // namespace
