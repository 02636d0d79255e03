// The per-frame processing of fighter buffs: timers only in combat, damage-over-time timelines,
// expiry with and without on_expiration, the queue, archive and restore, callbacks, effect
// objects and the clearing at the end of the battle room.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/compare.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/world/instance.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/o_buff_effect.h"
#include "src/core/patterns/struct_pool.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class BuffProcess : public skirmada::testing::BuffTest {
 protected:
  void SetUp() override {
    BuffTest::SetUp();
    fighter = &spawn_dude("buffed", 0, 0);
    id = fighter->combatant_id;
  }
  double hp() const { return fighter->record_hp(); }
  o_combatant* fighter = nullptr;
  Value id;
};

TEST_F(BuffProcess, DamageOverTimeTicksAtEachWholeSecond) {
  struct Case {
    double duration, damage;
    std::vector<double> ticks;  // seconds of the ticks
    double tick;
  };
  const Case cases[] = {{3, 30, {1, 2, 3}, 10}, {2.5, 20, {1, 2}, 10}, {1, 10, {1}, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    combatant_hp_set_percent(fighter->combatant_struct, 1);
    buff_apply(id, def("poison", {{"duration", c.duration}, {"damage_over_time", c.damage}}));
    std::vector<double> seen;
    double before = hp();
    for (int frame = 1; frame <= 60 * 4; ++frame) {
      frames(1);
      if (hp() < before - 1e-9) {
        seen.push_back(frame / 60.0);
        EXPECT_NEAR(before - hp(), c.tick, 1e-9);
      }
      before = hp();
    }
    ASSERT_EQ(seen.size(), c.ticks.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], c.ticks[i], 1.0 / 60 + 1e-9);
    EXPECT_FALSE(entity_has_buff(id, "poison"));
    EXPECT_EQ(combatant_get_damage_over_time_total(id, "poison"), 0);
  }
}

TEST_F(BuffProcess, NothingRunsOutsideTheCombatState) {
  buff_apply(id, def("wait", {{"duration", 1}, {"damage_over_time", 10}}));
  buff_queue_for_expiration(struct_get(record(id)->buffs_lookup, "wait").at(0));
  GAMEPLAY_STATE = Value::int64(0);
  frames(120);
  EXPECT_EQ(buff(id, "wait").timer, Value(0));
  EXPECT_EQ(ds_list_size(BUFF_EXPIRATION_QUEUE), 1);
  GAMEPLAY_STATE = Value::int64(1);
  frames(1);  // the queue is drained first: no timer advance, no tick
  EXPECT_FALSE(entity_has_buff(id, "wait"));
  EXPECT_DOUBLE_EQ(hp(), fighter->stats["hpmax"].number());
}

TEST_F(BuffProcess, OnlyATimeOutCallsOnExpiration) {
  int calls = 0;
  Value seen_self;
  const Value on_expiration = function_value([&](const Value& self, Args) {
    ++calls;
    seen_self = self;
    return Value();
  });
  buff_apply(id, def("timed", {{"duration", 0.5}, {"on_expiration", on_expiration}}));
  const Value timed = struct_get(record(id)->buffs_lookup, "timed").at(0);
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(seen_self.same(timed));  // bound to the applied buff
  buff_apply(id, def("removed", {{"duration", 0.5}, {"on_expiration", on_expiration}}));
  buff_remove_stacks(id, "removed", 1);
  buff_apply(id, def("queued", {{"duration", 0.5}, {"on_expiration", on_expiration}}));
  const Value queued = struct_get(record(id)->buffs_lookup, "queued").at(0);
  buff_queue_for_expiration(queued);
  buff_queue_for_expiration(queued);
  EXPECT_EQ(ds_list_size(BUFF_EXPIRATION_QUEUE), 1);
  frames(40);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(entity_has_buff(id, "queued"));
}

