// The grid of foes: the choice of a target over its candidates against the same choice over
// every foe, with ties, near ties, ethereal and unchoosable foes, foes that move, teleport,
// leave for nowhere, die and arrive between the searches.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/combat/area_damage.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/target_grid.h"
#include "src/combat/target_queries.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

constexpr double kBestStart = 1000000;

class TargetGridTest : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    UNCONSCIOUS_DUDE_SPRITES = struct_create();
    dude_type("brawler");
    enemy_type("beast");
  }
};

bool can_choose(const o_combatant& o) {
  return !(real_le(o.record_hp(), 0) || o.knocked_out || o.invisible || o.dashing ||
           o.invulnerable);
}

// The fighter's choice among the foes it is shown, in the order shown: the nearest of the others,
// else the nearest ethereal one, each the first met of those nearer than the best so far.
struct Choice {
  Value nearest = noone, nearest_ethereal = noone;
  double best = kBestStart, best_ethereal = kBestStart;
  void consider(const o_combatant& self, const o_combatant& o) {
    const double reach = o.radius + self.radius;
    const double bar = o.ethereal ? best_ethereal : best;
    const double d = point_distance(o.x, o.y, self.x, self.y) - reach;
    if (!real_lt(d, bar) || !can_choose(o)) return;
    if (o.ethereal) {
      nearest_ethereal = o.id.value();
      best_ethereal = d;
    } else {
      best = d;
      nearest = o.id.value();
    }
  }
  Value chosen() const { return nearest == Value(noone) ? nearest_ethereal : nearest; }
};

Value choose_by_visit(const o_combatant& self) {
  Choice c;
  with<o_combatant>(self.hostile_object, [&](o_combatant& o) { c.consider(self, o); });
  return c.chosen();
}

Value choose_by_grid(const o_combatant& self, size_t* shown = nullptr) {
  TargetGrid* grid = TargetGrid::of(self.hostile_object);
  std::vector<o_combatant*> near;
  grid->target_candidates(self.x, self.y, self.radius, kBestStart, can_choose, near);
  if (shown) *shown = near.size();
  Choice c;
  for (const o_combatant* o : near) c.consider(self, *o);
  return c.chosen();
}

TEST_F(TargetGridTest, TheCandidatesGiveTheChoiceOfAVisitOfEveryFoe) {
  std::mt19937 rng(20261221);
  auto uniform = [&](double lo, double hi) {
    return std::uniform_real_distribution<double>(lo, hi)(rng);
  };
  auto chance = [&](double p) { return uniform(0, 1) < p; };
  // Positions on a coarse lattice give exact ties, and radii a few tenths of an epsilon apart
  // chains of near ties (the distance itself is a float, too coarse for them).
  auto place = [&](o_combatant& e) {
    const double spread = chance(0.2) ? 6000 : 1200;
    e.x = std::round(uniform(-spread, spread) / 50) * 50;
    e.y = std::round(uniform(-spread, spread) / 50) * 50;
    if (chance(0.02)) e.x = NAN;
    if (chance(0.02)) e.y = INFINITY;
  };
  auto dress = [&](o_combatant& e) {
    e.ethereal = chance(0.2);
    e.invisible = chance(0.1);
    e.dashing = chance(0.05);
    if (chance(0.05)) combatant_hp_set(e.combatant_struct, 0);
  };
  size_t compared = 0, shown_total = 0, foes_total = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    o_combatant& d = spawn_dude("brawler", 0, 0);
    std::vector<o_combatant*> foes;
    const int n = round < 3 ? round + 1 : static_cast<int>(uniform(5, 400));
    for (int k = 0; k < n; ++k) {
      o_combatant& e = spawn_enemy("beast", 0, 0);
      e.radius = (chance(0.5) ? 20 : 35.5) + std::floor(uniform(0, 4)) * 0.6 * math_epsilon;
      place(e);
      dress(e);
      foes.push_back(&e);
    }
    for (int step = 0; step < 25; ++step) {
      SCOPED_TRACE(step);
      d.x = std::round(uniform(-1500, 1500) / 50) * 50;
      d.y = std::round(uniform(-1500, 1500) / 50) * 50;
      size_t shown = 0;
      const Value by_grid = choose_by_grid(d, &shown);
      ASSERT_EQ(by_grid, choose_by_visit(d));
      ++compared;
      shown_total += shown;
      foes_total += foes.size();
      // Between the searches: walks, teleports, changes of state, deaths and arrivals.
      for (o_combatant* e : foes) {
        if (!e->live()) continue;
        if (chance(0.5)) {
          e->x += uniform(-30, 30);
          e->y -= uniform(-30, 30);
        }
        if (chance(0.03)) place(*e);
        if (chance(0.05)) dress(*e);
        if (chance(0.02)) instance_destroy(e->id.value());
      }
      if (chance(0.3)) {
        o_combatant& e = spawn_enemy("beast", uniform(-900, 900), uniform(-900, 900));
        e.radius = 20;
        foes.push_back(&e);
      }
    }
    with(o_combatant_object(), [] { instance_destroy(); });
  }
  EXPECT_EQ(compared, 12u * 25u);
  // The grid shows only a few of the foes, or it is no grid.
  EXPECT_LT(shown_total * 10, foes_total);
}

