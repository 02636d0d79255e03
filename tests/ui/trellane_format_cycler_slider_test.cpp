// The cycler, slider and checkbox formats: what their widget records hold, how values step and
// wrap, how a drag by the pressing cursor turns into values, and how outside values are pulled.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/graphics/asset.h"
#include "src/core/instances/asset_lookup.h"
#include "src/input/actions/input_state.h"
#include "src/ui/core/trellane_delayed_methods.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_checkbox.h"
#include "src/ui/formats/trellane_format_cycler.h"
#include "src/ui/formats/trellane_format_slider.h"
#include "src/ui/formats/trellane_formats.h"
#include "tests/ui/trellane_pointer_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Values = std::vector<double>;

// Equality is exact, and the value must be an array of exactly two entries, so a bare number or a
// longer array yields false instead of failing on the lookup.
bool is_pair(const Value& v, double a, double b) {
  return v.is_array() && array_length(v) == 2 && array_get(v, 0) == Value(a) &&
         array_get(v, 1) == Value(b);
}

// Shared base of the tests here. It builds widget definitions with format(), plays a cursor
// through pass() and drag(), and collects the values that widgets report through recorder().
class WidgetFormats : public TrellanePointerTest {
 protected:
  void SetUp() override {
    TrellanePointerTest::SetUp();
    asset_lookup_init();  // the sprite renderer asks it about the arrows
  }
  // One pass of the driver with player 0's cursor at (x, y) in the state.
  void pass(double x, double y, double state) {
    // The order matters. Pending frame changes are settled before the cursor is looked at, and the
    // cursor is handled before "step" is emitted. A click made in this pass has therefore taken
    // effect by the time a value_update is pulled on "step", and the pull can overwrite it within
    // the same pass.
    _tl_process_changes();
    point(x, y, state);
    cursors_frame();
    _tl_delayed_methods_run(reg().delayed_methods);
    tl_event_emit("step");
    _tl_delayed_methods_run(reg().post_draw_delayed_methods);
    _tl_callbacks_drain();
  }
  // A press at (x, y), held over the points, then released at the last one.
  void drag(double x, double y, std::initializer_list<double> xs, double y_of_moves = -1) {
    // The pass without a button puts the cursor in place before the press, so the press itself
    // brings no movement.
    pass(x, y, InputState::none);
    pass(x, y, InputState::pressed);
    // With no points given, a horizontal drag is released where it was pressed, which makes it a
    // plain click.
    double last = x;
    for (double to : xs) {
      // y_of_moves works as a switch: at zero or above, the points are read as y positions and x
      // stays put. drag(110, 200, {150}, 0) presses at (110, 200) and holds at (110, 150). The
      // value of y_of_moves itself is not used as a position.
      pass(y_of_moves < 0 ? to : x, y_of_moves < 0 ? y : to, InputState::held);
      last = to;
    }
    pass(y_of_moves < 0 ? last : x, y_of_moves < 0 ? y : last, InputState::released);
    // One more pass with the button up lets the driver run a step after the release, so a test
    // that reads the values next sees them settled.
    pass(y_of_moves < 0 ? last : x, y_of_moves < 0 ? y : last, InputState::none);
  }
  // The returned method holds a reference to the vector, so the vector must live as long as any
  // widget that may still call the method. It keeps the first argument as a number and ignores the
  // rest.
  Value recorder(Values& into) {
    return fn([&into](const Value&, Args a) {
      into.push_back(num(arg(a, 0)));
      return Value();
    });
  }
  Value format(const char* type, Fields settings) {
    // The settings go in after the type and overwrite keys already there. Nothing is parsed or
    // checked yet, so a bad setting raises its error later, in _tl_format_parse or make.
    Value f = def({{"type", type}});
    for (const auto& [k, v] : settings) f.set(k, v);
    return f;
  }
};

// --- Cycler ----------------------------------------------------------------------------------

