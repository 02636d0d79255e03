#pragma once
// The battlefield of the undead class tests: the action starters' still fighters and hit log,
// the undead relics these classes read registered as data with their tuning values (not owned
// until a test owns them), a fresh scoreboard, and dude types of a fixed maximum of hit points.

#include <string>

#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/scoreboard.h"
#include "src/combat/combatant.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/skd_depths.h"
#include "tests/zuvov/action_starter_fixture.h"

namespace skirmada::testing {

class UndeadTest : public ActionStarterTest {
 protected:
  void SetUp() override {
    ActionStarterTest::SetUp();
    scoreboard_data_reset();
    init_depths();
    init_skd_depths();
    engine::instance_create_depth(0, 0, 0, o_ql_particle_master_object());
    action_starter_relic("necronomicon", {{"summon_cooldown_reduction", 0.5}});
    action_starter_relic("flaming_skull",
                         {{"damage_percent", 0.1}, {"damage_radius", 300}, {"interval", 1}});
    action_starter_relic("organ_donor_list", {{"leak_amount", 0.05}});
    action_starter_relic("leaky_heart_valve", {{"buff_struct", buff("leaky_heart_valve")}});
    action_starter_relic("brain_in_a_jar", {{"dps", 0.5}});
    action_starter_relic("bone_broth", {{"heal_amount", 0.5}, {"num_zuvov", 2}});
    action_starter_relic("possessed_urn", {{"buff_struct", buff("possessed_urn")}});
    action_starter_relic("haunted_mirror", {{"buff_struct", buff("haunted_mirror")}});
    action_starter_relic("phantasm_crystal", {{"buff_struct", buff("phantasm_crystal")}});
    action_starter_relic("ectoplasm_vial", {{"temp_health", 0.5}, {"duration", 4}});
    action_starter_relic("spooky_doll",
                         {{"chance", 1}, {"damage_radius", 200}, {"buff_struct", buff("doll")}});
  }
  // A stacking buff of the id with no stats, lasting 10 seconds.
  static engine::Value buff(const char* id) {
    return engine::struct_create(
        {{"id", id}, {"duration", 10}, {"stack_max", 0}, {"stats", engine::struct_create()}});
  }
  // A dude type whose dudes have hpmax hit points at most (the baseline dude has 100).
  static void sized_type(const std::string& id, double hpmax) {
    dude_type(id, engine::struct_create({{"hpmax", hpmax / 100}}));
  }
  static o_combatant& fighter(const std::string& type, double x = 0, double y = 0) {
    return still(spawn_dude(type, x, y), x, y);
  }
  // A relic variable changed for this test.
  static void tune(const char* relic, const char* name, const engine::Value& value) {
    engine::struct_set(relic_get_variables(relic), name, value);
  }
  // Sets the record's hit points (and their fraction of the fighter's maximum).
  static void set_hp(o_combatant& f, double hp) {
    Combatant& r = *f.record();
    r.hp = hp;
    r.hp_percent = hp / engine::real(r.stats["hpmax"]);
    f.alive = hp > 0;
  }
  static double hp(const o_combatant& f) { return engine::real(f.record()->hp); }
  static double hpmax(const o_combatant& f) { return engine::real(f.record()->stats["hpmax"]); }
  // The scoreboard's figure for the type's stat under the source id (0 when never booked).
  static double booked(const char* type, const char* stat, const char* source) {
    const engine::Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : engine::real(v);
  }
  static double stacks(const o_combatant& f, const char* id) {
    return engine::real(entity_get_buff_stacks(f.combatant_id, id));
  }
};

}  // namespace skirmada::testing
