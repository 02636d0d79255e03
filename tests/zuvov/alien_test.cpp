// The alien dude through the real start-up: his type and the roster marker, the tractor beam's
// set-up, casts, choice of destination and re-aiming, his seven class relics, and a seeded
// battle of an alien beaming the spartans above him.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/temporary_hp.h"
#include "src/core/time/ql_delta_time.h"
#include "src/items/gameplay_frames.h"
#include "src/items/relics.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/text/loctext.h"
#include "src/zuvov/alien_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster_order.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/synergy.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks the alien's tractor beam at three levels: direct calls of the beam functions, direct
// calls of relic hooks, and whole battles run frame by frame. The direct tests start a battle,
// move the fighters to chosen places and hit points, then set the clock or a timer by hand so that
// each outcome can be computed. They share global state such as the match clock, the roster order
// and the relic variables, so a value changed for one case has to be set again for the next. The
// battles at the end count beams and arrivals from outside, and a child process runs each of the
// two that are compared by seed.
double index_of(const Value& array, const char* id) {
  for (double i = 0; i < real(array_length(array)); ++i) {
    if (array.at(i) == Value(id)) return i;
  }
  return -1;
}

// Runs one relic effect without the game event that normally leads to it. The argument is passed
// on even when it is left out, in which case the hook receives a default Value.
Value call_hook(const char* relic, const char* hook, const Value& arg = Value()) {
  return RELICS[relic]["effects"][hook](arg);
}

// Effects that exist but are no longer active are left out, so the count is of beams being shown.
int tractor_beams() {
  int n = 0;
  with<eff_tractor_beam>(eff_tractor_beam_object(), [&](eff_tractor_beam& b) {
    if (b.active()) ++n;
  });
  return n;
}

// The bonuses on a type's roster card: "id:direction" each.
std::vector<std::string> bonuses(const char* type) {
  std::vector<std::string> out;
  const Value list = DUDE_TYPE_BONUSES[type];
  // A type without marks may have no entry at all; it then gives an empty list, which compares
  // equal to an expected list of none.
  if (!list.is_array()) return out;
  for (double i = 0; i < real(array_length(list)); ++i) {
    const Value b = list.at(i);
    out.push_back(engine::string(b["id"]) + ":" + engine::string(b["direction"]));
  }
  return out;
}

// Replaces the whole order and recalculates nothing: marks and stats stay as they were until the
// caller rebuilds them.
void set_order(std::initializer_list<const char*> types) {
  std::vector<Value> ids;
  for (const char* t : types) ids.emplace_back(t);
  ROSTER_ORDER = array_from(ids);
}

class Alien : public skirmada::testing::TrooperBattle {
 protected:
  // One alien below `spartans` spartans, every enemy parked far away; no crits.
  o_combatant& alien_with_spartans(int spartans, std::vector<const char*> relics = {},
                                   int enemies = 6) {
    // The spartans go in first because the beam takes its dudes from the type directly above the
    // alien in the roster.
    std::vector<const char*> roster(spartans, "spartan");
    roster.push_back("alien");
    start(roster, relics, enemies);
    park_enemies();
    o_combatant& a = fighter("alien");
    a.crit_chance_realtime = 0;
    return a;
  }
  // The beam functions take no alien as an argument; they act for the current instance, which the
  // with call sets. Without a named dude the cast picks one itself.
  static bool cast(o_combatant& alien, const Value& who = undefined) {
    bool ok = false;
    with(alien.id.value(), [&] { ok = alien_dude_cast_beam(who); });
    return ok;
  }
  static bool send(o_combatant& alien, o_combatant& who) {
    bool ok = false;
    with(alien.id.value(), [&] { ok = alien_dude_set_beam_destination(who.id.value()); });
    return ok;
  }
  // Runs only the type's own step, so the cooldown moves by one SLOMO_SECONDS while movement and
  // combat stand still.
  static void step(o_combatant& alien) {
    with(alien.id.value(), [&] { dude_type_get("alien")["on_step"](); });
  }
  // Writes hit points straight into the record, with no damage or healing hooks involved. The
  // radius is set too because it counts in the choice of the nearest enemy.
  static void place(o_combatant& f, double x, double y, double hp, double radius = 100) {
    f.x = x;
    f.y = y;
    f.radius = radius;
    f.record()->hp = hp;
  }
  // A spartan beamed by an alien at the nearer of two enemies (a third far off), one step on.
  o_combatant& beamed_spartan(o_combatant*& alien, std::vector<o_combatant*>& e) {
    alien = &alien_with_spartans(1, {}, 3);
    e = enemies();
    o_combatant& s = fighter("spartan");
    s.x = 0;
    s.y = 0;
    // With 10 damage he can finish both the 8 and the 9 hit point enemy, so distance decides and
    // the one at 5000 is chosen. The third has 1 hit point and does not qualify.
    s.damage_realtime = 10;
    place(*e[0], 5000, 0, 8);
    place(*e[1], 9000, 0, 9);
    place(*e[2], -100000, -100000, 1);
    EXPECT_TRUE(send(*alien, s));
    EXPECT_TRUE(s.dash_target.same(e[0]->id.value()));
    // One step is taken while the target is still valid, so that whatever a test does to the
    // target next happens in the middle of a dash.
    s.step_dash();
    return s;
  }
};

