/*
 * Checks a fighter from bare creation through set-up to clean-up, and the values that other code
 * derives from it. A created instance has random starting fields and hooks that do nothing;
 * dude_spawn and enemy_spawn then tie it to a record, bind the hooks of its type and announce it
 * on the bus. From then until the instance is destroyed the record's id leads to the fighter. The
 * later tests follow that id into the global buffs and pending healing, which feed the sort keys
 * and the health bars.
 */
#include "src/combat/o_combatant.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/healthbar_visual.h"
#include "src/settings/skd_settings.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/o_dude.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Fighter : public skirmada::testing::CombatTest {
 protected:
  // Makes the instance without dude_spawn or enemy_spawn, so no record or type is attached and the
  // fields still hold what creation gave them.
  static o_combatant& create_plain(double x, double y) {
    return *combatant_instance(instance_create_depth(x, y, 0, o_combatant_object()));
  }
};

TEST_F(Fighter, CreationGivesTheSidesTheirTeamColourAndSize) {
  // Scale and spin are random, so one sample could land in range by luck; twenty make a wrong
  // range likely to show. The left side draws a scale from 0.7 - 0.3 = 0.4 up to 1.0, and the
  // right side's bounds are twice those, 0.8 to 2.0.
  for (int i = 0; i < 20; ++i) {
    const o_combatant& left = create_plain(-100, 0);
    EXPECT_EQ(left.team, 0);
    EXPECT_EQ(left.color, 6946617);
    EXPECT_GE(left.scale, 0.4);
    EXPECT_LT(left.scale, 1.0);
    const o_combatant& right = create_plain(100, 0);
    EXPECT_EQ(right.team, 1);
    EXPECT_EQ(right.color, 3229183);
    EXPECT_GE(right.scale, 0.8);
    EXPECT_LT(right.scale, 2.0);
    EXPECT_DOUBLE_EQ(right.radius, 130 * right.scale);
    // The sign of the spin is random too, so only its size is checked.
    EXPECT_GE(std::abs(left.spin_speed), 1000);
    EXPECT_LT(std::abs(left.spin_speed), 1300);
  }
  // Within the tolerance of the view centre counts as on it: the enemies' side.
  EXPECT_EQ(create_plain(0.000005, 0).team, 1);
  // Exactly at the arena centre faces right; a pixel to the right faces left.
  EXPECT_EQ(create_plain(0, 0).xscale, 1);
  EXPECT_EQ(create_plain(1, 0).xscale, -1);
}

// Replays the generator from the same seed and repeats the draws by hand. A draw added, dropped or
// moved in the creation code shifts the later ones, so their exact comparisons fail even if the
// ranges are still right.
TEST_F(Fighter, CreationDrawsNineRandomNumbersInItsFixedOrder) {
  // Has to be set before the fighter is created, since the pause is fixed at creation and also
  // bounds the first random draw.
  VICTORY_BOUNCING = 0;  // "svt_rarely": a 10 s pause
  random_set_seed(77);
  const o_combatant& f = create_plain(-100, 0);
  random_set_seed(77);
  const double bounce = random(10);
  double spin = random_range(1000, 1300);
  // The sign is drawn in a statement of its own because C++ does not fix the order in which the
  // two operands of a product are evaluated, and a swapped order would use up the random numbers
  // differently.
  spin *= choose({-1, 1}).number();
  const double flight = random(10);
  const double flight_speed = random_range(0.8, 1.2);
  const double scale = 0.7 + random_range(-0.3, 0.3);
  const double regen = random(1);
  const double leg = choose({0, 1}).number();
  const double nearby = random(0.5);
  EXPECT_EQ(f.victory_bounce_maxcool, 10);
  EXPECT_EQ(f.victory_bounce_cooldown, bounce);
  EXPECT_EQ(f.spin_speed, spin);
  EXPECT_EQ(f.flight_timer, flight);
  EXPECT_EQ(f.flight_timer_speed, flight_speed);
  EXPECT_EQ(f.scale, scale);
  EXPECT_EQ(f.regeneration_timer, regen);
  EXPECT_EQ(f.leg_forward, leg);
  EXPECT_EQ(f.nearby_friendly_check_timer, nearby);
  VICTORY_BOUNCING = 2;
  const o_combatant& always = create_plain(-100, 0);
  // With no pause the cooldown has nothing to draw from and starts at 0.
  EXPECT_EQ(always.victory_bounce_maxcool, 0);
  EXPECT_EQ(always.victory_bounce_cooldown, 0);
}

