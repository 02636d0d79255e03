#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/combat_event_records.h"
#include "src/combat/combat_ui.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/eff_assassin_toxin.h"
#include "src/combat/effects/eff_body_backing.h"
#include "src/combat/effects/eff_cleric_pulse.h"
#include "src/combat/effects/eff_color_overlay.h"
#include "src/combat/effects/eff_combatant_body.h"
#include "src/combat/effects/eff_explosion.h"
#include "src/combat/effects/eff_ghost_body_pulse.h"
#include "src/combat/effects/eff_giblet.h"
#include "src/combat/effects/eff_healing.h"
#include "src/combat/effects/eff_mind_spike.h"
#include "src/combat/effects/eff_stunned.h"
#include "src/combat/effects/eff_taunt.h"
#include "src/combat/effects/eff_teleport_ghost.h"
#include "src/combat/instance_parsing.h"
#include "src/combat/o_all_zuvov.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/patterns/struct_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/blend_modes.h"
#include "src/graphics/camera.h"
#include "src/graphics/depths.h"
#include "src/graphics/easing_sf.h"
#include "src/graphics/layer_sprites.h"
#include "src/graphics/o_body_sprite.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/o_gameplay_camera.h"
#include "src/graphics/o_overhead_sprite.h"
#include "src/graphics/scalepop.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/graphics/picture.h"

using namespace engine;
using namespace skirmada;

namespace {

// What the effects read of a battlefield fighter.
class o_effect_test_fighter : public Instance {
 public:
  Value team = 0, z = 0, height = 100, sprite = -1, subimage = 0, xscale_draw = 1, yscale_draw = 1,
        rotation = 0, xdraw = 0, ydraw = 0, combatant_id = "c1", stun_instance = noone,
        stun_timer = 1, scale = 1, visual_scale_modifier = 1, y_offset = 0;
};

class BattleEffects : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    using F = o_effect_test_fighter;
    object_register<F>(
        "o_effect_test_fighter",
        {.vars = {ENGINE_VAR(F, team), ENGINE_VAR(F, z), ENGINE_VAR(F, height),
                  ENGINE_VAR(F, sprite), ENGINE_VAR(F, subimage), ENGINE_VAR(F, xscale_draw),
                  ENGINE_VAR(F, yscale_draw), ENGINE_VAR(F, rotation), ENGINE_VAR(F, xdraw),
                  ENGINE_VAR(F, ydraw), ENGINE_VAR(F, combatant_id), ENGINE_VAR(F, stun_instance),
                  ENGINE_VAR(F, stun_timer), ENGINE_VAR(F, scale),
                  ENGINE_VAR(F, visual_scale_modifier), ENGINE_VAR(F, y_offset)}});
    // The battle set-up recalculates the dudes over the dude fighters.
    o_combatant_register();
    o_all_zuvov_register();
    o_gameplay_register();
    // The game's camera, which the effects find by its name, and the anchors it follows.
    o_camera_anchor_register();
    o_gameplay_camera_register();
    o_overhead_sprite_register();
    o_body_sprite_register();
    o_colorfade_register();
    eff_mind_spike_register();
    eff_teleport_ghost_register();
    eff_ghost_body_pulse_register();
    eff_taunt_register();
    eff_assassin_toxin_register();
    eff_healing_register();
    eff_giblet_register();
    eff_stunned_register();
    eff_body_backing_register();
    eff_explosion_register();
    eff_color_overlay_register();
    eff_combatant_body_register();
    eff_cleric_body_pulse_register();
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
    random_set_seed(3);
    trellaneframes_unit_start();
    init_depths();
    layersprites_init();
    TRELLANEFRAMES->seconds_delta = 0.1;
    SLOMO_SECONDS = 0.1;
    FULLSCREEN_FLASHES = true;
    NUM_GIBLETS = 0;
    NUM_BLOCK_INSTANCES = 0;
    COMPRESSOR_BUS = audio_bus_create();  // giblets play their landing on a combat emitter
    for (Value* r : {&MIND_SPIKE_SPRITES, &INSTANCE_TAUNT_EFFECTS, &INSTANCE_TOXIN_SPRITES,
                     &INSTANCE_BODY_SPRITES, &INSTANCE_HEALING_EFFECTS}) {
      *r = struct_create();
    }
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
    SLOMO_SECONDS = 1;
    SPD = 1;
  }
  static Value fighter(double x = 100, double y = 200, double team = 0) {
    const Value f = instance_create_depth(x, y, 50, object_of<o_effect_test_fighter>());
    instance_get<o_effect_test_fighter>(f)->team = team;
    return f;
  }
  // The effect's End Step and Draw, as a frame runs them, and the battle object's resolve.
  template <class T>
  static void run(const Value& effect, int frames) {
    for (int i = 0; i < frames; ++i) {
      T* e = instance_get<T>(effect);
      if (!e || !e->active()) return;
      e->on_end_step();
      if (e->active()) e->on_draw();
    }
  }
  static double count(const Value& object) { return instance_number(object); }
};

// A 400 x 400 offscreen surface to draw an effect into and compare with the drawing it should
// make, pixel for pixel (needs an open renderer).
class Picture {
 public:
  Picture()
      : surface_(surface_create(400, 400)),
        pixels_(buffer_create(400 * 400 * 4, buffer_fixed, 1)) {}
  ~Picture() {
    buffer_delete(pixels_);
    surface_free(surface_);
  }
  // Clears the surface, draws into it and answers the digest of all its pixels.
  template <class F>
  std::string draw(F&& drawing) {
    surface_set_target(surface_);
    draw_clear_alpha(0, 0);
    drawing();
    surface_reset_target();
    buffer_get_surface(pixels_, surface_, 0);
    return buffer_md5(pixels_, 0, 400 * 400 * 4);
  }

 private:
  double surface_, pixels_;
};

}  // namespace

TEST_F(BattleEffects, RecordsStartEmpty) {
  for (const Value* r : {&MIND_SPIKE_SPRITES, &INSTANCE_TAUNT_EFFECTS, &INSTANCE_TOXIN_SPRITES,
                         &INSTANCE_BODY_SPRITES, &INSTANCE_HEALING_EFFECTS}) {
    EXPECT_EQ(struct_names_count(*r), 0);
  }
}

