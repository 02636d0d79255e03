// The Vozezer's effects on the battlefield from the real start-up: the pushback ring's growth,
// fade and reuse from its pool, the weakness aura's real-time life, the zap's duration, start
// point and return to its pool, and the shield's pop-in, beams and end.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/arena.h"
#include "src/battle/bosses/the_vozezer.h"
#include "src/battle/bosses/vozezer_effects.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/patterns/instance_pool.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/color_functions.h"
#include "src/graphics/depths.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// Drives the effects by hand on a running battle and compares them with worked values. SetUp
// stages one dude against one animal and keeps pointers to both; the tests then spawn an effect,
// set its timer or SLOMO_SECONDS, and call on_draw or on_end_step directly. The two calls are not
// interchangeable: the ring, the aura and the shield's beams age in on_draw, the zap ages in
// on_end_step, and an effect as a whole is removed in on_end_step. Ids are copied before an effect
// ends, because the later checks go by id.
class VozezerEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::round_one_launch(6);
    zuvov_clear();
    dude_generate("basic");
    animals_clear();
    animal_generate("vozezer");
    room_goto(room_battle());
    // The combatants appear only once the room runs, so find() is retried up to the limit of 10. A
    // fatal failure here makes gtest skip the test body but still run TearDown, which is why the
    // tests use boss and dude without null checks.
    ASSERT_TRUE(game_run_until([&] { return find(); }, 10));
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  // Each callback overwrites its pointer, so the last instance visited wins; the lists cleared in
  // SetUp leave one candidate a side.
  bool find() {
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { boss = &e; });
    with<o_combatant>(o_dude_object(), [&](o_combatant& d) { dude = &d; });
    return boss && dude;
  }

  o_combatant* boss = nullptr;
  o_combatant* dude = nullptr;
};

TEST_F(VozezerEffects, ARingGrowsFadesAndComesBackFromItsPoolWithTheNewRadius) {
  // Runs with the boss as the current instance, since the spawner takes no position and the ring
  // is expected at the boss's x.
  with(boss->id.value(), [] { eff_vozezer_spawn_pushback(); });
  eff_vozezer_push* ring = nullptr;
  with<eff_vozezer_push>(eff_vozezer_push_object(), [&](eff_vozezer_push& r) { ring = &r; });
  ASSERT_NE(ring, nullptr);
  const double buffs = real(ds_map_find_value(DEPTHS, o_buff_effect_object()));
  EXPECT_DOUBLE_EQ(ring->depth, buffs - 1);
  EXPECT_EQ(ring->final_radius, Value(1000));
  EXPECT_DOUBLE_EQ(ring->x, boss->x);
  struct Case {
    double timer, scale, alpha;
  };
  const double full = 1000.0 / 571;
  // The life is 0.23 s. At 0.115, half of it, the growth is lerp(0.1, 1, 0.5) = 0.55 of the full
  // 1000 / 571, about 0.963. Alpha is still 1 at 0.18, and 0.205 lies midway between that and the
  // end, hence 0.5.
  const Case cases[] = {{0, 0.1 * full, 1},
                        {0.115, 0.55 * full, 1},
                        {0.18, lerp(0.1, 1, 0.18 / 0.23) * full, 1},
                        {0.205, lerp(0.1, 1, 0.205 / 0.23) * full, 0.5},
                        {0.23, full, 0}};
  for (const Case& c : cases) {
    ring->timer = c.timer;
    EXPECT_NEAR(ring->ring_scale(), c.scale, 1e-9) << c.timer;
    EXPECT_NEAR(ring->ring_alpha(), c.alpha, 1e-9) << c.timer;
  }
  // Its time runs in its draw on the slowed clock, and is capped at its life.
  ring->timer = 0;
  // Two draws of 0.2 s would bring the timer to 0.4, so an exact 0.23 shows the cap. The full
  // timer is also what lets the end step below remove the ring.
  SLOMO_SECONDS = 0.2;
  ring->on_draw();
  ring->on_draw();
  EXPECT_DOUBLE_EQ(real(ring->timer), 0.23);
  const Value first = ring->id.value();
  ring->depth = 12345;  // a mark that a reused ring keeps
  ring->on_end_step();
  EXPECT_FALSE(instance_exists(first));
  // Has to come between the ring's end and the next spawn, which is then expected to bring back
  // the very same id.
  instance_pools_resolve();
  with(boss->id.value(), [] { eff_vozezer_spawn_pushback(2000); });
  auto* again = instance_get<eff_vozezer_push>(first);
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(instance_exists(first));
  EXPECT_EQ(again->final_radius, Value(2000));
  EXPECT_DOUBLE_EQ(real(again->timer), 0);
  EXPECT_DOUBLE_EQ(again->depth, 12345);
  EXPECT_NEAR(again->ring_scale(), 0.1 * 2000 / 571, 1e-9);
}

