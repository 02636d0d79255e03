// Applying fighter buffs: the reset of a pooled applied buff, stacking, independent buffs, the
// merge window, damage-over-time merging, stack changes and exact stack counts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "src/core/data/struct_fields.h"
#include "tests/combat/buffs_fixture.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

class BuffApply : public skirmada::testing::BuffTest {
 protected:
  void SetUp() override {
    BuffTest::SetUp();
    id = spawn_dude("buffed", 0, 0).combatant_id;
  }
  Value id;
};

TEST_F(BuffApply, AResetGivesEveryFieldItsDefaultOrTheDefinitionsValue) {
  const Value b(struct_new<AppliedBuff>());
  AppliedBuff& a = *applied_buff_of(b);
  const Value stat_ids = a.stat_ids, callbacks = a.callbacks;
  a.reset("plain", def("plain"));
  EXPECT_EQ(a.stacks, Value(1));
  EXPECT_EQ(a.stack_max, Value(1));
  EXPECT_EQ(a.duration, Value(0));
  EXPECT_EQ(a.alpha, Value(1));
  EXPECT_FALSE(static_cast<bool>(a.requires_stat_refresh));
  // Damage over time without a duration: 3 seconds in 3 ticks, independent and uncapped.
  a.reset("dot", def("dot", {{"damage_over_time", 30}, {"stack_max", 1}, {"independent", false}}));
  EXPECT_EQ(a.duration, Value(3));
  EXPECT_EQ(a.damage_num_ticks, Value(3));
  EXPECT_EQ(a.damage_per_tick, Value(10));
  EXPECT_TRUE(static_cast<bool>(a.independent));
  EXPECT_EQ(a.stack_max, Value(0));
  // Under one second: still one tick of the whole damage, never an infinite one.
  a.reset("short", def("short", {{"damage_over_time", 12}, {"duration", 0.5}}));
  EXPECT_EQ(a.damage_num_ticks, Value(0));
  EXPECT_EQ(a.damage_per_tick, Value(12));
  // A record reused for a plain definition after stats and callbacks keeps its containers and
  // drops their contents.
  a.reset(
      "rich",
      def("rich", {{"stats", struct_create({{"evasion", 0.1}})},
                   {"on_expiration", function_value([](const Value&, Args) { return Value(); })},
                   {"merge_seconds", 0}}));
  EXPECT_EQ(a.num_stats, Value(1));
  EXPECT_EQ(a.stack_max, Value(0));  // any merge window lifts the cap
  EXPECT_TRUE(struct_exists(a.callbacks, "on_expiration"));
  a.reset("plain", def("plain", {{"on_expiration", 5}}));
  EXPECT_TRUE(a.stats.is_undefined());
  EXPECT_EQ(a.num_stats, Value(0));
  EXPECT_EQ(array_length(a.stat_ids), 0);
  EXPECT_TRUE(struct_is_empty(a.callbacks));
  EXPECT_TRUE(a.stat_ids.same(stat_ids));
  EXPECT_TRUE(a.callbacks.same(callbacks));
  a.reset("faded", def("faded", {{"alpha", 0.5}}));
  EXPECT_TRUE(static_cast<bool>(a.requires_stat_refresh));
}

struct StackCase {
  const char* name;
  double stacks, stack_max;
  bool independent;
  int applications;
  double records, total;
};

TEST_F(BuffApply, StackingAndIndependentApplicationsFollowTheCap) {
  const StackCase cases[] = {
      {"capped", 1, 3, false, 4, 1, 3},         {"independent", 1, 1, true, 4, 4, 4},
      {"cut to the cap", 5, 3, false, 1, 1, 3}, {"uncapped", 5, 0, false, 1, 1, 5},
      {"uncapped twice", 2, 0, false, 2, 1, 4},
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Value d = def(c.name, {{"stacks", c.stacks},
                                 {"stack_max", c.stack_max},
                                 {"independent", c.independent},
                                 {"duration", 5}});
    for (int i = 0; i < c.applications; ++i) {
      buff_apply(id, d);
      frames(1);
    }
    EXPECT_EQ(count(id, c.name), c.records);
    EXPECT_EQ(entity_get_buff_stacks(id, c.name), Value(c.total));
    // A stacking application restarts the timer of the buff it stacks into.
    if (!c.independent && c.applications > 1) {
      EXPECT_NEAR(buff(id, c.name).timer.number(), 1.0 / 60, 1e-9);
    }
  }
}

