// The roster's figures on the ranch, after the real start-up: their first values by the bouncing
// setting, the settling pause, the walk back into the arena with hops, the gap kept between
// neighbours, the neighbour list's losses, the idle hops, and a knocked-out figure; a picture of
// the ranch with its figures.

#include "src/zuvov/o_ranch_dude.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "src/battle/arena.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/settings/skd_settings.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RanchDude : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
    // Only the test's own figures stand.
    with(o_ranch_dude_object(), [](Instance& i) { instance_destroy(i.id.value()); });
    game_frames(1);
    // The frames run undrawn, but for the picture.
    game_set_platform(nullptr);
  }
  void TearDown() override {
    RANCH_BOUNCING = 2;
    RanchScreen::TearDown();
  }
  // A figure of a fresh regular dude at the point.
  static o_ranch_dude& figure(double x, double y, const Value& dude = Value()) {
    const Value record = dude.is_undefined() ? dude_get(first_dude_id()) : dude;
    const Value id = instance_create(x, y, o_ranch_dude_object());
    o_ranch_dude& f = *instance_get<o_ranch_dude>(id);
    f.combatant_struct = record;
    f.setup();
    return f;
  }
  // n more regular dudes, without the figures their arrival puts on the ranch.
  static void more_dudes(int n) {
    for (int i = 0; i < n; ++i) dude_generate("basic");
    with(o_ranch_dude_object(), [](Instance& i) { instance_destroy(i.id.value()); });
  }
  static Value first_dude_id() { return Value(struct_get_names_list(ZUVOV).at(0)); }
  static double gap(const o_ranch_dude& a, const o_ranch_dude& b) {
    return point_distance(a.x, a.y, b.x, b.y) - (a.radius + b.radius);
  }
  static double settle() { return std::ceil(RANCH_DUDE_SETTLE_TIME * 60) + 1; }
};

TEST_F(RanchDude, FirstValuesFollowTheBouncingSettingReadAtCreation) {
  struct Case {
    double bouncing, maxcool;
  };
  for (const Case& c : {Case{0, 10}, Case{1, 2}, Case{2, 0}, Case{7, 0}}) {
    RANCH_BOUNCING = c.bouncing;
    for (int n = 0; n < 20; ++n) {
      o_ranch_dude& f = figure(real(ARENA_CENTER_X), real(ARENA_CENTER_Y));
      EXPECT_EQ(f.ranch_bounce_maxcool, c.maxcool) << c.bouncing;
      EXPECT_GE(f.ranch_bounce_cooldown, 0) << c.bouncing;
      EXPECT_LE(f.ranch_bounce_cooldown, c.maxcool) << c.bouncing;
      EXPECT_TRUE(f.xscale == 1 || f.xscale == -1);
      EXPECT_TRUE(f.leg_forward == 0 || f.leg_forward == 1);
      EXPECT_GE(f.nearby_zuvov_cooldown, 0.5);
      EXPECT_LE(f.nearby_zuvov_cooldown, 1.5);
      EXPECT_FALSE(f.nearby_zuvov_populated);
      EXPECT_TRUE(ds_exists(f.nearby_zuvov, ds_type_list));
      EXPECT_TRUE(variable_instance_get(f.id.value(), "setup").is_method());
      instance_destroy(f.id.value());
    }
  }
}

TEST_F(RanchDude, SetupTakesTheRecordsLookWithItsScaleAndHeightModifier) {
  const Value dude = dude_get(first_dude_id());
  struct_set(dude, "visual_scale", 0.8);
  struct_set(dude, "height_modifier", 1.25);
  struct_set(dude, "radius", 90);
  const Value id = instance_create(0, 0, o_ranch_dude_object());
  variable_instance_set(id, "combatant_struct", dude);
  method_call(variable_instance_get(id, "setup"), Args());  // the bound method, called anywhere
  const o_ranch_dude& f = *instance_get<o_ranch_dude>(id);
  const double foot_y = real(dude["foot_position"]["y"]);
  EXPECT_EQ(f.sprite, dude["sprite"]);
  EXPECT_DOUBLE_EQ(f.scale, 0.8);
  EXPECT_DOUBLE_EQ(f.radius, 90);
  EXPECT_DOUBLE_EQ(f.y_offset, (foot_y - sprite_get_yoffset(dude["sprite"])) * 0.8);
  EXPECT_DOUBLE_EQ(f.height_base, 2 * f.y_offset);
  EXPECT_DOUBLE_EQ(f.height, f.height_base * 1.25);
  EXPECT_GT(f.height, 0);
}

