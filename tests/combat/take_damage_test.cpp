// One hit on a fighter: the result codes of avoidance by the kind of source, the modifiers, the
// temporary hit points, what is booked and announced, knock-outs and the pooled records.

#include <gtest/gtest.h>

#include <string>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/method.h"
#include "src/battle/scoreboard.h"
#include "src/battle/scoreboard_source_info.h"
#include "src/combat/buffs.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/content_scoreboard_sources.h"
#include "src/combat/damage.h"
#include "src/meta/achievements.h"
#include "tests/combat/combat_fixture.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Sets up two dudes and one enemy on a line, each with 1000 hit points, and keeps the damage
// records the bus announces. Tests steer the avoidance chances by setting the realtime fields to 0
// or 1, which makes the outcome of a roll certain.
class TakeDamage : public skirmada::testing::CombatTest {
 protected:
  // The base set-up comes first, and the types are registered before fighters of those types are
  // spawned.
  void SetUp() override {
    CombatTest::SetUp();
    SCOREBOARD_STATS = struct_create();
    ENTITY_BUFFS = struct_create();
    ATTACK_DAMAGE_SCOREBOARD_SOURCE = source_named("attack");
    CLEAVE_DAMAGE_SCOREBOARD_SOURCE = source_named("attack_cleave");
    dude_type("brawler", struct_create({{"hpmax", 10}}));  // 1000 hit points
    enemy_type("beast", struct_create({{"hpmax", 10}}));
    dude = &spawn_dude("brawler", -300, 0);
    ally = &spawn_dude("brawler", -600, 0);
    enemy = &spawn_enemy("beast", 300, 0);
    // With no vulnerability a hit of 100 costs exactly 100 hit points, which the expected losses
    // below count on.
    for (o_combatant* f : {dude, ally, enemy}) f->vulnerability_realtime = 0;
    // Every landed hit's record, as the bus announces it.
    subscribe("on_take_damage", function_value([this](const Value&, Args a) {
                // Keeps the announced record itself, not a copy. Its fields describe the hit only
                // until the pool hands the same record out again.
                records.push_back(arg(a, 0));
                return Value();
              }));
  }
  // The id is what matters here: the scoreboard files amounts under it, as in sources["attack"],
  // and the source predicates compare it.
  static Value source_named(const char* id) {
    return Value(struct_new<ScoreboardSourceInfo>(Value(id), Value(id), Value(-1)));
  }
  static double hp(const o_combatant* f) { return f->record_hp(); }

  o_combatant* dude = nullptr;
  o_combatant* ally = nullptr;
  o_combatant* enemy = nullptr;
  std::vector<Value> records;
};