TEST_F(Fighter, EveryHookDoesNothingUntilSetUpAndFieldsAnswerByName) {
  o_combatant& f = create_plain(0, 0);
  // Hooks start out as the shared noop value and not as undefined, so they can be called without a
  // check, and comparing with noop() tells whether one has been bound.
  for (const Value* hook :
       {&f.on_attack, &f.on_lifesteal, &f.on_setup, &f.on_cleanup, &f.on_combat_start, &f.on_step,
        &f.on_heal_received, &f.on_take_damage, &f.on_deal_damage, &f.on_death, &f.on_spawn,
        &f.on_dash_target_lost, &f.on_block, &f.on_evade, &f.on_deflect}) {
    EXPECT_TRUE(hook->same(noop()));
    EXPECT_TRUE((*hook)(Value(1), Value(2)).is_undefined());
  }
  EXPECT_EQ(variable_instance_get(f.id.value(), "attack_range"), Value(80));
  // Written by name and read back through the C++ member, which shows that both reach the same
  // storage.
  variable_instance_set(f.id.value(), "invisible", true);
  EXPECT_TRUE(f.invisible);
  EXPECT_TRUE(ds_exists(f.nearby_friendly_combatants, ds_type_list));
}

// Set-up runs in a fixed order: the record's on_setup, its on_spawn, then the bus event of the
// type and last the one shared by dudes. The on_setup hook records which on_step it sees, since
// the final state alone could not show that on_step is bound afterwards.
TEST_F(Fighter, SetUpBindsTheRecordHooksInOrderAndAnnouncesTheFighter) {
  const Value own_step = function_value([](const Value&, Args) { return Value(); });
  Value step_seen_in_setup, spawn_self;
  const Value on_setup = function_value([&](const Value& self, Args) {
    events.push_back("on_setup");
    step_seen_in_setup = combatant_instance(self)->on_step;
    return Value();
  });
  const Value on_spawn = function_value([&](const Value& self, Args) {
    events.push_back("on_spawn");
    spawn_self = self;
    return Value();
  });
  dude_type("brawler",
            struct_create({{"on_setup", on_setup}, {"on_spawn", on_spawn}, {"on_step", own_step}}));
  listen("on_setup_brawler");
  listen("on_setup_dude");
  const Value a = function_value([](const Value&, Args) { return Value(); });
  const Value b = function_value([](const Value&, Args) { return Value(); });
  const Value c = function_value([](const Value&, Args) { return Value(); });
  // The lists must be on the bus before the spawn, because set-up gathers them once. The type's
  // own {a, b} comes ahead of the general {c}, giving three functions in the order a, b, c.
  struct_set(GAMEPLAY_CALLBACKS, "on_step_brawler", array_of({a, b}));
  struct_set(GAMEPLAY_CALLBACKS, "on_step_dude", array_of({c}));
  o_combatant& f = spawn_dude("brawler", -300, 0);
  EXPECT_EQ(events, (std::vector<std::string>{"on_setup", "on_spawn", "on_setup_brawler",
                                              "on_setup_dude"}));
  EXPECT_TRUE(step_seen_in_setup.same(noop()));  // bound after on_setup ran
  EXPECT_EQ(spawn_self, f.id.value());
  EXPECT_FALSE(f.on_step.same(noop()));
  EXPECT_TRUE(f.on_attack.same(noop()));
  EXPECT_EQ(f.num_step_functions, 3);
  EXPECT_TRUE(f.step_functions.at(0).same(a));
  EXPECT_TRUE(f.step_functions.at(2).same(c));
  // Later changes of the bus do not reach a fighter already set up.
  struct_set(GAMEPLAY_CALLBACKS, "on_step_dude", array_of({c, c}));
  EXPECT_EQ(array_length(f.step_functions), 3);
  const Combatant& r = *f.record();
  EXPECT_EQ(r.instance, f.id.value());
  EXPECT_EQ(f.combatant_id, r.id);
  EXPECT_TRUE(f.stats.same(r.stats));
  EXPECT_EQ(f.team, 0);
  EXPECT_EQ(f.radius, 60);
  EXPECT_EQ(f.friendly_radius, 60);
  EXPECT_EQ(f.color, 6946617);
  EXPECT_EQ(array_length(f.tags), 0);
  EXPECT_FALSE(f.knocked_out);
  EXPECT_GE(f.attack_timer, 0);
  EXPECT_LT(f.attack_timer, f.attack_maxtime);
  EXPECT_EQ(ds_list_size(LIVING_ENEMY_INSTANCES), 0);
}

