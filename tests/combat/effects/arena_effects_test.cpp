// The one-shot effects on the arena and over the view: the Divine Pulse and Orbital Strike rings,
// the strike's beam, the escort marker, the tape-measure flash, the meteor's strike mark, the
// colour overlay, the lightning bolt and the Willing Flesh scene. Each runs its events as a
// frame does, on small stand-ins carrying the fields the effects read.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/eff_cleric_pulse.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/combat/effects/eff_lightning_bolt.h"
#include "src/combat/effects/eff_meteor_strike.h"
#include "src/combat/effects/eff_orbital_strike.h"
#include "src/combat/effects/eff_tape_measure_hit.h"
#include "src/combat/effects/eff_vip_escort.h"
#include "src/combat/effects/eff_willing_flesh.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/state_manager.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "src/startup/game_globals.h"
#include "src/startup/view_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/zombie_dude.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_arena_fighter : public Instance {
 public:
  Value z = 0, height = 100, radius = 40, visual_scale_modifier = 1, sprite = -1, subimage = 0,
        xdraw = 0, ydraw = 0, xscale_draw = 1, yscale_draw = 1, rotation = 0;
};

class ArenaEffects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    using F = o_arena_fighter;
    object_register<F>("o_arena_fighter",
                       {.vars = {ENGINE_VAR(F, z), ENGINE_VAR(F, height), ENGINE_VAR(F, radius),
                                 ENGINE_VAR(F, visual_scale_modifier), ENGINE_VAR(F, sprite),
                                 ENGINE_VAR(F, subimage), ENGINE_VAR(F, xdraw),
                                 ENGINE_VAR(F, ydraw), ENGINE_VAR(F, xscale_draw),
                                 ENGINE_VAR(F, yscale_draw), ENGINE_VAR(F, rotation)}});
    eff_cleric_pulse_register();
    eff_orbital_strike_beam_register();
    eff_orbital_strike_ground_register();
    eff_vip_escort_register();
    eff_tape_measure_hit_register();
    eff_meteor_strike_register();
    eff_color_overlay_register();
    eff_lightning_bolt_register();
    eff_willing_flesh_register();
    eff_willing_flesh_ghost_register();
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
    random_set_seed(3);
    SLOMO_SECONDS = 0.05;
    SECONDS_SINCE_UPDATE = 0.05;
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
    SLOMO_SECONDS = 1;
    SECONDS_SINCE_UPDATE = 1;
  }
  static o_arena_fighter* fighter(double x, double y) {
    return instance_get<o_arena_fighter>(
        instance_create_depth(x, y, -y, object_of<o_arena_fighter>()));
  }
  template <class T>
  static T* make(double x, double y) {
    return instance_get<T>(instance_create(x, y, object_of<T>()));
  }
  // The draw of an effect whose clock runs in its draw, as long as it stands.
  static void draw(Instance* e) {
    if (instance_exists(e->id.value())) e->on_draw();
  }
};

}  // namespace

