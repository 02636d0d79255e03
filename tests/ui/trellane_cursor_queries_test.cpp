// The cursor queries: which cursor a player index and a touch id address, the state tests, and
// switching cursors on and off.

#include <gtest/gtest.h>

#include "engine/core/ds.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Gives the fixture three players, player 0 with three touch cursors, and checks which of these
// six cursors a query reaches. Each cursor is known by its x: 10 for player 0, 11 to 13 for its
// touches, 21 and 22 for the other players. The tests write cursor fields directly and read them
// back through the tl_cursor functions, with no cursor update in between.
class CursorQueries : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    init_inputs(3);
    // The gamepad list is filled before validate_cursors runs, because the positions below need
    // cursors for players 1 and 2.
    for (double p = 0; p < 3; ++p) ds_list_add(ACTIVE_GAMEPADS, p);
    reg().validate_cursors();
    // Every cursor at a place of its own, so that x tells them apart.
    ui_cursor(0)._set_position(10, 1);
    // No coordinate is 0, because 0 is also what the position queries answer when there is no
    // cursor.
    for (int n = 1; n <= 3; ++n) ui_cursor(0, n)._set_position(10 + n, 1);
    ui_cursor(1)._set_position(21, 1);
    ui_cursor(2)._set_position(22, 1);
  }
};

TEST_F(CursorQueries, PlayerAndTouchAddressOneCursor) {
  const Value u;
  struct Case {
    Value player, touch;
    double x;  // 0: no cursor
  } cases[] = {
      {u, u, 10}, {0, u, 10}, {0, 0, 10},  {1, 0, 10},   // touch 0 is player 0's own cursor
      {2, 1, 11}, {0, 3, 13}, {1, -1, 21}, {2, -5, 22},  // a negative touch is dropped
      {1, u, 21}, {2, u, 22}, {3, u, 0},   {-1, u, 0},   // beyond the list: a cursor at rest
      {0, 4, 0},
  };
  // A positive touch wins over the player index: player 2 with touch 1 reads 11, not 22. Touch 4
  // has no cursor and does not fall back to player 0, so it reads 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(string(c.player) + " " + string(c.touch));
    EXPECT_EQ(tl_cursor_x(c.player, c.touch), Value(c.x));
    const Value s = tl_cursor_get_struct(c.player, c.touch);
    EXPECT_EQ(s.is_undefined(), c.x == 0);
    if (c.x == 0) {
      EXPECT_EQ(tl_cursor_y(c.player, c.touch), Value(0));
      EXPECT_EQ(tl_cursor_state(c.player, c.touch), Value(0));
      EXPECT_FALSE(tl_cursor_is_active(c.player, c.touch));
      EXPECT_FALSE(tl_cursor_held(c.player, c.touch));
      EXPECT_TRUE(tl_cursor_get_trellane(c.player, c.touch).is_undefined());
      EXPECT_TRUE(tl_cursor_get_drag_variables(c.player, c.touch).is_undefined());
      // There is no result to compare; the call only has to return without an error.
      tl_cursor_set_active(c.player, c.touch, false);  // nothing to switch
    } else {
      EXPECT_EQ(s["x"], Value(c.x));
      EXPECT_EQ(tl_cursor_y(c.player, c.touch), Value(1));
      EXPECT_TRUE(tl_cursor_is_active(c.player, c.touch));
    }
  }
  EXPECT_EQ(tl_cursor_x(), Value(10));
}

TEST_F(CursorQueries, StateTestsByState) {
  struct Case {
    int state;
    bool pressed, held, released;
  } cases[] = {{0, false, false, false},
               {1, true, true, false},
               {2, false, true, false},
               {3, false, false, true}};
  for (const Case& c : cases) {
    // Written straight into the cursor, so each row stands alone without a press cycle leading up
    // to it.
    ui_cursor(2).state = Value::int64(c.state);
    EXPECT_EQ(tl_cursor_state(2), Value(c.state)) << c.state;
    EXPECT_EQ(tl_cursor_pressed(2), c.pressed) << c.state;
    EXPECT_EQ(tl_cursor_held(2), c.held) << c.state;
    EXPECT_EQ(tl_cursor_released(2), c.released) << c.state;
    EXPECT_FALSE(tl_cursor_held(1)) << c.state;  // another player's cursor is at rest
  }
}

TEST_F(CursorQueries, FieldReadsAndTheDragPayload) {
  TrellaneCursor& c = ui_cursor(0, 2);
  c.x_world = 400;
  c.y_world = 300;
  const Value payload = def({{"card", 1}});
  c.drag_and_drop_variables = payload;
  make(button_box("b", 100, 100, 10, 10));
  // Only the reference is set, not trellane_id, so the query has to answer from trellane itself.
  c.trellane = frame("b").self();
  EXPECT_EQ(tl_cursor_x_world(1, 2), Value(400));
  EXPECT_EQ(tl_cursor_y_world(1, 2), Value(300));
  EXPECT_TRUE(tl_cursor_is_dragging(1, 2));
  EXPECT_TRUE(tl_cursor_get_drag_variables(0, 2).same(payload));
  EXPECT_TRUE(tl_cursor_get_trellane(0, 2).same(frame("b").self()));
  // Without a touch, index 1 means player 1's own cursor, which carries no payload: what (1, 2)
  // read above was player 0's second touch cursor.
  EXPECT_FALSE(tl_cursor_is_dragging(1));
  EXPECT_TRUE(tl_cursor_get_trellane(1).is_undefined());
}

TEST_F(CursorQueries, SwitchingCursorsOnAndOff) {
  tl_cursors_set_active_all(false);
  for (double p = 0; p < 3; ++p) EXPECT_FALSE(tl_cursor_is_active(p)) << p;
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(tl_cursor_is_active(0, n)) << n;
  tl_cursor_set_active();
  EXPECT_TRUE(tl_cursor_is_active());
  EXPECT_TRUE(tl_cursor_is_active(0, 3));  // through player 0's cursor
  EXPECT_FALSE(tl_cursor_is_active(1));
  // A touch cursor going off leaves player 0's cursor on, which sets up the last check below.
  tl_cursor_set_active(0, 2, false);
  EXPECT_FALSE(tl_cursor_is_active(0, 2));
  EXPECT_TRUE(tl_cursor_is_active(0));
  tl_cursors_set_active_all();
  for (double p = 0; p < 3; ++p) EXPECT_TRUE(tl_cursor_is_active(p)) << p;
  EXPECT_FALSE(tl_cursor_is_active(0, 2));  // player 0 was active: nothing passed on
}

}  // namespace
