// Setting values: reading with and without the enabled flag, storing, toggling, stepping,
// lookup positions with their echo lines, defaults, and ids that name no setting.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/settings/setting_info.h"
#include "src/settings/setting_queries.h"
#include "src/settings/setting_values.h"
#include "tests/core/log/debug_capture.h"
#include "tests/settings/settings_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks how a setting's stored value and its enabled flag combine when read, and how storing,
// toggling, stepping and lookup calls change them. The fixture registers four settings of
// different kinds before each test, so every test starts from their defaults. Tests then write
// through the setters and read back either the effective value, which is 0 while the flag is off,
// or the bare stored one. Within a test the state carries over from one check to the next, so the
// order of the calls matters.
class SettingValuesTest : public skirmada::testing::SettingsRegistry {
 protected:
  void SetUp() override {
    SettingsRegistry::SetUp();
    // The default of 0.5 is not 0, so a read of 0 shows a cleared flag and a read of 0.5 shows a
    // restored record.
    setting_create("vol", "Vol", true, "", "", SettingType::SLIDER_TOGGLE, 0, 1, 0.5, undefined,
                   0.01);
    setting_create("quarter", "Quarter", false, "", "", SettingType::INCREMENT, 0, 1, 0, undefined,
                   0.25);
    setting_create("tog", "Tog", false, "", "", SettingType::TOGGLE, 0, 1, 0);
    // The array alternates value and label; positions count the values alone, so 10, 20 and 30 sit
    // at 0, 1 and 2.
    setting_create_increment_lookup("look", "Look", false, "", "", 10, undefined, false,
                                    array_of({10, "a", 20, "b", 30, "c"}));
  }
};

TEST_F(SettingValuesTest, ReadsMultiplyByTheFlagExceptTheBareRead) {
  setting_set_value("vol", 0.8);
  setting_set_enabled("vol", false);
  EXPECT_EQ(setting_get_value("vol"), Value(0));
  EXPECT_EQ(setting_get_value("vol", true), Value(0));
  EXPECT_EQ(setting_get_value("vol", false), Value(0.8));
  EXPECT_FALSE(setting_is_enabled("vol"));
  EXPECT_TRUE(setting_toggle_is_checked("quarter") == false);
  // Going back to the default restores the flag as well as the value, which the checked state
  // further down relies on.
  setting_set_to_default("vol");
  EXPECT_TRUE(setting_is_enabled("vol"));
  EXPECT_EQ(setting_get_value("vol"), Value(0.5));
  // A stored boolean reads as a number.
  setting_set_value("tog", true);
  EXPECT_TRUE(setting_get_value("tog").is_real());
  EXPECT_EQ(setting_get_value("tog"), Value(1));
  // The slider-with-box shows checked by its flag alone; others by their value.
  setting_set_value("vol", 0);
  EXPECT_TRUE(setting_toggle_is_checked("vol"));
  setting_toggle_enabled("vol");
  EXPECT_FALSE(setting_toggle_is_checked("vol"));
  // 0.000005 is close enough to zero to count as off, while 0.5 below already counts as on.
  setting_set_value("tog", 0.000005);
  EXPECT_FALSE(setting_toggle_is_checked("tog"));
  setting_set_value("tog", 0.5);
  EXPECT_TRUE(setting_toggle_is_checked("tog"));
}

TEST_F(SettingValuesTest, IdsThatNameNoSettingReadZeroAndStoreNothing) {
  EXPECT_EQ(setting_get_value("missing"), Value(0));
  EXPECT_FALSE(setting_is_enabled("missing"));
  setting_set_value("missing", 3);
  setting_set_enabled("missing", false);
  setting_set_to_default("missing");
  setting_toggle_value("missing");
  setting_increment_value("missing", 1);
  // None of the five writes above may leave a record behind for an unregistered id.
  EXPECT_FALSE(struct_exists(SETTINGS_VALUES, "missing"));
  // A registered setting whose record went missing gets it back at its default.
  struct_remove(SETTINGS_VALUES, "vol");
  EXPECT_EQ(setting_get_value("vol"), Value(0.5));
  struct_remove(SETTINGS_VALUES, "quarter");
  // Here a write, not a read, meets the missing record. The bare read follows because the flag is
  // now off and would give 0 whatever is stored.
  setting_set_enabled("quarter", false);
  EXPECT_EQ(setting_get_value("quarter", false), Value(0));
}