// An on_expiration that ends or applies the buffs of other fighters moves the records in the
// list being walked: the buff of the same fighter that runs out in the same frame still ends
// then, once, whether that fighter's record stands last or in the middle.
TEST_F(BuffProcess, BuffsThatRunOutTogetherEndOnceWhateverTheFirstOnesCallbackDoes) {
  struct Case {
    const char* name;
    bool ends_earlier_fighters_buff;  // else it gives fighters without buffs one each
    bool fighter_after;               // a fighter with a buff registered after this one
  };
  const Case cases[] = {{"ends, last", true, false},
                        {"ends, in the middle", true, true},
                        {"applies, last", false, false},
                        {"applies, in the middle", false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffs_clear();
    o_combatant& earlier = spawn_dude("buffed", 100, 0);
    const Value earlier_id = earlier.combatant_id;
    std::vector<Value> fresh;
    for (int i = 0; i < 3; ++i) fresh.push_back(spawn_dude("buffed", 200 + 10 * i, 0).combatant_id);
    if (c.ends_earlier_fighters_buff) buff_apply(earlier_id, def("held"));
    int older_calls = 0;
    const Value older = def("older", {{"duration", 1}});
    struct_set(older, "on_expiration", function_value([&](const Value&, Args) {
                 ++older_calls;
                 return Value();
               }));
    buff_apply(id, older);
    const Value newer = def("newer", {{"duration", 1}});
    struct_set(newer, "on_expiration", function_value([&](const Value&, Args) {
                 if (c.ends_earlier_fighters_buff) {
                   buff_remove_all_with_id(earlier_id, "held");
                 } else {
                   for (const Value& f : fresh) buff_apply(f, def("given"));
                 }
                 return Value();
               }));
    buff_apply(id, newer);
    o_combatant& after = spawn_dude("buffed", 300, 0);
    if (c.fighter_after) buff_apply(after.combatant_id, def("kept"));
    frames(60);  // both run out in this frame
    EXPECT_FALSE(entity_has_buff(id, "newer"));
    EXPECT_FALSE(entity_has_buff(id, "older"));
    EXPECT_EQ(older_calls, 1);
    frames(5);
    EXPECT_EQ(older_calls, 1);
    if (c.fighter_after) {
      EXPECT_TRUE(entity_has_buff(after.combatant_id, "kept"));
    }
  }
}

TEST_F(BuffProcess, TheLastBuffArchivesTheRecordAndTheNextBringsItBack) {
  buff_apply(id, def("a", {{"hp_temporary", 15}, {"damage_over_time", 9}, {"duration", 3}}));
  const Value held = entity_get_buffs(id);
  COMBATANT_TYPE_HP_CHANGED = struct_create();
  buff_remove_all_with_id(id, "a");
  EXPECT_TRUE(entity_get_buffs(id).is_undefined());
  EXPECT_EQ(array_length(ENTITY_BUFFS_ARRAY), 0);
  EXPECT_EQ(struct_get(COMBATANT_TYPE_HP_CHANGED, "buffed"), Value(true));  // its health bars
  EXPECT_FALSE(dude_has_buffs(id));
  entity_buffs_archive(id);  // no live record: nothing
  buff_apply(id, def("b"));
  EXPECT_TRUE(entity_get_buffs(id).same(held));
  EXPECT_EQ(record(id)->hp_temporary, Value(0));
  EXPECT_EQ(array_length(ENTITY_BUFFS_ARRAY), 1);
  EXPECT_TRUE(dude_has_buffs(id));
  entity_buffs_register(id);
  EXPECT_EQ(array_length(ENTITY_BUFFS_ARRAY), 1);
}

// The records are found by each id, asked for in turn, also after an earlier record left the
// table and the later ones moved, and by an equal id in another string.
TEST_F(BuffProcess, RecordsAreFoundByEachIdAfterEarlierOnesLeave) {
  o_combatant& second = spawn_dude("buffed", 10, 0);
  o_combatant& third = spawn_dude("buffed", 20, 0);
  const Value ids[] = {id, second.combatant_id, third.combatant_id};
  for (const Value& i : ids) buff_apply(i, def("a"));
  Value held[3];
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < 3; ++k) held[k] = entity_get_buffs(ids[k]);
  }
  for (const Value& h : held) ASSERT_TRUE(h.is_struct_value());
  buff_remove_all_with_id(id, "a");
  EXPECT_TRUE(entity_get_buffs(id).is_undefined());
  EXPECT_TRUE(entity_get_buffs(ids[2]).same(held[2]));
  EXPECT_TRUE(entity_get_buffs(ids[1]).same(held[1]));
  EXPECT_TRUE(entity_get_buffs(Value(engine::string(ids[2]))).same(held[2]));
  EXPECT_TRUE(entity_get_buffs(id).is_undefined());
}

