// A knocked-out dude's body and shadow on the arena: the still image from the fighter's last
// drawing state, the shadow at its feet, one of each per dude, gone at the revive.

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/layer.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/graphics/depths.h"
#include "src/graphics/o_shadows.h"
#include "src/run/acts.h"
#include "src/zuvov/dude_body.h"
#include "tests/combat/combat_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Each test starts with both registries empty; they map a dude's combatant id, written as text, to
// the layer sprite drawn for it. A test poses a spawned dude, calls dude_body_spawn, then reads
// the position, scale, frame and colour back from the layer sprites found through the registries.
// Despawning takes the id alone, so the registries are the link between a dude and what stands on
// the arena for it.
class DudeBody : public skirmada::testing::CombatTest {
 protected:
  void SetUp() override {
    CombatTest::SetUp();
    UNCONSCIOUS_DUDE_SPRITES = struct_create();
    UNCONSCIOUS_DUDE_SHADOWS = struct_create();
    init_depths();  // as the start-up does
    dude_type("sturdy", struct_create({{"hpmax", 100}}));
  }
  static double body(const o_combatant& f) {
    return real(struct_get(UNCONSCIOUS_DUDE_SPRITES, string(f.combatant_id)));
  }
  static double shadow(const o_combatant& f) {
    return real(struct_get(UNCONSCIOUS_DUDE_SHADOWS, string(f.combatant_id)));
  }
  // The three heights differ on purpose, so a test can tell which one was used: y 420 gives a draw
  // position of 380 and feet at 425.
  static void pose(o_combatant& f, double x, double y) {
    f.xdraw = x;
    f.ydraw = y - 40;
    f.y = y;
    f.foot_x = x;
    f.foot_y = y + 5;
    f.xscale_draw = -0.8;
    f.yscale_draw = 0.8;
    f.scale = 1;
    f.visual_scale_modifier = 1.5;
  }
};

TEST_F(DudeBody, TheBodyIsTheLastPoseMirroredAndTheShadowIsItsWidthAtItsFeet) {
  o_combatant& dude = spawn_dude("sturdy", 0, 0);
  pose(dude, 300, 420);
  dude_body_spawn(dude);
  const double b = body(dude);
  EXPECT_EQ(layer_sprite_get_sprite(b), dude.sprite);
  EXPECT_EQ(layer_sprite_get_index(b), 1);
  EXPECT_DOUBLE_EQ(layer_sprite_get_x(b), 300);
  EXPECT_DOUBLE_EQ(layer_sprite_get_y(b), 380);
  // The negative scale has to survive, as it is what mirrors the image. The modifier of 1.5 does
  // not enter the body's scale, which stays at 0.8.
  EXPECT_DOUBLE_EQ(layer_sprite_get_xscale(b), -0.8);
  EXPECT_DOUBLE_EQ(layer_sprite_get_yscale(b), 0.8);
  const double s = shadow(dude);
  const Value sp = assets_sprite_find("sp_shadow");
  EXPECT_EQ(layer_sprite_get_sprite(s), sp);
  EXPECT_EQ(layer_sprite_get_index(s), 0);
  // Scale times sprite width is the size in pixels, so the check holds whatever the size of the
  // shadow image. The result is positive although the pose is mirrored.
  EXPECT_NEAR(layer_sprite_get_xscale(s) * sprite_get_width(sp), 360, 1e-9);
  // Width is used here too, not height: both scales are the same number, and the shadow keeps its
  // image's proportions.
  EXPECT_NEAR(layer_sprite_get_yscale(s) * sprite_get_width(sp), 360, 1e-9);
  EXPECT_DOUBLE_EQ(layer_sprite_get_x(s), 300);
  EXPECT_DOUBLE_EQ(layer_sprite_get_y(s), 425);
  EXPECT_DOUBLE_EQ(layer_sprite_get_alpha(s), 0.4);
  EXPECT_EQ(layer_sprite_get_blend(s), real(get_shadow_color()));
  // The shadows object's colour wins over the act's.
  const Value shadows = instance_create_depth(0, 0, 0, o_shadows_object());
  // This must be set before the second dude's body is spawned, since the colour is picked during
  // the spawn.
  variable_instance_set(shadows, "shadow_color_prior", 255);
  o_combatant& other = spawn_dude("sturdy", 0, 0);
  pose(other, 100, 100);
  dude_body_spawn(other);
  EXPECT_EQ(layer_sprite_get_blend(shadow(other)), 255);
}

TEST_F(DudeBody, OneBodyPerDudeAndTheReviveTakesBothAway) {
  o_combatant& dude = spawn_dude("sturdy", 0, 0);
  pose(dude, 300, 420);
  dude_body_spawn(dude);
  const double first_body = body(dude), first_shadow = shadow(dude);
  // Moving the pose makes a wrongly replaced body visible: it would stand at 900 instead of 300.
  pose(dude, 900, 100);
  dude_body_spawn(dude);  // a second spawn keeps what stands
  EXPECT_EQ(body(dude), first_body);
  EXPECT_EQ(shadow(dude), first_shadow);
  EXPECT_DOUBLE_EQ(layer_sprite_get_x(first_body), 300);
  dude_body_despawn(dude.combatant_id);
  // Counting names shows that the entries themselves are gone, not just emptied.
  EXPECT_EQ(struct_names_count(UNCONSCIOUS_DUDE_SPRITES), 0);
  EXPECT_EQ(struct_names_count(UNCONSCIOUS_DUDE_SHADOWS), 0);
  dude_body_despawn(dude.combatant_id);  // nothing left: nothing happens
  // Knocked out again at the second spot: exactly one body and one shadow, there.
  dude_body_spawn(dude);
  EXPECT_EQ(struct_names_count(UNCONSCIOUS_DUDE_SPRITES), 1);
  EXPECT_EQ(struct_names_count(UNCONSCIOUS_DUDE_SHADOWS), 1);
  // The pose at 900 was set before the despawn and is picked up only now, so the position is read
  // at the moment of the spawn.
  EXPECT_DOUBLE_EQ(layer_sprite_get_x(body(dude)), 900);
  EXPECT_DOUBLE_EQ(layer_sprite_get_x(shadow(dude)), 900);
}

}  // namespace