TEST_F(BattleEffects, OverheadSpriteAndReuseAfterThePoolsResolve) {
  const Value f = fighter();
  const Value sp = assets_sprite_find("sp_block");
  eff_spawn_overhead_sprite(f, sp, 255, 0.4);
  ASSERT_EQ(count(o_overhead_sprite_object()), 1);
  const Value e = instance_find(o_overhead_sprite_object(), 0);
  auto* o = instance_get<o_overhead_sprite>(e);
  EXPECT_TRUE(o->instance_target.same(f));
  EXPECT_EQ(o->scale, Value(1));
  EXPECT_EQ(o->maxtime, Value(0.4));
  EXPECT_EQ(o->color, Value(255));
  EXPECT_EQ(o->sprite_index, sp);
  // Four frames of the UI clock at 0.1 s: shown for 0.4 s, then back to its pool.
  run<o_overhead_sprite>(e, 4);
  EXPECT_TRUE(o->active());
  EXPECT_EQ(o->depth, 49);
  run<o_overhead_sprite>(e, 1);
  EXPECT_FALSE(o->active());
  // Not handed out again before the resolve: a new one is made.
  eff_spawn_overhead_sprite(f, sp, 255, 0.4, 2);
  EXPECT_EQ(count(o_overhead_sprite_object()), 1);  // the parked one is not counted
  const Value second = instance_find(o_overhead_sprite_object(), 0);
  EXPECT_FALSE(second.same(e));
  instance_pools_resolve();
  eff_spawn_overhead_sprite(f, sp, 255, 0.4);
  EXPECT_TRUE(o->active());
  EXPECT_EQ(o->timer, Value(0));
  EXPECT_EQ(o->scale, Value(1));
}

TEST_F(BattleEffects, GibletsReuseThenCreate) {
  eff_spawn_giblet(0, 0, 1);
  const Value first = instance_find(eff_giblet_object(), 0);
  instance_get<eff_giblet>(first)->explode();
  EXPECT_EQ(NUM_GIBLETS, Value(0));
  instance_pools_resolve();
  eff_spawn_giblet(300, 400, 1);
  eff_spawn_giblet(300, 400, 1);
  EXPECT_EQ(NUM_GIBLETS, Value(2));
  EXPECT_EQ(count(eff_giblet_object()), 2);
  auto* reused = instance_get<eff_giblet>(first);
  EXPECT_TRUE(reused->active());
  EXPECT_EQ(reused->x, 300);
  EXPECT_EQ(reused->bounces, Value(0));
  EXPECT_GE(reused->scale, Value(0.8));
  EXPECT_LE(reused->scale, Value(1.2));
  EXPECT_GE(reused->knock_speed, Value(400));
  EXPECT_LT(reused->knock_speed, Value(1600));
  // A giblet flies, lands and bursts on its own.
  SLOMO_SECONDS = 1.0 / 60;
  GRAVITY_PER_FRAME = real(GRAVITY) / 60;
  for (int i = 0; i < 2000 && reused->active(); ++i) reused->on_end_step();
  EXPECT_FALSE(reused->active());
  EXPECT_EQ(NUM_GIBLETS, Value(1));
}

TEST_F(BattleEffects, ColourFlashAndOverlay) {
  FULLSCREEN_FLASHES = false;
  spawn_color_flash(255);
  EXPECT_EQ(count(o_colorfade_object()), 0);
  FULLSCREEN_FLASHES = true;
  spawn_color_flash(255);
  ASSERT_EQ(count(o_colorfade_object()), 1);
  auto* fade = instance_get<o_colorfade>(instance_find(o_colorfade_object(), 0));
  EXPECT_EQ(fade->color, Value(255));
  EXPECT_EQ(fade->start_alpha, Value(1));
  EXPECT_EQ(fade->end_alpha, Value(0));
  EXPECT_EQ(fade->maxtime, Value(0.25));
  // It ends after its duration on the UI clock.
  for (int i = 0; i < 2; ++i) fade->on_draw_gui();
  EXPECT_TRUE(fade->alive());
  EXPECT_NEAR(real(fade->alpha), 1 - 0.2 / 0.25, 1e-9);
  fade->on_draw_gui();
  EXPECT_FALSE(fade->alive());
  const Value overlay = eff_spawn_color_overlay();
  auto* o = instance_get<eff_color_overlay>(overlay);
  EXPECT_EQ(o->color, Value(0));
  EXPECT_EQ(o->alpha, Value(1));
  EXPECT_EQ(o->depth, real(COLOR_OVERLAY_DEPTH));
  EXPECT_EQ(instance_get<eff_color_overlay>(eff_spawn_color_overlay(255, 0.3))->alpha, Value(0.3));
}

TEST_F(BattleEffects, BodyBacking) {
  const Value f = fighter();
  eff_spawn_body_backing(f, assets_sprite_find("sp_block"));
  const Value e = instance_find(eff_body_backing_object(), 0);
  auto* b = instance_get<eff_body_backing>(e);
  EXPECT_EQ(b->scale, Value(1));
  EXPECT_EQ(b->lifetime, Value(0.5));
  run<eff_body_backing>(e, 5);
  EXPECT_TRUE(b->active());
  run<eff_body_backing>(e, 1);
  EXPECT_FALSE(b->active());
  instance_pools_resolve();
  eff_spawn_body_backing(f, assets_sprite_find("sp_block"), 1.25, 0.35);
  EXPECT_TRUE(b->active());
  EXPECT_EQ(b->timer, Value(0));
  EXPECT_EQ(b->scale, Value(1.25));
  EXPECT_EQ(b->lifetime, Value(0.35));
}

