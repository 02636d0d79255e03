// Achievements earned in battles of the real start-up, as a player fights them: how tall a dude
// must grow to be an absolute unit, and the most temporary health one fighter has held, which
// counts at the next battle's end even when the battle it was held in was left unfinished.

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/meta/achievements.h"
#include "src/tools/custom_matchup.h"
#include "src/ui_kit/back_action.h"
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

// A knight holds 1,200 temporary health in a custom battle that the back input leaves; the next
// battle's end still counts it.
TEST_F(AchievementBattles, TheMostTemporaryHealthHeldCountsAtTheNextBattlesEnd) {
  start_battle({"knight"}, {}, 3);
  CUSTOM_MATCHUP_MODE = true;
  buff_apply(fighter("knight").combatant_id,
             struct_create({{"id", "test_shield"}, {"duration", 1e6}, {"hp_temporary", 1200}}));
  ASSERT_GE(TEMP_HEALTH_PER_BATTLE.number(), 1200);
  trigger_back_action();
  ASSERT_TRUE(game_run_until([] { return room() != room_battle(); }, 10));
  EXPECT_FALSE(achievement_is_complete("cant_touch_this"));
  // The next battle, fought to its end.
  CUSTOM_MATCHUP_MODE = false;
  animals_clear();
  for (int i = 0; i < 10; ++i) animal_generate("test_pup");
  room_goto(room_battle());
  game_frames(1);
  ASSERT_EQ(room(), room_battle());
  ASSERT_TRUE(fight_to_the_end());
  EXPECT_TRUE(achievement_is_complete("cant_touch_this"));
}

}  // namespace
