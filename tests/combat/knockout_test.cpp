// A fighter's alive state and the knock-out of a dude fighter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/method.h"
#include "src/graphics/camera.h"
#include "src/zuvov/dude_body.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test writes hit points straight into a fighter's record, since `alive` is worked out from
// them only when `alive_refresh` runs, and then calls `get_knocked_out` itself instead of dealing
// damage. The outcome is read from the battle's globals: the active and unconscious counts, the
// bodies left behind, the gameplay state and the camera anchors. One enemy stands in every battle,
// so the number of dudes a test spawns decides whether a fall ends it.
class KnockOut : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("brawler");
    enemy_type("beast");
    // Starts empty, so that a count of 0 or a found key later speaks for this test's fall alone.
    UNCONSCIOUS_DUDE_SPRITES = struct_create();
    spawn_enemy("beast", 500, 0);
  }
  static double anchors() { return instance_number(o_camera_anchor_object()); }
};

TEST_F(KnockOut, AliveFollowsTheRecordsHitPointsWithTheTolerance) {
  o_combatant& f = spawn_dude("brawler", -100, 0);
  const struct {
    Value hp;
    bool alive;
  } cases[] = {{0.000005, false}, {0.00002, true}, {-1, false}, {50, true}, {Value("x"), false}};
  // The expected flag flips from each case to the next, so a refresh that left the old value
  // standing would fail. Text in place of a number counts as down.
  for (const auto& c : cases) {
    f.combatant_struct.set("hp", c.hp);
    f.alive_refresh();
    EXPECT_EQ(f.alive, c.alive) << engine::string(c.hp);
  }
}

TEST_F(KnockOut, AListenerThatRevivesTheDudeKeepsItsFighterInTheBattle) {
  o_combatant& f = spawn_dude("brawler", -100, 0);
  spawn_dude("brawler", -300, 0);
  const Value fighter = f.id.value();
  const Value revive = function_value([this](const Value&, Args args) {
    events.push_back("revive");
    o_combatant* d = combatant_instance(arg(args, 0));
    d->combatant_struct.set("hp", 40);
    d->combatant_struct.set("knockout_rounds", 0);
    d->knock_speed = 0;
    d->knocked_out = false;
    // Has to come after hp is set to 40: the flag is still false from the refresh before the
    // knock-out.
    d->alive_refresh();
    return Value();
  });
  // The recorder is subscribed before the reviver, which gives the order "on_knockout", "revive"
  // expected below. The two later events still fire for a revived dude.
  listen("on_knockout");
  subscribe("on_knockout", revive);
  listen("on_knockout_brawler");
  listen("on_post_knockout");
  f.combatant_struct.set("hp", 0);
  f.alive_refresh();
  EXPECT_FALSE(f.alive);
  const Value record_id = f.combatant_id;
  f.get_knocked_out();
  EXPECT_EQ(events, (std::vector<std::string>{"on_knockout", "revive", "on_knockout_brawler",
                                              "on_post_knockout"}));
  ASSERT_TRUE(instance_exists(fighter));
  EXPECT_FALSE(f.knocked_out);
  EXPECT_TRUE(f.alive);
  EXPECT_TRUE(struct_exists(ZUVOV_ACTIVE, engine::string(record_id)));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(2));
  EXPECT_EQ(struct_names_count(UNCONSCIOUS_DUDE_SPRITES), 0);  // no body left behind
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  EXPECT_EQ(anchors(), 0);
}

TEST_F(KnockOut, AKnockOutWhileOthersFightLeavesABodyAndGoesOn) {
  o_combatant& f = spawn_dude("brawler", -100, 0);
  spawn_dude("brawler", -300, 0);
  // Id and record are taken before the fall, which destroys the instance; f must not be read after
  // it.
  const Value fighter = f.id.value();
  const Value record = f.combatant_struct;
  record.set("hp", 0);
  f.get_knocked_out();
  EXPECT_FALSE(instance_exists(fighter));
  EXPECT_EQ(record["knockout_rounds"], Value(4));  // the stat 3, plus 1
  EXPECT_EQ(record["instance"], Value(-4));
  EXPECT_EQ(NUM_ZUVOV_ACTIVE, Value(1));
  EXPECT_EQ(NUM_UNCONSCIOUS_ZUVOV, Value(1));
  EXPECT_EQ(NUM_REVIVABLE_ZUVOV, Value(1));
  EXPECT_TRUE(struct_exists(UNCONSCIOUS_DUDE_SPRITES, engine::string(record["id"])));
  EXPECT_EQ(GAMEPLAY_STATE, Value(1));
  EXPECT_EQ(anchors(), 0);
}

TEST_F(KnockOut, TheLastDudeDownEndsTheBattleAndAnchorsTheCamera) {
  o_combatant& f = spawn_dude("brawler", -100, 40);
  // Copied beforehand, as the anchor is compared with them once the fighter has fallen.
  const double height = f.height, radius = f.radius;
  f.combatant_struct.set("hp", 0);
  f.get_knocked_out();
  EXPECT_EQ(GAMEPLAY_STATE, Value(4));  // the loss pause
  ASSERT_EQ(anchors(), 1);
  const auto* a = instance_get<o_camera_anchor>(instance_find(o_camera_anchor_object(), 0));
  EXPECT_EQ(a->x, -100);
  EXPECT_EQ(a->y, 40);
  EXPECT_EQ(a->height, height);
  EXPECT_EQ(a->radius, radius);
}

}  // namespace
