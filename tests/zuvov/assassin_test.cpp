// The assassin dude: Toxin from his Direct Damage hits (three stacks, a fourth restarts them;
// none from other hits), the shared definition changed in place at every set-up (the Alchemy
// Table's extra stack and extra pick, Cobra Juice, the Scorpion Stinger), the Nebulizer's hit at
// full stacks, the toxin marker, and the frog bottle's throw.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/combat/applied_buff.h"
#include "src/combat/buffs.h"
#include "src/combat/damage.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_assassin_toxin.h"
#include "src/combat/entity_buffs.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/projectiles/bottle.h"
#include "src/core/patterns/instance_pool.h"
#include "src/graphics/arc_flight.h"
#include "src/zuvov/assassin.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/zuvov/action_starter_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Assassin : public skirmada::testing::ActionStarterTest {
 protected:
  static o_combatant& assassin(double x, double y) {
    o_combatant& a = still(spawn_dude("assassin", x, y), x, y);
    a.damage_realtime = 10;
    return a;
  }
  static double toxin(const o_combatant& f) {
    return entity_get_buff_stacks(f.combatant_id, "a_toxin").number();
  }
  static double toxin_timer(const o_combatant& f) {
    const EntityBuffs* r = entity_buffs_of(entity_get_buffs(f.combatant_id));
    return real(applied_buff_of(struct_get(r->buffs_lookup, "a_toxin").at(0))->timer);
  }
  // One hit of the assassin on the target, Direct Damage or not.
  static void hit(const o_combatant& a, const o_combatant& target, bool direct = true) {
    deal_damage(target.id.value(), a.id.value(), 1, -1, "", undefined, direct);
  }
  static void buff_frames(int n) {
    for (int i = 0; i < n; ++i) buffs_process();
  }
  std::vector<Hit> nebulizer_hits_on(const o_combatant& f) const {
    std::vector<Hit> out;
    for (const Hit& h : hits_on(f)) {
      if (h.relic_id == Value("r_nebulizer")) out.push_back(h);
    }
    return out;
  }
};

TEST_F(Assassin, TheToxinDefinitionAtStartUp) {
  // As registered, before any assassin's set-up.
  const Value t = ASSASSIN_TOXIN_BUFF;
  EXPECT_EQ(t["id"], Value("a_toxin"));
  EXPECT_EQ(t["name"], Value("dude_synergy_name_assassin_0"));
  EXPECT_EQ(t["icon"], dude_type_get_icon("assassin"));
  EXPECT_EQ(t["stack_max"], Value(3));
  EXPECT_EQ(t["duration"], Value(5));
  EXPECT_EQ(t["stats"]["damage"], Value(-0.05));
  EXPECT_TRUE(struct_get(t["stats"], "miss_chance").is_undefined());
}

TEST_F(Assassin, ThreeDirectHitsStackThreeAndAFourthRestartsThem) {
  const o_combatant& a = assassin(0, 0);
  o_combatant& target = foe(300, 0);
  const double damage_before = target.damage_realtime;
  for (int i = 1; i <= 3; ++i) {
    hit(a, target);
    EXPECT_EQ(toxin(target), i);
    buff_frames(60);
  }
  EXPECT_NEAR(toxin_timer(target), 1, 1e-6);
  hit(a, target);
  EXPECT_EQ(toxin(target), 3);
  EXPECT_EQ(toxin_timer(target), 0);
  entity_refresh_buff_values(target.combatant_id);
  EXPECT_NEAR(target.damage_realtime, damage_before * 0.85, 1e-6 * damage_before);
  // Five seconds without a hit: it wears off.
  buff_frames(301);
  EXPECT_EQ(toxin(target), 0);
}

TEST_F(Assassin, HitsThatAreNotDirectDamageApplyNone) {
  const o_combatant& a = assassin(0, 0);
  const o_combatant& target = foe(300, 0);
  hit(a, target, false);
  EXPECT_EQ(toxin(target), 0);
  // Another dude's Direct Damage neither.
  hit(caster(0, 300), target, true);
  EXPECT_EQ(toxin(target), 0);
}

