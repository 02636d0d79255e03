// The ranch's roster cards from the real start-up with a Time dude between two types: after the
// stats are recalculated the cards before and after his carry the "Time Anomaly Target" line
// with his icon, pointing back and forward; moving him to the end leaves only the new neighbour
// marked. The screen is saved as a picture.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using TimeDudeCards = RanchScreen;

TEST_F(TimeDudeCards, TheNeighboursCardsCarryTheMarker) {
  enter_ranch(3, false);
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) dude_delete(id);
  for (const char* type : {"basic", "time", "cyborg", "mutant"}) dude_generate(Value(type));
  ROSTER_ORDER = array_of({"basic", "time", "cyborg", "mutant"});
  zuvov_recalculate_stats();
  ranch_roster_repopulate_zuvov();
  game_frames(30);
  const Value back = struct_get(DUDE_TYPE_BONUSES, "basic");
  const Value forward = struct_get(DUDE_TYPE_BONUSES, "cyborg");
  ASSERT_TRUE(back.is_array());
  ASSERT_TRUE(forward.is_array());
  EXPECT_EQ(back.at(0)["text"], Value("Time Anomaly Target"));
  EXPECT_EQ(back.at(0)["icon"], dude_type_get_icon("time"));
  EXPECT_EQ(back.at(0)["direction"], Value(-1));
  EXPECT_EQ(forward.at(0)["direction"], Value(1));
  EXPECT_FALSE(struct_get(DUDE_TYPE_BONUSES, "mutant").is_array());
  ASSERT_TRUE(started_screen_save("skirmada_time_dude_cards", "time_dude_cards.png"));
  ROSTER_ORDER = array_of({"basic", "cyborg", "mutant", "time"});
  zuvov_recalculate_stats();
  EXPECT_FALSE(struct_get(DUDE_TYPE_BONUSES, "basic").is_array());
  EXPECT_FALSE(struct_get(DUDE_TYPE_BONUSES, "cyborg").is_array());
  ASSERT_TRUE(struct_get(DUDE_TYPE_BONUSES, "mutant").is_array());
  EXPECT_EQ(struct_get(DUDE_TYPE_BONUSES, "mutant").at(0)["direction"], Value(-1));
}

}  // namespace
