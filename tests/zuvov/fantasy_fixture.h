#pragma once
// The battlefield of the paladin, warlock and Evil Quill tests: the action starters' still
// fighters and hit log, with the paladin and warlock relics these classes read registered as
// data with their tuning values, not owned until a test owns them, and a fresh scoreboard.

#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/scoreboard.h"
#include "src/combat/damage_over_time.h"
#include "tests/zuvov/action_starter_fixture.h"

namespace skirmada::testing {

class FantasyTest : public ActionStarterTest {
 protected:
  void SetUp() override {
    ActionStarterTest::SetUp();
    scoreboard_data_reset();
    action_starter_relic("r_evil_quill", {{"chance", 0.15}, {"damage_intercept", 0.9}});
    action_starter_relic("r_golden_shield", {{"additional_bless_targets", 2}});
    action_starter_relic("r_oversized_pauldrons",
                         {{"damage_reduction_increase", 0.1}, {"damage_transfer_increase", 0.1}});
    action_starter_relic("r_battle_hymn", {{"damage_increase", 0.2}, {"speed_increase", 0.3}});
    action_starter_relic("r_void_amethyst", {{"decay_extra_seconds", 2}});
    action_starter_relic(
        "r_uncanny_ledger",
        {{"pact_amount", 100},
         {"buff_struct", engine::struct_create({{"id", "uncanny_ledger"},
                                                {"duration", 0},
                                                {"stack_max", 99},
                                                {"stats", engine::struct_create()}})}});
    action_starter_relic("r_dark_wand", {{"chance", 0.2}, {"damage", 1}});
  }
  static o_combatant& fighter(const char* type, double x, double y) {
    return still(spawn_dude(type, x, y), x, y);
  }
  // A relic variable changed for this test (a chance of 1 makes its roll always win).
  static void tune(const char* relic, const char* name, const engine::Value& value) {
    engine::struct_set(relic_get_variables(relic), name, value);
  }
  static DamageOverTime& pact(const o_combatant& warlock) {
    return *engine::struct_cast<DamageOverTime>(
        engine::variable_instance_get(warlock.id.value(), "pact"));
  }
  // The scoreboard's figure for the type's stat under the source id (0 when never booked),
  // and whether it was booked at all.
  static double booked(const char* type, const char* stat, const char* source) {
    const engine::Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : engine::real(v);
  }
  static bool was_booked(const char* type, const char* stat, const char* source) {
    return !SCOREBOARD_STATS[type][stat]["sources"][source]["value"].is_undefined();
  }
};

}  // namespace skirmada::testing