TEST_F(ArenaEffects, GroundRingsReachTheirRadiusPopAndFade) {
  struct Case {
    bool cleric;
    double final_scale, maxtime, pop_from, pop_time;
  };
  // Without a registered dude type the rings fall back on the types' own default radii.
  for (const Case& c : {Case{true, 1, 0.35, 0.9, 0.15}, Case{false, 1.6, 0.3, 0.7, 0.1}}) {
    eff_ground_ring* ring = c.cleric
                                ? static_cast<eff_ground_ring*>(eff_cleric_pulse_create(10, 20))
                                : make<eff_orbital_strike_ground>(10, 20);
    const Value ring_id = ring->id.value();
    EXPECT_NEAR(ring->final_scale, c.final_scale, 1e-12);
    EXPECT_EQ(ring->maxtime, c.maxtime);
    EXPECT_EQ(ring->depth, 99994);
    // The first drawn frame is already past the pop's start, and it never dips below it.
    SLOMO_SECONDS = 0.01;
    draw(ring);
    EXPECT_NEAR(ring->size(),
                ease_out_back_sf(c.final_scale * c.pop_from, c.final_scale, 0.01 / c.pop_time),
                1e-12);
    EXPECT_GT(ring->size(), c.final_scale * c.pop_from);
    double peak = 0;
    bool was_white_before_fade = true;
    double last_color = 0;
    while (instance_exists(ring_id)) {
      draw(ring);
      if (!instance_exists(ring_id)) break;
      peak = std::max(peak, ring->size());
      if (ring->timer < c.maxtime - 0.1 - 1e-9 && ring->color() != c_white) {
        was_white_before_fade = false;
      }
      last_color = ring->color();
    }
    EXPECT_TRUE(was_white_before_fade) << c.cleric;
    EXPECT_GT(peak, c.final_scale);  // an overshoot
    EXPECT_LT(peak, c.final_scale * 1.04);
    EXPECT_LT(color_get_red(last_color), 40);  // nearly black on the frames before the end
    EXPECT_EQ(gpu_get_blendmode(), bm_normal);
  }
  // A ring at its end: black, then destroyed after that draw.
  auto* ring = make<eff_orbital_strike_ground>(0, 0);
  ring->timer = 0.29;
  SLOMO_SECONDS = 0.5;
  const Value id = ring->id.value();
  ring->on_draw();
  EXPECT_FALSE(instance_exists(id));
  // The Holy Symbol's boost widens the ring by the range multiplier, after its creation.
  eff_cleric_pulse* boosted = eff_cleric_pulse_create(0, 0);
  boosted->final_scale *= 1.5;
  SLOMO_SECONDS = 0.2;
  boosted->on_draw();
  EXPECT_NEAR(boosted->size(), 1.5, 1e-12);
}

TEST_F(ArenaEffects, OrbitalStrikeBeamShinesThenDarkensAway) {
  struct Case {
    double timer, brightness;
  };
  auto* beam = make<eff_orbital_strike_beam>(300, 600);
  EXPECT_EQ(beam->depth, -610);
  for (const Case& c :
       {Case{0, 1}, Case{0.199, 1}, Case{0.2, 1}, Case{0.225, 0.5}, Case{0.24, 0.2}}) {
    beam->timer = c.timer;
    EXPECT_NEAR(beam->brightness(), c.brightness, 1e-9) << c.timer;
  }
  // Steps of 0.05 s: shining through 0.2, gone at 0.25 before any black frame is drawn.
  beam->timer = 0;
  const Value id = beam->id.value();
  int steps = 0;
  while (instance_exists(id)) {
    beam->on_end_step();
    ++steps;
  }
  EXPECT_EQ(steps, 5);
  // One long step goes from full brightness to gone at once; two beams keep their own timers.
  auto* a = make<eff_orbital_strike_beam>(0, 0);
  auto* b = make<eff_orbital_strike_beam>(0, 0);
  SLOMO_SECONDS = 0.1;
  a->on_end_step();
  a->on_end_step();
  EXPECT_EQ(a->brightness(), 1);
  EXPECT_EQ(b->timer, 0);
  SLOMO_SECONDS = 0.06;
  const Value a_id = a->id.value();
  a->on_end_step();
  EXPECT_FALSE(instance_exists(a_id));
}

