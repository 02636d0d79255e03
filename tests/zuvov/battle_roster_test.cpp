// The battle's split of the roster into active and unconscious dudes: set transitions, counts by
// type and the knock-out.

#include <gtest/gtest.h>

#include "engine/core/struct.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "tests/zuvov/zuvov_fixture.h"

namespace skirmada::testing {
namespace {

using engine::Value;

class BattleRoster : public ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    dude_type("summon", engine::struct_create({{"temporary", true}}));
    dude_type("tough", engine::struct_create({{"knockout_rounds", 2}}));
  }
  // A roster dude of the type outside every battle set.
  static Value fresh(const char* type) {
    const Value dude = dude_generate(type);
    dude_unset_active(dude["id"]);
    UNCONSCIOUS_ZUVOV_BY_ID = engine::struct_create();
    NUM_UNCONSCIOUS_ZUVOV = 0;
    return dude;
  }
  static bool active(const Value& d) { return engine::struct_exists(ZUVOV_ACTIVE, d["id"].str()); }
  static bool unconscious(const Value& d) {
    return engine::struct_exists(UNCONSCIOUS_ZUVOV_BY_ID, d["id"].str());
  }
};

TEST_F(BattleRoster, SetTransitionsKeepTheCounts) {
  const Value a = fresh("basic");
  const Value b = fresh("basic");
  dude_set_active(a["id"]);
  dude_set_active(a["id"]);  // counted once
  dude_set_active(b["id"]);
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(2));
  EXPECT_EQ(get_num_zuvov_active_by_type("basic"), 2);
  dude_unset_active(a["id"]);
  EXPECT_FALSE(active(a));
  EXPECT_TRUE(unconscious(a));
  EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(1));
  EXPECT_EQ(get_num_zuvov_active_by_type("basic"), 1);
  dude_unset_active(b["id"]);  // the last of its type: the key goes
  EXPECT_FALSE(engine::struct_exists(NUM_ZUVOV_REMAINING_BY_TYPE, "basic"));
  EXPECT_EQ(get_num_zuvov_active_by_type("basic"), 0);
  dude_unset_active(b["id"]);  // not active: nothing
  EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(2));
  // A revive: back in the active set and out of the unconscious one.
  dude_set_active(a["id"]);
  EXPECT_TRUE(active(a));
  EXPECT_FALSE(unconscious(a));
  EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(1));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
  // Unsetting a dude that was never active records nothing.
  const Value c = fresh("basic");
  dude_unset_active(c["id"]);
  EXPECT_FALSE(unconscious(c));
}

TEST_F(BattleRoster, KnockOutsCountRoundsAndRevivables) {
  const struct {
    const char* type;
    double rounds, revivable;
  } cases[] = {{"basic", 4, 1}, {"tough", 3, 1}, {"summon", 4, 0}};
  for (const auto& c : cases) {
    const Value d = fresh(c.type);
    dude_set_active(d["id"]);
    const Value revivable = NUM_REVIVABLE_ZUVOV;
    const Value unconscious_before = NUM_UNCONSCIOUS_ZUVOV;
    dude_knock_out(d["id"]);
    EXPECT_EQ(d["knockout_rounds"], Value(c.rounds)) << c.type;
    EXPECT_EQ(NUM_REVIVABLE_ZUVOV, revivable + Value(c.revivable)) << c.type;
    EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, unconscious_before + Value(1)) << c.type;
    EXPECT_FALSE(active(d));
    // A second knock-out changes nothing at all.
    dude_knock_out(d["id"]);
    EXPECT_EQ(d["knockout_rounds"], Value(c.rounds));
    EXPECT_EQ(NUM_REVIVABLE_ZUVOV, revivable + Value(c.revivable));
    EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, unconscious_before + Value(1));
  }
}

}  // namespace
}  // namespace skirmada::testing
