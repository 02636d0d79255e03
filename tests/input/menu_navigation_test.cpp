// The repeat throttle and the menu moves it paces: a held key or stick moves a menu at once,
// again after 0.3 s and then faster and faster down to a floor; nothing moves while the
// confirmation dialog stands; a list's selection follows up and down and scrolls into view.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "src/graphics/resolution.h"
#include "src/input/actions/icebox.h"
#include "src/input/actions/input_state.h"
#include "src/input/actions/joystick.h"
#include "src/input/actions/skd_inputs.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/input/input_fixture.h"

namespace {

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

class MenuNavigation : public InputTables {
 protected:
  void SetUp() override {
    InputTables::SetUp();
    ICEBOX = undefined;
    group_with("g", {"ui_left", "ui_right", "ui_up", "ui_down"});
  }
  void TearDown() override {
    ICEBOX = undefined;
    InputTables::TearDown();
  }
  void clock(double seconds) { TRELLANEFRAMES->total_seconds = seconds; }
  // The times, 0.05 s apart up to the end, at which the call answered true.
  std::vector<double> firings(double end, const std::function<bool(double)>& ask) {
    std::vector<double> out;
    for (int k = 0; k * 0.05 <= end + 1e-9; ++k) {
      const double t = k * 0.05;
      clock(t);
      if (ask(t)) out.push_back(std::round(t * 100) / 100);
    }
    return out;
  }
  void stick(double direction, double distance, double which = 0) {
    Joystick* j = skirmada::detail::joystick_at(0, which);
    j->direction = direction;
    j->distance = distance;
  }
};

using Times = std::vector<double>;

TEST_F(MenuNavigation, TheThrottleFiresAtOnceThenFasterDownToItsFloor) {
  struct Case {
    const char* what;
    double max, decrease, min;
    Times expected;
  };
  const Case cases[] = {
      {"held button schedule", 0.3, 0.1, 0.1, {0, 0.3, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}},
      {"no decrease keeps the interval", 0.3, 0, 0.1, {0, 0.3, 0.6, 0.9}},
      {"a floor above the start grows the interval", 0.2, 0.1, 0.45, {0, 0.2, 0.65}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ICEBOX = undefined;
    EXPECT_EQ(
        firings(1.0, [&](double) { return icebox_attempt(c.what, c.max, c.decrease, c.min); }),
        c.expected);
    // The interval the record has come down (or up) to.
    auto* record = struct_cast<IceboxCooldown>(_icebox_get_cooldown(c.what));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->max_seconds, Value(c.decrease == 0 ? c.max : c.min));
  }
  // A second attempt in the same moment does not fire.
  ICEBOX = undefined;
  clock(3);
  EXPECT_TRUE(icebox_attempt("t", 0.3));
  EXPECT_FALSE(icebox_attempt("t", 0.3));
}

TEST_F(MenuNavigation, AGapOfTheResetWindowStartsTheScheduleAfreshAndTagsAreApart) {
  clock(0);
  EXPECT_TRUE(icebox_attempt("a", 0.3, 0.1, 0.1, 0.2));
  clock(0.3);
  EXPECT_TRUE(icebox_attempt("a", 0.3, 0.1, 0.1, 0.2));  // interval now 0.2
  // Exactly the reset window after the last attempt: the record has expired.
  clock(0.5);
  EXPECT_TRUE(icebox_attempt("a", 0.3, 0.1, 0.1, 0.2));
  EXPECT_EQ(struct_cast<IceboxCooldown>(_icebox_get_cooldown("a"))->max_seconds, Value(0.3));
  clock(0.6);
  EXPECT_FALSE(icebox_attempt("a", 0.3, 0.1, 0.1, 0.2));
  EXPECT_TRUE(icebox_attempt("b", 0.3));  // another tag fires on its own
  icebox_reset("a");
  icebox_reset("never");
  EXPECT_TRUE(icebox_attempt("a", 0.3));
  // Left to the record alone, the reset window is its interval.
  IceboxCooldown lone("x", 0.4, 0, 0.1);
  EXPECT_EQ(lone.reset_max_seconds, Value(0.4));
  // icebox_create replaces a running record.
  icebox_create("a", 5);
  clock(1);
  EXPECT_FALSE(icebox_attempt("a", 0.3));
}

TEST_F(MenuNavigation, AHeldKeyRepeatsAndAPressOrReleaseRestarts) {
  input_set_state("ui_left", 0, InputState::pressed);
  const Times held = firings(1.0, [&](double t) {
    if (t > 0) input_set_state("ui_left", 0, InputState::held);
    return ui_navigate("ui_left", 180, "ui_left");
  });
  EXPECT_EQ(held, (Times{0, 0.3, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0}));
  // A new press moves at once and waits the full 0.3 s again.
  input_set_state("ui_left", 0, InputState::pressed);
  clock(1.02);
  EXPECT_TRUE(ui_navigate("ui_left", 180, "ui_left"));
  input_set_state("ui_left", 0, InputState::held);
  clock(1.2);
  EXPECT_FALSE(ui_navigate("ui_left", 180, "ui_left"));
  clock(1.32);
  EXPECT_TRUE(ui_navigate("ui_left", 180, "ui_left"));
  // The slider's floor of 0.02 s.
  ICEBOX = undefined;
  input_set_state("ui_right", 0, InputState::pressed);
  const Times slider = firings(1.0, [&](double t) {
    if (t > 0) input_set_state("ui_right", 0, InputState::held);
    return ui_navigate("ui_right", 0, "ui_right", 0, 0.02);
  });
  EXPECT_EQ(slider, (Times{0, 0.3, 0.5, 0.6, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0}));
  // Without a tag only the press answers.
  input_set_state("ui_up", 0, InputState::pressed);
  EXPECT_TRUE(ui_navigate("ui_up", 90));
  input_set_state("ui_up", 0, InputState::held);
  EXPECT_FALSE(ui_navigate("ui_up", 90));
}

TEST_F(MenuNavigation, TheStickCountsInsideItsSectorBeyondTheDeadZone) {
  struct Case {
    double direction, distance, stick_index;
    bool expected;
  };
  const Case cases[] = {
      {170, 0.5, 0, true},          {225, 0.5, 0, false},  // exactly 45 degrees off
      {224.9999962, 0.5, 0, false},                        // 45 within the engine's tolerance
      {180, 0.199, 0, false},       {180, 0.2, 0, true},   // the dead zone's edge counts
      {180, 0.5, 1, false},                                // the other stick
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.direction << " " << c.distance << " " << c.stick_index);
    stick(0, 0, 0);
    stick(0, 0, 1);
    stick(c.direction, c.distance, c.stick_index);
    EXPECT_EQ(ui_navigate(undefined, 180), c.expected);
  }
  // The right stick when asked for it; untagged it answers on every frame.
  stick(180, 0.5, 1);
  EXPECT_TRUE(ui_navigate(undefined, 180, undefined, 1));
  EXPECT_TRUE(ui_navigate(undefined, 180, undefined, 1));
  // Tagged, it repeats through the throttle.
  stick(180, 0.5, 0);
  EXPECT_EQ(firings(0.6, [&](double) { return ui_navigate(undefined, 180, "stick"); }),
            (Times{0, 0.3, 0.5, 0.6}));
  EXPECT_FALSE(ui_navigate());
}