TEST_F(WidgetFormats, CyclerStepsWrapToTheOppositeBoundAndReportTheWrappedValue) {
  struct Case {
    double min, max, interval, value, direction, expected;
  };
  // A step past a bound lands on the opposite bound itself, whatever the distance. From 9 by 3 the
  // sum is 12 and the result is 0, not 2. From 0 by -3 the result is 10, although 10 is no
  // multiple of 3. From 1 by an interval of -3 the sum is -2, which also gives 10.
  const Case cases[] = {
      {0, 1, 1, 1, 1, 0},                  // 2 wraps to the minimum
      {0, 1, 1, 0, -1, 1},                 // -1 wraps to the maximum
      {0, 10, 3, 9, 1, 0},                 // no remainder carried over
      {0, 10, 3, 0, -1, 10},               //
      {0, 10, 3, 10, 1, 0},                //
      {0, 10, 1, 9.000005, 1, 10.000005},  // within the tolerance of the bound: kept
      {0, 10, -3, 6, 1, 3},                // a negative interval steps the other way
      {0, 10, -3, 1, 1, 10},               //
      {0, 10, 3, 5, 0, 5},                 // no direction, no step
      {0, 10, 3, 5, 7, 8},                 // only the sign of the direction counts
      {0, 1, 0.25, 0.3, 1, 0.55},          // off the grid stays off it
  };
  for (const Case& c : cases) {
    Values changes;
    const Value w = _tl_format_parse(format("cycler", {{"min_value", c.min},
                                                       {"max_value", c.max},
                                                       {"interval", c.interval},
                                                       {"value", c.value},
                                                       {"on_change", recorder(changes)}}));
    auto* p = struct_cast<TrellaneCyclerProperties>(w["properties"]);
    ASSERT_NE(p, nullptr);
    const Value d(c.direction);
    // The step method is called straight on the parsed record. No frame, arrow or cursor takes
    // part, so these cases cover the arithmetic alone.
    method_call(p->_cycler_increment, Args(&d, 1));
    EXPECT_NEAR(num(p->value), c.expected, 1e-9) << c.value << " by " << c.direction;
    // One report is expected from every case, including direction 0, where the value stays at 5.
    // The cycler's step method reports each call, unlike the slider, which reports real changes.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], c.expected, 1e-9);
  }
}

TEST_F(WidgetFormats, CyclerLaysOutItsArrowsByOrientationAndStyle) {
  const Value row = _tl_format_parse(format("cycler", {}));
  EXPECT_EQ(row["cells_type"], Value("row"));
  EXPECT_TRUE(is_pair(row["cells_alignment"], 1, 1));
  EXPECT_EQ(row["cells_gap"], Value(0));
  // Without a value_update there is nothing to pull, so the format adds neither an event callback
  // nor an on_create.
  EXPECT_TRUE(row["callbacks"].is_undefined());
  EXPECT_TRUE(row["on_create"].is_undefined());
  const Value dec = row["cells"][0], inc = row["cells"][1];
  EXPECT_EQ(dec["name"], Value("Cycler Decrement"));
  EXPECT_EQ(inc["name"], Value("Cycler Increment"));
  EXPECT_TRUE(is_pair(dec["size"], -1, 0));
  // Both arrows use one sprite. The decrement arrow is that sprite mirrored by a scale of -1 along
  // the axis of the layout: x in a row, y in a column.
  EXPECT_TRUE(is_pair(dec["renderers"]["scale"], -1, 1));
  EXPECT_TRUE(is_pair(inc["renderers"]["scale"], 1, 1));
  EXPECT_EQ(dec["renderers"]["sprite"], asset_get_index("sp_ui_arrow"));
  EXPECT_EQ(dec["format"]["type"], Value("button"));
  EXPECT_EQ(dec["format"]["activation_seconds"], Value(0));

  const Value column = _tl_format_parse(format("cycler", {{"vertical", true}, {"button_gap", 10}}));
  EXPECT_EQ(column["cells_type"], Value("column"));
  EXPECT_EQ(column["cells_gap"], Value(10));
  // A column lists its arrows in the opposite order to a row: increment is cell 0 here and cell 1
  // there. Code that picks an arrow by index has to take the orientation into account.
  EXPECT_EQ(column["cells"][0]["name"], Value("Cycler Increment"));
  EXPECT_TRUE(is_pair(column["cells"][1]["renderers"]["scale"], 1, -1));
  EXPECT_TRUE(is_pair(column["cells"][1]["size"], 0, -1));

  // With the "subimage" style the decrement arrow keeps a scale of 1 by 1, so the two arrows are
  // not told apart by mirroring.
  const Value same = _tl_format_parse(format("cycler", {{"style", "subimage"}}));
  EXPECT_TRUE(is_pair(same["cells"][0]["renderers"]["scale"], 1, 1));

  // A value_update brings two things: a persistent callback on the named event, and an on_create
  // that pulls the value once when the frame is made, before that event has ever fired.
  const Value pulled = _tl_format_parse(
      format("cycler", {{"value_update", fn([](const Value&, Args) { return Value(4); })},
                        {"value_update_event", "language_change"}}));
  EXPECT_EQ(pulled["callbacks"]["event"], Value("language_change"));
  EXPECT_EQ(pulled["callbacks"]["persistent"], Value(true));
  EXPECT_FALSE(pulled["on_create"].is_undefined());

  EXPECT_NE(error_of([&] { _tl_format_parse(format("cycler", {{"style", 3}})); }), "");
  // rfind with a start position of 0 can match at the very beginning only, so the result 0 means
  // the message starts with these words. What follows them is left open.
  EXPECT_EQ(error_of([&] {
              _tl_format_parse(format("cycler", {{"vertical", "yes"}}));
            }).rfind("Expected boolish, got", 0),
            0u);
  EXPECT_EQ(error_of([&] {
              _tl_format_parse(format("cycler", {{"interval", "x"}}));
            }).rfind("Expected real, got", 0),
            0u);
}