TEST_F(RanchDude, AFigureOutsideTheArenaWaitsThenWalksInAtMost500AndHopsWhileFar) {
  RANCH_BOUNCING = 0;
  o_ranch_dude& f = figure(real(ARENA_RIGHT) + 1200, real(ARENA_CENTER_Y));
  f.ranch_bounce_cooldown = 1000;  // no idle hop in the way
  const double x0 = f.x;
  game_frames(static_cast<int>(std::floor(RANCH_DUDE_SETTLE_TIME * 60)) - 2);
  EXPECT_EQ(f.x, x0);
  EXPECT_EQ(f.z, 0);
  game_frames(3);
  double fastest = 0, prior = f.x;
  int hops = 0, hops_near = 0;
  for (int n = 0; n < 600; ++n) {
    const double speed = f.z_speed;
    game_frame();
    fastest = std::max(fastest, (prior - f.x) / real(SLOMO_SECONDS));
    if (f.z_speed > speed + 100) {
      ++hops;
      if (f.x - real(ARENA_RIGHT) < 140) ++hops_near;
    }
    prior = f.x;
  }
  EXPECT_LE(fastest, RANCH_DUDE_MAX_SPEED + 1e-6);
  EXPECT_GT(fastest, RANCH_DUDE_MAX_SPEED - 1);
  EXPECT_GE(hops, 4);  // about one hop a landing while more than 150 pixels out
  EXPECT_EQ(hops_near, 0);
  EXPECT_NEAR(f.x, real(ARENA_RIGHT), 1);
  EXPECT_NEAR(f.y, real(ARENA_CENTER_Y), 1e-6);
  EXPECT_EQ(f.z, 0);
}

TEST_F(RanchDude, FiguresAtOnePointPartToTheGapAndIgnoreAFigureWithoutHitPoints) {
  const double cx = real(ARENA_CENTER_X), cy = real(ARENA_CENTER_Y);
  more_dudes(1);
  const std::vector<std::string> ids = struct_get_names_list(ZUVOV);
  ASSERT_GE(ids.size(), 2u);
  o_ranch_dude& a = figure(cx, cy, dude_get(Value(ids[0])));
  o_ranch_dude& b = figure(cx, cy, dude_get(Value(ids[1])));
  game_frames(settle() + 240);
  EXPECT_NEAR(gap(a, b), RANCH_DUDE_GAP, 3);
  // A figure whose record has no hit points is no one's neighbour: the others may stand on it.
  const Value ghost = struct_new<Dude>(Value("basic"));
  ghost.set("hp", 0);
  o_ranch_dude& g = figure(a.x, a.y, ghost);
  const double ax = a.x, ay = a.y;
  a.nearby_zuvov_populated = false;
  game_frames(30);
  EXPECT_EQ(ds_list_find_index(a.nearby_zuvov, g.id.value()), -1);
  EXPECT_NEAR(a.x, ax, 1);
  EXPECT_NEAR(a.y, ay, 1);
  EXPECT_LT(gap(a, g), 0);
}

TEST_F(RanchDude, ADestroyedNeighbourLeavesTheListOnTheNextActiveStep) {
  const double cx = real(ARENA_CENTER_X), cy = real(ARENA_CENTER_Y);
  o_ranch_dude& a = figure(cx, cy);
  o_ranch_dude& b = figure(cx + 10, cy);
  game_frames(settle());
  a.nearby_zuvov_cooldown = 100;  // no rescan: only the walk drops the id
  ASSERT_NE(ds_list_find_index(a.nearby_zuvov, b.id.value()), -1);
  instance_destroy(b.id.value());
  game_frame();
  EXPECT_EQ(ds_list_find_index(a.nearby_zuvov, b.id.value()), -1);
  EXPECT_EQ(ds_list_size(a.nearby_zuvov), 0);
}

