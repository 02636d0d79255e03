// The explorer dude through the real start-up: his registration and relics, the canteen's set-up,
// refill and sips answering hits on roster dudes, the relics that ride a sip (Electrolytes,
// Ancient Idol, Bandage, Blow Gun), River Raft's travel, the Fountain of Youth's escape, the
// Tinderbox's healing boost and counter, and a whole seeded battle with explorers.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/combatant.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/damage_over_time.h"
#include "src/combat/effects/eff_explorer_sips.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/global_buffs.h"
#include "src/combat/o_combatant.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/explorer_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/class_battle_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// A battle of the game's own start-up: the roster given (in order), ten test pups, the relics
// owned before the battle object is made; one frame in the battle room (its intro: every
// fighter is set up), then the combat state.
class ExplorerDude : public skirmada::testing::ClassBattleTest {
 protected:
  static void start(const std::vector<const char*>& roster,
                    const std::vector<const char*>& relics = {}, double seed = 3) {
    start_battle(roster, relics, seed);
  }
  static double hp(const o_combatant& f) { return real(f.record()->hp); }
  static double sips(const o_combatant& f) { return real(f.get("canteen_sips")); }
  // The damage response to a hit that left the target at the fraction.
  static bool hit_at(o_combatant& target, double fraction) {
    wound(target, fraction);
    return explorer_check_damage_response(
        struct_create({{"target", target.id.value()}, {"new_hp_percent", fraction}}));
  }
  static void step(o_combatant& f, double seconds = 1.0 / 60) {
    SLOMO_SECONDS = seconds;
    f.on_step();
  }
  static std::vector<o_combatant*> enemies() {
    std::vector<o_combatant*> all;
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { all.push_back(&e); });
    return all;
  }
  static void set_variable(const char* relic, const char* name, const Value& v) {
    relic_get_variables(relic).set(name, v);
  }
};

TEST_F(ExplorerDude, TheStartUpRegistersTheTypeTheSourceAndTheSevenRelicsInOrder) {
  start({"basic"});
  const Value type = dude_type_get("explorer");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_GT(index_of(DUDE_TYPE_IDS, "explorer"), index_of(DUDE_TYPE_IDS, "pirate"));
  EXPECT_LT(index_of(DUDE_TYPE_IDS, "explorer"), index_of(DUDE_TYPE_IDS, "western"));
  EXPECT_EQ(type["color"], make_color_rgb(175, 150, 93));
  EXPECT_EQ(type["best_run_required"], Value(19));
  EXPECT_EQ(type["roles"].at(0), Value("healing"));
  EXPECT_EQ(array_length(type["roles"]), 1);
  EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_explorer_recruit"));
  EXPECT_EQ(type["get_thrown_sound"], Value("sfx_dude_explorer_thrown"));
  const Value stats = STAT_TEMPLATES["explorer"]["stats"];
  const Value base = STAT_TEMPLATES["basic"]["stats"];
  EXPECT_NEAR(real(stats["hpmax"]), 1.3 * real(base["hpmax"]), 1e-6);
  EXPECT_NEAR(real(stats["evasion"]), 0.05, 1e-9);
  EXPECT_EQ(dude_synergy_get_name("explorer"), "Canteen");
  for (const auto& [name, value] :
       std::vector<std::pair<const char*, double>>{{"starting_sips", 1},
                                                   {"max_sips", 2},
                                                   {"hp_threshold", 0.3},
                                                   {"healing_amount", 1.5},
                                                   {"interval", 3}}) {
    EXPECT_EQ(dude_synergy_get_variable_value("explorer", name), Value(value)) << name;
  }
  const std::string description = loctext(engine::string(type["synergies"].at(0)["description"]));
  EXPECT_NE(description.find("When a [c:g]Roster Dude[/c] takes damage below "
                             "{variables|hp_threshold|percent} [c:g]HP[/c], the [c:v]Explorer "
                             "Dude[/c] gives him a Sip"),
            std::string::npos)
      << description;
  EXPECT_EQ(CANTEEN_HEAL_SCOREBOARD_SOURCE["id"], Value("canteen"));
  EXPECT_EQ(CANTEEN_HEAL_SCOREBOARD_SOURCE["name"], Value("dude_synergy_name_explorer_0"));
  EXPECT_EQ(CANTEEN_HEAL_SCOREBOARD_SOURCE["icon"], dude_type_get_icon("explorer"));
  // The seven relics follow one another, each asking for the explorer's flyer.
  const char* ids[] = {"r_bandage",      "r_blow_dart",         "r_river_raft", "r_ancient_idol",
                       "r_electrolytes", "r_fountain_of_youth", "r_tinderbox"};
  const double first = index_of(RELIC_IDS, "r_bandage");
  ASSERT_GE(first, 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(RELIC_IDS.at(static_cast<int64_t>(first) + i), Value(ids[i])) << i;
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value("explorer")) << ids[i];
  }
  // The pirate's set comes first, then the explorer's, ahead of the family's own relics.
  EXPECT_LT(first, index_of(RELIC_IDS, "r_nuclear_codes"));
  EXPECT_EQ(array_length(relic_get("r_bandage")["callback_ids"]), 0);
  EXPECT_EQ(array_length(relic_get("r_electrolytes")["callback_ids"]), 0);
  EXPECT_EQ(relic_get_variables("r_electrolytes")["chance"], Value(0.3));
  EXPECT_EQ(relic_get_variables("r_river_raft")["distance"], Value(100));
  EXPECT_EQ(relic_get_variables("r_tinderbox")["max_boost"], Value(0.15));
  EXPECT_TRUE(relic_get("r_tinderbox")["frame_callbacks"].is_struct_value());
  EXPECT_EQ(relic_get("r_tinderbox")["frame_callbacks"]["events"], Value("cash_spend"));
  EXPECT_EQ(relic_get("r_blow_dart")["name"], Value("relic_r_blow_dart_name"));
}

