// The lasso: its timeline at a 60th of a second (whirl, throw, catch, pull, arrival, letting go),
// coinciding ends, letting go when an end is gone, the pull relics (moonshine, bandoleer,
// six-shooter, spurs at the edge of its reach), a lost dash counting as arrival, an enemy
// lasso firing none of them, and the cast's choice of targets.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/method.h"
#include "src/combat/buffs.h"
#include "src/combat/projectiles/lasso.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/western.h"
#include "tests/combat/projectiles/thrown_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Lasso : public skirmada::testing::ThrownTest {
 protected:
  void SetUp() override {
    ThrownTest::SetUp();
    cowboy = &caster(0, 0);
    cowboy->height = 100;  // the rope starts 50 above his feet
    cowboy->radius = 130;
  }
  // A roster dude whose rope end is level with the cowboy's.
  o_combatant& dude(double x, double y) {
    o_combatant& d = caster(x, y);
    d.y_offset = 50;
    d.radius = 130;
    return d;
  }
  o_lasso* throw_at(const o_combatant& target, bool pulling_enemy = false) {
    auto* l = instance_get<o_lasso>(
        instance_create_pooled(cowboy->x, cowboy->y, o_lasso_object(), "i_lasso"));
    l->pulling_enemy = pulling_enemy;
    l->target_instance = target.id;
    l->source_instance = cowboy->id;
    l->reset();
    return l;
  }
  static Value buff(const char* id) {
    return struct_create({{"id", id},
                          {"duration", 4},
                          {"stack_max", 5},
                          {"stats", struct_create({{"crit_chance", 0.02}})}});
  }
  // The four western relics that act on a pull, at their tuning values.
  static void own_pull_relics() {
    own("r_moonshine", struct_create({{"buff_struct", buff("r_moonshine")}}));
    own("r_spurs", struct_create({{"buff_struct", buff("r_spurs")}}));
    own("r_bandoleer", struct_create({{"damage", 1.0}, {"num_enemies", 10}}));
    own("r_six_shooter", struct_create({{"dps", 1.0}, {"num_enemies", 6}}));
  }
  static double stacks(const o_combatant& f, const char* id) {
    return real(entity_get_buff_stacks(f.combatant_id, id));
  }
  // Frames until the lasso is pooled (at most n); its state after each frame, -1 once pooled.
  static std::vector<int> run(const o_lasso* l, int n = 120) {
    std::vector<int> states;
    for (int f = 0; f < n && l->active(); ++f) {
      frames(1);
      states.push_back(l->active() ? l->state : -1);
    }
    return states;
  }
  o_combatant* cowboy = nullptr;
};

TEST_F(Lasso, TimelineAtASixtiethOfASecond) {
  o_combatant& d = dude(700, 0);
  o_lasso* l = throw_at(d);
  std::vector<int> states;
  int arrival = 0, pull = 0;
  bool lassoed_on_the_way = false;
  for (int f = 1; f <= 120 && l->active(); ++f) {
    frames(1);
    states.push_back(l->active() ? l->state : -1);
    if (!pull && d.dash_target == cowboy->id.value()) {
      pull = f;
      EXPECT_DOUBLE_EQ(d.stun_timer, 0);
    }
    if (d.dash_target == cowboy->id.value()) lassoed_on_the_way = d.lassoed;
    if (pull && !arrival && d.dash_target == Value(noone)) arrival = f;
  }
  // The whirl lasts 0.35 timer seconds, 0.175 s of play: the rope flies from the 11th frame,
  // 7000 a second over 700 pixels (six frames); caught on the 17th; after 0.1 timer seconds the
  // pull starts on the 21st; the dude arrives; the lasso lets go and is pooled 0.1 timer
  // seconds (three frames) later.
  EXPECT_EQ(pull, 21);
  ASSERT_GT(arrival, pull);
  std::vector<int> expected(10, 0);
  expected.insert(expected.end(), 6, 1);
  expected.insert(expected.end(), 4, 2);
  expected.insert(expected.end(), arrival - 21, 3);
  expected.insert(expected.end(), 3, 4);
  expected.push_back(-1);
  EXPECT_EQ(states, expected);
  EXPECT_TRUE(lassoed_on_the_way);
  EXPECT_FALSE(d.lassoed);
  EXPECT_LT(point_distance(d.x, d.y, 0, 0) - d.radius - cowboy->radius, 40);
}

