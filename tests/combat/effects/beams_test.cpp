// The beams between two instances: the static beam, the static discharge, the tractor beam and
// the trooper laser. Each runs its end step and draw as a frame does, between small stand-in
// ends carrying the fields the beams read.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_static_beam.h"
#include "src/combat/effects/eff_static_discharge.h"
#include "src/combat/effects/eff_tractor_beam.h"
#include "src/combat/effects/eff_trooper_laser.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"

using namespace engine;
using namespace skirmada;

namespace {

// The beam as the alien's cast shows it: from its pool at the caster, started over from its
// create event, joining the caster to the beamed fighter.
void spawn_tractor_beam(const Value& caster, const Value& beamed) {
  const Instance* a = instance_get(caster);
  auto* beam = instance_get<eff_tractor_beam>(
      instance_create_pooled(a->x, a->y, eff_tractor_beam_object(), "tractor_beams"));
  beam->on_create();
  beam->caster = caster;
  beam->target_instance = beamed;
}

class o_beam_end : public Instance {
 public:
  Value z = 0, height = 100, y_offset = 40, visual_scale_modifier = 1, dashing = false,
        dash_target = noone;
};

class Beams : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    using E = o_beam_end;
    object_register<E>("o_beam_end",
                       {.vars = {ENGINE_VAR(E, z), ENGINE_VAR(E, height), ENGINE_VAR(E, y_offset),
                                 ENGINE_VAR(E, visual_scale_modifier), ENGINE_VAR(E, dashing),
                                 ENGINE_VAR(E, dash_target)}});
    eff_static_beam_register();
    eff_static_discharge_register();
    eff_tractor_beam_register();
    eff_trooper_laser_register();
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
    random_set_seed(5);
    SLOMO_SECONDS = 0.05;
    MATCH_TIMER_SLOMO = 0;
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
    SLOMO_SECONDS = 1;
    MATCH_TIMER_SLOMO = 0;
  }
  // An end at ground point (x, y) at depth -y.
  static o_beam_end* end(double x, double y, double z = 0, double height = 100,
                         double y_offset = 40, double scale = 1) {
    auto* e = instance_get<o_beam_end>(instance_create_depth(x, y, -y, object_of<o_beam_end>()));
    e->z = z;
    e->height = height;
    e->y_offset = y_offset;
    e->visual_scale_modifier = scale;
    return e;
  }
  // One frame as the engine runs it: the end step, then the draw while still active.
  static void frame(Instance* e) {
    e->on_end_step();
    if (e->active()) e->on_draw();
  }
  template <class T>
  static T* only() {
    EXPECT_EQ(instance_number(object_of<T>()), 1);
    return instance_get<T>(instance_find(object_of<T>(), 0));
  }
};

}  // namespace

TEST_F(Beams, StretchFromFirstEndToSecond) {
  struct Case {
    double dx, dy, base, min, xscale, angle, electric_width;
  };
  const Case cases[] = {
      {0, 0, 1958, 0.01, 0.01, 0, 0.8},        // ends at one point: a stub, direction 0
      {979, 0, 1958, 0.01, 0.5, 0, 0.8},       // short beams keep 0.8 of the width
      {0, -1762.2, 1958, 0.01, 0.9, 90, 0.9},  // straight up the screen; width follows
      {-1958, 0, 1958, 0.01, 1, 180, 1},       // one base length: full width
      {3916, 0, 1958, 0.01, 2, 0, 1},          // longer: stretched, width held at 1
      {0, 0, 1100, 0.2, 0.2, 0, 0.8},          // the tractor beam's minimum
      {550, 550, 1100, 0.2, std::sqrt(2) / 2, 315, std::sqrt(2) / 2 < 0.8 ? 0.8 : 1},
  };
  for (const Case& c : cases) {
    const BeamStretch s = beam_stretch(10, 20, 10 + c.dx, 20 + c.dy, c.base, c.min);
    EXPECT_NEAR(s.xscale, c.xscale, 1e-6) << c.dx << "," << c.dy;
    EXPECT_NEAR(s.angle, c.angle, 1e-6) << c.dx << "," << c.dy;
    EXPECT_NEAR(s.electric_width(), c.electric_width, 1e-6) << c.dx << "," << c.dy;
    EXPECT_EQ(s.x, 10);
    EXPECT_EQ(s.y, 20);
  }
}