TEST_F(SettingValuesTest, TogglingAndSteppingWrapToTheOppositeEnd) {
  struct Toggle {
    Value stored;
    bool enabled;
    double after;
  };
  // Any value that reads as on goes to 0, even 0.5. In the last row the flag is off, so the stored
  // 1 reads as 0 and the toggle stores 1 again, leaving the flag off.
  for (const Toggle& t :
       std::vector<Toggle>{{0, true, 1}, {1, true, 0}, {0.5, true, 0}, {1, false, 1}}) {
    setting_set_value("tog", t.stored);
    setting_set_enabled("tog", t.enabled);
    setting_toggle_value("tog");
    EXPECT_EQ(setting_get_value("tog", false), Value(t.after)) << string(t.stored);
    EXPECT_EQ(setting_is_enabled("tog"), t.enabled);
  }
  struct Step {
    double from, direction, to;
  };
  // Only the sign of the direction counts: 7 moves 0.25 up one step to 0.5. Stepping past an end
  // wraps, but 0.75 lands on 1 and stays there. Direction 0 leaves even the out-of-range 3 alone,
  // so neither storing nor a zero step clamps.
  for (const Step& s : std::vector<Step>{{1, 1, 0},
                                         {0, -1, 1},
                                         {0.25, 7, 0.5},
                                         {0.5, -0.1, 0.25},
                                         {0.5, 0, 0.5},
                                         {3, 0, 3},
                                         {0.75, 1, 1}}) {
    setting_set_value("quarter", s.from);
    setting_increment_value("quarter", s.direction);
    EXPECT_EQ(setting_get_value("quarter"), Value(s.to)) << s.from << " by " << s.direction;
  }
}

TEST_F(SettingValuesTest, LookupPositionsClampTruncateAndEchoTheirSteps) {
  EXPECT_EQ(setting_get_lookup_max_position("look"), 2);
  EXPECT_EQ(setting_get_lookup_position("look"), 0);
  struct Case {
    double position;
    double stored;
  };
  // Position -3 clamps to 0 and 9 to 2; 1.7 loses its fraction and picks position 1, where
  // rounding would give 30.
  for (const Case& c : std::vector<Case>{{-3, 10}, {9, 30}, {1.7, 20}, {2, 30}}) {
    setting_set_lookup_position("look", c.position);
    EXPECT_EQ(setting_get_value("look"), Value(c.stored)) << c.position;
  }
  EXPECT_EQ(setting_get_lookup_position("look"), 2);
  // The search allows a tiny difference, so 20.000001 is found as 20, but 25 matches nothing and
  // falls back to position 0.
  setting_set_value("look", 20.000001);
  EXPECT_EQ(setting_get_lookup_position("look"), 1);
  setting_set_value("look", 25);
  EXPECT_EQ(setting_get_lookup_position("look"), 0);
  // A disabled lookup reads 0, which is not in the list.
  setting_set_value("look", 30);
  setting_set_enabled("look", false);
  EXPECT_EQ(setting_get_lookup_position("look"), 0);

  // Without a list the highest position is -1, yet the current position still reads 0, so it is no
  // proof that an entry exists.
  setting_create_increment_lookup("none", "None");
  EXPECT_EQ(setting_get_lookup_max_position("none"), -1);
  EXPECT_EQ(setting_get_lookup_position("none"), 0);

  // Declared outside the block so the copied lines outlast the capture.
  std::vector<std::string> lines;
  {
    skirmada::testing::DebugCapture capture(true);
    // With no values this logs the request and stops after two lines; the call for the filled list
    // logs three, ending with the value 20 found at position 1.
    setting_set_lookup_position("none", 1);
    setting_set_lookup_position("look", 1);
    for (const auto& l : capture.lines) lines.push_back(skirmada::testing::echo_message(l));
  }
  // Echo ends each line with a space.
  EXPECT_EQ(lines, (std::vector<std::string>{"Changing setting to new lookup position: 1 ",
                                             "   Nothing in values array. ",
                                             "Changing setting to new lookup position: 1 ",
                                             "Values array: [ 10,20,30 ] ", "New value: 20 "}));
  EXPECT_EQ(setting_get_value("none"), Value(1));  // unchanged default
}

}  // namespace