TEST_F(ExplorerDude, SetUpFillsTheCanteenAndTheTotalsAndRiverRaftFillsItWhole) {
  start({"explorer", "explorer", "basic"});
  o_combatant& e = fighter("explorer");
  EXPECT_EQ(e.get("canteen_sips"), Value(1));
  EXPECT_EQ(e.get("canteen_max_sips"), Value(2));
  EXPECT_EQ(e.get("canteen_interval"), Value(3));
  EXPECT_EQ(e.get("canteen_cooldown"), Value(3));
  EXPECT_EQ(e.get("canteen_healing_amount"), Value(1.5));
  EXPECT_TRUE(static_cast<bool>(EXPLORERS_ON_TEAM));
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_TOTAL, Value(2));
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_MAX, Value(4));
  // One ring per explorer, following him.
  double rings = 0;
  with<eff_explorer_sips>(eff_explorer_sips_object(), [&](eff_explorer_sips& r) {
    if (r.instance_target == e.id.value() || r.instance_target == fighter("explorer", 1).id.value())
      ++rings;
  });
  EXPECT_EQ(rings, 2);
  start({"explorer", "basic"}, {"r_river_raft"});
  EXPECT_EQ(fighter("explorer").get("canteen_sips"), Value(2));
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_TOTAL, Value(2));
  // A battle without explorers has none on the team.
  start({"basic"});
  EXPECT_FALSE(static_cast<bool>(EXPLORERS_ON_TEAM));
}