// Walks the result codes: 0 for a landed hit, 2 for a block, 4 for an evasion, 5 for a hit that
// was deflected, missed or had no effect. A knock-out, code 1, has its own test below.
TEST_F(TakeDamage, AvoidanceCodesFollowTheKindOfSource) {
  // The unavoidable-source case passes this global to its hit, so it needs its id before the cases
  // run.
  MICROMANAGE_SCOREBOARD_SOURCE = source_named("micromanage");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    std::function<Value()> hit;  // the hit; on the dude unless it says otherwise
    double code;
    // Only the two dudes' losses are listed. That is why the case where an enemy is hit shows 0
    // and 0 although its code says the hit landed.
    double dude_loss, ally_loss;
  };
  // The ids are held as values so that the lambdas below can copy them.
  const Value d = dude->id.value(), a = ally->id.value(), e = enemy->id.value();
  // Builds a hit to be run later. Filling the table calls this function but deals no damage; the
  // hit happens when the loop calls it. The flag marks a direct attack, the kind that can be
  // blocked.
  const auto from_enemy = [=](bool direct) {
    return [=] { return take_damage(d, e, 100, false, Value(), direct); };
  };
  const Case cases[] = {
      {"evaded", [&] { dude->evasion_realtime = 1; }, from_enemy(true), 4, 0, 0},
      {"evasion before block",
       [&] {
         // With both chances at 1, the code alone tells which check came first: 4 means evasion
         // won and the block was not reached.
         dude->evasion_realtime = 1;
         dude->block_realtime = 1;
       },
       from_enemy(true), 4, 0, 0},
      {"blocked attack", [&] { dude->block_realtime = 1; }, from_enemy(true), 2, 0, 0},
      {"an ability hit is not blocked", [&] { dude->block_realtime = 1; }, from_enemy(false), 0,
       100, 0},
      {"enemies never block", [&] { enemy->block_realtime = 1; },
       [=] { return take_damage(e, d, 100, false, Value(), true); }, 0, 0, 0},
      {"block before deflection",
       [&] {
         // Code 2 and an unhurt ally show that the block ended the hit before any deflection.
         dude->block_realtime = 1;
         dude->deflection_realtime = 1;
       },
       from_enemy(true), 2, 0, 0},
      {"deflected to the ally", [&] { dude->deflection_realtime = 1; }, from_enemy(true), 5, 0, 50},
      {"deflected damage can itself miss",
       [&] {
         // Half of the 100 is deleted by the deflection and 50 would go on to the ally. The enemy
         // remains the dealer of that second hit, so his own miss chance applies to it and the
         // ally loses nothing.
         dude->deflection_realtime = 1;
         enemy->miss_chance_realtime = 1;
       },
       from_enemy(true), 5, 0, 0},
      {"missed", [&] { enemy->miss_chance_realtime = 1; }, from_enemy(true), 5, 0, 0},
      {"unavoidable source",
       [&] {
         // Either chance alone would be certain to avoid the hit, so the full loss of 100 shows
         // that neither applies to this source.
         dude->evasion_realtime = 1;
         enemy->miss_chance_realtime = 1;
       },
       [=] { return take_damage(d, e, 100, false, Value(), true, MICROMANAGE_SCOREBOARD_SOURCE); },
       0, 100, 0},
      {"unavoidable trinket", [&] { dude->evasion_realtime = 1; },
       [=] { return take_damage(d, e, 100, false, Value(), true, Value(), "tr_bad_credit"); }, 0,
       100, 0},
      {"self-inflicted", [&] { dude->evasion_realtime = 1; },
       [=] { return take_damage(d, d, 100, false, Value(), true); }, 0, 100, 0},
      {"sourceless", [&] { dude->evasion_realtime = 1; },
       [=] { return take_damage(d, noone, 100, false, Value(), true); }, 0, 100, 0},
      {"friendly", [&] { dude->evasion_realtime = 1; },
       [=] { return take_damage(d, a, 100, false, Value(), true); }, 0, 100, 0},
      {"invulnerable", [&] { dude->invulnerable = true; }, from_enemy(true), 5, 0, 0},
      {"already down", [&] { combatant_hp_set(dude->combatant_struct, 0); }, from_enemy(true), 5, 0,
       0},
      // A target that does not exist: code 0, and nothing else happens.
      {"no such target", [] {}, [=] { return take_damage(Value(123456789), e, 100); }, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share their fighters, so everything a case may change is put back before the next
    // one is arranged. A case that touches another field needs it added here.
    for (o_combatant* f : {dude, ally, enemy}) {
      combatant_hp_set(f->combatant_struct, 1000);
      f->evasion_realtime = f->block_realtime = f->deflection_realtime = 0;
      f->miss_chance_realtime = 0;
      f->invulnerable = false;
    }
    c.arrange();
    // Read after the arrangement: the case that starts with the dude down has 0 hit points here,
    // and its loss is 0 - 0, not 1000.
    const double before = hp(dude);
    records.clear();
    ATTACKS_DEFLECTED = 0;
    EXPECT_DOUBLE_EQ(c.hit().number(), c.code);
    // A dude's deflection counts for its achievement, whether or not the deflected hit lands.
    const bool deflected =
        c.ally_loss > 0 || std::string(c.what) == "deflected damage can itself miss";
    // The count also tells a deflection from a miss, as both answer 5. In the case with both
    // chances at 1 it is 1, so deflection is settled before the miss.
    EXPECT_EQ(ATTACKS_DEFLECTED, Value(deflected ? 1 : 0));
    EXPECT_NEAR(before - hp(dude), c.dude_loss, 1e-9);
    // No arrangement touches the ally's hit points, so his loss can be measured from the full
    // 1000.
    EXPECT_NEAR(1000 - hp(ally), c.ally_loss, 1e-9);
    // Only a landed hit is announced with a damage record.
    const bool landed = c.code == 0 && std::string(c.what) != "no such target";
    // A deflected hit that reaches the ally leaves one record, that of the ally's hit; the dude's
    // own avoided hit adds none.
    EXPECT_EQ(records.size(), landed || c.ally_loss > 0 ? 1u : 0u);
  }
}