TEST_F(BattleEffects, OnePerTargetRecords) {
  const Value dude = fighter(0, 0, 0), enemy = fighter(10, 0, 1);
  // Mind spike: nothing for a target that does not exist; the team decides its length.
  eff_spawn_mind_spike(Value::ref(RefType::Instance, 999999));
  EXPECT_EQ(count(eff_mind_spike_object()), 0);
  eff_spawn_mind_spike(dude);
  eff_spawn_mind_spike(enemy);
  auto* spike = instance_get<eff_mind_spike>(struct_get(MIND_SPIKE_SPRITES, string(dude)));
  EXPECT_EQ(spike->maxtime, Value(0.25));
  EXPECT_EQ(instance_get<eff_mind_spike>(struct_get(MIND_SPIKE_SPRITES, string(enemy)))->maxtime,
            Value(0.4));
  spike->timer = 0.1;
  eff_spawn_mind_spike(dude);
  EXPECT_EQ(spike->timer, Value(0));
  EXPECT_EQ(count(eff_mind_spike_object()), 2);
  // Taunt: one mark per target, switching its look; both calls answer it.
  const Value taunted = eff_spawn_taunt(enemy, 3, false);
  auto* mark = instance_get<eff_taunt>(taunted);
  EXPECT_EQ(mark->sprite_index, assets_sprite_find("sp_taunted"));
  EXPECT_EQ(mark->scale, Value(0.5));
  const Value taunter = eff_spawn_taunt(enemy, 0.5);
  EXPECT_TRUE(taunter.same(taunted));
  EXPECT_EQ(mark->sprite_index, assets_sprite_find("sp_taunter"));
  EXPECT_EQ(mark->scale, Value(0.8));
  EXPECT_EQ(mark->maxtime, Value(0.5));
  // It ends and leaves the record.
  run<eff_taunt>(taunted, 6);
  EXPECT_FALSE(mark->active());
  EXPECT_FALSE(struct_exists(INSTANCE_TAUNT_EFFECTS, string(enemy)));
  // Toxin: the new marker first, nothing while it lives.
  const Value marker = eff_spawn_toxin(dude);
  EXPECT_TRUE(instance_exists(marker));
  EXPECT_EQ(instance_get<eff_assassin_toxin>(marker)->stacks, Value(0));
  EXPECT_TRUE(eff_spawn_toxin(dude).is_undefined());
  // Stun: nothing for a missing target; otherwise stored on the target.
  EXPECT_TRUE(eff_spawn_stun(0, 0, Value::ref(RefType::Instance, 999999)).is_undefined());
  const Value stars = eff_spawn_stun(5, 6, dude);
  EXPECT_TRUE(instance_get<o_effect_test_fighter>(dude)->stun_instance.same(stars));
  EXPECT_EQ(instance_get<eff_stunned>(stars)->x, 5);
}

TEST_F(BattleEffects, BodySpritesAndTheBlockCount) {
  const Value f = fighter();
  const Value block = assets_sprite_find("sp_block");
  NUM_BLOCK_INSTANCES = 2;
  const Value first = eff_spawn_body_sprite(f, block, 255);
  ASSERT_TRUE(instance_exists(first));
  // The same sprite again restarts it; its colour stays.
  instance_get<o_body_sprite>(first)->timer = 0.3;
  EXPECT_TRUE(eff_spawn_body_sprite(f, block, 0, undefined, undefined, 45).is_undefined());
  EXPECT_EQ(instance_get<o_body_sprite>(first)->timer, Value(0));
  EXPECT_EQ(instance_get<o_body_sprite>(first)->color, Value(255));
  EXPECT_EQ(instance_get<o_body_sprite>(first)->rotation, Value(45));
  // Another sprite shows beside it.
  const Value other = eff_spawn_body_sprite(f, assets_sprite_find("sp_taunter"), 0, 0.2);
  EXPECT_EQ(array_length(struct_get(INSTANCE_BODY_SPRITES, string(f))), 2);
  // The block sprite gives its block back when it ends, and leaves the list.
  run<o_body_sprite>(first, 7);
  EXPECT_FALSE(instance_get<o_body_sprite>(first)->active());
  EXPECT_EQ(NUM_BLOCK_INSTANCES, Value(1));
  run<o_body_sprite>(other, 3);
  EXPECT_EQ(NUM_BLOCK_INSTANCES, Value(1));
  // The fighter's list, emptied, stays under its key.
  ASSERT_TRUE(struct_exists(INSTANCE_BODY_SPRITES, string(f)));
  EXPECT_EQ(array_length(struct_get(INSTANCE_BODY_SPRITES, string(f))), 0);
}

TEST_F(BattleEffects, HealingStacksAndReusesWithARestart) {
  const Value f = fighter();
  eff_spawn_healing(f);
  eff_spawn_healing(f, 255);
  const Value list = struct_get(INSTANCE_HEALING_EFFECTS, string(f));
  ASSERT_EQ(array_length(list), 2);
  auto* h = instance_get<eff_healing>(array_get(list, 0));
  EXPECT_EQ(h->color, Value(16777215));
  EXPECT_EQ(h->sprite, assets_sprite_find("sp_healing"));
  // The longest visual ends on the seventh draw; the end step after it parks the effect.
  run<eff_healing>(h->id.value(), 8);
  EXPECT_FALSE(h->active());
  instance_pools_resolve();
  eff_spawn_healing(f, 65280);
  EXPECT_TRUE(h->active());
  EXPECT_EQ(h->timer, Value(0));
  EXPECT_EQ(h->color, Value(65280));
}

TEST_F(BattleEffects, ExplosionsPulsesShakesAndColours) {
  const Value battle = instance_create_depth(0, 0, 0, o_gameplay_object());
  const Value camera = instance_create_depth(0, 0, 0, object_of<o_gameplay_camera>());
  eff_spawn_explosion(100, 300, 0);
  const Value pulses = instance_get<o_gameplay>(battle)->slomo_pulses;
  ASSERT_EQ(array_length(pulses), 1);
  EXPECT_EQ(array_get(pulses, 0)["duration"], Value(0.2));
  EXPECT_EQ(array_get(pulses, 0)["speed"], Value(0.1));
  EXPECT_EQ(instance_get<o_gameplay_camera>(camera)->shake, 1);
  auto* e = instance_get<eff_explosion>(instance_find(eff_explosion_object(), 0));
  EXPECT_EQ(e->depth, -500);
  EXPECT_EQ(e->scale, Value(1));
  EXPECT_EQ(e->color, Value(852463));
  // It plays its five frames (a third of a second) and returns to its pool.
  SLOMO_SECONDS = 1.0 / 60;
  int steps = 0;
  while (e->active() && steps < 100) {
    e->on_end_step();
    ++steps;
  }
  EXPECT_NEAR(steps, 20, 1);
  // No pulse, no shake; a reused one keeps its colour when none is given.
  instance_get<o_gameplay_camera>(camera)->shake = 0;
  instance_pools_resolve();
  e->color = 255;
  eff_spawn_explosion(0, 0, 0, 2, undefined, false, 0);
  EXPECT_EQ(array_length(pulses), 1);
  EXPECT_EQ(instance_get<o_gameplay_camera>(camera)->shake, 0);
  EXPECT_TRUE(e->active());
  EXPECT_EQ(e->scale, Value(2));
  EXPECT_EQ(e->color, Value(255));
  EXPECT_EQ(e->frame, Value(0));
}

