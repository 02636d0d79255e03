#include "src/files/async_room_goto.h"

#include <gtest/gtest.h>

#include "src/core/time/ql_delta_time.h"
#include "src/files/async_manager_save.h"
#include "src/startup/o_room_goer.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RoomChange : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    saved_ = SECONDS_SINCE_UPDATE;
    SECONDS_SINCE_UPDATE = 1.0 / 60;
  }
  void TearDown() override {
    SECONDS_SINCE_UPDATE = saved_;
    ManagerTest::TearDown();
  }
  // Frames until the room is b (or the limit).
  int frames_to_room_b(int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      step();
      if (room() == room_b) return i;
    }
    return -1;
  }
  Value saved_;
};

TEST_F(RoomChange, WithNothingPendingTheRoomChangesAfterTheWait) {
  async_room_goto(room_b);
  EXPECT_EQ(room(), room_a);
  // Three frames wait out 0.05 s; the fourth step changes the room at the end of its frame.
  EXPECT_EQ(frames_to_room_b(), 4);
  EXPECT_EQ(instance_number(o_room_goer_object()), 0);  // the goer went with the old room
  EXPECT_NE(async_manager_get(), nullptr);              // the manager did not
}

TEST_F(RoomChange, PendingSavesHoldTheRoom) {
  async_manager_save_string("a", "Game/a.json");
  async_room_goto(room_b);
  step(3);
  EXPECT_EQ(room(), room_a);
  // The save operation is purged at the fourth step; from there the goer waits 0.05 s more.
  EXPECT_EQ(frames_to_room_b(), 4);
}

TEST_F(RoomChange, TheLatestCallWins) {
  async_room_goto(room_c);
  async_room_goto(room_b);
  EXPECT_EQ(instance_number(o_room_goer_object()), 1);
  EXPECT_EQ(frames_to_room_b(), 4);
}

TEST_F(RoomChange, AGoerWithoutDestinationRemovesItself) {
  const Value goer = instance_create_depth(0, 0, 0, o_room_goer_object());
  step();
  EXPECT_FALSE(instance_exists(goer));
  EXPECT_EQ(room(), room_a);
}

}  // namespace
