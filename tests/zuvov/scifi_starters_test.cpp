// The Cyborg, Mutant and Psionic dudes through the real start-up: Extermination stacks shared by
// every Cyborg, Floofballs made on the Mutant's direct hits and burst on hurt hosts, the
// Psionic's taunt waves, and a seeded battle of the three that repeats by seed.

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage_interceptors.h"
#include "src/combat/global_buffs.h"
#include "src/combat/stats.h"
#include "src/zuvov/cyborg_dude.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/mutant_dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/o_mutant_ball.h"
#include "src/zuvov/psionic_dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "tests/battle/round_one_battle.h"
#include "tests/zuvov/child_process.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class ScifiStarters : public skirmada::testing::TrooperBattle {
 protected:
  static Value hit_on(const o_combatant& source, const Value& target, bool direct) {
    return struct_create({{"source", source.id.value()},
                          {"target", target},
                          {"amount", 10},
                          {"direct_attack", direct},
                          {"crit", false},
                          {"self_inflicted", false}});
  }
  static void call(o_combatant& f, const Value& hook, const Value& arg = Value()) {
    with(f.id.value(), [&] { hook(arg); });
  }
  static double exterminate_stacks() { return global_buff_get_stacks("cyborg", "exterminate"); }
  static double balls_on(const o_combatant& f) {
    return ds_list_size(instance_get<o_dude>(f.id.value())->mutant_balls);
  }
};

// ---- Cyborg ------------------------------------------------------------------------------------

TEST_F(ScifiStarters, ACyborgIsSetUpWithHisChanceAndTheSharedBuff) {
  start({"cyborg"}, {}, 2);
  o_combatant& c = fighter("cyborg");
  EXPECT_EQ(c.get("extermination_chance"), Value(0.25));
  const Value buff = c.get("damage_boost_buff");
  EXPECT_EQ(buff["id"], Value("exterminate"));
  EXPECT_EQ(buff["global_type"], Value("cyborg"));
  EXPECT_EQ(buff["dude_synergy"], Value("cyborg"));
  EXPECT_EQ(buff["stack_max"], Value(0));
  EXPECT_EQ(buff["duration"], Value(0));
  EXPECT_EQ(buff["name"], Value("Extermination"));
  EXPECT_EQ(buff["stats"]["damage"], Value(0.01));
  EXPECT_EQ(buff["stats"]["visual_scale_modifier"], Value(0.001));
  EXPECT_EQ(exterminate_stacks(), 0);
}

// The three checks in order: a hit that is no direct attack does not even roll; a direct hit on
// another enemy than his primary target spends the roll and grants nothing.
TEST_F(ScifiStarters, OnlyDirectHitsOnHisPrimaryTargetGrantStacks) {
  start({"cyborg"}, {}, 3);
  park_enemies();
  o_combatant& c = fighter("cyborg");
  const std::vector<o_combatant*> e = enemies();
  c.current_target = e[0]->id.value();
  struct Case {
    bool direct;
    int target;
    double chance;
    double stacks_after;
    bool rolls;
  };
  // Chances short of certain, so that every roll draws (the seed's first draw is 0.658).
  const Case cases[] = {
      {false, 0, 0.99, 0, false}, {true, 1, 0.99, 0, true}, {true, 0, 0.99, 1, true},
      {true, 0, 0.01, 1, true},   {true, 0, 0.99, 2, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.direct << " " << k.target << " " << k.chance);
    c.set("extermination_chance", k.chance);
    const double before = exterminate_stacks();
    random_set_seed(17);
    call(c, c.on_deal_damage, hit_on(c, e[k.target]->id.value(), k.direct));
    EXPECT_EQ(exterminate_stacks(), k.stacks_after);
    if (exterminate_stacks() == before) {
      // No stack: the generator moved by the roll alone, or not at all.
      const double after = random(1);
      random_set_seed(17);
      if (k.rolls) random(1);
      EXPECT_EQ(random(1), after);
    }
  }
}

