// The arc arithmetic of thrown things under the start-up's gravity of 15000.

#include "src/graphics/arc_flight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/time/ql_delta_time.h"
#include "tests/support/engine_error_text.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::engine_error_text;

namespace {

// Functions called without a gravity argument read the global GRAVITY, so it is set before each
// test and put back afterwards for other tests in the same program.
class ArcFlight : public ::testing::Test {
 protected:
  void SetUp() override { GRAVITY = 15000; }
  void TearDown() override { GRAVITY = 1400; }
};

TEST_F(ArcFlight, TheFamilyOfFormulas) {
  // The rows follow height = z + v * t - g * t * t / 2. Landing 100 higher after 0.5 s takes 100 /
  // 0.5 + 15000 * 0.5 / 2 = 3950. A target above the peak of 468.75 counts as lying the same
  // distance below it, so 937.5 gives 0.25 s up and 0.25 s down.
  struct Case {
    const char* name;
    // The results are worked out while the table is being built, so the gravity must already be
    // set by then.
    double got, want;
  } const cases[] = {
      {"zspeed for half a second", get_zspeed_for_time(0.5, 0, 0), 3750},
      {"zspeed for no time", get_zspeed_for_time(0, 0, 100), 0},
      {"zspeed for negative time", get_zspeed_for_time(-1, 0, 100), 0},
      {"zspeed up onto a ledge", get_zspeed_for_time(0.5, 0, 100), 3950},
      {"zspeed under another gravity", get_zspeed_for_time(1, 0, 0, 2000), 1000},
      {"peak", get_z_at_time(0.25, 0, 3750), 468.75},
      {"landing", get_z_at_time(0.5, 0, 3750), 0},
      {"flight up and down", get_time_in_flight(0, 0, 3750, 15000), 0.5},
      {"fall from rest", get_time_in_flight(100, 0, 0, 15000), std::sqrt(100.0 / 7500)},
      {"downward speed ignored", get_time_in_flight(100, 0, -500, 15000), std::sqrt(100.0 / 7500)},
      {"gravity sign ignored", get_time_in_flight(0, 0, 3750, -15000), 0.5},
      {"above the peak: the same depth below it", get_time_in_flight(0, 937.5, 3750, 15000),
       0.25 + std::sqrt(468.75 / 7500)},
      {"move speed", get_movespd_dist_zspd_ht(600, 0, 0, 3750), 1200},
      {"move speed for no distance", get_movespd_dist_zspd_ht(0, 0, 0, 3750), 0},
      {"hop distance", get_dist_movspd_zspd(1200, 3750), 600},
      {"hop move speed", get_movespd_dist_zsp(600, 3750), 1200},
      {"hop move speed, distance raised to 1", get_movespd_dist_zsp(0.5, 3750), 2},
      {"hop zspeed", get_zspeed_for_dist(600, 1200), 3750},
      {"zspeed for a flight at a speed, sign ignored", get_zspeed_dist_movespd_ht(600, -1200, 0, 0),
       3750},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-9) << c.name;
  // A standing thing gets a very long flight, not a division by zero.
  EXPECT_NEAR(get_zspeed_dist_movespd_ht(1, 0, 0, 0), 15000 * 1000.0 / 2, 1e-3);
}

// A horizontal or vertical speed of 0 where it divides, or a gravity of 0, is the engine's
// "divide by zero" error; the guarded members answer 0 or clamp instead.
TEST_F(ArcFlight, ADivisionByZeroIsTheEnginesError) {
  const struct {
    const char* call;
    // The calls are stored, not their results, because each has to run inside engine_error_text
    // for its error to be caught.
    std::function<void()> f;
  } cases[] = {
      {"hop zspeed at no speed", [] { return get_zspeed_for_dist(600, 0); }},
      {"hop move speed for no zspeed", [] { return get_movespd_dist_zsp(600, 0); }},
      {"flight up under no gravity", [] { return get_time_in_flight(0, 0, 3750, 0); }},
      {"fall under no gravity", [] { return get_time_in_flight(100, 0, -500, 0); }},
      {"hop distance under no gravity",
       [] {
         // This function takes no gravity argument, so the row changes the global instead.
         GRAVITY = 0;
         return get_dist_movspd_zspd(1200, 3750);
       }},
      {"hop move speed under no gravity",
       [] {
         GRAVITY = 0;
         return get_movespd_dist_zsp(600, 3750);
       }},
      {"move speed for a flight under no gravity",
       [] {
         GRAVITY = 0;
         return get_movespd_dist_zspd_ht(600, 0, 0, 3750);
       }},
  };
  for (const auto& c : cases) {
    // Some rows leave the global gravity at 0, which would let a later row fail for the wrong
    // reason.
    GRAVITY = 15000;
    EXPECT_EQ(engine_error_text(c.f), "divide by zero") << c.call;
  }
  // The last row also leaves gravity at 0.
  GRAVITY = 15000;
  // A time of 0 is answered before the climb of 100 is divided by it.
  EXPECT_EQ(get_zspeed_for_time(0, 0, 100, 0), 0);
  EXPECT_EQ(get_zspeed_for_time(0.5, 0, 100, 0), 200);  // no gravity: a straight climb
  EXPECT_EQ(get_movespd_dist_zspd_ht(0, 0, 0, 3750), 0);
}

TEST_F(ArcFlight, ALaunchTimedToLandOnTheTarget) {
  // What the launchers do: a flight time, then the move speed that lands on the target.
  const double z = 80, dist = 900, time = 0.6;
  // Here -80 / 0.6 + 15000 * 0.6 / 2 gives about 4366.67 upward, and covering 900 in 0.6 s needs a
  // move speed of 1500.
  const double zspd = get_zspeed_for_time(time, z, 0, GRAVITY);
  const double movespd = get_movespd_dist_zspd_ht(dist, z, 0, zspd);
  // The results are fed back through the other formulas, so a change to one that the rest do not
  // share shows up here.
  EXPECT_NEAR(get_time_in_flight(z, 0, zspd, real(GRAVITY)), time, 1e-9);
  EXPECT_NEAR(movespd * time, dist, 1e-6);
  EXPECT_NEAR(get_z_at_time(time, z, zspd), 0, 1e-9);
}

class o_arc_thrower : public Instance {};

TEST_F(ArcFlight, ToADestinationFromTheCallingInstance) {
  engine_reset();
  object_register<o_arc_thrower>("o_arc_thrower");
  game_start(room_register("rm_arc_test", 100, 100));
  // From (300, 400) to (300, 1000) is 600, which takes 0.5 s at 1200 and so needs the same 3750 as
  // the hop.
  const Value thrower = instance_create_depth(300, 400, 0, object_of<o_arc_thrower>());
  double got = 0;
  // The start point is not passed: it comes from the instance that with makes current, so a call
  // outside such a block would have no thrower to measure from.
  with(thrower, [&] { got = get_zspeed_for_dest(300, 1000, 1200); });
  EXPECT_NEAR(got, 3750, 1e-6);
  std::string error;
  // The error is caught inside the block, so with itself ends normally.
  with(thrower, [&] { error = engine_error_text([] { get_zspeed_for_dest(300, 1000, 0); }); });
  EXPECT_EQ(error, "divide by zero");
  // This fixture's TearDown only restores gravity, so the test clears its own room, object and
  // instance.
  engine_reset();
}

}  // namespace
