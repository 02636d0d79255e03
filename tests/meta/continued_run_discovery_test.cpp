// A run continued from its save earns no discovery its dudes did not earn when they came: past
// the tier's winning round a new dude type stays undiscovered at the ranch, and the main menu,
// which loads the saved run and makes its dudes again, discovers nothing either. Before the
// winning round the type was discovered when he came and stays so.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/run/save_progress.h"
#include "src/run/tiers.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

void go(const Value& target) {
  room_goto(target);
  ASSERT_TRUE(game_run_until([target] { return room() == target; }, 5));
  game_frames(1);
}

// A collectible dude type other than the Regular Dude.
Value some_collectible_type() {
  for (const Value& id : array_items(DUDE_TYPE_IDS)) {
    if (id != Value("basic") && struct_exists(COLLECTIBLE_IDS_STRUCT, id.str())) return id;
  }
  return undefined;
}

TEST(ContinuedRunDiscovery, TheMainMenusLoadOfTheRunDiscoversNoTypeTheRanchRefused) {
  struct Case {
    double week;
    bool discovered;
  };
  for (const Case c : {Case{120, false}, Case{30, true}}) {
    SCOPED_TRACE("round " + std::to_string(static_cast<int>(c.week)));
    round_one_launch(3);
    collectibles_by_tier_reset();
    collectible_changes_reset();
    tier_set(1);
    const Value type = some_collectible_type();
    ASSERT_TRUE(type.is_string());
    WEEK = c.week;  // tier 1's winning round is 105
    ASSERT_NO_FATAL_FAILURE(go(room_ranch()));
    dude_generate(type);
    ASSERT_EQ(collectible_is_discovered(type), c.discovered);
    save_progress();
    ASSERT_NO_FATAL_FAILURE(go(room_get_index("rm_mainmenu")));
    ASSERT_EQ(WEEK, Value(c.week)) << "the run was loaded";
    ASSERT_TRUE(array_contains(ROSTER_ORDER, type));
    EXPECT_EQ(collectible_is_discovered(type), c.discovered) << type.str();
    EXPECT_EQ(collectible_is_newly_discovered(type), c.discovered) << type.str();
    date_set_clock({});
    engine_reset();
  }
}

}  // namespace