TEST_F(ExplorerDude, TheCanteenRefillsOneSipPerIntervalAndBanksNoTimeWhileFull) {
  start({"explorer", "basic"});
  o_combatant& e = fighter("explorer");
  // From 1 of 2: the second sip 3 s in (180 frames at a 60th of a second).
  int frames = 0;
  while (sips(e) < 2 && frames < 1000) {
    step(e);
    ++frames;
  }
  EXPECT_NEAR(frames, 180, 1);
  // Full for 10 s: no time banked. Both sips drunk: the next comes 3 s later, then another.
  for (int i = 0; i < 600; ++i) step(e);
  EXPECT_EQ(sips(e), 2);
  e.set("canteen_sips", 0);
  int first = -1, second = -1;
  for (int f = 1; f <= 400 && second < 0; ++f) {
    step(e);
    if (first < 0 && sips(e) >= 1) first = f;
    if (sips(e) >= 2) second = f;
  }
  EXPECT_NEAR(first, 180, 1);
  EXPECT_NEAR(second, 360, 1);
  // A long step refills one sip at most; each step adds the explorer's values to the totals.
  e.set("canteen_sips", 0);
  e.set("canteen_cooldown", 3);
  EXPLORER_CANTEEN_SIPS_TOTAL = 0;
  EXPLORER_CANTEEN_SIPS_MAX = 0;
  step(e, 7);
  EXPECT_EQ(sips(e), 1);
  EXPECT_NEAR(real(e.get("canteen_cooldown")), -1, 1e-9);
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_TOTAL, Value(1));
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_MAX, Value(2));
  // Outside combat nothing refills and nothing is added.
  GAMEPLAY_STATE = Value::int64(0);
  step(e, 10);
  EXPECT_EQ(sips(e), 1);
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_TOTAL, Value(1));
}

TEST_F(ExplorerDude, AHitAtThirtyPercentOrLessGetsOneSipFromTheFirstExplorerWithOne) {
  start({"explorer", "explorer", "basic"});
  o_combatant& first = fighter("explorer", 0);
  o_combatant& second = fighter("explorer", 1);
  o_combatant& dude = fighter("basic");
  const double amount = first.dps_realtime * 1.5;
  ASSERT_GT(amount, 0);
  struct Case {
    double fraction;
    bool sip;
  };
  for (const Case c : {Case{0.301, false}, Case{0.3, true}, Case{0.05, true}}) {
    first.set("canteen_sips", 1);
    second.set("canteen_sips", 1);
    EXPLORER_CANTEEN_SIPS_TOTAL = 2;
    const bool answered = hit_at(dude, c.fraction);
    const double after = hp(dude);
    EXPECT_EQ(answered, c.sip) << c.fraction;
    EXPECT_EQ(sips(first), c.sip ? 0 : 1) << c.fraction;
    EXPECT_EQ(sips(second), 1) << c.fraction;  // the second keeps his
    const double before = c.fraction * real(dude.record()->stats["hpmax"]);
    EXPECT_NEAR(after - before, c.sip ? amount : 0, 1e-6) << c.fraction;
  }
  // Booked as the canteen's heal.
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("explorer", "healing_done", "canteen"), 0);
  // The first explorer down: the second is asked. Each hit spends one sip, however low.
  first.set("canteen_sips", 2);
  second.set("canteen_sips", 2);
  wound(first, 0);
  EXPECT_TRUE(hit_at(dude, 0.1));
  EXPECT_TRUE(hit_at(dude, 0.1));
  EXPECT_EQ(sips(first), 2);
  EXPECT_EQ(sips(second), 0);
  EXPECT_FALSE(hit_at(dude, 0.1));
  // An explorer's own canteen answers a hit on him.
  wound(first, 1);
  first.set("canteen_sips", 1);
  EXPECT_TRUE(hit_at(first, 0.2));
  EXPECT_EQ(sips(first), 0);
  // The gate: a total of 0 (as it stands in a frame before the explorers have stepped) or no
  // explorer on the team answers nothing, though a canteen holds a sip; with a total above 0 and
  // no sip left in any canteen, nothing answers either.
  first.set("canteen_sips", 1);
  EXPLORER_CANTEEN_SIPS_TOTAL = 0;
  EXPECT_FALSE(hit_at(dude, 0.1));
  EXPECT_EQ(sips(first), 1);
  first.set("canteen_sips", 0);
  EXPLORER_CANTEEN_SIPS_TOTAL = 1;
  EXPECT_FALSE(hit_at(dude, 0.1));
  first.set("canteen_sips", 1);
  EXPLORER_CANTEEN_SIPS_TOTAL = 1;
  EXPLORERS_ON_TEAM = false;
  EXPECT_FALSE(hit_at(dude, 0.1));
  EXPECT_EQ(sips(first), 1);
}

