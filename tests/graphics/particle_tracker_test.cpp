// The particle tracker: systems registered with the particle master, advanced at the time
// scale, purged by delay or with their owner, and types set up in per-second units.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/graphics/particles.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/camera.h"
#include "src/graphics/o_ql_particle_master.h"
#include "src/graphics/ql_particle_tracker.h"
#include "src/startup/registration_table.h"

using namespace engine;
using namespace skirmada;

namespace {

// Fixture that gives each test a running room with one particle master, a step of a sixtieth of a
// second, and a draw hook that copies the drawn particles into `drawn`. Tests that need exact
// timing call `on_step` on the master or `part_system_update` on a system themselves, so the
// number of steps is theirs to choose.
class ParticleTracker : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    registration_table_run();
    game_start(room_register("rm_particles_test", 640, 480));
    master = instance_get<o_ql_particle_master>(instance_create(o_ql_particle_master_object()));
    SECONDS_SINCE_UPDATE = 1.0 / 60;
    // Each draw call replaces the contents of `drawn`, so a test has to read its values before it
    // draws another system.
    particles_set_draw_hook([this](std::span<const ParticleDrawItem> items) {
      drawn.assign(items.begin(), items.end());
    });
  }
  void TearDown() override {
    // The hook captures this fixture, so it is removed before the fixture is destroyed; a later
    // draw would otherwise write through a dangling pointer.
    particles_set_draw_hook(nullptr);
    engine_reset();
  }
  // A system of one particle moving 1 pixel per particle frame, to count the frames it was given.
  Value counting_system(const Value& owner = -4, bool automatic = false) {
    const Value ps = qlpt_create_system(owner, automatic);
    const Value pt = part_type_create();
    qlpt_assign_type_system(pt, ps);
    // A life of 1000 seconds outlasts the tests, so the particle stays there to be measured. The
    // speed of 60 per second becomes 60 / 60 = 1 pixel per particle frame.
    qlpt_type_life(pt, 1000, 1000);
    qlpt_type_speed(pt, 60, 60, 0);
    part_type_direction(pt, 0, 0, 0, 0);
    // Uses the engine call because `qlpt_create_particles` adds nothing while the master has given
    // no frame.
    part_particles_create(ps, 0, 0, pt, 1);
    return ps;
  }
  // The particle starts at x 0 and moves in direction 0, so its x equals the frames its system was
  // given. A result of -1 means nothing was drawn, which is distinct from 0, a particle that has
  // not moved.
  double frames_of(const Value& ps) {
    drawn.clear();
    part_system_drawit(ps);
    return drawn.empty() ? -1 : drawn[0].x;
  }
  // Dereferences `master`, so it can't be used once a test has destroyed the master.
  bool tracked(const Value& ps) const { return struct_exists(master->pt_systems, qlpt_key(ps)); }

  o_ql_particle_master* master = nullptr;
  std::vector<ParticleDrawItem> drawn;
};

