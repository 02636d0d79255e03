// Every consumable and every trinket in a seeded round from the real start-up under the read
// guard, the way a player meets them: a new run at the ranch, the consumables used from their
// buttons (the battle's from the hotbar, aimed with the mouse where they aim, the Pocket Dice at
// the ranch), the trinkets wielded by the roster's types, FIGHT! pressed, the battle fought to its
// end and left. No field is read that an instance lacks, no helper runs without the instance it
// needs and no sound is played that the sound library does not hold, but for the reads the
// allow-list explains.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/view_conversions.h"
#include "src/items/consumables/consumable_buttons.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/items/consumables/consumables.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop_popup.h"
#include "src/run/new_run_start.h"
#include "src/startup/o_init.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/guarded_battle.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/support/read_guard.h"

using namespace engine;
using namespace skirmada;

namespace {

// One type of each kind of fighter, so that every trinket has a wielder of its own.
const std::vector<const char*> kRoster = {"basic", "knight", "wizard", "ranger",
                                          "medic", "ninja",  "cyborg", "pirate"};

class ItemsUnderTheGuard : public skirmada::testing::RanchScreen {
 protected:
  // A new run at round 6 with the roster, entered into the ranch; `before` owns the items.
  static void enter(const std::function<void()>& before) {
    new_run_start("classic", 1);
    WEEK = 6;
    RANCH_POPUP_SHOWING = false;
    zuvov_clear();
    for (const char* type : kRoster) dude_generate(type);
    consumables_clear();
    before();
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    skirmada::testing::act_transition_dismiss();
    game_frames(40);
  }
  // FIGHT! on the first matchup, until the battle's combat runs.
  static void fight() {
    click(fight_button(0));
    ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 20));
  }
  // The battle fought to its end, each enemy losing the share of its hit points a frame, its
  // round-end screen shown, then out to the transition room.
  static void finish(double share = 1.0 / 400) {
    EXPECT_TRUE(skirmada::testing::guarded_fight(60 * 120, {}, [share](const o_combatant&) {
      return share;
    })) << "the battle did not end";
    game_frames(60);
    ASSERT_NO_FATAL_FAILURE(go_to("rm_user_transition"));
  }
  // A press of the consumable's button, and for one that aims a press of the mouse where it aims.
  // Gives whether one was used.
  static bool use(const char* id) {
    const double owned = consumable_get_num_owned(id);
    EXPECT_TRUE(game_run_until([] { return CONSUMABLE_COOLDOWN_TIMER <= Value(0); }, 60 * 30));
    click(consumable_usable_frame_tlid(id));
    // Aimed at the middle of the living enemies; the Burner Phone first picks up the dudes
    // around the middle of the roster, then sends them there.
    const auto middle = [](const Value& object, double& x, double& y) {
      double n = 0;
      x = y = 0;
      with<o_combatant>(object, [&](o_combatant& f) {
        if (!f.alive) return;
        x += f.x;
        y += f.y;
        n += 1;
      });
      if (n > 0) x /= n, y /= n;
      return n > 0;
    };
    for (int press = 0; press < 3 && consumable_targeting_active(); ++press) {
      const bool dudes_first = press == 0 && std::string(id) == "clumpy_potion";
      double x, y;
      if (!middle(dudes_first ? o_dude_object() : o_enemy_object(), x, y)) break;
      click_at(x_to_gui(x), y_to_gui(y), 5);
    }
    return consumable_get_num_owned(id) < owned;
  }
};

TEST_F(ItemsUnderTheGuard, EveryConsumableUsedFromItsButtonReadsNothingQuietly) {
  skirmada::testing::ReadGuard guard;
  ASSERT_NO_FATAL_FAILURE(enter([] {
    for (const Value& id : array_items(CONSUMABLE_IDS)) consumable_acquire(id, 2);
  }));
  // The merchant's shop, where the Pocket Dice rerolls the stock.
  ranch_shop_spawn();
  game_frames(60);
  EXPECT_TRUE(use("cons_pocket_dice")) << "the Pocket Dice in the shop";
  click(dismiss_button_of("ranch_shop_ui"));
  game_frames(60);
  ASSERT_NO_FATAL_FAILURE(fight());
  // The enemies outlast the consumables' shared cooldown; the dudes outlast the enemies.
  with<o_combatant>(o_combatant_object(), [](o_combatant& f) {
    if (!f.record()) return;
    const Value stats = f.record()->stats;
    stats.set("hpmax", 25 * real(stats["hpmax"]));
    combatant_hp_set_percent(f.combatant_struct, 1);
  });
  std::string unused;
  for (const Value& id : array_items(CONSUMABLE_IDS)) {
    const std::string c = string(id);
    if (c == "cons_pocket_dice") continue;
    if (c == "dude_juice") {
      // Someone to bring back: a dude knocked out by an enemy's blow.
      const Value foe = instance_find(o_enemy_object(), 0);
      const Value dude = instance_find(o_dude_object(), 0);
      with(foe, [&] { deal_damage(dude, foe, 1e9, undefined, undefined, undefined, false); });
      game_frames(120);
    }
    if (!use(c.c_str())) unused += c + " ";
  }
  EXPECT_EQ(unused, "") << "consumables that were not used";
  // The enemies, made sturdy to outlast the consumables, fall in two seconds now.
  ASSERT_NO_FATAL_FAILURE(finish(1.0 / 120));
  guard.check("the consumables");
}

class TrinketsUnderTheGuard : public ItemsUnderTheGuard,
                              public ::testing::WithParamInterface<int> {};

constexpr int kTrinketGroups = 4;

// Group k: every fourth trinket from the k-th, each wielded by a type of its own.
TEST_P(TrinketsUnderTheGuard, EachTrinketOfTheGroupWieldedInABattleReadsNothingQuietly) {
  const int group = GetParam();
  skirmada::testing::ReadGuard guard;
  std::string wielded;
  ASSERT_NO_FATAL_FAILURE(enter([&] {
    const int n = static_cast<int>(array_length(TRINKET_IDS));
    ASSERT_LE((n + kTrinketGroups - 1) / kTrinketGroups, static_cast<int>(kRoster.size()));
    size_t wielder = 0;
    for (int i = group; i < n; i += kTrinketGroups) {
      const Value id = TRINKET_IDS.at(i);
      trinket_acquire(id, kRoster[wielder++]);
      wielded += string(id) + " ";
    }
  }));
  SCOPED_TRACE(wielded);
  ASSERT_NO_FATAL_FAILURE(fight());
  ASSERT_NO_FATAL_FAILURE(finish());
  guard.check("trinkets " + wielded);
}

INSTANTIATE_TEST_SUITE_P(Groups, TrinketsUnderTheGuard, ::testing::Range(0, kTrinketGroups));

}  // namespace