TEST_F(WidgetFormats, CyclerArrowsStepByPointerAndByClickCyclerAndFollowAnOutsideValue) {
  Values changes;
  // This variable stands for the program's own setting. on_change writes it and value_update reads
  // it back at each step. If on_change left it alone, the next pull would put the cycler back to 3
  // after every click.
  double outside = 3;
  make(at_box("c", 100, 100, 300, 64,
              {{"format", format("cycler", {{"min_value", 0},
                                            {"max_value", 5},
                                            {"value", 3},
                                            {"on_change", fn([&](const Value&, Args a) {
                                               changes.push_back(num(arg(a, 0)));
                                               outside = num(arg(a, 0));
                                               return Value();
                                             })},
                                            {"value_update", fn([&](const Value&, Args) {
                                               return Value(outside);
                                             })}})}}));
  _tl_process_changes();
  Trellane& c = frame("c");
  auto* p = struct_cast<TrellaneCyclerProperties>(c.properties);
  ASSERT_NE(p, nullptr);
  // This cycler is a row, so cell 1 is the increment arrow and cell 0 the decrement arrow.
  const Value inc = array_get(c.cells, 1), dec = array_get(c.cells, 0);
  // The click positions come from the laid-out edges, so the test does not depend on how wide the
  // arrows turn out. The y of 132 used below is the middle of the box, 100 + 64 / 2.
  const double inc_x = num(box(struct_cast<Trellane>(inc)->edge).xcenter);
  const double dec_x = num(box(struct_cast<Trellane>(dec)->edge).xcenter);
  EXPECT_GT(inc_x, dec_x);

  pass(inc_x, 132, InputState::none);
  pass(inc_x, 132, InputState::pressed);
  pass(inc_x, 132, InputState::released);
  pass(inc_x, 132, InputState::none);
  EXPECT_EQ(changes, Values({4}));
  pass(dec_x, 132, InputState::pressed);
  pass(dec_x, 132, InputState::released);
  pass(dec_x, 132, InputState::none);
  EXPECT_EQ(changes, Values({4, 3}));

  // From code, as navigation input does: 1 is always the increment arrow.
  const Value frame_value = c.self();
  // Five calls give three changes. 1 takes 3 to 4, 0 and 2 press nothing, and the two -1 calls
  // give 3 and then 2. click_cycler thus wants exactly 1 or -1, while _cycler_increment looks at
  // the sign and accepts 7 as a step up.
  for (double d : {1.0, 0.0, 2.0, -1.0, -1.0}) {
    const Value args[] = {frame_value, Value(d)};
    method_call(p->click_cycler, Args(args, 2));
    // The cursor is parked away from the box, which starts at (100, 100), so this pass runs the
    // driver without adding a press of its own.
    pass(0, 0, InputState::none);
  }
  EXPECT_EQ(changes, Values({4, 3, 4, 3, 2}));

  // An outside change reaches the value at the next step.
  outside = 5;
  pass(0, 0, InputState::none);
  EXPECT_EQ(p->value, Value(5));
}