// A step is worth speed * seconds * 60 particle frames; whole frames go to the systems and a
// fraction waits for later steps. At quarter speed a step is worth 0.25, so only steps 4 and 8
// deliver a frame and allow emission. One step of 0.05 s at full speed delivers 0.05 * 60 = 3
// frames at once.
TEST_F(ParticleTracker, TheMasterTurnsScaledSecondsIntoParticleFrames) {
  struct Case {
    const char* name;
    double speed, seconds;
    int steps;
    std::vector<bool> can_emit;  // after each step
    double frames;               // particle frames after all steps
  } const cases[] = {
      {"full speed", 1, 1.0 / 60, 3, {true, true, true}, 3},
      {"quarter speed",
       0.25,
       1.0 / 60,
       8,
       {false, false, false, true, false, false, false, true},
       2},
      {"stopped", 0, 1.0 / 60, 3, {false, false, false}, 0},
      {"a slow frame", 1, 0.05, 1, {true}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Drops a fraction left over from the previous case, which would shift the step on which the
    // next frame falls due.
    master->part_anim_timer = 0;
    const Value ps = counting_system();
    qlpt_set_speed(c.speed);
    SECONDS_SINCE_UPDATE = c.seconds;
    for (int i = 0; i < c.steps; ++i) {
      master->on_step();
      EXPECT_EQ(qlpt_can_emit(), c.can_emit[i]) << "step " << i;
    }
    EXPECT_NEAR(frames_of(ps), c.frames, 1e-6);
    qlpt_destroy_ps(ps, 0);
  }
}

// Emission depends on the master's latest step: at speed 0 the request for 5 particles is dropped,
// not queued, so after a full-speed step the count is 5 and not 10.
TEST_F(ParticleTracker, NothingIsEmittedWhileTheMasterGaveNoFrame) {
  const Value ps = qlpt_create_system();
  const Value pt = qlpt_create_type(ps);
  qlpt_set_speed(0);
  master->on_step();
  qlpt_create_particles(ps, 0, 0, pt, 5);
  EXPECT_EQ(part_particles_count(ps), 0);
  qlpt_set_speed(1);
  master->on_step();
  qlpt_create_particles(ps, 0, 0, pt, 5);
  EXPECT_EQ(part_particles_count(ps), 5);
}

TEST_F(ParticleTracker, DeathTimersCountScaledSecondsAndNeverShorten) {
  const Value ps = counting_system();
  qlpt_destroy_ps(ps, 2);
  // The later, shorter request must not replace the running timer, so the record still holds 2.
  qlpt_destroy_ps(ps, 1);
  auto* record = struct_cast<TrackedParticleSystem>(struct_get(master->pt_systems, qlpt_key(ps)));
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->death_timer, Value(2));
  // At a quarter of the speed the two seconds last eight.
  qlpt_set_speed(0.25);
  // Each step takes 0.25 / 60 s off the timer, so 478 steps use up about 1.992 of the 2 seconds
  // and the system is still tracked.
  for (int i = 0; i < 60 * 8 - 2; ++i) master->on_step();
  EXPECT_TRUE(tracked(ps));
  qlpt_set_speed(0);
  for (int i = 0; i < 100; ++i) master->on_step();
  EXPECT_TRUE(tracked(ps));  // stands still at speed 0
  qlpt_set_speed(0.25);
  // Three steps bring the total to 481 where 480 make exactly 2 seconds; the spare step absorbs
  // rounding in the summed time.
  master->on_step();
  master->on_step();
  master->on_step();
  EXPECT_FALSE(tracked(ps));
  EXPECT_FALSE(part_system_exists(ps));
  // A delay of 0 purges at once, even with a timer running; its types go with it.
  const Value other = counting_system();
  const Value pt = qlpt_create_type(other);
  qlpt_destroy_ps(other, 5);
  qlpt_destroy_ps(other, 0);
  EXPECT_FALSE(tracked(other));
  EXPECT_FALSE(part_system_exists(other));
  EXPECT_FALSE(part_type_exists(pt));
  EXPECT_EQ(array_length(master->pt_systems_list), 0);
  // Handles the tracker never made, numbers or not (a clean-up whose fields were never set),
  // are passed over.
  const Value type = qlpt_create_type(counting_system());
  for (const Value& stranger : {Value(-1), Value(9999), Value(), Value("nothing")}) {
    EXPECT_NO_THROW(qlpt_destroy_ps(stranger, 0)) << string(stranger);
    EXPECT_NO_THROW(qlpt_assign_type_system(type, stranger)) << string(stranger);
  }
  // Only the system made for `type` is left, so the strangers neither added a record nor removed
  // one.
  EXPECT_EQ(array_length(master->pt_systems_list), 1);
}