TEST_F(BattleEffects, AfterImagesBodyCopiesAndPulses) {
  const Value dude = fighter(10, 20, 0), enemy = fighter(30, 40, 1);
  auto* d = instance_get<o_effect_test_fighter>(dude);
  d->xdraw = 11;
  d->ydraw = 19;
  d->xscale_draw = -1.5;
  d->sprite = assets_sprite_find("sp_block");
  eff_spawn_teleport_ghost(dude);
  eff_spawn_teleport_ghost(enemy, 255);
  auto* g0 = instance_get<eff_teleport_ghost>(instance_find(eff_teleport_ghost_object(), 0));
  auto* g1 = instance_get<eff_teleport_ghost>(instance_find(eff_teleport_ghost_object(), 1));
  EXPECT_EQ(g0->x, 11);
  EXPECT_EQ(g0->x_base, Value(10));
  EXPECT_EQ(g0->image_xscale, -1.5);
  EXPECT_EQ(g0->depth, 51);
  EXPECT_EQ(g0->show_lines, Value(true));
  EXPECT_EQ(g0->lifetime, g0->line_duration);
  EXPECT_EQ(g1->show_lines, Value(false));
  EXPECT_EQ(g1->color, Value(255));
  eff_spawn_combatant_body(dude);
  auto* body = instance_get<eff_combatant_body>(instance_find(eff_combatant_body_object(), 0));
  EXPECT_EQ(body->image_index, 1);
  EXPECT_EQ(body->image_xscale, -1.5);
  EXPECT_EQ(body->depth, -20);
  EXPECT_EQ(body->sprite_index, d->sprite);
  // Ghost pulses: a live one on the target restarts.
  eff_spawn_ghost_fx(dude);
  auto* pulse = instance_get<eff_ghost_body_pulse>(instance_find(eff_ghost_body_pulse_object(), 0));
  EXPECT_EQ(pulse->sprite_index, assets_sprite_find("sp_ghost_pulse"));
  pulse->timer = 0.2;
  eff_spawn_ghost_fx(dude);
  EXPECT_EQ(pulse->timer, Value(0));
  EXPECT_EQ(count(eff_ghost_body_pulse_object()), 1);
}

// A dude's teleport ghost: its light lines stand on his former foot point, centred on it, taller
// than wide, stretching up to 2.5 times their height and narrowing to a twentieth of their width;
// a colour gives them a rim 20 % wider.
TEST_F(BattleEffects, TheTeleportLinesRiseFromTheFootPointStretchingAndNarrowing) {
  ASSERT_TRUE(render_open_offscreen(300, 800));
  {
    const Value dude = fighter(150, 700, 0);
    auto* d = instance_get<o_effect_test_fighter>(dude);
    d->xscale_draw = -0.25;  // facing left: the lines do not lean with the facing
    d->yscale_draw = 0.25;
    eff_spawn_teleport_ghost(dude);
    auto* g = instance_get<eff_teleport_ghost>(instance_find(eff_teleport_ghost_object(), 0));
    g->ghost_duration = 0;  // the lines alone
    const Value line = assets_sprite_find("sp_teleport_line");
    const double w = sprite_get_width(line) * 0.25, h = sprite_get_height(line) * 0.25;
    EXPECT_GT(h, 1.5 * w);
    double first_width = 0;
    for (double lp : {0.0, 0.5, 0.9}) {
      g->timer = lp * 0.2;
      const skirmada::testing::LitBox box =
          skirmada::testing::lit_box(skirmada::testing::picture([&] { g->on_draw(); }));
      const double ys = ease_in_cubic_sf(1, 2.5, lp), xs = ease_in_cubic_sf(1, 0.05, lp);
      const double foot = 700 - 100 * lp * ys;
      EXPECT_NEAR(box.bottom, foot, 1.5) << lp;
      EXPECT_NEAR(box.top, foot - h * ys, 2) << lp;
      EXPECT_NEAR((box.left + box.right) / 2.0, 150, 1.5) << lp;
      EXPECT_LE(box.right - box.left, w * xs + 2) << lp;
      EXPECT_GE(box.right - box.left, 0.5 * w * xs) << lp;
      if (lp == 0) {
        first_width = box.right - box.left;
      } else if (lp == 0.9) {
        EXPECT_LT(box.right - box.left, 0.4 * first_width);
      }
    }
    // A coloured rim: the same height and foot, 20 % wider, in the colour at its edges.
    g->timer = 0.1;
    const auto white = skirmada::testing::picture([&] { g->on_draw(); });
    g->color = 255;
    const auto red = skirmada::testing::picture([&] { g->on_draw(); });
    const skirmada::testing::LitBox a = skirmada::testing::lit_box(white);
    const skirmada::testing::LitBox b = skirmada::testing::lit_box(red);
    EXPECT_EQ(a.bottom, b.bottom);
    EXPECT_NEAR(b.right - b.left, 1.2 * (a.right - a.left), 3);
    const uint32_t rim = red[static_cast<size_t>((a.top + a.bottom) / 2 * 300 + b.left + 1)];
    EXPECT_GT((rim >> 16) & 0xFF, rim & 0xFF);
  }
  render_close();
}