// A registered cycler frame's cells_type is the layout's number, not the definition's word:
// click_cycler still presses the increment arrow for 1 and the decrement arrow for -1, in a
// column as in a row.
TEST_F(WidgetFormats, ClickCyclerPressesTheArrowOfItsDirectionInARowAndInAColumn) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "column" : "row");
    Values changes;
    const std::string id = vertical ? "column" : "row";
    // The box is turned with the layout: 300 by 64 for the row, 64 by 300 for the column. The ids
    // differ, so the second frame does not clash with the first.
    make(at_box(id.c_str(), 100, 100, vertical ? 64 : 300, vertical ? 300 : 64,
                {{"format", format("cycler", {{"vertical", vertical},
                                              {"min_value", 0},
                                              {"max_value", 9},
                                              {"value", 5},
                                              {"on_change", recorder(changes)}})}}));
    _tl_process_changes();
    Trellane& c = frame(id.c_str());
    auto* p = struct_cast<TrellaneCyclerProperties>(c.properties);
    ASSERT_NE(p, nullptr);
    const Value frame_value = c.self();
    for (double d : {1.0, 1.0, -1.0}) {
      const Value args[] = {frame_value, Value(d)};
      method_call(p->click_cycler, Args(args, 2));
      pass(0, 0, InputState::none);
    }
    // From 5 the calls 1, 1, -1 give 6, 7, 6 in both layouts. If the direction were matched to a
    // fixed cell index, the column would step the wrong way and begin with 4.
    EXPECT_EQ(changes, Values({6, 7, 6}));
  }
}

// --- Slider ----------------------------------------------------------------------------------

TEST_F(WidgetFormats, SliderValueModelRoundsToTheIntervalAndNeverClampsAStoredValue) {
  struct Case {
    double min, max, interval, proportion, expected;
  };
  // Rounding goes to multiples of the interval counted from zero, not from the minimum. With 0.25,
  // the proportion 0.3 is 1.2 intervals and gives 0.25, while 0.4 is 1.6 and gives 0.5. With a
  // range of 1 to 10 and an interval of 2, proportion 0 stands for 1, which is 0.5 intervals and
  // rounds to 0.
  const Case cases[] = {
      {0, 1, 0.25, 0.3, 0.25},
      {0, 1, 0.25, 0.4, 0.5},
      {1, 10, 2, 0, 0},  // 0.5 intervals: halves go to the even multiple, below the minimum
      {1, 10, 2, 1, 10},
  };
  for (const Case& c : cases) {
    const Ref<TrellaneSliderProperties> p = make_ref<TrellaneSliderProperties>(
        format("slider", {{"min_value", c.min}, {"max_value", c.max}, {"interval", c.interval}}));
    EXPECT_NEAR(num(p->value_of(c.proportion)), c.expected, 1e-9) << c.proportion;
  }
  // Value and proportion are kept apart on purpose of range: 20 on a range of 0 to 10 stays 20,
  // while the proportion that places the handle is held to 1. Storing -4 likewise keeps -4 and
  // gives proportion 0.
  TrellaneSliderProperties wide(
      format("slider", {{"min_value", 0}, {"max_value", 10}, {"value", 20}}));
  EXPECT_EQ(wide.value, Value(20));
  EXPECT_EQ(wide.proportion, Value(1));
  wide.set_value(-4);
  EXPECT_EQ(wide.value, Value(-4));
  EXPECT_EQ(wide.proportion, Value(0));

  // An empty range is refused at construction, since a position between two equal bounds has no
  // meaning.
  EXPECT_EQ(error_of([&] {
              _tl_format_parse(format("slider", {{"min_value", 5}, {"max_value", 5}}));
            }),
            "Slider range must be > 0 ");
  EXPECT_EQ(error_of([&] {
              _tl_format_parse(format("slider", {{"precision", "x"}}));
            }).rfind("Expected real, got", 0),
            0u);
  EXPECT_EQ(error_of([&] {
              _tl_format_parse(format("slider", {{"snap", "yes"}}));
            }).rfind("Expected boolish, got", 0),
            0u);

  const Value only = _tl_format_parse(format("slider", {}));
  EXPECT_TRUE(only["callbacks"].is_undefined());
  EXPECT_EQ(only["interactive"], Value(true));
  EXPECT_EQ(only["scroll_intercept"], Value(true));
  auto* v = struct_cast<TrellaneSliderProperties>(only["properties"]);
  EXPECT_EQ(v->value, Value(1));
  EXPECT_EQ(v->cursor_pos_variable, Value("x"));
  auto* up = struct_cast<TrellaneSliderProperties>(
      _tl_format_parse(format("slider", {{"vertical", true}}))["properties"]);
  // The orientation is turned into a dimension index and the names of cursor fields when the
  // record is built. A vertical slider reads y_change where a horizontal one works with x.
  EXPECT_EQ(up->slide_dimension, Value(1));
  EXPECT_EQ(up->cursor_change_variable, Value("y_change"));
}

