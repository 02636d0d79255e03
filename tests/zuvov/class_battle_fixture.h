#pragma once
// A battle of the game's own start-up for the dude class tests: the roster given (in order), the
// relics owned before the battle object is made, one frame in the battle room (its intro: every
// fighter is set up), then the combat state; the fighters found by type, a fighter's health set
// and his temporary health read, and where an id stands in a list.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "tests/battle/round_one_battle.h"

namespace skirmada::testing {

class ClassBattleTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::date_set_clock({});
    engine::engine_reset();
  }
  static void start_battle(const std::vector<const char*>& roster,
                           const std::vector<const char*>& relics, double seed) {
    round_one_launch(seed);
    zuvov_clear();
    for (const char* type : roster) dude_generate(type);
    for (const char* relic : relics) relic_acquire(relic);
    engine::room_goto(room_battle());
    engine::game_frames(1);
    GAMEPLAY_STATE = engine::Value::int64(1);
  }
  // The fighter of the type's n-th dude.
  static o_combatant& fighter(const char* type, int n = 0) {
    const engine::Value ids = dude_type_get_dude_ids(type);
    o_combatant* f = combatant_instance(combatant_get_instance(ids.at(n)));
    EXPECT_NE(f, nullptr) << type;
    return *f;
  }
  // Sets the fighter's record to the fraction of his maximum.
  static void wound(o_combatant& f, double fraction) {
    Combatant& r = *f.record();
    r.hp = fraction * engine::real(r.stats["hpmax"]);
    r.hp_percent = fraction;
  }
  static double temp_health(const o_combatant& f) {
    const EntityBuffs* b = entity_buffs_of(entity_get_buffs(f.combatant_id));
    return b ? engine::real(b->hp_temporary) : 0;
  }
  // The id's place in the array, -1 when it is not there.
  static double index_of(const engine::Value& array, const char* id) {
    for (double i = 0; i < engine::array_length(array); ++i) {
      if (array.at(static_cast<int64_t>(i)) == engine::Value(id)) return i;
    }
    return -1;
  }
};

}  // namespace skirmada::testing