TEST_F(Beams, StaticBeamFlickerSharesTheBattleClock) {
  EXPECT_NEAR(static_beam_flicker(0), 0.9, 1e-12);
  EXPECT_NEAR(static_beam_flicker(1), 0.9 + 0.1 * std::sin(7.0) + 0.1 * std::sin(13.0), 1e-12);
  double lo = 2, hi = 0;
  for (double t = 0; t < 20; t += 0.001) {
    lo = std::min(lo, static_beam_flicker(t));
    hi = std::max(hi, static_beam_flicker(t));
  }
  EXPECT_GE(lo, 0.7 - 1e-9);
  EXPECT_LE(hi, 1.1 + 1e-9);
  EXPECT_LT(lo, 0.75);  // it does swing, not sit at 0.9
  EXPECT_GT(hi, 1.05);
}

TEST_F(Beams, StaticBeamFollowsItsEndsAndLivesItsDuration) {
  o_beam_end* a = end(100, 500, 10, 80);
  o_beam_end* b = end(700, 300, 0, 120);
  // Without a duration: 0.15 s, three end steps of 0.05 s.
  eff_spawn_static_beam(a->id.value(), b->id.value(), asset_get_index("sp_static_beam"));
  auto* beam = only<eff_static_beam>();
  EXPECT_EQ(beam->duration, 0.15);
  EXPECT_EQ(beam->timer, 0);
  frame(beam);
  EXPECT_NEAR(beam->z_source, 10 + 40, 1e-9);
  EXPECT_NEAR(beam->z_target, 60, 1e-9);
  EXPECT_NEAR(beam->depth, (-500 - 300) / 2.0 - 1, 1e-9);
  // The ends move; the copy follows in the next end step.
  b->x = 800;
  a->y = 520;
  frame(beam);
  EXPECT_EQ(beam->x_target, 800);
  EXPECT_EQ(beam->y_source, 520);
  const BeamStretch s = beam->stretch();
  EXPECT_NEAR(s.y, 520 - 50, 1e-9);
  EXPECT_NEAR(s.xscale, std::max(0.01, point_distance(100, 470, 800, 240) / 1958), 1e-9);
  // A paused battle neither ages it nor ends it.
  SLOMO_SECONDS = 0;
  for (int i = 0; i < 10; ++i) frame(beam);
  EXPECT_TRUE(beam->active());
  EXPECT_NEAR(beam->timer, 0.1, 1e-9);
  SLOMO_SECONDS = 0.05;
  frame(beam);
  EXPECT_FALSE(beam->active());  // 0.15 reached: back in "stat_beam"
  // Taken again, it starts over with the new ends and sprite; the given duration holds.
  instance_pools_resolve();
  o_beam_end* c = end(0, 0);
  eff_spawn_static_beam(c->id.value(), a->id.value(), asset_get_index("sp_tractor_beam"), 0.4);
  EXPECT_TRUE(beam->active());
  EXPECT_EQ(beam->timer, 0);
  EXPECT_EQ(beam->duration, 0.4);
  EXPECT_TRUE(beam->instance_source.same(c->id.value()));
  EXPECT_EQ(beam->sprite, asset_get_index("sp_tractor_beam"));
  EXPECT_EQ(instance_number(object_of<eff_static_beam>()), 1);
  // Two calls for one pair are two beams.
  eff_spawn_static_beam(c->id.value(), a->id.value(), asset_get_index("sp_static_beam"));
  EXPECT_EQ(instance_number(object_of<eff_static_beam>()), 2);
}

