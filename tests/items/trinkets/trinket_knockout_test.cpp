// Trinket state kept for a wielder across his knock-out in a battle of the real start-up: Ear
// Gauges' one save per battle survives a Dude Juice revive, and Face Tattoo's deflected hits
// counted before a knock-out are not turned into toughness by a revive in place.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/items/consumables/consumable_activate.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class TrinketKnockout : public ::testing::Test {
 protected:
  void TearDown() override {
    relics_clear();
    consumables_clear();
    trinkets_clear();
    engine::date_set_clock({});
    engine::engine_reset();
  }
  static void define_type(const char* id) {
    if (dude_type_get(id).is_struct_value()) return;
    engine::struct_remove(STAT_TEMPLATES, id);
    engine::struct_new<DudeType>(Value(id), Value(id),
                                 engine::struct_create({{"hpmax", 5000}, {"dps", 0.02}}));
  }
  // One "wielder" dude with the trinket and one "mate", the relic owned; runs into combat.
  static void fight_with(const char* trinket, const char* relic = nullptr) {
    round_one_launch(7);
    define_type("wielder");
    define_type("mate");
    zuvov_clear();
    dude_generate("wielder");
    dude_generate("mate");
    trinkets_clear();
    trinket_acquire(Value(trinket), "wielder");
    if (relic != nullptr) relic_acquire(Value(relic));
    CONSUMABLE_COOLDOWN_TIMER = 0;
    enter_combat();
  }
  static void enter_combat() {
    engine::room_goto(room_battle());
    engine::game_frames(1);
    ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600));
  }
  static Value dude_id(const char* type) { return dude_type_get_dude_ids(type).at(0); }
  static o_combatant* fighter(const char* type) {
    return combatant_instance(combatant_get_instance(dude_id(type)));
  }
  static o_combatant& foe() {
    o_combatant* found = nullptr;
    engine::with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
      if (found == nullptr) found = &e;
    });
    EXPECT_NE(found, nullptr);
    return *found;
  }
  static double hp(const o_combatant& f) { return engine::real(f.combatant_struct["hp"]); }
  static void set_hp(o_combatant& f, double v) {
    Combatant& r = *f.record();
    r.hp = v;
    r.hp_percent = v / engine::real(r.stats["hpmax"]);
    f.alive_refresh();
  }
  static void unguarded(o_combatant& f) {
    f.evasion_realtime = 0;
    f.block_realtime = 0;
    f.deflection_realtime = 0;
    f.toughness_realtime = 0;
  }
  // A hit far beyond the fighter's HP while he stands at 1 HP; whether he stands after it.
  static bool survives_fatal_hit(o_combatant& f) {
    unguarded(f);
    set_hp(f, 1);
    take_damage(f.id.value(), foe().id.value(), 1e6);
    return hp(f) > 0;
  }
  static double saves() { return scoreboard_stat_get_total_for_dude_type("wielder", "saves"); }
  // Once the downed wielder's body has replaced his fighter, Dude Juice brings him back as a new
  // one; gives it (nullptr when none came).
  static o_combatant* juiced_back(const Value& dude) {
    if (!engine::game_run_until(
            [&] { return !engine::instance_exists(combatant_get_instance(dude)); }, 600)) {
      return nullptr;
    }
    consumable_acquire("dude_juice", 1);
    _consumable_activate("dude_juice");
    engine::game_frames(1);
    return fighter("wielder");
  }
};

TEST_F(TrinketKnockout, EarGaugesSavesADudeOncePerBattleEvenAfterDudeJuice) {
  ASSERT_NO_FATAL_FAILURE(fight_with("tr_grudge_bangle"));
  const Value id = dude_id("wielder");
  {
    o_combatant* w = fighter("wielder");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(survives_fatal_hit(*w));
    EXPECT_DOUBLE_EQ(saves(), 1);
    EXPECT_FALSE(survives_fatal_hit(*w)) << "the save is spent";
  }
  // Down; his body replaces the fighter, and the juice brings him back as a new one.
  o_combatant* again = juiced_back(id);
  ASSERT_NE(again, nullptr) << "revived";
  EXPECT_FALSE(survives_fatal_hit(*again)) << "saved twice in one battle";
  EXPECT_DOUBLE_EQ(saves(), 1);
  EXPECT_EQ(engine::struct_get(GAMEPLAY_FRAME_COUNTERS, "tr_grudge_bangle"), Value(1));
}