TEST_F(BuffProcess, EndedRecordsReturnToThePoolAtTheNextResolve) {
  buff_apply(id, def("short", {{"duration", 0.1}}));
  const Value first = struct_get(record(id)->buffs_lookup, "short").at(0);
  frames(10);
  EXPECT_EQ(ds_list_size(APPLIED_BUFFS_TO_POOL), 1);
  buff_apply(id, def("other"));  // within the frame: a fresh record
  EXPECT_FALSE(struct_get(record(id)->buffs_lookup, "other").at(0).same(first));
  constructor_pool_resolve(APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL);
  buff_apply(id, def("again", {{"stats", struct_create({{"evasion", 0.2}})}}));
  const AppliedBuff& again = buff(id, "again");
  EXPECT_TRUE(struct_get(record(id)->buffs_lookup, "again").at(0).same(first));
  EXPECT_FALSE(static_cast<bool>(again.expired));
  EXPECT_EQ(again.num_stats, Value(1));
}

TEST_F(BuffProcess, TakeDamageCallbacksReachEveryRegisteredBuff) {
  std::vector<Value> infos;
  const Value on_take_damage = function_value([&](const Value&, Args args) {
    infos.push_back(arg(args, 0));
    return Value();
  });
  buff_apply(id, def("thorns", {{"on_take_damage", on_take_damage}, {"independent", true}}));
  buff_apply(id, def("thorns", {{"on_take_damage", on_take_damage}, {"independent", true}}));
  with(fighter->id.value(), [] { buffs_trigger_callback("on_take_damage", 7); });
  ASSERT_EQ(infos.size(), 2u);
  EXPECT_EQ(infos[0], Value(7));
  buffs_trigger_callback("on_take_damage", 8);  // outside any fighter: nothing
  EXPECT_EQ(infos.size(), 2u);
}

TEST_F(BuffProcess, OneEffectInstancePerBuffIdUntilItsLastBuffEnds) {
  const Value d = def(
      "glow", {{"effect_object", o_buff_effect_object()}, {"independent", true}, {"duration", 5}});
  for (int i = 0; i < 3; ++i) buff_apply(id, d);
  EXPECT_EQ(instance_number(o_buff_effect_object()), 1);
  const Value effect = struct_get(record(id)->buff_effect_instances, "glow");
  EXPECT_EQ(variable_instance_get(effect, "buff_id"), Value("glow"));
  EXPECT_EQ(variable_instance_get(effect, "instance_target"), fighter->id.value());
  applied_buff_expire(struct_get(record(id)->buffs_lookup, "glow").at(2));
  applied_buff_expire(struct_get(record(id)->buffs_lookup, "glow").at(1));
  EXPECT_TRUE(instance_exists(effect));
  // Knocked out: the instances go and the buffs stay; back in battle they return.
  buffs_despawn_effect_objects(id);
  EXPECT_FALSE(instance_exists(effect));
  EXPECT_TRUE(entity_has_buff(id, "glow"));
  buff_apply(id, def("bless", {{"source_combatant_id", "nobody"}}));
  buffs_respawn_effect_objects(id);
  EXPECT_EQ(instance_number(o_buff_effect_object()), 1);
  EXPECT_EQ(variable_instance_get(fighter->id.value(), "blessing_source"), Value(-4));
  applied_buff_expire(struct_get(record(id)->buffs_lookup, "glow").at(0));
  EXPECT_EQ(instance_number(o_buff_effect_object()), 0);
}

