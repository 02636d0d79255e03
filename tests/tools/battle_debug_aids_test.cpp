// The battle debugging aids: the explosion ring drawn at a point (its disc and outline alphas,
// its life by the slow-motion clock) and the buff counter following a fighter and writing its
// stacks of one buff, on their own and in a seeded battle from the real start-up.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/buffs.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/effects/effect_target.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/startup/registration_table.h"
#include "src/tools/eff_buff_debug_counter.h"
#include "src/tools/o_debug_explosion_ring.h"
#include "src/zuvov/dude.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

constexpr double kGreen = 65280;  // 0, 255, 0

class DebugExplosionRing : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    ASSERT_TRUE(render_open_offscreen(64, 64));
    registration_table_run();
    game_start(room_register("rm_debug_ring_test", 512, 512));
    SLOMO_SECONDS = 1.0 / 60;
  }
  void TearDown() override {
    SLOMO_SECONDS = 1;
    render_close();
    engine_reset();
  }
  static o_debug_explosion_ring& ring() {
    return *instance_get<o_debug_explosion_ring>(instance_find(o_debug_explosion_ring_object(), 0));
  }
  // Draws the ring once on black; the green level at the centre and the brightest green drawn
  // (the outline's, the disc being far fainter).
  struct Drawn {
    int centre, outline;
  };
  static Drawn draw_once(o_debug_explosion_ring& r) {
    const double surface = surface_create(64, 64);
    surface_set_target(surface);
    draw_clear(0);
    r.on_draw();
    surface_reset_target();
    auto green = [&](double x, double y) {
      return static_cast<int>((static_cast<uint32_t>(surface_getpixel(surface, x, y)) >> 8) & 255);
    };
    Drawn d{green(32, 32), 0};
    for (double y = 0; y < 64; ++y) {
      for (double x = 0; x < 64; ++x) d.outline = std::max(d.outline, green(x, y));
    }
    surface_free(surface);
    return d;
  }
};

TEST_F(DebugExplosionRing, TheSpawnerPlacesARingOfItsRadiusAndColourForHalfASecond) {
  debug_spawn_ringplosion(32, 32, 20, kGreen);
  ASSERT_EQ(instance_number(o_debug_explosion_ring_object()), 1);
  o_debug_explosion_ring& r = ring();
  EXPECT_EQ(r.x, 32);
  EXPECT_EQ(r.y, 32);
  EXPECT_EQ(r.radius, Value(20));
  EXPECT_EQ(r.col, Value(kGreen));
  EXPECT_EQ(r.timer, Value(0.5));
  EXPECT_EQ(r.depth, -50);
  // A ring made without the spawner: red, of no size.
  const Value plain = instance_create(o_debug_explosion_ring_object());
  EXPECT_EQ(instance_get<o_debug_explosion_ring>(plain)->col, Value(255));
  EXPECT_EQ(instance_get<o_debug_explosion_ring>(plain)->radius, Value(0));
}

TEST_F(DebugExplosionRing, TheDiscIsFaintAndTheOutlineFadesOnlyBelowFourTenths) {
  struct Case {
    double timer;
    int centre, outline;  // green levels on black
  };
  for (const Case c :
       {Case{0.5, 13, 255}, Case{0.4, 10, 255}, Case{0.2, 5, 128}, Case{0.1, 3, 64}}) {
    SCOPED_TRACE(c.timer);
    debug_spawn_ringplosion(32, 32, 20, kGreen);
    o_debug_explosion_ring& r = ring();
    r.timer = c.timer;
    const Drawn d = draw_once(r);
    EXPECT_NEAR(d.centre, c.centre, 1);
    EXPECT_NEAR(d.outline, c.outline, 1);
    EXPECT_EQ(draw_get_alpha(), 1);  // put back
    instance_destroy(r.id.value());
  }
}

