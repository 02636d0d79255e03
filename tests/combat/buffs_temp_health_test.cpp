// Temporary health granted through the buffs: which grants top up the newest buff of their id
// and which become buffs of their own, the fraction of base max hit points, and the battle-wide
// counters.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "src/combat/buffs_temp_health.h"
#include "src/combat/temporary_hp.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TempHealth : public skirmada::testing::BuffTest {
 protected:
  void SetUp() override {
    BuffTest::SetUp();
    TEMP_HEALTH_GENERATED = 0;
    fighter = &spawn_dude("buffed", 0, 0);
    id = fighter->combatant_id;
  }
  double total() const { return record(id)->hp_temporary.number(); }
  o_combatant* fighter = nullptr;
  Value id;
};

TEST_F(TempHealth, ASecondGrantTopsUpOnlyAYoungOrUntimedBuffOfTheSameId) {
  struct Case {
    const char* name;
    double duration;     // of both grants
    int frames_between;  // buff frames of a 60th of a second
    const char* second_id;
    double buffs_of_first_id;
  };
  const Case cases[] = {
      {"within half a second", 3, 30, "shield", 1},
      {"after 0.6 seconds", 3, 36, "shield", 2},
      {"untimed, long after", 0, 300, "shield", 1},
      {"another id", 3, 0, "barrier", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buffs_clear();
    buff_apply_temp_health(id, "shield", 10, c.duration);
    frames(c.frames_between);
    buff_apply_temp_health(id, c.second_id, 5, c.duration);
    EXPECT_EQ(count(id, "shield"), c.buffs_of_first_id);
    EXPECT_DOUBLE_EQ(total(), 15);
    EXPECT_EQ(array_length(record(id)->temp_hp_buffs_array),
              c.buffs_of_first_id + (std::string(c.second_id) == "shield" ? 0 : 1));
    if (c.buffs_of_first_id == 1) {
      EXPECT_DOUBLE_EQ(buff(id, "shield").hp_temporary.number(),
                       std::string(c.second_id) == "shield" ? 15 : 10);
    }
  }
}

TEST_F(TempHealth, ATopUpKeepsTheTimerSoTheBuffEndsOnTheFirstGrantsTime) {
  buff_apply_temp_health(id, "shield", 10, 1);
  frames(30);
  buff_apply_temp_health(id, "shield", 5, 1);
  EXPECT_NEAR(buff(id, "shield").timer.number(), 0.5, 1e-9);
  EXPECT_EQ(buff(id, "shield").duration, Value(1));
  frames(29);
  EXPECT_TRUE(entity_has_buff(id, "shield"));
  frames(2);
  EXPECT_FALSE(entity_has_buff(id, "shield"));
  EXPECT_EQ(combatant_get_temp_hp_value(id), 0);
}

TEST_F(TempHealth, AGrantAfterTheNewestBuffWasEmptiedMakesAnother) {
  buff_apply_temp_health(id, "shield", 10, 0);
  const Value first = struct_get(record(id)->buffs_lookup, "shield").at(0);
  EXPECT_DOUBLE_EQ(combatant_remove_temporary_hp(fighter->combatant_struct, 10), 10);
  // Emptied but still listed until the queue is drained: the grant must not refill it.
  ASSERT_EQ(count(id, "shield"), 1);
  buff_apply_temp_health(id, "shield", 4, 0);
  ASSERT_EQ(count(id, "shield"), 2);
  EXPECT_TRUE(struct_get(record(id)->buffs_lookup, "shield").at(0).same(first));
  EXPECT_DOUBLE_EQ(buff(id, "shield", 1).hp_temporary.number(), 4);
  EXPECT_DOUBLE_EQ(total(), 4);
  frames(1);  // the emptied one ends; the new one holds the shield
  EXPECT_EQ(count(id, "shield"), 1);
  EXPECT_DOUBLE_EQ(combatant_get_temp_hp_value(id), 4);
}

TEST_F(TempHealth, APercentGrantIsAFractionOfBaseMaxHitPoints) {
  struct_set(fighter->stats, "hpmax", 80);
  buff_apply_temp_health_percent(id, "shield", 0.25, 0);
  EXPECT_DOUBLE_EQ(total(), 20);
  buff_apply_temp_health_percent(id, "shield", 0.5, 0);  // tops up by another 40
  EXPECT_DOUBLE_EQ(total(), 60);
  EXPECT_EQ(count(id, "shield"), 1);
  buff_apply_temp_health_percent("nobody", "shield", 0.25, 0);  // no fighter: nothing
  EXPECT_TRUE(entity_get_buffs("nobody").is_undefined());
}

TEST_F(TempHealth, OnlyAGrantWithASourceDudeTypeCountsAsGenerated) {
  buff_apply_temp_health(id, "shield", 10, 0);
  EXPECT_EQ(TEMP_HEALTH_GENERATED, Value(0));
  buff_apply_temp_health(id, "shield", 6, 0, "buffed");  // a top-up counts too
  buff_apply_temp_health(id, "guard", 3, 2, "buffed");
  EXPECT_EQ(TEMP_HEALTH_GENERATED, Value(9));
  // The largest shield the battle has seen: 16 + 3 on one fighter.
  EXPECT_EQ(TEMP_HEALTH_PER_BATTLE, Value(19));
  EXPECT_EQ(buff(id, "guard").source_dude_type, Value("buffed"));
  EXPECT_TRUE(buff(id, "shield").source_dude_type.is_undefined());
}

}  // namespace