TEST_F(BuffProcess, ClearingTheBattleEndsAndReturnsEveryBuff) {
  buff_apply(id, def("x", {{"duration", 5}}));
  buff_apply(id, def("y", {{"duration", 5}}));
  const Value x = struct_get(record(id)->buffs_lookup, "x").at(0);
  buff_queue_for_expiration(x);
  buffs_clear();
  EXPECT_TRUE(entity_get_buffs(id).is_undefined());
  EXPECT_EQ(ds_list_size(APPLIED_BUFFS_TO_POOL), 2);
  EXPECT_TRUE(static_cast<bool>(applied_buff_of(x)->expired));
  EXPECT_EQ(applied_buff_of(x)->entity_id, Value(""));
  frames(1);  // the queued record is ended already: draining it changes nothing
  EXPECT_EQ(ds_list_size(APPLIED_BUFFS_TO_POOL), 2);
}

}  // namespace

// The per-frame pass reads each buff's timer, duration and damage still to come through its
// record's clocks, kept beside the buffs array. Through applications, merges, stack changes,
// removals, queued and timed-out expiries, pool reuse and the clearing of the battle, every
// record's clocks must name its buffs' own clocks in order, and the fields read by name must be
// the values the pass advances.
TEST_F(BuffProcess, EveryRecordsClocksFollowItsBuffsThroughEveryChange) {
  std::vector<Value> ids = {id, spawn_dude("buffed", 60, 0).combatant_id,
                            spawn_dude("buffed", 120, 0).combatant_id};
  const auto check = [&](int step) {
    SCOPED_TRACE(step);
    std::vector<const BuffClock*> seen;
    for (const Value& r : array_items(ENTITY_BUFFS_ARRAY)) {
      const EntityBuffs& rec = *entity_buffs_of(r);
      const ArrayItems& items = array_items(rec.buffs_array);
      ASSERT_EQ(rec.clocks.size(), items.size());
      for (size_t i = 0; i < items.size(); ++i) {
        AppliedBuff& b = *applied_buff_of(items[i]);
        ASSERT_EQ(rec.clocks[i], &b.clock());
        EXPECT_EQ(items[i]["timer"], rec.clocks[i]->timer);
        EXPECT_EQ(items[i]["duration"], rec.clocks[i]->duration);
        EXPECT_EQ(items[i]["damage_remaining"], rec.clocks[i]->damage_remaining);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), rec.clocks[i]), 0);
        seen.push_back(rec.clocks[i]);
      }
    }
  };
  // A timer written by name is the one the pass advances, and the names list carries it.
  buff_apply(id, def("named", {{"duration", 2}}));
  struct_set(struct_get(record(id)->buffs_lookup, "named").at(0), "timer", 1.5);
  frames(1, 0.25);
  EXPECT_EQ(buff(id, "named").timer, Value(1.75));
  EXPECT_EQ(record(id)->clocks.back()->timer, Value(1.75));
  const std::vector<std::string> names =
      struct_get_names_list(struct_get(record(id)->buffs_lookup, "named").at(0));
  EXPECT_EQ(std::count(names.begin(), names.end(), "timer"), 1);
  frames(1, 0.25);
  EXPECT_FALSE(entity_has_buff(id, "named"));
  check(0);

  uint32_t seed = 12345;
  const auto next = [&seed](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  const char* const buff_ids[] = {"a", "b", "c", "d"};
  for (int step = 1; step <= 400; ++step) {
    const Value& who = ids[next(3)];
    const char* buff_id = buff_ids[next(4)];
    switch (next(9)) {
      case 0:
      case 1:
        buff_apply(who, def(buff_id, {{"duration", 0.05 * next(20)}, {"independent", true}}));
        break;
      case 2:
        buff_apply(who, def(buff_id, {{"duration", 1.5}, {"damage_over_time", 3}}));
        break;
      case 3:
        buff_apply(who, def(buff_id, {{"duration", 1}, {"stack_max", 3}}));
        break;
      case 4:
        buff_remove_stacks(who, buff_id, 1);
        break;
      case 5:
        buff_remove_all_with_id(who, buff_id);
        break;
      case 6:
        if (const EntityBuffs* r = record(who); r && array_length(r->buffs_array) > 0) {
          buff_queue_for_expiration(r->buffs_array.at(0));
        }
        break;
      case 7:
        constructor_pool_resolve(APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL);
        break;
      default:
        frames(1 + static_cast<int>(next(20)), 0.05);
        break;
    }
    check(step);
  }
  buffs_clear();
  check(401);
  constructor_pool_resolve(APPLIED_BUFFS_POOL, APPLIED_BUFFS_TO_POOL);
  buff_apply(id, def("after", {{"duration", 1}}));
  EXPECT_EQ(buff(id, "after").timer, Value(0));
  check(402);
}

