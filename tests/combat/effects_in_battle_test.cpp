#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/struct.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_bard_song.h"
#include "src/combat/effects/eff_bless.h"
#include "src/combat/effects/eff_forcefield.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/decals.h"
#include "src/graphics/easing_sf.h"
#include "src/items/consumables/dude_revive.h"
#include "src/settings/skd_settings.h"
#include "src/zuvov/bard.h"
#include "tests/zuvov/trooper_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class EffectsInBattle : public skirmada::testing::TrooperBattle {
 protected:
  void SetUp() override {
    start({"basic", "basic"}, {}, 2);
    park_enemies();
  }
  static Value buff(const char* id, const Value& object, double stack_max = 1) {
    return struct_create({{"id", id},
                          {"name", id},
                          {"duration", 0},
                          {"stack_max", stack_max},
                          {"effect_object", object}});
  }
  template <class T>
  static T* effect_on(const o_combatant& f, const Value& object) {
    T* found = nullptr;
    with<T>(object, [&](T& e) {
      if (variable_instance_get(e.id.value(), "instance_target").same(f.id.value())) found = &e;
    });
    return found;
  }
  static double body_y(const o_combatant& f) {
    return f.y - real(f.z) - real(f.y_offset) * real(f.visual_scale_modifier);
  }
};

}  // namespace

TEST_F(EffectsInBattle, BlessGlowSitsOnTheBodyAndGoesWithTheBuff) {
  o_combatant& dude = fighter("basic");
  buff_apply(dude.combatant_id, buff("bless", eff_bless_object()));
  eff_bless* glow = effect_on<eff_bless>(dude, eff_bless_object());
  ASSERT_NE(glow, nullptr);
  dude.x = 333;
  dude.z = 40;
  game_frames(1);
  EXPECT_EQ(glow->x, 333);
  EXPECT_NEAR(glow->y, body_y(dude), 1e-9);
  EXPECT_EQ(glow->depth, dude.depth - 1);
  EXPECT_EQ(glow->z, Value(0));
  // Its clock runs on slow-motion time.
  const double before = real(glow->timer);
  SPD = 0.25;
  game_frames(1);
  EXPECT_NEAR(real(glow->timer) - before, real(SLOMO_SECONDS), 1e-12);
  EXPECT_LT(real(SLOMO_SECONDS), 0.01);
  SPD = 1;
  // The buff's end destroys it.
  buff_remove_all_with_id(dude.combatant_id, "bless");
  buffs_process();
  game_frames(1);
  EXPECT_EQ(instance_number(eff_bless_object()), 0);
  // A fighter that goes takes its glow along at the next end step.
  o_combatant& other = fighter("basic", 1);
  buff_apply(other.combatant_id, buff("bless", eff_bless_object()));
  ASSERT_EQ(instance_number(eff_bless_object()), 1);
  instance_destroy(other.id.value());
  game_frames(1);
  EXPECT_EQ(instance_number(eff_bless_object()), 0);
}

TEST_F(EffectsInBattle, BlessGlowPopsInThenWobbles) {
  struct Case {
    double timer, size, x, y;
  };
  const double wobble_y0 = 0.95 + 0.05 * std::sin(5.0);  // 0.9020538: sin 5 is negative
  const Case cases[] = {
      {0, 1, 0.5 * 0.95, 0.5 * wobble_y0},
      {0, 2, 0.95, wobble_y0},
      {1, 1, 0.95 + 0.05 * std::sin(3.0), 0.95 + 0.05 * std::sin(8.3)},
      {2, 0.5, 0.5 * (0.95 + 0.05 * std::sin(6.0)), 0.5 * (0.95 + 0.05 * std::sin(11.6))},
  };
  for (const Case& c : cases) {
    const BlessScales s = eff_bless_scales(c.timer, c.size);
    EXPECT_NEAR(s.x, c.x, 1e-9) << c.timer;
    EXPECT_NEAR(s.y, c.y, 1e-9) << c.timer;
  }
  EXPECT_NEAR(wobble_y0, 0.9020538, 1e-7);
  // Past 0.4 s only the wobble sizes it, between 0.9 and 1.0 of the body on each axis.
  for (double t = 0.4; t < 6; t += 0.05) {
    const BlessScales s = eff_bless_scales(t, 1);
    EXPECT_GE(s.x, 0.9 - 1e-12);
    EXPECT_LE(s.x, 1 + 1e-12);
    EXPECT_GE(s.y, 0.9 - 1e-12);
    EXPECT_LE(s.y, 1 + 1e-12);
  }
  // During the pop-in the elastic overshoots the body's size.
  EXPECT_GT(eff_bless_scales(0.05, 1).x, 1);
}

