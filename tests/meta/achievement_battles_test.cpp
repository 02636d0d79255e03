// Achievements earned in battles of the real start-up, as a player fights them: how tall a dude
// must grow to be an absolute unit.

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/meta/achievements.h"
#include "tests/zuvov/class_battle_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class AchievementBattles : public skirmada::testing::ClassBattleTest {
 protected:
  static bool fight_to_the_end() {
    return game_run_until([] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); },
                          60 * 300);
  }
};

// The tallest dude types fight at their own height, which falls short of the goal; one grown by
// half his height gets there.
TEST_F(AchievementBattles, OnlyADudeGrownTallerThanAnyTypeIsAnAbsoluteUnit) {
  for (const bool grown : {false, true}) {
    SCOPED_TRACE(grown ? "grown" : "as he comes");
    start_battle({"basic", "knight", "cyborg"}, {}, 3);
    if (grown) {
      buff_apply(fighter("knight").combatant_id,
                 struct_create({{"id", "test_growth"},
                                {"duration", 1e6},
                                {"stats", struct_create({{"visual_scale_modifier", 0.5}})}}));
    }
    ASSERT_TRUE(fight_to_the_end());
    EXPECT_GT(achievement_progress_get_value("absolute_unit"), 0);
    EXPECT_EQ(achievement_is_complete("absolute_unit"), grown);
    date_set_clock({});
    engine_reset();
  }
}

}  // namespace