TEST_F(DebugExplosionRing, ItAgesOnlyWhenDrawnByTheSlowMotionClock) {
  debug_spawn_ringplosion(100, 100, 50, 255);
  o_debug_explosion_ring& r = ring();
  // Stood-still clock: unchanged however often it is drawn.
  SLOMO_SECONDS = 0;
  for (int i = 0; i < 100; ++i) r.on_draw();
  EXPECT_EQ(r.timer, Value(0.5));
  // Undrawn frames do not age it.
  game_frames(5);
  // Half speed: twice as long.
  SLOMO_SECONDS = 1.0 / 120;
  for (int i = 0; i < 59; ++i) r.on_draw();
  EXPECT_EQ(instance_number(o_debug_explosion_ring_object()), 1);
  EXPECT_NEAR(real(r.timer), 0.5 - 59.0 / 120, 1e-9);
  r.on_draw();
  r.on_draw();
  EXPECT_EQ(instance_number(o_debug_explosion_ring_object()), 0);
}

TEST_F(DebugExplosionRing, AtSixtyFramesASecondItIsGoneAfterAboutThirtyDrawnFrames) {
  debug_spawn_ringplosion(32, 32, 20, kGreen);
  o_debug_explosion_ring& r = ring();
  int opaque = 0;
  for (int frame = 0; frame < 29; ++frame) {
    if (draw_once(r).outline >= 254) ++opaque;
  }
  // 0.5, 0.483, ... 0.4: the first seven frames at full strength (0.4 is reached by sums of
  // sixtieths a hair above or below it).
  EXPECT_GE(opaque, 6);
  EXPECT_LE(opaque, 7);
  EXPECT_EQ(instance_number(o_debug_explosion_ring_object()), 1);
  draw_once(r);
  draw_once(r);
  EXPECT_EQ(instance_number(o_debug_explosion_ring_object()), 0);
}

class BuffDebugCounter : public skirmada::testing::BuffTest {
 protected:
  static void counted(const o_combatant& f, double stack_max = 5) {
    buff_apply(f.combatant_id, def("b_counted", {{"effect_object", eff_buff_debug_counter_object()},
                                                 {"duration", 0},
                                                 {"stack_max", stack_max}}));
  }
  static eff_buff_debug_counter* counter(const o_combatant& f) {
    return instance_get<eff_buff_debug_counter>(
        struct_get(record(f.combatant_id)->buff_effect_instances, "b_counted"));
  }
};

TEST_F(BuffDebugCounter, AsABuffsEffectObjectItFollowsTheFighterAndWritesItsStacks) {
  o_combatant& f = spawn_dude("buffed", 700, 600);
  o_combatant& other = spawn_dude("buffed", 300, 600);
  counted(f);
  eff_buff_debug_counter* c = counter(f);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->instance_target, f.id.value());
  EXPECT_EQ(c->buff_id, Value("b_counted"));
  EXPECT_EQ(c->z, Value(0));
  EXPECT_EQ(c->text(), "1");
  counted(f);
  counted(f);
  EXPECT_EQ(c->text(), "3");
  // Another fighter's stacks are its own.
  counted(other);
  EXPECT_EQ(counter(other)->text(), "1");
  EXPECT_EQ(c->text(), "3");
  // Raised and drawn larger: the counter stays at the effect height, one step in front.
  struct Case {
    double x, y, z, y_offset, scale, depth;
  };
  for (const Case k : {Case{700, 600, 0, 40, 1, -600}, Case{720, 610, 35, 40, 1, -610},
                       Case{720.75, 610.25, 35, 40, 1.5, -610.5}, Case{100, 900, 0, 0, 2, 12}}) {
    f.x = k.x;
    f.y = k.y;
    f.z = k.z;
    f.y_offset = k.y_offset;
    f.visual_scale_modifier = k.scale;
    f.depth = k.depth;
    c->on_end_step();
    EXPECT_DOUBLE_EQ(c->x, k.x);
    EXPECT_DOUBLE_EQ(c->y, k.y - k.z - k.y_offset * k.scale);
    EXPECT_DOUBLE_EQ(c->depth, k.depth - 1);
  }
  // No stacks left: 0.
  buff_remove_all_with_id(f.combatant_id, "b_counted");
  eff_buff_debug_counter probe;
  probe.instance_target = other.id.value();
  probe.buff_id = "not_carried";
  EXPECT_EQ(probe.text(), "0");
}

