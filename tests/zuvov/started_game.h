#pragma once
// The tests of dude types through the real start-up: each test launches the game headless with
// a fixed date and runs its start-up to the user transition room; launch() starts it again (a
// second launch in the same process).

#include <gtest/gtest.h>

#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/startup/o_init.h"
#include "tests/startup/fresh_launch.h"

namespace skirmada::testing {

class StartedGameTest : public ::testing::Test {
 protected:
  static constexpr double kFixedUnixTime = 1740830400;

  void SetUp() override { launch(); }
  void TearDown() override {
    engine::date_set_clock({});
    engine::engine_reset();
  }
  static void launch() {
    engine::date_set_clock([] { return kFixedUnixTime; });
    fresh_launch();
    ASSERT_TRUE(skirmada::testing::user_transition_entered());
  }
};

}  // namespace skirmada::testing
