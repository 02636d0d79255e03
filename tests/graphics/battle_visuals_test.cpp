// The battle's small visuals: rising popup texts, blood splatters and blood bursts, smoke arcs,
// rings and lines, slow-motion pulses and flash markers, developer markers, and the blink,
// flash, shake and squish animations effect objects keep in their own variables.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/graphics/render.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/eff_particle_bursts.h"
#include "src/combat/effects/eff_shadowy_funnel_particles.h"
#include "src/combat/effects/eff_shrinking_particles.h"
#include "src/combat/effects/eff_smoke.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/debug_markers.h"
#include "src/graphics/decals.h"
#include "src/graphics/eff_create_blood_splatter.h"
#include "src/graphics/eff_popuptext.h"
#include "src/graphics/effect_wobbles.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/graphics/visual_effects.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/registration_table.h"
#include "src/zuvov/lich.h"
#include "tests/graphics/tracked_particles.h"
#include "tests/support/engine_error_text.h"

using namespace engine;
using namespace skirmada;

namespace {

// An instance to keep the animations' variables.
class o_wobbly : public Instance {};

// A room with the particle master, the clocks at one sixtieth of a second a frame, and every
// drawn particle collected.
class BattleVisuals : public ::testing::Test {
 protected:
  // What TearDown puts back is kept first: it runs also after a SetUp that failed.
  void SetUp() override {
    kept_ = {SPD, SLOMO_SECONDS, SECONDS_SINCE_UPDATE, POPUP_TEXT_ENABLED, GORE};
    engine_reset();
    registration_table_run();
    wobbly = object_register<o_wobbly>("o_wobbly_test");
    game_start(room_register("rm_battle_visuals_test", 2048, 2048));
    instance_create(o_ql_particle_master_object());
    SPD = 1;
    SLOMO_SECONDS = 1.0 / 60;
    SECONDS_SINCE_UPDATE = 1.0 / 60;
    particles_set_draw_hook([this](std::span<const ParticleDrawItem> items) {
      drawn.insert(drawn.end(), items.begin(), items.end());
    });
  }
  void TearDown() override {
    particles_set_draw_hook(nullptr);
    SPD = kept_[0];
    SLOMO_SECONDS = kept_[1];
    SECONDS_SINCE_UPDATE = kept_[2];
    POPUP_TEXT_ENABLED = kept_[3];
    GORE = kept_[4];
    engine_reset();
  }
  // Every tracked system's particles as drawn now.
  std::vector<ParticleDrawItem> draw_tracked() {
    drawn.clear();
    const Value master = instance_find(o_ql_particle_master_object(), 0);
    const Value list = variable_instance_get(master, "pt_systems_list");
    const Value systems = variable_instance_get(master, "pt_systems");
    for (const Value& key : array_items(list)) {
      part_system_drawit(struct_get(systems, engine::string(key))["particle_system"]);
    }
    return drawn;
  }
  static double tracked_systems() {
    const Value master = instance_find(o_ql_particle_master_object(), 0);
    return array_length(variable_instance_get(master, "pt_systems_list"));
  }
  // The engine system of the tracked record at place i (from the end when negative).
  static Value tracked_system(double i) {
    const Value master = instance_find(o_ql_particle_master_object(), 0);
    const Value list = variable_instance_get(master, "pt_systems_list");
    const Value key = list.at(static_cast<int64_t>(i < 0 ? array_length(list) + i : i));
    return struct_get(variable_instance_get(master, "pt_systems"),
                      engine::string(key))["particle_system"];
  }
  // One system's particles as drawn now.
  std::vector<ParticleDrawItem> draw_system(const Value& ps) {
    drawn.clear();
    part_system_drawit(ps);
    return drawn;
  }
  std::vector<ParticleDrawItem> drawn;
  std::vector<Value> kept_;
  Value wobbly;
};

TEST_F(BattleVisuals, PopupTextIsOffWithTheSettingAndDrawsNothingFromTheGenerator) {
  POPUP_TEXT_ENABLED = false;
  random_set_seed(7);
  spawn_popup_text("12", 100, 100);
  const double next = random(1);
  random_set_seed(7);
  EXPECT_EQ(random(1), next);
  EXPECT_EQ(instance_number(eff_popuptext_object()), 0);
}

TEST_F(BattleVisuals, PopupTextJittersRisesAndGoesAtItsLifetime) {
  POPUP_TEXT_ENABLED = true;
  spawn_popup_text("12", 400, 300);
  spawn_popup_text("Miss!", 400, 300, undefined, undefined, undefined, undefined);
  spawn_popup_text("7", 400, 300, 25, 255, 1, 1.3);
  ASSERT_EQ(instance_number(eff_popuptext_object()), 3);
  auto* a = instance_get<eff_popuptext>(instance_find(eff_popuptext_object(), 0));
  auto* b = instance_get<eff_popuptext>(instance_find(eff_popuptext_object(), 1));
  auto* c = instance_get<eff_popuptext>(instance_find(eff_popuptext_object(), 2));
  for (auto* p : {a, b, c}) {
    EXPECT_LE(std::abs(p->x - 400), 30);
    EXPECT_LE(std::abs(p->y - 300), 30);
    EXPECT_DOUBLE_EQ(p->depth, 10);
  }
  EXPECT_NE(a->x, b->x);  // each draws its own jitter
  // The spawner's defaults, not the object's: 0.6 s, white, at the ground, scale 1.
  EXPECT_EQ(b->lifetime, Value(0.6));
  EXPECT_EQ(b->color, Value(16777215));
  EXPECT_EQ(b->z, Value(0));
  EXPECT_EQ(b->scale, Value(1));
  EXPECT_EQ(b->text, Value("Miss!"));
  EXPECT_EQ(c->z, Value(25));
  EXPECT_EQ(c->color, Value(255));
  EXPECT_EQ(c->lifetime, Value(1));
  EXPECT_EQ(c->scale, Value(1.3));
  const Value first = a->id.value(), last = c->id.value();
  // 0.6 s at a sixtieth a frame: 36 drawn frames, rising 50 pixels a second.
  game_frames(35);
  ASSERT_TRUE(instance_exists(first));
  EXPECT_NEAR(real(a->z), 50 * 35.0 / 60, 1e-9);
  game_frames(1);
  EXPECT_FALSE(instance_exists(first));
  EXPECT_TRUE(instance_exists(last));
  // In slow motion the battle clock, and the popup, run at half pace.
  SLOMO_SECONDS = 1.0 / 120;
  game_frames(47);
  EXPECT_TRUE(instance_exists(last));
  game_frames(1);
  EXPECT_FALSE(instance_exists(last));
}

// A digest of a decal cell's pixels.
std::string cell_pixels(const std::string& key) {
  auto* c = struct_cast<DecalSurfaceInfo>(struct_get(DECAL_SURFACES, key));
  if (!c) return "";
  const double size = 1024.0 * 1024 * 4;
  const double b = buffer_create(size, buffer_fixed, 1);
  buffer_get_surface(b, real(c->surface), 0);
  const std::string digest = buffer_md5(b, 0, size);
  buffer_delete(b);
  return digest;
}

TEST_F(BattleVisuals, BloodSplattersPaintTheGoreOrGoreFreeSpriteMirroredAtRandom) {
  ASSERT_TRUE(render_open_offscreen(64, 64));
  // Two seeds whose splatters face opposite ways.
  std::vector<double> seeds;
  std::set<double> mirrors;
  for (double seed = 1; seed <= 40 && seeds.size() < 2; ++seed) {
    random_set_seed(seed);
    irandom(3);
    if (mirrors.insert(real(choose({-1, 1}))).second) seeds.push_back(seed);
  }
  ASSERT_EQ(seeds.size(), 2u);
  std::set<std::string> pictures;
  for (const bool gore : {true, false}) {
    SCOPED_TRACE(gore);
    GORE = gore;
    const Value sprite =
        assets_sprite_find(gore ? "sp_blood_splatter" : "sp_blood_splatter_nogore");
    for (const double seed : seeds) {
      decals_cleanup();
      random_set_seed(seed);
      eff_create_blood_splatter(-1, 500, 1.5);
      EXPECT_TRUE(struct_exists(DECAL_SURFACES, "-1_0"));
      EXPECT_TRUE(struct_exists(DECAL_SURFACES, "0_0"));
      const std::string painted = cell_pixels("-1_0");
      pictures.insert(painted);
      // The same frame and mirror stamped straight onto the floor.
      decals_cleanup();
      random_set_seed(seed);
      const double image = irandom(sprite_get_number(sprite) - 1);
      decal_draw(sprite, image, -1, 500, 1.5, real(choose({-1, 1})));
      EXPECT_EQ(painted, cell_pixels("-1_0"));
    }
  }
  EXPECT_EQ(pictures.size(), 4u);  // two sprites, each both ways round
  decals_cleanup();
  render_close();
}

TEST_F(BattleVisuals, BloodBurstsThrowTheGoreOrGoreFreeParticles) {
  for (const bool gore : {true, false}) {
    SCOPED_TRACE(gore);
    GORE = gore;
    qlpt_purge_all();
    eff_blood_particles_spawn(300, 400, 15, 0.75);
    eff_blood_particles_spawn(300, 400);
    const auto items = draw_tracked();
    ASSERT_EQ(items.size(), 35u);
    const Value sprite = assets_sprite_find(gore ? "sp_particle_gore" : "sp_particle_nogore");
    for (const auto& p : items) {
      EXPECT_EQ(p.sprite, sprite);
      EXPECT_LE(p.xscale, 1 + 1e-9);
    }
    // The first burst's sizes lie within 0.6 x 0.75 to 0.75.
    for (size_t i = 0; i < 15; ++i) {
      EXPECT_GE(items[i].xscale, 0.45 - 1e-9);
      EXPECT_LE(items[i].xscale, 0.75 + 1e-9);
    }
  }
  SPD = 0;
  qlpt_purge_all();
  eff_blood_particles_spawn(300, 400);
  EXPECT_EQ(tracked_systems(), 0);
}

TEST_F(BattleVisuals, SmokeArcsEmitOnePuffPerDirectionStep) {
  struct Case {
    double from, to;
    int least, most;
  } cases[] = {{80, 110, 3, 4}, {90, 90, 1, 1}, {120, 100, 0, 0}, {0, 359, 30, 45}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    qlpt_purge_all();
    eff_smoke_spawn_arc(500, 500, 40, c.from, c.to, 0, 32768, 1000, 1);
    EXPECT_EQ(tracked_systems(), 1);
    const auto puffs = draw_tracked();
    EXPECT_GE(static_cast<int>(puffs.size()), c.least);
    EXPECT_LE(static_cast<int>(puffs.size()), c.most);
    for (const auto& p : puffs) {
      EXPECT_EQ(p.sprite, assets_sprite_find("sp_particle_smoke"));
      EXPECT_EQ(p.colour, 32768);
      EXPECT_DOUBLE_EQ(p.x, 500);
      EXPECT_DOUBLE_EQ(p.y, 460);  // lifted by z
      EXPECT_FALSE(p.additive);
    }
  }
  SPD = 0;
  qlpt_purge_all();
  eff_smoke_spawn_arc(500, 500, 0, 80, 110, 0, 0, 1000, 1);
  EXPECT_EQ(tracked_systems(), 0);
}

TEST_F(BattleVisuals, SmokeRingsSpaceTheirPuffsAndSplitThemFrontAndBack) {
  // Radius and speed 0: no circumference, one puff every 10.8 to 12 degrees, 30 to 34 in all.
  eff_smoke_spawn_ground_ring(600, 800, 0, 0, 0, 0, 1);
  EXPECT_EQ(tracked_systems(), 2);
  auto puffs = draw_tracked();
  EXPECT_GE(puffs.size(), 30u);
  EXPECT_LE(puffs.size(), 34u);
  // A large ring: never closer than 2 degrees, 180 to 200 puffs.
  qlpt_purge_all();
  eff_smoke_spawn_ground_ring(600, 800, 0, 5000, 0, 1000, 1);
  puffs = draw_tracked();
  EXPECT_GE(puffs.size(), 180u);
  EXPECT_LE(puffs.size(), 200u);
  // A ring on an ellipse of 0.6 its width: puffs start within 100 across and 60 up and down.
  qlpt_purge_all();
  eff_smoke_spawn_ground_ring(600, 800, 20, 100, 16776960, 1000, 1);
  puffs = draw_tracked();
  double widest = 0, tallest = 0;
  for (const auto& p : puffs) {
    widest = std::max(widest, std::abs(p.x - 600));
    tallest = std::max(tallest, std::abs(p.y - 780));
    EXPECT_LE(std::hypot((p.x - 600) / 100, (p.y - 780) / 60), 1 + 1e-6);
  }
  EXPECT_NEAR(widest, 100, 1e-6);  // the first puff at 0 degrees
  EXPECT_GT(tallest, 50);
  // Standing still: only a ring told to show even then.
  SPD = 0;
  qlpt_purge_all();
  eff_smoke_spawn_ground_ring(600, 800, 0, 50, 0, 1000, 1);
  EXPECT_EQ(tracked_systems(), 0);
  eff_smoke_spawn_ground_ring(600, 800, 0, 50, 0, 1000, 1, true, 0.3);
  EXPECT_EQ(tracked_systems(), 2);
  EXPECT_GE(draw_tracked().size(), 2u);
}

TEST_F(BattleVisuals, SmokeLinesPutAPuffAtEachSpacingBothEndsIncluded) {
  eff_smoke_spawn_line(0, 100, 100, 300, 100, 0);  // 200 long, 50 apart
  EXPECT_EQ(tracked_systems(), 5);
  const auto puffs = draw_tracked();
  ASSERT_EQ(puffs.size(), 5u);
  std::set<double> xs;
  for (const auto& p : puffs) xs.insert(std::round(p.x * 1000) / 1000);
  EXPECT_EQ(xs, (std::set<double>{100, 150, 200, 250, 300}));
  const Value pair = eff_smoke_create_ps(0, true, 20, 40, false);
  ASSERT_EQ(array_length(pair), 2);
  // Without auto_destroy the system outlives a long wait.
  for (int i = 0; i < 200; ++i) game_frames(1);
  EXPECT_TRUE(part_system_exists(pair.at(0)));
  EXPECT_EQ(tracked_systems(), 1);
}

// Without the particle master every smoke spawner stops at the tracker's fatal error; a spawner
// that stands still while the battle is stopped makes no system and so meets none.
TEST_F(BattleVisuals, SmokeWithoutTheParticleMasterIsTheTrackersError) {
  instance_destroy(instance_find(o_ql_particle_master_object(), 0));
  const struct {
    const char* call;
    std::function<void()> f;
  } cases[] = {
      {"system", [] { eff_smoke_create_ps(); }},
      {"arc", [] { eff_smoke_spawn_arc(500, 500, 0, 80, 110, 0, 0, 1000, 1); }},
      {"ground ring", [] { eff_smoke_spawn_ground_ring(600, 800, 0, 50, 0, 1000, 1); }},
      {"line", [] { eff_smoke_spawn_line(0, 100, 100, 300, 100, 0); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(skirmada::testing::engine_error_text(c.f), "Missing o_ql_particle_master instance.")
        << c.call;
  }
  SPD = 0;
  EXPECT_NO_THROW(eff_smoke_spawn_arc(500, 500, 0, 80, 110, 0, 0, 1000, 1));
}

// The emitter sets the type's life and shrink for each particle; one emitted before the type
// was set for the next keeps its own.
TEST_F(BattleVisuals, AShrinkingParticleKeepsItsOwnLifeAndShrinkWhenTheTypeIsSetForTheNext) {
  const Value pair = eff_smoke_create_ps(0, true, 0, 0, false);  // standing still
  const Value ps = pair.at(0), pt = pair.at(1);
  eff_spawn_shrinking_particles(ps, pt, 100, 100, 0.5, 0.5, 2, 2, 1);  // 30 frames
  eff_spawn_shrinking_particles(ps, pt, 300, 100, 1, 1, 2, 2, 1);      // 60 frames
  for (int frame = 1; frame <= 29; ++frame) {
    part_system_update(ps);
    const std::vector<ParticleDrawItem> puffs = draw_system(ps);
    ASSERT_EQ(puffs.size(), 2u) << frame;
    EXPECT_NEAR(puffs[0].xscale, 2 - frame * 2.0 / 30, 1e-9) << frame;
    EXPECT_NEAR(puffs[1].xscale, 2 - frame * 2.0 / 60, 1e-9) << frame;
  }
  part_system_update(ps);  // the first one's thirtieth frame: gone as it reaches nothing
  const std::vector<ParticleDrawItem> left = draw_system(ps);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_NEAR(left[0].x, 300, 1e-9);
  EXPECT_NEAR(left[0].xscale, 1, 1e-9);
}

// Spawners that set a speed and its slowing on the shared type before each puff: every puff
// slows by its own share of its own speed, so the ring grows keeping its shape.
TEST_F(BattleVisuals, RingPuffsEachSlowByTheirOwnSpeedsShare) {
  const struct {
    const char* name;
    std::function<void()> spawn;
    double slowing;  // of the starting speed, per frame
    int frames;      // before the first puff may die
  } cases[] = {
      {"smoke ring", [] { eff_smoke_spawn_ground_ring(600, 800, 0, 50, 0, 1000, 1); }, 2.0 / 60,
       27},
      {"shadowy funnel", [] { eff_spawn_shadowy_funnel_particles(600, 800, 40, 30); }, 3.0 / 60,
       14},
      {"spirit bomb", [] { eff_spawn_spirit_bomb_particles(600, 800, 50, 60); }, 3.0 / 60, 14},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qlpt_purge_all();
    c.spawn();
    ASSERT_EQ(tracked_systems(), 2);
    for (const Value& ps : {tracked_system(0), tracked_system(1)}) {
      std::vector<ParticleDrawItem> before = draw_system(ps);
      ASSERT_FALSE(before.empty());
      std::vector<double> first;  // each puff's move in the first frame
      for (int frame = 1; frame <= c.frames; ++frame) {
        part_system_update(ps);
        const std::vector<ParticleDrawItem> now = draw_system(ps);
        ASSERT_EQ(now.size(), before.size()) << frame;
        for (size_t i = 0; i < now.size(); ++i) {
          const double moved = std::hypot(now[i].x - before[i].x, now[i].y - before[i].y);
          if (frame == 1) {
            first.push_back(moved);
            ASSERT_GT(moved, 0);
          } else {
            const double want = first[i] * (1 - frame * c.slowing) / (1 - c.slowing);
            EXPECT_NEAR(moved, want, 1e-9 * first[i]) << "puff " << i << ", frame " << frame;
          }
        }
        before = now;
      }
    }
  }
}

TEST_F(BattleVisuals, SlowMotionPulsesAndFlashMarkers) {
  const Value pulse = Value(struct_new<SlomoPulse>(Value(0.5), Value(0.1)));
  EXPECT_EQ(pulse["duration"], Value(0.5));
  EXPECT_EQ(pulse["speed"], Value(0.1));
  EXPECT_EQ(pulse["timer"], Value(0));
  slomo_flash();  // no battle controller here: nothing, no error
  spawn_slomo_flash(0.5);
  spawn_slomo_flash(0.5, 0.3);
  ASSERT_EQ(instance_number(o_slomo_flash_object()), 2);
  auto* one = instance_get<o_slomo_flash>(instance_find(o_slomo_flash_object(), 0));
  auto* two = instance_get<o_slomo_flash>(instance_find(o_slomo_flash_object(), 1));
  EXPECT_EQ(one->speed_set, Value(0));
  EXPECT_EQ(two->speed_set, Value(0.3));
  // Real frame time, not the battle clock: gone in the step that has counted half a second.
  SLOMO_SECONDS = 0;
  game_frames(29);
  EXPECT_EQ(instance_number(o_slomo_flash_object()), 2);
  game_frames(1);
  EXPECT_EQ(instance_number(o_slomo_flash_object()), 0);
  EXPECT_THROW(spawn_slomo_flash(undefined), EngineThrow);
  EXPECT_EQ(instance_number(o_slomo_flash_object()), 0);
}

TEST_F(BattleVisuals, DebugMarkersLiveTheirTimeOnRealFrameTime) {
  SLOMO_SECONDS = 0;  // not slowed
  const Value circle = spawn_circle_marker(100, 100, 255, 40);
  const Value once = spawn_circle_marker(100, 100, 255, 40, 0);
  const Value line = spawn_line_marker(0, 0, 300, 200, 65280, 6);
  const Value brief = spawn_line_marker(0, 0, 300, 200, 65280, 6, 0.1);
  EXPECT_EQ(spawn_marker(), Value(noone));
  auto* c = instance_get<o_circle_marker>(circle);
  EXPECT_EQ(c->timer, Value(1));
  EXPECT_EQ(c->radius, Value(40));
  EXPECT_DOUBLE_EQ(c->depth, -1000000);
  auto* l = instance_get<o_line_marker>(line);
  EXPECT_EQ(l->timer, Value(-1));
  EXPECT_EQ(l->x1, Value(300));
  EXPECT_EQ(l->y1, Value(200));
  game_frames(1);
  EXPECT_FALSE(instance_exists(once));  // drawn once
  game_frames(5);
  EXPECT_FALSE(instance_exists(brief));
  game_frames(53);
  EXPECT_TRUE(instance_exists(circle));
  game_frames(1);
  EXPECT_FALSE(instance_exists(circle));
  for (int i = 0; i < 600; ++i) game_frames(1);
  EXPECT_TRUE(instance_exists(line));
}

TEST_F(BattleVisuals, BlinksShakesSquishesAndFlashes) {
  // A blink starts with the frame's seconds as its chance; a frame of a second or more starts
  // one that ends in the same call.
  SLOMO_SECONDS = 2;
  EXPECT_EQ(blink(0), 0);
  SLOMO_SECONDS = 0.1;
  EXPECT_NEAR(blink(0.5), 0.6, 1e-12);
  EXPECT_EQ(blink(0.95), 0);
  SECONDS_SINCE_UPDATE = 0.05;
  EXPECT_NEAR(blink(0.5, true, 2), 0.6, 1e-12);
  struct Showing {
    double state;
    bool showing;
  } showing[] = {{0, false}, {0.1, true}, {0.2, true}, {0.2000001, true}, {0.25, false}};
  for (const auto& s : showing) EXPECT_EQ(isblinking(s.state), s.showing) << s.state;

  const Value w = instance_create(wobbly);
  with(w, [&](Instance&) {
    SLOMO_SECONDS = 0.25;
    shake_init();
    EXPECT_EQ(shake_get(), 0);
    variable_instance_set(self, "shake", 10);
    for (int i = 0; i < 50; ++i) EXPECT_LE(std::abs(shake_get()), 10);
    shake_update();  // 15 a second
    EXPECT_NEAR(real(variable_instance_get(self, "shake")), 6.25, 1e-12);
    shake_update(100);
    EXPECT_EQ(variable_instance_get(self, "shake"), Value(0));
    variable_instance_set(self, "shake", -3);
    shake_update();
    EXPECT_EQ(variable_instance_get(self, "shake"), Value(-3));
    EXPECT_EQ(shake_get(), 0);

    init_squish();
    squish_update();
    EXPECT_EQ(variable_instance_get(self, "squish_xscale"), Value(1));
    variable_instance_set(self, "squish_amt", 0.5);
    SPD = 1;
    squish_update();
    // The scales of the amount before the decay; the amount then loses a fifth.
    EXPECT_EQ(variable_instance_get(self, "squish_xscale"), Value(0.5));
    EXPECT_EQ(variable_instance_get(self, "squish_yscale"), Value(1.5));
    EXPECT_NEAR(real(variable_instance_get(self, "squish_amt")), 0.4, 1e-12);
    squish_update(0.5, 2);  // rate x speed 1: straight to rest
    EXPECT_EQ(variable_instance_get(self, "squish_amt"), Value(0));

    variable_instance_set(self, "flashpass", shader_get_uniform(shd_flash, "flash_amt"));
    variable_instance_set(self, "flash", 0);
    flash_show();
    EXPECT_NE(shader_current(), shd_flash);
    variable_instance_set(self, "flash", 1);
    SLOMO_SECONDS = 0.1;
    flash_show();
    EXPECT_EQ(shader_current(), shd_flash);
    EXPECT_NEAR(shader_get_uniform_value(real(variable_instance_get(self, "flashpass"))), 1, 1e-12);
    EXPECT_NEAR(real(variable_instance_get(self, "flash")), 0.7, 1e-12);
    shader_reset();
  });
}

}  // namespace