// The pass advances clocks whose three fields are reals with its own forms of the engine's
// tolerance tests, and any other clock by the tests themselves. Both must decide as the tests on
// the fields' numbers do, and leave each timer the real that adding the step gives: around each
// tolerance (a duration at 0, a timer at 0, a timer reaching its duration, a whole second), for
// infinite and NaN fields, and for fields of other kinds.
TEST(BuffClocks, TheyDecideAsTheEngineComparisonsDo) {
  const double eps = math_epsilon;
  const std::vector<Value> durations = {
      0,        eps / 2,   eps, eps * 1.5,       1,    1.5,     -1,
      infinity, -infinity, NaN, Value::int32(2), true, Value(), "1"};
  std::vector<Value> timers = {0,   eps / 2,  -eps, eps * 2,         0.5,
                               1.5, infinity, NaN,  Value::int32(1), false};
  // Timers that reach a duration of 1 or 1.5 or a whole second with the step of 0.05 within,
  // at and just beyond the tolerance.
  for (const double whole : {1.0, 1.5}) {
    for (int k = -3; k <= 3; ++k) timers.push_back(whole - 0.05 - eps + k * eps / 2);
  }
  const std::vector<Value> remaining = {0, eps, eps * 1.5, 3, -2, NaN, Value::int32(1)};
  std::vector<BuffClock> clocks;
  for (const Value& d : durations) {
    for (const Value& t : timers) {
      for (const Value& r : remaining) clocks.push_back(BuffClock{d, t, r});
    }
  }
  const auto number = [](const Value& v) { return v.is_real() ? v.raw_real() : v.number(); };
  for (const double step : {0.05, 1.0 / 60, eps}) {
    SCOPED_TRACE(step);
    std::vector<BuffClock> expected = clocks;
    std::vector<unsigned> expected_due(clocks.size(), 0);
    for (BuffClock& c : expected) {
      const double duration = number(c.duration);
      if (!real_gt(duration, 0)) continue;
      const double before = number(c.timer);
      const double after = before + step;
      c.timer = after;
      unsigned due = 0;
      if (real_gt(number(c.damage_remaining), 0) && real_ne(before, 0) &&
          engine::floor(before + eps) != engine::floor(after + eps)) {
        due |= kBuffClockTick;
      }
      if (real_ge(after, duration)) due |= kBuffClockExpiry;
      expected_due[static_cast<size_t>(&c - expected.data())] = due;
    }
    std::vector<BuffClock> actual = clocks;
    std::vector<BuffClock*> places;
    for (BuffClock& c : actual) places.push_back(&c);
    std::vector<unsigned> actual_due(clocks.size(), 0);
    for (size_t below = places.size(); below > 0;) {
      unsigned due = 0;
      const size_t at = buff_clocks_advance(places.data(), below, step, due);
      if (at == 0) break;
      actual_due[at - 1] = due;
      below = at - 1;
    }
    for (size_t i = 0; i < clocks.size(); ++i) {
      SCOPED_TRACE(::testing::Message()
                   << "duration " << engine::string(clocks[i].duration) << ", timer "
                   << engine::string(clocks[i].timer) << ", damage remaining "
                   << engine::string(clocks[i].damage_remaining));
      EXPECT_EQ(actual_due[i], expected_due[i]);
      const Value& a = actual[i].timer;
      const Value& e = expected[i].timer;
      ASSERT_EQ(a.type(), e.type());
      if (e.is_real()) {
        EXPECT_TRUE(a.raw_real() == e.raw_real() || (is_nan(a) && is_nan(e)));
      } else {
        EXPECT_TRUE(a.same(e));
      }
    }
  }
}