// The master notices a missing owner during its own step, not at the moment the owner is
// destroyed. A running timer takes precedence over that check, so `timed` outlives its owner until
// its half second, 30 steps at full speed, has passed.
TEST_F(ParticleTracker, AnOwnedSystemGoesWithItsOwnerUnlessATimerRuns) {
  const Value owner = instance_create(o_camera_anchor_object());
  const Value alone = counting_system(owner);
  const Value timed = counting_system(owner);
  qlpt_destroy_ps(timed, 0.5);
  master->on_step();
  EXPECT_TRUE(tracked(alone));
  instance_destroy(owner);
  master->on_step();
  EXPECT_FALSE(tracked(alone));
  EXPECT_TRUE(tracked(timed));
  for (int i = 0; i < 30; ++i) master->on_step();
  EXPECT_FALSE(tracked(timed));
}

// A manual system gets its frames from the master and so stands still at speed 0. An automatic one
// is moved by the engine once per game frame, whatever the tracker's speed.
TEST_F(ParticleTracker, EngineUpdatedSystemsMoveAtFullSpeedThroughAPause) {
  const Value manual = counting_system();
  const Value automatic = counting_system(-4, true);
  qlpt_set_speed(0);
  game_frames(4);
  EXPECT_EQ(frames_of(manual), 0);
  EXPECT_NEAR(frames_of(automatic), 4, 1e-6);
}

TEST_F(ParticleTracker, TypeDefaultsAndPerSecondSetters) {
  const Value ps = qlpt_create_system();
  const Value pt = qlpt_create_type(ps);
  part_particles_create(ps, 0, 0, pt, 200);
  // 30 frames: built-in shapes are drawn at whole pixels.
  for (int i = 0; i < 30; ++i) part_system_update(ps);
  part_system_drawit(ps);
  ASSERT_EQ(drawn.size(), 200u);
  for (const ParticleDrawItem& p : drawn) {
    EXPECT_EQ(p.shape, pt_shape_flare);
    EXPECT_TRUE(p.additive);
    EXPECT_EQ(p.colour, 16777215);
    const double moved = std::hypot(p.x, p.y);
    // Bounds are 37.5 and 50 pixels, widened by 1.5 for the rounding of both coordinates to whole
    // pixels.
    EXPECT_GE(moved, 30 * 75.0 / 60 - 1.5);  // 75 to 100 per second at 60 frames a second
    EXPECT_LE(moved, 30 * 100.0 / 60 + 1.5);
    EXPECT_GE(p.xscale, 0.35 - 1e-9);
    EXPECT_LE(p.xscale, 0.5 + 1e-9);
  }
  // Life 0.75 to 1 second: all alive after 44 frames, none after 60.
  for (int i = 30; i < 44; ++i) part_system_update(ps);
  // The shortest life, 0.75 s, is 45 frames, so after 44 even the first particle to die is still
  // there.
  EXPECT_EQ(part_particles_count(ps), 200);
  for (int i = 44; i < 60; ++i) part_system_update(ps);
  EXPECT_EQ(part_particles_count(ps), 0);
  // -1 keeps a default: the default life with the end colour given.
  const Value blue = qlpt_create_type(ps, -1, -1, 255);
  part_particles_create(ps, 0, 0, blue, 1);
  for (int i = 0; i < 30; ++i) part_system_update(ps);
  part_system_drawit(ps);
  // The 200 earlier particles have expired, so the single item drawn is the one of type `blue`.
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NE(drawn[0].colour, 16777215);  // on its way to red (255)
  // The types are owned by the system.
  auto* record = struct_cast<TrackedParticleSystem>(struct_get(master->pt_systems, qlpt_key(ps)));
  EXPECT_EQ(array_length(record->types), 2);
}

