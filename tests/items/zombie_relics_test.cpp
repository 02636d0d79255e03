// The zombie's seven relics, from the real start-up: registration order, ids and requirements;
// Willing Flesh's mass revival on a knock-out and its shared cooldown; Explosive Innards' burst
// of twice his maximum on each enemy near; Tattered Shoes' five-zombie cap; Loose Tooth's stacks
// by the zombies near; the stat relics; Expired Skin Cream's doubled, split release; and a seeded
// battle in which the zombies carry their tooth stacks.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/damage.h"
#include "src/combat/effects/eff_willing_flesh.h"
#include "src/combat/healing.h"
#include "src/combat/o_combatant.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_sets.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_body.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/stat_template.h"
#include "src/zuvov/undead_zuvov.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/items/small_battle.h"
#include "tests/zuvov/bus_listen.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::tune;

namespace {

// Each test launches its own battle through with_zombies and then drives a relic in one of two
// ways: through the game's own damage, healing and frames, or by calling the relic's hook
// directly. The helpers read the live world and the global scoreboard, so they mean something only
// after a launch.
class ZombieRelicsBattle : public skirmada::testing::SmallBattle {
 protected:
  // The relics under test are handed to the battle, while the zombies and whatever the caller adds
  // are made inside its set-up callback. That makes the callback the place for tune, so that a
  // changed chance is part of the set-up and not a correction made in mid-battle.
  static void with_zombies(int dudes, int zombies, std::initializer_list<const char*> relics,
                           const std::function<void()>& more = {}, int brutes = 3) {
    battle(dudes, brutes, relics, [&] {
      for (int i = 0; i < zombies; ++i) dude_generate("zombie");
      // An empty std::function tests false, so callers that pass nothing or {} skip this step;
      // calling it empty would throw.
      if (more) more();
    });
  }
  // The vector is a snapshot of raw pointers in roster order. It does not follow later knock-outs,
  // so a test that needs the present line-up has to ask again.
  static std::vector<o_combatant*> of_type(const char* type) {
    std::vector<o_combatant*> out;
    for (o_combatant* f : dudes()) {
      if (f->type == Value(type)) out.push_back(f);
    }
    return out;
  }
  static Value hook(const char* relic, const char* name) {
    return relic_get(relic)["effects"][name];
  }
  // A source that has booked nothing yields undefined and reads as 0 here, which lets a wait such
  // as booked(...) > 0 start before the first entry exists.
  static double booked(const char* type, const char* stat, const char* source) {
    const Value v = SCOREBOARD_STATS[type][stat]["sources"][source]["value"];
    return v.is_undefined() ? 0 : real(v);
  }
  static double tooth(const o_combatant& f) {
    return real(entity_get_buff_stacks(f.combatant_id, "r_old_tooth"));
  }
};

TEST_F(ZombieRelicsBattle, TheSevenRegisterInOrderForTheZombie) {
  with_zombies(1, 1, {});
  std::vector<std::string> all;
  for (const Value& id : array_items(RELIC_IDS)) all.push_back(engine::string(id));
  const std::vector<std::string> order = {"willing_flesh",     "talking_head", "explosive_innards",
                                          "tattered_shoes",    "r_old_tooth",  "r_old_jacket",
                                          "expired_skin_cream"};
  auto first = std::find(all.begin(), all.end(), order.front());
  ASSERT_NE(first, all.end());
  // Seven entries must remain from the first id onward, or the range copied below would run past
  // the end of the list. Relics registered before or after the block do not matter, but one
  // slipped in between would fail the comparison.
  ASSERT_GE(all.end() - first, 7);
  EXPECT_EQ(std::vector<std::string>(first, first + 7), order);
  for (const std::string& id : order) {
    EXPECT_EQ(relic_get(id)["requirements"]["dude_types"], Value("zombie")) << id;
  }
  // The names shown to the player differ from the ids here, so look-ups, hooks and scoreboard
  // sources have to use the id.
  EXPECT_EQ(relic_get_name("talking_head"), "Shrunken Head");
  EXPECT_EQ(relic_get_name("r_old_tooth"), "Loose Tooth");
  const Value tooth_vars = relic_get_variables("r_old_tooth");
  EXPECT_EQ(tooth_vars["radius"], Value(500));
  EXPECT_EQ(tooth_vars["stack_max"], Value(5));
  EXPECT_EQ(tooth_vars["damage_bonus"], Value(0.2));
  EXPECT_EQ(tooth_vars["healing_surge"], Value(0.02));
}

TEST_F(ZombieRelicsBattle, WillingFleshRevivesEveryFallenZombieThenCoolsDown) {
  // A chance of 1 makes the revival roll certain, so the outcome hangs on the cooldown alone.
  with_zombies(1, 3, {"willing_flesh"}, [] { tune("willing_flesh", "chance", 1); });
  const std::vector<o_combatant*> z = of_type("zombie");
  ASSERT_EQ(z.size(), 3u);
  // The stamp starts far in the past so that the first knock-out is never held back: at match time
  // 0 the relic has already waited 1,000 seconds, well over its 4.
  EXPECT_EQ(relic_get_variables("willing_flesh")["timestamp"], Value(-1000));
  // One already at 0 hit points and not yet knocked out; the knock-out of another revives both.
  combatant_hp_set(z[1]->combatant_struct, 0);
  ASSERT_TRUE(knock_out(*z[0], [&] { return booked("zombie", "saves", "willing_flesh") > 0; }));
  // Two saves are the knocked-out zombie and the one set to 0 hit points; the third was never down
  // and earns none.
  EXPECT_EQ(booked("zombie", "saves", "willing_flesh"), 2);
  EXPECT_NEAR(z[1]->record_hp(), hpmax(*z[1]), 1e-6);
  EXPECT_FALSE(dude_is_knocked_out(z[0]->combatant_id));
  // The revival plays its scene once: the darkening and a ghost on each zombie it restored.
  EXPECT_EQ(instance_number(eff_willing_flesh_object()), 1);
  EXPECT_EQ(instance_number(eff_willing_flesh_ghost_object()), 2);
  const double at = relic_get_variables("willing_flesh")["timestamp"].number();
  EXPECT_GE(at, 0);
  // Within the 4 seconds a knock-out stays a knock-out.
  std::vector<o_combatant*> alive = of_type("zombie");
  ASSERT_FALSE(alive.empty());
  o_combatant* next = alive.back();
  // The id is copied out first, so the checks after the knock-out need not read through the
  // pointer of a fighter who may have left the field.
  const Value next_id = next->combatant_id;
  ASSERT_TRUE(knock_out(*next, [&] { return dude_is_knocked_out(next_id); }));
  // This guards the checks that follow: had the knock-out taken 4 seconds or more to arrive, a
  // second revival would be allowed and the unchanged count of 2 would prove nothing.
  EXPECT_LT(MATCH_TIMER_SLOMO.number() - at, 4);
  game_frames(2);
  EXPECT_TRUE(dude_is_knocked_out(next_id));
  EXPECT_EQ(booked("zombie", "saves", "willing_flesh"), 2);
}

TEST_F(ZombieRelicsBattle, ExplosiveInnardsHitsEachNearEnemyForTwiceHisMaximum) {
  with_zombies(2, 1, {"explosive_innards"},
               [] { tune("explosive_innards", "explosion_chance", 1); });
  o_combatant* z = of_type("zombie").front();
  o_combatant* ally = of_type("basic").front();
  const std::vector<o_combatant*> foes = enemies();
  ASSERT_EQ(foes.size(), 3u);
  // Critical hits are ruled out on both sides, since one would multiply the blast and spoil the
  // exact comparison below.
  for (o_combatant* e : foes) e->crittable_realtime = 0;
  z->crit_chance_realtime = 0;
  foes[0]->x = z->x + 100;
  foes[0]->y = z->y;
  foes[1]->x = z->x;
  foes[1]->y = z->y + 200;
  // He stands one pixel beyond 400 plus his own radius, so even a reach measured to the edge of
  // his body misses him: with a radius of 20 he is at 421 and his edge at 401.
  foes[2]->x = z->x + 400 + foes[2]->radius + 1;  // just out of reach
  foes[2]->y = z->y;
  ally->x = z->x + 50;
  ally->y = z->y;
  std::vector<double> before;
  for (o_combatant* e : foes) before.push_back(e->record_hp());
  const double ally_before = ally->record_hp();
  // The blast is worked out from his maximum, not his present hit points, and is read before the
  // hook fells him.
  const double blast = 2 * z->stats["hpmax"].number();
  const Value innards = hook("explosive_innards", "on_take_damage_zombie");
  // Self-inflicted and indirect hits never roll.
  for (bool direct : {false, true}) {
    const Value hit = struct_new<DamageInfo>();
    struct_set(hit, "target", z->id.value());
    struct_set(hit, "source", foes[0]->id.value());
    struct_set(hit, "direct_attack", direct);
    struct_set(hit, "self_inflicted", direct);
    innards(hit);
  }
  EXPECT_GT(z->record_hp(), 0);
  const Value hit = struct_new<DamageInfo>();
  struct_set(hit, "target", z->id.value());
  struct_set(hit, "source", foes[0]->id.value());
  struct_set(hit, "direct_attack", true);
  innards(hit);
  EXPECT_EQ(z->record_hp(), 0);
  EXPECT_TRUE(dude_is_knocked_out(z->combatant_id));
  for (int i = 0; i < 2; ++i) {
    // An enemy cannot lose more than he had, hence the smaller of the two: a blast of 400 on an
    // enemy with 150 left costs him 150.
    EXPECT_NEAR(before[i] - foes[i]->record_hp(), std::min(blast, before[i]), 1e-6 + 0.001 * blast)
        << i;
  }
  EXPECT_EQ(foes[2]->record_hp(), before[2]);
  EXPECT_EQ(ally->record_hp(), ally_before);
  // One burst gives one flash, however many enemies it strikes; the two refused hits add none.
  EXPECT_EQ(skirmada::testing::flashes("explosive_innards"), 1);
}

// An enemy's direct hit bursts the zombie: he leaves no body behind, unless Willing Flesh brings
// him back on the spot, when he stands on; the enemies near take the blast either way.
TEST_F(ZombieRelicsBattle, AnEnemysDirectHitBurstsTheZombieBodyAndAll) {
  struct Case {
    bool flesh;
  };
  for (const Case& c : {Case{false}, Case{true}}) {
    SCOPED_TRACE(c.flesh ? "with Willing Flesh" : "alone");
    if (c.flesh) {
      with_zombies(2, 1, {"explosive_innards", "willing_flesh"}, [] {
        tune("explosive_innards", "explosion_chance", 1);
        tune("willing_flesh", "chance", 1);
      });
    } else {
      with_zombies(2, 1, {"explosive_innards"},
                   [] { tune("explosive_innards", "explosion_chance", 1); });
    }
    o_combatant* z = of_type("zombie").front();
    // The id outlives the fighter: after the burst z may point at an instance that is gone, so all
    // later questions go through cid.
    const Value cid = z->combatant_id;
    o_combatant* foe = enemies().front();
    foe->x = z->x + 100;
    foe->y = z->y;
    const double before = foe->record_hp();
    // The hit is for a single point, so it is the burst and not the blow itself that fells him.
    take_damage(z->id.value(), foe->id.value(), 1, false, undefined, true);
    EXPECT_LT(foe->record_hp(), before);
    EXPECT_EQ(dude_is_knocked_out(cid), !c.flesh);
    game_frames(2);
    EXPECT_EQ(struct_exists(UNCONSCIOUS_DUDE_SPRITES, engine::string(cid)), false);
    EXPECT_EQ(struct_exists(UNCONSCIOUS_DUDE_SHADOWS, engine::string(cid)), false);
    const o_combatant* standing = combatant_instance(combatant_get_instance(cid));
    EXPECT_EQ(standing != nullptr && standing->alive, c.flesh);
    // The first round has to be taken down by hand before the next launch; the second is left to
    // the fixture's own tear-down.
    if (!c.flesh) TearDown();
  }
}

// A direct hit dealt as content damage bursts him the same way: what is left is not thrown, and
// nothing is told of a throw of a fighter that is gone.
TEST_F(ZombieRelicsBattle, AContentHitThatBurstsTheZombieThrowsNothing) {
  with_zombies(2, 1, {"explosive_innards"},
               [] { tune("explosive_innards", "explosion_chance", 1); });
  o_combatant* z = of_type("zombie").front();
  const Value zid = z->id.value();
  o_combatant* foe = enemies().front();
  foe->crit_chance_realtime = 0;
  foe->x = z->x + 100;
  foe->y = z->y;
  // The listeners hold shared ownership of the list, so it stays valid for as long as the bus
  // keeps them, even past the end of this test.
  const auto thrown = std::make_shared<std::vector<Value>>();
  for (const char* event : {"on_thrown_dude", "on_thrown_zombie"}) {
    skirmada::testing::bus_hear(event, [thrown](const Value& who) { thrown->push_back(who); });
  }
  const Value code = deal_damage(zid, foe->id.value(), 1, undefined, undefined, undefined, true);
  EXPECT_EQ(code, Value(1));
  ASSERT_FALSE(instance_exists(zid));
  EXPECT_EQ(std::count(thrown->begin(), thrown->end(), zid), 0);
  // A hit that knocks a fighter out and leaves him there still throws him.
  o_combatant* other = of_type("basic").front();
  const Value oid = other->id.value();
  // The count is taken just before the blow, so earlier throws do not matter. A basic dude is
  // heard through on_thrown_dude alone, which is why one throw adds exactly one.
  const auto before = std::count(thrown->begin(), thrown->end(), oid);
  const Value fatal = deal_damage(oid, foe->id.value(), 10 * hpmax(*other));
  EXPECT_EQ(fatal, Value(1));
  ASSERT_TRUE(instance_exists(oid));
  EXPECT_EQ(std::count(thrown->begin(), thrown->end(), oid), before + 1);
}

TEST_F(ZombieRelicsBattle, TatteredShoesCountsAtMostFiveZombies) {
  // Each call is a complete launch, from start to tear-down, and the figures are copied out before
  // the battle goes. They come from the basic dude's template, as the shoes serve others than the
  // zombies who are counted.
  auto speed_with = [&](int zombies, bool owned) {
    with_zombies(1, zombies,
                 owned ? std::initializer_list<const char*>{"tattered_shoes"}
                       : std::initializer_list<const char*>{});
    zuvov_recalculate_stats();
    const double s = stat_template_get("basic")["stats"]["speed"].number();
    const double h = stat_template_get("basic")["stats"]["hpmax"].number();
    TearDown();
    return std::pair<double, double>(s, h);
  };
  const auto plain = speed_with(1, false);
  const auto one = speed_with(1, true);
  const auto five = speed_with(5, true);
  const auto seven = speed_with(7, true);
  EXPECT_GT(one.first, plain.first);
  EXPECT_GT(five.first, one.first);
  EXPECT_NEAR(seven.first, five.first, 1e-9);
  EXPECT_NEAR(seven.second, five.second, 1e-9);
  EXPECT_GE(five.second, plain.second);
  // The lambda has already taken down its own battles, so this launch gives the fixture's
  // tear-down one to end.
  with_zombies(1, 1, {});
}

TEST_F(ZombieRelicsBattle, LooseToothStacksByTheZombiesNearAndDropsWhenOneFalls) {
  with_zombies(1, 4, {"r_old_tooth"});
  const std::vector<o_combatant*> z = of_type("zombie");
  ASSERT_EQ(z.size(), 4u);
  // Three together, the fourth far away.
  for (int i = 0; i < 3; ++i) {
    z[i]->x = z[0]->x + 100 * i;
    z[i]->y = z[0]->y;
  }
  z[3]->x = z[0]->x + 2000;
  z[3]->y = z[0]->y;
  // Stacks count the other zombies within 500, not the bearer: the three stand at 0, 100 and 200,
  // so each sees two, and the fourth at 2,000 sees none.
  for (o_combatant* f : z) zombie_refresh_loose_tooth(f->id.value());
  EXPECT_EQ(tooth(*z[0]), 2);
  EXPECT_EQ(tooth(*z[1]), 2);
  EXPECT_EQ(tooth(*z[2]), 2);
  EXPECT_EQ(tooth(*z[3]), 0);
  // One at exactly 500 still counts.
  z[3]->x = z[0]->x - 500;
  zombie_refresh_loose_tooth(z[0]->id.value());
  EXPECT_EQ(tooth(*z[0]), 3);
  z[3]->x = z[0]->x + 2000;
  zombie_refresh_loose_tooth(z[0]->id.value());
  // A refresh sets the stacks to the present count instead of adding to them, so they fall again
  // as soon as a neighbour is out of range or no longer alive.
  EXPECT_EQ(tooth(*z[0]), 2);
  z[2]->alive = false;
  zombie_refresh_loose_tooth(z[0]->id.value());
  zombie_refresh_loose_tooth(z[1]->id.value());
  EXPECT_EQ(tooth(*z[0]), 1);
  EXPECT_EQ(tooth(*z[1]), 1);
  z[1]->alive = false;
  zombie_refresh_loose_tooth(z[0]->id.value());
  EXPECT_EQ(tooth(*z[0]), 0);
  const Value def = relic_get_variables("r_old_tooth")["buff_struct"];
  EXPECT_EQ(def["id"], Value("r_old_tooth"));
  EXPECT_EQ(def["duration"], Value(0));
  EXPECT_EQ(def["stats"]["visual_scale_modifier"], Value(0.05));
}

TEST_F(ZombieRelicsBattle, LooseToothNeverPassesFive) {
  with_zombies(1, 7, {"r_old_tooth"});
  const std::vector<o_combatant*> z = of_type("zombie");
  ASSERT_EQ(z.size(), 7u);
  for (o_combatant* f : z) {
    f->x = z[0]->x;
    f->y = z[0]->y;
  }
  // Six others share his spot, one more than stack_max allows.
  zombie_refresh_loose_tooth(z[0]->id.value());
  EXPECT_EQ(tooth(*z[0]), 5);
}

TEST_F(ZombieRelicsBattle, TheStatRelicsRaiseTheZombieTemplate) {
  struct Case {
    const char* relic;
    const char* stat;
    // True means the amount scales the plain value, false that it is added to it.
    bool multiplies;
    double amount;
  };
  const std::vector<Case> cases = {
      {"talking_head", "hpmax", true, 0.2},
      {"talking_head", "regeneration", false, 0.04},
      {"r_old_jacket", "hpmax", true, 0.2},
      {"r_old_jacket", "healing_surge", false, 0.3},
      {"willing_flesh", "healing_surge", false, 0.15},
  };
  with_zombies(1, 1, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.relic) + " " + c.stat);
    // The previous case's relic must go before the plain value is read, or its bonus would be part
    // of the baseline.
    relics_clear();
    zuvov_recalculate_stats();
    const double plain = stat_template_get("zombie")["stats"][c.stat].number();
    relic_acquire(c.relic);
    zuvov_recalculate_stats();
    // The second pass shows that the bonus is worked out afresh from the base: a plain 500 with
    // 0.2 must stay at 600 and not grow to 720.
    zuvov_recalculate_stats();
    const double with_relic = stat_template_get("zombie")["stats"][c.stat].number();
    if (c.multiplies) {
      EXPECT_NEAR(with_relic, plain * (1 + c.amount), 1.0 + 1e-9);
    }
    EXPECT_GT(with_relic, plain);
  }
}