TEST_F(MenuNavigation, NothingMovesWhileTheConfirmationDialogStands) {
  input_set_state("ui_left", 0, InputState::pressed);
  stick(180, 1);
  tl_parse(struct_create({{"id", "skd_confirmation_window"}}));
  EXPECT_FALSE(ui_navigate("ui_left", 180));
  EXPECT_FALSE(ui_navigate("ui_left", 180, "ui_left"));
  tl_destroy("skd_confirmation_window");
  EXPECT_TRUE(ui_navigate("ui_left", 180));
}

TEST_F(MenuNavigation, UpAndDownMoveAListsSelectionAndScrollItIntoView) {
  const auto entry = [](const char* id) {
    return struct_create({{"id", id}, {"selectable", true}, {"size", 100}});
  };
  tl_parse(struct_create({{"id", "list"},
                          {"selection_group", true},
                          {"cells", array_of({entry("e0"), entry("e1"), entry("e2")})}}));
  input_set_state("ui_down", 0, InputState::pressed);
  EXPECT_TRUE(ui_navigate_updown_scroll("list", "ui_up", "ui_down"));
  EXPECT_EQ(tl_get_group_selected_id("list"), Value("e0"));
  input_set_state("ui_down", 0, InputState::pressed);
  EXPECT_TRUE(ui_navigate_updown_scroll("list", "ui_up", "ui_down"));
  EXPECT_EQ(tl_get_group_selected_id("list"), Value("e1"));
  input_set_state("ui_down", 0, InputState::none);
  input_set_state("ui_up", 0, InputState::pressed);
  EXPECT_TRUE(ui_navigate_updown_scroll("list", "ui_up", "ui_down"));
  EXPECT_EQ(tl_get_group_selected_id("list"), Value("e0"));
  input_set_state("ui_up", 0, InputState::none);
  EXPECT_FALSE(ui_navigate_updown_scroll("list", "ui_up", "ui_down"));
}

}  // namespace