TEST_F(ParticleTracker, GravityPerSecondSquared) {
  // 3600 per second squared at 60 frames a second is 1 per frame, downward.
  const Value ps = qlpt_create_system();
  const Value pt = part_type_create();
  qlpt_type_life(pt, 10, 10);
  qlpt_type_speed(pt, 0, 0, 0);
  qlpt_type_gravity(pt, 3600, 270);
  part_particles_create(ps, 0, 0, pt, 1);
  const Value reference_ps = part_system_create();
  // Stops the engine from moving the reference system, so both systems advance only through the
  // paired updates below.
  part_system_automatic_update(reference_ps, false);
  const Value reference = part_type_create();
  part_type_life(reference, 600, 600);
  part_type_speed(reference, 0, 0, 0, 0);
  part_type_gravity(reference, 1, 270);
  part_particles_create(reference_ps, 0, 0, reference, 1);
  for (int i = 0; i < 5; ++i) {
    part_system_update(ps);
    part_system_update(reference_ps);
  }
  part_system_drawit(reference_ps);
  const double want = drawn.at(0).y;
  part_system_drawit(ps);
  // Y grows downward, so a positive value shows that gravity acted; without this check two
  // motionless particles would also match.
  EXPECT_GT(want, 0);
  EXPECT_NEAR(drawn.at(0).y, want, 1e-6);
}

// Ramps of one, two and three values are accepted. An empty array, four values and a plain number
// that is no array all raise the same error, so callers get one message for a wrong length and a
// wrong type alike.
TEST_F(ParticleTracker, RampsOfOneToThreeValues) {
  const Value pt = part_type_create();
  for (const Value& ramp : {array_of({1}), array_of({1, 0}), array_of({1, 0.5, 0})}) {
    EXPECT_NO_THROW(qlpt_type_alpha(pt, ramp));
    EXPECT_NO_THROW(qlpt_type_color(pt, ramp));
  }
  const struct { Value ramp; } bad[] = {{array_create(0)}, {array_of({1, 1, 1, 1})}, {Value(3)}};
  for (const auto& b : bad) {
    try {
      qlpt_type_alpha(pt, b.ramp);
      ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), "Must set 1-3 alpha values.");
    }
    try {
      qlpt_type_color(pt, b.ramp);
      ADD_FAILURE() << "no error";
    } catch (const EngineError& e) {
      EXPECT_EQ(e.message(), "Must set 1-3 color values.");
    }
  }
}

// Creating a system or assigning an owner needs the master and raises an error without it. Setting
// the speed and destroying a system are passed over quietly, so `ps` survives its destroy call.
// Emission counts as allowed, so particles can still be created in a system that already exists.
TEST_F(ParticleTracker, WithoutAMaster) {
  const Value ps = qlpt_create_system();
  instance_destroy(master->id.value());
  // The instance behind the pointer is gone, so it is cleared rather than left dangling.
  master = nullptr;
  try {
    qlpt_create_system();
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "Missing o_ql_particle_master instance.");
  }
  try {
    qlpt_assign_instance(ps, -4);
    ADD_FAILURE() << "no error";
  } catch (const EngineError& e) {
    EXPECT_EQ(e.message(), "o_ql_particle_master does not exist.");
  }
  EXPECT_TRUE(qlpt_can_emit());
  EXPECT_NO_THROW(qlpt_destroy_ps(ps, 0));
  EXPECT_NO_THROW(qlpt_set_speed(0));
  EXPECT_TRUE(part_system_exists(ps));
  const Value pt = qlpt_create_type(ps);
  qlpt_create_particles(ps, 0, 0, pt, 3);
  EXPECT_EQ(part_particles_count(ps), 3);
}

// Clearing removes the particles but keeps the systems registered and usable; purging also
// destroys the systems and empties the master's list.
TEST_F(ParticleTracker, PurgeAllAndClear) {
  const Value a = counting_system(), b = counting_system(), c = counting_system();
  qlpt_clear_particles();
  for (const Value& ps : {a, b, c}) {
    EXPECT_EQ(part_particles_count(ps), 0);
    EXPECT_TRUE(tracked(ps));
  }
  qlpt_purge_all();
  EXPECT_EQ(array_length(master->pt_systems_list), 0);
  for (const Value& ps : {a, b, c}) EXPECT_FALSE(part_system_exists(ps));
}

}  // namespace