TEST_F(TakeDamage, AvoidedHitsAreAnnouncedAndBookedForDudesOnly) {
  // An evasion is announced under the side and type of the fighter who evades, a miss under the
  // side of the one who misses. The enemy's evasion and the dude's miss below therefore add
  // nothing to these three names.
  listen("on_evade_dude");
  listen("on_evade_brawler");
  listen("on_miss_enemy");
  dude->evasion_realtime = 1;
  take_damage(dude->id.value(), enemy->id.value(), 40, false, Value(), true);
  enemy->evasion_realtime = 1;
  take_damage(enemy->id.value(), dude->id.value(), 40, false, Value(), true);
  // Evasion has to be off again, or it could claim the next hits before a miss is seen.
  dude->evasion_realtime = enemy->evasion_realtime = 0;
  enemy->miss_chance_realtime = 1;
  take_damage(dude->id.value(), enemy->id.value(), 25, false, Value(), true);
  dude->miss_chance_realtime = 1;
  take_damage(enemy->id.value(), dude->id.value(), 25, false, Value(), true);
  EXPECT_EQ(events,
            (std::vector<std::string>{"on_evade_dude", "on_evade_brawler", "on_miss_enemy"}));
  // 40 evaded plus 25 missed. The beast avoided the same amounts, and its row stays at 0.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("brawler", "damage_prevented"), 65);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("beast", "damage_prevented"), 0);
  // Prevented damage is split by the way it was avoided.
  const Value sources = SCOREBOARD_STATS["brawler"]["damage_prevented"]["sources"];
  EXPECT_DOUBLE_EQ(sources["evasion"]["value"].number(), 40);
  EXPECT_DOUBLE_EQ(sources["miss"]["value"].number(), 25);
}

// The first case traced: 100 * (1 + 0.5) = 150, then 150 * (1 - 0.2) = 120. The 30 taken off by
// toughness is booked as prevented; the 50 added by vulnerability is not set against it.
TEST_F(TakeDamage, VulnerabilityThenToughnessThenTheInterceptors) {
  const struct {
    double vulnerability, toughness, damage, amount, prevented;
    const char* console;  // the developer line about the toughness, "" for none
  } cases[] = {
      {0.5, 0.2, 100, 120, 30, ""},
      {0, 0, 100, 100, 0, ""},
      {0.25, 0, 80, 100, 0, ""},
      {0, 1, 100, 0, 100, ""},
      // A toughness above 1 stops the hit at 0 instead of healing, and says so on the console.
      {0, 1.5, 100, 0, 100, "Damage reduced below 0. Toughness realtime: 150 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toughness);
    // Made anew for each case, so that a console line from one case is not counted in the next.
    skirmada::testing::DebugCapture capture;
    combatant_hp_set(dude->combatant_struct, 1000);
    SCOREBOARD_STATS = struct_create();
    records.clear();
    dude->vulnerability_realtime = c.vulnerability;
    dude->toughness_realtime = c.toughness;
    EXPECT_EQ(take_damage(dude->id.value(), enemy->id.value(), c.damage), Value(0));
    ASSERT_EQ(records.size(), 1u);
    // The record carries the amount after both modifiers. At a toughness of 1.5 the product would
    // be -50; it is held at 0, and the prevented amount is 100, not 150.
    EXPECT_NEAR(records[0]["amount"].number(), c.amount, 1e-9);
    EXPECT_NEAR(hp(dude), 1000 - c.amount, 1e-9);
    EXPECT_NEAR(scoreboard_stat_get("brawler", "damage_prevented"), c.prevented, 1e-9);
    // An empty text ends at its first character, so the test on that character chooses between one
    // expected line and none.
    EXPECT_EQ(skirmada::testing::echo_messages_starting(capture.lines, "Damage reduced"),
              *c.console ? std::vector<std::string>{c.console} : std::vector<std::string>());
  }
  // An enemy gets the modifiers too, but books nothing as prevented.
  enemy->toughness_realtime = 0.5;
  take_damage(enemy->id.value(), dude->id.value(), 100);
  // 1000 - 100 * 0.5: toughness works on enemies as on dudes.
  EXPECT_DOUBLE_EQ(hp(enemy), 950);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("beast", "damage_prevented"), 0);
}