// A roster dude whose damage over time (Laughing Gas spreads every hit he takes) ticks him below
// the threshold in his own step: stepping before the explorer (listed before him), he finds the
// team's total of the frame still at 0 and gets no sip; stepping after, he gets it.
TEST_F(ExplorerDude, ATickBeforeAnyExplorerHasSteppedGetsNoSipAndOneAfterGetsIt) {
  struct Case {
    std::vector<const char*> roster;
    bool dude_steps_first;
  };
  for (const Case& c : {Case{{"basic", "explorer"}, true}, Case{{"explorer", "basic"}, false}}) {
    SCOPED_TRACE(c.roster.front());
    start(c.roster, {"r_laughing_gas"});
    o_combatant& e = fighter("explorer");
    o_combatant& dude = fighter("basic");
    int place = 0, at_dude = -1, at_explorer = -1;
    with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
      if (&f == &dude) at_dude = place;
      if (&f == &e) at_explorer = place;
      ++place;
    });
    ASSERT_EQ(at_dude < at_explorer, c.dude_steps_first);
    for (o_combatant* pup : enemies()) pup->x = pup->y = -100000;  // none reaches a dude
    auto* gas = struct_cast<DamageOverTime>(dude.laughing_gas);
    ASSERT_NE(gas, nullptr);
    const double hpmax = real(dude.record()->stats["hpmax"]);
    wound(dude, 0.35);
    // The next tick, due in this frame, takes a tenth of his maximum: to 25 %.
    gas->change(0.1 * hpmax * real(gas->num_ticks));
    gas->timer = 0.0001;
    e.set("canteen_sips", 1);
    const double heal = e.dps_realtime * 1.5;
    game_frames(1);
    EXPECT_EQ(sips(e), c.dude_steps_first ? 1 : 0);
    EXPECT_NEAR(hp(dude), 0.25 * hpmax + (c.dude_steps_first ? 0 : heal), 1e-6);
  }
}

TEST_F(ExplorerDude, TheDamagePipelineAsksForTheSipAfterAHit) {
  start({"explorer", "basic"});
  o_combatant& e = fighter("explorer");
  o_combatant& dude = fighter("basic");
  o_combatant& pup = *enemies().front();
  dude.evasion_realtime = 0;
  wound(dude, 0.35);
  const double hpmax = real(dude.record()->stats["hpmax"]);
  deal_damage(dude.id.value(), pup.id.value(), 0.2 * hpmax, -1, "", undefined, false, undefined,
              false);
  EXPECT_EQ(sips(e), 0);
  EXPECT_GT(real(dude.record()->hp_percent), 0.15 + 0.01);
}