TEST_F(Alien, HisTypeIsRegisteredWithItsStatsSoundsAndTractorBeam) {
  start({"basic"}, {});
  const Value type = dude_type_get("alien");
  ASSERT_TRUE(type.is_struct_value());
  EXPECT_EQ(dude_type_get_name("alien"), "Alien Dude");
  EXPECT_EQ(type["color"], Value(1179548));
  EXPECT_EQ(type["tags"].at(0), Value("scifi"));
  EXPECT_EQ(type["roles"].at(0), Value("single_target"));
  EXPECT_EQ(array_length(type["roles"]), 1);
  EXPECT_EQ(type["positional"], Value(true));
  EXPECT_EQ(type["best_run_required"], Value(10));
  EXPECT_EQ(type["get_thrown_sound"], Value("sfx_dude_alien_thrown"));
  EXPECT_EQ(type["recruit_sound"], Value("sfx_dude_alien_recruit"));
  const Value stats = STAT_TEMPLATES["alien"]["stats"];
  const Value basic = STAT_TEMPLATES["basic"]["stats"];
  // Compared with the basic dude's template and not with fixed numbers, so a change to the common
  // base values does not break the check.
  EXPECT_NEAR(real(stats["size"]), 1.5 * real(basic["size"]), 1e-9);
  EXPECT_NEAR(real(stats["hpmax"]), 1.3 * real(basic["hpmax"]), 1e-9);
  EXPECT_NEAR(real(stats["deflection"]), 0.1, 1e-9);
  EXPECT_EQ(dude_synergy_get_name("alien"), "Tractor Beam");
  EXPECT_EQ(dude_synergy_get_variable_value("alien", "cooldown"), Value(3));
  const Value synergy = type["synergies"].at(0);
  EXPECT_EQ(synergy["glossary"].at(0), Value("gt_roster"));
  EXPECT_EQ(synergy["glossary"].at(2), Value("gt_hp"));
  const std::string description = loctext(engine::string(synergy["description"]));
  // At this stage the cooldown is still a named placeholder, while numbered ones such as {0} must
  // already be filled in.
  EXPECT_NE(description.find("Every {variables|cooldown} seconds, he Beams a random Dude of the"),
            std::string::npos)
      << description;
  EXPECT_EQ(description.find("{0}"), std::string::npos) << description;
  EXPECT_EQ(loctext("dude_alien_tbeam_target"), "Tractor Beam Target");
  // The flyers offer him from a best run of 10.
  for (const auto& [best, offered] : {std::pair{0.0, false}, {9.0, false}, {10.0, true}}) {
    // The limit is inclusive: a best run of 9 does not offer him, 10 does.
    BEST_RUN = best;
    EXPECT_EQ(array_contains(flyers_get_available_dude_types(1), Value("alien")), offered) << best;
  }
  BEST_RUN = 0;
}

TEST_F(Alien, TheRosterMarksTheTypeRightAboveHimOnly) {
  start({"spartan", "alien", "viking"}, {});
  // The mark is produced by a function stored in the ability, which lets the loop run it alone,
  // without a full recalculation.
  const Value push = dude_type_get("alien")["synergies"].at(0)["stat_push"];
  struct Case {
    std::initializer_list<const char*> order;
    const char* marked;
  };
  for (const Case& c :
       {Case{{"spartan", "alien", "viking"}, "spartan"},
        Case{{"viking", "spartan", "alien"}, "spartan"},
        Case{{"spartan", "viking", "alien"}, "viking"},
        Case{{"alien", "spartan", "viking"}, nullptr}, Case{{"spartan", "viking"}, nullptr}}) {
    set_order(c.order);
    // Clears the marks of the previous order, so that what is read below comes from this push
    // alone.
    dude_bonuses_clear();
    push();
    for (const char* t : {"spartan", "viking", "alien"}) {
      // With nobody above the alien, or no alien in the order, the expected type is null and all
      // three types must be unmarked.
      const bool want = c.marked && std::string(c.marked) == t;
      EXPECT_EQ(bonuses(t),
                want ? std::vector<std::string>{"alien:-1"} : std::vector<std::string>{})
          << t << " marked " << (c.marked ? c.marked : "none");
    }
  }
  // Through the stats recalculation: the mark follows the order, the old one is cleared.
  set_order({"spartan", "alien", "viking"});
  zuvov_recalculate_stats();
  EXPECT_EQ(bonuses("spartan"), std::vector<std::string>{"alien:-1"});
  set_order({"viking", "alien", "spartan"});
  zuvov_recalculate_stats();
  EXPECT_EQ(bonuses("spartan"), std::vector<std::string>{});
  EXPECT_EQ(bonuses("viking"), std::vector<std::string>{"alien:-1"});
  EXPECT_EQ(DUDE_TYPE_BONUSES["viking"].at(0)["text"], Value("Tractor Beam Target"));
}

