// The samurai dude from the real start-up: his dash target (the nearest enemy one hit finishes,
// else the weakest with 20 HP or more, else the weakest; the katana sharpener's bonus counted),
// his dash period through swings and empty fields, a lost target replaced, and a seeded battle in
// which his dashes set off Katana Sharpener, Tosei Gusoku and the Naginata's reset.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/o_combatant.h"
#include "src/combat/temporary_hp.h"
#include "src/items/relics.h"
#include "src/zuvov/warrior_zuvov.h"
#include "tests/zuvov/bus_listen.h"
#include "tests/zuvov/warrior_battle.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::bus_hear;

namespace {

class SamuraiDude : public skirmada::testing::WarriorBattle {
 protected:
  // The test's own callbacks hold its locals: none of them hears the way out of the battle.
  void TearDown() override {
    GAMEPLAY_CALLBACKS = struct_create();
    WarriorBattle::TearDown();
  }
  static void set_hp(o_combatant& f, double hp) { f.record()->hp = hp; }
  // The samurai at the origin with the given damage per hit, no dash under way.
  static o_combatant& samurai(double hit) {
    o_combatant& s = of_type("samurai");
    place(s, 0, 0);
    s.damage_realtime = hit;
    s.dash_target = noone;
    s.fixed_target = noone;
    return s;
  }
  static bool choose(o_combatant& s) {
    bool chosen = false;
    with(s.id.value(), [&] { chosen = samurai_set_dash_target(); });
    return chosen;
  }
};

struct Foe {
  double hp, x;
  bool invisible = false, invulnerable = false, down = false;
};

TEST_F(SamuraiDude, HeDashesToTheNearestEnemyHeCanFinishElseTheWeakestWithTwentyHp) {
  struct Case {
    const char* what;
    double hit;
    std::vector<Foe> foes;
    int chosen;              // the foe's index, -1 for none
    bool sharpener = false;  // Katana Sharpener owned
    bool sharpened = false;  // he already carries its buff
  } cases[] = {
      {"an enemy at 1 HP is never chosen, one at 1.5 is", 100, {{1, 100}, {1.5, 2000}}, 1},
      {"one hit of exactly his HP finishes him", 100, {{100, 100}, {50, 2000}}, 0},
      {"two he can finish at the same distance: the first", 100, {{60, 500}, {50, 500}}, 0},
      {"the nearest he can finish over a weaker one", 100, {{80, 300}, {30, 1500}}, 0},
      {"none to finish: the weakest with 20 HP or more", 10, {{25, 100}, {20, 900}, {15, 50}}, 1},
      {"none to finish: 30 over 15", 10, {{15, 100}, {30, 900}}, 1},
      {"none with 20 HP: the weakest", 2, {{15, 100}, {5, 900}}, 1},
      {"a far enemy he can finish over a near one he cannot", 100, {{5000, 100}, {90, 9000}}, 1},
      {"the hidden, the invulnerable and the fallen are passed over",
       100,
       {{50, 100, true}, {50, 200, false, true}, {50, 300, false, false, true}, {400, 5000}},
       3},
      {"nobody to dash to", 100, {{1, 100}, {50, 200, true}}, -1},
      {"the sharpener's bonus to come makes 140 HP a finish",
       100,
       {{140, 100}, {130, 2000}},
       0,
       true},
      {"with the sharpener's buff on him the bonus is not counted again",
       100,
       {{140, 100}, {130, 2000}},
       1,
       true,
       true},
      {"without the sharpener there is no bonus", 100, {{140, 100}, {130, 2000}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.foes.size());
    if (c.sharpener) {
      fight({"samurai"}, n, {"katana_sharpener"});
    } else {
      fight({"samurai"}, n);
    }
    skirmada::testing::tune("katana_sharpener", "bonus", 0.5);
    o_combatant& s = of_type("samurai");
    if (c.sharpened) {
      buff_apply(s.combatant_id, relic_get_variables("katana_sharpener")["buff_struct"]);
    }
    samurai(c.hit);  // after the buff, which refreshes his live stats
    std::vector<o_combatant*> foes = enemies();
    ASSERT_EQ(foes.size(), c.foes.size());
    for (size_t i = 0; i < foes.size(); ++i) {
      o_combatant& e = *foes[i];
      place(e, c.foes[i].x, 0);
      set_hp(e, c.foes[i].hp);
      e.invisible = c.foes[i].invisible;
      e.invulnerable = c.foes[i].invulnerable;
      e.alive = !c.foes[i].down;
    }
    std::vector<Value> starts;
    bus_hear("on_dash_start_samurai", [&](const Value& who) { starts.push_back(who); });
    const bool chosen = choose(s);
    EXPECT_EQ(chosen, c.chosen >= 0);
    if (c.chosen >= 0) {
      const Value target = foes[c.chosen]->id.value();
      EXPECT_EQ(s.dash_target, target);
      // His attacks are locked onto it for a second, and the dash is announced once.
      EXPECT_EQ(s.fixed_target, target);
      EXPECT_DOUBLE_EQ(s.fixed_target_timer, 1);
      ASSERT_EQ(starts.size(), 1u);
      EXPECT_EQ(starts[0], s.id.value());
    } else {
      EXPECT_EQ(s.dash_target, Value(noone));
      EXPECT_EQ(s.fixed_target, Value(noone));
      EXPECT_TRUE(starts.empty());
    }
    skirmada::testing::tune("katana_sharpener", "bonus", 0.2);
    leave();
  }
}

TEST_F(SamuraiDude, EachSamuraiStartsBetweenHalfAndAllOfAPeriod) {
  fight({"samurai", "samurai", "samurai", "samurai"}, 1);
  std::map<double, int> firsts;
  for (size_t i = 0; i < 4; ++i) {
    o_combatant& s = of_type("samurai", i);
    call(s.on_setup);
    EXPECT_DOUBLE_EQ(var(s, "samurai_dash_maxcool"), 3);
    EXPECT_GE(var(s, "samurai_dash_cooldown"), 1.5);
    EXPECT_LE(var(s, "samurai_dash_cooldown"), 3);
    ++firsts[var(s, "samurai_dash_cooldown")];
  }
  EXPECT_GT(firsts.size(), 1u);  // drawn for each
}

TEST_F(SamuraiDude, HeWaitsOutASwingAndRetriesASecondLaterWhenNobodyQualifies) {
  fight({"samurai"}, 2);
  o_combatant& s = samurai(100);
  std::vector<o_combatant*> foes = enemies();
  place(*foes[0], 3000, 0);
  place(*foes[1], 6000, 0);
  SonavelSound& dash_sound = *_sonavel_sound_find("sfx_combat_samurai_dash");
  const auto step = [&](double seconds) {
    dash_sound.time_last_played = -1000;
    call(s.on_step, undefined, seconds);
    return !(dash_sound.time_last_played == Value(-1000));
  };
  s.set("samurai_dash_cooldown", 0.5);
  EXPECT_FALSE(step(0.2));
  EXPECT_DOUBLE_EQ(var(s, "samurai_dash_cooldown"), 0.3);
  EXPECT_EQ(s.dash_target, Value(noone));
  // Run out during a swing: held at 0 until it is over.
  s.swing_timer = 0.4;
  EXPECT_FALSE(step(0.5));
  EXPECT_FALSE(step(0.5));
  EXPECT_DOUBLE_EQ(var(s, "samurai_dash_cooldown"), 0);
  EXPECT_EQ(s.dash_target, Value(noone));
  s.swing_timer = 0;
  EXPECT_TRUE(step(1.0 / 60));  // far to go: the dash is heard
  EXPECT_EQ(s.dash_target, foes[0]->id.value());
  EXPECT_DOUBLE_EQ(var(s, "samurai_dash_cooldown"), 3);
  // A target already within reach is locked onto without a sound.
  s.dash_target = noone;
  place(*foes[0], s.radius + foes[0]->radius + s.attack_range - 1, 0);
  s.set("samurai_dash_cooldown", 0);
  EXPECT_FALSE(step(1.0 / 60));
  EXPECT_EQ(s.dash_target, foes[0]->id.value());
  EXPECT_DOUBLE_EQ(var(s, "samurai_dash_cooldown"), 3);
  // Nobody left to dash to: one second, not a full period.
  s.dash_target = noone;
  for (o_combatant* e : foes) e->invisible = true;
  s.set("samurai_dash_cooldown", 0);
  EXPECT_FALSE(step(1.0 / 60));
  EXPECT_EQ(s.dash_target, Value(noone));
  EXPECT_DOUBLE_EQ(var(s, "samurai_dash_cooldown"), 1);
}

TEST_F(SamuraiDude, ATargetLostMidDashLocksHimOntoTheNextChoice) {
  fight({"samurai"}, 2);
  o_combatant& s = samurai(100);
  s.stun_timer = 0;
  s.set("samurai_dash_cooldown", 100);
  std::vector<o_combatant*> foes = enemies();
  place(*foes[0], 20000, 0);
  place(*foes[1], -20000, 0);
  set_hp(*foes[1], 50);
  s.dash_start(foes[0]->id.value());
  std::vector<Value> starts;
  bus_hear("on_dash_start_samurai", [&](const Value& who) { starts.push_back(who); });
  foes[0]->invisible = true;
  game_frames(1);
  // The next choice is announced and holds his attacks; the dash itself ends with the lost one.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], s.id.value());
  EXPECT_EQ(s.fixed_target, foes[1]->id.value());
  EXPECT_EQ(s.dash_target, Value(noone));
}

// Three samurai with the three dash relics against brutes: each dash start and arrival, what the
// arrival gave (the sharpener's buff, Tosei Gusoku's temporary health) and the Naginata's resets,
// with the dash that followed each.
struct DashLog {
  int starts = 0, arrivals = 0, sharpened = 0, shielded = 0, resets = 0, quick_dashes = 0;
  double most_sharpened = 0;
};

// Calls `before` ahead of every other answer to the event and `after` behind them.
void around(const char* event, const std::function<void(const Value&)>& before,
            const std::function<void(const Value&)>& after) {
  bus_hear(event, after);
  bus_hear(event, before, true);
}

TEST_F(SamuraiDude, InASeededBattleHisDashesSetOffTheSharpenerTheArmourAndTheNaginata) {
  fight({"samurai", "samurai", "samurai"}, 6, {"katana_sharpener", "tosei_gusoku", "naginata"});
  DashLog log;
  std::map<double, double> temp_before, cooldown_before, reset_at;  // by fighter id
  bus_hear("on_dash_start_samurai", [&](const Value& who) {
    ++log.starts;
    const double id = real(who);
    if (reset_at.count(id)) {
      // A reset dashes once the swing of the resetting hit is over, well within a period.
      log.quick_dashes += real(MATCH_TIMER_SLOMO) - reset_at[id] < 1.5;
      reset_at.erase(id);
    }
  });
  around(
      "on_dash_end_samurai",
      [&](const Value& who) { temp_before[real(who)] = temp_hp(*combatant_instance(who)); },
      [&](const Value& who) {
        const o_combatant& s = *combatant_instance(who);
        ++log.arrivals;
        log.sharpened += entity_has_buff(s.combatant_id, "katana_sharpener");
        log.most_sharpened = std::max(log.most_sharpened, stacks(s, "katana_sharpener"));
        log.shielded +=
            std::abs(temp_hp(s) - temp_before[real(who)] - 0.3 * real(s.stats["hpmax"])) < 1e-6;
      });
  around(
      "on_deal_damage_samurai",
      [&](const Value& info) {
        if (const o_combatant* s = combatant_instance(info["source"])) {
          cooldown_before[real(s->id.value())] = var(*s, "samurai_dash_cooldown");
        }
      },
      [&](const Value& info) {
        const o_combatant* s = combatant_instance(info["source"]);
        if (!s) return;
        const double id = real(s->id.value());
        if (cooldown_before[id] > 0 && var(*s, "samurai_dash_cooldown") == 0) {
          ++log.resets;
          reset_at[id] = real(MATCH_TIMER_SLOMO);
        }
      });
  for (int frame = 0; frame < 60 * 30; ++frame) game_frames(1);
  // About one dash each three seconds each; every arrival rewarded by both relics.
  EXPECT_GE(log.starts, 20);
  EXPECT_GE(log.arrivals, 15);
  EXPECT_EQ(log.sharpened, log.arrivals);
  EXPECT_EQ(log.shielded, log.arrivals);
  EXPECT_GE(log.most_sharpened, 2);  // a stack of its own for each arrival within 4 seconds
  EXPECT_GE(log.resets, 1);
  EXPECT_GE(log.quick_dashes, 1);
  std::cout << "starts " << log.starts << " arrivals " << log.arrivals << " resets " << log.resets
            << " quick " << log.quick_dashes << "\n";
}

}  // namespace