// Foes whose distances lie within the tolerance of one another: the first met keeps the choice
// from a later one that is nearer by less than the tolerance, but not from one nearer by more,
// and a chain of such steps can lead away from the nearest.
TEST_F(TargetGridTest, NearTiesGoAsTheVisitTakesThem) {
  const double e = math_epsilon;
  const struct {
    const char* what;
    std::vector<double> extra_radius;  // of each foe 300 away, in creation order
    int chosen;
  } cases[] = {
      {"a later foe nearer by less than the tolerance", {0, 0.6 * e}, 0},
      {"a later foe nearer by more", {0, 1.2 * e}, 1},
      {"the first of equals", {0.5 * e, 0.5 * e, 0.5 * e}, 0},
      {"a chain of steps each beyond the tolerance", {0, 1.1 * e, 2.2 * e, 2.9 * e}, 2},
      {"one the first met could not hold off, past one it did", {0, 0.9 * e, 1.8 * e}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    o_combatant& d = spawn_dude("brawler", 0, 0);
    std::vector<Value> ids;
    // A crowd far away that the grid must leave out, on every side.
    for (int k = 0; k < 40; ++k) {
      spawn_enemy("beast", 3000 * std::cos(k), 3000 * std::sin(k)).radius = 20;
    }
    for (size_t k = 0; k < c.extra_radius.size(); ++k) {
      o_combatant& f = spawn_enemy("beast", 0, 0);
      f.radius = 20 + c.extra_radius[k];
      f.x = k % 2 ? 300 : -300;  // the same distance on either side
      ids.push_back(f.id.value());
    }
    EXPECT_EQ(choose_by_visit(d), ids[static_cast<size_t>(c.chosen)]);
    EXPECT_EQ(choose_by_grid(d), ids[static_cast<size_t>(c.chosen)]);
    with(o_combatant_object(), [] { instance_destroy(); });
  }
}

// A foe created after the grid was made is found, and one destroyed is no longer chosen, before
// the end of the frame frees it.
TEST_F(TargetGridTest, TheGridFollowsTheFoesThatComeAndGo) {
  o_combatant& d = spawn_dude("brawler", 0, 0);
  o_combatant& far = spawn_enemy("beast", 3000, 0);
  EXPECT_EQ(choose_by_grid(d), far.id.value());
  o_combatant& near = spawn_enemy("beast", 0, 1000);
  EXPECT_EQ(choose_by_grid(d), near.id.value());
  instance_destroy(near.id.value());
  EXPECT_EQ(choose_by_grid(d), far.id.value());
  // A teleport across the grid and past its bounds.
  far.x = -90000;
  far.y = 40;
  o_combatant& other = spawn_enemy("beast", 5000, 5000);
  EXPECT_EQ(choose_by_grid(d), other.id.value());
  far.x = 10;
  EXPECT_EQ(choose_by_grid(d), far.id.value());
}

// A foe that grows where it stands, set in code or by name, reaches every query of the grid at
// once: the nearest enemy, a fighter's choice of a target and the foes inside an area.
TEST_F(TargetGridTest, AFoeThatGrowsWithoutMovingIsFoundAtOnce) {
  const struct {
    const char* what;
    void (*grow)(o_combatant&, double);
  } writes[] = {
      {"in code", [](o_combatant& f, double r) { f.set_radius(r); }},
      {"by name",
       [](o_combatant& f, double r) { variable_instance_set(f.id.value(), "radius", r); }},
  };
  for (const auto& w : writes) {
    SCOPED_TRACE(w.what);
    o_combatant& d = spawn_dude("brawler", 0, 0);
    d.radius = 20;
    // A crowd far away on every side, so that the grid has cells to leave out.
    for (int k = 0; k < 200; ++k) {
      spawn_enemy("beast", 3000 * std::cos(k), 3000 * std::sin(k)).radius = 20;
    }
    o_combatant& near = spawn_enemy("beast", 300, 0);
    near.radius = 20;
    o_combatant& big = spawn_enemy("beast", -1000, 0);
    big.radius = 20;
    ASSERT_EQ(get_nearest_enemy(0, 0), near.id.value());
    ASSERT_EQ(choose_by_grid(d), near.id.value());
    // Its edge comes to 100 away, nearer than the other's 280.
    w.grow(big, 900);
    EXPECT_EQ(get_nearest_enemy(0, 0), big.id.value());
    EXPECT_EQ(choose_by_grid(d), big.id.value());
    const double hp = big.record_hp(), near_hp = near.record_hp();
    deal_aoe_damage(d.id.value(), 1, 0, 0, 200);
    EXPECT_LT(big.record_hp(), hp);
    EXPECT_EQ(near.record_hp(), near_hp);
    with(o_combatant_object(), [] { instance_destroy(); });
    game_frame();  // frees them, so that no grid of the next case counts them
  }
}

}  // namespace