TEST_F(Lasso, TheRopeGrowsFromTheSourceEndAndCoincidingEndsCompleteTheThrow) {
  {
    SCOPED_TRACE("apart");
    o_combatant& d = dude(700, 0);
    o_lasso* l = throw_at(d);
    frames(11);
    EXPECT_EQ(l->state, 1);
    EXPECT_NEAR(l->extension_distance, 7000.0 / 60, 1e-9);
    EXPECT_NEAR(l->x_target, 7000.0 / 60, 1e-9);
    EXPECT_DOUBLE_EQ(l->y_source, -50);
    EXPECT_DOUBLE_EQ(l->y_target, -50);
    EXPECT_DOUBLE_EQ(l->depth, -0.0);
    instance_destroy(d.id.value());
    frames(4);
  }
  {
    SCOPED_TRACE("coinciding");
    o_combatant& d = dude(0, 0);
    o_lasso* l = throw_at(d);
    frames(11);
    EXPECT_EQ(l->state, 1);
    EXPECT_DOUBLE_EQ(l->extension_proportion, 1);
    EXPECT_FALSE(std::isnan(l->x_target) || std::isnan(l->y_target));
    EXPECT_DOUBLE_EQ(l->x_target, l->x_source);
    EXPECT_DOUBLE_EQ(l->y_target, l->y_source);
    frames(1);
    EXPECT_EQ(l->state, 2);
  }
}

