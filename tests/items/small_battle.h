#pragma once
// A small battle from the real start-up for the relic and consumable tests: a few basic dudes
// against tough enemies that barely hurt, the relics owned, run until combat has begun; with
// the dudes' and enemies' fighters, unavoidable hits and knock-outs.

#include <functional>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/items/consumables/consumables.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {

inline void tune(const char* relic, const char* name, const engine::Value& value) {
  relic_get_variables(relic).set(name, value);
}

inline int flashes(const char* relic) {
  int n = 0;
  for (const engine::Value& id : engine::array_items(GAMEPLAY_FRAME_FLASHES)) {
    n += id == engine::Value(relic);
  }
  return n;
}

class SmallBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    // Leave the battle room as the round-end screens do: its room end and clean-up clear the
    // battle's buffs and effects, which would otherwise reach the next launch.
    if (engine::room() == room_battle()) {
      engine::room_goto(room_user_transition());
      engine::game_frames(1);
    }
    relics_clear();
    consumables_clear();
    engine::date_set_clock({});
    engine::engine_reset();
  }

  // A real start-up with `dudes` basic dudes against `brutes` enemies of ten times the usual
  // health that barely hurt, the relics owned, and the battle run until combat has begun; the
  // launch's seed is 11 unless given.
  static void battle(int dudes, int brutes, std::initializer_list<const char*> relics,
                     const std::function<void()>& before_battle = {}, double seed = 11) {
    round_one_launch(seed);
    relics_clear();
    consumables_clear();
    for (int i = 1; i < dudes; ++i) dude_generate("basic");
    if (!animal_type_get("relic_brute").is_struct_value()) {
      engine::struct_remove(STAT_TEMPLATES, "relic_brute");
      engine::struct_new<AnimalType>(engine::Value("relic_brute"), engine::Value("Brute"),
                                     engine::struct_create({{"hpmax", 10}, {"dps", 0.01}}));
    }
    animals_clear();
    for (int i = 0; i < brutes; ++i) animal_generate("relic_brute");
    for (const char* r : relics) relic_acquire(r);
    if (before_battle) before_battle();
    GAMEPLAY_FRAME_COUNTERS = engine::struct_create();  // kept across launches
    engine::room_goto(room_battle());
    engine::game_frames(1);
    ASSERT_TRUE(engine::game_run_until([] { return GAMEPLAY_STATE == engine::Value(1); }, 900));
    GAMEPLAY_FRAME_FLASHES = engine::array_create(0);
  }

  static std::vector<o_combatant*> fighters(const engine::Value& object) {
    std::vector<o_combatant*> out;
    engine::with<o_combatant>(object, [&](o_combatant& f) {
      if (f.alive) out.push_back(&f);
    });
    return out;
  }
  static std::vector<o_combatant*> dudes() { return fighters(o_roster_dude_object()); }
  static std::vector<o_combatant*> enemies() { return fighters(o_enemy_object()); }
  static double hpmax(const o_combatant& f) {
    return f.combatant_struct["stats"]["hpmax"].number();
  }
  static double hp_fraction(const o_combatant& f) { return f.record_hp() / hpmax(f); }
  static void set_fraction(const o_combatant& f, double fraction) {
    combatant_hp_set_percent(f.combatant_struct, fraction);
  }
  // A hit of the fraction of the fighter's maximum that evasion and toughness leave whole (the
  // laughing gas's unavoidable kind), by the first enemy.
  static void hit(const o_combatant& f, double fraction) {
    take_damage(f.id.value(), enemies().front()->id.value(), fraction * hpmax(f), false,
                "r_laughing_gas");
  }
  // A hit far beyond his health; he is knocked out when he lands, frames later. Runs frames until
  // the condition holds (at most ten seconds).
  static bool knock_out(const o_combatant& f, const std::function<bool()>& until) {
    hit(f, 2);
    return engine::game_run_until(until, 600);
  }
  static int living_skeletons() {
    int n = 0;
    engine::with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      n += f.alive && f.team == 0 && f.type == engine::Value("skeleton");
    });
    return n;
  }
};

}  // namespace skirmada::testing