TEST_F(EffectsInBattle, BardSongStandsAtTheFeetFollowsTheStacksAndPausesWhileKnockedOut) {
  bard_surfaces_clear();
  o_combatant& dude = fighter("basic");
  const Value song = buff("bard_song", eff_bard_song_object(), 5);
  buff_apply(dude.combatant_id, song);
  buff_apply(dude.combatant_id, song);
  ASSERT_EQ(real(entity_get_buff_stacks(dude.combatant_id, "bard_song")), 2);
  ASSERT_EQ(instance_number(eff_bard_song_object()), 1);
  eff_bard_song* e = effect_on<eff_bard_song>(dude, eff_bard_song_object());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(variable_instance_get(e->id.value(), "buff_id"), Value("bard_song"));
  EXPECT_EQ(variable_instance_get(e->id.value(), "underfoot"), Value(true));
  dude.x = 250;
  dude.z = 60;  // in the air: the song stays on the ground
  game_frames(2);
  EXPECT_EQ(e->x, 250);
  EXPECT_EQ(e->y, dude.y);
  EXPECT_NEAR(real(e->timer), 2 * real(SLOMO_SECONDS), 1e-9);
  EXPECT_TRUE(surface_exists(real(BARD_SURFACES.at(2))));
  EXPECT_FALSE(surface_exists(real(BARD_SURFACES.at(3))));
  // Knocked out: nothing drawn and the clock stands; revived, it goes on from there.
  const double paused = real(e->timer);
  dude.alive = false;
  game_frames(3);
  EXPECT_EQ(real(e->timer), paused);
  dude.alive = true;
  game_frames(1);
  EXPECT_NEAR(real(e->timer), paused + real(SLOMO_SECONDS), 1e-9);
  // A further stack: the next frame draws the picture for three.
  buff_apply(dude.combatant_id, song);
  game_frames(1);
  EXPECT_TRUE(surface_exists(real(BARD_SURFACES.at(3))));
  // The end of the buff ends the song.
  buff_remove_all_with_id(dude.combatant_id, "bard_song");
  buffs_process();
  game_frames(1);
  EXPECT_EQ(instance_number(eff_bard_song_object()), 0);
}

// A dude knocked out to the ground and revived by Dude Juice is a new fighter: his song's
// display is made again, and goes on from the time it had when he fell.
TEST_F(EffectsInBattle, BardSongOfADudeRevivedFromTheGroundGoesOnWhereItStopped) {
  o_combatant& dude = fighter("basic");
  const Value cid = dude.combatant_id;
  buff_apply(cid, buff("bard_song", eff_bard_song_object(), 5));
  game_frames(60);
  const eff_bard_song* before = effect_on<eff_bard_song>(dude, eff_bard_song_object());
  ASSERT_NE(before, nullptr);
  const double shown = real(before->timer);
  ASSERT_GT(shown, 0.5);
  set_hp(dude, 0);
  for (int i = 0; i < 600 && instance_exists(combatant_get_instance(cid)); ++i) game_frames(1);
  ASSERT_FALSE(instance_exists(combatant_get_instance(cid)));
  EXPECT_EQ(instance_number(eff_bard_song_object()), 0);
  dude_revive(cid, 1);
  game_frames(1);
  const Value revived = combatant_get_instance(cid);
  ASSERT_TRUE(instance_exists(revived));
  const eff_bard_song* again =
      effect_on<eff_bard_song>(*instance_get<o_combatant>(revived), eff_bard_song_object());
  ASSERT_NE(again, nullptr);
  EXPECT_GE(real(again->timer), shown);
  EXPECT_LT(real(again->timer), shown + 0.1);
}

