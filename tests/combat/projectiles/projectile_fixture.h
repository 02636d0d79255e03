#pragma once
// The battlefield of the projectile tests: the fighter battlefield with a stand-in battle object
// (clocks and pools each frame) and the particle master, test casters and foes, the relics that
// act on the projectiles registered as data (not owned until a test owns them), and a log of
// every hit taken.

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_info.h"
#include "tests/combat/buffs_fixture.h"

namespace skirmada::testing {

// One hit as the take-damage event told it.
struct HitSeen {
  engine::Value source, target, relic_id, scoreboard_source;
  double amount = 0;
};

class ProjectileTest : public BuffTest {
 protected:
  void register_objects() override { engine::object_register<o_test_battle>("o_test_battle"); }
  void SetUp() override {
    BuffTest::SetUp();
    // The fighters stand still (the battle's intro) unless a test moves them.
    GAMEPLAY_STATE = engine::Value::int64(0);
    engine::instance_create_depth(0, 0, 0, engine::object_of<o_test_battle>());
    engine::instance_create_depth(0, 0, 0, o_ql_particle_master_object());
    register_relics();
    dude_type("caster", engine::struct_create({{"hpmax", 1000}}));
    enemy_type("foe", engine::struct_create({{"hpmax", 1000}}));
    subscribe("on_take_damage",
              engine::function_value([this](const engine::Value&, engine::Args a) {
                const engine::Value r = engine::arg(a, 0);
                hits.push_back({r["source"], r["target"], r["relic_id"],
                                r["scoreboard_source_info"], r["amount"].number()});
                return engine::Value();
              }));
  }
  void TearDown() override {
    RELICS_OWNED = engine::struct_create();
    BuffTest::TearDown();
  }

  // The seven relics that act on the projectiles, with their tuning and buffs, and the two of
  // the throw.
  static void register_relics() {
    relic("r_lava_pendant", {{"bounce_chance", 0.3}});
    relic("r_ember_staff",
          {{"buff_struct", buff_def("r_ember_staff", "crit_chance", 0.05, 5, 0, true)}});
    relic("r_arcane_monocle",
          {{"buff_struct", buff_def("r_arcane_monocle", "damage", 0.05, 4, 5, false)}});
    relic("r_thagomizer", {{"crit_chance", 0.1}, {"num_enemies", 5}, {"damage", 1}});
    relic("r_hammer_belt", {{"stun_chance", 0.1}, {"stun_duration", 1}});
    relic("r_steel_toed_boots",
          {{"toughness", 0.02},
           {"stack_max", 15},
           {"duration", 0},
           {"buff_struct", buff_def("r_steel_toed_boots", "toughness", 0.02, 0, 15, false)}});
    relic("r_nailgun",
          {{"bonus_damage", 0.5},
           {"cleave_reduction", 0.02},
           {"duration", 4},
           {"stack_max", 5},
           {"buff_struct", buff_def("r_nailgun", "cleave_reduction", 0.02, 4, 5, false)}});
    relic("r_cairn",
          {{"bunga_damage_modifier", 3}, {"bunga_boost", 0.1}, {"bunga_boost_current", 0}});
    relic("r_spare_rock", {{"damage", 0.3}, {"chance", 0.2}});
  }
  static engine::Value buff_def(const char* id, const char* stat, double amount, double duration,
                                double stack_max, bool independent) {
    engine::Value d = engine::struct_create(
        {{"id", id}, {"duration", duration}, {"stats", engine::struct_create({{stat, amount}})}});
    if (stack_max > 0) engine::struct_set(d, "stack_max", stack_max);
    if (independent) engine::struct_set(d, "independent", true);
    return d;
  }
  static void relic(const char* id,
                    std::initializer_list<std::pair<std::string_view, engine::Value>> variables) {
    const engine::Value effects =
        engine::struct_create({{"variables", engine::struct_create(variables)}});
    engine::struct_new<RelicInfo>(engine::Value(id), engine::Value(id),
                                  engine::Value("Does a thing."),
                                  engine::struct_create({{"effects", effects}}));
  }
  static void own(const char* id) { RELICS_OWNED.set(id, true); }
  static engine::Value variables(const char* id) { return relic_get_variables(id); }

  // A caster dude at (x, y) that never crits, and a foe that takes every hit in full.
  static o_combatant& caster_at(double x, double y) {
    o_combatant& c = spawn_dude("caster", x, y);
    c.x = x;
    c.y = y;
    c.crit_chance_realtime = 0;
    return c;
  }
  static o_combatant& foe_at(double x, double y, double radius = 40) {
    o_combatant& f = spawn_enemy("foe", x, y);
    f.x = x;
    f.y = y;
    f.radius = radius;
    f.vulnerability_realtime = 0;
    f.toughness_realtime = 0;
    f.evasion_realtime = 0;
    f.block_realtime = 0;
    f.miss_chance_realtime = 0;
    f.crit_weakness_realtime = 0;
    f.taunt_resistance_realtime = 0;
    return f;
  }
  // The stacks of the buff on the fighter.
  static double stacks(const engine::Value& combatant_id, const char* buff_id) {
    return entity_get_buff_stacks(combatant_id, buff_id).number();
  }
  // The hits taken by the fighter (by its id, which outlives it).
  std::vector<HitSeen> hits_on(const engine::Value& id) const {
    std::vector<HitSeen> out;
    for (const HitSeen& h : hits) {
      if (h.target == id) out.push_back(h);
    }
    return out;
  }
  std::vector<HitSeen> hits_on(const o_combatant& f) const { return hits_on(f.id.value()); }
  // Runs frames until the predicate holds (at most max); whether it held.
  template <class P>
  static bool frames_until(P done, int max = 600) {
    for (int i = 0; i < max; ++i) {
      if (done()) return true;
      engine::game_frames(1);
    }
    return done();
  }

  std::vector<HitSeen> hits;
};

}  // namespace skirmada::testing