TEST_F(Alien, SetUpGivesTheCooldownTheFirstTimerAndTheTypeAbove) {
  for (bool bubble : {false, true}) {
    SCOPED_TRACE(bubble);
    std::vector<const char*> relics;
    if (bubble) relics.push_back("r_inertia_bubble");
    o_combatant& a = alien_with_spartans(1, relics);
    ASSERT_EQ(ROSTER_ORDER.at(0), Value("spartan"));
    // Inertia Bubble's reduction of 1 shortens the period from 3 to 2.
    const double cooldown = bubble ? 2 : 3;
    EXPECT_EQ(var(a, "beam_cooldown"), cooldown);
    const double timer = var(a, "beam_cooldown_timer");
    // The first timer is random: from 0.1 up to 3.1 without the relic, up to 2.1 with it. The
    // small tolerance absorbs rounding at the lower end.
    EXPECT_GE(timer, 0.1 - 1e-9);
    EXPECT_LT(timer, cooldown + 0.1);
    EXPECT_EQ(a.get("beam_target_type"), Value("spartan"));
    EXPECT_EQ(array_length(a.get("beam_targets")), 0);
    // Ends this battle before the next pass starts another; the reference to the alien must not be
    // used after this.
    engine_reset();
  }
  // First on the roster: no type to beam, every cast fails.
  start({"alien", "spartan"}, {});
  o_combatant& a = fighter("alien");
  EXPECT_TRUE(a.get("beam_target_type").is_undefined());
  EXPECT_FALSE(cast(a));
  // Naming a dude does not help: without a type above him the alien cannot beam even a living
  // spartan.
  EXPECT_FALSE(cast(a, fighter("spartan").id.value()));
}