// A quarter of the qualifying hits grant a stack.
TEST_F(ScifiStarters, AQualifyingHitGrantsAStackAQuarterOfTheTime) {
  start({"cyborg"}, {}, 1);
  park_enemies();
  o_combatant& c = fighter("cyborg");
  c.current_target = enemies()[0]->id.value();
  random_set_seed(4);
  const int n = 4000;
  for (int i = 0; i < n; ++i) call(c, c.on_deal_damage, hit_on(c, c.current_target, true));
  EXPECT_NEAR(exterminate_stacks() / n, 0.25, 0.025);
}

// Two Cyborgs feed one count; each of them, and one who enters the battle later, carries all ten
// stacks: ten percent more damage and a hundredth more size.
TEST_F(ScifiStarters, EveryCyborgCarriesTheSharedStacksEvenOneWhoComesLater) {
  start({"cyborg", "cyborg"}, {}, 2);
  park_enemies();
  o_combatant& a = fighter("cyborg", 0);
  o_combatant& b = fighter("cyborg", 1);
  const double base_damage = a.damage_realtime;
  const double base_scale = a.visual_scale_modifier;
  for (int i = 0; i < 5; ++i) {
    with(a.id.value(), [] { cyborg_add_extermination_stack(); });
    with(b.id.value(), [] { cyborg_add_extermination_stack(); });
  }
  EXPECT_EQ(exterminate_stacks(), 10);
  const Value late_record = dude_generate("cyborg");
  const Value late_id = dude_spawn(late_record["id"], 500, 500);
  o_combatant* late = combatant_instance(late_id);
  ASSERT_NE(late, nullptr);
  for (o_combatant* f : {&a, &b, late}) {
    entity_refresh_buff_values(f->combatant_id);
    EXPECT_NEAR(f->damage_realtime / base_damage, 1.1, 1e-6);
    EXPECT_NEAR(f->visual_scale_modifier / base_scale, 1.01, 1e-6);
  }
}

// ---- Mutant ------------------------------------------------------------------------------------

