// The canteen ring under an explorer: made at the ground layer with a random start, kept at the
// explorer's feet, shown only while the explorer stands and has sips, and gone with the explorer.
// The ring images are made once per sip count and again only when lost.

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/graphics/surface.h"
#include "engine/world/instance.h"
#include "src/combat/effects/eff_explorer_sips.h"
#include "src/combat/o_buff_effect.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/zuvov/explorer_dude.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class ExplorerSips : public skirmada::testing::BuffTest {
 protected:
  void SetUp() override {
    BuffTest::SetUp();
    explorer_surfaces_clear();
    ds_map_set(DEPTHS, o_buff_effect_object(), 99995);  // the ground layer's row
  }
  // The display as the explorer's set-up makes it.
  static eff_explorer_sips& ring_on(const o_combatant& explorer) {
    auto* d = instance_get<eff_explorer_sips>(
        instance_create(explorer.x, explorer.y, eff_explorer_sips_object()));
    d->instance_target = explorer.id.value();
    return *d;
  }
  static bool ring_made(double sips) {
    return !(EXPLORER_SURFACES.at(static_cast<int64_t>(sips)) == Value(-1));
  }
};

TEST_F(ExplorerSips, TheRingStaysAtTheFeetAndShowsOnlyWhileThereAreSipsToGive) {
  o_combatant& explorer = spawn_dude("buffed", 700, 500);
  explorer.z = 80;
  variable_instance_set(explorer.id.value(), "canteen_sips", 2);
  eff_explorer_sips& d = ring_on(explorer);
  EXPECT_DOUBLE_EQ(d.depth, 99994);
  EXPECT_GE(d.timer, Value(0));
  EXPECT_LT(d.timer, Value(360));
  EXPECT_TRUE(static_cast<bool>(d.underfoot));
  explorer.x = 750;
  d.on_end_step();
  EXPECT_DOUBLE_EQ(d.x, 750);
  EXPECT_DOUBLE_EQ(d.y, 500);  // on the ground whatever the height
  SLOMO_SECONDS = 0.5;
  const Value start = d.timer;
  d.on_draw();
  EXPECT_EQ(d.timer, start + Value(0.5));
  EXPECT_TRUE(ring_made(2));
  // Down: nothing shows and the turn waits; the display stays.
  explorer.alive = false;
  variable_instance_set(explorer.id.value(), "canteen_sips", 1);
  d.on_draw();
  EXPECT_EQ(d.timer, start + Value(0.5));
  EXPECT_FALSE(ring_made(1));
  EXPECT_TRUE(instance_exists(d.id));
  // Up with an empty canteen: the ring vanishes.
  explorer.alive = true;
  variable_instance_set(explorer.id.value(), "canteen_sips", 0);
  d.on_draw();
  EXPECT_FALSE(ring_made(0));
  // The explorer's instance goes: the draw ends the display as well as the end step.
  const Value id = d.id.value();
  instance_destroy(explorer.id.value());
  d.on_draw();
  EXPECT_FALSE(instance_exists(id));
}

TEST_F(ExplorerSips, EachSipCountHasOneRingImageMadeAgainOnlyWhenLost) {
  const double one = explorer_get_surface(1);
  EXPECT_TRUE(surface_exists(one));
  EXPECT_EQ(explorer_get_surface(1), one);
  const double two = explorer_get_surface(2);
  EXPECT_NE(two, one);
  surface_free(one);
  const double again = explorer_get_surface(1);
  EXPECT_TRUE(surface_exists(again));
  EXPECT_EQ(explorer_get_surface(2), two);
  // A battle's start frees them all.
  explorer_surfaces_clear();
  EXPECT_FALSE(surface_exists(two));
  EXPECT_FALSE(ring_made(2));
}

}  // namespace