// The destination of a beamed dude with 10 damage a hit, 500 units from him enemies around.
TEST_F(Alien, TheBeamSendsHimAtTheNearestFinishableThenTheWeakestSturdyThenTheNearest) {
  o_combatant& a = alien_with_spartans(1, {}, 4);
  o_combatant& s = fighter("spartan");
  s.x = 0;
  s.y = 0;
  s.radius = 100;
  std::vector<o_combatant*> e = enemies();
  struct Foe {
    double distance, hp, radius;
  };
  struct Case {
    const char* what;
    std::vector<Foe> foes;
    int chosen;  // index, -1 for none
  };
  // Traced with 10 damage: in the first case 10 and 5 hit points can be finished, and 600 is
  // nearer than 1000. In the second nobody can be finished, and 20 is the weaker of the two sturdy
  // ones, although 15 and 12 stand closer. In the third 15 and 12 are neither, so the nearer wins,
  // and the two enemies with 1 hit point are ignored. In the fourth the centres are equally far,
  // and the radius of 250 decides.
  const std::vector<Case> cases = {
      {"nearest finishable", {{1000, 10, 100}, {600, 5, 100}, {300, 50, 100}, {200, 15, 100}}, 1},
      {"weakest sturdy", {{900, 20, 100}, {800, 40, 100}, {200, 15, 100}, {100, 12, 100}}, 0},
      {"in between: nearest", {{700, 15, 100}, {400, 12, 100}, {2000, 1, 100}, {50, 1, 100}}, 1},
      {"larger counts nearer", {{1000, 8, 100}, {1000, 9, 250}, {500, 30, 100}, {600, 19, 100}}, 1},
      {"one hit point or less: none", {{100, 1, 100}, {200, 0.5, 100}, {300, 0, 100}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    park_enemies();
    s.damage_realtime = 10;
    // A successful send leaves the dash target and beam fields set. They are cleared for each
    // case, or the last one, which expects no target, would see the values of the case before.
    s.dash_target = noone;
    s.beamed = false;
    s.beam_source = noone;
    for (size_t i = 0; i < e.size(); ++i) {
      if (i < c.foes.size()) {
        place(*e[i], c.foes[i].distance, 0, c.foes[i].hp, c.foes[i].radius);
      } else {
        // Enemies the case does not use get 1 hit point as well as a far place, so they cannot be
        // chosen even when no other enemy qualifies.
        place(*e[i], -100000, -100000 - 5000.0 * i, 1);
      }
    }
    const bool ok = send(a, s);
    EXPECT_EQ(ok, c.chosen >= 0);
    if (c.chosen < 0) {
      EXPECT_EQ(s.dash_target, Value(noone));
      EXPECT_FALSE(s.beamed);
      continue;
    }
    EXPECT_TRUE(s.dash_target.same(e[c.chosen]->id.value()));
    EXPECT_TRUE(s.beamed);
    EXPECT_TRUE(s.beam_source.same(a.id.value()));
    // A send also fixes his target on the same enemy, with the timer at 1, besides starting the
    // dash.
    EXPECT_TRUE(s.fixed_target.same(e[c.chosen]->id.value()));
    EXPECT_DOUBLE_EQ(s.fixed_target_timer, 1);
  }
}

TEST_F(Alien, ACastPicksOnlyAnEligibleDudeOfTheTypeAboveAndRecordsHim) {
  o_combatant& a = alien_with_spartans(5, {}, 2);
  const std::vector<o_combatant*> e = enemies();
  place(*e[0], 3000, 0, 500);
  std::vector<o_combatant*> s;
  for (int i = 0; i < 5; ++i) s.push_back(&fighter("spartan", i));
  // Each of the first four spartans is ruled out for a different reason: dashing, stunned,
  // invulnerable, fallen. Only the fifth is left.
  s[0]->dashing = true;
  s[1]->stun_timer = 0.5;
  s[2]->invulnerable = true;
  s[3]->record()->hp = 0;
  MATCH_TIMER_SLOMO = 4;
  // Repeated because the pick is random: a choice that ignored the rules would take the fifth
  // spartan six times running only once in 15625 tries. It also shows that being beamed already
  // does not rule a dude out.
  for (int k = 0; k < 6; ++k) ASSERT_TRUE(cast(a));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(s[i]->beamed) << i;
  EXPECT_TRUE(s[4]->beamed);
  const Value records = a.get("beam_targets");
  ASSERT_EQ(array_length(records), 1);  // one record per beamed dude
  EXPECT_TRUE(records.at(0)["instance"].same(s[4]->id.value()));
  EXPECT_EQ(records.at(0)["timestamp"], Value(4));
  // Effects are counted per cast and records per dude, so six casts on one spartan give six
  // effects but a single record.
  EXPECT_EQ(tractor_beams(), 6);
  // Named, a dashing, stunned dude is beamed all the same; the record keeps its latest beam.
  MATCH_TIMER_SLOMO = 5;
  EXPECT_TRUE(cast(a, s[1]->id.value()));
  EXPECT_TRUE(cast(a, s[4]->id.value()));
  ASSERT_EQ(array_length(a.get("beam_targets")), 2);
  // The fifth spartan keeps his place at index 0 and only his time moves from 4 to 5; the newly
  // named dude is appended after him.
  EXPECT_EQ(a.get("beam_targets").at(0)["timestamp"], Value(5));
  EXPECT_TRUE(s[1]->beamed);
  // No eligible dude left: no beam, no effect.
  s[4]->stun_timer = 1;
  s[1]->dashing = true;
  const int shown = tractor_beams();
  EXPECT_FALSE(cast(a));
  EXPECT_EQ(tractor_beams(), shown);
}

TEST_F(Alien, AFailedCooldownRetriesAfterOneSecondAndASuccessRestartsThePeriod) {
  o_combatant& a = alien_with_spartans(1, {}, 2);
  const std::vector<o_combatant*> e = enemies();
  place(*e[0], 3000, 0, 1);  // no enemy qualifies
  place(*e[1], 3500, 0, 0.5);
  // Quarters are exact in binary, so the timers can be compared without a tolerance.
  SLOMO_SECONDS = 0.25;
  a.set("beam_cooldown_timer", 0.1);
  step(a);
  // The timer fell from 0.1 to -0.15 and the cast failed. A failure sets it to exactly 1 and does
  // not add to the overshoot, which would give 0.85.
  EXPECT_DOUBLE_EQ(var(a, "beam_cooldown_timer"), 1);
  step(a);
  EXPECT_DOUBLE_EQ(var(a, "beam_cooldown_timer"), 0.75);
  EXPECT_FALSE(fighter("spartan").beamed);
  // Raises the enemy above the one hit point limit, so the next cast that falls due has a
  // destination.
  e[0]->record()->hp = 100;
  for (int i = 0; i < 3; ++i) step(a);
  // 0.75 - 0.75 = 0 counts as due: 0 + 3 after a beam.
  EXPECT_DOUBLE_EQ(var(a, "beam_cooldown_timer"), 3);
  EXPECT_TRUE(fighter("spartan").beamed);
  // The step length is global and would otherwise stay at a quarter second after this test.
  SLOMO_SECONDS = 1.0 / 60;
}

TEST_F(Alien, BeamSplitterBeamsTwiceAFrameWithTemporaryHealthEachTime) {
  o_combatant& a = alien_with_spartans(1, {"r_beam_splitter"}, 2);
  place(*enemies()[0], 3000, 0, 500);
  o_combatant& s = fighter("spartan");
  const double hpmax = real(s.record()->stats["hpmax"]);
  // Small enough that a single step makes the beam due.
  a.set("beam_cooldown_timer", 0.001);
  step(a);
  // The one eligible dude, twice: two beams, two grants, one record.
  EXPECT_EQ(tractor_beams(), 2);
  // Each beam grants a tenth of his maximum hit points, and the second grant adds to the first
  // instead of replacing it.
  EXPECT_NEAR(combatant_get_temp_hp_value(s.combatant_id), 2 * 0.1 * hpmax, 1e-6);
  EXPECT_EQ(array_length(a.get("beam_targets")), 1);
  EXPECT_TRUE(s.beamed);
}

TEST_F(Alien, ABeamedDudeWhoseTargetIsLostAsksHisAlienForANewOne) {
  o_combatant* alien = nullptr;
  std::vector<o_combatant*> e;
  o_combatant& s = beamed_spartan(alien, e);
  o_combatant& a = *alien;
  // Only the enemy at 9000 still qualifies, since the third has 1 hit point, so the new
  // destination is certain.
  e[0]->record()->hp = 0;  // lost: the alien sends him on to the other
  s.step_dash();
  EXPECT_TRUE(s.dash_target.same(e[1]->id.value()));
  EXPECT_TRUE(s.beamed);
  EXPECT_TRUE(s.beam_source.same(a.id.value()));
  // Once the alien is gone, a lost target ends the dash.
  instance_destroy(a.id.value());
  // An invulnerable target counts as lost, and with no alien to ask there is no replacement; the
  // dash ends and all its fields are reset together.
  e[1]->invulnerable = true;
  s.step_dash();
  EXPECT_EQ(s.dash_target, Value(noone));
  EXPECT_FALSE(s.beamed);
  EXPECT_FALSE(s.dashing);
  EXPECT_EQ(s.beam_source, Value(noone));
}

TEST_F(Alien, ABeamedDudeWhoseTargetTurnedInvulnerableIsSentOnAtItByTheSameAlien) {
  o_combatant* alien = nullptr;
  std::vector<o_combatant*> e;
  o_combatant& s = beamed_spartan(alien, e);
  // Still the alien's choice (an invulnerable enemy qualifies): the dash goes on at him.
  e[0]->invulnerable = true;
  s.step_dash();
  EXPECT_TRUE(s.dash_target.same(e[0]->id.value()));
  EXPECT_TRUE(s.beamed);
  EXPECT_TRUE(s.dashing);
  EXPECT_TRUE(s.beam_source.same(alien->id.value()));
}

TEST_F(Alien, TheSevenRelicsAreRegisteredInTheirPlaceWithTheirValues) {
  start({"basic"}, {});
  const std::vector<const char*> ids = {"r_rad_infusion", "r_beam_splitter",  "r_brain_implant",
                                        "r_ufo_wax",      "r_inertia_bubble", "r_dissection_kit",
                                        "r_probe"};
  // The other places are counted from the first relic, so relics added earlier in the list do not
  // break the test.
  const double first = index_of(RELIC_IDS, ids[0]);
  ASSERT_GE(first, 0);
  for (size_t i = 0; i < ids.size(); ++i) {
    EXPECT_EQ(RELIC_IDS.at(first + static_cast<double>(i)), Value(ids[i]));
    EXPECT_EQ(RELICS[ids[i]]["requirements"]["dude_types"], Value("alien"));
  }
  // The fifth of the sci-fi family's class sets: before the trooper's.
  EXPECT_EQ(RELIC_IDS.at(first + 7), Value("r_shock_helmet"));
  EXPECT_EQ(relic_get_name("r_rad_infusion"), "RAD Infusion");
  EXPECT_FALSE(array_contains(RELICS["r_brain_implant"]["glossary"], Value("alien")));
  EXPECT_EQ(RELICS["r_probe"]["glossary"].at(3), Value("damage"));
  struct Var {
    const char *relic, *name;
    double value;
  };
  for (const Var& v : {Var{"r_rad_infusion", "crit", 0.05},
                       {"r_rad_infusion", "damage", 0.25},
                       {"r_rad_infusion", "stack_max", 4},
                       {"r_beam_splitter", "temp_health", 0.1},
                       {"r_brain_implant", "regeneration", 0.05},
                       {"r_ufo_wax", "deflection", 0.15},
                       {"r_ufo_wax", "duration", 3},
                       {"r_inertia_bubble", "reduction", 1},
                       {"r_inertia_bubble", "damage", 0.5},
                       {"r_dissection_kit", "recovery_chance", 0.3},
                       {"r_dissection_kit", "hp_restored", 1.0},
                       {"r_probe", "hpmax", 0.3},
                       {"r_probe", "damage", 0.25},
                       {"r_probe", "duration", 2}}) {
    EXPECT_EQ(relic_get_variables(v.relic)[v.name], Value(v.value)) << v.relic << " " << v.name;
  }
  const std::string probe = relic_get_description("r_probe", true);
  // The stored 0.3 has to appear in the text as a percentage.
  EXPECT_NE(probe.find("30%"), std::string::npos) << probe;
  EXPECT_NE(probe.find("Tractor Beam"), std::string::npos) << probe;
}

TEST_F(Alien, ArrivalsOfBeamedDudesStackRadInfusionAndWaxBothEnds) {
  o_combatant& a = alien_with_spartans(1, {"r_rad_infusion", "r_ufo_wax"}, 2);
  o_combatant& s = fighter("spartan");
  const Value self = s.id.value();
  // A dash of his own does nothing.
  call_hook("r_rad_infusion", "on_dude_dash_end", self);
  call_hook("r_ufo_wax", "on_dude_dash_end", self);
  EXPECT_EQ(stacks(s, "r_rad_infusion"), 0);
  EXPECT_EQ(stacks(s, "r_ufo_wax"), 0);
  // The beam fields are set by hand, so the hooks see an arriving beamed dude without a cast or an
  // enemy to dash to.
  s.beamed = true;
  s.beam_source = a.id.value();
  // Five arrivals against a limit of four stacks: the last one must not add another.
  for (int k = 0; k < 5; ++k) call_hook("r_rad_infusion", "on_dude_dash_end", self);
  EXPECT_EQ(stacks(s, "r_rad_infusion"), 4);
  const Value rad = relic_get_variables("r_rad_infusion")["buff_struct"];
  EXPECT_EQ(rad["stats"]["damage"], Value(0.25));
  EXPECT_EQ(rad["stats"]["crit_chance"], Value(0.05));
  EXPECT_EQ(rad["duration"], Value(2));
  for (int k = 0; k < 2; ++k) call_hook("r_ufo_wax", "on_dude_dash_end", self);
  // Each arrival gives one stack to the spartan and one to the alien who sent him, so two arrivals
  // leave both at 2.
  EXPECT_EQ(stacks(s, "r_ufo_wax"), 2);
  EXPECT_EQ(stacks(a, "r_ufo_wax"), 2);
  EXPECT_EQ(relic_get_variables("r_ufo_wax")["buff_struct"]["independent"], Value(true));
  // His alien gone: only he is waxed.
  s.beam_source = noone;
  call_hook("r_ufo_wax", "on_dude_dash_end", self);
  EXPECT_EQ(stacks(s, "r_ufo_wax"), 3);
  EXPECT_EQ(stacks(a, "r_ufo_wax"), 2);
}

TEST_F(Alien, InertiaBubbleSplitsHalfTheArrivingDudesDpsAmongFiveEnemiesAtMost) {
  struct Case {
    int in_range;
    int hit;
  };
  // Half of 40 DPS is 20, shared by those hit: three in range lose 6.67 each, eight in range mean
  // five hit for 4 each, and with nobody in range nothing is lost.
  for (const Case& c : {Case{3, 3}, Case{8, 5}, Case{0, 0}}) {
    SCOPED_TRACE(c.in_range);
    o_combatant& a = alien_with_spartans(1, {"r_inertia_bubble"}, 8);
    o_combatant& s = fighter("spartan");
    s.x = 0;
    s.y = 0;
    s.dps_realtime = 40;
    s.beamed = true;
    s.beam_source = a.id.value();
    std::vector<o_combatant*> e = enemies();
    // Only the first enemies are brought within reach; the others stay where they were parked.
    for (int i = 0; i < c.in_range; ++i) {
      e[i]->x = 50.0 * i;
      e[i]->y = 0;
    }
    std::vector<double> before;
    // Hit points are noted for every enemy, parked ones too, so damage outside the reach would
    // also be counted.
    for (o_combatant* f : e) before.push_back(hp(*f));
    call_hook("r_inertia_bubble", "on_dude_dash_end", s.id.value());
    int hit = 0;
    for (size_t i = 0; i < e.size(); ++i) {
      const double lost = before[i] - hp(*e[i]);
      if (lost > 1e-9) {
        ++hit;
        EXPECT_NEAR(lost, 20.0 / c.hit, 1e-6);
      }
    }
    EXPECT_EQ(hit, c.hit);
    engine_reset();
  }
}

TEST_F(Alien, BrainImplantEqualizesTheLivingEveryHalfSecond) {
  start({"spartan", "alien", "alien"}, {"r_brain_implant"}, 2);
  park_enemies();
  o_combatant& a0 = fighter("alien", 0);
  o_combatant& a1 = fighter("alien", 1);
  o_combatant& s = fighter("spartan");
  EXPECT_EQ(relic_get_variables("r_brain_implant")["target_dude_type"], Value("spartan"));
  // A maximum of 100 for everyone makes hit points equal to percentages, so the shared fraction
  // can be read directly.
  const auto set = [](o_combatant& f, double hp_now, double hpmax) {
    f.record()->stats.set("hpmax", hpmax);
    f.record()->hp = hp_now;
  };
  set(a0, 30, 100);
  set(a1, 0, 100);
  set(s, 90, 100);
  // The ticks come once the clock is past each half second.
  MATCH_TIMER_SLOMO = 0.5;
  call_hook("r_brain_implant", "on_gameplay_step");
  EXPECT_EQ(hp(a0), 30);
  MATCH_TIMER_SLOMO = 0.51;
  call_hook("r_brain_implant", "on_gameplay_step");
  // The living hold 30 and 90 of 200 in total, a fraction of 0.6, so both end at 60. The fallen
  // alien's maximum is not part of the sum.
  EXPECT_NEAR(hp(a0), 60, 1e-9);
  EXPECT_NEAR(hp(s), 60, 1e-9);
  EXPECT_EQ(hp(a1), 0);  // the downed alien is left alone
  // The stamp moves to the scheduled 0.5 and not to the clock's 0.51, so late frames do not shift
  // the later ticks.
  EXPECT_EQ(relic_get_variables("r_brain_implant")["redistribution_timestamp"], Value(0.5));
  // A long frame: the stamp advances half a second a tick.
  MATCH_TIMER_SLOMO = 2.2;
  set(a0, 10, 100);
  call_hook("r_brain_implant", "on_gameplay_step");
  // The clock is 1.7 past the stamp, yet one call makes only one tick; the remaining ones follow
  // in later calls.
  EXPECT_EQ(relic_get_variables("r_brain_implant")["redistribution_timestamp"], Value(1.0));
  // 10 and 60 out of 200 give 0.35.
  EXPECT_NEAR(hp(a0), 35, 1e-9);
  // No spartan alive: the two aliens share one fraction.
  set(a1, 50, 100);
  set(s, 0, 100);
  set(a0, 10, 100);
  // The clock has not moved, but the stamp of 1.0 is still far enough behind 2.2 for another tick.
  // 10 and 50 out of 200 give 0.3, and the fallen spartan is not raised.
  call_hook("r_brain_implant", "on_gameplay_step");
  EXPECT_NEAR(hp(a0), 30, 1e-9);
  EXPECT_NEAR(hp(a1), 30, 1e-9);
  EXPECT_EQ(hp(s), 0);
  // The alien type's regeneration, and the mark on the type above.
  EXPECT_NEAR(real(STAT_TEMPLATES["alien"]["stats"]["regeneration"]) -
                  real(STAT_TEMPLATES["spartan"]["stats"]["regeneration"]),
              0.05, 1e-9);
  // One mark comes from the tractor beam and the other from the relic.
  EXPECT_EQ(bonuses("spartan").size(), 2u);
}

TEST_F(Alien, DissectionKitSavesADudeOfTheTypeBelowAndBeamsHim) {
  start({"viking", "alien", "spartan"}, {"r_dissection_kit"}, 2);
  ASSERT_EQ(ROSTER_ORDER.at(2), Value("spartan"));
  park_enemies();
  // Gives the beam a destination; without an enemy above 1 hit point the saved dude could not be
  // beamed.
  place(*enemies()[0], 3000, 0, 500);
  o_combatant& s = fighter("spartan");
  o_combatant& v = fighter("viking");
  // The direction is 1 for the type below the alien, where the tractor beam's mark on the type
  // above has -1.
  EXPECT_EQ(bonuses("spartan"), std::vector<std::string>{"r_dissection_kit:1"});
  // Makes the 0.3 roll certain, so the refusals below can only come from the other conditions.
  relic_get_variables("r_dissection_kit").set("recovery_chance", 1);
  const auto killed = [](o_combatant& f) {
    // The hook is called after the fall, so hit points must be 0 first; a save shows as hit points
    // above 0 afterwards.
    f.record()->hp = 0;
    call_hook("r_dissection_kit", "on_dude_killed", struct_create({{"target", f.id.value()}}));
  };
  killed(v);  // not below the alien: stays down
  EXPECT_EQ(hp(v), 0);
  killed(s);
  EXPECT_NEAR(hp(s), real(s.record()->stats["hpmax"]), 1e-6);
  EXPECT_TRUE(s.beamed);
  EXPECT_TRUE(s.beam_source.same(fighter("alien").id.value()));
  EXPECT_EQ(GAMEPLAY_FRAME_COUNTERS["r_dissection_kit"], Value(1));
  // No living alien: no save.
  fighter("alien").record()->hp = 0;
  killed(s);
  EXPECT_EQ(hp(s), 0);
  // A failed roll.
  fighter("alien").record()->hp = 10;
  relic_get_variables("r_dissection_kit").set("recovery_chance", 0);
  killed(s);
  EXPECT_EQ(hp(s), 0);
}

TEST_F(Alien, ProbeAddsAQuarterOfTheRecentlyBeamedDudesDamage) {
  o_combatant& a = alien_with_spartans(2, {"r_probe"}, 2);
  o_combatant& x = fighter("spartan", 0);
  o_combatant& y = fighter("spartan", 1);
  o_combatant& target = *enemies()[0];
  x.damage_realtime = 40;
  y.damage_realtime = 60;
  // This is the alien's own list and not a copy: the pushes below reach the hook, and the entries
  // it drops disappear here too.
  const Value records = a.get("beam_targets");
  array_push(records, struct_create({{"instance", x.id.value()}, {"timestamp", 10.0}}));
  array_push(records, struct_create({{"instance", y.id.value()}, {"timestamp", 11.0}}));
  const auto hit = [&](double at, bool killing) {
    MATCH_TIMER_SLOMO = at;
    // Fills the target up before every hit, so that the loss can be measured from its maximum.
    set_hp(target, 1);
    call_hook("r_probe", "on_deal_damage_alien",
              struct_create({{"source", a.id.value()},
                             {"target", target.id.value()},
                             {"direct_attack", true},
                             {"killing_blow", killing}}));
    return real(target.record()->stats["hpmax"]) - hp(target);
  };
  EXPECT_NEAR(hit(11.5, true), 0, 1e-9);  // a killing blow adds and drops nothing
  EXPECT_EQ(array_length(records), 2);
  // At 11.5 the beams are 1.5 and 0.5 seconds old, both within 2: a quarter of 40 plus 60 is 25.
  EXPECT_NEAR(hit(11.5, false), 25, 1e-6);
  // At 12.5 the first beam is 2.5 seconds old and its record is dropped, which leaves a quarter of
  // 60.
  EXPECT_NEAR(hit(12.5, false), 15, 1e-6);
  EXPECT_EQ(array_length(records), 1);
  EXPECT_NEAR(hit(13.5, false), 0, 1e-9);
  EXPECT_EQ(array_length(records), 0);
  // The alien's max HP, on every rebuild of his template.
  stat_template_recalculate("alien", false);
  stat_template_stat_change(stat_template_get("alien"), "hpmax", 0.3);
  const double expected = real(stat_template_get("alien")["stats"]["hpmax"]);
  stat_template_recalculate("alien", false);
  const double base = real(stat_template_get("alien")["stats"]["hpmax"]);
  stat_template_recalculate("alien", true);
  EXPECT_EQ(real(stat_template_get("alien")["stats"]["hpmax"]), expected);
  EXPECT_GT(expected, base);
}

// Beams and arrivals are running counts, rad_stacks is the highest number seen on one spartan, and
// hit_points is a text taken at the end of the battle.
struct BeamWatch {
  int beams = 0, beamed_arrivals = 0, rad_stacks = 0;
  std::string hit_points;
};

// A seeded battle: two aliens under four spartans, every alien relic owned, against sturdy
// enemies, watched for `seconds` of combat.
BeamWatch watched_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  // The launch brings its own dudes and enemies; both are cleared before the chosen ones are
  // generated, and all of it happens before the battle room is entered.
  zuvov_clear();
  for (int i = 0; i < 4; ++i) dude_generate("spartan");
  dude_generate("alien");
  dude_generate("alien");
  const Value type = "sturdy_target_30";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_30");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 30}, {"dps", 0.1}}));
  }
  animals_clear();
  for (int i = 0; i < 10; ++i) animal_generate(type);
  for (const char* r : {"r_rad_infusion", "r_beam_splitter", "r_brain_implant", "r_ufo_wax",
                        "r_inertia_bubble", "r_dissection_kit", "r_probe"}) {
    relic_acquire(r);
  }
  BeamWatch w;
  room_goto(room_battle());
  // Reset after entering the room, so that the seconds are counted from here.
  MATCH_TIMER_SLOMO = 0;
  // One slot for each of the four spartans, and below one for each of the two aliens, indexed by
  // their place in the type's list. Generating more of either means enlarging these.
  std::vector<bool> was_beamed(4, false);
  // Starts high so that an alien's first reading is not taken for a restart.
  std::vector<double> last_timer(2, 1000);
  int frames = 0;
  // Stops at 3600 frames if the match clock does not get far enough, for instance when the battle
  // ends early.
  while (frames < 60 * 60 && !(MATCH_TIMER_SLOMO > Value(seconds))) {
    game_frames(1);
    ++frames;
    // A cooldown that ended in a beam restarts at the full 2 s, a failed one at 1 s.
    const Value aliens = dude_type_get_dude_ids("alien");
    for (double i = 0; i < real(array_length(aliens)); ++i) {
      const o_combatant* f = combatant_instance(combatant_get_instance(aliens.at(i)));
      // An alien without an instance or a timer is skipped, and his slot keeps the last reading.
      if (!f || !f->get("beam_cooldown_timer").is_numeric()) continue;
      const double timer = real(f->get("beam_cooldown_timer"));
      // A countdown only falls, so a rise means a restart: from 0.01 to about 1.99 counts as a
      // beam, while a retry at 1 stays below the 1.5 limit.
      if (timer > last_timer[static_cast<size_t>(i)] + 0.5 && timer > 1.5) ++w.beams;
      last_timer[static_cast<size_t>(i)] = timer;
    }
    const Value ids = dude_type_get_dude_ids("spartan");
    for (double i = 0; i < real(array_length(ids)); ++i) {
      const o_combatant* f = combatant_instance(combatant_get_instance(ids.at(i)));
      if (!f) continue;
      // The stacks run out with time, so the highest value is kept during the battle instead of
      // reading it at the end.
      w.rad_stacks = std::max(
          w.rad_stacks,
          static_cast<int>(real(entity_get_buff_stacks(f->combatant_id, "r_rad_infusion"))));
      // A beamed dash that ended.
      if (was_beamed[static_cast<size_t>(i)] && !f->beamed) ++w.beamed_arrivals;
      was_beamed[static_cast<size_t>(i)] = f->beamed;
    }
  }
  w.hit_points = skirmada::testing::round_one_hit_points();
  return w;
}