TEST_F(Assassin, EachSetUpRewritesTheSharedDefinitionInPlace) {
  const Value shared = ASSASSIN_TOXIN_BUFF;
  struct Case {
    std::vector<const char*> owned;
    double stack_max, miss_chance, vulnerability;
  };
  const std::vector<Case> cases = {
      {{}, 3, 0, 0},
      {{"r_alchemy_table"}, 4, 0, 0},
      {{"r_cobra_juice"}, 3, 0.03, 0},
      {{"r_scorpion_stinger"}, 3, 0, 0.05},
      {{"r_alchemy_table", "r_cobra_juice", "r_scorpion_stinger"}, 4, 0.03, 0.05},
      {{}, 3, 0, 0},  // sold again: the next set-up drops them
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    RELICS_OWNED = struct_create();
    for (const char* r : cases[i].owned) own(r);
    // A relic gained after a set-up waits for the next one.
    if (i > 0) {
      EXPECT_EQ(shared["stack_max"], Value(cases[i - 1].stack_max)) << i;
      EXPECT_EQ(shared["stats"]["miss_chance"], Value(cases[i - 1].miss_chance)) << i;
    }
    assassin(0, 200.0 * static_cast<double>(i));
    EXPECT_TRUE(ASSASSIN_TOXIN_BUFF == shared) << i;
    EXPECT_EQ(shared["stack_max"], Value(cases[i].stack_max)) << i;
    EXPECT_EQ(shared["stats"]["damage"], Value(-0.05)) << i;
    EXPECT_EQ(shared["stats"]["miss_chance"], Value(cases[i].miss_chance)) << i;
    EXPECT_EQ(shared["stats"]["vulnerability"], Value(cases[i].vulnerability)) << i;
  }
}

TEST_F(Assassin, TheAlchemyTableStacksFourAndPoisonsARandomLivingEnemyToo) {
  own("r_alchemy_table");
  const o_combatant& a = assassin(0, 0);
  const o_combatant& target = foe(300, 0);
  // Alone, the extra pick is the target again: two stacks a hit, up to four.
  hit(a, target);
  EXPECT_EQ(toxin(target), 2);
  hit(a, target);
  hit(a, target);
  EXPECT_EQ(toxin(target), 4);
  // Among others, each hit adds one to its target and one to a living enemy picked at random,
  // the target among them.
  std::vector<const o_combatant*> all = {&target};
  for (int i = 0; i < 3; ++i) all.push_back(&foe(300, 200.0 * (i + 1)));
  int doubled = 0, elsewhere = 0;
  for (int round = 0; round < 40; ++round) {
    for (const o_combatant* e : all) buff_remove_all_with_id(e->combatant_id, "a_toxin");
    hit(a, target);
    double total = 0;
    for (const o_combatant* e : all) total += toxin(*e);
    EXPECT_EQ(total, 2) << round;
    (toxin(target) == 2 ? doubled : elsewhere) += 1;
  }
  EXPECT_GT(doubled, 0);
  EXPECT_GT(elsewhere, doubled);
}

TEST_F(Assassin, TheNebulizerHitsATargetAtFullStacksOnEveryApplication) {
  own("r_nebulizer");
  o_combatant& a = assassin(0, 0);
  a.crit_chance_realtime = 0;
  a.damage_realtime = 40;
  const o_combatant& target = foe(300, 0);
  // Stacks after each application, and the Nebulizer hits by then.
  const std::vector<std::pair<double, size_t>> expected = {{1, 0}, {2, 0}, {3, 1}, {3, 2}};
  for (size_t i = 0; i < expected.size(); ++i) {
    with(a.id.value(), [&] { assassin_apply_toxin(target.id.value()); });
    EXPECT_EQ(toxin(target), expected[i].first) << i;
    EXPECT_EQ(nebulizer_hits_on(target).size(), expected[i].second) << i;
  }
  for (const Hit& h : nebulizer_hits_on(target)) EXPECT_NEAR(h.damage, 40, 1e-9);
  // Its hit is not Direct Damage: a direct hit at full stacks gives one Nebulizer hit, no more.
  hit(a, target);
  EXPECT_EQ(nebulizer_hits_on(target).size(), 3u);
  // It may crit: on the dealer's own roll.
  a.crit_chance_realtime = 1;
  with(a.id.value(), [&] { assassin_apply_toxin(target.id.value()); });
  ASSERT_EQ(nebulizer_hits_on(target).size(), 4u);
  EXPECT_GT(nebulizer_hits_on(target).back().damage, 40 + 1e-6);
}

TEST_F(Assassin, ToxinOnAVanishedTargetDoesNothing) {
  own("r_nebulizer");
  const o_combatant& a = assassin(0, 0);
  o_combatant& target = foe(300, 0);
  const Value id = target.id.value();
  const Value entity = target.combatant_id;
  instance_destroy(id);
  with(a.id.value(), [&] { assassin_apply_toxin(id); });
  EXPECT_EQ(entity_get_buff_stacks(entity, "a_toxin"), Value(0));
  EXPECT_TRUE(struct_get(INSTANCE_TOXIN_SPRITES, engine::string(id)).is_undefined());
  EXPECT_TRUE(hits.empty());
}