// Fixture for sliders worked by the cursor. The three vectors gather what on_start, on_change and
// on_end report, and they keep growing over several drags in one test unless the test clears them.
class SliderDrag : public WidgetFormats {
 protected:
  // A slider from 0 to 100 whose track (no handle inset) runs over x 100 to 300 at value 50.
  TrellaneSliderProperties& slider(Fields settings, bool vertical = false) {
    Value f = format("slider", {{"min_value", 0},
                                {"max_value", 100},
                                {"value", 50},
                                {"on_start", recorder(starts)},
                                {"on_change", recorder(changes)},
                                {"on_end", recorder(ends)}});
    if (vertical) f.set("vertical", true);
    // The caller's settings come last, so they replace the defaults above, as {"max_value", 10}
    // does in one test.
    for (const auto& [k, v] : settings) f.set(k, v);
    if (vertical) {
      make(at_box("s", 100, 100, 20, 200, {{"format", f}}));
    } else {
      make(at_box("s", 100, 100, 200, 20, {{"format", f}}));
    }
    auto* p = struct_cast<TrellaneSliderProperties>(frame("s").properties);
    // Drawing computes this padding from the handle, and pass() does not draw, so the zero set
    // here stays during a drag. The track is then the full 200 pixels, and one pixel is worth 0.5
    // on the range of 0 to 100.
    p->line_padding = 0.0;
    return *p;
  }
  Values starts, changes, ends;
};

TEST_F(SliderDrag, RelativeDragMovesByTheDisplacementWithPrecisionAndAcceleration) {
  struct Case {
    double precision, doubling, to_x, expected;
  };
  // Moving from 180 to 230 is 50 of 200 pixels, or 0.25 of the track, which takes 0.5 to 0.75.
  // Precision 2 halves the move to 0.125. Acceleration multiplies it by 1 plus the move over the
  // doubling share: at 205 the move is 0.125, the factor 1 + 0.125 / 0.25 = 1.5, and the value 50
  // + 18.75. A doubling share of 0 turns acceleration off.
  const Case cases[] = {
      {1, 0, 230, 75},        //
      {2, 0, 230, 62.5},      //
      {1, 0.25, 230, 100},    // 0.25 of the track counts double
      {1, 0.25, 205, 68.75},  // 0.125 * 1.5
      {1, 0, 130, 25},        //
  };
  for (const Case& c : cases) {
    // Each case gets a fixture state of its own, so the slider "s" of one case does not carry over
    // into the next.
    SetUp();
    TrellaneSliderProperties& p =
        slider({{"precision", c.precision}, {"doubling_percentage", c.doubling}});
    // The handle stands at x 200 and the press is 20 pixels to its left. That offset is kept
    // through the drag, so the first case ends at 75 and not at 65, the value under the cursor.
    drag(180, 110, {c.to_x});  // pressed off the handle: relative dragging grabs it anyway
    EXPECT_NEAR(num(p.value), c.expected, 1e-9) << c.precision << " " << c.doubling;
    TearDown();
  }
}

TEST_F(SliderDrag, PressAndReleaseReportStartAndEndAndOnlyRealChanges) {
  TrellaneSliderProperties& p = slider({});
  // A press and release without movement reports the start and the end with the current value, but
  // no change.
  drag(200, 110, {});
  EXPECT_EQ(starts, Values({50}));
  EXPECT_EQ(ends, Values({50}));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(p.sliding, Value(false));
  EXPECT_TRUE(p.cursor_snapshot.is_undefined());

  // Moved across the slide axis only: nothing changes.
  drag(200, 110, {0, 300}, 0);
  EXPECT_TRUE(changes.empty());

  // With an interval of 1 over 0 to 10: 0.4 of a step keeps the value, 0.6 makes a change.
  SetUp();
  // The vectors belong to the test object and SetUp does not empty them, so they are cleared by
  // hand before the second slider.
  starts.clear(), changes.clear(), ends.clear();
  TrellaneSliderProperties& q = slider({{"max_value", 10}, {"value", 5}, {"interval", 1}});
  // The range of 10 over 200 pixels makes one step 20 pixels wide. At 208 the value would be 5.4
  // and rounds back to 5, which reports nothing. At 212 it would be 5.6 and becomes 6, reported
  // once.
  drag(200, 110, {208, 212});
  EXPECT_EQ(changes, Values({6}));
  EXPECT_EQ(q.value, Value(6));
}

TEST_F(SliderDrag, OvershootReanchorsAtTheEndSoTheValueLeavesItAtOnce) {
  TrellaneSliderProperties& p = slider({});
  // Pressed at the track start while the handle stands at 0.5.
  drag(100, 110, {200, 320, 340, 280});
  EXPECT_NEAR(num(p.proportion), 0.9, 1e-9);
  EXPECT_NEAR(num(p.value), 90, 1e-9);
}