TEST_F(ArenaEffects, EscortMarkerFloatsAboveItsFighterAndSpringsIn) {
  o_arena_fighter* f = fighter(400, 700);
  f->z = 20;
  f->height = 120;
  f->radius = 60;
  f->visual_scale_modifier = 1.5;
  auto* m = make<eff_vip_escort>(400, 700);
  m->instance_target = f->id.value();
  m->on_end_step();
  EXPECT_EQ(m->x, 400);
  EXPECT_NEAR(m->y, 700 - 20 - 120 - 50 * 1.5, 1e-9);
  EXPECT_EQ(m->depth, -701);
  const double full = 0.8 * 1.5 * 60 / 75;
  m->on_draw();  // 0.05 s in: springing from half size
  EXPECT_NEAR(m->size(), full * ease_out_elastic_sf(0.5, 1, 0.05 / 0.4), 1e-12);
  for (int i = 0; i < 7; ++i) m->on_draw();
  EXPECT_NEAR(m->timer, 0.4, 1e-9);
  EXPECT_NEAR(m->size(), full, 1e-9);  // no overshoot left after 0.4 s
  // The size follows the fighter's radius and scale.
  f->radius = 30;
  f->visual_scale_modifier = 1;
  EXPECT_NEAR(m->size(), 0.8 * 30 / 75, 1e-9);
  // Its fighter gone: nothing drawn, no time counted, and the next end step removes it.
  const Value id = m->id.value();
  instance_destroy(f->id.value());
  const double t = m->timer;
  m->on_draw();
  EXPECT_EQ(m->timer, t);
  m->on_end_step();
  EXPECT_FALSE(instance_exists(id));
}

TEST_F(ArenaEffects, TapeMeasureFlashGrowsEndsAndKeepsItsAngleWhenReused) {
  o_arena_fighter* f = fighter(100, 300);
  auto* fx = instance_get<eff_tape_measure_hit>(
      instance_create_pooled(100, 300, eff_tape_measure_hit_object(), "tape_measure_fx"));
  const double angle = fx->rotation;
  fx->instance_target = f->id.value();
  fx->timer = 0;
  SLOMO_SECONDS = 0;
  for (int i = 0; i < 3; ++i) {
    fx->on_end_step();
    fx->on_draw();
  }
  EXPECT_EQ(fx->timer, 0);
  EXPECT_TRUE(fx->active());
  SLOMO_SECONDS = 0.04;
  fx->on_end_step();
  EXPECT_EQ(fx->depth, -301);
  fx->on_draw();
  EXPECT_NEAR(fx->timer, 0.04, 1e-12);
  SLOMO_SECONDS = 0.25;  // a long frame: full size at once, gone in the next end step
  fx->on_draw();
  EXPECT_EQ(fx->timer, 0.1);
  fx->on_end_step();
  EXPECT_FALSE(fx->active());
  instance_pools_resolve();
  auto* again = instance_get<eff_tape_measure_hit>(
      instance_create_pooled(0, 0, eff_tape_measure_hit_object(), "tape_measure_fx"));
  EXPECT_EQ(again, fx);
  EXPECT_EQ(again->rotation, angle);
}

// At 60 frames a second the flash's tenth of a second is six draws: its clock reaches the
// length within the tolerance, and the next end step takes it away before a seventh.
TEST_F(ArenaEffects, TapeMeasureFlashShowsForSixDrawsAtSixtyFrames) {
  auto* fx = instance_get<eff_tape_measure_hit>(
      instance_create_pooled(100, 300, eff_tape_measure_hit_object(), "tape_measure_fx"));
  fx->timer = 0;
  SLOMO_SECONDS = 1.0 / 60;
  int draws = 0;
  while (fx->active() && draws < 10) {
    fx->on_end_step();
    if (!fx->active()) break;
    fx->on_draw();
    ++draws;
  }
  EXPECT_EQ(draws, 6);
}

TEST_F(ArenaEffects, MeteorMirrorsRightOfTheViewCentre) {
  VIEW_CENTER_X = 640;
  struct Case {
    double x, xscale;
  };
  for (const Case& c : {Case{640, 1}, Case{641, -1}, Case{100, 1}}) {
    auto* m = make<eff_meteor_strike>(c.x, 500);
    EXPECT_EQ(m->image_xscale, c.xscale) << c.x;
    EXPECT_EQ(m->depth, -500);
  }
  VIEW_CENTER_X = 0;
}

TEST_F(ArenaEffects, ColourOverlayLeavesTheDrawingAlphaAtOne) {
  auto* o = make<eff_color_overlay>(0, 0);
  EXPECT_EQ(o->depth, -1000000);
  EXPECT_EQ(o->alpha, Value(1));
  EXPECT_EQ(o->color, Value(0));
  for (double a : {0.0, 0.35, 1.0}) {
    o->alpha = a;
    o->on_draw();
    EXPECT_EQ(draw_get_alpha(), 1) << a;
  }
}