// The first case traced: 100 meets the newer buff, half of it pierces and 20 of the other 50 are
// absorbed, leaving 80. At the older buff 40 pierces and 40 is absorbed, so 960 stays there and 40
// is returned. Applying the pierce once to the whole hit would return 50.
TEST_F(TakeDamage, TemporaryHitPointsSpendNewestFirstWithThePierceAppliedAtEachBuff) {
  const Value record = dude->combatant_struct;
  const Value id = dude->combatant_id;
  const struct {
    const char* what;
    double older, newer, damage, pierce, returned, older_left, newer_left;
  } cases[] = {
      {"pierce at each buff", 1000, 20, 100, 0.5, 40, 960, 0},
      {"two buffs without pierce", 50, 30, 60, 0, 0, 20, 0},
      {"a pierce of 1 passes untouched", 50, 30, 60, 1, 60, 50, 30},
      {"a hit larger than the shield", 50, 30, 100, 0, 20, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ENTITY_BUFFS = struct_create();
    SCOREBOARD_STATS = struct_create();
    // The queue's length is checked for each case, so entries of the case before must go.
    ds_list_clear(BUFF_EXPIRATION_QUEUE);
    // Applied first, so it stands at index 0 of the buff array; spending starts from the other
    // end. The last argument names the scoreboard row that is credited for what the buff absorbs.
    buff_apply_temp_health(id, "older", c.older, 5, "medic");
    buff_apply_temp_health(id, "newer", c.newer, 5, "medic");
    // Returns the part of the damage that neither buff stopped.
    EXPECT_NEAR(combatant_damage_temporary_hp(record, c.damage, c.pierce), c.returned, 1e-9);
    const Value buffs = entity_get_buffs(id)["temp_hp_buffs_array"];
    EXPECT_NEAR(buffs.at(0)["hp_temporary"].number(), c.older_left, 1e-9);
    EXPECT_NEAR(buffs.at(1)["hp_temporary"].number(), c.newer_left, 1e-9);
    EXPECT_NEAR(combatant_get_temp_hp_value(id), c.older_left + c.newer_left, 1e-9);
    // In the first case 1020 - 960 = 60, booked for the giver of the buffs and not for the dude
    // they protect.
    const double absorbed = c.older + c.newer - c.older_left - c.newer_left;
    EXPECT_NEAR(scoreboard_stat_get("medic", "damage_prevented"), absorbed, 1e-9);
    // A buff drained to 0 is queued for expiry but still sits in the array, which is why index 1
    // can be read above.
    EXPECT_EQ(ds_list_size(BUFF_EXPIRATION_QUEUE),
              (c.older_left == 0 ? 1 : 0) + (c.newer_left == 0 ? 1 : 0));
  }
  // Through a hit: the attacker's piercing, the loss after the shield, the full amount booked.
  ENTITY_BUFFS = struct_create();
  // The direct calls above bypass the hit itself, so this part starts again from full hit points
  // and fresh buffs.
  combatant_hp_set(record, 1000);
  buff_apply_temp_health(id, "older", 1000, 5);
  buff_apply_temp_health(id, "newer", 20, 5);
  enemy->piercing_realtime = 0.5;
  records.clear();
  take_damage(dude->id.value(), enemy->id.value(), 100);
  EXPECT_DOUBLE_EQ(hp(dude), 960);
  // The record tells the size of the hit before the shield, although only 40 reached the hit
  // points.
  EXPECT_DOUBLE_EQ(records.at(0)["amount"].number(), 100);
}

TEST_F(TakeDamage, AKnockOutBooksTheHitPointsItTookAndAnnouncesTheKill) {
  // on_enemy_killed is listened to as well and is missing from the expected list: felling a dude
  // must not announce it.
  for (const char* e : {"on_dude_take_damage", "on_take_damage_brawler", "on_dude_killed",
                        "on_killed_brawler", "on_post_killed_brawler", "on_post_dude_killed",
                        "on_enemy_killed", "on_deal_damage_beast"}) {
    listen(e);
  }
  combatant_hp_set(dude->combatant_struct, 40);
  EXPECT_EQ(take_damage(dude->id.value(), enemy->id.value(), 500), Value(1));
  // The damage events, the dealer's included, come before the kill events, and the post-kill
  // events close the hit. Listeners may rely on that order.
  EXPECT_EQ(events,
            (std::vector<std::string>{"on_dude_take_damage", "on_take_damage_brawler",
                                      "on_deal_damage_beast", "on_dude_killed", "on_killed_brawler",
                                      "on_post_killed_brawler", "on_post_dude_killed"}));
  // The scoreboard books no more than the 40 hit points that were there, while the record below
  // keeps the full 500.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("brawler", "damage_taken"), 40);
  EXPECT_DOUBLE_EQ(records.at(0)["amount"].number(), 500);
  EXPECT_TRUE(static_cast<bool>(records.at(0)["killing_blow"]));
  EXPECT_FALSE(dude->alive);
  EXPECT_DOUBLE_EQ(dude->flash, 1);
  // A hit on a fighter that is down has no effect.
  EXPECT_EQ(take_damage(dude->id.value(), enemy->id.value(), 5), Value(5));
}

TEST_F(TakeDamage, AFelledEnemyLeavesTheLivingListsBeforeTheEventsAndTheDudeIsCredited) {
  const Value e = enemy->id.value();
  // Starts as true, so the check below also fails if the listener is not called at all.
  bool listed_at_event = true;
  subscribe("on_enemy_take_damage", function_value([&](const Value&, Args) {
              // An absent value has a negative index.
              listed_at_event = ds_list_find_index(LIVING_ENEMY_INSTANCES, e) >= 0;
              return Value();
            }));
  combatant_hp_set(enemy->combatant_struct, 30);
  EXPECT_EQ(
      take_damage(e, dude->id.value(), 100, false, Value(), true, ATTACK_DAMAGE_SCOREBOARD_SOURCE),
      Value(1));
  EXPECT_FALSE(listed_at_event);
  // The type's entry goes with its last living instance, so code that looks up a type must expect
  // the key to be missing.
  EXPECT_FALSE(struct_exists(LIVING_ENEMY_INSTANCES_BY_TYPE, "beast"));
  // Of the 100 only the enemy's last 30 hit points count as dealt.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("brawler", "damage_dealt"), 30);
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("brawler", "kills"), 1);
  EXPECT_DOUBLE_EQ(
      SCOREBOARD_STATS["brawler"]["damage_dealt"]["sources"]["attack"]["value"].number(), 30);
}