TEST_F(BattleEffects, Scalepop) {
  const auto linear = [](double s, double f, double p) { return s + (f - s) * p; };
  struct Case {
    double progress, expected;
  };
  for (const Case& c : {Case{0, 0.5}, Case{0.25, 0.75}, Case{0.5, 1}, Case{0.8, 1}, Case{0.95, 0.5},
                        Case{1, 0}, Case{2, 0}, Case{-1, 0.5}}) {
    EXPECT_NEAR(scalepop(c.progress, 0.5, 0.1, 0.5, 1, linear), c.expected, 1e-9) << c.progress;
  }
  // The default curve: elastic, from the start, overshooting, near the end at the grow point.
  EXPECT_NEAR(scalepop(0), 0.5, 1e-9);
  EXPECT_GT(scalepop(0.1), 1);
  EXPECT_NEAR(scalepop(0.4999999), 1, 0.0005);
}

// The toxin record outlives battles: an entry left over (its marker destroyed with its room, or
// its ids handed out again after a reset) never takes another fighter's marker, and a marker
// destroyed while it shows takes its own entry with it.
TEST_F(BattleEffects, AToxinEntryLeftOverNeverTakesAnotherFightersMarker) {
  const Value first = fighter(100, 200, 1), second = fighter(300, 200, 1);
  const Value marker = eff_spawn_toxin(first);
  ASSERT_TRUE(instance_exists(marker));
  struct_set(INSTANCE_TOXIN_SPRITES, string(second), marker);  // the stale entry
  const Value own = eff_spawn_toxin(second);
  ASSERT_TRUE(instance_exists(own));
  EXPECT_FALSE(own.same(marker));
  EXPECT_TRUE(instance_get<eff_assassin_toxin>(marker)->instance_target == first);
  EXPECT_TRUE(instance_get<eff_assassin_toxin>(own)->instance_target == second);
  EXPECT_TRUE(struct_get(INSTANCE_TOXIN_SPRITES, string(second)) == own);
  instance_destroy(own);  // as its room ends
  EXPECT_FALSE(struct_exists(INSTANCE_TOXIN_SPRITES, string(second)));
  EXPECT_TRUE(struct_get(INSTANCE_TOXIN_SPRITES, string(first)) == marker);
}

// Each toxin hit pops the marker over the middle of the body: the frame counts the stacks (two
// frames further on at full stacks with the Nebulizer), the size pops in from a quarter and
// shrinks away over the last tenth. The marker's drawing is compared with the sprite drawn where
// and how it should be.
TEST_F(BattleEffects, TheToxinMarkerShowsTheStacksOverTheMiddleOfTheBody) {
  ASSERT_TRUE(render_open_offscreen(64, 64));
  {
    const Value sprite = assets_sprite_find("sp_toxin_stacks");
    Picture drawn, expected;
    const std::string blank = drawn.draw([] {});
    struct Case {
      double stacks, max_stacks;
      bool nebulizer;
      double progress;  // after the draw
      double frame, scale;
    };
    const Case cases[] = {
        {2, 3, false, 0.6, 1, 1},
        {3, 3, false, 0.6, 2, 1},
        {3, 3, true, 0.95, 4, 0.5},
        {2, 3, true, 0.6, 1, 1},  // the Nebulizer's frames are for full stacks only
        {4, 4, true, 0.2, 5, ease_out_back_sf(0.25, 1, 0.5)},
    };
    for (const Case& c : cases) {
      const Value f = fighter(200, 300, 1);
      auto* body = instance_get<o_effect_test_fighter>(f);
      body->z = 20;
      body->height = 100;
      auto* marker = instance_get<eff_assassin_toxin>(eff_spawn_toxin(f));
      ASSERT_TRUE(marker);
      marker->stacks = c.stacks;
      marker->max_stacks = c.max_stacks;
      marker->nebulizer_owned = c.nebulizer;
      marker->timer = c.progress * real(marker->maxtime) - real(SLOMO_SECONDS);
      const std::string shown = drawn.draw([&] { marker->on_draw(); });
      const std::string meant = expected.draw([&] {
        draw_sprite_ext(sprite, c.frame, 200, 300 - 20 - 50, c.scale, c.scale, 0, 16777215, 1);
      });
      EXPECT_NE(meant, blank);
      EXPECT_EQ(shown, meant) << c.stacks << " of " << c.max_stacks;
      instance_destroy(marker->id.value());
      instance_destroy(f);
    }
    // A fighter gone between the End Step and the Draw leaves nothing drawn.
    const Value f = fighter(200, 300, 1);
    auto* marker = instance_get<eff_assassin_toxin>(eff_spawn_toxin(f));
    instance_destroy(f);
    EXPECT_EQ(drawn.draw([&] { marker->on_draw(); }), blank);
  }
  render_close();
}

