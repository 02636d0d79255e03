// Two launches of the game one after another in one process, each with the same seed, fight the
// same round 1 battle frame for frame: nothing an earlier launch left behind (its battle room is
// never left, so no room end or clean-up runs) reaches the next one.

#include <gtest/gtest.h>

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/date.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/o_gameplay.h"
#include "src/combat/damage.h"
#include "src/combat/o_combatant.h"
#include "src/graphics/visual_effects.h"
#include "src/ui/core/trellane_frames.h"
#include "src/zuvov/o_dude.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;

namespace {

// One line per frame: the battle's state, every fighter's place and every record's hit points.
std::vector<std::string> watched(double seed, bool leave_room) {
  skirmada::testing::round_one_launch(seed);
  std::vector<std::string> frames;
  skirmada::testing::round_one_fight([&] {
    std::ostringstream line;
    line << GAMEPLAY_STATE.number() << " |";
    with(o_combatant_object(), [&](Instance& i) { line << ' ' << i.x << ',' << i.y; });
    line << " | " << skirmada::testing::round_one_hit_points();
    frames.push_back(line.str());
  });
  if (leave_room) {
    room_goto(room_user_transition());
    game_frames(1);
  }
  return frames;
}

void expect_same(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (a[i] != b[i]) {
      ADD_FAILURE() << "frame " << i << ":\n" << a[i] << "\n" << b[i];
      break;
    }
  }
  EXPECT_EQ(a.size(), b.size());
}

class Relaunch : public ::testing::Test {
 protected:
  void TearDown() override {
    date_set_clock({});
    engine_reset();
  }
};

TEST_F(Relaunch, ALaunchAfterABattleLeftInItsRoomFightsTheSameBattle) {
  for (double seed : {5.0, 42.0}) {
    const std::vector<std::string> first = watched(seed, false);
    ASSERT_GT(first.size(), 75u + 45u);
    const std::vector<std::string> second = watched(seed, false);
    const std::vector<std::string> third = watched(seed, true);
    std::cout << "seed " << seed << ": " << first.size() << " frames\n";
    expect_same(first, second);
    expect_same(first, third);
  }
}

TEST_F(Relaunch, AnotherSeedStillFightsAnotherBattle) {
  const std::vector<std::string> a = watched(5, false);
  const std::vector<std::string> b = watched(6, false);
  EXPECT_NE(a, b);
}

// A dude knocked out in a fresh launch's battle gets the full slow-motion pulse, however late in
// its own battle an earlier launch's last knock-out came: the UI clock starts again at zero.
TEST_F(Relaunch, TheFirstKnockOutPulseOfALaunchIsWhole) {
  for (double earlier_stamp : {0.0, 1000.0}) {
    skirmada::testing::round_one_launch(5);
    DEATH_PULSE_TIMESTAMP = earlier_stamp;
    skirmada::testing::round_one_launch(5);
    room_goto(room_battle());
    game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 600);
    game_run_until([] { return TRELLANEFRAMES->total_seconds.number() > 2.5; }, 600);
    ASSERT_EQ(GAMEPLAY_STATE, Value(1));
    const Value dude = instance_find(o_roster_dude_object(), 0);
    ASSERT_TRUE(instance_exists(dude));
    take_damage(dude, noone, 1e9);
    const Value battle = instance_find(o_gameplay_object(), 0);
    const Value pulses = instance_get<o_gameplay>(battle)->slomo_pulses;
    ASSERT_GT(array_length(pulses), 0);
    const Value last = pulses.at(array_length(pulses) - 1);
    EXPECT_EQ(last["speed"], Value(0.1)) << earlier_stamp;
    EXPECT_DOUBLE_EQ(last["duration"].number(), 0.25) << earlier_stamp;
  }
}

}  // namespace