TEST_F(Beams, StaticBeamEndsWhenEitherEndGoes) {
  for (bool lose_source : {true, false}) {
    o_beam_end* a = end(100, 500);
    o_beam_end* b = end(300, 500);
    eff_spawn_static_beam(a->id.value(), b->id.value(), asset_get_index("sp_static_beam"), 1);
    auto* beam = instance_get<eff_static_beam>(instance_find(
        object_of<eff_static_beam>(), instance_number(object_of<eff_static_beam>()) - 1));
    frame(beam);
    instance_destroy(lose_source ? a->id.value() : b->id.value());
    frame(beam);
    EXPECT_FALSE(beam->active()) << lose_source;
    EXPECT_EQ(beam->x_source, 100);  // the copy keeps the last values
    EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  }
}

TEST_F(Beams, StaticDischargeColoursSpritesAndReuse) {
  o_beam_end* a = end(100, 500);
  o_beam_end* b = end(400, 500);
  eff_spawn_static_discharge(a->id.value(), b->id.value());
  auto* d = only<eff_static_discharge>();
  EXPECT_EQ(d->duration, 0.4);
  EXPECT_EQ(d->color, 20 + 243 * 256 + 255 * 65536);
  EXPECT_EQ(d->sprite, asset_get_index("sp_discharge_core"));
  EXPECT_EQ(d->color_sprite, asset_get_index("sp_discharge_glow"));
  EXPECT_TRUE(d->yflip == 1 || d->yflip == -1);
  EXPECT_GE(d->yflip_timer, 0.02);
  EXPECT_LE(d->yflip_timer, 0.05);
  // Eight end steps of 0.05 s reach 0.4.
  for (int i = 0; i < 7; ++i) frame(d);
  EXPECT_TRUE(d->active());
  EXPECT_EQ(d->depth, -500);
  frame(d);
  EXPECT_FALSE(d->active());
  // Taken from the pool: a colour and the second sprite pair; the flip stays as it was.
  instance_pools_resolve();
  d->yflip = -1;
  d->yflip_timer = 0.033;
  eff_spawn_static_discharge(b->id.value(), a->id.value(), 0.35, 2203876, true);
  EXPECT_TRUE(d->active());
  EXPECT_EQ(instance_number(object_of<eff_static_discharge>()), 1);
  EXPECT_EQ(d->timer, 0);
  EXPECT_EQ(d->duration, 0.35);
  EXPECT_EQ(d->color, 2203876);
  EXPECT_EQ(d->sprite, asset_get_index("sp_discharge_core_alt"));
  EXPECT_EQ(d->color_sprite, asset_get_index("sp_discharge_glow_alt"));
  EXPECT_EQ(d->yflip, -1);
  EXPECT_EQ(d->yflip_timer, 0.033);
  // Its colour holds for its whole life.
  for (int i = 0; i < 6; ++i) frame(d);
  EXPECT_EQ(d->color, 2203876);
}

TEST_F(Beams, StaticDischargeFlipRerollsOnlyOnTheSlowMotionClock) {
  o_beam_end* a = end(100, 500);
  o_beam_end* b = end(400, 500);
  eff_spawn_static_discharge(a->id.value(), b->id.value(), 100);
  auto* d = only<eff_static_discharge>();
  SLOMO_SECONDS = 0;
  const double before = d->yflip_timer;
  for (int i = 0; i < 50; ++i) frame(d);
  EXPECT_EQ(d->yflip_timer, before);
  EXPECT_EQ(d->timer, 0);
  // At 0.01 s a step, a flip lasting 0.02..0.05 s is re-rolled every 2 to 5 draws: over 1,000
  // draws between 200 and 500 rolls, and both signs show.
  SLOMO_SECONDS = 0.01;
  int rolls = 0, minus = 0;
  for (int i = 0; i < 1000; ++i) {
    const double t = d->yflip_timer;
    frame(d);
    if (d->yflip_timer > t) ++rolls;
    if (d->yflip < 0) ++minus;
  }
  EXPECT_GE(rolls, 200);
  EXPECT_LE(rolls, 500);
  EXPECT_GT(minus, 200);
  EXPECT_LT(minus, 800);
}