TEST_F(SliderDrag, SnapPutsTheHandleUnderTheCursorAndVerticalGrowsUpwards) {
  TrellaneSliderProperties& p = slider({{"snap", true}});
  // With snap the value follows the cursor's place on the track and not the distance moved: (150 -
  // 100) / 200 is 0.25, so the value is 25 although the cursor did not move after the press.
  drag(150, 110, {150});
  EXPECT_NEAR(num(p.value), 25, 1e-9);
  drag(100, 110, {100});
  EXPECT_NEAR(num(p.value), 0, 1e-9);

  SetUp();
  TrellaneSliderProperties& v = slider({}, true);
  // The proportion grows as y shrinks, so moving up from 200 to 150 adds 0.25 to the starting 0.5.
  drag(110, 200, {150}, 0);  // 50 pixels up on a 200 pixel track
  EXPECT_NEAR(num(v.proportion), 0.75, 1e-9);
  SetUp();
  TrellaneSliderProperties& top = slider({{"snap", true}}, true);
  // The track's upper end, y 100, stands for the maximum.
  drag(110, 100, {100}, 0);
  EXPECT_NEAR(num(top.value), 100, 1e-9);
}

TEST_F(SliderDrag, OutsideValueIsPulledEveryStepExceptDuringADrag) {
  double outside = 7;
  TrellaneSliderProperties& p =
      slider({{"value_update", fn([&](const Value&, Args) { return Value(outside); })}});
  EXPECT_EQ(p.value, Value(7));  // on_create
  pass(0, 0, InputState::none);
  EXPECT_EQ(p.value, Value(7));
  // Pulled values do not go through on_change, which is for changes made by the user. An on_change
  // that writes the outside value is thus not called by the pull.
  EXPECT_TRUE(changes.empty());
  pass(200, 110, InputState::pressed);
  pass(250, 110, InputState::held);
  EXPECT_NEAR(num(p.value), 32, 1e-9);  // 7 is at 0.07; +0.25
  // While the drag lasts, the pull is skipped. Otherwise this 60 would tear the handle away from
  // the cursor in the middle of the movement.
  outside = 60;
  pass(250, 110, InputState::held);
  EXPECT_NEAR(num(p.value), 32, 1e-9);
  pass(250, 110, InputState::released);
  pass(250, 110, InputState::none);
  // on_change here records the values without writing them back to outside, so after the release
  // the next pull replaces the dragged 32 with 60.
  EXPECT_EQ(p.value, Value(60));
}

TEST_F(SliderDrag, DrawingInsetsTheTrackByHalfTheFittedHandle) {
  TrellaneSliderProperties& p = slider({});
  Trellane& s = frame("s");
  // The slider() helper had set the padding to 0, so a result of 10 shows that drawing computes it
  // afresh.
  p.draw(s.self());
  // 200 x 20 canvas, a 64 x 64 handle: fitted to 20, half of it is 10.
  EXPECT_NEAR(num(p.line_padding), 10, 1e-9);
}

// --- Checkbox --------------------------------------------------------------------------------

// Every setting that a cycler or a slider checks, given a value of the wrong kind, stops the
// construction with its check's words; with several bad ones the first checked is reported.
TEST_F(WidgetFormats, CyclerAndSliderSettingsOfTheWrongKindStopTheConstruction) {
  struct Case {
    const char* type;
    Fields settings;
    const char* error;
  };
  // Strings are not converted, so "1" is refused where a number is wanted. The pairs of bad
  // settings show the order of the checks: style comes before vertical, and line_width before the
  // range.
  const Case cases[] = {
      {"cycler", {{"style", 3}}, "Was not a string "},
      {"cycler", {{"style", arr({})}, {"vertical", "yes"}}, "Was not a string "},
      {"cycler", {{"vertical", 2}}, "Expected boolish, got number "},
      {"cycler", {{"min_value", "0"}}, "Expected real, got string "},
      {"cycler", {{"max_value", arr({})}}, "Expected real, got array "},
      {"cycler", {{"interval", "1"}}, "Expected real, got string "},
      {"cycler", {{"value", def({})}}, "Expected real, got struct "},
      {"cycler", {{"value", "x"}, {"min_value", "y"}}, "Expected real, got string "},
      {"slider", {{"min_value", "0"}}, "Expected real, got string "},
      {"slider", {{"max_value", "1"}}, "Expected real, got string "},
      {"slider", {{"value", arr({})}}, "Expected real, got array "},
      {"slider", {{"snap", "no"}}, "Expected boolish, got string "},
      {"slider", {{"precision", "x"}}, "Expected real, got string "},
      {"slider", {{"doubling_percentage", "x"}}, "Expected real, got string "},
      {"slider", {{"sprite_subimage", "x"}}, "Expected real, got string "},
      {"slider", {{"sprite_scale", "x"}}, "Expected real, got string "},
      {"slider", {{"line_width", "x"}}, "Expected real, got string "},
      {"slider", {{"vertical", "yes"}}, "Expected boolish, got string "},
      {"slider", {{"vertical", 2}}, "Expected boolish, got number "},
      {"slider", {{"min_value", 3}, {"max_value", 1}}, "Slider range must be > 0 "},
      {"slider",
       {{"line_width", "x"}, {"min_value", 1}, {"max_value", 1}},
       "Expected real, got string "},
  };
  for (const Case& c : cases) {
    std::string settings;
    // The settings are spelled out for the failure message, since several cases share the same
    // type and error text.
    for (const auto& [k, v] : c.settings) settings += std::string(k) + "=" + string(v) + " ";
    EXPECT_EQ(error_of([&] { _tl_format_parse(format(c.type, c.settings)); }), c.error)
        << c.type << " " << settings;
  }
}