// Each Divine Pulse flashes on the cleric's drawn body, additively, at his vertical drawing scale
// (a mirrored cleric gets the same flash, turned the other way), springing from 0.8 to full size,
// holding and falling to nothing; it lasts 0.35 seconds of the UI clock whatever the slow motion,
// just behind him, and then is destroyed, as it is when he is gone.
TEST_F(BattleEffects, TheClericsBodyPulseFlashesOnHisBodyForThirtyFiveHundredthsOfASecond) {
  SLOMO_SECONDS = 0.01;  // slow motion
  const Value f = fighter(200, 300);
  auto* body = instance_get<o_effect_test_fighter>(f);
  body->xdraw = 210;
  body->ydraw = 240;
  body->yscale_draw = 0.8;
  body->xscale_draw = -0.8;
  body->rotation = 20;
  ASSERT_TRUE(render_open_offscreen(64, 64));
  {
    Picture drawn, expected;
    const std::string blank = drawn.draw([] {});
    const Value sprite = assets_sprite_find("sp_cleric_body_pulse");
    TRELLANEFRAMES->seconds_delta = 0.035;
    // progress after the draw, the pop scale
    const std::pair<double, double> cases[] = {
        {0.1, ease_out_elastic_sf(0.8, 1, 0.5)}, {0.5, 1}, {0.95, 0.5}};
    for (const auto& [progress, scale] : cases) {
      eff_cleric_body_pulse* e = eff_cleric_body_pulse_create(f);
      EXPECT_DOUBLE_EQ(e->x, 200);
      e->timer = progress * 0.35 - 0.035;
      const std::string shown = drawn.draw([&] { e->on_draw(); });
      const std::string meant = expected.draw([&] {
        blend_additive();
        draw_sprite_ext(sprite, 0, 210, 240, 0.8 * scale, 0.8 * scale, -20, 16777215, 1);
        blend_normal();
      });
      EXPECT_NE(meant, blank);
      EXPECT_EQ(shown, meant) << progress;
      instance_destroy(e->id.value());
    }
  }
  render_close();
  // Its life: four frames of 0.1 s on the UI clock, then destroyed, not pooled.
  TRELLANEFRAMES->seconds_delta = 0.1;
  eff_cleric_body_pulse* e = eff_cleric_body_pulse_create(f);
  const Value pulse = e->id.value();
  run<eff_cleric_body_pulse>(pulse, 4);
  EXPECT_TRUE(instance_exists(pulse));
  EXPECT_EQ(e->depth, body->depth + 1);
  run<eff_cleric_body_pulse>(pulse, 1);
  EXPECT_FALSE(instance_exists(pulse));
  EXPECT_EQ(count(eff_cleric_body_pulse_object()), 0);
  EXPECT_EQ(instance_get_from_pool("i_cbpulse"), Value(noone));
  // A cleric gone: the flash ends at its next End Step.
  const Value other = eff_cleric_body_pulse_create(f)->id.value();
  instance_destroy(f);
  run<eff_cleric_body_pulse>(other, 1);
  EXPECT_FALSE(instance_exists(other));
}

TEST_F(BattleEffects, TheBattleObjectResetsRecordsAndResolvesPools) {
  room_register("rm_effects_test", 1000, 1000, {});
  const Value f = fighter();
  eff_spawn_taunt(f, 1);
  eff_spawn_body_sprite(f, assets_sprite_find("sp_block"), 0);
  eff_spawn_toxin(f);
  NUM_GIBLETS = 4;
  NUM_BLOCK_INSTANCES = 3;
  const Value battle = instance_create_depth(0, 0, 0, o_gameplay_object());
  EXPECT_EQ(struct_names_count(INSTANCE_TAUNT_EFFECTS), 0);
  EXPECT_EQ(struct_names_count(INSTANCE_BODY_SPRITES), 0);
  EXPECT_EQ(struct_names_count(INSTANCE_TOXIN_SPRITES), 1);  // kept from battle to battle
  EXPECT_EQ(NUM_GIBLETS, Value(0));
  EXPECT_EQ(NUM_BLOCK_INSTANCES, Value(0));
  // An effect returned in one frame is handed out again from the next on.
  eff_spawn_overhead_sprite(f, -1, 0, 0.1);
  auto* o = instance_get<o_overhead_sprite>(instance_find(o_overhead_sprite_object(), 0));
  instance_destroy(f);
  game_frame();
  EXPECT_FALSE(o->active());
  game_frame();  // the battle object's begin step resolved the pools
  eff_spawn_overhead_sprite(fighter(), -1, 0, 0.1);
  EXPECT_TRUE(o->active());
  // The end of the battle room.
  eff_spawn_taunt(instance_find(object_of<o_effect_test_fighter>(), 0), 1);
  ds_list_add(LIVING_ENEMY_INSTANCES, f);
  struct_set(LIVING_ENEMY_INSTANCES_BY_TYPE, "beast", array_create(1, f));
  instance_get<o_gameplay>(battle)->on_room_end();
  EXPECT_EQ(struct_names_count(INSTANCE_TAUNT_EFFECTS), 0);
  // The enemies go with the room without their destroy event: no list keeps naming them.
  EXPECT_EQ(ds_list_size(LIVING_ENEMY_INSTANCES), 0);
  EXPECT_EQ(struct_names_count(LIVING_ENEMY_INSTANCES_BY_TYPE), 0);
}

TEST_F(BattleEffects, TheBattleObjectRecyclesTheCombatEventRecordsEveryFrame) {
  room_register("rm_effects_test", 1000, 1000, {});
  instance_create_depth(0, 0, 0, o_gameplay_object());
  ds_list_clear(DAMAGE_INFO_POOL);
  ds_list_clear(DAMAGE_INFO_TO_POOL);
  auto take = [] {
    return constructor_get_pooled<DamageInfo>(DAMAGE_INFO_POOL, DAMAGE_INFO_TO_POOL);
  };
  const Value first = take();
  const Value second = take();  // within the frame, a record of its own
  EXPECT_FALSE(second.same(first));
  game_frame();
  EXPECT_EQ(ds_list_size(DAMAGE_INFO_TO_POOL), 0);
  ASSERT_EQ(ds_list_size(DAMAGE_INFO_POOL), 2);
  // The next frame's hits reuse them, the most recent first, instead of building new ones.
  EXPECT_TRUE(take().same(second));
  EXPECT_TRUE(take().same(first));
  ds_list_clear(DAMAGE_INFO_TO_POOL);
}