TEST_F(VozezerEffects, AnAuraGrowsInRealTimeDarkensAndEndsWithItsTarget) {
  with(boss->id.value(), [] { eff_vozezer_spawn_weak_aura(); });
  eff_vozezer_weak_aura* aura = nullptr;
  with<eff_vozezer_weak_aura>(eff_vozezer_weak_aura_object(),
                              [&](eff_vozezer_weak_aura& a) { aura = &a; });
  ASSERT_NE(aura, nullptr);
  EXPECT_EQ(aura->instance_target, boss->id.value());
  struct Case {
    double timer, scale, color;
  };
  // Growth is linear over 0.35 s, from 1 to 1.5, so 0.3 gives about 1.429. The colour does not
  // follow it: still white at half time, half dark at 0.3, black only at the end.
  const Case cases[] = {{0, 1, c_white},
                        {0.175, 1.25, c_white},
                        {0.3, 1 + 0.5 * 0.3 / 0.35, color_change(c_white, 0.5)},
                        {0.35, 1.5, c_black}};
  for (const Case& c : cases) {
    aura->timer = c.timer;
    EXPECT_NEAR(aura->aura_scale(), c.scale, 1e-9) << c.timer;
    EXPECT_NEAR(aura->aura_color(), c.color, 1e-6) << c.timer;
  }
  // Slow motion does not slow it: its draw counts the UI clock.
  aura->timer = 0;
  SLOMO_SECONDS = 0;
  aura->on_draw();
  ASSERT_TRUE(TRELLANEFRAMES);
  EXPECT_DOUBLE_EQ(real(aura->timer), real(TRELLANEFRAMES->seconds_delta));
  aura->on_end_step();
  EXPECT_DOUBLE_EQ(aura->depth, boss->depth + 1);
  const Value id = aura->id.value();
  // The aura's own time is far from over, so its removal at the next end step can only come from
  // the lost target.
  instance_destroy(boss->id.value());
  aura->on_end_step();
  EXPECT_FALSE(instance_exists(id));
}

TEST_F(VozezerEffects, AZapLastsItsDurationStartsOutsideTheSourceAndEndsWithEitherEnd) {
  eff_spawn_vozezer_zap(boss->id.value(), dude->id.value());
  eff_vozezer_zap* zap = nullptr;
  with<eff_vozezer_zap>(eff_vozezer_zap_object(), [&](eff_vozezer_zap& z) { zap = &z; });
  ASSERT_NE(zap, nullptr);
  EXPECT_EQ(zap->duration, Value(0.15));  // the spawner's, not the create event's 0.4
  EXPECT_EQ(zap->color, Value(16740892));
  // Halted, the zap stands.
  SLOMO_SECONDS = 0;
  zap->on_end_step();
  EXPECT_DOUBLE_EQ(real(zap->timer), 0);
  // The start sits 0.4 radius out of the source toward the target, its vertical part squashed.
  boss->radius = 300;
  // With heights and offsets at zero the bolt's ends reduce to plain x and y, so the cases can be
  // worked out by hand: 0.4 * 300 = 120 sideways, and 120 * ratio * 0.5 downwards.
  boss->z = dude->z = 0;
  boss->y_offset = dude->y_offset = 0;
  struct Case {
    double dx, dy, sx, sy;
  };
  const double ratio = real(ARENA_RATIO);
  const Case cases[] = {{1000, 0, 120, 0}, {0, 1000, 0, 120 * ratio * 0.5}, {-1000, 0, -120, 0}};
  for (const Case& c : cases) {
    dude->x = boss->x + c.dx;
    dude->y = boss->y + c.dy;
    double sx, sy, tx, ty;
    ASSERT_TRUE(zap->bolt_ends(sx, sy, tx, ty));
    EXPECT_NEAR(sx - boss->x, c.sx, 1e-3) << c.dx << "," << c.dy;
    EXPECT_NEAR(sy - boss->y, c.sy, 1e-3) << c.dx << "," << c.dy;
    EXPECT_NEAR(tx, dude->x, 1e-9);
    EXPECT_NEAR(ty, dude->y, 1e-9);
  }
  // The first step reaches 0.1 s, below the 0.15 s duration, so the zap must still stand; the
  // second passes it.
  SLOMO_SECONDS = 0.1;
  zap->on_end_step();
  const Value id = zap->id.value();
  EXPECT_TRUE(instance_exists(id));
  zap->on_end_step();
  EXPECT_FALSE(instance_exists(id));  // 0.2 s: back in its pool
  instance_pools_resolve();
  // Source and target are swapped and the duration is given, so values left over from the first
  // zap would show.
  eff_spawn_vozezer_zap(dude->id.value(), boss->id.value(), 1);
  ASSERT_TRUE(instance_exists(id));
  EXPECT_EQ(zap->duration, Value(1));
  EXPECT_DOUBLE_EQ(real(zap->timer), 0);
  instance_destroy(dude->id.value());
  double sx, sy, tx, ty;
  EXPECT_FALSE(zap->bolt_ends(sx, sy, tx, ty));
  // At most 0.1 s of the 1 s duration has passed, so it is the destroyed source that ends the zap,
  // not its time.
  zap->on_end_step();
  EXPECT_FALSE(instance_exists(id));
}

