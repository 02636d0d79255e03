// Dude Juice and the revive of knocked-out dudes, from the real start-up: at the ranch one juice
// revives up to 10, in battle up to 5, never a dude of a temporary type; each use spends one,
// sets both flags and removes both tips. The revive itself at the ranch and in battle.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/arena.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumables.h"
#include "src/items/consumables/dude_juice.h"
#include "src/items/consumables/dude_revive.h"
#include "src/items/relics.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui_kit/skd_infostream.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/round_one_battle.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class DudeJuice : public ::testing::Test {
 protected:
  void TearDown() override {
    relics_clear();
    consumables_clear();
    DUDE_JUICE_USED = false;
    DUDE_JUICE_USED_THIS_RUN = false;
    engine::date_set_clock({});
    engine::engine_reset();
  }

  // The round 1 roster with extra dudes knocked out: `down` regular ones and `summons` of a
  // temporary type.
  static std::vector<Value> roster(int down, int summons = 0) {
    round_one_launch(11);
    CONSUMABLE_COOLDOWN_TIMER = 0;
    if (!dude_type_get("juice_summon").is_struct_value()) {
      engine::struct_new<DudeType>(Value("juice_summon"), Value("Summon"),
                                   engine::struct_create({{"temporary", true}}));
    }
    std::vector<Value> ids;
    for (int i = 0; i < down + summons; ++i) {
      const Value id = dude_generate(i < down ? "basic" : "juice_summon")["id"];
      dude_knock_out(id);
      ids.push_back(id);
    }
    zuvov_recalculate_stats();
    return ids;
  }

  static int conscious(const std::vector<Value>& ids) {
    int n = 0;
    for (const Value& id : ids) n += dude_get(id)["knockout_rounds"] == Value(0);
    return n;
  }
};

TEST_F(DudeJuice, RevivesUpToItsLimitOfTheDudesThatCanBeRevived) {
  const struct {
    bool ranch;
    int down, summons, revived;
  } cases[] = {
      {true, 12, 0, 10}, {true, 2, 3, 2}, {false, 3, 0, 3}, {false, 8, 0, 5}, {false, 1, 4, 1}};
  for (const auto& c : cases) {
    const std::vector<Value> ids = roster(c.down, c.summons);
    EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(c.down));
    consumable_acquire("dude_juice", 2);
    engine::room_goto(c.ranch ? room_ranch() : room_battle());
    engine::game_frames(1);
    if (!c.ranch) {
      ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
    }
    EXPECT_EQ(dude_juice_get_num_revivable_zuvov(), c.ranch ? 10 : 5);
    // The ranch screen offers the tip itself when the juice can revive enough dudes.
    if (!tl_exists("dude_juice_tutorial_frame")) {
      tl_parse(engine::struct_create({{"id", "dude_juice_tutorial_frame"}}));
    }
    tl_parse(engine::struct_create({{"id", "dude_juice_combat_tutorial"}}));
    _consumable_activate("dude_juice");
    const std::vector<Value> regular(ids.begin(), ids.begin() + c.down);
    const std::vector<Value> summons(ids.begin() + c.down, ids.end());
    EXPECT_EQ(conscious(regular), c.revived) << c.ranch << " " << c.down;
    EXPECT_EQ(conscious(summons), 0);
    for (const Value& id : regular) {
      const Value dude = dude_get(id);
      if (dude["knockout_rounds"] == Value(0)) {
        EXPECT_EQ(dude["hp"], dude["stats"]["hpmax"]);
        if (!c.ranch) {
          EXPECT_TRUE(engine::instance_exists(combatant_get_instance(id)));
        }
      }
    }
    EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(c.down - c.revived));
    EXPECT_EQ(consumable_get_num_owned("dude_juice"), 1);
    EXPECT_EQ(DUDE_JUICE_USED, Value(true));
    EXPECT_EQ(DUDE_JUICE_USED_THIS_RUN, Value(true));
    EXPECT_FALSE(tl_exists("dude_juice_tutorial_frame"));
    EXPECT_FALSE(tl_exists("dude_juice_combat_tutorial"));
    relics_clear();
    consumables_clear();
    DUDE_JUICE_USED = false;
  }
}

TEST_F(DudeJuice, WithNobodyToReviveItIsRefused) {
  roster(0, 2);
  consumable_acquire("dude_juice");
  toasts_clear();
  EXPECT_EQ(_consumable_activate("dude_juice"), Value(false));
  EXPECT_EQ(consumable_get_num_owned("dude_juice"), 1);
  ASSERT_EQ(toasts_shown().size(), 1u);
  EXPECT_EQ(toasts_shown()[0].text, "No unconscious dudes to revive.");
  EXPECT_EQ(toasts_shown()[0].color, Value(13887992));
  EXPECT_EQ(DUDE_JUICE_USED, Value(false));
}

