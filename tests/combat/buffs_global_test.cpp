// Global buffs: caps and stacks, timers in combat only, removal and exact counts, and the type
// marks that the battle's end step turns into fighter refreshes.

#include <gtest/gtest.h>

#include "engine/world/instance.h"
#include "src/battle/o_gameplay.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class GlobalBuff : public skirmada::testing::BuffTest {};

TEST_F(GlobalBuff, StacksFollowTheCapWhichIsOneByDefault) {
  struct Case {
    const char* id;
    Value stacks, stack_max;
    int applications;
    double total;
    bool last_marks;  // whether the last application marked the type
  };
  // An undefined entry means the key is left out of the definition, so the default is what gets
  // tested. Expected totals: "plain" stays at 1 after two applications, "capped" cuts 3 stacks to
  // 2, and "uncapped" reaches 3 * 2 = 6 because a stack_max of 0 means no limit.
  const Case cases[] = {{"plain", Value(), Value(), 2, 1, false},
                        {"capped", 3, 2, 1, 2, true},
                        {"uncapped", 2, 0, 3, 6, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Value d = def(c.id, {{"global_type", "dude"}});
    if (!c.stacks.is_undefined()) struct_set(d, "stacks", c.stacks);
    if (!c.stack_max.is_undefined()) struct_set(d, "stack_max", c.stack_max);
    for (int i = 0; i < c.applications; ++i) {
      // Starting each application with an empty mark table makes the later check speak for the
      // last one alone: the second "plain" finds its cap full, changes nothing and marks nothing.
      TYPES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
      global_buff_apply(d);
    }
    EXPECT_EQ(global_buff_get_stacks("dude", c.id), c.total);
    // Repeated applications stack into the one record under the id instead of adding records.
    EXPECT_EQ(array_length(struct_get(
                  struct_cast<GlobalBuffs>(global_buffs_get("dude"))->buffs_lookup, c.id)),
              1);
    EXPECT_EQ(struct_exists(TYPES_NEEDING_BUFF_VALUE_REFRESH, "dude"), c.last_marks);
  }
  EXPECT_EQ(global_buff_get_stacks("nobody", "plain"), 0);
}

TEST_F(GlobalBuff, TimersRunInCombatAndEndInTheFrameTheyReachTheDuration) {
  global_buff_apply(def("rush", {{"global_type", "enemy"}, {"duration", 2}}));
  GAMEPLAY_STATE = Value::int64(0);
  // These 100 frames add up to 5 seconds, well past the duration of 2, so the buff would be gone
  // if its timer ran in this state.
  frames(100, 0.05);
  GAMEPLAY_STATE = Value::int64(1);
  frames(39, 0.05);
  EXPECT_EQ(global_buff_get_stacks("enemy", "rush"), 1);
  // 39 * 0.05 = 1.95 seconds have passed. The buff is already at its default cap of 1, yet adding
  // stacks still resets the timer, and the running buff keeps its own duration of 2 although this
  // definition names none.
  global_buff_add_stacks(def("rush", {{"global_type", "enemy"}}));  // restarts it
  frames(39, 0.05);
  global_buff_remove_stacks("enemy", "rush", 0);  // does not restart
  EXPECT_TRUE(struct_exists(TYPES_NEEDING_BUFF_VALUE_REFRESH, "enemy"));
  // The timer stands at 1.95 again, so this frame brings it to 2 and ends the buff. Had removing 0
  // stacks restarted it, the buff would outlive this frame.
  frames(1, 0.05);
  EXPECT_TRUE(global_buffs_get("enemy").is_undefined());
  EXPECT_EQ(array_length(GLOBAL_BUFF_STRUCTS), 0);
}

TEST_F(GlobalBuff, RemovalAndExactCounts) {
  const Value d = def("rattle", {{"global_type", "dude"}, {"stacks", 3}, {"stack_max", 0}});
  global_buff_apply(d);
  // Removing more stacks than the 3 held ends the buff, and as it was the type's last one, the
  // type's whole entry goes too.
  global_buff_remove_stacks("dude", "rattle", 5);
  EXPECT_TRUE(global_buffs_get("dude").is_undefined());
  struct Case {
    Value stack_max;
    double count, total;
  };
  // The same request for 4 stacks ends at 1 under the default cap and at 4 without a cap. The
  // definition's own "stacks" becomes 4 in both cases, so it holds the requested count and not the
  // one reached.
  for (const Case& c : {Case{Value(), 4, 1}, Case{0, 4, 4}}) {
    Value e = def("count", {{"global_type", "dude"}});
    if (!c.stack_max.is_undefined()) struct_set(e, "stack_max", c.stack_max);
    global_buff_set_stacks(e, c.count);
    EXPECT_EQ(global_buff_get_stacks("dude", "count"), c.total);
    EXPECT_EQ(struct_get(e, "stacks"), Value(c.count));
    global_buff_set_stacks(e, -1);
    EXPECT_EQ(global_buff_get_stacks("dude", "count"), 0);
  }
  const Value f = def("keep", {{"global_type", "dude"}, {"stack_max", 0}, {"duration", 9}});
  global_buff_set_stacks(f, 3);
  frames(10);
  global_buff_set_stacks(f, 2, false);  // lower, flag off: the timer goes on
  const Value app =
      struct_get(struct_cast<GlobalBuffs>(global_buffs_get("dude"))->buffs_lookup, "keep").at(0);
  EXPECT_GT(app["timer"].number(), 0);
  global_buff_set_stacks(f, 2, false);  // met: restarted anyway
  EXPECT_EQ(app["timer"], Value(0));
  global_buff_expire(app);
  // Expiring a buff that has already ended must be harmless; app still holds the record after the
  // first call has taken it out of the lookup.
  global_buff_expire(app);
  EXPECT_TRUE(global_buffs_get("dude").is_undefined());
}

TEST_F(GlobalBuff, TypeMarksBecomeFighterMarks) {
  // The battle object first: its set-up puts the roster's own fighters on the field.
  instance_create_depth(0, 0, 0, o_gameplay_object());
  GAMEPLAY_STATE = Value::int64(1);
  dude_type("other_dude");
  o_combatant& dude = spawn_dude("buffed", 0, 0);
  o_combatant& other = spawn_dude("other_dude", 100, 0);
  o_combatant& wolf = spawn_enemy("wolf", 300, 0);
  // Reads the global on every call, since the test replaces that struct between checks and a
  // stored copy of the names would go stale.
  const auto marks = [] { return struct_get_names_list(ENTITIES_NEEDING_BUFF_VALUE_REFRESH); };
  // A mark name can be a whole side or a single fighter type: "dude" covers both spawned dudes,
  // while "wolf" and "other_dude" reach one fighter each.
  global_buff_type_mark_entities_for_refresh("dude");
  EXPECT_EQ(marks().size(), 2u);
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  global_buff_type_mark_entities_for_refresh("wolf");
  ASSERT_EQ(marks().size(), 1u);
  EXPECT_EQ(Value(marks()[0]), wolf.combatant_id);
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  global_buff_type_mark_entities_for_refresh("other_dude");
  ASSERT_EQ(marks().size(), 1u);
  EXPECT_EQ(Value(marks()[0]), other.combatant_id);
  ENTITIES_NEEDING_BUFF_VALUE_REFRESH = struct_create();
  global_buff_type_mark_entities_for_refresh("nobody");
  EXPECT_TRUE(marks().empty());
  // The battle's end step: a global buff reaches every covered fighter in the same frame.
  global_buff_apply(
      def("swamp", {{"global_type", "dude"}, {"stats", struct_create({{"speed", -0.25}})}}));
  // One game frame carries the type mark through to the fighters' stat modifiers: -0.25 speed
  // leaves a factor of 1 - 0.25 = 0.75 on both dudes and no entry on the wolf. Both mark tables
  // must be empty afterwards.
  game_frames(1);
  EXPECT_NEAR(struct_get(dude.stat_modifiers, "speed").number(), 0.75, 1e-9);
  EXPECT_NEAR(struct_get(other.stat_modifiers, "speed").number(), 0.75, 1e-9);
  EXPECT_TRUE(struct_get(wolf.stat_modifiers, "speed").is_undefined());
  EXPECT_EQ(struct_names_count(TYPES_NEEDING_BUFF_VALUE_REFRESH), 0);
  EXPECT_EQ(struct_names_count(ENTITIES_NEEDING_BUFF_VALUE_REFRESH), 0);
}

}  // namespace