TEST_F(TrinketKnockout, FaceTattooDropsDeflectedHitsCountedBeforeAKnockOut) {
  ASSERT_NO_FATAL_FAILURE(fight_with("tr_vampiric_tattoo", "smelling_salts"));
  relic_get_variables("smelling_salts").set("recovery_chance", 1);
  o_combatant* w = fighter("wielder");
  o_combatant* mate = fighter("mate");
  ASSERT_NE(w, nullptr);
  ASSERT_NE(mate, nullptr);
  const Value wielder = w->id.value();
  const auto deflect_to_wielder = [&] {
    unguarded(*w);
    unguarded(*mate);
    mate->deflection_realtime = 1;
    take_damage(mate->id.value(), foe().id.value(), 100);
  };
  const auto stacks = [&] {
    return engine::real(entity_get_buff_stacks(w->combatant_id, "tr_vampiric_tattoo"));
  };
  set_hp(*w, 1);
  deflect_to_wielder();
  ASSERT_LE(hp(*w), 0) << "the deflected hit knocked the wielder down";
  // The salts revive him where he falls: the same fighter steps again.
  ASSERT_TRUE(engine::game_run_until([&] { return hp(*w) > 0 && w->alive; }, 600));
  ASSERT_TRUE(engine::instance_exists(wielder)) << "revived in place";
  engine::game_frames(2);
  EXPECT_DOUBLE_EQ(stacks(), 0) << "a hit taken before the fall became toughness";

  // Standing, a deflected hit still gives its stack at his next step.
  set_hp(*w, 4000);
  deflect_to_wielder();
  engine::game_frames(2);
  EXPECT_DOUBLE_EQ(stacks(), 1);
}

// The cooldowns of Friendship Bracelet (2 s) and Neckbrace (4 s) hold for the dude, not only for
// his fighter: a dude brought back by Dude Juice within the cooldown gets no second use, and a
// round start gives the use back.
TEST_F(TrinketKnockout, CooldownsHoldForADudeBroughtBackByDudeJuice) {
  struct Case {
    const char* trinket;
    // Uses the trinket's effect on the wielder; whether it acted.
    bool (*use)(o_combatant&);
  };
  const Case cases[] = {
      {"tr_friendship_bracelet", [](o_combatant& w) { return survives_fatal_hit(w); }},
      {"tr_neckbrace",
       [](o_combatant& w) {
         unguarded(w);
         buff_remove_all_with_id(w.combatant_id, "tr_neckbrace");
         set_hp(w, 0.5 * engine::real(w.combatant_struct["stats"]["hpmax"]));
         take_damage(w.id.value(), foe().id.value(),
                     0.4 * engine::real(w.combatant_struct["stats"]["hpmax"]));
         return entity_has_buff(w.combatant_id, "tr_neckbrace");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trinket);
    ASSERT_NO_FATAL_FAILURE(fight_with(c.trinket));
    engine::game_frames(6);  // a little combat time, past the set-up's zero
    const Value id = dude_id("wielder");
    o_combatant* w = fighter("wielder");
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(c.use(*w));
    // Down at once, and back as a new fighter well within the cooldown.
    unguarded(*w);
    set_hp(*w, 1);
    take_damage(w->id.value(), foe().id.value(), 1e6);
    o_combatant* again = juiced_back(id);
    ASSERT_NE(again, nullptr) << "revived";
    EXPECT_FALSE(c.use(*again)) << "used again within its cooldown";
    // A round start (the next battle's) gives the use back.
    gameplay_callback_emit("on_round_start", Value());
    EXPECT_TRUE(c.use(*again)) << "after a round start";
    relics_clear();
    consumables_clear();
    trinkets_clear();
    engine::date_set_clock({});
    engine::engine_reset();
  }
}

}  // namespace
}  // namespace skirmada::testing