// A giblet bursting on the floor of a battle leaves a splatter with gore on, and nothing without
// it, far from every fighter's own marks.
TEST_F(EffectsInBattle, ABurstingGibletLeavesASplatterOnlyWithGore) {
  for (const bool gore : {true, false}) {
    SCOPED_TRACE(gore);
    GORE = gore;
    decals_cleanup();
    ASSERT_TRUE(struct_get_names_list(DECAL_SURFACES).empty());
    eff_spawn_giblet(3000, 3000, 1);
    eff_giblet* piece = nullptr;
    with<eff_giblet>(eff_giblet_object(), [&](eff_giblet& g) {
      if (g.x > 2000) piece = &g;
    });
    ASSERT_NE(piece, nullptr);
    piece->explode();
    EXPECT_EQ(struct_get_names_list(DECAL_SURFACES).empty(), !gore);
  }
  GORE = true;
}

TEST_F(EffectsInBattle, BardSongBreathes) {
  const double pi = std::numbers::pi;
  struct Case {
    double timer, x, y;
  };
  const double k = ease_out_elastic_sf(0.5, 1, (pi / 8) / 0.5);
  const Case cases[] = {
      {0, 0.475, 0.475},            // the pop-in's start: half of the breathing's 0.95
      {pi / 8, k * 1.0, k * 0.9},   // widest and flattest, still popping in
      {pi / 8 + pi / 2, 1.0, 0.9},  // a cycle later, popped in
      {3 * pi / 8 + pi / 2, 0.9, 1.0},
      {pi, 0.95, 0.95},
  };
  for (const Case& c : cases) {
    const BardSongScales s = eff_bard_song_scales(c.timer);
    EXPECT_NEAR(s.x, c.x, 1e-9) << c.timer;
    EXPECT_NEAR(s.y, c.y, 1e-9) << c.timer;
  }
}

TEST_F(EffectsInBattle, OneForceFieldPerFighterAtATime) {
  o_combatant& one = fighter("basic");
  o_combatant& two = fighter("basic", 1);
  eff_spawn_forcefield(one.id.value());
  eff_spawn_forcefield(one.id.value());
  ASSERT_EQ(instance_number(eff_forcefield_object()), 1);
  eff_forcefield* field = nullptr;
  with<eff_forcefield>(eff_forcefield_object(), [&](eff_forcefield& f) { field = &f; });
  EXPECT_TRUE(field->instance_target.same(one.id.value()));
  EXPECT_EQ(field->timer, Value(0));
  EXPECT_EQ(struct_names_count(INSTANCE_FORCEFIELDS), 1);
  // A second fighter in the same frame gets its own.
  eff_spawn_forcefield(two.id.value());
  EXPECT_EQ(instance_number(eff_forcefield_object()), 2);
  EXPECT_EQ(struct_names_count(INSTANCE_FORCEFIELDS), 2);
  // A call while it shows neither restarts nor extends it: it ends its maxtime after the first
  // call.
  const double frame = real(SLOMO_SECONDS);
  int frames = 0;
  while (field->active() && frames < 1000) {
    game_frames(1);
    ++frames;
    if (frames == 5) eff_spawn_forcefield(one.id.value());
  }
  EXPECT_NEAR(frames * frame, real(field->maxtime), 1.5 * frame);
  EXPECT_EQ(struct_names_count(INSTANCE_FORCEFIELDS), 0);  // the second fighter's ended too
  // Once it has ended a call starts a field again from 0, from the pool the battle resolved.
  game_frames(1);
  eff_spawn_forcefield(one.id.value());
  ASSERT_EQ(instance_number(eff_forcefield_object()), 1);
  with<eff_forcefield>(eff_forcefield_object(), [&](eff_forcefield& f) {
    EXPECT_EQ(f.timer, 0);
    EXPECT_TRUE(f.instance_target.same(one.id.value()));
  });
}

TEST_F(EffectsInBattle, ANewBattleStartsWithNoForceFieldsRecorded) {
  eff_spawn_forcefield(fighter("basic").id.value());
  ASSERT_EQ(struct_names_count(INSTANCE_FORCEFIELDS), 1);
  start({"basic"}, {}, 1);
  EXPECT_EQ(struct_names_count(INSTANCE_FORCEFIELDS), 0);
  eff_spawn_forcefield(fighter("basic").id.value());
  EXPECT_EQ(instance_number(eff_forcefield_object()), 1);
}