TEST_F(ExplorerDude, ElectrolytesIdolBandageAndBlowGunRideASip) {
  start({"explorer", "basic", "basic"},
        {"r_electrolytes", "r_ancient_idol", "r_bandage", "r_blow_dart"});
  o_combatant& e = fighter("explorer");
  o_combatant& target = fighter("basic", 0);
  o_combatant& other = fighter("basic", 1);
  const Value idol = relic_get_variables("r_ancient_idol")["buff_struct"];
  EXPECT_EQ(idol["stats"]["block_chance"], Value(0.1));
  EXPECT_EQ(idol["duration"], Value(5));
  EXPECT_EQ(idol["stack_max"], Value(2));
  const Value dart = relic_get_variables("r_blow_dart")["buff_struct"];
  EXPECT_EQ(dart["stats"]["damage"], Value(-0.05));
  EXPECT_EQ(dart["stack_max"], Value(3));
  EXPECT_EQ(dart["duration"], Value(5));
  // Electrolytes always: temporary health of 3 x the explorer's dps, and a dash to the target.
  set_variable("r_electrolytes", "chance", 1);
  // Only two enemies live: each gets one dart.
  std::vector<o_combatant*> pups = enemies();
  for (size_t i = 2; i < pups.size(); ++i) instance_destroy(pups[i]->id.value());
  game_frames(0);
  wound(other, 0.95);
  e.set("canteen_sips", 2);
  EXPLORER_CANTEEN_SIPS_TOTAL = 2;
  const double amount = e.dps_realtime * 1.5;
  const double hpmax = real(target.record()->stats["hpmax"]);
  ASSERT_LT(0.05 + 2 * amount / hpmax, 0.95);
  ASSERT_TRUE(hit_at(target, 0.05));
  EXPECT_NEAR(real(entity_get_buff_stacks(target.combatant_id, "r_ancient_idol")), 1, 1e-9);
  EXPECT_EQ(e.dash_target, target.id.value());
  EXPECT_NEAR(temp_health(target), 3 * e.dps_realtime, 1e-6);
  // The bandage: the most injured after the sip is the target himself.
  EXPECT_NEAR(hp(target), 0.05 * hpmax + 2 * amount, 1e-6);
  EXPECT_NEAR(hp(other), 0.95 * hpmax, 1e-6);
  EXPECT_GT(
      scoreboard_stat_get_total_for_dude_type_and_source("explorer", "healing_done", "r_bandage"),
      0);
  int darted = 0;
  for (o_combatant* p : enemies()) {
    if (real(entity_get_buff_stacks(p->combatant_id, "r_blow_dart")) > 0) ++darted;
  }
  EXPECT_EQ(darted, static_cast<int>(std::min<size_t>(2, enemies().size())));
  // Never stacked beyond two idol stacks; a failed Electrolytes roll gives neither.
  set_variable("r_electrolytes", "chance", 0);
  e.dash_target = noone;
  const double temp_before = temp_health(target);
  ASSERT_TRUE(hit_at(target, 0.2));
  e.set("canteen_sips", 1);
  ASSERT_TRUE(hit_at(target, 0.2));
  EXPECT_NEAR(real(entity_get_buff_stacks(target.combatant_id, "r_ancient_idol")), 2, 1e-9);
  EXPECT_EQ(e.dash_target, Value(noone));
  EXPECT_NEAR(temp_health(target), temp_before, 1e-6);
  // The bandage's tie: the explorer and the other dude at the same fraction, the target above it
  // after his sip; the one of the two met last among the roster dudes gets the bandage.
  e.set("canteen_sips", 1);
  wound(other, 0.3);
  wound(e, 0.3);
  const double other_before = hp(other);
  const double e_before = hp(e);
  ASSERT_TRUE(hit_at(target, 0.3));
  Value last = noone;
  with<o_combatant>(o_roster_dude_object(), [&](o_combatant& d) {
    if (&d == &other || &d == &e) last = d.id.value();
  });
  const bool other_last = last == other.id.value();
  EXPECT_EQ(hp(other) > other_before + 1e-9, other_last);
  EXPECT_EQ(hp(e) > e_before + 1e-9, !other_last);
}