// A relic that brings a knocked-out dude back in battle leaves nobody for the juice: it is
// refused with its toast and kept, and its button counts nobody.
TEST_F(DudeJuice, ADudeRevivedInBattleByARelicIsNoLongerCountedAsRevivable) {
  const std::vector<Value> ids = roster(1);
  relic_acquire("smelling_salts");
  relic_get_variables("smelling_salts").set("recovery_chance", 1);
  consumable_acquire("dude_juice");
  engine::room_goto(room_battle());
  engine::game_frames(1);
  ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  // The one knocked out before the battle is brought back the way a relic does it.
  dude_revive(ids[0], 1);
  EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(0));
  // A dude knocked out in the fight and saved by the Smelling Salts on the spot.
  Value fighter, foe;
  engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    Value& slot = f.team == 0 ? fighter : foe;
    if (slot.is_undefined() && !(f.combatant_id == ids[0])) slot = f.id.value();
  });
  ASSERT_TRUE(engine::instance_exists(fighter));
  const Value dude = dude_get(engine::instance_get<o_combatant>(fighter)->combatant_id);
  take_damage(fighter, foe, 1e9);
  ASSERT_TRUE(engine::instance_exists(fighter));
  EXPECT_EQ(dude_get(dude["id"])["knockout_rounds"], Value(0));
  EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(0));
  toasts_clear();
  EXPECT_EQ(_consumable_activate("dude_juice"), Value(false));
  EXPECT_EQ(consumable_get_num_owned("dude_juice"), 1);
  ASSERT_EQ(toasts_shown().size(), 1u);
  EXPECT_EQ(toasts_shown()[0].text, "No unconscious dudes to revive.");
  // The revive of a dude who was not down changes nothing.
  dude_knock_out(ids[0]);
  dude_revive(dude["id"], 1);
  EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(1));
}

TEST_F(DudeJuice, TheReviveAtTheRanchAndInBattle) {
  const std::vector<Value> ids = roster(3);
  EXPECT_EQ(dude_revive("nobody"), Value(false));
  // At the ranch: half health by default, nothing spawned.
  engine::room_goto(room_ranch());
  engine::game_frames(1);
  dude_revive(ids[0]);
  const Value first = dude_get(ids[0]);
  EXPECT_EQ(first["knockout_rounds"], Value(0));
  EXPECT_DOUBLE_EQ(first["hp"].number(), first["stats"]["hpmax"].number() * 0.5);
  EXPECT_FALSE(engine::instance_exists(combatant_get_instance(ids[0])));
  // A share of 0 leaves the hit points.
  const double hp = dude_get(ids[1])["hp"].number();
  dude_revive(ids[1], 0);
  EXPECT_EQ(dude_get(ids[1])["hp"].number(), hp);
  EXPECT_EQ(dude_get(ids[1])["knockout_rounds"], Value(0));
  // In battle a dude knocked out before it fights again, within the arena's middle.
  engine::room_goto(room_battle());
  engine::game_frames(1);
  ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  EXPECT_FALSE(engine::instance_exists(combatant_get_instance(ids[2])));
  const double active = NUM_ZUVOV_ACTIVE.number();
  dude_revive(ids[2], 1);
  const Value fighter = combatant_get_instance(ids[2]);
  ASSERT_TRUE(engine::instance_exists(fighter));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE.number(), active + 1);
  auto* f = engine::instance_get<o_combatant>(fighter);
  EXPECT_LE(std::abs(f->x - ARENA_CENTER_X.number()), 0.35 * ARENA_WIDTH.number() + 1e-6);
  EXPECT_LE(std::abs(f->y - ARENA_CENTER_Y.number()), 0.35 * ARENA_HEIGHT.number() + 1e-6);
  EXPECT_FALSE(engine::array_contains(PREVIOUSLY_KNOCKED_OUT_ZUVOV, ids[2]));
  // Revived again while his fighter stands: reset in place, no second fighter.
  f->stun_timer = 3;
  dude_revive(ids[2], 1);
  EXPECT_TRUE(combatant_get_instance(ids[2]) == fighter);
  EXPECT_EQ(f->stun_timer, 0);
  EXPECT_FALSE(f->knocked_out);
}

}  // namespace
}  // namespace skirmada::testing