TEST_F(Fighter, SetUpTellsDudesFromEnemies) {
  dude_type("brawler", struct_create({{"tags", "warrior"}}));
  // "echo" is the registered summon type, temporary.
  enemy_type("beast", struct_create({{"radius", 150}, {"visual_scale", 1.5}}));
  listen("on_setup_beast");
  listen("on_setup_dude");
  const Value record = Value(struct_new<Dude>(Value("brawler")));
  // Set on the record before the spawn, since set-up works out knocked_out from it.
  record.set("knockout_rounds", 2);
  o_combatant& out = *combatant_instance(dude_spawn(record["id"], -200, 0));
  EXPECT_TRUE(out.knocked_out);
  EXPECT_EQ(engine::string(out.tags.at(0)), "warrior");
  EXPECT_TRUE(out.is_object(o_roster_dude_object()));
  // A summon is an o_dude but not an o_roster_dude, so code that goes through the roster object
  // passes it by while code on o_dude includes it.
  o_combatant& summon = spawn_dude("echo", -400, 0);
  EXPECT_TRUE(summon.temporary);
  EXPECT_TRUE(summon.is_object(o_dude_object()));
  EXPECT_FALSE(summon.is_object(o_roster_dude_object()));
  // Drops what the two dude spawns above announced; the enemy must then add only the event of its
  // type, and not on_setup_dude.
  events.clear();
  o_combatant& e = spawn_enemy("beast", 300, 0);
  EXPECT_EQ(events, std::vector<std::string>{"on_setup_beast"});
  EXPECT_TRUE(e.is_object(o_enemy_object()));
  // The type's radius of 150 is cut to 120 here, while the brawler's 60 in the test above passes
  // through unchanged.
  EXPECT_EQ(e.friendly_radius, 120);  // at most 120
  // The type's visual_scale replaces the random scale given at creation.
  EXPECT_EQ(e.scale, 1.5);
  EXPECT_EQ(e.color, 3229183);
  EXPECT_EQ(array_length(e.tags), 0);
  EXPECT_FALSE(e.knocked_out);
  EXPECT_TRUE(e.laughing_gas.is_undefined());
  EXPECT_EQ(ds_list_size(LIVING_ENEMY_INSTANCES), 1);
  EXPECT_EQ(ds_list_find_value(LIVING_ENEMY_INSTANCES, 0), e.id.value());
  EXPECT_EQ(struct_get(LIVING_ENEMY_INSTANCES_BY_TYPE, "beast").at(0), e.id.value());
  EXPECT_TRUE(e.friendly_object == o_enemy_object());
  EXPECT_TRUE(out.hostile_object == o_enemy_object());
  // Clean-up has to undo both registrations made at set-up: the entry in the flat list and the one
  // under the type.
  instance_destroy(e.id.value());
  EXPECT_EQ(ds_list_size(LIVING_ENEMY_INSTANCES), 0);
  // The type goes with its last living instance.
  EXPECT_FALSE(struct_exists(LIVING_ENEMY_INSTANCES_BY_TYPE, "beast"));
}

TEST_F(Fighter, RecordsFindTheirFighterOnlyBetweenSetUpAndCleanUp) {
  dude_type("brawler");
  const Value record = Value(struct_new<Dude>(Value("brawler")));
  const Value id = record["id"];
  EXPECT_TRUE(combatant_get_struct(id).same(record));
  // The record exists but no fighter does yet, and the answer is the same -4 as for an unknown id;
  // only combatant_get_struct tells the two cases apart.
  EXPECT_EQ(combatant_get_instance(id), Value(-4));
  EXPECT_EQ(combatant_get_instance("nobody"), Value(-4));
  EXPECT_TRUE(combatant_get_struct("nobody").is_undefined());
  const Value first = dude_spawn(id, -100, 0);
  EXPECT_EQ(combatant_get_instance(id), first);
  // Spawning again points the record at the newer fighter; the older one's clean-up leaves it.
  const Value second = dude_spawn(id, -200, 0);
  // The older fighter goes first on purpose: its clean-up may clear the record's link only if the
  // link still points at itself, or the newer fighter would be lost to lookups.
  instance_destroy(first);
  EXPECT_EQ(combatant_get_instance(id), second);
  instance_destroy(second);
  EXPECT_EQ(combatant_get_instance(id), Value(-4));
}

