// The intern column and the static-charge sparks on real fighters: made by their buffs, sized
// and placed from the fighter, the completion pop of one manager's interns, the wider ellipses
// of many charges, and the displays ending with their buff or their fighter.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/assets/sprites.h"
#include "src/combat/effects/eff_intern.h"
#include "src/combat/effects/eff_static_charges.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/easing_sf.h"
#include "tests/combat/buffs_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class StackDisplays : public skirmada::testing::BuffTest {
 protected:
  // A manager's intern on the fighter (every assignment its own record).
  static void intern(const o_combatant& f, const char* manager) {
    buff_apply(f.combatant_id, def("b_intern", {{"effect_object", eff_intern_object()},
                                                {"duration", 0},
                                                {"independent", true},
                                                {"source_combatant_id", manager}}));
  }
  static Value display(const o_combatant& f, const char* buff_id) {
    return struct_get(record(f.combatant_id)->buff_effect_instances, buff_id);
  }
  static eff_intern& interns_of(const o_combatant& f) {
    return *instance_get<eff_intern>(display(f, "b_intern"));
  }
  static double figure_width() { return sprite_get_width(assets_sprite_find("sp_intern")); }
};

TEST_F(StackDisplays, TheColumnSitsOnTheFightersBackAndNeverOutgrowsIt) {
  struct Case {
    double radius, visual_scale, height, xscale;
    int interns;
    bool shrunk;
  };
  for (const Case c : {Case{60, 1.5, 400, 1, 2, false}, Case{60, 1.5, 400, -1, 2, false},
                       Case{90, 1, 200, 1, 5, true}, Case{90, 1, 200, -1, 5, true}}) {
    SCOPED_TRACE(c.interns * c.xscale);
    o_combatant& f = spawn_dude("buffed", 1000, 900);
    f.radius = c.radius;
    f.visual_scale_modifier = c.visual_scale;
    f.height = c.height;
    f.xscale = c.xscale;
    f.z = 30;
    for (int i = 0; i < c.interns; ++i) intern(f, "m1");
    eff_intern& d = interns_of(f);
    EXPECT_EQ(d.base_radius, Value(75));
    d.on_end_step();
    // The back: opposite the facing, at the middle of the raised body, just in front.
    EXPECT_DOUBLE_EQ(d.x, 1000 - c.radius * c.visual_scale * c.xscale);
    EXPECT_DOUBLE_EQ(d.y, 900 - 30 - c.height * 0.5);
    EXPECT_DOUBLE_EQ(d.depth, f.depth - 1);
    d.timer = 1;  // past the spawn pop
    const std::vector<InternFigure> column = d.figures();
    ASSERT_EQ(column.size(), static_cast<size_t>(c.interns));
    const double full = 0.8 * c.visual_scale * c.radius / 75;
    const double s = column[0].scale;
    if (c.shrunk) {
      EXPECT_LT(s, full);
      EXPECT_NEAR(figure_width() * s * c.interns, c.height, 1e-9);
    } else {
      EXPECT_DOUBLE_EQ(s, full);
    }
    const double w = figure_width() * s;
    for (int i = 0; i < c.interns; ++i) {
      EXPECT_DOUBLE_EQ(column[i].x, d.x - figure_width() * 0.5 * s * c.xscale);
      EXPECT_NEAR(column[i].y, d.y - w * c.interns * 0.5 + w * (i + 0.5), 1e-9);
      EXPECT_EQ(column[i].frame, 0);
    }
    // A fighter facing left carries them on its right.
    if (c.xscale < 0) {
      EXPECT_GT(column[0].x, f.x);
    }
    instance_destroy(f.id.value());
  }
}

TEST_F(StackDisplays, OneManagersSuccessPopsOnlyHisInternsForFourTenths) {
  o_combatant& f = spawn_dude("buffed", 500, 500);
  intern(f, "m1");
  intern(f, "m2");
  intern(f, "m1");
  eff_intern& d = interns_of(f);
  // The pop-in starts from half size and settles.
  SLOMO_SECONDS = 0.001;
  const double first = d.figures()[0].scale;
  d.timer = 1;
  SLOMO_SECONDS = 0.0625;
  const double settled = d.figures()[0].scale;
  EXPECT_NEAR(first, settled * 0.5, settled * 0.05);
  struct_set(d.completion_timers, "m1", 0);
  std::vector<InternFigure> column = d.figures();
  ASSERT_EQ(column.size(), 3u);
  EXPECT_EQ(column[0].frame, 1);
  EXPECT_EQ(column[1].frame, 0);
  EXPECT_EQ(column[2].frame, 1);
  // Swelling back from 0.6 over 0.2 s.
  EXPECT_DOUBLE_EQ(column[0].scale, settled * ease_out_elastic_sf(0.6, 1, 0.0625 / 0.2));
  EXPECT_DOUBLE_EQ(column[2].scale, column[0].scale);
  EXPECT_DOUBLE_EQ(column[1].scale, settled);
  // Once a frame for the manager, whatever his interns on the fighter: 0.25 s in, the swell is
  // over and the done frame holds at full size.
  for (int i = 0; i < 3; ++i) column = d.figures();
  EXPECT_DOUBLE_EQ(real(struct_get(d.completion_timers, "m1")), 0.25);
  EXPECT_EQ(column[0].frame, 1);
  EXPECT_NEAR(column[0].scale, settled, settled * 1e-3);
  for (int i = 0; i < 2; ++i) column = d.figures();
  EXPECT_DOUBLE_EQ(real(struct_get(d.completion_timers, "m1")), 0.375);
  // The frame that reaches 0.4 s still shows the done frame at full size, then the pop is over.
  column = d.figures();
  EXPECT_EQ(column[0].frame, 1);
  EXPECT_EQ(column[2].frame, 1);
  EXPECT_DOUBLE_EQ(column[0].scale, settled);
  EXPECT_FALSE(struct_exists(d.completion_timers, "m1"));
  EXPECT_EQ(d.figures()[0].frame, 0);
}