TEST_F(BuffDebugCounter, WithoutAFighterItDrawsNothingAndGoesAtItsFirstEndStep) {
  const Value lone = instance_create(eff_buff_debug_counter_object());
  auto* c = instance_get<eff_buff_debug_counter>(lone);
  EXPECT_EQ(c->instance_target, noone);
  EXPECT_EQ(c->text(), "");
  game_frames(1);
  EXPECT_FALSE(instance_exists(lone));
  // A counter whose fighter goes: gone at the next end step.
  o_combatant& f = spawn_dude("buffed", 500, 500);
  counted(f);
  const Value shown = counter(f)->id.value();
  instance_destroy(f.id.value());
  EXPECT_EQ(instance_get<eff_buff_debug_counter>(shown)->text(), "");
  game_frames(1);
  EXPECT_FALSE(instance_exists(shown));
}

// A round 1 battle from the real start-up, drawn offscreen: a ring over an enemy and a counted
// buff of three stacks on the dude.
class BattleDebugAidsPicture : public skirmada::testing::OffscreenBattlePicture {};

TEST_F(BattleDebugAidsPicture, TheRingAndTheCounterShowInASeededBattle) {
  skirmada::testing::round_one_launch(7, [this] { drawing(true, 1280, 720); });
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until([] { return MATCH_TIMER_SLOMO > Value(1); }, 60 * 10));
  o_combatant* dude = combatant_instance(combatant_get_instance(DUDE_IDS.at(0)));
  ASSERT_NE(dude, nullptr);
  const Value def = struct_create({{"id", "b_debug_counted"},
                                   {"effect_object", eff_buff_debug_counter_object()},
                                   {"duration", 0},
                                   {"stack_max", 5}});
  for (int i = 0; i < 3; ++i) buff_apply(dude->combatant_id, variable_clone(def));
  o_combatant* enemy = nullptr;
  with<o_combatant>(o_enemy_object(), [&](o_combatant& e) {
    if (!enemy) enemy = &e;
  });
  ASSERT_NE(enemy, nullptr);
  debug_spawn_ringplosion(enemy->x, enemy->y, 180, 255);
  game_frames(2);
  ASSERT_EQ(instance_number(eff_buff_debug_counter_object()), 1);
  auto* c = instance_get<eff_buff_debug_counter>(instance_find(eff_buff_debug_counter_object(), 0));
  EXPECT_EQ(c->instance_target, dude->id.value());
  EXPECT_EQ(c->text(), "3");
  c->on_end_step();
  EXPECT_DOUBLE_EQ(c->x, dude->x);
  EXPECT_DOUBLE_EQ(c->y, dude->y - dude->z - dude->y_offset * dude->visual_scale_modifier);
  EXPECT_DOUBLE_EQ(c->depth, dude->depth - 1);
  ASSERT_EQ(instance_number(o_debug_explosion_ring_object()), 1);
  const fs::path dir = fs::temp_directory_path() / "skirmada_battle_debug_aids";
  fs::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("battle_debug_aids.png"));
  file_set_save_area("");
  // The battle's own clock ages the ring: gone within the next second of the fight.
  const Value started = MATCH_TIMER_SLOMO;
  ASSERT_TRUE(
      game_run_until([] { return instance_number(o_debug_explosion_ring_object()) == 0; }, 60 * 3));
  EXPECT_LE(real(MATCH_TIMER_SLOMO) - real(started), 0.6);
  drawing(false);
}

}  // namespace