TEST_F(Fighter, AnIdWithoutARecordSpawnsNothing) {
  dude_type("brawler");
  const double fighters_before = instance_number(o_combatant_object());
  EXPECT_TRUE(dude_spawn("nobody", -100, 0).is_undefined());
  EXPECT_TRUE(enemy_spawn("nobody", 100, 0).is_undefined());
  // The count shows that no half-built instance is left behind, which the undefined results alone
  // would not reveal.
  EXPECT_EQ(instance_number(o_combatant_object()), fighters_before);
  // A real record next to them still spawns.
  const Value record = Value(struct_new<Dude>(Value("brawler")));
  EXPECT_FALSE(dude_spawn(record["id"], -100, 0).is_undefined());
  EXPECT_EQ(instance_number(o_combatant_object()), fighters_before + 1);
}

// Each type is registered on one side only and has its own icon number, so a lookup on the wrong
// side could not return the expected value.
TEST_F(Fighter, IconsComeFromTheTypeOfTheRecordsSide) {
  dude_type("twin", struct_create({{"icon", 11}}));
  enemy_type("twin_beast", struct_create({{"icon", 22}}));
  const Value dude = Value(struct_new<Dude>(Value("twin")));
  const Value beast = Value(struct_new<Animal>(Value("twin_beast")));
  EXPECT_EQ(combatant_get_icon(dude), Value(11));
  EXPECT_EQ(combatant_get_icon(beast), Value(22));
}

// The key is the health fraction plus or minus hit points divided by hpmax. Half health with 20
// healing on its way gives 0.5 + 20/100 = 0.7, full health with 30 temporary points gives 1 +
// 30/100 = 1.3, and 0.8 with 10 doom stacks on 200 hit points gives 0.8 - 10/200 = 0.75.
TEST_F(Fighter, SortKeysCountHealingInFlightTemporaryHealthAndDoom) {
  dude_type("brawler");                                // hpmax 100
  enemy_type("beast", struct_create({{"hpmax", 2}}));  // hpmax 200
  const Value dude = Value(struct_new<Dude>(Value("brawler")));
  dude.set("hp_percent", 0.5);
  FLOOFBALL_HEALING = ds_map_create();
  ds_map_set(FLOOFBALL_HEALING, dude["id"], 20);
  combatant_struct_refresh_sort_order(dude);
  EXPECT_EQ(dude["healthbar_sort_value"], Value(0.7));
  // Emptied so that the pending 20 does not add to the full health checked next.
  ds_map_clear(FLOOFBALL_HEALING);
  dude.set("hp_percent", 1);
  combatant_struct_refresh_sort_order(dude);
  EXPECT_EQ(dude["healthbar_sort_value"], Value(1));
  // At full health the temporary hit points of the buffs record under the record's id count,
  // also once the record answers to another id.
  struct_set(ENTITY_BUFFS, string(dude["id"]), struct_create({{"hp_temporary", 30}}));
  combatant_struct_refresh_sort_order(dude);
  EXPECT_EQ(dude["healthbar_sort_value"], Value(1.3));
  // The entry of 30 under the old id stays in place, so 1.1 and not 1.3 proves that the lookup
  // uses the id the record has now.
  struct_set(ENTITY_BUFFS, "renamed_dude", struct_create({{"hp_temporary", 10}}));
  dude.set("id", "renamed_dude");
  combatant_struct_refresh_sort_order(dude);
  EXPECT_EQ(dude["healthbar_sort_value"], Value(1.1));
  dude.set("id", 7);  // an id that is no text has no buffs record
  combatant_struct_refresh_sort_order(dude);
  EXPECT_EQ(dude["healthbar_sort_value"], Value(1));
  ENTITY_BUFFS = struct_create();
  const Value beast_record = Value(struct_new<Animal>(Value("beast")));
  beast_record.set("hp_percent", 0.8);
  combatant_struct_refresh_sort_order(beast_record);  // no fighter: the plain fraction
  EXPECT_EQ(beast_record["healthbar_sort_value"], Value(0.8));
  // Doom stacks live on the fighter and not on the record, so they can lower the key only once the
  // record has been spawned.
  o_combatant& beast = *combatant_instance(enemy_spawn(beast_record["id"], 300, 0));
  beast.doom_stacks = 10;
  combatant_struct_refresh_sort_order(beast_record);
  EXPECT_EQ(beast_record["healthbar_sort_value"], Value(0.75));
}