TEST_F(VozezerEffects, TheShieldPopsInFollowsTheBodyFansBeamsAndEndsWithItsTarget) {
  struct Case {
    double timer, maxtime, color;
  };
  // A beam brightens from black over its first 0.05 s and darkens over its last 0.05 s: 0.025 and
  // 0.4 - 0.025 = 0.375 are both half way.
  const Case colors[] = {{0, 0.4, c_black},
                         {0.025, 0.4, color_change(c_white, 0.5)},
                         {0.2, 0.4, c_white},
                         {0.375, 0.4, color_change(c_white, 0.5)},
                         {0.4, 0.4, c_black}};
  for (const Case& c : colors) {
    EXPECT_NEAR(vozezer_beam_color(c.timer, c.maxtime), c.color, 1e-6) << c.timer;
  }
  const Value shield = instance_create(boss->x, boss->y, eff_vozezer_weak_invuln_object());
  auto* s = instance_get<eff_vozezer_weak_invuln>(shield);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(array_length(s->beams), 5);
  // Lifetimes and turning speeds are drawn at random, so only their ranges can be checked; the
  // speed may have either sign.
  for (int i = 0; i < 5; ++i) {
    const Value b = s->beams[i];
    EXPECT_GE(real(b["maxtime"]), 0.4);
    EXPECT_LE(real(b["maxtime"]), 0.7);
    EXPECT_GE(std::abs(real(b["rotation_speed"])), 10);
    EXPECT_LE(std::abs(real(b["rotation_speed"])), 50);
  }
  s->timer = 0;
  EXPECT_NEAR(s->pop_scale(), 0.5, 1e-9);
  s->timer = 0.5;
  EXPECT_DOUBLE_EQ(s->pop_scale(), 1);
  s->instance_target = boss->id.value();
  boss->z = 200;
  boss->y_offset = 50;
  boss->visual_scale_modifier = 2;
  SLOMO_SECONDS = 0.01;
  s->on_end_step();
  EXPECT_EQ(array_length(s->beams), 6);  // the first end step adds one at once
  EXPECT_DOUBLE_EQ(s->x, boss->x);
  // The height of 200 is taken off as it is, the y_offset of 50 only after scaling by
  // visual_scale_modifier: 50 * 2 = 100.
  EXPECT_DOUBLE_EQ(s->y, boss->y - 200 - 100);
  EXPECT_DOUBLE_EQ(s->depth, boss->depth + 1);
  // The wait for the next beam is drawn from 0.12 to 0.18 s, and the 0.01 s of this step is
  // already off it.
  EXPECT_GE(real(s->new_beam_timer), 0.12 - 0.01 - 1e-9);
  EXPECT_LE(real(s->new_beam_timer), 0.18 - 0.01 + 1e-9);
  // Halted, the beams neither age nor turn.
  SLOMO_SECONDS = 0;
  const double direction = real(s->beams[0]["direction"]);
  s->on_draw();
  EXPECT_DOUBLE_EQ(real(s->beams[0]["direction"]), direction);
  EXPECT_DOUBLE_EQ(real(s->beams[0]["timer"]), 0);
  // Every beam is gone once its life has passed.
  SLOMO_SECONDS = 0.7;
  s->on_draw();
  EXPECT_EQ(array_length(s->beams), 0);
  instance_destroy(boss->id.value());
  s->on_end_step();
  EXPECT_FALSE(instance_exists(shield));
}

}  // namespace