TEST_F(Alien, ASeededBattleBeamsTheSpartansIntoTheEnemy) {
  const BeamWatch w = watched_battle(39, 8);
  // Two aliens over 8 s at a 2 s period (Inertia Bubble): at least three beaming cooldowns each.
  EXPECT_GE(w.beams, 6);
  EXPECT_GT(w.beamed_arrivals, 0);
  EXPECT_GE(w.rad_stacks, 1);
}

std::string beam_outcome_in_child(double seed) {
  // A process of its own gives each run fresh globals and a fresh random state, so nothing left by
  // one battle can change the other. Only text comes back, so the results are put into one line.
  return skirmada::testing::text_from_child_process([seed] {
    const BeamWatch w = watched_battle(seed, 6);
    std::ostringstream line;
    line << w.hit_points << " beams " << w.beams << " arrivals " << w.beamed_arrivals;
    return line.str();
  });
}

TEST(AlienSeed, TheSameSeedGivesTheSameBattle) {
  const std::string first = beam_outcome_in_child(7);
  // Checked before the comparison, because two children that both failed to report would also
  // return equal texts.
  EXPECT_NE(first.find("beams"), std::string::npos) << first;
  EXPECT_EQ(beam_outcome_in_child(7), first);
  std::cout << "seed 7: " << first << "\n";
}

}  // namespace