TEST_F(BattleEffects, PooledEffectsComeBackOnlyInTheNextFrameLastInFirstOut) {
  room_register("rm_effects_test", 1000, 1000, {});
  const Value battle = instance_create_depth(0, 0, 0, o_gameplay_object());
  auto spawned = [] {
    eff_spawn_explosion(10, 20, 0, undefined, undefined, false, 0);
    return instance_find(eff_explosion_object(), instance_number(eff_explosion_object()) - 1);
  };
  const Value a = spawned(), b = spawned();
  auto* ea = instance_get<eff_explosion>(a);
  ea->scale_modifier_end = 1.5;  // set only by the create event
  ea->color = 255;
  // Frame N: both park; a spawn in the same frame makes a third instance.
  instance_add_to_pool(a, "explosions", true);
  instance_add_to_pool(b, "explosions", true);
  EXPECT_FALSE(ea->active());
  const Value c = spawned();
  EXPECT_NE(c, a);
  EXPECT_NE(c, b);
  EXPECT_EQ(instance_number(eff_explosion_object()), 1);  // parked ones are not counted
  // Frame N+1: the battle object's begin step made them available; the last parked comes first.
  game_frame();
  eff_spawn_explosion(30, 40, 5, undefined, undefined, false, 0);
  EXPECT_TRUE(instance_get<eff_explosion>(b)->active());
  EXPECT_FALSE(ea->active());
  eff_spawn_explosion(50, 60, 5, undefined, undefined, false, 0);
  EXPECT_TRUE(ea->active());
  EXPECT_EQ(instance_number(eff_explosion_object()), 3);
  // Reused: no create event ran, what the spawner does not set is kept, the rest is new.
  EXPECT_EQ(ea->scale_modifier_end, Value(1.5));
  EXPECT_EQ(ea->color, Value(255));
  EXPECT_EQ(ea->x, 50);
  EXPECT_EQ(ea->frame, Value(0));
  // Without the flag the instance is destroyed, never parked.
  instance_add_to_pool(a, "explosions", false);
  EXPECT_FALSE(instance_exists(a));
  // A new battle starts with empty pools, registries and counters.
  instance_add_to_pool(b, "explosions", true);
  game_frame();
  NUM_HIT_INSTANCES = 7;
  struct_set(INSTANCE_FORCEFIELDS, "x", 1);
  instance_destroy(battle);  // its clean-up empties the pools
  combat_ui_despawn();       // and the battle room's end takes its HUD
  instance_create_depth(0, 0, 0, o_gameplay_object());
  EXPECT_EQ(instance_get_from_pool("explosions"), Value(noone));
  EXPECT_EQ(NUM_HIT_INSTANCES, Value(0));
  for (const Value* r : {&INSTANCE_TAUNT_EFFECTS, &MIND_SPIKE_SPRITES, &INSTANCE_FORCEFIELDS,
                         &INSTANCE_HEALING_EFFECTS}) {
    EXPECT_EQ(struct_names_count(*r), 0);
  }
}

TEST_F(BattleEffects, AnIdenticalHealingWithinAQuarterSecondAbsorbsTheCall) {
  struct Case {
    const char* what;
    double first_timer;  // effect time the first healing has run when the second call comes
    double second_color;
    bool second_sprite_other;
    int effects;
  };
  const Case cases[] = {
      {"same, 0.1 s later", 0.1, 16777215, false, 1},
      {"same, exactly 0.25 s later", 0.25, 16777215, false, 1},
      {"same, 0.3 s later", 0.3, 16777215, false, 2},
      {"another colour at once", 0, 255, false, 2},
      {"another sprite at once", 0, 16777215, true, 2},
  };
  for (const Case& c : cases) {
    const Value f = fighter();
    eff_spawn_healing(f);
    const Value list = struct_get(INSTANCE_HEALING_EFFECTS, string(f));
    ASSERT_EQ(array_length(list), 1) << c.what;
    instance_get<eff_healing>(array_get(list, 0))->timer = c.first_timer;
    eff_spawn_healing(f, c.second_color,
                      c.second_sprite_other ? assets_sprite_find("sp_burger") : undefined);
    EXPECT_EQ(array_length(struct_get(INSTANCE_HEALING_EFFECTS, string(f))), c.effects) << c.what;
  }
  // A healing that ended (back in its pool) absorbs nothing, though its entry may linger.
  const Value f = fighter();
  eff_spawn_healing(f);
  auto* h =
      instance_get<eff_healing>(array_get(struct_get(INSTANCE_HEALING_EFFECTS, string(f)), 0));
  instance_deactivate_object(h->id.value());
  eff_spawn_healing(f);
  EXPECT_EQ(array_length(struct_get(INSTANCE_HEALING_EFFECTS, string(f))), 2);
}

TEST_F(BattleEffects, GhostPulsesAreOnePerTargetAndSprite) {
  const Value a = fighter(0, 0), b = fighter(50, 0);
  const Value other = assets_sprite_find("sp_block");
  eff_spawn_ghost_fx(a);
  eff_spawn_ghost_fx(a, other);  // another sprite: a second pulse
  eff_spawn_ghost_fx(b);         // another target: a third
  EXPECT_EQ(count(eff_ghost_body_pulse_object()), 3);
  // Each call again restarts only its own pulse.
  with<eff_ghost_body_pulse>(eff_ghost_body_pulse_object(),
                             [](eff_ghost_body_pulse& p) { p.timer = 0.2; });
  eff_spawn_ghost_fx(a, other);
  EXPECT_EQ(count(eff_ghost_body_pulse_object()), 3);
  int restarted = 0;
  with<eff_ghost_body_pulse>(eff_ghost_body_pulse_object(), [&](eff_ghost_body_pulse& p) {
    if (p.timer == Value(0)) {
      ++restarted;
      EXPECT_EQ(p.sprite_index, other);
      EXPECT_TRUE(p.instance_target.same(a));
    }
  });
  EXPECT_EQ(restarted, 1);
}

TEST_F(BattleEffects, BodyBackingShapeOverItsLife) {
  struct Case {
    double progress, x, y;
  };
  // Scale 2: from 0.7 and 1.5 of it toward it, held, then shrinking to nothing.
  const double springing = ease_out_elastic_sf(0.7, 1, 0.5);
  const Case cases[] = {
      {0, 1.4, 3},  {0.35, springing * 2, ease_out_elastic_sf(1.5, 1, 0.5) * 2},
      {0.75, 2, 2}, {0.9, 2, 2},
      {0.95, 1, 1}, {1, 0, 0},
      {1.5, 0, 0},
  };
  for (const Case& c : cases) {
    const BodyBackingScales s = eff_body_backing_scales(c.progress, 2);
    EXPECT_NEAR(s.x, c.x, 1e-9) << c.progress;
    EXPECT_NEAR(s.y, c.y, 1e-9) << c.progress;
  }
  // Both curves overshoot: narrow-and-tall springs past the natural shape.
  EXPECT_GT(springing, 1);
  // Near the end of the pop-in both are back at the scale.
  EXPECT_NEAR(eff_body_backing_scales(0.7, 1).x, 1, 0.001);
  EXPECT_NEAR(eff_body_backing_scales(0.7, 1).y, 1, 0.001);
}

