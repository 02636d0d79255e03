// The scroller's record: its fields, building one from a definition, the setters, jumps,
// fractions of the range and the small methods the other parts share.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/core/data/struct_fields.h"
#include "src/ui/core/trellane_detail.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using skirmada::tl_detail::pair_set;

namespace {

// Checks a scroller's record directly: a test makes one with qlscroller_create or
// qlscroller_parse, calls setters or small methods on it, and reads the fields back at once. No
// test here runs the scroller's update, so targets, steps and speeds are seen just as the calls
// leave them. Where a state such as a running drag or fling is needed, the test writes the fields
// by hand.
class Scroller : public TrellanePointerTest {
 protected:
  // A plain reference keeps nothing alive, so each test also holds the Value in a local for as
  // long as it uses the reference. Passing a temporary and keeping the result would leave that to
  // chance.
  QLScroller& s(const Value& v) { return *struct_cast<QLScroller>(v); }
  // A pair of pairs as four numbers, a pair as two.
  static std::vector<double> four(const Value& p) {
    // The outer index is the axis and the inner one the end, so a range reads as x minimum, x
    // maximum, y minimum, y maximum, and a region as left, right, top, bottom.
    return {at(p.at(0), 0), at(p.at(0), 1), at(p.at(1), 0), at(p.at(1), 1)};
  }
  static std::vector<double> two(const Value& p) { return {at(p, 0), at(p, 1)}; }
};

TEST_F(Scroller, ItsFieldsInOrder) {
  // The comparison is by position as well as by name, so a field that is added, removed or moved
  // in the record needs the same change here.
  const std::vector<std::string> fields = {"offset",
                                           "offset_change",
                                           "offset_target",
                                           "screen_region",
                                           "range",
                                           "inputs",
                                           "pan_maxspeed",
                                           "pan_amount",
                                           "mousewheel_distance",
                                           "current_speed",
                                           "offset_settle_interval",
                                           "drag_offset_anchor",
                                           "drag_cursor_start",
                                           "drag_cursor_position",
                                           "trellane",
                                           "allow_joycon_scrollmod",
                                           "prior_offsets",
                                           "timestamp_seconds",
                                           "taking_inputs",
                                           "gamepad_must_be_in_bounds",
                                           "gamepad_sticks_listening",
                                           "cooldown",
                                           "lerp_speed",
                                           "scrolling",
                                           "drag_min_distance",
                                           "hold_touch_device",
                                           "hold_player_id",
                                           "hold_timer",
                                           "click_max_seconds",
                                           "dragging_and_dropping",
                                           "clicked",
                                           "click_x",
                                           "click_y",
                                           "x_offset",
                                           "y_offset",
                                           "x_offset_target",
                                           "y_offset_target"};
  const Value names = struct_get_names(qlscroller_create());
  // A fatal check, because the loop below indexes names by the length of the expected list.
  ASSERT_EQ(array_length(names), fields.size());
  for (size_t i = 0; i < fields.size(); ++i) {
    EXPECT_EQ(names.at(static_cast<int64_t>(i)), Value(fields[i]));
  }
}

TEST_F(Scroller, ParsedAndCreatedScrollersDifferInTwoDefaults) {
  const Value made_value = qlscroller_create();
  QLScroller& made = s(made_value);
  const Value parsed_value = qlscroller_parse(def({}));
  QLScroller& parsed = s(parsed_value);
  // A value that is no record is not refused: it gives the same defaults as an empty definition,
  // which the loop below checks for both.
  const Value from_nothing_value = qlscroller_parse(Value("not a record"));
  QLScroller& from_nothing = s(from_nothing_value);
  EXPECT_EQ(made.lerp_speed, Value(0.1));
  EXPECT_EQ(made.gamepad_must_be_in_bounds, Value(false));
  for (QLScroller* p : {&parsed, &from_nothing}) {
    EXPECT_EQ(p->lerp_speed, Value(0.2));
    EXPECT_EQ(p->gamepad_must_be_in_bounds, Value(true));
    // -1 in an action slot means no action, so a scroller parsed without inputs has none on either
    // axis.
    EXPECT_EQ(four(p->inputs), std::vector<double>({-1, -1, -1, -1}));
    EXPECT_EQ(four(p->range), std::vector<double>({0, 0, 0, 0}));
    EXPECT_EQ(two(p->pan_maxspeed), std::vector<double>({0, 0}));
  }
  EXPECT_EQ(made.cooldown, Value(0.1));
  EXPECT_EQ(made.drag_min_distance, Value(30));
  EXPECT_EQ(made.click_max_seconds, Value(0.3));
  EXPECT_EQ(made.timestamp_seconds, Value(0.05));
  EXPECT_EQ(made.hold_player_id, Value(-1));
  EXPECT_EQ(made.allow_joycon_scrollmod, Value(true));
}

TEST_F(Scroller, DefinitionKeys) {
  // A lone number fills both axes, as 300 becomes {300, 300}, while a pair is taken axis by axis,
  // x first.
  struct Pairs {
    const char* key;
    Value value;
    std::vector<double> expected;
  } pairs[] = {
      {"pan_speed", 300, {300, 300}},
      {"pan_speed", pair(0, 300), {0, 300}},
      {"snap_interval", pair(50, 0), {50, 0}},
      {"joysticks", 1, {1, 1}},
      {"mousewheel_distance", pair(0, 120), {0, 120}},
  };
  // Definition keys and field names differ, for example pan_speed lands in pan_maxspeed. The last
  // return serves any key not named above it, so a new key in the table needs its own branch or
  // the wheel distance is compared instead.
  const auto field = [](QLScroller& q, const std::string& key) -> Value {
    if (key == "pan_speed") return q.pan_maxspeed;
    if (key == "snap_interval") return q.offset_settle_interval;
    if (key == "joysticks") return q.gamepad_sticks_listening;
    return q.mousewheel_distance;
  };
  for (const Pairs& c : pairs) {
    const Value definition = def({{c.key, c.value}});
    const Value q_value = qlscroller_parse(definition);
    QLScroller& q = s(q_value);
    EXPECT_EQ(two(field(q, c.key)), c.expected) << c.key;
    // The scroller owns its pair: a setter writing into it leaves the definition alone.
    if (c.value.is_array()) {
      EXPECT_FALSE(field(q, c.key).same(c.value)) << c.key;
    }
  }
  // Four flat numbers split into two axis pairs in the order given, a lone number fills all four
  // places, and a number beside a pair is widened to a pair, so {(10, 20), 30} gives 10, 20, 30,
  // 30. A parsed region is therefore left, right, top, bottom, unlike the corner order that
  // qlscroller_set_screen_region takes.
  struct Fours {
    const char* key;
    Value value;
    std::vector<double> expected;
  } fours[] = {
      {"range", arr({0, 0, 0, 500}), {0, 0, 0, 500}},
      {"range", -100, {-100, -100, -100, -100}},
      {"screen_region", arr({10, 20, 30, 40}), {10, 20, 30, 40}},
      {"screen_region", arr({pair(10, 20), 30}), {10, 20, 30, 30}},
      {"inputs", arr({1, 2, 3}), {0, 0, 0, 0}},  // a length of 3 gives zeros
  };
  for (const Fours& c : fours) {
    const Value q_value = qlscroller_parse(def({{c.key, c.value}}));
    QLScroller& q = s(q_value);
    const Value got = std::string(c.key) == "range"           ? q.range
                      : std::string(c.key) == "screen_region" ? q.screen_region
                                                              : q.inputs;
    EXPECT_EQ(four(got), c.expected) << c.key;
  }
  // The lone -100 in the table above is accepted for all four places, but a negative number inside
  // an array is refused.
  EXPECT_NE(error_of([] {
              qlscroller_parse(def({{"range", arr({pair(0, 0), pair(-100, 0)})}}));
            }),
            "");
  // Both values differ from the parsed defaults of true and 0.2, so the checks fail if either key
  // is ignored.
  const Value other_value =
      qlscroller_parse(def({{"gamepad_in_bounds", false}, {"lerp_speed", 0.5}}));
  QLScroller& other = s(other_value);
  EXPECT_EQ(other.gamepad_must_be_in_bounds, Value(false));
  EXPECT_EQ(other.lerp_speed, Value(0.5));
}

// Each axis-pairs key refuses, when the scroller is parsed, a value below 0, one that is no
// number and an inner pair of another length, with the normalisation's words.
TEST_F(Scroller, AxisPairsOfNoAcceptedFormRefuseTheDefinition) {
  // Only the start of the message, since the text goes on with the value that was refused.
  const char* negative = "Value needs to be real and >= 0. Instead, got";
  // A string inside an inner pair fails with the same words as a negative number, whereas a string
  // in place of the whole value fails earlier, on its type.
  struct Case {
    const char* key;
    Value value;
    const char* error;
  } cases[] = {
      {"range", arr({pair(0, 0), pair(-100, 0)}), negative},
      {"range", arr({0, -5, 0, 0}), negative},
      {"screen_region", arr({arr({"left", 20}), pair(0, 0)}), negative},
      {"screen_region", "everywhere", "Must be an array, method, or real. Got"},
      {"inputs", arr({arr({1, 2, 3}), pair(0, 0)}),
       "Wrong number of values in array for padding. Required 2. Got 3"},
  };
  for (const Case& c : cases) {
    const std::string error = error_of([&] { qlscroller_parse(def({{c.key, c.value}})); });
    // Finding the expected text at position 0 is a starts-with test, so the rest of the message
    // may change freely.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.key << " " << string(c.value) << ": " << error;
  }
}

TEST_F(Scroller, SettersWriteTheirFieldsOnly) {
  const Value v = qlscroller_create();
  QLScroller& q = s(v);
  // The arguments are x minimum, x maximum, y minimum, y maximum. An end on the wrong side of 0 is
  // moved to 0: the minimum 50 drops to 0 and the maximum -10 rises to 0.
  qlscroller_set_range(v, 50, 100, -20, -10);
  EXPECT_EQ(four(q.range), std::vector<double>({0, 100, -20, 0}));  // the range holds 0
  // The arguments are two corners, left, top, right, bottom, but the field is stored by axis: x
  // from 10 to 30, y from 20 to 40.
  qlscroller_set_screen_region(v, 10, 20, 30, 40);
  EXPECT_EQ(four(q.screen_region), std::vector<double>({10, 30, 20, 40}));
  qlscroller_set_settle_pixel_interval(v, 5, 6);
  EXPECT_EQ(two(q.offset_settle_interval), std::vector<double>({5, 6}));
  qlscroller_set_pan_speeds(v, 7, 8);
  EXPECT_EQ(two(q.pan_maxspeed), std::vector<double>({7, 8}));
  // Besides the two actions, each of these calls sets its axis's wheel distance and pan speed. The
  // speeds 7 and 8 set just above are thus replaced by 12 and 14, and whichever setter is called
  // last decides.
  qlscroller_set_horizontal_inputs(v, "left", "right", 11, 12);
  qlscroller_set_vertical_inputs(v, "up", "down", 13, 14);
  EXPECT_EQ(q.inputs.at(0).at(1), Value("right"));
  EXPECT_EQ(q.inputs.at(1).at(0), Value("up"));
  EXPECT_EQ(two(q.mousewheel_distance), std::vector<double>({11, 13}));
  EXPECT_EQ(two(q.pan_maxspeed), std::vector<double>({12, 14}));
  // With the third argument left out the flag reads false, which is also what a created scroller
  // starts with. Only the later call with true shows that the setter writes it.
  qlscroller_set_joysticks(v, 1, -1);
  EXPECT_EQ(two(q.gamepad_sticks_listening), std::vector<double>({1, -1}));
  EXPECT_EQ(q.gamepad_must_be_in_bounds, Value(false));
  qlscroller_set_joysticks(v, 1, 0, true);
  EXPECT_EQ(q.gamepad_must_be_in_bounds, Value(true));
  // A range set below the target neither clamps it nor cancels a hold.
  q._offset_target_set(0, 80);
  // Player 0 is a real holder; the value for nobody is -1.
  q.hold_player_id = 0;
  qlscroller_set_range(v, 0, 40, 0, 0);
  EXPECT_EQ(at(q.offset_target, 0), 80);
  EXPECT_TRUE(q._holding());
}

TEST_F(Scroller, TargetsAreClampedJumpsMoveTheOffsetToo) {
  const Value v = qlscroller_create();
  QLScroller& q = s(v);
  qlscroller_set_range(v, -400, 0, -400, 0);
  qlscroller_set_xoffset_target(v, 50);
  EXPECT_EQ(at(q.offset_target, 0), 0);
  qlscroller_set_yoffset_target(v, -900);
  EXPECT_EQ(at(q.offset_target, 1), -400);
  // The single-number fields mirror the entries of the pairs, and a write through the setter must
  // keep both in step.
  EXPECT_EQ(q.y_offset_target, Value(-400));
  // Setting a target leaves the offset where it was, while qlscroller_set_yoffset below moves it
  // at once.
  EXPECT_EQ(at(q.offset, 1), 0);
  qlscroller_set_yoffset(v, -100);
  EXPECT_EQ(at(q.offset, 1), -100);
  EXPECT_EQ(q.y_offset, Value(-100));
  // A jump during a drag ends the drag without click or new fling; a running fling goes on.
  q.hold_player_id = 0;
  q.scrolling = true;
  pair_set(q.current_speed, 1, 250.0);
  qlscroller_set_yoffset(v, -150);
  EXPECT_FALSE(q._holding());
  EXPECT_EQ(q.scrolling, Value(false));
  EXPECT_EQ(q.clicked, Value(false));
  EXPECT_EQ(at(q.current_speed, 1), 250);
  // The ignore-range write and the reset stay unclamped until an update.
  q._offset_target_set(0, 500, true);
  // The third argument skips the clamp, so 500 stands although the maximum is 0.
  EXPECT_EQ(at(q.offset_target, 0), 500);
  qlscroller_set_range(v, -400, -100, 0, 0);
  qlscroller_reset_offsets(v);
  EXPECT_EQ(two(q.offset), std::vector<double>({0, 0}));
  EXPECT_EQ(two(q.offset_target), std::vector<double>({0, 0}));
  EXPECT_EQ(two(q.current_speed), std::vector<double>({0, 0}));
  // A minimum above the maximum clamps to the maximum.
  pair_set(q.range.at(0), 0, 10.0);
  // The ends are written straight into the pair because qlscroller_set_range would pull a minimum
  // of 10 down to 0 and the range would no longer be inverted.
  pair_set(q.range.at(0), 1, -10.0);
  q._offset_target_set(0, 3);
  EXPECT_EQ(at(q.offset_target, 0), -10);
}

TEST_F(Scroller, FractionsOfTheRange) {
  const Value v = qlscroller_create();
  QLScroller& q = s(v);
  qlscroller_set_range(v, 0, 0, -400, 0);
  // The setter counts from the maximum towards the minimum, so 0.5 of -400 to 0 is -200. It
  // returns true when the position changed and false when it was already there.
  EXPECT_TRUE(qlscroller_set_position_percentage(v, 1, 0.5));
  EXPECT_EQ(at(q.offset_target, 1), -200);
  EXPECT_EQ(at(q.offset, 1), -200);
  EXPECT_FALSE(qlscroller_set_position_percentage(v, 1, 0.5));
  EXPECT_TRUE(qlscroller_set_position_percentage(v, 1, 0.25));
  // The getter counts from the other end, the minimum. A fraction of 0.25 puts the offset at -100,
  // which lies 300 of 400 above the minimum and reads back as 0.75. In general f reads back as 1 -
  // f, so the two are not a round trip except at 0.5.
  EXPECT_DOUBLE_EQ(qlscroller_get_position_percentage(v, 1), 0.75);
  EXPECT_TRUE(qlscroller_set_position_percentage(v, 1, 7));  // clamped to 1: the minimum
  EXPECT_EQ(at(q.offset, 1), -400);
  EXPECT_DOUBLE_EQ(qlscroller_get_position_percentage(v, 1), 0);
  // An empty range: no quotient, the start.
  EXPECT_EQ(qlscroller_get_position_percentage(v, 0), 0);
  EXPECT_FALSE(qlscroller_set_position_percentage(v, 0, 0.5));
}

TEST_F(Scroller, SmallMethods) {
  const Value v = qlscroller_create();
  QLScroller& q = s(v);
  // The offset's only writer adds to offset_change.
  q._offset_set(0, 5);
  q._offset_set(0, 5);
  // What adds up is the difference each write makes: 5, then 0 for the repeated value, then -3 for
  // the write of 2 below, which leaves 2.
  EXPECT_EQ(at(q.offset_change, 0), 5);
  q._offset_set(0, 2);
  EXPECT_EQ(at(q.offset_change, 0), 2);
  // A pan step of 0 changes nothing; any other stops the fling and replaces the axis's step.
  pair_set(q.current_speed, 0, 90.0);
  // The pan speed is still 0 here, so even a full push gives a step of 0.
  q._pan_amount_set(0, 1);
  EXPECT_EQ(at(q.pan_amount, 0), 0);
  EXPECT_EQ(at(q.current_speed, 0), 90);
  // Nor does a step within the engine's tolerance of 0, which the update would not take.
  qlscroller_set_pan_speeds(v, 0.0003, 0.0003);
  // At 60 frames a second this step is 0.0003 / 60, or 0.000005 pixels: not 0, yet too small to
  // count, so the fling of 90 must survive it.
  q._pan_amount_set(0, 1);
  EXPECT_EQ(at(q.pan_amount, 0), 0);
  EXPECT_EQ(at(q.current_speed, 0), 90);
  qlscroller_set_pan_speeds(v, 600, 600);
  q._pan_amount_set(1, 1);
  q._pan_amount_set(1, -0.5);
  // At 600 pixels per second a full push is 10 per frame and -0.5 is -5. The second call replaces
  // the first; a sum would have given 5.
  EXPECT_NEAR(at(q.pan_amount, 1), -5, 1e-9);
  // Both pans were on the y axis, yet the x fling of 90 is gone too: a pan on one axis stops the
  // fling on both.
  EXPECT_EQ(two(q.current_speed), std::vector<double>({0, 0}));
  EXPECT_TRUE(q._panning());
  // The region's edges belong to it.
  qlscroller_set_screen_region(v, 100, 200, 300, 400);
  EXPECT_TRUE(q._point_in_bounds(100, 200));
  EXPECT_TRUE(q._point_in_bounds(300, 400));
  EXPECT_FALSE(q._point_in_bounds(300.5, 400));
  // Forgetting a hold keeps the fling and the drag arrays.
  q.hold_touch_device = 1;
  q.scrolling = true;
  pair_set(q.current_speed, 0, 40.0);
  pair_set(q.drag_cursor_start, 0, 7.0);
  q._hold_clear();
  // The hold was set through the touch device alone, with no player, so either kind of pointer
  // counts as holding and the clear has to forget both.
  EXPECT_FALSE(q._holding());
  EXPECT_EQ(q.scrolling, Value(false));
  EXPECT_EQ(at(q.current_speed, 0), 40);
  // The old start position outlives the hold, so a value in the drag arrays does not tell whether
  // a hold is running; _holding does.
  EXPECT_EQ(at(q.drag_cursor_start, 0), 7);
  EXPECT_FALSE(q._dragging_and_dropping());
}

}  // namespace
