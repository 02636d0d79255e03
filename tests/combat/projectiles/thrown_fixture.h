#pragma once
// A battlefield for the thrown-projectile tests: the fighter tests' battlefield with the stand-in battle
// object (clocks and pools each frame), a thrower type and an enemy type with plenty of hit
// points, fighters that stand still where they are put (stunned: no search, walk or attack), hits
// that land as dealt (no evasion, crits or vulnerability), relics owned as plain data, and a log of
// every hit taken.

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/relics.h"
#include "tests/combat/combat_fixture.h"

namespace skirmada::testing {

class ThrownTest : public CombatTest {
 protected:
  void register_objects() override { engine::object_register<o_test_battle>("o_test_battle"); }
  void SetUp() override {
    CombatTest::SetUp();
    RELICS_OWNED = engine::struct_create();
    dude_type("thrower", engine::struct_create({{"hpmax", 1000}}));
    enemy_type("beast", engine::struct_create({{"hpmax", 1000}, {"radius", 50}}));
    engine::instance_create_depth(0, 0, 0, engine::object_of<o_test_battle>());
    subscribe("on_take_damage",
              engine::function_value([this](const engine::Value&, engine::Args args) {
                const engine::Value info = engine::arg(args, 0);
                hits.push_back({info["target"], engine::real(info["amount"]), info["relic_id"],
                                info["scoreboard_source_info"]});
                return engine::Value();
              }));
  }

  // A fighter that stays put and takes hits as dealt.
  static o_combatant& still(o_combatant& f, double x, double y) {
    f.x = x;
    f.y = y;
    f.stun_timer = 1e9;  // a stunned fighter neither searches, walks nor attacks
    f.evasion_realtime = 0;
    f.block_realtime = 0;
    f.deflection_realtime = 0;
    f.miss_chance_realtime = 0;
    f.crit_chance_realtime = 0;
    f.crit_weakness_realtime = 0;
    f.vulnerability_realtime = 0;
    f.toughness_realtime = 0;
    return f;
  }
  static o_combatant& caster(double x, double y, double damage = 10) {
    o_combatant& c = still(spawn_dude("thrower", x, y), x, y);
    c.damage_realtime = damage;
    return c;
  }
  static o_combatant& foe(double x, double y, double radius = 50) {
    o_combatant& f = still(spawn_enemy("beast", x, y), x, y);
    f.radius = radius;
    return f;
  }
  // Owns the relic, with its tuning variables.
  static void own(const std::string& relic, const engine::Value& variables) {
    engine::struct_set(RELIC_VARIABLES, relic, variables);
    engine::struct_set(RELICS_OWNED, relic, true);
  }
  void TearDown() override {
    RELICS_OWNED = engine::struct_create();
    SPD = 1;
    CombatTest::TearDown();
  }
  static void frames(int n) { engine::game_frames(n); }

  struct Hit {
    engine::Value target;
    double damage;
    engine::Value relic_id;
    engine::Value source_info;
  };
  // The hits taken on the target.
  std::vector<Hit> hits_on(const o_combatant& f) const {
    std::vector<Hit> out;
    for (const Hit& h : hits) {
      if (h.target == f.id.value()) out.push_back(h);
    }
    return out;
  }
  std::vector<Hit> hits;
};

}  // namespace skirmada::testing
