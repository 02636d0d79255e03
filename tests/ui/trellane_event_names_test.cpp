// Composed event names: the builders and the joining of parts, and padding values in pixels.

#include <gtest/gtest.h>

#include <string>

#include "src/ui/core/trellane_event_names.h"
#include "src/ui/core/trellane_padding.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

TEST(TrellaneEventNames, BuildersJoinTheirPartsLeavingOutUndefinedOnes) {
  struct Case {
    TrellaneEventNameFn builder;
    Value first, second;
    const char* name;
  } cases[] = {
      {tl_event_input_press, Value(), Value(), "input_press"},
      {tl_event_input_hold, "back", 1, "input_hold_back_1"},
      {tl_event_input_hold, "back", Value(), "input_hold_back"},
      {tl_event_input_release, "ui_left", 0, "input_release_ui_left_0"},
      {tl_event_input_press, Value(), 2, "input_press_2"},  // as if the player were the action
      {tl_event_cursor_release, 0, Value(), "cursor_release_0"},
      {tl_event_cursor_press, 0, 3, "cursor_press_0_3"},
      {tl_event_cursor_hold, 1.5, Value(), "cursor_hold_1.50"},  // the engine's text of a real
  };
  for (const Case& c : cases) EXPECT_EQ(c.builder(c.first, c.second), c.name);
}

TEST(TrellaneEventNames, JoiningRemovesTheUndefinedPartsInPlace) {
  const Value parts = arr({Value(), "a", Value(), 7, Value()});
  EXPECT_EQ(_tl_event_name(parts), "a_7");
  EXPECT_EQ(array_length(parts), 2);
  EXPECT_EQ(_tl_event_name(arr({})), "");
}

class TrellanePaddingTest : public TrellaneTest {};

TEST_F(TrellanePaddingTest, PixelsFromFractionsPixelsAndMethods) {
  struct Case {
    Value padding;
    int axis;
    double length, before, after;
  } cases[] = {
      {arr({pair(150, 250), pair(0, 0)}), 1, 200, 0, 0},
      {arr({1, 2, 3, 4}), 1, 100, 3, 4},
      {arr({1, 2, 3}), 0, 100, 0, 0},                          // a length of three is no padding
      {0.999995, 0, 100, 0.999995, 0.999995},                  // within the tolerance of 1: pixels
      {arr({pair(50.000004, 50), 0}), 0, 100, 50.000004, 50},  // over by less than the tolerance
      {arr({pair(0.25, 10), 0}), 0, 40, 10, 10}};
  for (const Case& c : cases) {
    const Value p = make_ref<TrellanePadding>(c.padding)->get_pixels(c.axis, c.length);
    EXPECT_DOUBLE_EQ(at(p, 0), c.before) << string(c.padding);
    EXPECT_DOUBLE_EQ(at(p, 1), c.after) << string(c.padding);
  }
  // A method is called anew at every request; its value is never stored.
  int calls = 0;
  const Value method_padding =
      fn([&calls](const Value&, Args) { return ++calls == 1 ? Value(4) : pair(2, 8); });
  const auto padding = make_ref<TrellanePadding>(method_padding);
  const Value first = padding->get_pixels(0, 100);
  const Value second = padding->get_pixels(0, 100);
  EXPECT_EQ(at(first, 0), 4);
  EXPECT_EQ(at(first, 1), 4);
  EXPECT_EQ(at(second, 0), 2);
  EXPECT_EQ(at(second, 1), 2);
  EXPECT_TRUE(padding->get("_value").same(method_padding));
  EXPECT_TRUE(undefined_as_trellane_padding().is_undefined());
}

TEST_F(TrellanePaddingTest, BadValuesFailAtConstructionOrAtTheRequest) {
  EXPECT_NE(error_of([] {
              make_ref<TrellanePadding>(pair(-3, 1));
            }).find("Value needs to be real and >= 0"),
            std::string::npos);
  // One negative number for every side fails as the same number in a pair does.
  for (const Value& negative : {Value(-3), Value(-0.5), Value(arr({-4}))}) {
    EXPECT_NE(error_of([&] {
                make_ref<TrellanePadding>(negative);
              }).find("Value needs to be real and >= 0"),
              std::string::npos)
        << string(negative);
  }
  EXPECT_NE(error_of([] { make_ref<TrellanePadding>("wide"); }).find("Must be an array"),
            std::string::npos);
  const auto bad = make_ref<TrellanePadding>(fn([](const Value&, Args) { return pair(1, -1); }));
  EXPECT_NE(error_of([&] { bad->get_pixels(0, 10); }).find("Value needs to be real and >= 0"),
            std::string::npos);
  const auto bad_number = make_ref<TrellanePadding>(fn([](const Value&, Args) { return -2.5; }));
  EXPECT_NE(
      error_of([&] { bad_number->get_pixels(0, 10); }).find("Value needs to be real and >= 0"),
      std::string::npos);
  // A negative length with no padding fails the final check.
  EXPECT_NE(error_of([] {
              make_ref<TrellanePadding>()->get_pixels(0, -5);
            }).find("padding pixels but only had"),
            std::string::npos);
}

// A dimension other than 0 or 1 is read from the pair of pairs as any array is: the engine's
// index error, whichever form the padding was kept in, never a default or a read past the sides.
TEST_F(TrellanePaddingTest, ADimensionPastTheEndIsTheEnginesIndexError) {
  const Value method_padding = fn([](const Value&, Args) { return Value(3); });
  struct Case {
    Value padding;
    int axis;
    const char* error;
  } cases[] = {
      {Value(), 2, "index out of bounds (index 2, length 2)"},
      {10, 2, "index out of bounds (index 2, length 2)"},
      {arr({1, 2, 3, 4}), 2, "index out of bounds (index 2, length 2)"},
      {arr({pair(5, 6), 7}), 3, "index out of bounds (index 3, length 2)"},
      {0.25, -1, "index out of bounds (index -1, length 2)"},
      {method_padding, 2, "index out of bounds (index 2, length 2)"},
  };
  for (const Case& c : cases) {
    const auto padding = make_ref<TrellanePadding>(c.padding);
    EXPECT_EQ(error_of([&] { padding->get_pixels(c.axis, 100); }), c.error)
        << string(c.padding) << " axis " << c.axis;
    double sides[2];
    EXPECT_EQ(error_of([&] { padding->sides_into(c.axis, sides); }), c.error)
        << string(c.padding) << " axis " << c.axis;
  }
}

}  // namespace