TEST_F(ExplorerDude, RiverRaftRefillsBySipPerFifteenHundredPixelsTravelled) {
  start({"explorer", "basic"}, {"r_river_raft"});
  o_combatant& e = fighter("explorer");
  EXPECT_EQ(e.get("raft_base_distance"), Value(1500));
  EXPECT_EQ(e.get("raft_distance_traveled"), Value(0));
  auto move = [&](double dx) {
    e.x += dx;
    e.run_step_callbacks();
  };
  // Standing still gains nothing.
  e.set("canteen_sips", 0);
  for (int i = 0; i < 10; ++i) move(0);
  EXPECT_EQ(sips(e), 0);
  // 1500 pixels over many steps: one sip.
  for (int i = 0; i < 15; ++i) move(100);
  EXPECT_EQ(sips(e), 1);
  EXPECT_NEAR(real(e.get("raft_distance_traveled")), 0, 1e-6);
  // 3100 in one step from no credit: two sips, 100 left.
  e.set("canteen_sips", 0);
  move(3100);
  EXPECT_EQ(sips(e), 2);
  EXPECT_NEAR(real(e.get("raft_distance_traveled")), 100, 1e-6);
  // Travel with a full canteen is used up for nothing.
  move(-2900);
  EXPECT_EQ(sips(e), 2);
  EXPECT_NEAR(real(e.get("raft_distance_traveled")), 0, 1e-6);
  // Not owned: no raft fields, no sips.
  start({"explorer", "basic"});
  o_combatant& plain = fighter("explorer");
  EXPECT_TRUE(plain.get("raft_base_distance").is_undefined());
  plain.set("canteen_sips", 0);
  plain.x += 5000;
  plain.run_step_callbacks();
  EXPECT_EQ(sips(plain), 0);
}

TEST_F(ExplorerDude, TheFountainOfYouthSavesAFelledExplorerOncePerTenSeconds) {
  start({"explorer", "explorer", "basic", "basic"}, {"r_fountain_of_youth"});
  o_combatant& e = fighter("explorer", 0);
  o_combatant& e2 = fighter("explorer", 1);
  o_combatant& near = fighter("basic", 0);
  o_combatant& far = fighter("basic", 1);
  const Value buff = relic_get_variables("r_fountain_of_youth")["buff_struct"];
  EXPECT_EQ(buff["global_type"], Value("explorer"));
  EXPECT_EQ(buff["stack_max"], Value(0));
  EXPECT_EQ(buff["duration"], Value(0));
  EXPECT_EQ(e.get("fountain_timestamp"), Value(-1000));
  EXPECT_EQ(e.get("fountain_cooldown"), Value(10));
  // Other dudes at 300 (the second explorer and one regular) and 500 (the other regular).
  e.x = 1000;
  e.y = 1000;
  e2.x = 1300;
  e2.y = 1000;
  near.x = 1000;
  near.y = 1300;
  far.x = 1500;
  far.y = 1000;
  const double saves = scoreboard_stat_get("explorer", "saves");
  auto fell = [&](double now) {
    MATCH_TIMER_SLOMO = now;
    wound(e, 0);
    e.alive = false;
    e.dash_target = noone;
    e.stun_timer = 2;
    gameplay_callback_emit("on_killed_explorer",
                           struct_create({{"target", e.id.value()}, {"killing_blow", true}}));
    return real_gt(e.record_hp(), 0);
  };
  struct Case {
    double now;
    bool escapes;
  };
  double escapes = 0;
  for (const Case c : {Case{3, true}, Case{12, false}, Case{13, true}}) {
    EXPECT_EQ(fell(c.now), c.escapes) << c.now;
    if (!c.escapes) continue;
    ++escapes;
    EXPECT_NEAR(real(e.record()->hp_percent), 1, 1e-9) << c.now;
    EXPECT_TRUE(e.alive);
    EXPECT_EQ(e.dash_target, far.id.value()) << c.now;
    EXPECT_EQ(e.stun_timer, 0);
    EXPECT_EQ(real(e.get("fountain_timestamp")), c.now);
  }
  EXPECT_EQ(scoreboard_stat_get("explorer", "saves"), saves + escapes);
  EXPECT_EQ(global_buff_get_stacks("explorer", "r_fountain_of_youth"), 2);
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_fountain_of_youth"], Value(2));
  // Saved already by someone else: nothing, and the cooldown does not start.
  MATCH_TIMER_SLOMO = 40;
  wound(e, 0.5);
  gameplay_callback_emit("on_killed_explorer",
                         struct_create({{"target", e.id.value()}, {"killing_blow", true}}));
  EXPECT_EQ(real(e.get("fountain_timestamp")), 13);
  // Everyone within 400: any one of them; a lone explorer is healed but neither dashes nor
  // shakes off a stun.
  far.x = 1200;
  EXPECT_TRUE(fell(60));
  EXPECT_TRUE(e.dash_target == e2.id.value() || e.dash_target == near.id.value() ||
              e.dash_target == far.id.value());
  for (o_combatant* d : {&e2, &near, &far}) wound(*d, 0), d->alive = false;
  EXPECT_TRUE(fell(80));
  EXPECT_EQ(e.dash_target, Value(noone));
  EXPECT_EQ(e.stun_timer, 2);
  EXPECT_EQ(global_buff_get_stacks("explorer", "r_fountain_of_youth"), 4);
  // The next battle starts without the stacks.
  start({"explorer", "basic"}, {"r_fountain_of_youth"});
  EXPECT_EQ(global_buff_get_stacks("explorer", "r_fountain_of_youth"), 0);
}