TEST_F(RanchDude, IdleHopsFollowTheSetting) {
  struct Case {
    double bouncing;
    int fewest, most;
  };
  // Over 12 seconds: about every 10 s, every 2 s, and at every landing (about 0.3 s a hop). The
  // setting is read at creation: three figures far apart, one per setting, hop side by side.
  const Case cases[] = {{0, 1, 3}, {1, 4, 9}, {2, 25, 60}};
  std::vector<o_ranch_dude*> figures;
  double x = real(ARENA_CENTER_X) - 800;
  for (const Case& c : cases) {
    RANCH_BOUNCING = c.bouncing;
    figures.push_back(&figure(x, real(ARENA_CENTER_Y)));
    x += 800;
  }
  game_frames(settle());
  int hops[3] = {0, 0, 0};
  for (int n = 0; n < 12 * 60; ++n) {
    double speeds[3];
    for (int k = 0; k < 3; ++k) speeds[k] = figures[k]->z_speed;
    game_frame();
    for (int k = 0; k < 3; ++k) {
      if (figures[k]->z_speed > speeds[k] + 100) ++hops[k];
    }
  }
  for (int k = 0; k < 3; ++k) {
    EXPECT_GE(hops[k], cases[k].fewest) << cases[k].bouncing;
    EXPECT_LE(hops[k], cases[k].most) << cases[k].bouncing;
  }
}

TEST_F(RanchDude, AKnockedOutFigureStandsStillUprightUntilItsRoundsRunOut) {
  RANCH_BOUNCING = 2;
  const Value dude = dude_get(first_dude_id());
  struct_set(dude, "knockout_rounds", 2);
  o_ranch_dude& f = figure(real(ARENA_RIGHT) + 400, real(ARENA_CENTER_Y), dude);
  f.z = 50;
  f.rotation = 20;
  game_frames(settle() + 60);
  EXPECT_EQ(f.x, real(ARENA_RIGHT) + 400);
  EXPECT_EQ(f.z, 50);
  EXPECT_NEAR(f.rotation, -25 * (2 * f.leg_forward - 1), 0.5);  // in the air it leans
  f.z = 0;
  game_frames(60);
  EXPECT_NEAR(f.rotation, 0, 0.01);  // on the ground upright
  EXPECT_EQ(f.depth, -f.y);
  struct_set(dude, "knockout_rounds", 0);
  game_frames(60);
  EXPECT_LT(f.x, real(ARENA_RIGHT) + 400);
}

TEST_F(RanchDude, TheRanchWithItsFiguresSpreadApart) {
  more_dudes(5);
  const std::vector<std::string> ids = struct_get_names_list(ZUVOV);
  for (const std::string& id : ids)
    figure(real(ARENA_CENTER_X), real(ARENA_CENTER_Y), dude_get(Value(id)));
  game_frames(settle() + 180);
  std::vector<o_ranch_dude*> all;
  with<o_ranch_dude>(o_ranch_dude_object(), [&](o_ranch_dude& f) { all.push_back(&f); });
  ASSERT_EQ(all.size(), ids.size());
  for (size_t i = 0; i < all.size(); ++i) {
    // A crowd settles where the pushes balance: near the margin, no centre on another's body.
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_GT(point_distance(all[i]->x, all[i]->y, all[j]->x, all[j]->y), all[i]->radius);
    }
    EXPECT_GE(all[i]->x, real(ARENA_LEFT));
    EXPECT_LE(all[i]->x, real(ARENA_RIGHT));
  }
  game_set_platform(&platform_);
  game_frames(2);
  ASSERT_TRUE(started_screen_save("skirmada_ranch_dudes", "ranch_dudes.png"));
}

}  // namespace
