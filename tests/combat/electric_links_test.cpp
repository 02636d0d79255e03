#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/core/value.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/render.h"
#include "engine/graphics/surface.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/assets/sprites.h"
#include "src/battle/bosses/vozezer_effects.h"
#include "src/combat/effects/battle_effects.h"
#include "src/combat/effects/draw_electricity.h"
#include "src/core/patterns/instance_pool.h"
#include "src/zuvov/o_time_anomaly.h"

using namespace engine;
using namespace skirmada;

namespace {

class o_link_end : public Instance {
 public:
  Value z = 0;
};

class ElectricLinks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    assets_register_sprites();
    // The game's zap objects, as the registration table registers them (or has already).
    eff_anomaly_zap_register();
    eff_vozezer_zap_register();
    object_register<o_link_end>("o_link_end", {.vars = {ENGINE_VAR(o_link_end, z)}});
  }
  void SetUp() override {
    engine_reset();
    instance_pools_clear();
  }
  void TearDown() override {
    instance_pools_clear();
    engine_reset();
  }
  static Value end(double x, double y, double z = 0) {
    const Value e = instance_create_depth(x, y, 0, object_of<o_link_end>());
    instance_get<o_link_end>(e)->z = z;
    return e;
  }
};

}  // namespace

TEST_F(ElectricLinks, ArcScalesByDistanceAndSign) {
  struct Case {
    double distance, sign, xscale, yscale;
  };
  const Case cases[] = {
      {979, 1, 0.5, 0.8},     // short arcs keep 0.8 of the height
      {3916, 1, 2, 1},        // long ones stretch at full height
      {1762.2, 1, 0.9, 0.9},  // in between the height follows the stretch
      {1958, -1, 1, -1},      // a sign of -1 mirrors
      {979, 0.5, 0.5, 0.4},   // a sign of 0.5 halves the height
      {0, 1, 0.01, 0.8},      // equal points: a sliver, never nothing
      {10, -1, 0.01, -0.8},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(electricity_horizontal_scale(c.distance), c.xscale, 1e-9) << c.distance;
    EXPECT_NEAR(electricity_vertical_scale(c.distance, c.sign), c.yscale, 1e-9) << c.distance;
  }
  // Drawing it leaves normal blending behind.
  draw_electricity(0, 0, 500, 300, 255, -1);
  EXPECT_EQ(gpu_get_blendmode(), bm_normal);
}

// An arc of sign -1 is the arc of sign 1 turned over its line, pixel for pixel, also in a
// surface of its own (which keeps its alpha, so its glow and core are added on the CPU when no
// GPU draws them).
TEST_F(ElectricLinks, MinusOneSignDrawsTheMirrorImage) {
  ASSERT_TRUE(render_open_offscreen(240, 200));
  const double surf = surface_create(240, 200);
  auto arc = [&](double sign) {
    surface_set_target(surf);
    draw_clear_alpha(c_black, 1);
    draw_electricity(20, 100, 220, 100, 255, sign);
    std::vector<uint32_t> px;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 240; ++x) px.push_back(render_read_pixel(x, y));
    }
    surface_reset_target();
    return px;
  };
  const std::vector<uint32_t> up = arc(1), down = arc(-1);
  int lit = 0, differ = 0;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 240; ++x) {
      // The arc's line runs between the rows 99 and 100.
      const uint32_t a = up[static_cast<size_t>(y) * 240 + x];
      const uint32_t b = down[static_cast<size_t>(199 - y) * 240 + x];
      if ((a & 0xFFFFFF) != 0) ++lit;
      for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) -
                     static_cast<int>((b >> shift) & 0xFF)) > 8) {
          ++differ;
          break;
        }
      }
    }
  }
  surface_free(surf);
  render_close();
  EXPECT_GT(lit, 1000);
  EXPECT_EQ(differ, 0);
}

TEST_F(ElectricLinks, AnomalyZapStartsWhereTheAnomalyStandsNow) {
  const Value anomaly = end(120, 340, 55), target = end(600, 300);
  eff_spawn_anomaly_zap(anomaly, target);
  ASSERT_EQ(instance_number(object_of<eff_anomaly_zap>()), 1);
  auto* zap = instance_get<eff_anomaly_zap>(instance_find(object_of<eff_anomaly_zap>(), 0));
  EXPECT_EQ(zap->x, 120);
  EXPECT_EQ(zap->y, 340);
  EXPECT_EQ(zap->z, 55);
  EXPECT_TRUE(zap->instance_target.same(target));
  EXPECT_EQ(zap->timer, 0);
  // The same pair again is a second zap, never the first one found again.
  eff_spawn_anomaly_zap(anomaly, target);
  EXPECT_EQ(instance_number(object_of<eff_anomaly_zap>()), 2);
  // A pooled zap taken again starts over at the new anomaly, whatever it held.
  zap->timer = 0.2;
  instance_add_to_pool(zap->id.value(), "anom_zap", true);
  instance_pools_resolve();
  const Value moved = end(-40, 10, 7), other = end(0, 0);
  eff_spawn_anomaly_zap(moved, other);
  EXPECT_TRUE(zap->active());
  EXPECT_EQ(zap->x, -40);
  EXPECT_EQ(zap->z, 7);
  EXPECT_TRUE(zap->instance_target.same(other));
  EXPECT_EQ(zap->timer, 0);
  EXPECT_EQ(instance_number(object_of<eff_anomaly_zap>()), 2);
}

TEST_F(ElectricLinks, VozezerZapDurationAndReuse) {
  const Value a = end(0, 0), b = end(100, 0), c = end(200, 0);
  struct Case {
    Value duration;
    double expected;
  };
  for (const Case& k : {Case{undefined, 0.15}, Case{0.4, 0.4}, Case{0, 0}}) {
    eff_spawn_vozezer_zap(a, b, k.duration);
  }
  eff_spawn_vozezer_zap(a, b);
  ASSERT_EQ(instance_number(object_of<eff_vozezer_zap>()), 4);
  const double expected[] = {0.15, 0.4, 0, 0.15};
  for (int i = 0; i < 4; ++i) {
    auto* z = instance_get<eff_vozezer_zap>(instance_find(object_of<eff_vozezer_zap>(), i));
    EXPECT_EQ(z->duration, Value(expected[i])) << i;
    EXPECT_TRUE(z->instance_source.same(a));
    EXPECT_TRUE(z->instance_target.same(b));
  }
  // Reused from the pool: new ends, timer 0.
  auto* z = instance_get<eff_vozezer_zap>(instance_find(object_of<eff_vozezer_zap>(), 0));
  z->timer = 0.12;
  instance_add_to_pool(z->id.value(), "vozezer_zap", true);
  instance_pools_resolve();
  eff_spawn_vozezer_zap(c, a, 0.3);
  EXPECT_TRUE(z->active());
  EXPECT_TRUE(z->instance_source.same(c));
  EXPECT_TRUE(z->instance_target.same(a));
  EXPECT_EQ(z->timer, Value(0));
  EXPECT_EQ(z->duration, Value(0.3));
}