TEST_F(Beams, StaticDischargeStopsAtOnceWhenAnEndIsKilled) {
  o_beam_end* a = end(100, 500);
  o_beam_end* b = end(400, 500);
  eff_spawn_static_discharge(a->id.value(), b->id.value());
  auto* d = only<eff_static_discharge>();
  for (int i = 0; i < 4; ++i) frame(d);  // halfway through its 0.4 s
  instance_destroy(b->id.value());
  const double flip_timer = d->yflip_timer;
  frame(d);
  EXPECT_FALSE(d->active());
  EXPECT_NEAR(d->timer, 0.2, 1e-9);  // no step counted without both ends
  // Drawn now, it draws nothing and so does not touch its flip.
  d->on_draw();
  EXPECT_EQ(d->yflip_timer, flip_timer);
}

TEST_F(Beams, TractorBeamLastsWhileTheDudeDashesThenFades) {
  o_beam_end* alien = end(100, 600, 0, 120, 50, 1.5);
  o_beam_end* dude = end(900, 400, 20, 100, 40, 2);
  dude->dashing = true;
  spawn_tractor_beam(alien->id.value(), dude->id.value());
  auto* beam = only<eff_tractor_beam>();
  EXPECT_EQ(beam->x, 100);
  EXPECT_EQ(beam->y, 600);
  for (int i = 0; i < 20; ++i) frame(beam);
  EXPECT_FALSE(beam->despawning);
  EXPECT_EQ(beam->width(), 1);
  EXPECT_NEAR(beam->z_caster, 120 * 0.5 * 1.5, 1e-9);
  EXPECT_NEAR(beam->z_target, 20 + 40 * 2, 1e-9);
  EXPECT_NEAR(beam->depth, -(600 + 400) / 2.0, 1e-9);
  EXPECT_NEAR(beam->stretch().xscale, point_distance(100, 510, 900, 300) / 1100, 1e-9);
  // The dash ends: the beam fades over 0.15 s, its ends still followed.
  dude->dashing = false;
  frame(beam);
  EXPECT_TRUE(beam->despawning);
  EXPECT_EQ(beam->despawn_timer, 0);
  dude->dashing = true;  // a new dash does not bring it back
  dude->x = 950;
  frame(beam);
  EXPECT_NEAR(beam->despawn_timer, 0.05, 1e-9);
  EXPECT_NEAR(beam->width(), 2.0 / 3, 1e-9);
  EXPECT_EQ(beam->x_target, 950);
  frame(beam);
  frame(beam);
  EXPECT_FALSE(beam->active());
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  // Cast again, the pooled beam starts from its create event: not fading, full width.
  instance_pools_resolve();
  o_beam_end* other = end(300, 300, 0, 100, 40, 1);
  other->dashing = true;
  spawn_tractor_beam(alien->id.value(), other->id.value());
  EXPECT_TRUE(beam->active());
  EXPECT_FALSE(beam->despawning);
  EXPECT_EQ(beam->despawn_timer, 0);
  EXPECT_TRUE(beam->target_instance.same(other->id.value()));
}

TEST_F(Beams, TractorBeamFadesAtOnceWithoutADashAndStaysWhereItsCasterDied) {
  o_beam_end* alien = end(100, 600);
  o_beam_end* dude = end(500, 600);
  spawn_tractor_beam(alien->id.value(), dude->id.value());
  auto* beam = only<eff_tractor_beam>();
  SLOMO_SECONDS = 0.075;
  frame(beam);  // not dashing: fading from the first end step, at full width
  EXPECT_TRUE(beam->despawning);
  EXPECT_EQ(beam->width(), 1);
  instance_destroy(alien->id.value());
  dude->x = 2000;
  frame(beam);
  EXPECT_NEAR(beam->width(), 0.5, 1e-9);  // halfway: half width
  EXPECT_EQ(beam->x_caster, 100);         // the last copied ends stay
  EXPECT_EQ(beam->x_target, 500);
  frame(beam);
  EXPECT_FALSE(beam->active());
}