// A value_update that is no function fails at its first call, when the frame is made, as any
// call of a non-function does: it is never taken as the value itself.
TEST_F(WidgetFormats, AValueUpdateThatIsNoFunctionFailsWhenTheFrameIsMade) {
  struct Case {
    const char* type;
    Value value_update;
    const char* error;
  } cases[] = {
      {"checkbox", true, "expected a method, got bool"},
      {"cycler", 3, "expected a method, got number"},
      {"slider", 0.5, "expected a method, got number"},
      {"slider", "half", "expected a method, got string"},
      {"dropdown", "b", "expected a method, got string"},
  };
  for (const Case& c : cases) {
    Value f = format(c.type, {{"value_update", c.value_update}});
    // A dropdown gets its options here so that the bad value_update is what stops it.
    if (std::string(c.type) == "dropdown") f.set("options", arr({"a", "b"}));
    EXPECT_EQ(error_of([&] {
                // format() only fills in a definition, so the whole make call sits inside
                // error_of: the first pull happens while the frame is being made.
                make(def({{"size", pair(200, 40)}, {"format", f}}));
              }),
              c.error)
        << c.type << " " << string(c.value_update);
  }
}

TEST_F(WidgetFormats, CheckboxKeepsItsKeysFlipsOnAClickAndFollowsAnOutsideState) {
  EXPECT_EQ(error_of([&] {
              _tl_format_parse(format("checkbox", {{"checked", "yes"}}));
            }).rfind("Expected boolish, got", 0),
            0u);
  const Value plain = _tl_format_parse(format("checkbox", {{"checked", 1}}));
  auto* pp = struct_cast<TrellaneCheckboxProperties>(plain["properties"]);
  EXPECT_EQ(pp->checked, Value(1));
  EXPECT_TRUE(plain["callbacks"].is_undefined());
  EXPECT_TRUE(is_pair(plain["renderers"][0]["scale"], 1, 1));
  EXPECT_EQ(plain["renderers"][0]["color"], Value(16777215));

  std::vector<bool> seen;
  const Value log = fn([&](const Value&, Args a) {
    seen.push_back(static_cast<bool>(arg(a, 0)));
    return Value();
  });
  const Value variables = def({{"setting_id", "x"}});
  make(at_box("t", 100, 100, 64, 64,
              {{"format", format("checkbox", {{"variables", variables}, {"on_change", log}})}}));
  auto* p = struct_cast<TrellaneCheckboxProperties>(frame("t").properties);
  // The record holds the very struct passed as variables, so both sides see one and the same set
  // of values.
  EXPECT_TRUE(p->variables.same(variables));
  for (int i = 0; i < 2; ++i) {
    pass(130, 130, InputState::pressed);
    pass(130, 130, InputState::released);
    pass(130, 130, InputState::none);
  }
  // The box starts unchecked, and each click reports the new state, not the one it replaces.
  EXPECT_EQ(seen, std::vector<bool>({true, false}));
  EXPECT_EQ(p->checked, Value(false));

  // A toggle whose outside state does not follow is undone at the next step.
  seen.clear();
  make(at_box("u", 300, 100, 64, 64,
              {{"format",
                format("checkbox", {{"on_change", log}, {"value_update", fn([](const Value&, Args) {
                                                           return Value(true);
                                                         })}})}}));
  auto* q = struct_cast<TrellaneCheckboxProperties>(frame("u").properties);
  EXPECT_EQ(q->checked, Value(true));
  pass(330, 130, InputState::pressed);
  pass(330, 130, InputState::released);
  // The release pass does both halves: the click flips the box to false and reports it, then the
  // step pulls true again. No extra pass is needed before the last check.
  EXPECT_EQ(seen, std::vector<bool>({false}));
  EXPECT_EQ(q->checked, Value(true));
}