// A dude's bar shows the temporary hit points of the buffs record under its fighter's id, and
// follows the fighter to another id.
TEST_F(Fighter, ADudeBarShowsTheTemporaryHealthUnderItsFightersId) {
  dude_type("brawler");
  const Value dude = Value(struct_new<Dude>(Value("brawler")));
  o_combatant& f = *combatant_instance(dude_spawn(dude["id"], -300, 0));
  const Value v = healthbar_visual_create(dude, false);
  HealthbarVisual& vis = *struct_cast<HealthbarVisual>(v);
  // Steps twice with the match clock moved on by 1 in between: the first step picks up the new
  // amount and the second lets the tween reach it, so the value read is the settled one.
  auto shown_after_tween = [&] {
    vis.step();
    MATCH_TIMER = MATCH_TIMER + 1;
    vis.step();
    return struct_cast<HealthbarAddon>(vis.temp)->current;
  };
  EXPECT_EQ(shown_after_tween(), Value(0));  // no buffs record
  struct_set(ENTITY_BUFFS, string(f.combatant_id), struct_create({{"hp_temporary", 40}}));
  EXPECT_EQ(shown_after_tween(), Value(40));
  struct_set(ENTITY_BUFFS, "other_fighter", struct_create({{"hp_temporary", 15}}));
  // Only the fighter's id changes here, not the record's. The 40 under the old id is still there,
  // so reading 15 shows that the bar looks the id up through the fighter on each step.
  f.combatant_id = "other_fighter";
  EXPECT_EQ(shown_after_tween(), Value(15));
  ENTITY_BUFFS = struct_create();
}

// A dude's bar shows the floof healing pending under its fighter's id, in a step of its own and
// in the block's pass over its bars alike: nothing while the map is missing or empty or holds
// only another fighter, and the amount once the fighter's id has one.
TEST_F(Fighter, ADudeBarShowsThePendingHealingUnderItsFightersId) {
  dude_type("brawler");
  const Value dude = Value(struct_new<Dude>(Value("brawler")));
  o_combatant& f = *combatant_instance(dude_spawn(dude["id"], -300, 0));
  const Value v = healthbar_visual_create(dude, false);
  HealthbarVisual& vis = *struct_cast<HealthbarVisual>(v);
  // Both ways of stepping must give the same result. The shared state is taken afresh for each
  // step, because one taken before MATCH_TIMER moved would hold the old time.
  auto shown_after_tween = [&](bool in_pass) {
    for (int k = 0; k < 2; ++k) {
      if (in_pass) {
        vis.step(HealthbarStepShared::now());
      } else {
        vis.step();
      }
      MATCH_TIMER = MATCH_TIMER + 1;
    }
    return struct_cast<HealthbarAddon>(vis.floof)->current.number();
  };
  const Value saved = FLOOFBALL_HEALING;
  for (const bool in_pass : {false, true}) {
    // Here -1 stands for a map that does not exist, which the bar must take as no healing.
    FLOOFBALL_HEALING = -1;
    EXPECT_EQ(shown_after_tween(in_pass), 0) << in_pass;
    FLOOFBALL_HEALING = ds_map_create();
    EXPECT_EQ(shown_after_tween(in_pass), 0) << in_pass;
    ds_map_replace(FLOOFBALL_HEALING, "someone_else", 5);
    EXPECT_EQ(shown_after_tween(in_pass), 0) << in_pass;
    ds_map_replace(FLOOFBALL_HEALING, f.combatant_id, 25);
    EXPECT_EQ(shown_after_tween(in_pass), 25) << in_pass;
    // Taking the entry out must bring the bar back to 0, which also hands the second way of
    // stepping the same starting point as the first.
    ds_map_delete(FLOOFBALL_HEALING, f.combatant_id);
    EXPECT_EQ(shown_after_tween(in_pass), 0) << in_pass;
    // A ds_map is freed only by an explicit destroy, so it goes before the next pass overwrites
    // the handle.
    ds_map_destroy(FLOOFBALL_HEALING);
  }
  FLOOFBALL_HEALING = saved;
}

}  // namespace