// A dude who took his step of the frame before the alien sent him off holds his dash target but
// is not yet dashing: in the frame of the cast that counts as a dash. From the next frame only
// his dashing flag counts: a dude who still does not dash (a stun holds the dash) fades it.
TEST_F(Beams, TractorBeamCountsAHeldDashTargetAsADashOnlyInTheFrameOfTheCast) {
  for (const bool dashes_next_frame : {true, false}) {
    SCOPED_TRACE(dashes_next_frame);
    o_beam_end* alien = end(100, 600);
    o_beam_end* dude = end(500, 600);
    o_beam_end* enemy = end(2000, 600);
    dude->dash_target = enemy->id.value();
    spawn_tractor_beam(alien->id.value(), dude->id.value());
    auto* beam = only<eff_tractor_beam>();
    frame(beam);
    EXPECT_FALSE(beam->despawning);
    dude->dashing = dashes_next_frame;
    frame(beam);
    EXPECT_EQ(beam->despawning, !dashes_next_frame);
    instance_destroy(alien->id.value());
    instance_destroy(dude->id.value());
    instance_destroy(enemy->id.value());
    instance_destroy(beam->id.value());
  }
}

// The tractor beam's art lies along its whole length from its origin, centred on its axis and
// fading to its edges, so that the beam stretched between the alien and his dude joins them.
TEST_F(Beams, TheTractorBeamArtLiesAlongItsWholeLength) {
  const Value art = asset_get_index("sp_tractor_beam");
  EXPECT_EQ(sprite_get_xoffset(art), 0);
  EXPECT_EQ(sprite_get_yoffset(art), sprite_get_height(art) / 2);
  SDL_Surface* px = detail::sprite_placeholder_pixels(art.integer(), 0);
  ASSERT_NE(px, nullptr);
  auto alpha = [&](double u, double v) {
    const int x = std::min(px->w - 1, static_cast<int>(u * px->w));
    const int y = std::min(px->h - 1, static_cast<int>(v * px->h));
    return static_cast<uint32_t*>(px->pixels)[y * (px->pitch / 4) + x] >> 24;
  };
  for (double u : {0.02, 0.25, 0.5, 0.75, 0.98}) {
    EXPECT_GE(alpha(u, 0.5), 128u) << u;  // on the axis, all along
    EXPECT_LT(alpha(u, 0.0), alpha(u, 0.5)) << u;
  }
  SDL_FreeSurface(px);
}

TEST_F(Beams, TrooperLaserFollowsBothEndsWhileItNarrows) {
  o_beam_end* trooper = end(200, 700, 30, 90, 40, 3);
  o_beam_end* enemy = end(1200, 500, 0, 140, 40, 2);
  auto* laser = instance_get<eff_trooper_laser>(
      instance_create_pooled(200, 700, eff_trooper_laser_object(), "trooper_laser"));
  laser->despawn_timer = 0;
  laser->source_instance = trooper->id.value();
  laser->target_instance = enemy->id.value();
  // New from its create event it is not fading: full width while both ends stand.
  for (int i = 0; i < 5; ++i) frame(laser);
  EXPECT_EQ(laser->width_factor(), 1);
  EXPECT_NEAR(laser->z_source, 30 + 45, 1e-9);  // half the height, no scale modifier
  EXPECT_NEAR(laser->z_target, 70, 1e-9);
  EXPECT_NEAR(laser->depth, -600, 1e-9);
  // The enemy falls: the laser fades where it was; halfway it is 15 px with a 7.5 px core.
  instance_destroy(enemy->id.value());
  SLOMO_SECONDS = 0.075;
  frame(laser);
  EXPECT_TRUE(laser->despawning);
  EXPECT_EQ(laser->despawn_timer, 0);
  frame(laser);
  EXPECT_NEAR(TROOPER_LASER_WIDTH * laser->width_factor(), 15, 1e-9);
  EXPECT_NEAR(TROOPER_LASER_CORE_WIDTH * laser->width_factor(), 7.5, 1e-9);
  EXPECT_EQ(laser->x_target, 1200);
  frame(laser);
  EXPECT_FALSE(laser->active());
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
}