TEST_F(TakeDamage, AHookThatHealsTheFelledTargetTurnsTheKnockOutOff) {
  listen("on_dude_killed");
  subscribe("on_take_damage_brawler", function_value([](const Value&, Args a) {
              // Runs during the damage event, after the hit has taken the last hit points and
              // before the kill is announced.
              combatant_hp_set(combatant_instance(arg(a, 0)["target"])->combatant_struct, 10);
              return Value();
            }));
  combatant_hp_set(dude->combatant_struct, 40);
  // The answer is 0 and not 1, since the dude has hit points again at the end, yet on_dude_killed
  // has still gone out. The code and the kill event can thus disagree when a hook heals.
  EXPECT_EQ(take_damage(dude->id.value(), enemy->id.value(), 500), Value(0));
  EXPECT_EQ(events, std::vector<std::string>{"on_dude_killed"});
}

TEST_F(TakeDamage, NestedHitsGetTheirOwnRecordsAndTheRecordsAreReusedLastInFirstOut) {
  // First moves records left waiting into the pool, then empties it, so that the counts below
  // include this test's three hits only.
  combat_event_pools_resolve();
  ds_list_clear(DAMAGE_INFO_POOL);
  // The dude's hook strikes back at the enemy once.
  bool struck = false;
  subscribe("on_dude_take_damage", function_value([&](const Value&, Args) {
              // The flag is set before striking back. The later hit on the ally raises the same
              // event, and without the flag it would set off a fourth hit.
              if (!struck) {
                struck = true;
                take_damage(enemy->id.value(), dude->id.value(), 7);
              }
              return Value();
            }));
  take_damage(dude->id.value(), enemy->id.value(), 5);
  take_damage(ally->id.value(), enemy->id.value(), 3);
  ASSERT_EQ(records.size(), 3u);
  // The strike back happens inside the outer hit's on_dude_take_damage, which comes before
  // on_take_damage. The nested hit thus runs to its end before the outer record is announced.
  EXPECT_DOUBLE_EQ(records[0]["amount"].number(), 7);  // the nested hit is announced first
  EXPECT_DOUBLE_EQ(records[1]["amount"].number(), 5);
  // The outer hit still needs its record while the nested one runs; a shared record would have its
  // amount of 5 overwritten by 7.
  EXPECT_FALSE(records[0].same(records[1]));
  EXPECT_FALSE(records[1].same(records[2]));
  // Used records wait in a second list until the pools are resolved. Listeners can therefore read
  // a record after its hit, and the third hit does not reuse one either.
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_TO_POOL), 3);
  combat_event_pools_resolve();
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_POOL), 3);
  EXPECT_DOUBLE_EQ(ds_list_size(DAMAGE_INFO_TO_POOL), 0);
  // The last one handed out is the first one taken again, filled anew.
  const Value last = records[2];
  records.clear();
  take_damage(ally->id.value(), enemy->id.value(), 11);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(records[0].same(last));
  // A reused record shows the new hit's amount and target, with nothing left of the 3 it carried
  // before.
  EXPECT_DOUBLE_EQ(records[0]["amount"].number(), 11);
  EXPECT_TRUE(records[0]["target"] == ally->id.value());
}