TEST_F(ScifiStarters, AMutantMakesBallsOnlyOnDirectHits) {
  start({"mutant", "basic"}, {}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  EXPECT_EQ(m.get("mutant_ball_healing"), Value(1.0));
  EXPECT_EQ(m.get("mutant_ball_chance"), Value(0.5));
  EXPECT_EQ(m.get("mutant_ball_max"), Value(4));
  m.set("mutant_ball_chance", 1);
  random_set_seed(5);
  call(m, m.on_deal_damage, hit_on(m, enemies()[0]->id.value(), false));
  const double after = random(1);
  random_set_seed(5);
  EXPECT_EQ(random(1), after);  // no roll
  EXPECT_EQ(instance_number(o_mutant_ball_object()), 0);
  call(m, m.on_deal_damage, hit_on(m, enemies()[0]->id.value(), true));
  EXPECT_EQ(instance_number(o_mutant_ball_object()), 1);
  m.set("mutant_ball_chance", 0);
  call(m, m.on_deal_damage, hit_on(m, enemies()[0]->id.value(), true));
  EXPECT_EQ(instance_number(o_mutant_ball_object()), 1);
}

// Four dudes: the one with the fewest balls gets the next whatever his health; among equals the
// lowest fraction; a dude at the Mutant's limit gets none, and when all are there nothing is made.
TEST_F(ScifiStarters, TheNextBallGoesToTheDudeWithTheFewestThenTheLowestHealth) {
  start({"mutant", "basic", "basic", "basic"}, {}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  std::vector<o_combatant*> d = {&m, &fighter("basic", 0), &fighter("basic", 1),
                                 &fighter("basic", 2)};
  const double fractions[] = {1.0, 0.2, 0.6, 0.9};
  for (size_t i = 0; i < d.size(); ++i) set_hp(*d[i], fractions[i]);
  auto make = [&] { with(m.id.value(), [] { mutant_create_ball(); }); };
  // One round: lowest fraction first, the full-health Mutant last (he hosts his own).
  const size_t order[] = {1, 2, 3, 0};
  std::vector<double> expected(d.size(), 0);
  for (size_t k = 0; k < 4; ++k) {
    make();
    expected[order[k]] = 1;
    for (size_t i = 0; i < d.size(); ++i) EXPECT_EQ(balls_on(*d[i]), expected[i]) << k << " " << i;
  }
  for (int k = 0; k < 12; ++k) make();
  for (o_combatant* f : d) EXPECT_EQ(balls_on(*f), 4);
  const double made = instance_number(o_mutant_ball_object());
  make();
  EXPECT_EQ(instance_number(o_mutant_ball_object()), made);
}

// The check bursts nothing at exactly 95 %, the newest ball below it, and stops once the host is
// back at 95 % or more.
TEST_F(ScifiStarters, TheCheckBurstsNewestFirstWhileTheHostIsBelowNinetyFivePercent) {
  start({"mutant", "basic"}, {}, 2);
  park_enemies();
  o_combatant& m = fighter("mutant");
  o_combatant& host = fighter("basic");
  const double hpmax = real(host.record()->stats["hpmax"]);
  auto make_two = [&] {
    set_hp(m, 0);
    with(m.id.value(), [] { mutant_create_ball(); });
    with(m.id.value(), [] { mutant_create_ball(); });
    set_hp(m, 1);
  };
  make_two();
  ASSERT_EQ(balls_on(host), 2);
  const Value older = ds_list_find_value(instance_get<o_dude>(host.id.value())->mutant_balls, 0);
  set_hp(host, 0.95);
  mutant_ball_check(host);
  EXPECT_EQ(balls_on(host), 2);
  // At 50 %, a burst worth 46 % brings him to 96 %: the older ball stays.
  m.damage_realtime = 0.46 * hpmax;
  host.healing_surge_realtime = 1;
  host.healing_resistance_realtime = 0;
  set_hp(host, 0.5);
  mutant_ball_check(host);
  EXPECT_EQ(balls_on(host), 1);
  EXPECT_EQ(ds_list_find_value(instance_get<o_dude>(host.id.value())->mutant_balls, 0), older);
  EXPECT_NEAR(hp(host) / hpmax, 0.96, 1e-6);
  // At 94 % with a small burst each, both go.
  make_two();
  ASSERT_EQ(balls_on(host), 3);
  m.damage_realtime = 0.001 * hpmax;
  set_hp(host, 0.94);
  mutant_ball_check(host);
  EXPECT_EQ(balls_on(host), 0);
}

// ---- Psionic -----------------------------------------------------------------------------------

class PsionicWave : public ScifiStarters {
 protected:
  // The Psionic at the origin of the far field, every enemy parked far away and unresisting.
  o_combatant& psionic_with(int enemies_in_field) {
    start({"psionic"}, {}, enemies_in_field);
    park_enemies();
    o_combatant& p = fighter("psionic");
    p.x = 50000;
    p.y = 50000;
    p.radius = 20;
    for (o_combatant* e : enemies()) {
      e->radius = 40;
      e->taunt_resistance_realtime = 0;
      e->fixed_target = -4;
    }
    return p;
  }
  void place(o_combatant& e, const o_combatant& p, double centre_distance) {
    e.x = p.x + centre_distance;
    e.y = p.y;
  }
  static bool taunted_by(const o_combatant& e, const o_combatant& p) {
    return e.fixed_target == p.id.value();
  }
  static bool sped(const o_combatant& e) {
    return entity_has_buff(e.combatant_id, "mind_hijack_speed");
  }
};

TEST_F(PsionicWave, TheCombatStartWaveTauntsTheFiveFarthestInRange) {
  o_combatant& p = psionic_with(8);
  EXPECT_EQ(p.get("mind_hijack_chance"), Value(0.05));
  EXPECT_EQ(p.get("mind_hijack_num_enemies"), Value(2));
  EXPECT_EQ(p.get("mind_hijack_duration"), Value(3));
  const std::vector<o_combatant*> e = enemies();
  // Seven in range by their edges (850 from centre to centre is 790 edge to edge), one beyond.
  const double distances[] = {200, 300, 400, 500, 600, 700, 850, 861};
  for (size_t i = 0; i < e.size(); ++i) place(*e[i], p, distances[i]);
  call(p, p.on_combat_start);
  for (size_t i = 0; i < e.size(); ++i) {
    const bool expected = i >= 2 && i <= 6;
    EXPECT_EQ(taunted_by(*e[i], p), expected) << i;
    EXPECT_EQ(sped(*e[i]), expected) << i;
  }
  const Value buff = p.get("mind_hijack_speed");
  EXPECT_EQ(buff["stack_max"], Value(1));
  EXPECT_EQ(buff["duration"], Value(1));
  EXPECT_EQ(buff["stats"]["speed"], Value(1));
}

TEST_F(PsionicWave, LockedEnemiesArePassedOverOrComeLast) {
  o_combatant& p = psionic_with(4);
  const std::vector<o_combatant*> e = enemies();
  for (size_t i = 0; i < e.size(); ++i) place(*e[i], p, 100 + 100 * static_cast<double>(i));
  // The farthest is locked onto a live dude: never chosen. The next is locked onto a gone one:
  // chosen only after the others.
  e[3]->fixed_target = p.id.value();
  e[2]->fixed_target = 987654321;
  with(p.id.value(), [] { psionic_dude_cast_mind_hijack(2); });
  EXPECT_TRUE(taunted_by(*e[0], p));
  EXPECT_TRUE(taunted_by(*e[1], p));
  EXPECT_FALSE(sped(*e[2]));
  EXPECT_FALSE(sped(*e[3]));
  with(p.id.value(), [] { psionic_dude_cast_mind_hijack(3); });
  EXPECT_TRUE(sped(*e[2]));
  EXPECT_FALSE(sped(*e[3]));
}

TEST_F(PsionicWave, AResistedAttemptUsesUpItsPlace) {
  o_combatant& p = psionic_with(3);
  const std::vector<o_combatant*> e = enemies();
  for (size_t i = 0; i < e.size(); ++i) place(*e[i], p, 100 + 100 * static_cast<double>(i));
  e[2]->taunt_resistance_realtime = 1;  // the farthest, tried first, resists
  with(p.id.value(), [] { psionic_dude_cast_mind_hijack(); });
  EXPECT_FALSE(taunted_by(*e[2], p));
  EXPECT_FALSE(sped(*e[2]));
  EXPECT_TRUE(taunted_by(*e[1], p));
  EXPECT_FALSE(taunted_by(*e[0], p));
}

// Deflected damage onto him and his own deflections may start a wave; ordinary hits never do.
TEST_F(PsionicWave, DeflectionsStartWavesAndOrdinaryHitsDoNot) {
  o_combatant& p = psionic_with(2);
  const std::vector<o_combatant*> e = enemies();
  place(*e[0], p, 300);
  place(*e[1], p, 400);
  p.set("mind_hijack_chance", 1);
  Value ordinary = hit_on(*e[0], p.id.value(), true);
  call(p, p.on_take_damage, ordinary);
  EXPECT_FALSE(sped(*e[0]) || sped(*e[1]));
  Value deflected = hit_on(*e[0], p.id.value(), false);
  deflected.set("scoreboard_source_info", DEFLECTION_SCOREBOARD_SOURCE);
  call(p, p.on_take_damage, deflected);
  EXPECT_TRUE(sped(*e[0]) && sped(*e[1]));
  for (o_combatant* x : e) x->fixed_target_reset();
  buff_remove_all_with_id(e[0]->combatant_id, "mind_hijack_speed");
  buff_remove_all_with_id(e[1]->combatant_id, "mind_hijack_speed");
  call(p, p.on_deflect, struct_create());
  EXPECT_TRUE(taunted_by(*e[0], p) && taunted_by(*e[1], p));
  p.set("mind_hijack_chance", 0);
  for (o_combatant* x : e) x->fixed_target_reset();
  call(p, p.on_deflect, struct_create());
  call(p, p.on_take_damage, deflected);
  EXPECT_FALSE(taunted_by(*e[0], p) || taunted_by(*e[1], p));
}

// ---- A seeded battle ---------------------------------------------------------------------------

struct StarterWatch {
  double stacks = 0;         // Extermination stacks at the end
  int balls_made = 0;        // Floofballs attached over the battle
  int bursts = 0;            // Floofballs that left their hosts
  int taunted_at_start = 0;  // enemies locked onto the Psionic on the first combat frame
  int sped = 0;              // of those, with the speed buff
  double hit_points = 0;     // all fighters' hit points at the end
};

// Two Cyborgs, a Mutant, a Psionic and a regular dude against sturdy enemies, from the real
// start-up with the given seed, watched frame by frame for `seconds` of combat.
StarterWatch watched_starter_battle(double seed, double seconds) {
  skirmada::testing::round_one_launch(seed);
  zuvov_clear();
  for (const char* t : {"cyborg", "cyborg", "mutant", "psionic", "basic"}) dude_generate(t);
  const Value type = "sturdy_target_30";
  if (!animal_type_get(type).is_struct_value()) {
    struct_remove(STAT_TEMPLATES, "sturdy_target_30");
    struct_new<AnimalType>(type, Value("Target"), struct_create({{"hpmax", 30}, {"dps", 0.6}}));
  }
  animals_clear();
  for (int i = 0; i < 7; ++i) animal_generate(type);
  room_goto(room_battle());
  MATCH_TIMER_SLOMO = 0;  // an earlier battle's clock until the new battle object starts its own
  StarterWatch w;
  bool first_combat_frame = true;
  double balls_before = 0;
  for (int frames = 0; frames < 60 * 60 && !(MATCH_TIMER_SLOMO > Value(seconds)); ++frames) {
    game_frames(1);
    if (GAMEPLAY_STATE != Value(1)) continue;
    const o_combatant* p =
        combatant_instance(combatant_get_instance(dude_type_get_dude_ids("psionic").at(0)));
    if (first_combat_frame && p) {
      first_combat_frame = false;
      with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
        if (e.fixed_target != p->id.value()) return;
        ++w.taunted_at_start;
        if (entity_has_buff(e.combatant_id, "mind_hijack_speed")) ++w.sped;
      });
    }
    double balls = 0;
    with<o_dude>(o_roster_dude_object(), [&](o_dude& d) { balls += ds_list_size(d.mutant_balls); });
    if (balls > balls_before) w.balls_made += static_cast<int>(balls - balls_before);
    if (balls < balls_before) w.bursts += static_cast<int>(balls_before - balls);
    balls_before = balls;
  }
  w.stacks = global_buff_get_stacks("cyborg", "exterminate");
  with<o_combatant>(o_combatant_object(), [&](o_combatant& f) {
    if (f.record()) w.hit_points += real(f.record()->hp);
  });
  return w;
}

