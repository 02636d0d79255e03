/*
 * Drives particle systems and types through their script-style functions and compares what comes
 * out with positions, colours and counts worked out by hand. Most tests make a system and a type,
 * set the type, emit particles, step with part_system_update or whole game frames, and then read
 * either the live count or the items passed to the draw hook. The fixture owns that hook: it keeps
 * the latest items in last and adds a line to g_draws, which drawing instances write to as well,
 * so one list shows the order of both. The engine state is global, so it is reset before and after
 * each test.
 */
#include "engine/graphics/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/graphics/sprite.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

// Global because on_draw has no way to reach the fixture; SetUp empties it so that no test sees
// the draws of the one before.
std::vector<std::string> g_draws;  // what drew, in order: instances and systems

// An instance that leaves its name in g_draws when it is drawn, so that its place among the
// particle systems can be read from the list.
class o_pt_drawer : public Instance {
 public:
  // Listed in the object's vars, which lets the struct given at creation set it; the question mark
  // shows up in g_draws if nothing did.
  Value name = "?";
  void on_draw() override { g_draws.push_back(string(name)); }
};

// Registers the object on the first call and returns the same value from then on. The static
// outlives engine_reset, so the tests count on the registration doing so too.
Value drawer_obj() {
  static const Value v =
      object_register<o_pt_drawer>("o_pt_drawer", {.vars = {ENGINE_VAR(o_pt_drawer, name)}});
  return v;
}

// Gives each test a freshly reset engine and a draw hook that records what it receives.
class ParticlesTest : public ::testing::Test {
 protected:
  // The reset comes first, so that the hook is set on a fresh engine and is not lost to it.
  void SetUp() override {
    engine_reset();
    drawer_obj();
    g_draws.clear();
    // The hook captures this, so it must not outlive the fixture; TearDown takes it away. The
    // items are copied because the span is only lent for the call.
    particles_set_draw_hook([this](std::span<const ParticleDrawItem> items) {
      last.assign(items.begin(), items.end());
      // The count stands in for a system's name: tests that check order give each system a
      // different number of particles.
      g_draws.push_back("particles:" + std::to_string(items.size()));
    });
  }
  void TearDown() override {
    particles_set_draw_hook({});
    // Only one test sets a sprite hook, but it is removed here so that it goes even when an
    // assertion ends that test early.
    instance_set_sprite_hook({});
    engine_reset();
  }
  // The particles of a system as the draw hook gets them.
  const std::vector<ParticleDrawItem>& drawn(double ps) {
    // Emptied first, so that a system which draws nothing gives an empty list rather than the
    // items of the call before. The result is a reference to last: the next call overwrites it, so
    // anything to be compared later must be copied out.
    last.clear();
    part_system_drawit(ps);
    return last;
  }
  // A type drawn with a sprite, so that positions are not rounded to whole pixels: one of its
  // own, which names a sprite whatever an earlier test of the program registered.
  double sprite_type() {
    // Registered once for the whole program and shared by the tests, so the handle has to stay
    // good across engine_reset.
    static const Value sprite = sprite_register("sp_particles_probe", 4, 4, 0, 0);
    double pt = part_type_create();
    part_type_sprite(pt, sprite, false, false, false);
    return pt;
  }
  std::vector<ParticleDrawItem> last;
};

// --- Motion and life, per step ------------------------------------------------------------------