TEST_F(TakeDamage, ALandedHitReachesTheTargetsBuffsAndBothFightersHooksAsTheCurrentInstance) {
  std::vector<std::string> heard;
  // A fighter's own hook runs as the current instance: its self is the fighter it answers for.
  const auto hook = [&](const char* what, const o_combatant* expected_self) {
    // The two parameters are captured by value because they are gone once the factory returns; the
    // list outlives the hooks' calls and is captured by reference.
    return function_value([&heard, what, expected_self](const Value& self, Args a) {
      // A wrong self is written into the text, so it shows up as a mismatch in the comparisons
      // below.
      heard.push_back(std::string(what) +
                      (self == expected_self->id.value() ? "" : " (wrong self)") + " " +
                      engine::string(arg(a, 0)["amount"]));
      return Value();
    });
  };
  const auto buff_hook = function_value([&heard](const Value&, Args a) {
    heard.push_back("thorns " + engine::string(arg(a, 0)["amount"]));
    return Value();
  });
  buff_apply(
      enemy->combatant_id,
      struct_create({{"id", "thorns"}, {"on_take_damage", buff_hook}, {"independent", true}}));
  listen("on_dude_deal_damage");
  listen("on_deal_damage_brawler");
  // Hooks and listeners a hit must still reach when set; none of them on the ally's hit below.
  enemy->on_take_damage = hook("enemy hook", enemy);
  dude->on_deal_damage = hook("dude hook", dude);
  EXPECT_EQ(take_damage(enemy->id.value(), dude->id.value(), 6), Value(0));
  // The order is fixed: the target's buffs, the target's own hook, then the dealer's hook.
  EXPECT_EQ(heard, (std::vector<std::string>{"thorns 6", "enemy hook 6", "dude hook 6"}));
  EXPECT_EQ(events, (std::vector<std::string>{"on_dude_deal_damage", "on_deal_damage_brawler"}));
  // The buff stays with the enemy; the ally's hit reaches it and the listeners, not the dude's
  // hook.
  heard.clear();
  events.clear();
  EXPECT_EQ(take_damage(enemy->id.value(), ally->id.value(), 4), Value(0));
  EXPECT_EQ(heard, (std::vector<std::string>{"thorns 4", "enemy hook 4"}));
  // The ally is a dude and a brawler too, so the shared events repeat although he has no hook of
  // his own.
  EXPECT_EQ(events, (std::vector<std::string>{"on_dude_deal_damage", "on_deal_damage_brawler"}));
}