TEST_F(Assassin, TheMarkerShowsTheStacksAgainstTheMaximumReadWhenItIsMade) {
  own("r_alchemy_table");
  own("r_nebulizer");
  const o_combatant& a = assassin(0, 0);
  const o_combatant& target = foe(300, 0);
  with(a.id.value(), [&] { assassin_apply_toxin(target.id.value()); });
  with(a.id.value(), [&] { assassin_apply_toxin(target.id.value()); });
  const Value marker = struct_get(INSTANCE_TOXIN_SPRITES, engine::string(target.id.value()));
  ASSERT_TRUE(instance_exists(marker));
  const auto* m = instance_get<eff_assassin_toxin>(marker);
  EXPECT_EQ(m->stacks, Value(2));
  EXPECT_EQ(m->max_stacks, Value(4));
  EXPECT_EQ(m->nebulizer_owned, Value(true));
  EXPECT_EQ(m->instance_target, target.id.value());
}

TEST_F(Assassin, TheFrogBottleFliesAtARandomLivingEnemyWithItsFieldsSet) {
  const o_combatant& a = assassin(100, -50);
  for (int i = 0; i < 5; ++i) foe(900, -400 + 200.0 * i);
  auto throw_one = [&](double seed) {
    random_set_seed(seed);
    with(a.id.value(), [] { frog_bottle_cast(); });
    const int n = instance_number(o_frog_bottle_object());
    return instance_get<o_frog_bottle>(instance_find(o_frog_bottle_object(), n - 1));
  };
  const o_frog_bottle* b = throw_one(99);
  ASSERT_NE(b, nullptr);
  EXPECT_FALSE(b->finished);
  EXPECT_EQ(b->caster, a.id.value());
  EXPECT_TRUE(ds_list_find_index(LIVING_ENEMY_INSTANCES, b->instance_target) >= Value(0));
  const o_combatant* t = combatant_instance(b->instance_target);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(b->z, 50);
  EXPECT_EQ(b->xstart, 100);
  EXPECT_EQ(b->ystart, -50);
  EXPECT_EQ(b->percent_traveled, 0);
  EXPECT_LE(std::abs(b->x_target - t->x), 20);
  EXPECT_LE(std::abs(b->y_target - t->y), 20);
  EXPECT_NEAR(b->move_direction, point_direction(100, -50, b->x_target, b->y_target), 1e-9);
  EXPECT_GE(b->flight_time, 0.5);
  EXPECT_LE(b->flight_time, 0.6);
  EXPECT_NEAR(b->z_speed, get_zspeed_for_time(b->flight_time, 50, 0, real(GRAVITY)), 1e-9);
  EXPECT_NEAR(b->move_speed,
              get_movespd_dist_zspd_ht(point_distance(100, -50, b->x_target, b->y_target), 50, 0,
                                       b->z_speed),
              1e-9);
  EXPECT_NEAR(b->percent_per_second, 1 / b->flight_time, 1e-12);
  // The same seed: the same enemy, aim and flight.
  const o_frog_bottle* again = throw_one(99);
  ASSERT_NE(again, b);
  EXPECT_EQ(again->instance_target, b->instance_target);
  EXPECT_EQ(again->x_target, b->x_target);
  EXPECT_EQ(again->flight_time, b->flight_time);
}

TEST_F(Assassin, NoFrogBottleWithoutALivingEnemy) {
  const o_combatant& a = assassin(0, 0);
  // A bottle waiting in the pool stays there. (The pool lives as long as the program: an earlier
  // test may have made it.)
  const Value waiting = instance_create_depth(0, 0, 0, o_frog_bottle_object());
  instance_add_to_pool(waiting, "i_frogbot", true);
  frames(1);  // a returned instance is available from the next frame's recycling on
  const Value pool = struct_get(INSTANCE_POOLS, "i_frogbot");
  ASSERT_TRUE(pool.is_struct_value());
  const double pooled = ds_list_size(pool["pooled"]);
  ASSERT_GE(pooled, 1);
  with(a.id.value(), [] { frog_bottle_cast(); });
  EXPECT_EQ(instance_number(o_frog_bottle_object()), 0);
  EXPECT_EQ(ds_list_size(pool["pooled"]), pooled);
}

}  // namespace