TEST_F(BattleEffects, BodyBackingRunsOnTheUiClockAndFlickersOnTheGameClock) {
  const Value f = fighter();
  auto* target = instance_get<o_effect_test_fighter>(f);
  // Deep slow motion does not lengthen its life: five UI frames of 0.1 s.
  SLOMO_SECONDS = 0.001;
  SPD = 0.01;
  eff_spawn_body_backing(f, assets_sprite_find("sp_block"));
  const Value e = instance_find(eff_body_backing_object(), 0);
  auto* b = instance_get<eff_body_backing>(e);
  target->depth = 70;
  run<eff_body_backing>(e, 1);
  EXPECT_EQ(b->depth, 71);  // just behind the fighter, wherever it moves
  target->depth = 20;
  run<eff_body_backing>(e, 4);
  EXPECT_EQ(b->depth, 21);
  EXPECT_TRUE(b->active());
  run<eff_body_backing>(e, 1);
  EXPECT_FALSE(b->active());
  // While the game stands still the mirror never flips; at a chance of 20 a second over a 0.1 s
  // game frame it flips every frame.
  instance_pools_resolve();
  SPD = 0;
  SLOMO_SECONDS = 0;
  eff_spawn_body_backing(f, assets_sprite_find("sp_block"), 1, 100);
  const Value mirror = b->xscale;
  for (int i = 0; i < 20; ++i) b->on_draw();
  EXPECT_EQ(b->xscale, mirror);
  SPD = 1;
  SLOMO_SECONDS = 0.1;
  for (int i = 1; i <= 3; ++i) {
    b->on_draw();
    EXPECT_EQ(b->xscale, i % 2 ? -mirror : mirror) << i;
  }
  // A fighter that is gone ends it at the next end step; a lifetime of 0 at the first.
  instance_destroy(f);
  b->on_draw();
  b->on_end_step();
  EXPECT_FALSE(b->active());
  const Value g = fighter();
  eff_spawn_body_backing(g, assets_sprite_find("sp_block"), 1, 0);
  const Value zero = instance_find(eff_body_backing_object(), 0);
  instance_get<eff_body_backing>(zero)->on_end_step();
  EXPECT_FALSE(instance_get<eff_body_backing>(zero)->active());
}

TEST_F(BattleEffects, ExplosionsMirrorHalfTheTimeAndTurnAnyWholeDegree) {
  int mirrored = 0, lowest = 360, highest = 0;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    eff_spawn_explosion(0, 0, 0, 1, undefined, false, 0);
    auto* e = instance_get<eff_explosion>(instance_find(eff_explosion_object(), 0));
    if (e->xscale == Value(-1)) ++mirrored;
    EXPECT_TRUE(e->xscale == Value(-1) || e->xscale == Value(1));
    const double r = real(e->rotation);
    EXPECT_EQ(r, std::floor(r));
    lowest = std::min(lowest, static_cast<int>(r));
    highest = std::max(highest, static_cast<int>(r));
    instance_add_to_pool(e->id.value(), "explosions", true);
    instance_pools_resolve();
  }
  EXPECT_NEAR(mirrored, n / 2, n * 0.05);
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, 360);
}

// Every spawner that takes a fighter, called for one that is gone: none raises an error. The mind
// spike and the stun check their fighter and spawn nothing; the teleport ghost and the body copy
// run within the fighter, so nothing happens either; every other one configures its effect all
// the same, and the effect, finding no target to follow, ends in its next frame.
TEST_F(BattleEffects, EverySpawnerTakesAGoneFighterWithoutAnError) {
  struct Case {
    const char* spawner;
    std::function<void(const Value&)> spawn;
    Value object;
    bool configured;
  };
  const Value sprite_ = assets_sprite_find("sp_block");
  const Value white = 16777215;
  const std::vector<Case> cases = {
      {"overhead sprite", [&](const Value& t) { eff_spawn_overhead_sprite(t, sprite_, white, 1); },
       o_overhead_sprite_object(), true},
      {"mind spike", [](const Value& t) { eff_spawn_mind_spike(t); }, eff_mind_spike_object(),
       false},
      {"teleport ghost", [](const Value& t) { eff_spawn_teleport_ghost(t); },
       eff_teleport_ghost_object(), false},
      {"ghost pulse", [](const Value& t) { eff_spawn_ghost_fx(t); }, eff_ghost_body_pulse_object(),
       true},
      {"taunt", [](const Value& t) { eff_spawn_taunt(t, 0.5); }, eff_taunt_object(), true},
      {"toxin", [](const Value& t) { eff_spawn_toxin(t); }, eff_assassin_toxin_object(), true},
      {"body sprite", [&](const Value& t) { eff_spawn_body_sprite(t, sprite_, white); },
       o_body_sprite_object(), true},
      {"healing", [](const Value& t) { eff_spawn_healing(t); }, eff_healing_object(), true},
      {"stun", [](const Value& t) { eff_spawn_stun(10, 20, t); }, eff_stunned_object(), false},
      {"body backing", [&](const Value& t) { eff_spawn_body_backing(t, sprite_); },
       eff_body_backing_object(), true},
      {"body copy", [](const Value& t) { eff_spawn_combatant_body(t); },
       eff_combatant_body_object(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spawner);
    const Value gone = fighter(300, 400);
    instance_destroy(gone);
    ASSERT_FALSE(instance_exists(gone));
    EXPECT_NO_THROW(c.spawn(gone));
    EXPECT_EQ(count(c.object), c.configured ? 1 : 0);
    if (!c.configured) continue;
    const Value effect = instance_find(c.object, 0);
    EXPECT_TRUE(instance_get(effect)->get("instance_target").same(gone));
    // Its next frame: the step events and the draw, while it still runs.
    Instance* e = instance_get(effect);
    EXPECT_NO_THROW({
      for (void (Instance::*event)() : {&Instance::on_begin_step, &Instance::on_step,
                                        &Instance::on_end_step, &Instance::on_draw}) {
        if (e->active()) (e->*event)();
      }
    });
    EXPECT_FALSE(e->active()) << "the effect still runs with no target";
  }
}