TEST_F(ArenaEffects, LightningBoltStandsOnItsEnemyOnTheUiClock) {
  struct Case {
    double timer, scale;
  };
  for (const Case& c :
       {Case{0.02, 0}, Case{0.05, 0}, Case{0.1, 1.0625}, Case{0.15, 1}, Case{0.6, 1}}) {
    EXPECT_NEAR(lightning_bolt_silhouette_scale(c.timer), c.scale, 1e-12) << c.timer;
  }
  VIEW_TOP = 100;
  o_arena_fighter* near = fighter(300, 400);
  o_arena_fighter* far = fighter(600, 900);
  near->radius = 50;
  near->z = 10;
  far->radius = 140;
  auto* a = make<eff_lightning_bolt>(0, 0);
  auto* b = make<eff_lightning_bolt>(0, 0);
  EXPECT_GE(a->image_index, 0);
  EXPECT_LT(a->image_index, sprite_get_number(asset_get_index("sp_lightning_bolt")));
  a->instance_target = near->id.value();
  b->instance_target = far->id.value();
  a->on_step();
  b->on_step();
  EXPECT_EQ(a->xscale_modifier, 0.5);
  EXPECT_EQ(b->xscale_modifier, 1);
  EXPECT_NEAR(a->z, 10 + 50, 1e-12);
  EXPECT_EQ(a->depth, -1000000 - 300);
  EXPECT_LT(b->depth, a->depth);  // lower on the screen, in front
  // Slow motion does not stretch it: its clock is the UI clock's seconds.
  SLOMO_SECONDS = 0.001;
  trellaneframes_unit_start();
  TRELLANEFRAMES->seconds_delta = 0.02;
  a->on_draw();
  EXPECT_NEAR(a->timer, 0.02, 1e-12);
  // Its enemy gone, the other bolt stays and this one leaves in its next step.
  const Value a_id = a->id.value();
  instance_destroy(near->id.value());
  a->on_draw();
  EXPECT_NEAR(a->timer, 0.04, 1e-12);
  a->on_step();
  EXPECT_FALSE(instance_exists(a_id));
  b->on_step();
  EXPECT_TRUE(instance_exists(b->id.value()));
  TRELLANEFRAMES->seconds_delta = 0;
  VIEW_TOP = 0;
}

