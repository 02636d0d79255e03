// Pinch on the fighter tests' battlefield, with the game's crab.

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
#include "tests/battle/attack_sources.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// A crab whose every qualifying hit latches on; `nips` counts the hold's hits.
class Pinch : public skirmada::testing::CombatTest {
 protected:
  // Order matters here: the chance is raised before the trait is registered, and both come before
  // the crab is spawned. The dude stands to the crab's right, which fixes the sign of the offset
  // checked later.
  void SetUp() override {
    CombatTest::SetUp();
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
    skirmada::testing::attack_sources_make();
    // A chance of 1 takes luck out of the tests; a single qualifying hit is enough to start a
    // hold.
    struct_set(trait_get("trait_pinch")["effects"]["variables"], "chance", 1);
    enemies_register_trait_callbacks(array_of({"crab"}));
    subscribe("on_deal_damage_crab", function_value([this](const Value&, Args a) {
                if (a[0]["scoreboard_source_info"]["id"] == Value("trait_pinch")) ++nips;
                return Value();
              }));
    crab = &spawn_enemy("crab", 0, 0);
    dude = &spawn_dude("sturdy", 400, 0);
  }
  void TearDown() override {
    // The trait's variables belong to the shared definition and not to this fixture, so the usual
    // chance is put back for whatever test runs next.
    struct_set(trait_get("trait_pinch")["effects"]["variables"], "chance", 0.1);
    CombatTest::TearDown();
  }
  // Whether a hold is on is judged by instance_exists on this value, so the tests need not know
  // what it contains after a release.
  Value held() const { return variable_instance_get(crab->id.value(), "pinch_target"); }
  o_combatant* crab = nullptr;
  o_combatant* dude = nullptr;
  int nips = 0;
};

TEST_F(Pinch, AHoldRidesTheDudeForThreeSecondsAndNipsSixTimes) {
  deal_attack_damage(*crab, dude->id.value());
  ASSERT_TRUE(held().same(dude->id.value()));
  EXPECT_EQ(crab->xscale, 1);  // facing the dude on its right
  const double xoffset = real(variable_instance_get(crab->id.value(), "pinch_xoffset"));
  // The offset is negative because the crab hangs on the dude's left. With radii of 40 and 30 it
  // would lie between -82 (40 * 1.3 + 30) and -90 (40 * 1.5 + 30).
  EXPECT_LE(xoffset, -(crab->radius * 1.3 + dude->radius) + 1e-9);
  EXPECT_GE(xoffset, -(crab->radius * 1.5 + dude->radius) - 1e-9);
  // No second hold once this one ends.
  struct_set(trait_get("trait_pinch")["effects"]["variables"], "chance", 0);
  // 0.15 seconds at 60 frames a second are 9 frames.
  game_frames(9);  // past the 0.15-second latch-on
  EXPECT_NEAR(crab->x, dude->x + xoffset, 1e-6);
  EXPECT_EQ(crab->subimage, 2);
  // The dude moves: the crab follows.
  dude->x += 100;
  game_frames(1);
  EXPECT_NEAR(crab->x, dude->x + xoffset, 1e-6);
  // The limit of 240 frames is four seconds, enough for the three-second hold with a second to
  // spare.
  ASSERT_TRUE(game_run_until([&] { return !instance_exists(held()); }, 240));
  // Six nips in three seconds come to one every half second.
  EXPECT_EQ(nips, 6);
}

TEST_F(Pinch, AHoldStartsOnlyFromANonLethalAttackHitOfAFreeCrab) {
  deal_damage(dude->id.value(), crab->id.value(), 1);  // no attack damage
  EXPECT_FALSE(instance_exists(held()));
  o_combatant& frail = spawn_dude("sturdy", -400, 0);
  // The value is a fraction: 2e-5 of 100 hit points leaves 0.002, so the next attack is sure to
  // kill.
  combatant_hp_set_percent(frail.combatant_struct, 2e-5);
  deal_attack_damage(*crab, frail.id.value());  // a killing blow
  EXPECT_FALSE(instance_exists(held()));
  deal_attack_damage(*crab, dude->id.value(), true);  // a cleave counts
  EXPECT_TRUE(held().same(dude->id.value()));
  o_combatant& other = spawn_dude("sturdy", 0, 400);
  // The chance is still 1, so only the hold in progress can keep this hit from switching the
  // target.
  deal_attack_damage(*crab, other.id.value());
  EXPECT_TRUE(held().same(dude->id.value()));  // already holding
}

TEST_F(Pinch, AThrowAStunOrADownedDudeLetsGo) {
  deal_attack_damage(*crab, dude->id.value());
  // A throw ends the hold at once, with no frame run in between; the stun and the downed dude
  // below are noticed in the next frame.
  crab->get_thrown(90, 1000);
  EXPECT_FALSE(instance_exists(held()));
  // The throw's speed and height are cleared so that the crab is free to take hold again.
  crab->knock_speed = 0;
  crab->z = 0;
  deal_attack_damage(*crab, dude->id.value());
  crab->stun_timer = 0.5;
  game_frames(1);
  EXPECT_FALSE(instance_exists(held()));
  crab->stun_timer = 0;
  deal_attack_damage(*crab, dude->id.value());
  combatant_hp_set(dude->combatant_struct, 0);
  game_frames(1);
  EXPECT_FALSE(instance_exists(held()));
  // Each hold was broken within a frame of its start, before a first nip was due.
  EXPECT_EQ(nips, 0);
}

}  // namespace