TEST_F(ExplorerDude, TheTinderboxRaisesHealingReceivedPerExplorerUpToFifteenPercent) {
  struct Case {
    int explorers;
    double boost;
  };
  for (const Case c : {Case{0, 0}, Case{3, 0.03}, Case{16, 0.15}}) {
    std::vector<const char*> roster(c.explorers, "explorer");
    roster.push_back("basic");
    start(roster, {"r_tinderbox"});
    EXPECT_NEAR(real(STAT_TEMPLATES["basic"]["stats"]["healing_surge"]), 1 + c.boost, 1e-9)
        << c.explorers;
    if (c.explorers > 0) {
      EXPECT_NEAR(real(STAT_TEMPLATES["explorer"]["stats"]["healing_surge"]), 1 + c.boost, 1e-9);
    }
    // The sidebar's counter: how many explorers count.
    method_call(relic_get("r_tinderbox")["frame_callbacks"]["callback"], {});
    const Value counter = GAMEPLAY_FRAME_COUNTERS["r_tinderbox"];
    EXPECT_EQ(counter.is_undefined() ? 0 : real(counter), std::min(c.explorers, 15)) << c.explorers;
  }
}

TEST_F(ExplorerDude, TheRingImagesAreMadeOncePerSipCountAndClearedWithTheBattle) {
  start({"explorer", "basic"});
  explorer_surfaces_clear();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(EXPLORER_SURFACES.at(i), Value(-1));
  const double one = explorer_get_surface(1);
  const double two = explorer_get_surface(2);
  EXPECT_TRUE(surface_exists(one));
  EXPECT_NE(one, two);
  EXPECT_EQ(explorer_get_surface(1), one);
  EXPECT_EQ(explorer_get_surface(2), two);
  EXPECT_EQ(EXPLORER_SURFACES.at(1), Value(one));
  explorer_surfaces_clear();
  EXPECT_FALSE(surface_exists(one));
  EXPECT_EQ(EXPLORER_SURFACES.at(1), Value(-1));
}

struct ExplorerOutcome {
  double state = -1;
  int frames = 0;
  double sips_given = 0;
  double canteen_healing = 0;
  std::string hit_points;
};

ExplorerOutcome explorer_battle(double seed) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* type : {"explorer", "explorer", "basic", "basic", "basic"}) dude_generate(type);
  if (!animal_type_get("explorer_brute").is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "explorer_brute");
    struct_new<AnimalType>(Value("explorer_brute"), Value("Brute"),
                           struct_create({{"hpmax", 1.5}, {"dps", 1.5}}));
  }
  animals_clear();
  for (int i = 0; i < 8; ++i) animal_generate("explorer_brute");
  ExplorerOutcome out;
  room_goto(room_battle());
  int frames = 0;
  std::vector<double> last;
  while (frames < 60 * 120 && GAMEPLAY_STATE != Value(3) && GAMEPLAY_STATE != Value(5)) {
    game_frames(1);
    ++frames;
    const Value ids = dude_type_get_dude_ids("explorer");
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const o_combatant* e = combatant_instance(combatant_get_instance(ids.at(i)));
      const double now = e ? real(e->get("canteen_sips")) : 0;
      if (last.size() <= static_cast<size_t>(i)) last.push_back(now);
      if (now < last[i]) out.sips_given += last[i] - now;
      last[i] = now;
    }
  }
  out.frames = frames;
  out.state = real(GAMEPLAY_STATE);
  out.canteen_healing =
      scoreboard_stat_get_total_for_dude_type_and_source("explorer", "healing_done", "canteen");
  out.hit_points = skirmada::testing::round_one_hit_points();
  return out;
}