TEST_F(ArenaEffects, WillingFleshDarkensWhileItsGhostsPlay) {
  o_arena_fighter* zombie = fighter(500, 600);
  zombie->z = 0;
  zombie->height = 100;
  willing_flesh_show_revival(array_create(1, zombie->id.value()));
  ASSERT_EQ(instance_number(eff_willing_flesh_object()), 1);
  ASSERT_EQ(instance_number(eff_willing_flesh_ghost_object()), 1);
  auto* scene = instance_get<eff_willing_flesh>(instance_find(eff_willing_flesh_object(), 0));
  auto* ghost =
      instance_get<eff_willing_flesh_ghost>(instance_find(eff_willing_flesh_ghost_object(), 0));
  auto* overlay = instance_get<eff_color_overlay>(scene->overlay);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->alpha, Value(0));
  EXPECT_EQ(ghost->x, 500);
  EXPECT_EQ(ghost->y, 550);
  EXPECT_EQ(ghost->depth, -1000002);
  EXPECT_GE(ghost->altitude_start, 500);
  EXPECT_LE(ghost->altitude_start, 700);
  auto frame = [&] {
    if (instance_exists(scene->id.value())) scene->on_step();
    if (instance_exists(ghost->id.value())) ghost->on_step();
  };
  // Fading in over 0.3 s of real time, the ghost frozen in waiting; the slow battle clock does
  // not count.
  SLOMO_SECONDS = 0.0025;
  frame();
  EXPECT_NEAR(real(overlay->alpha), 0.05 / 0.3 * 0.8, 1e-9);
  for (int i = 0; i < 4; ++i) frame();
  EXPECT_EQ(ghost->state(), eff_willing_flesh_ghost::kWaiting);
  EXPECT_EQ(real(struct_cast<StateManager>(ghost->states)->timer), 0);
  frame();  // 0.3 s: holding
  EXPECT_NEAR(real(overlay->alpha), 0.8, 1e-9);
  // The ghost runs through its states while the view holds dark; it descends onto the body's
  // centre and is not drawn itself while the zombie flashes.
  std::set<int> seen;
  double last_descent = 1e9;
  bool falling = true;
  int frames = 0;
  const Value ghost_id = ghost->id.value();
  while (instance_exists(ghost_id) && frames < 200) {
    frame();
    ++frames;
    if (!instance_exists(ghost_id)) break;
    seen.insert(ghost->state());
    if (ghost->state() == eff_willing_flesh_ghost::kDescending) {
      if (ghost->altitude >= last_descent) falling = false;
      last_descent = ghost->altitude;
      EXPECT_NEAR(ghost->y, 550 - ghost->altitude, 1e-9);
    }
    if (ghost->state() == eff_willing_flesh_ghost::kFlashing) {
      EXPECT_EQ(ghost->y, 550);  // on the body's centre
      const double p = ghost->progress();
      EXPECT_NEAR(ghost->flash_alpha(), std::min(1.0, 3 * (1 - p)), 1e-12);
    }
    EXPECT_NEAR(real(overlay->alpha), 0.8, 1e-9);
  }
  EXPECT_FALSE(instance_exists(ghost_id));
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3, 4}));
  EXPECT_TRUE(falling);
  // 1.3 to 1.5 s of ghost, in frames of 0.05 s.
  EXPECT_GE(frames, 26);
  EXPECT_LE(frames, 31);
  // No ghost left: 0.15 s of fading out, then the overlay and the scene are gone.
  const Value scene_id = scene->id.value(), overlay_id = scene->overlay;
  double lowest = 1;
  int after = 0;
  while (instance_exists(scene_id) && after < 20) {
    frame();
    ++after;
    if (instance_exists(overlay_id)) lowest = std::min(lowest, real(overlay->alpha));
  }
  EXPECT_FALSE(instance_exists(scene_id));
  EXPECT_FALSE(instance_exists(overlay_id));
  EXPECT_LT(lowest, 0.3);
  EXPECT_GE(after, 4);
  EXPECT_LE(after, 6);
}

TEST_F(ArenaEffects, WillingFleshFlashPopsAndFades) {
  o_arena_fighter* zombie = fighter(0, 0);
  auto* ghost = make<eff_willing_flesh_ghost>(0, 0);
  ghost->instance_target = zombie->id.value();
  StateManager& s = *struct_cast<StateManager>(ghost->states);
  s.advance(eff_willing_flesh_ghost::kFlashing);
  struct Case {
    double timer, alpha, scale;
  };
  for (const Case& c : {Case{0, 1, 1.8}, Case{1.0 / 6, 1, ease_out_cubic_sf(1.8, 1, 2.0 / 3)},
                        Case{0.25, 1, 1}, Case{0.4, 0.6, 1}, Case{0.5, 0, 1}}) {
    s.timer = c.timer;
    s.progress = c.timer / 0.5;
    EXPECT_NEAR(ghost->flash_alpha(), c.alpha, 1e-9) << c.timer;
    EXPECT_NEAR(ghost->flash_scale(), c.scale, 1e-9) << c.timer;
  }
  s.advance(eff_willing_flesh_ghost::kAppearing);
  s.progress = 0;
  EXPECT_NEAR(ghost->ghost_scale(), 0.6, 1e-9);
  s.advance(eff_willing_flesh_ghost::kDescending);
  s.progress = 0.5;
  EXPECT_NEAR(ghost->ghost_scale(), 0.75, 1e-9);
  // Without any scene holding the view, a ghost never starts.
  for (int i = 0; i < 50; ++i) ghost->on_step();
  EXPECT_EQ(ghost->state(), eff_willing_flesh_ghost::kDescending);
}