class ScifiStartersBattle : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(ScifiStartersBattle, EachStarterActsInASeededBattle) {
  const StarterWatch w = watched_starter_battle(12, 8);
  EXPECT_GT(w.stacks, 0);
  EXPECT_GT(w.balls_made, 0);
  EXPECT_GT(w.bursts, 0);
  EXPECT_GT(w.taunted_at_start, 0);
  EXPECT_LE(w.taunted_at_start, 5);
  EXPECT_EQ(w.sped, w.taunted_at_start);
}

std::string starter_outcome_in_child(double seed) {
  return skirmada::testing::text_from_child_process([seed] {
    const StarterWatch w = watched_starter_battle(seed, 6);
    std::ostringstream line;
    line << "stacks " << w.stacks << " balls " << w.balls_made << " bursts " << w.bursts
         << " taunted " << w.taunted_at_start << " hp " << w.hit_points;
    return line.str();
  });
}

TEST_F(ScifiStartersBattle, TheSameSeedGivesTheSameBattle) {
  const std::string first = starter_outcome_in_child(21);
  EXPECT_NE(first.find("stacks"), std::string::npos) << first;
  EXPECT_EQ(first.find("hp 0"), std::string::npos) << first;
  EXPECT_EQ(starter_outcome_in_child(21), first);
  EXPECT_NE(starter_outcome_in_child(22), first);
  std::cout << "seed 21: " << first << "\n";
}

}  // namespace