TEST_F(StackDisplays, TheInternDisplayEndsWithItsLastRecordAndItsFighter) {
  o_combatant& f = spawn_dude("buffed", 500, 500);
  intern(f, "m1");
  const Value first = display(f, "b_intern");
  intern(f, "m2");
  EXPECT_EQ(display(f, "b_intern"), first);  // one display for every stack
  EXPECT_EQ(instance_number(eff_intern_object()), 1);
  buff_remove_all_with_id(f.combatant_id, "b_intern");
  EXPECT_FALSE(instance_exists(first));
  intern(f, "m1");
  const Value second = display(f, "b_intern");
  ASSERT_TRUE(instance_exists(second));
  instance_destroy(f.id.value());
  auto* d = instance_get<eff_intern>(second);
  EXPECT_TRUE(d->figures().empty());
  d->on_end_step();
  EXPECT_FALSE(instance_exists(second));
}

TEST_F(StackDisplays, ChargesGoRoundEllipsesOfTheElectriciansDischargeCount) {
  EXPECT_DOUBLE_EQ(static_charges_per_ellipse(), 10);  // the registered electrician's threshold
  dude_type_get("electrician")["synergies"].at(0)["variables"].set("discharge_stacks", 4);
  o_combatant& f = spawn_dude("buffed", 800, 600);
  f.radius = 50;
  f.visual_scale_modifier = 1.2;
  f.height = 200;
  f.z = 10;
  f.y_offset = 70;
  const Value charge = def("buff_static", {{"effect_object", eff_static_charges_object()},
                                           {"stack_max", 0},
                                           {"duration", 0},
                                           {"stacks", 1}});
  buff_apply(f.combatant_id, charge);
  auto* d = instance_get<eff_static_charges>(display(f, "buff_static"));
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->charges_max, Value(4));
  for (int i = 0; i < 5; ++i) buff_apply(f.combatant_id, charge);
  d->on_end_step();
  EXPECT_DOUBLE_EQ(d->x, 800);
  EXPECT_DOUBLE_EQ(d->y, 600 - 10 - (70 + 20) * 1.2);
  EXPECT_DOUBLE_EQ(d->depth, f.depth - 1);
  const double rx = 50 * 1.2 * 2, ry = 200 * 0.5 * 1.3;
  std::vector<StaticSpark> sparks = d->sparks();
  ASSERT_EQ(sparks.size(), 6u);  // no cap on the charges
  // Charge 0 straight above, turned 10 degrees; then counter-clockwise, a quarter turn apiece.
  EXPECT_NEAR(sparks[0].x, 800, 1e-9);
  EXPECT_NEAR(sparks[0].y, d->y - ry, 1e-9);
  EXPECT_NEAR(sparks[0].rotation, 10, 1e-9);
  EXPECT_NEAR(sparks[1].x, 800 - rx, 1e-9);
  EXPECT_NEAR(sparks[1].y, d->y, 1e-9);
  // Charge 4 lies on charge 0; charge 5 starts a wider ellipse.
  EXPECT_NEAR(sparks[4].x, sparks[0].x, 1e-9);
  EXPECT_NEAR(sparks[4].y, sparks[0].y, 1e-9);
  EXPECT_NEAR(sparks[5].x, 800 - (rx + 50 * 0.55), 1e-9);
  EXPECT_NEAR(sparks[5].y, d->y, 1e-9);
  // A fighter that is down still shows its charges; none once they are spent.
  f.alive = false;
  EXPECT_EQ(d->sparks().size(), 6u);
  buff_remove_all_with_id(f.combatant_id, "buff_static");
  EXPECT_FALSE(instance_exists(d->id));
}

}  // namespace
