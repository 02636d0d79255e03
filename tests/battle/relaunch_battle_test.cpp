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
#include "src/combat/o_combatant.h"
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

}  // namespace
