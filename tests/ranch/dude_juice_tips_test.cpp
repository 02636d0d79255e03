// The dude juice tips from the real start-up: the ranch tip by the share of revivable dudes, the
// juice owned and its earlier use, pointing at the juice's button; and the combat tip in a real
// battle about to be lost, pausing it until the juice is used, once per program start. Pictures
// of both are saved as PNG files for a look.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_ui.h"
#include "src/combat/instance_parsing.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/best_runs.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/run/global_save.h"
#include "src/settings/skd_settings.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/stat_template.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

const std::string kJuiceButton = consumable_usable_frame_tlid("dude_juice");

class DudeJuiceTips : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    DUDE_JUICE_USED = false;
    COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;
  }
  void TearDown() override {
    DUDE_JUICE_USED = false;
    COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;
    PROMOTER_FIGHTING = false;
    BEST_RUN = 0;
    RanchScreen::TearDown();
  }
  // A run at round 4 with `knocked` of `total` Regular Dudes knocked out, the juice owned or not.
  static void ranch_with(int knocked, int total, bool juice) {
    new_run_start("classic", 1);
    WEEK = 4;
    RANCH_POPUP_SHOWING = false;
    zuvov_clear();
    for (int i = 0; i < total; ++i) {
      const Value d = dude_generate("basic");
      if (i < knocked) struct_set(d, "knockout_rounds", 2);
    }
    consumables_clear();
    if (juice) consumable_acquire("dude_juice");
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
    game_frames(40);
  }
};

TEST_F(DudeJuiceTips, TheRanchTipComesWithTwoFifthsOfTheRosterRevivableAndTheJuiceInHand) {
  struct Case {
    int knocked, total;
    bool juice, used_before, shown;
  };
  const Case cases[] = {
      {2, 5, true, false, true},    // exactly 0.4
      {1, 3, true, false, false},   // 0.33
      {2, 5, false, false, false},  // no juice, no button
      {3, 4, true, true, false},    // used in an earlier run
      {0, 3, true, false, false},   // nobody to revive
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.knocked) + " of " + std::to_string(c.total));
    DUDE_JUICE_USED = c.used_before;
    ASSERT_NO_FATAL_FAILURE(ranch_with(c.knocked, c.total, c.juice));
    EXPECT_EQ(tl_exists("dude_juice_tutorial_frame"), c.shown);
    if (c.shown) {
      const Value tip = tl_get_frame("dude_juice_tutorial_frame");
      EXPECT_EQ(tip["priority"], Value(-1));
      ASSERT_TRUE(started_screen_save("skirmada_dude_juice_tips", "ranch_tip.png"));
      // A second call finds it open; using the juice takes it away for good.
      spawn_dude_juice_tutorial();
      click(kJuiceButton);
      EXPECT_FALSE(tl_exists("dude_juice_tutorial_frame"));
      EXPECT_TRUE(static_cast<bool>(DUDE_JUICE_USED));
    }
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  }
}

class DudeJuiceCombatTip : public DudeJuiceTips {
 protected:
  // A battle of two Regular Dudes, three more knocked out before it, against twelve brutes,
  // with the juice owned; runs until the tip opens, one dude stands (the knock-out that leaves
  // him alone is the one that decides) or the battle ends, and tells whether the tip stands.
  static bool fight_until_tip(const char* also_owned = nullptr, int seed = 14) {
    WEEK = 3;
    zuvov_clear();
    for (int i = 0; i < 5; ++i) {
      const Value d = dude_generate("basic");
      if (i >= 2) struct_set(d, "knockout_rounds", 2);
    }
    if (!animal_type_get("juice_tip_brute").is_struct_value()) {
      struct_remove(STAT_TEMPLATES, "juice_tip_brute");
      struct_new<AnimalType>(Value("juice_tip_brute"), Value("Brute"),
                             struct_create({{"hpmax", 20}, {"dps", 6}}));
    }
    animals_clear();
    for (int i = 0; i < 12; ++i) animal_generate("juice_tip_brute");
    consumables_clear();
    consumable_acquire("dude_juice");
    if (also_owned) consumable_acquire(also_owned);
    random_set_seed(seed);
    room_goto(room_battle());
    if (!game_run_until([] { return room() == room_battle(); }, 5)) return false;
    game_run_until(
        [] {
          return tl_exists("dude_juice_combat_tutorial") || NUM_ZUVOV_ACTIVE <= Value(1) ||
                 !(GAMEPLAY_STATE == Value(1) || GAMEPLAY_STATE == Value(0));
        },
        60 * 120);
    return tl_exists("dude_juice_combat_tutorial");
  }
};

