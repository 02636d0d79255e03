// Cavitation Bubble and Slashing Rampage on the fighter tests' battlefield, with the game's
// mantis shrimp and cassowary.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/compare.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/traits.h"
#include "src/combat/combatant_hp.h"
#include "src/combat/damage.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class BurstTraits : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    // Every dude in these tests is of this type, so it has to exist before the first spawn_dude
    // call.
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
  }
  static Value var(const o_combatant& f, const char* name) {
    return variable_instance_get(f.id.value(), name);
  }
};

// A mantis shrimp whose every direct hit bursts.
class Bubble : public BurstTraits {
 protected:
  void SetUp() override {
    BurstTraits::SetUp();
    // A chance of 1 makes the roll certain, so a single hit settles each test. The value is
    // written into the trait's own definition, which is why TearDown has to put 0.05 back.
    struct_set(trait_get("trait_cavitation_bubble")["effects"]["variables"], "chance", 1);
    enemies_register_trait_callbacks(array_of({"mantis_shrimp"}));
    shrimp = &spawn_enemy("mantis_shrimp", 0, 0);
  }
  void TearDown() override {
    struct_set(trait_get("trait_cavitation_bubble")["effects"]["variables"], "chance", 0.05);
    BurstTraits::TearDown();
  }
  o_combatant* shrimp = nullptr;
};

TEST_F(Bubble, ADirectHitThrowsTheDudesWithinThreeHundredOfTheTarget) {
  o_combatant& target = spawn_dude("sturdy", 1000, 0);
  o_combatant& near = spawn_dude("sturdy", 1000, 0);
  o_combatant& edge = spawn_dude("sturdy", 1000, 0);
  o_combatant& shielded = spawn_dude("sturdy", 1000, 100);
  // Reach runs from the target's centre to the near edge of the other body, so each dude is moved
  // by its own radius. This one's edge is at 299, inside the 300; the next one's is at exactly
  // 300, which already counts as outside.
  near.y = 299 + near.radius;
  edge.y = -(300 + edge.radius);
  // At 100 units this dude is well within reach, so only the invulnerability can keep him from
  // being thrown.
  shielded.invulnerable = true;
  // The last argument marks the hit as a direct attack. No frame is run before the checks, so the
  // burst has to throw the dudes within this call.
  deal_damage(target.id.value(), shrimp->id.value(), 1, undefined, undefined, undefined, true);
  EXPECT_GT(target.knock_speed, 0);
  EXPECT_GT(near.knock_speed, 0);
  EXPECT_EQ(edge.knock_speed, 0);
  EXPECT_EQ(shielded.knock_speed, 0);
}

TEST_F(Bubble, AHitThatIsNoDirectAttackBurstsNothing) {
  o_combatant& target = spawn_dude("sturdy", 1000, 0);
  // The chance is still 1 here, so the missing throw comes from the false flag and not from a
  // failed roll.
  deal_damage(target.id.value(), shrimp->id.value(), 1, undefined, undefined, undefined, false);
  EXPECT_EQ(target.knock_speed, 0);
}

// A cassowary with Slashing Rampage; `slashes` counts the rampage's hits.
class Rampage : public BurstTraits {
 protected:
  o_combatant& cassowary() {
    enemies_register_trait_callbacks(array_of({"cassowary"}));
    subscribe("on_deal_damage_cassowary", function_value([this](const Value&, Args a) {
                // The listener hears the bird's ordinary hits too, so the source id picks out
                // those of the rampage.
                if (a[0]["scoreboard_source_info"]["id"] == Value("trait_slashing_rampage")) {
                  ++slashes;
                  EXPECT_EQ(a[0]["direct_attack"], Value(true));
                }
                return Value();
              }));
    return spawn_enemy("cassowary", 0, 0);
  }
  int slashes = 0;
};

TEST_F(Rampage, HalfItsHitPointsStartsFiveDashesThatEachSlash) {
  o_combatant& bird = cassowary();
  // Far enough away that the first dash is still under way when its target is read one frame after
  // it starts.
  o_combatant& dude = spawn_dude("sturdy", 2500, 0);
  EXPECT_EQ(var(bird, "rampage_targets_remaining"), Value(5));
  game_frames(2);
  EXPECT_EQ(var(bird, "rampaged"), Value(false));
  combatant_hp_set_percent(bird.combatant_struct, 0.5);  // exactly the threshold
  game_frames(1);
  EXPECT_EQ(var(bird, "rampaging"), Value(true));
  EXPECT_TRUE(bird.dash_target.same(dude.id.value()));
  // The count falls when a dash starts, not when it arrives: 5 - 1 = 4 with the first still
  // running.
  EXPECT_EQ(var(bird, "rampage_targets_remaining"), Value(4));
  // A lone dude is dashed to five times; every arrival slashes.
  ASSERT_TRUE(game_run_until([&] { return !static_cast<bool>(var(bird, "rampaging")); }, 1200));
  EXPECT_EQ(slashes, 5);
  EXPECT_EQ(var(bird, "rampage_targets_remaining"), Value(0));
  // Healed and wounded again: no second rampage.
  combatant_hp_set_percent(bird.combatant_struct, 1);
  // This frame lets the trait see the bird at full health, so the fall to 0.2 crosses the
  // threshold anew.
  game_frames(1);
  combatant_hp_set_percent(bird.combatant_struct, 0.2);
  game_frames(1);
  EXPECT_EQ(var(bird, "rampaging"), Value(false));
}

TEST_F(Rampage, AStunnedBirdWaitsAndANotRampagingDashEndSlashesNothing) {
  o_combatant& bird = cassowary();
  o_combatant& dude = spawn_dude("sturdy", 2500, 0);
  // The stun is set before the wound, so the bird is never hurt and free in the same step. Two
  // frames are far shorter than the half second.
  bird.stun_timer = 0.5;
  combatant_hp_set_percent(bird.combatant_struct, 0.3);
  game_frames(2);
  EXPECT_EQ(var(bird, "rampaged"), Value(false));
  // The event is sent by hand with no rampage begun; a handler that slashed at the end of any dash
  // would raise the count.
  gameplay_callback_emit("on_dash_end_cassowary", bird.id.value());
  EXPECT_EQ(slashes, 0);
  ASSERT_TRUE(game_run_until([&] { return real_le(bird.stun_timer, 0); }, 120));
  game_frames(1);
  EXPECT_EQ(var(bird, "rampaged"), Value(true));
  EXPECT_TRUE(bird.dash_target.same(dude.id.value()));
}

}  // namespace