// The dealer is looked up once and asked again whether it still stands: a dealer that a hook
// destroys mid-hit, or a source value that a hook changes, must answer as a fresh look-up would.
TEST_F(TakeDamage, TheDealerIsTheOneThatStandsWhenEachStepAsksForIt) {
  std::vector<std::string> heard;
  const auto hook = [&heard](const char* who) {
    return function_value([&heard, who](const Value&, Args) {
      heard.push_back(who);
      return Value();
    });
  };
  dude->on_deal_damage = hook("dude");
  ally->on_deal_damage = hook("ally");
  listen("on_dude_deal_damage");
  // The target's hook runs between the booking and the dealer's turn.
  Value source = dude->id.value();
  // The hit sees this change to the caller's variable while it is running, so by the dealer's turn
  // the source is the ally.
  enemy->on_take_damage = function_value([&](const Value&, Args) {
    source = ally->id.value();
    return Value();
  });
  EXPECT_EQ(take_damage(enemy->id.value(), source, 6), Value(0));
  EXPECT_EQ(heard, std::vector<std::string>{"ally"});
  // The amount is booked before the target's hook runs. Both dudes are brawlers and share this
  // row, so the sum does not depend on which of them is credited.
  EXPECT_DOUBLE_EQ(scoreboard_stat_get("brawler", "damage_dealt"), 6);
  heard.clear();
  events.clear();
  // A separate value that the hook does not change: this time the id stays the same and the
  // instance behind it disappears.
  const Value dealer = dude->id.value();
  enemy->on_take_damage = function_value([&](const Value&, Args) {
    instance_destroy(dealer);
    return Value();
  });
  combatant_hp_set(enemy->combatant_struct, 5);
  // The knock-out is still answered with 1 after the dealer is gone, but his hook and the
  // deal-damage event are skipped.
  EXPECT_EQ(take_damage(enemy->id.value(), dealer, 50), Value(1));
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(events.empty());
}

TEST_F(TakeDamage, AHitIsSelfInflictedWhenItsSourceEqualsItsTarget) {
  const Value e = enemy->id.value();
  const struct {
    // The second case passes the id as a plain number: the comparison is by value, so it still
    // counts as self-inflicted. An undefined source equals no target.
    Value source;
    bool self;
  } cases[] = {{e, true}, {Value(e.number()), true}, {ally->id.value(), false}, {Value(), false}};
  for (const auto& c : cases) {
    records.clear();
    EXPECT_EQ(take_damage(e, c.source, 1), Value(0));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(static_cast<bool>(records[0]["self_inflicted"]), c.self) << engine::string(c.source);
  }
}

// The records are built by hand, without a hit, so each predicate sees just the fields set here.
TEST_F(TakeDamage, SourcePredicatesMatchById) {
  const Value attack = Value(struct_new<DamageInfo>());
  // A new source object with the same id as the fixture's attack source: the match is on the id,
  // not on the object.
  attack.set("scoreboard_source_info", source_named("attack"));
  const Value cleave = Value(struct_new<DamageInfo>());
  cleave.set("scoreboard_source_info", CLEAVE_DAMAGE_SCOREBOARD_SOURCE);
  const Value none = Value(struct_new<DamageInfo>());
  EXPECT_TRUE(damage_is_from_attack(attack) && damage_is_attack_damage(attack));
  EXPECT_TRUE(damage_is_from_cleave(cleave) && damage_is_attack_damage(cleave));
  EXPECT_FALSE(damage_is_from_attack(cleave));
  // A record without any source answers false to the predicates instead of failing.
  EXPECT_FALSE(damage_is_attack_damage(none) || damage_is_from_deflection(none));
  // The threshold is passed when the hit starts above it and ends at or below it. From 0.6 to 0.5
  // counts, since reaching 0.5 is enough; from 0.5 to 0.3 does not, since the fighter was already
  // there.
  const struct {
    double prior, now;
    bool passed;
  } thresholds[] = {{0.6, 0.5, true}, {0.5, 0.3, false}, {0.9, 0.6, false}, {1, 0, true}};
  for (const auto& t : thresholds) {
    none.set("prior_hp_percent", t.prior);
    none.set("new_hp_percent", t.now);
    EXPECT_EQ(damage_info_passed_hp_threshold(none, 0.5), t.passed) << t.prior << " " << t.now;
  }
  // A knock-out is a success like any landed hit. An undefined code, as in the loop below, counts
  // as a failure.
  for (const Value& code : {Value(0), Value(1)}) EXPECT_TRUE(damage_succeeded(code));
  for (const Value& code : {Value(2), Value(4), Value(5), Value()}) {
    EXPECT_FALSE(damage_succeeded(code));
  }
}

}  // namespace