TEST_F(DudeJuiceCombatTip, ABattleAboutToBeLostPausesOnTheTipUntilTheJuiceIsUsedOncePerStart) {
  ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  ASSERT_TRUE(fight_until_tip());
  ASSERT_TRUE(tl_exists("dude_juice_combat_tutorial"));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
  EXPECT_GE(real(NUM_REVIVABLE_ZUVOV), 3);
  EXPECT_GT(ds_list_size(LIVING_ENEMY_INSTANCES), 2);
  EXPECT_TRUE(static_cast<bool>(PAUSED));
  EXPECT_TRUE(static_cast<bool>(COMBAT_CONSUMABLE_TUTORIAL_SEEN));
  EXPECT_EQ(tl_get_frame("dude_juice_combat_tutorial")["priority"], Value(1));
  // Held at 0 while the tip stands.
  CONSUMABLE_COOLDOWN_TIMER = 5;
  game_frames(30);
  EXPECT_EQ(CONSUMABLE_COOLDOWN_TIMER, Value(0));
  EXPECT_TRUE(static_cast<bool>(PAUSED));
  ASSERT_TRUE(started_screen_save("skirmada_dude_juice_tips", "combat_tip.png"));

  click(kJuiceButton);
  EXPECT_FALSE(tl_exists("dude_juice_combat_tutorial"));
  EXPECT_FALSE(static_cast<bool>(PAUSED));
  EXPECT_GT(real(NUM_ZUVOV_ACTIVE), 1);

  // Another battle of the same program start never shows it again.
  ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  EXPECT_FALSE(fight_until_tip());
  EXPECT_FALSE(tl_exists("dude_juice_combat_tutorial"));
}

// A bolt thrown under the tip resumes the fight as it lands (its own rule); the tip takes the
// pause back, so the fight still waits for the juice and the held cooldown frees no volley.
TEST_F(DudeJuiceCombatTip, ABoltThrownUnderTheTipLeavesTheFightWaitingForTheJuice) {
  bool tip = false;
  for (int seed = 14; seed < 22 && !tip; ++seed) {
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
    COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;
    tip = fight_until_tip("lightning_potion", seed);
  }
  ASSERT_TRUE(tip);
  game_frames(40);
  const std::string bolt = consumable_usable_frame_tlid("lightning_potion");
  ASSERT_TRUE(tl_exists(Value(bolt)));
  click(bolt);
  EXPECT_FALSE(consumable_is_owned("lightning_potion"));
  const double enemies = ds_list_size(LIVING_ENEMY_INSTANCES);
  const Value standing = NUM_ZUVOV_ACTIVE;
  game_frames(240);
  EXPECT_TRUE(tl_exists("dude_juice_combat_tutorial"));
  EXPECT_TRUE(static_cast<bool>(PAUSED)) << "the fight runs on under the tip";
  // Paused, nothing moves on: the last dude is still standing a few seconds later.
  game_frames(240);
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, standing);
  EXPECT_LE(ds_list_size(LIVING_ENEMY_INSTANCES), enemies);
  click(kJuiceButton);
  EXPECT_FALSE(tl_exists("dude_juice_combat_tutorial"));
  EXPECT_FALSE(static_cast<bool>(PAUSED));
}

TEST_F(DudeJuiceCombatTip, TheChecksEachRefuseTheTip) {
  ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  // The underground match and a seasoned player: never, and the check stays open.
  PROMOTER_FIGHTING = true;
  EXPECT_FALSE(fight_until_tip());
  EXPECT_FALSE(static_cast<bool>(COMBAT_CONSUMABLE_TUTORIAL_SEEN));
  PROMOTER_FIGHTING = false;
  ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  BEST_RUN = 60;
  EXPECT_FALSE(fight_until_tip());
  EXPECT_FALSE(static_cast<bool>(COMBAT_CONSUMABLE_TUTORIAL_SEEN));
  BEST_RUN = 0;

  // Called directly at a standing battle's state: each condition alone refuses.
  ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  ASSERT_TRUE(fight_until_tip());
  tl_destroy("dude_juice_combat_tutorial");
  struct Case {
    const char* what;
    std::function<void()> spoil;
  };
  const Case cases[] = {
      {"seen", [] { COMBAT_CONSUMABLE_TUTORIAL_SEEN = true; }},
      {"cooldown", [] { CONSUMABLE_COOLDOWN_TIMER = 0.5; }},
      {"two standing", [] { NUM_ZUVOV_ACTIVE = 2; }},
      {"two revivable", [] { NUM_REVIVABLE_ZUVOV = 2; }},
      {"no juice", [] { consumables_clear(); }},
  };
  const Value active = NUM_ZUVOV_ACTIVE, revivable = NUM_REVIVABLE_ZUVOV;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COMBAT_CONSUMABLE_TUTORIAL_SEEN = false;
    CONSUMABLE_COOLDOWN_TIMER = 0;
    NUM_ZUVOV_ACTIVE = active;
    NUM_REVIVABLE_ZUVOV = revivable;
    consumable_acquire("dude_juice");
    c.spoil();
    check_spawn_emergency_dude_juice_tutorial();
    EXPECT_FALSE(tl_exists("dude_juice_combat_tutorial"));
  }
  NUM_ZUVOV_ACTIVE = active;
  NUM_REVIVABLE_ZUVOV = revivable;
}

}  // namespace