// --- A definition's own properties record ------------------------------------------------------

// A definition may bring a properties record of its own: the widget's fields and methods are
// merged into it, and the widget works on that record as on its own. Each widget is tied to an
// outside value through value_update and on_change, and worked as a player works it: the
// checkbox clicked, the cycler stepped by its arrows past either bound, the slider drawn and then
// pressed near its right end.
TEST_F(WidgetFormats, ADefinitionsOwnPropertiesRecordTakesTheWidgetAndWorksIt) {
  for (const bool own : {false, true}) {
    SCOPED_TRACE(own ? "the definition's own record" : "the widget's record");
    SetUp();
    // All three widgets read and write this one variable, and the earlier ones keep pulling it at
    // each step. Each widget's record must therefore be checked before outside is set for the next
    // one.
    Value outside;
    const Value pull = fn([&outside](const Value&, Args) { return outside; });
    const Value push = fn([&outside](const Value&, Args a) {
      outside = arg(a, 0);
      return Value();
    });
    const auto widget = [&](const char* id, double top, const char* type,
                            Fields settings) -> Value {
      Value f = format(type, settings);
      f.set("value_update", pull);
      f.set("on_change", push);
      Value d = at_box(id, 100, top, 200, 40, {{"format", f}});
      // The record is made in both rounds but attached in one. In the other it serves as the
      // counterexample: the frame's properties must not be this struct and must have no note.
      const Value mine = def({{"note", "mine"}});
      if (own) d.set("properties", mine);
      Trellane& made = make(d);
      _tl_process_changes();
      EXPECT_EQ(made.properties.same(mine), own) << id;
      EXPECT_EQ(made.properties["note"], own ? Value("mine") : Value()) << id;
      return Value(made.properties);
    };

    outside = true;
    const Value box = widget("box", 100, "checkbox", {});
    EXPECT_EQ(box["checked"], Value(true));  // pulled when made
    // A drag without points is a click, here in the middle of the 200 by 40 box.
    drag(200, 120, {});
    EXPECT_EQ(box["checked"], Value(false));
    EXPECT_EQ(outside, Value(false));
    outside = true;
    pass(0, 0, InputState::none);
    EXPECT_EQ(box["checked"], Value(true));

    outside = 10;
    const Value cycler =
        widget("cycler", 200, "cycler", {{"min_value", 0}, {"max_value", 10}, {"value", 3}});
    EXPECT_EQ(cycler["value"], Value(10));
    const Value up[] = {frame("cycler").self(), Value(1)};
    // The value was pulled as 10 when the frame was made, in place of the 3 in the settings. One
    // step up makes 11, which wraps to 0, and the step down below makes -1, which wraps to 10.
    method_call(cycler["click_cycler"], Args(up, 2));
    pass(0, 0, InputState::none);
    EXPECT_EQ(cycler["value"], Value(0));
    EXPECT_EQ(outside, Value(0));
    const Value down[] = {frame("cycler").self(), Value(-1)};
    method_call(cycler["click_cycler"], Args(down, 2));
    pass(0, 0, InputState::none);
    EXPECT_EQ(cycler["value"], Value(10));

    outside = 40;
    const Value slider =
        widget("slider", 300, "slider",
               {{"min_value", 0}, {"max_value", 100}, {"value", 0}, {"snap", true}});
    EXPECT_EQ(slider["value"], Value(40));
    // Drawn by hand because pass() does not draw. The padding has to be in place before the drag,
    // as the track positions depend on it.
    frame("slider")._tl_draw();
    // A 64 x 64 handle fitted to the 40 pixel height insets the track by 20 at either end.
    EXPECT_NEAR(num(slider["line_padding"]), 20, 1e-9);
    drag(270, 320, {270});
    EXPECT_NEAR(num(slider["value"]), 93.75, 1e-9);  // 150 of the 160 pixels from 120 to 280
    EXPECT_EQ(slider["sliding"], Value(false));
    // on_change wrote the dragged value to outside, so the pulls after the release find the same
    // number and the slider stays where it was left.
    EXPECT_EQ(outside, slider["value"]);
    TearDown();
  }
}

}  // namespace