TEST_F(ParticlesTest, ParticlesMoveByTheirPerStepSpeedAndDieAtTheirLife) {
  // One motion, given as type settings and the positions they must lead to from the start at (100,
  // 50).
  struct Case {
    const char* name;
    // Runs after the life is set and before the particle is made, on a type that already has its
    // sprite.
    std::function<void(double pt)> setup;
    double life;
    // Holds one position fewer than life, since at the last step the particle is gone and has no
    // position.
    std::vector<std::pair<double, double>> path;  // position after each step
  };
  // The change per step is applied before the move: speeding up from 1 by 0.5 moves 1.5, 2, 2.5
  // and 3, giving 101.5, 103.5, 106 and 109. Slowing from 3 by 2 moves 1 once, and then the speed
  // stops at 0 instead of going to -1. Gravity adds up in the same way: 1, 2 and 3 down give 51,
  // 53 and 56.
  const std::vector<Case> cases = {
      {"right at 2",
       [](double pt) { part_type_speed(pt, 2, 2, 0, 0); },
       4,
       {{102, 50}, {104, 50}, {106, 50}}},
      {"up at 3",
       [](double pt) {
         part_type_speed(pt, 3, 3, 0, 0);
         // Directions are in degrees, anticlockwise from the right, while y grows downwards, so 90
         // makes y smaller.
         part_type_direction(pt, 90, 90, 0, 0);
       },
       3,
       {{100, 47}, {100, 44}}},
      {"speeding up",
       [](double pt) { part_type_speed(pt, 1, 1, 0.5, 0); },
       5,
       {{101.5, 50}, {103.5, 50}, {106, 50}, {109, 50}}},
      {"slowing, never backwards",
       [](double pt) { part_type_speed(pt, 3, 3, -2, 0); },
       5,
       {{101, 50}, {101, 50}, {101, 50}, {101, 50}}},
      {"falling",
       [](double pt) { part_type_gravity(pt, 1, 270); },
       4,
       {{100, 51}, {100, 53}, {100, 56}}},
      {"turning left",
       [](double pt) {
         part_type_speed(pt, 1, 1, 0, 0);
         // The turn also comes before the move, so the first step already goes at 90 (up), the
         // second at 180 (left) and the third at 270 (down).
         part_type_direction(pt, 0, 0, 90, 0);
       },
       4,
       {{100, 49}, {99, 49}, {99, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double ps = part_system_create();
    double pt = sprite_type();
    part_type_life(pt, c.life, c.life);
    c.setup(pt);
    // Made only after the type is set up, because a particle takes its life from the type at
    // creation and keeps it.
    part_particles_create(ps, 100, 50, pt, 1);
    ASSERT_EQ(part_particles_count(ps), 1);
    for (const auto& [x, y] : c.path) {
      part_system_update(ps);
      ASSERT_EQ(drawn(ps).size(), 1u);
      EXPECT_NEAR(last[0].x, x, 1e-9);
      EXPECT_NEAR(last[0].y, y, 1e-9);
    }
    // Guards the table itself: with a path of any other length the next update would not be the
    // one at which the life runs out.
    ASSERT_EQ(c.path.size() + 1, static_cast<size_t>(c.life));
    part_system_update(ps);  // the step at which its age reaches its life
    EXPECT_EQ(part_particles_count(ps), 0);
    part_system_destroy(ps);
  }
}

// Draws 2000 particles from each range, enough for the picked values to come close to both ends.
TEST_F(ParticlesTest, RangesArePickedOncePerParticleWithinTheirBounds) {
  double ps = part_system_create();
  double pt = sprite_type();
  part_type_speed(pt, 1, 3, 0, 0);
  part_type_direction(pt, 0, 90, 0, 0);
  part_type_life(pt, 10, 20);
  part_type_size(pt, 0.5, 1.5, 0, 0);
  part_particles_create(ps, 0, 0, pt, 2000);
  part_system_update(ps);
  double min_size = 9, max_size = 0;
  for (const ParticleDrawItem& p : drawn(ps)) {
    // All start at the origin and have made one step, so the distance from it is the speed that
    // was picked.
    double speed = std::hypot(p.x, p.y);
    EXPECT_GE(speed, 1 - 1e-9);
    EXPECT_LE(speed, 3 + 1e-9);
    EXPECT_GE(p.x, -1e-9);  // directions 0 to 90: right and up
    EXPECT_LE(p.y, 1e-9);
    // Size is one number for both axes; with no scale set on the type the two must be exactly
    // equal.
    EXPECT_EQ(p.xscale, p.yscale);
    min_size = std::min(min_size, p.xscale);
    max_size = std::max(max_size, p.xscale);
  }
  // Being within bounds is not enough, as a constant 1 would pass too; the sizes must also spread
  // over nearly all of 0.5 to 1.5.
  EXPECT_LT(min_size, 0.6);
  EXPECT_GT(max_size, 1.4);
  // Lives from 10 to 20 steps: all alive after 9, none after 20, some between.
  for (int i = 1; i < 9; ++i) part_system_update(ps);
  EXPECT_EQ(part_particles_count(ps), 2000);
  // i is the number of updates already made, counting the one before the drawing, so this loop
  // ends after the 15th and the next after the 20th.
  for (int i = 9; i < 15; ++i) part_system_update(ps);
  EXPECT_GT(part_particles_count(ps), 0);
  EXPECT_LT(part_particles_count(ps), 2000);
  for (int i = 15; i < 20; ++i) part_system_update(ps);
  EXPECT_EQ(part_particles_count(ps), 0);
}

// A wiggle swings around the stored value without adding to it: speed 2 with wiggle 1 must stay
// within 1 to 3 at all 30 steps, where a wiggle that piled up would drift out.
TEST_F(ParticlesTest, WigglesSwingWithinTheirAmplitude) {
  double ps = part_system_create();
  double pt = sprite_type();
  part_type_speed(pt, 2, 2, 0, 1);
  part_type_direction(pt, 0, 0, 0, 10);
  part_type_size(pt, 1, 1, 0, 0.25);
  part_type_orientation(pt, 0, 0, 0, 30, false);
  part_particles_create(ps, 0, 0, pt, 200);
  // Positions are matched by index from step to step, which needs the draw order to stay the same
  // and no particle to die; the size check in the loop guards the second.
  std::vector<std::pair<double, double>> before;
  for (const auto& p : drawn(ps)) before.emplace_back(p.x, p.y);
  double lowest = 9, highest = 0;
  for (int step = 0; step < 30; ++step) {
    part_system_update(ps);
    ASSERT_EQ(drawn(ps).size(), before.size());
    for (size_t i = 0; i < last.size(); ++i) {
      const ParticleDrawItem& p = last[i];
      double dx = p.x - before[i].first, dy = p.y - before[i].second;
      double moved = std::hypot(dx, dy);
      EXPECT_GE(moved, 1 - 1e-9);
      EXPECT_LE(moved, 3 + 1e-9);
      // The y difference is negated because y grows downwards while angles count anticlockwise.
      EXPECT_LE(std::fabs(std::atan2(-dy, dx)) * 180 / pi, 10 + 1e-9);
      EXPECT_GE(p.xscale, 0.75 - 1e-9);
      EXPECT_LE(p.xscale, 1.25 + 1e-9);
      EXPECT_LE(std::fabs(p.angle), 30 + 1e-9);
      lowest = std::min(lowest, moved);
      highest = std::max(highest, moved);
      before[i] = {p.x, p.y};
    }
  }
  EXPECT_LT(lowest, 1.2);  // the whole swing is used
  EXPECT_GT(highest, 2.8);
}

// The random picks start over with engine_reset, so the same calls after it must give exactly the
// same doubles, not just close ones.
TEST_F(ParticlesTest, TheSameStartGivesTheSameParticles) {
  auto positions = [this] {
    double ps = part_system_create();
    double pt = sprite_type();
    part_type_speed(pt, 0, 5, 0, 0);
    part_type_direction(pt, 0, 360, 0, 0);
    part_particles_create(ps, 0, 0, pt, 20);
    part_system_update(ps);
    std::vector<double> out;
    // Folds both coordinates into one number so that a single vector comparison covers them.
    for (const auto& p : drawn(ps)) out.push_back(p.x + 1000 * p.y);
    return out;
  };
  std::vector<double> first = positions();
  engine_reset();
  EXPECT_EQ(positions(), first);
}

// --- Frames
// ----------------------------------------------------------------------------------------

TEST_F(ParticlesTest, AutomaticSystemsStepOnceAFrameAndManualOnesOnlyWhenAsked) {
  // The frames need a room to run in.
  room_register("rm_particles", 640, 480);
  double automatic = part_system_create();
  double manual = part_system_create();
  part_system_automatic_update(manual, false);
  double pt = sprite_type();
  part_type_speed(pt, 1, 1, 0, 0);
  part_particles_create(automatic, 0, 0, pt, 1);
  part_particles_create(manual, 0, 0, pt, 1);
  game_frames(3);
  EXPECT_EQ(drawn(automatic)[0].x, 3);
  // Three frames have passed and the manual system has not moved; drawing it does not step it
  // either, so the update that follows brings it to exactly 1.
  EXPECT_EQ(drawn(manual)[0].x, 0);
  part_system_update(manual);
  EXPECT_EQ(drawn(manual)[0].x, 1);
}

// Greater depths draw first. The particle counts 2, 3 and 4 tell the systems apart in g_draws, and
// neither the system with automatic drawing off nor the empty one may leave an entry.
TEST_F(ParticlesTest, SystemsDrawAtTheirDepthAmongTheInstances) {
  room_register("rm_particles", 640, 480);
  for (auto [name, depth] :
       std::vector<std::pair<const char*, double>>{{"deep", 100}, {"middle", 0}, {"near", -100}}) {
    // The names are given in a struct at creation, so they are set before the first draw.
    instance_create_depth(0, 0, depth, drawer_obj(), struct_create({{"name", name}}));
  }
  double pt = part_type_create();
  part_type_life(pt, 1000, 1000);
  double behind = part_system_create();
  part_system_depth(behind, 50);
  part_particles_create(behind, 0, 0, pt, 2);
  double level = part_system_create();  // depth 0: before the instances at depth 0
  part_particles_create(level, 0, 0, pt, 3);
  double front = part_system_create();
  part_system_depth(front, -500);
  part_particles_create(front, 0, 0, pt, 4);
  double hidden = part_system_create();
  // Its five particles are live, so a "particles:5" entry in the list would mean this setting was
  // ignored.
  part_system_automatic_draw(hidden, false);
  part_particles_create(hidden, 0, 0, pt, 5);
  double empty = part_system_create();
  part_system_depth(empty, 10);
  game_frame();
  EXPECT_EQ(g_draws, (std::vector<std::string>{"deep", "particles:2", "particles:3", "middle",
                                               "near", "particles:4"}));
  (void)empty;
}

// --- Looks
// ------------------------------------------------------------------------------------------

TEST_F(ParticlesTest, ColourAndAlphaRunOverTheLife) {
  double ps = part_system_create();
  double pt = part_type_create();
  part_type_life(pt, 10, 10);
  struct Case {
    const char* name;
    std::function<void()> setup;
    std::vector<std::pair<double, double>> colour_alpha;  // after steps 1, 5 and 9
  };
  // Channels are mixed one by one and rounded: at step 1 black to white gives 25.5, so 26 or 0x1A,
  // and at step 5 it gives 127.5, so 0x80. With three colours the middle one is reached at half
  // the life, so step 1 is a fifth of the way to it: the low byte falls from 255 to 204 (0xCC) and
  // the next rises to 51 (0x33).
  const std::vector<Case> cases = {
      {"one colour, one alpha",
       [&] {
         part_type_colour1(pt, 255);
         part_type_alpha1(pt, 0.5);
       },
       {{255, 0.5}, {255, 0.5}, {255, 0.5}}},
      {"two colours, two alphas",
       [&] {
         part_type_colour2(pt, 0, 16777215);
         part_type_alpha2(pt, 1, 0);
       },
       {{0x1A1A1A, 0.9}, {0x808080, 0.5}, {0xE6E6E6, 0.1}}},
      {"three colours, three alphas",
       [&] {
         part_type_colour3(pt, 255, 65280, 16711680);
         part_type_alpha3(pt, 0, 1, 0);
       },
       {{0x0033CC, 0.2}, {0x00FF00, 1}, {0xCC3300, 0.2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.setup();
    // Removes the particle of the case before, which is still alive at age 9 and would be drawn as
    // a second item.
    part_particles_clear(ps);
    part_particles_create(ps, 0, 0, pt, 1);
    size_t k = 0;
    for (int step = 1; step <= 9; ++step) {
      part_system_update(ps);
      if (step != 1 && step != 5 && step != 9) continue;
      ASSERT_EQ(drawn(ps).size(), 1u);
      EXPECT_EQ(last[0].colour, c.colour_alpha[k].first) << "step " << step;
      EXPECT_NEAR(last[0].alpha, c.colour_alpha[k].second, 1e-9) << "step " << step;
      ++k;
    }
  }
  // A created colour is blended with the particle's own.
  part_type_colour1(pt, 0x80FF40);
  part_particles_clear(ps);
  part_particles_create_colour(ps, 0, 0, pt, 0x00FF80, 1);
  // Each channel is the product over 255: 0x80 with 0 gives 0, 0xFF with 0xFF stays 0xFF, and 0x40
  // with 0x80 is 64 * 128 / 255, about 32 or 0x20.
  EXPECT_EQ(drawn(ps)[0].colour, 0x00FF20);
}

TEST_F(ParticlesTest, ShapeSpriteFramesOrientationSizeAndBlend) {
  // Knows only sprite 7, with four frames; returning false for anything else makes it an unknown
  // sprite, which the last check of the test needs.
  instance_set_sprite_hook([](const Value& sprite, SpriteFacts& out) {
    if (!sprite.is_numeric() || sprite.number() != 7) return false;
    out.frames = 4;
    return true;
  });
  double ps = part_system_create();
  part_system_position(ps, 0.5, 10);
  double pt = part_type_create();
  part_type_life(pt, 8, 8);
  part_type_speed(pt, 1.25, 1.25, 0, 0);
  part_type_direction(pt, 90, 90, 0, 0);
  part_type_orientation(pt, 10, 10, 5, 0, true);
  part_type_size(pt, 1, 1, 0.25, 0);
  part_type_scale(pt, 2, 3);
  part_type_blend(pt, true);
  part_type_shape(pt, pt_shape_flare);
  part_particles_create(ps, 100.25, 100, pt, 1);
  part_system_update(ps);
  ASSERT_EQ(drawn(ps).size(), 1u);
  // Without a sprite the position is cut down to whole pixels, not rounded to the nearest: 100.75
  // gives 100 and 108.75 gives 108, where rounding would give 101 and 109.
  const ParticleDrawItem& shape = last[0];
  EXPECT_EQ(shape.sprite, Value(-1));
  EXPECT_EQ(shape.shape, pt_shape_flare);
  EXPECT_EQ(shape.x, 100);                      // whole pixels: 100.25 + 0.5 offset
  EXPECT_EQ(shape.y, 108);                      // 100 - 1.25 + 10 = 108.75
  EXPECT_NEAR(shape.angle, 10 + 5 + 90, 1e-9);  // turned once, plus the direction
  EXPECT_NEAR(shape.xscale, 2 * 1.25, 1e-9);
  EXPECT_NEAR(shape.yscale, 3 * 1.25, 1e-9);
  EXPECT_TRUE(shape.additive);

  struct Case {
    bool animate, stretch;
    std::vector<double> frames;  // after steps 1 to 7
  };
  // Stretched, the four frames spread over the life of 8, so the frame is age * 4 / 8 cut down: 0
  // at step 1, 1 at steps 2 and 3, 3 at step 7. Unstretched, it moves on by one a step and wraps,
  // so step 4 is back at 0. Step 8 is left out because the particle dies there.
  for (const Case& c : std::vector<Case>{{false, false, {0, 0, 0, 0, 0, 0, 0}},
                                         {true, true, {0, 1, 1, 2, 2, 3, 3}},
                                         {true, false, {1, 2, 3, 0, 1, 2, 3}}}) {
    SCOPED_TRACE(c.animate + 2 * c.stretch);
    part_type_sprite(pt, 7, c.animate, c.stretch, false);
    part_particles_clear(ps);
    part_particles_create(ps, 0, 0, pt, 1);
    for (double frame : c.frames) {
      part_system_update(ps);
      ASSERT_EQ(drawn(ps).size(), 1u);
      EXPECT_EQ(last[0].sprite, Value(7));
      EXPECT_EQ(last[0].subimg, frame);
    }
  }
  // A random start frame stays within the frames; an unknown sprite draws the shape.
  part_type_sprite(pt, 7, false, false, true);
  part_particles_create(ps, 0, 0, pt, 50);
  for (const ParticleDrawItem& p : drawn(ps)) {
    EXPECT_GE(p.subimg, 0);
    EXPECT_LT(p.subimg, 4);
  }
  part_type_sprite(pt, 8, true, false, false);
  // No particle is made after the change: the live ones take the sprite from their type when
  // drawn, so they switch to the shape at once.
  EXPECT_EQ(drawn(ps)[0].sprite, Value(-1));
}

// A type set anew for each emission: plain particles take its settings of the moment at every
// step, snapshot particles keep those of their own emission.
TEST_F(ParticlesTest, SnapshotParticlesKeepTheirTypeAsItWasWhenTheyWereMade) {
  double plain = part_system_create(), early = part_system_create(), late = part_system_create();
  double pt = sprite_type();
  part_type_life(pt, 10, 10);
  part_type_speed(pt, 2, 2, -0.5, 0);
  part_type_size(pt, 1, 1, -0.1, 0);
  part_type_orientation(pt, 0, 0, 5, 0, false);
  part_type_colour2(pt, 0, 16777215);
  part_type_alpha2(pt, 1, 0);
  part_particles_create(plain, 100, 50, pt, 1);
  part_particles_create_snapshot(early, 100, 50, pt, 1);
  // Set anew for the next use: no slowing, growing, no turn, the other ramp, twice the scale.
  part_type_speed(pt, 2, 2, 0, 0);
  part_type_size(pt, 1, 1, 0.2, 0);
  part_type_orientation(pt, 0, 0, 0, 0, false);
  part_type_colour2(pt, 16777215, 0);
  part_type_alpha1(pt, 1);
  part_type_scale(pt, 2, 2);
  part_particles_create_snapshot(late, 100, 50, pt, 1);
  struct Seen {
    double x, xscale, angle, colour, alpha;
  };
  // Copies the values out, because the next call of drawn overwrites last.
  auto seen = [&](double ps) {
    EXPECT_EQ(drawn(ps).size(), 1u);
    const ParticleDrawItem& p = last.at(0);
    return Seen{p.x, p.xscale, p.angle, p.colour, p.alpha};
  };
  for (double ps : {plain, early, late}) part_system_update(ps);
  const struct {
    const char* name;
    double ps;
    // The plain particle keeps the speed 2 and size 1 it started with and takes the new changes: x
    // 102 and (1 + 0.2) * 2 = 2.4. The early one uses the old ones: 2 - 0.5 = 1.5 gives 101.5, the
    // size is 0.9 and the angle 5.
    Seen want;
  } after_one[] = {
      {"plain: the type as it is now", plain, {102, 2.4, 0, 0xE6E6E6, 1}},
      {"snapshot before the change", early, {101.5, 0.9, 5, 0x1A1A1A, 0.9}},
      {"snapshot after the change", late, {102, 2.4, 0, 0xE6E6E6, 1}},
  };
  for (const auto& c : after_one) {
    SCOPED_TRACE(c.name);
    const Seen s = seen(c.ps);
    EXPECT_NEAR(s.x, c.want.x, 1e-9);
    EXPECT_NEAR(s.xscale, c.want.xscale, 1e-9);
    EXPECT_NEAR(s.angle, c.want.angle, 1e-9);
    EXPECT_EQ(s.colour, c.want.colour);
    EXPECT_NEAR(s.alpha, c.want.alpha, 1e-9);
  }
  // Changed once more: only the plain particle speeds up.
  part_type_speed(pt, 2, 2, 1, 0);
  for (double ps : {plain, early, late}) part_system_update(ps);
  // Plain goes from speed 2 to 3, so 102 becomes 105; early slows on from 1.5 to 1, giving 102.5;
  // late holds its 2, giving 104.
  EXPECT_NEAR(seen(plain).x, 105, 1e-9);
  EXPECT_NEAR(seen(early).x, 102.5, 1e-9);
  EXPECT_NEAR(seen(late).x, 104, 1e-9);

  // They live their own life; destroying the type takes the snapshot ones too.
  for (int step = 3; step < 10; ++step) {
    part_type_life(pt, step, step);  // for the next ones; the live ones keep their 10
    for (double ps : {plain, early, late}) part_system_update(ps);
    ASSERT_EQ(part_particles_count(early) + part_particles_count(late), 2) << step;
  }
  // The tenth update for early, which ends its life; late has had nine, so its particle is still
  // there when the type is destroyed below.
  part_system_update(early);
  EXPECT_EQ(part_particles_count(early), 0);
  // The size differs at each turn, so no emission can share the settings of the one before. The
  // clears in between drop early's particles while late keeps collecting its own.
  for (int k = 0; k < 20; ++k) {
    part_type_size(pt, k, k, 0, 0);
    part_particles_create_snapshot(k % 2 ? early : late, 0, 0, pt, 3);
    if (k % 5 == 0) part_particles_clear(early);
  }
  part_type_destroy(pt);
  EXPECT_EQ(part_particles_count(early) + part_particles_count(late), 0);
  // A system, cleared or destroyed, gives its copies back: the type lives on without them.
  double other = sprite_type();
  for (int k = 0; k < 4; ++k) {
    // A different life each time again makes four different sets of settings, each used by both
    // systems.
    part_type_life(other, 5 + k, 5 + k);
    part_particles_create_snapshot(early, 0, 0, other, 2);
    part_particles_create_snapshot(late, 0, 0, other, 2);
  }
  part_system_clear(early);
  part_system_destroy(late);
  // Ten steps outlast the longest life given, 8, so anything left behind by the clear would run
  // out here; after that a new snapshot of the same type must still work.
  for (int step = 0; step < 10; ++step) part_system_update(early);
  part_particles_create_snapshot(early, 0, 0, other, 1);
  EXPECT_EQ(part_particles_count(early), 1);
}

// --- Handles and bounds --------------------------------------------------------------------------

TEST_F(ParticlesTest, HandlesAreNeverReusedAndUnknownOnesAreIgnored) {
  double a = part_system_create();
  double t = part_type_create();
  part_system_destroy(a);
  part_type_destroy(t);
  EXPECT_FALSE(part_system_exists(a));
  EXPECT_FALSE(part_type_exists(t));
  double b = part_system_create();
  double u = part_type_create();
  EXPECT_NE(a, b);
  EXPECT_NE(t, u);
  // A destroyed handle, a negative one, one that was never given out, a string and an empty value:
  // each is tried as the system and then as the type, and none may make a particle in b.
  for (const Value& bad : {Value(a), Value(-1), Value(99), Value("0"), Value()}) {
    part_particles_create(bad, 0, 0, u, 5);
    part_system_update(bad);
    part_system_depth(bad, 3);
    part_system_drawit(bad);
    EXPECT_EQ(part_particles_count(bad), 0);
    part_particles_create(b, 0, 0, bad, 5);
    part_type_speed(bad, 1, 1, 0, 0);
  }
  EXPECT_EQ(part_particles_count(b), 0);
  for (double n : {0.0, -3.0, 2.9, NaN}) part_particles_create(b, 0, 0, u, n);
  // Counts are cut down to whole numbers, so 2.9 makes 2; zero, negative and NaN make none.
  EXPECT_EQ(part_particles_count(b), 2);
}

TEST_F(ParticlesTest, DestroyingATypeRemovesItsParticlesAndClearResetsASystem) {
  double ps = part_system_create();
  double keep = part_type_create();
  double gone = part_type_create();
  part_particles_create(ps, 0, 0, keep, 3);
  part_particles_create(ps, 0, 0, gone, 4);
  // Takes effect at once, without waiting for a step: 4 of the 7 particles go and those of the
  // other type stay.
  part_type_destroy(gone);
  EXPECT_EQ(part_particles_count(ps), 3);
  part_system_update(ps);
  EXPECT_EQ(part_particles_count(ps), 3);

  part_system_depth(ps, 40);
  part_system_automatic_update(ps, false);
  // Empties the system and puts its settings back to their defaults, but the handle stays valid,
  // unlike after a destroy.
  part_system_clear(ps);
  EXPECT_EQ(part_particles_count(ps), 0);
  EXPECT_TRUE(part_system_exists(ps));
  room_register("rm_particles", 640, 480);
  part_type_speed(keep, 1, 1, 0, 0);
  part_type_sprite(keep, 0, false, false, false);
  part_particles_create(ps, 0, 0, keep, 1);
  game_frame();
  EXPECT_EQ(drawn(ps)[0].x, 1);  // automatic again
}

// The bound is shared by all systems: with room for 10 left, asking b for 25 gives 10.
TEST_F(ParticlesTest, LiveParticlesAreBounded) {
  double a = part_system_create();
  double b = part_system_create();
  double pt = part_type_create();
  part_particles_create(a, 0, 0, pt, particles_max - 10);
  part_particles_create(b, 0, 0, pt, 25);
  EXPECT_EQ(part_particles_count(b), 10);
  // Far beyond any integer type, so the count has to be limited before it is converted; the
  // systems are full, so nothing is added.
  part_particles_create(b, 0, 0, pt, 1e300);
  EXPECT_EQ(part_particles_count(a) + part_particles_count(b), particles_max);
  part_particles_clear(a);
  // Clearing a gives its share back at once, so b can grow from 10 to 15.
  part_particles_create(b, 0, 0, pt, 5);
  EXPECT_EQ(part_particles_count(b), 15);
}

// An empty draw hook must not stop the stepping: with a life of 3, all ten particles are there
// after two frames and gone after the third.
TEST_F(ParticlesTest, HeadlessSystemsStillStep) {
  particles_set_draw_hook({});
  room_register("rm_particles", 640, 480);
  double ps = part_system_create();
  double pt = part_type_create();
  part_type_life(pt, 3, 3);
  part_particles_create(ps, 0, 0, pt, 10);
  game_frames(2);
  EXPECT_EQ(part_particles_count(ps), 10);
  game_frame();
  EXPECT_EQ(part_particles_count(ps), 0);
}

}  // namespace
