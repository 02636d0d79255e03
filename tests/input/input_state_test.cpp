/*
 * Checks how an action's state and its press timer together answer the pressed, held and released
 * queries. The fixture puts two active actions, "a" and "b", in one group, and the tests write
 * states through the setters and read them back without running a frame. State and timer are kept
 * per player, so a query depends on the action, the player and, for presses, whether the buffer
 * counts.
 */
#include "src/input/actions/input_state.h"

#include <gtest/gtest.h>

#include "tests/input/input_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class InputStateTest : public InputTables {
 protected:
  void SetUp() override {
    InputTables::SetUp();
    group_with("g", {"a", "b"});
    input_set_active("a", true);
    input_set_active("b", true);
  }
};

TEST_F(InputStateTest, QueriesReadTheStateAndTheBuffer) {
  struct Case {
    double state, timer;
    bool pressed, pressed_buffered, held, released;
  };
  // The buffered query is true for a pressed state or a timer above 0: held with 0.05 left answers
  // true, held with 0 answers false. The timer counts even in state none, as the last row shows.
  const Case cases[] = {
      {InputState::none, 0, false, false, false, false},
      {InputState::pressed, 0.2, true, true, true, false},
      {InputState::pressed, 0, true, true, true, false},
      {InputState::held, 0.05, false, true, true, false},
      {InputState::held, 0, false, false, true, false},
      {InputState::released, 0, false, false, false, true},
      {InputState::none, 0.1, false, true, false, false},
  };
  for (const Case& c : cases) {
    input_set_state("a", 0, c.state);
    input_set_press_timer("a", 0, c.timer);
    EXPECT_EQ(input_pressed("a"), c.pressed) << c.state << " " << c.timer;
    EXPECT_EQ(input_pressed("a", false), c.pressed) << c.state << " " << c.timer;
    EXPECT_EQ(input_pressed("a", true), c.pressed_buffered) << c.state << " " << c.timer;
    EXPECT_EQ(input_held("a"), c.held) << c.state;
    EXPECT_EQ(input_released("a"), c.released) << c.state;
  }
}

TEST_F(InputStateTest, SettersWritePressedAndReleasedWithTheirBuffer) {
  input_set_pressed("a");
  EXPECT_EQ(input_get_state("a"), Value(InputState::pressed));
  EXPECT_EQ(input_get_press_timer("a"), Value(0.2));
  EXPECT_TRUE(input_pressed("a") && input_held("a") && !input_released("a"));
  input_set_released("a");
  // Releasing must also zero the 0.2 timer, or the buffered query below would still report a
  // press.
  EXPECT_EQ(input_get_press_timer("a"), Value(0));
  EXPECT_TRUE(input_released("a"));
  EXPECT_FALSE(input_held("a"));
  EXPECT_FALSE(input_pressed("a", true));
  // Consuming ends a running buffer, but a pressed state still answers.
  input_set_state("a", 0, InputState::held);
  input_set_press_timer("a", 0, 0.15);
  input_consume_timer("a");
  EXPECT_FALSE(input_pressed("a", true));
  input_set_pressed("a");
  input_consume_timer("a");
  EXPECT_TRUE(input_pressed("a", true));
}

TEST_F(InputStateTest, PlayersAreSeparateAndZeroByDefault) {
  input_tables_reset(2);
  group_with("g", {"a"});
  input_set_pressed("a", 1);
  EXPECT_FALSE(input_held("a"));
  EXPECT_FALSE(input_held("a", 0));
  EXPECT_TRUE(input_held("a", 1));
  // The undefined fills the buffer argument so that the third one can name the player.
  EXPECT_TRUE(input_pressed("a", undefined, 1));
  EXPECT_EQ(input_get_press_timer("a", 1), Value(0.2));
  EXPECT_EQ(input_get_press_timer("a"), Value(0));
}

TEST_F(InputStateTest, ClearAllAndDeactivationEndEverything) {
  input_set_pressed("a");
  input_set_state("b", 0, InputState::held);
  input_clear_all();
  // Asking with the buffer also catches a timer left over from the press, which the state alone
  // would not show.
  EXPECT_FALSE(input_held("a") || input_held("b") || input_pressed("a", true));
  EXPECT_EQ(str(INPUTS_ACTIVE), "[ \"a\",\"b\" ]");  // clearing deactivates nothing
  // Deactivating a held action makes all three queries false at once.
  input_set_state("b", 0, InputState::held);
  input_set_press_timer("b", 0, 0.1);
  input_set_active("b", false);
  EXPECT_FALSE(input_pressed("b", true) || input_held("b") || input_released("b"));
}

}  // namespace
