// The G.O.A.T.'s effects on the battlefield from the real start-up: the pulse ring's growth, fade
// and end, the body overlays' depth, size and end, and the shock bolt's end point and life.

#include <gtest/gtest.h>

#include "engine/core/date.h"
#include "engine/core/ds.h"
#include "engine/graphics/draw.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/bosses/goat_effects.h"
#include "src/battle/bosses/the_goat.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_enemy.h"
#include "src/combat/o_buff_effect.h"
#include "src/combat/o_combatant.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/depths.h"
#include "src/startup/o_persistent_controller.h"
#include "src/zuvov/battle_roster.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

class GoatEffects : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::round_one_launch(4);
    zuvov_clear();
    dude_generate("basic");
    animals_clear();
    animal_generate("the_goat");
    room_goto(room_battle());
    ASSERT_TRUE(game_run_until([&] { return find(); }, 10));
    // Keep the G.O.A.T.'s own abilities from adding effects.
    goat->set("goat_electricity_timer", 1000);
    goat->set("goat_leap_cooldown_timer", 1000);
    goat->set("goat_charge_timer", 1000);
  }
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }

  bool find() {
    with<o_combatant>(o_enemy_object(), [&](o_combatant& e) { goat = &e; });
    with<o_combatant>(o_dude_object(), [&](o_combatant& d) { dude = &d; });
    return goat && dude;
  }

  template <typename T>
  T* make(const Value& object, double x = 0, double y = 0) {
    return instance_get<T>(instance_create(x, y, object));
  }

  o_combatant* goat = nullptr;
  o_combatant* dude = nullptr;
};

TEST_F(GoatEffects, ThePulseRingSpringsToItsReachFadesAndEnds) {
  auto* p = make<eff_goat_pulse>(eff_goat_pulse_object(), 100, 200);
  ASSERT_NE(p, nullptr);
  const double buffs = real(ds_map_find_value(DEPTHS, o_buff_effect_object()));
  EXPECT_DOUBLE_EQ(p->depth, buffs - 1);
  const double full = 3000.0 / 550;
  EXPECT_DOUBLE_EQ(real(p->final_scale), full);
  struct Case {
    double timer, scale;
    double color;
  };
  // Springing from 90 % with a little overshoot, then exactly full; black at the end.
  const Case cases[] = {
      {0, 0.9 * full, c_white}, {0.1, full, c_white}, {0.25, full, c_white}, {0.35, full, c_black}};
  for (const Case& c : cases) {
    p->timer = c.timer;
    EXPECT_NEAR(p->ring_scale(), c.scale, 1e-9) << c.timer;
    EXPECT_DOUBLE_EQ(p->ring_color(), c.color) << c.timer;
  }
  p->timer = 0.07;
  EXPECT_GT(p->ring_scale(), full);  // the overshoot
  p->timer = 0.325;
  EXPECT_NE(p->ring_color(), c_white);
  EXPECT_NE(p->ring_color(), c_black);
  // Lives 0.35 s of the slowed clock, then ends in its draw.
  const Value id = p->id.value();
  p->timer = 0;
  SLOMO_SECONDS = 0.1;
  for (int i = 0; i < 3; ++i) p->on_draw();
  EXPECT_TRUE(instance_exists(id));
  p->on_draw();
  EXPECT_FALSE(instance_exists(id));
}

TEST_F(GoatEffects, TheBodyOverlaysSitBehindOrInFrontAndEndWithTheirTimeOrTarget) {
  auto* wind = make<eff_goat_leap_wind>(eff_goat_leap_wind_object());
  auto* rush = make<eff_goat_rush_overlay>(eff_goat_rush_overlay_object());
  ASSERT_TRUE(wind && rush);
  wind->instance_target = rush->instance_target = goat->id.value();
  wind->lifetime = 0.5;
  rush->lifetime = 0.3;
  EXPECT_DOUBLE_EQ(real(wind->image_speed), 0);
  wind->on_end_step();
  rush->on_end_step();
  EXPECT_DOUBLE_EQ(wind->depth, goat->depth + 1);
  EXPECT_DOUBLE_EQ(rush->depth, goat->depth - 1);
  // The wind pops in from half size and shrinks to nothing at the end of its life.
  wind->timer = 0;
  EXPECT_NEAR(wind->scale_factor(), 0.5, 0.5 * 0.05 + 1e-9);
  wind->timer = 0.25;
  EXPECT_GE(wind->scale_factor(), 0.95);
  EXPECT_LE(wind->scale_factor(), 1.0);
  wind->timer = 0.5;
  EXPECT_NEAR(wind->scale_factor(), 0, 1e-12);
  // The rush shimmers at full size and tilts with the body.
  for (int i = 0; i < 20; ++i) {
    const double f = rush->scale_factor();
    EXPECT_GE(f, 0.95);
    EXPECT_LE(f, 1.0);
  }
  goat->rotation = 12;
  goat->xscale_draw = -1.5;
  EXPECT_DOUBLE_EQ(rush->angle(), -12);
  EXPECT_DOUBLE_EQ(wind->angle(), 0);
  // The frames swap within 0.05 s of the slowed clock.
  SLOMO_SECONDS = 0.06;
  const double frame = real(rush->image_index);
  rush->timer = 0;
  rush->on_draw();
  EXPECT_NE(real(rush->image_index), frame);
  // Its time up, the rush ends; the wind ends as soon as its target is gone.
  const Value rush_id = rush->id.value(), wind_id = wind->id.value();
  rush->timer = 0.3;
  rush->on_end_step();
  EXPECT_FALSE(instance_exists(rush_id));
  wind->timer = 0;
  instance_destroy(goat->id.value());
  wind->on_end_step();
  EXPECT_FALSE(instance_exists(wind_id));
}

TEST_F(GoatEffects, TheShockBoltFollowsTheDudeThroughTheAirAndLastsAThirdOfASecond) {
  auto* b = make<eff_goat_shock_bolt>(eff_goat_shock_bolt_object(), 10, 20);
  ASSERT_NE(b, nullptr);
  EXPECT_DOUBLE_EQ(real(b->color), make_color_rgb(255, 20, 57));
  EXPECT_TRUE(b->yflip == Value(1) || b->yflip == Value(-1));
  b->instance_target = dude->id.value();
  dude->x = 700;
  dude->y = 900;
  dude->z = 350;
  dude->y_offset = 40;
  dude->visual_scale_modifier = 2;
  double ex = 0, ey = 0;
  ASSERT_TRUE(b->end_point(ex, ey));
  EXPECT_DOUBLE_EQ(ex, 700);
  EXPECT_DOUBLE_EQ(ey, 900 - 350 - 80);
  // The vertical flip turns within 0.05 s.
  const Value flip = b->yflip;
  SLOMO_SECONDS = 0.051;
  b->on_draw();
  EXPECT_EQ(b->yflip, -flip);
  const Value id = b->id.value();
  SLOMO_SECONDS = 0.1;
  b->on_end_step();
  b->on_end_step();
  EXPECT_TRUE(instance_exists(id));
  EXPECT_DOUBLE_EQ(b->depth, dude->depth - 1);
  b->on_end_step();
  EXPECT_FALSE(instance_exists(id));
}

}  // namespace