TEST_F(BuffApply, TheMergeWindowMergesIntoTheNewestBuffAndHandsTheRecordBack) {
  struct Case {
    double after;
    double records, first_stacks;
  };
  for (const Case& c : {Case{0.1, 1, 2}, Case{0.3, 2, 1}}) {
    SCOPED_TRACE(c.after);
    buffs_clear();
    ds_list_clear(APPLIED_BUFFS_TO_POOL);
    const Value d = def("rally", {{"independent", true}, {"merge_seconds", 0.25}, {"duration", 5}});
    buff_apply(id, d);
    frames(static_cast<int>(c.after / 0.05 + 0.5), 0.05);
    buff_apply(id, d);
    EXPECT_EQ(count(id, "rally"), c.records);
    EXPECT_EQ(buff(id, "rally").stacks, Value(c.first_stacks));
    EXPECT_EQ(entity_get_buff_stacks(id, "rally"), Value(2));
    // The merged application's record is not lost: it waits in the hand-back list.
    EXPECT_EQ(ds_list_size(APPLIED_BUFFS_TO_POOL), c.records == 1 ? 1 : 0);
  }
}

TEST_F(BuffApply, DamageOverTimeMergesOnlyBeforeTheFirstTick) {
  const Value d = def("burn", {{"damage_over_time", 30}, {"duration", 3}});
  buff_apply(id, d);
  buff_apply(id, d);
  EXPECT_EQ(count(id, "burn"), 1);
  EXPECT_EQ(buff(id, "burn").damage_per_tick, Value(20));
  EXPECT_EQ(buff(id, "burn").damage_remaining, Value(60));
  EXPECT_EQ(combatant_get_damage_over_time_total(id, "burn"), 60);
  frames(61);  // the first tick
  buff_apply(id, d);
  EXPECT_EQ(count(id, "burn"), 2);
  EXPECT_EQ(combatant_get_damage_over_time_total(id, "burn"), 40 + 30);
}

// A tick that takes the outstanding total below 0 reports it on the console, in two lines; a
// tick that leaves it at 0 or above says nothing.
TEST_F(BuffApply, ATotalDrivenBelowZeroByATickIsReported) {
  const struct {
    double total_before;  // the total as the first tick finds it
    std::vector<std::string> lines;
  } cases[] = {
      {20, {}},
      {45, {}},
      {5,
       {"ERROR! Damage over time total went negative! New value: -15 with tick damage 20 ",
        "Buff expiring on entity "}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total_before);
    const Value d = def("sear", {{"damage_over_time", 60}, {"duration", 3}});
    buff_apply(id, d);
    struct_set(record(id)->damage_over_time_totals, "sear", c.total_before);
    std::vector<std::string> said;
    {
      skirmada::testing::DebugCapture capture;
      frames(61);  // the first tick
      for (const std::string& line : capture.lines) {
        const std::string message = skirmada::testing::echo_message(line);
        if (message.starts_with("ERROR!")) said.push_back(message);
        if (message.starts_with("Buff expiring on entity ")) {
          // The fighter's buff record names it; the call stack follows the source.
          const std::string head =
              "Buff expiring on entity " + engine::string(record(id)->entity_id) + "  - source: ";
          EXPECT_EQ(message.rfind(head, 0), 0u) << message;
          said.push_back("Buff expiring on entity ");
        }
      }
    }
    EXPECT_EQ(said, c.lines);
    buff_remove_all_with_id(id, "sear");
  }
}