TEST_F(ZombieRelicsBattle, ExpiredSkinCreamReleasesTwiceTheHealingSplitAmongTheNear) {
  with_zombies(1, 1, {"expired_skin_cream"}, {}, 4);
  o_combatant* z = of_type("zombie").front();
  const std::vector<o_combatant*> foes = enemies();
  ASSERT_EQ(foes.size(), 4u);
  z->crit_chance_realtime = 0;
  std::vector<double> before;
  for (o_combatant* e : foes) {
    e->crittable_realtime = 0;
    e->x = z->x + 50;
    e->y = z->y;
    before.push_back(e->record_hp());
  }
  const Value cream = hook("expired_skin_cream", "on_heal_received_zombie");
  for (double amount : {25.0, 15.0}) {  // two heals in one interval add up
    const Value record = struct_create({{"target", z->id.value()}, {"amount", amount}});
    cream(record);
  }
  // Healing is stored doubled: (25 + 15) x 2 = 80, which four enemies near him then share at 20
  // each.
  EXPECT_NEAR(real(variable_instance_get(z->id.value(), "skin_cream_damage")), 80, 1e-9);
  // With the timer at 0 the next step releases the store at once, with no interval to wait out.
  variable_instance_set(z->id.value(), "skin_cream_timer", 0.0);
  hook("expired_skin_cream", "on_step_zombie")(z->id.value());
  for (size_t i = 0; i < foes.size(); ++i) {
    EXPECT_NEAR(before[i] - foes[i]->record_hp(), 20, 0.05) << i;
  }
  EXPECT_EQ(real(variable_instance_get(z->id.value(), "skin_cream_damage")), 0);
}

TEST_F(ZombieRelicsBattle, InASeededBattleTheZombiesCarryTheirToothStacks) {
  with_zombies(1, 3, {"r_old_tooth", "expired_skin_cream"});
  const std::vector<o_combatant*> z = of_type("zombie");
  ASSERT_EQ(z.size(), 3u);
  // No refresh is called by hand here: the stacks have to come from the running battle within 180
  // frames.
  EXPECT_TRUE(game_run_until(
      [&] {
        for (o_combatant* f : z) {
          if (tooth(*f) > 0) return true;
        }
        return false;
      },
      60 * 3));
  // A heal received in battle is released as damage on the enemies near him.
  set_fraction(*z[0], 0.5);
  // The release reaches enemies near him, so those still standing are brought to 60 pixels; the
  // list is asked for anew because the battle has moved on.
  for (o_combatant* e : enemies()) {
    e->x = z[0]->x + 60;
    e->y = z[0]->y;
  }
  // He was cut to half health first so that there is something to heal.
  heal(z[0]->id.value(), z[0]->id.value(), 30);
  EXPECT_TRUE(game_run_until(
      [] { return booked("zombie", "damage_dealt", "expired_skin_cream") > 0; }, 60));
}

}  // namespace