TEST_F(Lasso, LetsGoWhenAnEndIsGoneOrTheTargetIsDownOrIncapacitated) {
  const struct {
    const char* name;
    void (*spoil)(o_combatant& cowboy, o_combatant& target);
  } cases[] = {
      {"target gone", [](o_combatant&, o_combatant& t) { instance_destroy(t.id.value()); }},
      {"cowboy gone", [](o_combatant& c, o_combatant&) { instance_destroy(c.id.value()); }},
      {"target down",
       [](o_combatant&, o_combatant& t) { combatant_hp_set(t.combatant_struct, 0); }},
      {"incapacitated", [](o_combatant&, o_combatant& t) { t.incapacitated = true; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cowboy = &caster(0, 0);
    cowboy->height = 100;
    o_combatant& d = dude(700, 0);
    o_lasso* l = throw_at(d);
    frames(5);
    c.spoil(*cowboy, d);
    const Value target = d.id;
    const std::vector<int> states = run(l);
    EXPECT_EQ(states, (std::vector<int>{4, 4, 4, -1}));
    if (const o_combatant* left = combatant_instance(target)) {
      EXPECT_EQ(left->dash_target, Value(noone));  // never pulled
    }
    frames(1);
  }
}

TEST_F(Lasso, ArrivalFiresThePullRelicsAndSpursReachesBelow400) {
  own_pull_relics();
  cowboy->dps_realtime = 12;
  o_combatant& d = dude(700, 0);
  // Edge gaps to the cowboy (radius 130 each): 399.99 and exactly 400.
  o_combatant& inside = dude(0, 659.99);
  o_combatant& outside = dude(0, -660);
  o_combatant& e = foe(700, 200, 50);
  const double hpmax = real(d.stats["hpmax"]);
  run(throw_at(d));
  EXPECT_EQ(stacks(d, "r_moonshine"), 1);
  EXPECT_EQ(stacks(*cowboy, "r_moonshine"), 0);
  EXPECT_EQ(stacks(d, "r_spurs"), 1);
  EXPECT_EQ(stacks(*cowboy, "r_spurs"), 1);
  EXPECT_EQ(stacks(inside, "r_spurs"), 1);
  EXPECT_EQ(stacks(outside, "r_spurs"), 0);
  // The six-shooter at the pull (the enemy within 500 of the dude, always critical) and the
  // bandoleer on arrival (the dude's hit points, the enemy within 500 of where he arrived).
  std::vector<Value> relics;
  for (const Hit& h : hits_on(e)) relics.push_back(h.relic_id);
  EXPECT_EQ(relics, (std::vector<Value>{"r_six_shooter", "r_bandoleer"}));
  ASSERT_EQ(hits_on(e).size(), 2u);
  EXPECT_DOUBLE_EQ(hits_on(e)[0].damage, 12 * cowboy->crit_damage_multiplier_realtime);
  EXPECT_DOUBLE_EQ(hits_on(e)[1].damage, hpmax);
}

TEST_F(Lasso, ABandoleerBlastCentresOnTheArrivedDude) {
  own("r_bandoleer", struct_create({{"damage", 1.0}, {"num_enemies", 10}}));
  o_combatant& d = dude(700, 0);
  o_combatant& near_cowboy = foe(200, 300, 50);
  o_combatant& near_start = foe(900, 300, 50);
  const double hpmax = real(d.stats["hpmax"]);
  run(throw_at(d));
  ASSERT_EQ(hits_on(near_cowboy).size(), 1u);
  EXPECT_EQ(hits_on(near_cowboy)[0].relic_id, Value("r_bandoleer"));
  EXPECT_DOUBLE_EQ(hits_on(near_cowboy)[0].damage, hpmax);
  EXPECT_TRUE(hits_on(near_start).empty());
}

TEST_F(Lasso, ALostDashCountsAsArrival) {
  own("r_moonshine", struct_create({{"buff_struct", buff("r_moonshine")}}));
  o_combatant& d = dude(1400, 0);
  o_lasso* l = throw_at(d);
  for (int f = 0; f < 60 && d.dash_target == Value(noone); ++f) frames(1);
  ASSERT_EQ(d.dash_target, cowboy->id.value());
  cowboy->invisible = true;  // the dash target is lost on the way
  const std::vector<int> states = run(l);
  EXPECT_EQ(states.front(), 4);
  EXPECT_GT(point_distance(d.x, d.y, 0, 0) - d.radius - cowboy->radius, 40);  // not there
  EXPECT_EQ(stacks(d, "r_moonshine"), 1);
}

TEST_F(Lasso, AnEnemyLassoPullsTheEnemyAndFiresNoRelic) {
  own_pull_relics();
  cowboy->dps_realtime = 12;
  o_combatant& e = foe(900, 0, 50);
  e.y_offset = 50;
  foe(900, 400, 50);
  run(throw_at(e, true));
  EXPECT_LT(point_distance(e.x, e.y, 0, 0) - e.radius - cowboy->radius, 40);
  for (const Hit& h : hits) EXPECT_TRUE(h.relic_id.is_undefined());  // its own blows only
  EXPECT_EQ(stacks(e, "r_moonshine"), 0);
  EXPECT_EQ(stacks(*cowboy, "r_spurs"), 0);
}

TEST_F(Lasso, TheCastLassoesTheFarthestFreeDudeAndTheSaddleHornTheFarthestThrowableEnemy) {
  o_combatant& near = dude(500, 0);
  o_combatant& far = dude(-1500, 0);
  o_combatant& farther_but_dashing = dude(0, 2000);
  farther_but_dashing.dash_target = near.id;
  o_combatant& farthest_but_down = dude(0, -2500);
  combatant_hp_set(farthest_but_down.combatant_struct, 0);
  o_combatant& enemy = foe(1000, 0);
  o_combatant& immune = foe(3000, 0);
  immune.throw_immune = true;
  o_combatant& resists = foe(0, 3000);
  resists.throw_resistance_realtime = 1;
  own("r_saddle_horn", struct_create({{"chance", 1}}));
  bool cast = false;
  with(cowboy->id.value(), [&] { cast = western_dude_cast_lasso(); });
  ASSERT_TRUE(cast);
  ASSERT_EQ(instance_number(o_lasso_object()), 2);
  const auto* main = instance_get<o_lasso>(instance_find(o_lasso_object(), 0));
  const auto* second = instance_get<o_lasso>(instance_find(o_lasso_object(), 1));
  EXPECT_EQ(main->target_instance, far.id.value());
  EXPECT_FALSE(main->pulling_enemy);
  EXPECT_EQ(second->target_instance, enemy.id.value());
  EXPECT_TRUE(second->pulling_enemy);
  EXPECT_EQ(main->source_instance, cowboy->id.value());
  // A second cast skips the dude already in a lasso; a third finds nobody and does nothing.
  RELICS_OWNED = struct_create();
  with(cowboy->id.value(), [&] { cast = western_dude_cast_lasso(); });
  EXPECT_TRUE(cast);
  EXPECT_EQ(instance_get<o_lasso>(instance_find(o_lasso_object(), 2))->target_instance,
            near.id.value());
  with(cowboy->id.value(), [&] { cast = western_dude_cast_lasso(); });
  EXPECT_FALSE(cast);
  EXPECT_EQ(instance_number(o_lasso_object()), 3);
  // A target given directly is lassoed without the tests.
  with(cowboy->id.value(), [&] { cast = western_dude_cast_lasso(farthest_but_down.id); });
  EXPECT_TRUE(cast);
}

}  // namespace