TEST_F(ExplorerDude, ASeededBattleWithExplorersGivesSipsTheSameForTheSameSeed) {
  const ExplorerOutcome first = explorer_battle(21);
  EXPECT_TRUE(first.state == 3 || first.state == 5) << first.state;
  EXPECT_GT(first.sips_given, 0);
  EXPECT_GT(first.canteen_healing, 0);
  const ExplorerOutcome again = explorer_battle(21);
  EXPECT_EQ(again.state, first.state);
  EXPECT_EQ(again.frames, first.frames);
  EXPECT_EQ(again.sips_given, first.sips_given);
  EXPECT_EQ(again.hit_points, first.hit_points);
}

// A battle of explorers and hackers drawn offscreen, paused once every explorer holds a sip: the
// rings of sips under the explorers and the canteen and exploit counters in the HUD, saved as a
// PNG file.
class ExplorerBattlePicture : public skirmada::testing::OffscreenBattlePicture {};

std::vector<o_combatant*> explorer_picture_enemies() {
  std::vector<o_combatant*> all;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { all.push_back(&e); });
  return all;
}

TEST_F(ExplorerBattlePicture, APausedFrameShowsTheRingsOfSipsAndTheClassCounters) {
  skirmada::testing::round_one_launch(17, [this] { drawing(true, 1920, 1080); });
  drawing(false);
  zuvov_clear();
  for (const char* type : {"explorer", "explorer", "hacker", "basic", "basic"}) {
    dude_generate(type);
  }
  relic_acquire("r_river_raft");
  room_goto(room_battle());
  int frames = 0;
  while (frames < 60 * 20 && !(GAMEPLAY_STATE == Value(1) && MATCH_TIMER_SLOMO > Value(1))) {
    game_frames(1);
    ++frames;
  }
  ASSERT_EQ(GAMEPLAY_STATE, Value(1));
  double rings = 0;
  with<eff_explorer_sips>(eff_explorer_sips_object(), [&](eff_explorer_sips&) { ++rings; });
  EXPECT_EQ(rings, 2);
  pause_game();
  game_frames(3);
  EXPECT_EQ(PAUSED, Value(true));
  // The enemies stepped aside, so that nothing hides the rings at the explorers' feet.
  for (o_combatant* e : explorer_picture_enemies()) e->x += 6000;
  drawing(true, 1920, 1080);
  // The rings drawn while the test drew nothing are blank: made again on the renderer.
  explorer_surfaces_clear();
  game_frames(1);
  // Two sips each (River Raft): the ring of two, a sip drawn at either side of its centre.
  const double ring = real(EXPLORER_SURFACES.at(2));
  ASSERT_TRUE(surface_exists(ring));
  EXPECT_NE(surface_getpixel(ring, 356, 256), 0.0);
  EXPECT_NE(surface_getpixel(ring, 156, 256), 0.0);
  EXPECT_EQ(surface_getpixel(ring, 256, 256), 0.0);
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "skirmada_explorer_battle";
  std::filesystem::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("explorer_battle_paused.png"));
  file_set_save_area("");
  EXPECT_TRUE(std::filesystem::exists(dir / "explorer_battle_paused.png"));
  drawing(false);
}

}  // namespace