// An end that takes the outstanding total below 0 reports it in the same two lines, naming the
// tick damage of the record that ended; an end that leaves 0 or more says nothing, and with echo
// off nothing is written at all.
TEST_F(BuffApply, ATotalDrivenBelowZeroByAnEndIsReported) {
  const struct {
    double total_before;  // the total as the end finds it; the record has 60 outstanding
    bool echo_on;
    std::vector<std::string> lines;
  } cases[] = {
      {60, true, {}},
      {80, true, {}},
      {50,
       true,
       {"ERROR! Damage over time total went negative! New value: -10 with tick damage 20 ",
        "Buff expiring on entity "}},
      {50, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.total_before) + (c.echo_on ? "" : ", echo off"));
    const Value d = def("sear", {{"damage_over_time", 60}, {"duration", 3}});
    buff_apply(id, d);
    struct_set(record(id)->damage_over_time_totals, "sear", c.total_before);
    const std::string entity = engine::string(record(id)->entity_id);
    std::vector<std::string> said;
    {
      skirmada::testing::DebugCapture capture(c.echo_on);
      buff_remove_all_with_id(id, "sear");  // ends the record before its first tick
      for (const std::string& line : capture.lines) {
        const std::string message = skirmada::testing::echo_message(line);
        if (message.starts_with("ERROR!")) said.push_back(message);
        if (message.starts_with("Buff expiring on entity ")) {
          const std::string head = "Buff expiring on entity " + entity + "  - source: ";
          EXPECT_EQ(message.rfind(head, 0), 0u) << message;
          said.push_back("Buff expiring on entity ");
        }
      }
    }
    EXPECT_EQ(said, c.lines);
    EXPECT_EQ(count(id, "sear"), 0);
    // A total left behind would meet the next case's record.
    EntityBuffs* r = record(id);
    if (r && struct_exists(r->damage_over_time_totals, "sear")) {
      struct_remove(r->damage_over_time_totals, "sear");
    }
  }
}

TEST_F(BuffApply, TemporaryHealthIsAddedByNewBuffsOnly) {
  buff_apply(id, def("shield_a", {{"hp_temporary", 10}, {"independent", true}}));
  buff_apply(id, def("shield_b", {{"hp_temporary", 20}}));
  EXPECT_EQ(record(id)->hp_temporary, Value(30));
  EXPECT_GE(TEMP_HEALTH_PER_BATTLE.number(), 30);
  buff_apply(id, def("shield_b", {{"hp_temporary", 50}}));  // stacks: no health
  EXPECT_EQ(record(id)->hp_temporary, Value(30));
  EXPECT_EQ(array_length(record(id)->temp_hp_buffs_array), 2);
}

TEST_F(BuffApply, StackChangesSpillRemoveAndMark) {
  const Value d = def("focus", {{"stack_max", 5}, {"stacks", 4}});
  EXPECT_FALSE(buff_add_stacks(id, "focus", 1));  // no record yet
  buff_apply(id, d);
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  EXPECT_TRUE(buff_add_stacks(id, "focus", 3));  // one fits, two are dropped
  EXPECT_EQ(entity_get_buff_stacks(id, "focus"), Value(5));
  EXPECT_TRUE(marked(id));
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  EXPECT_TRUE(buff_add_stacks(id, "focus", 1));  // at the cap: taken, nothing added
  EXPECT_FALSE(marked(id));
  buff_remove_stacks(id, "focus", 0);
  EXPECT_TRUE(marked(id));
  buff_remove_stacks(id, "focus", 9);
  EXPECT_FALSE(entity_has_buff(id, "focus"));
  EXPECT_EQ(entity_get_buff_stacks(id, "focus"), Value(0));
  // An independent newest buff declines stacking and keeps its timer.
  buff_apply(id, def("solo", {{"independent", true}, {"duration", 4}}));
  frames(3);
  EXPECT_FALSE(buff_add_stacks(id, "solo", 1));
  EXPECT_GT(buff(id, "solo").timer.number(), 0);
}

TEST_F(BuffApply, SetStacksReachesTheCount) {
  Value d = def("count", {{"stack_max", 0}, {"duration", 5}});
  buff_set_stacks(id, d, 4);
  EXPECT_EQ(entity_get_buff_stacks(id, "count"), Value(4));
  EXPECT_EQ(struct_get(d, "stacks"), Value(4));
  frames(2);
  buff_set_stacks(id, d, 4, false);  // met already: the timer restarts anyway
  EXPECT_EQ(buff(id, "count").timer, Value(0));
  frames(2);
  buff_set_stacks(id, d, 2, false);  // lower without restart
  EXPECT_EQ(entity_get_buff_stacks(id, "count"), Value(2));
  EXPECT_GT(buff(id, "count").timer.number(), 0);
  buff_set_stacks(id, d, 6);
  EXPECT_EQ(entity_get_buff_stacks(id, "count"), Value(6));
  EXPECT_EQ(buff(id, "count").timer, Value(0));
  buff_set_stacks(id, d, 0);
  EXPECT_FALSE(entity_has_buff(id, "count"));
  EXPECT_FALSE(buff_refresh_timer(id, "count"));
}

}  // namespace
