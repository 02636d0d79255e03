/*
 * Checks both ways of writing a duration: clock texts such as "01:40.00", which are also read back
 * into seconds, and worded texts such as "1m 5s" built from the language table. Much of it
 * concerns rounding, which has to happen before the split into fields, or a remainder would show
 * as 60. The worded tests share the global LOCTEXT, so their fixture fills it before each test and
 * undoes the language changes afterwards.
 */
#include "src/core/time/duration_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_table.h"

using namespace engine;
using namespace skirmada;

TEST(SecondsToTimeString, ClockTexts) {
  struct Case {
    double seconds;
    bool whole;
    const char* text;
  };
  // 12345.67 is 3 x 3600 + 25 x 60 + 45.67. Hours appear only when there are any and are not
  // padded, while minutes and seconds have two digits.
  const Case cases[] = {
      {12345.67, false, "3:25:45.67"},
      {10, false, "10.00"},
      {0, false, "00.00"},
      {100, false, "01:40.00"},
      {108000, false, "30:00:00.00"},  // hours are never split into days
      {3725, true, "1:02:05"},
      {65, true, "01:05"},
      {5, true, "05"},
      {59.7, true, "59"},       // whole seconds are cut, not rounded
      {0.125, false, "00.12"},  // the half goes to the even neighbour
      // Hundredths that round up carry into the seconds, minutes and hours.
      {9.996, false, "10.00"},
      {59.995, false, "01:00.00"},
      {3599.999, false, "1:00:00.00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seconds_to_time_string(c.seconds, c.whole), c.text) << c.seconds;
  }
}

TEST(SecondsToTimeString, ReadsBackToTheSecondsInHundredths) {
  const double values[] = {12345.67, 10, 0, 100, 59.995, 9.996, 0.01, 86399.99, 3600.5, 7.123};
  for (double v : values) {
    const std::string text = seconds_to_time_string(v);
    EXPECT_EQ(Value(time_string_to_seconds(text)), Value(engine::round(v * 100) / 100))
        << v << " -> " << text;
  }
  // Random values never show a field of 60 or 100.
  for (int i = 0; i < 2000; ++i) {
    // A fixed formula, so each run checks the same values, from 0 to about 15,548 seconds; that
    // covers texts with and without minutes and hours.
    const double v = i * 7.7777 + (i % 100) * 0.0049;
    const Value fields = string_split(seconds_to_time_string(v), ":");
    const std::string secs = string(array_last(fields));
    EXPECT_LT(std::stod(secs), 60) << v;
    EXPECT_NE(secs.substr(secs.size() - 3), ".100");
    // Below a minute the text has a single field; otherwise the minutes are the second field from
    // the end.
    if (array_length(fields) >= 2) {
      EXPECT_LT(std::stod(string(array_get(fields, array_length(fields) - 2))), 60) << v;
    }
  }
}

TEST(TimeStringToSeconds, ReadsBaseSixty) {
  EXPECT_EQ(time_string_to_seconds("1:30"), 90);
  EXPECT_EQ(time_string_to_seconds("90"), 90);
  EXPECT_EQ(time_string_to_seconds("1:00:00"), 3600);
  // Each colon multiplies what came before by 60, also past hours: 1 x 60 x 60 x 60 = 216000, so a
  // fourth field is not a day.
  EXPECT_EQ(time_string_to_seconds("1:00:00:00"), 216000);
  EXPECT_EQ(time_string_to_seconds("2:45.5"), 165.5);
  EXPECT_THROW(time_string_to_seconds("1:xx"), EngineError);
}

namespace {

class DurationTexts : public ::testing::Test {
 protected:
  void SetUp() override { init_skd_loctext(); }
  void TearDown() override {
    LOCTEXT->current_language = 0;
    // FollowsTheCurrentLanguage adds this entry; left in place, it would change the texts of later
    // tests in that language.
    struct_remove(array_get(LOCTEXT->text, 1), "time_display_minutes");
  }
};

}  // namespace

TEST_F(DurationTexts, EnglishTemplates) {
  struct Case {
    double seconds;
    double decimals;
    bool trim;
    const char* text;
  };
  // Zero seconds are left out after minutes, and seconds are dropped once there are hours, so 3661
  // reads "1h 1m". From a day on, hours and minutes stay even when 0. Halves go to the even digit:
  // 12.25 gives 12.2, while 59.5 gives 60 and so "1m".
  const Case cases[] = {
      {0, 0, false, "0s"},
      {45, 0, false, "45s"},
      {59.4, 0, false, "59s"},
      {60, 0, false, "1m"},
      {61, 0, false, "1m 1s"},
      {3600, 0, false, "1h"},
      {3660, 0, false, "1h 1m"},
      {3661, 0, false, "1h 1m"},
      {86400, 0, false, "1d 0h 0m"},
      {90061, 0, false, "1d 1h 1m"},
      {65.5, 1, false, "1m 5.5s"},
      {65, 2, false, "1m 5.00s"},
      {65, 2, true, "1m 5s"},
      {12.25, 1, false, "12.2s"},
      // A remainder that rounds up to a minute carries.
      {59.5, 0, false, "1m"},
      {119.6, 0, false, "2m"},
      {3599.7, 0, false, "1h"},
      {86399.6, 0, false, "1d 0h 0m"},
      {59.96, 1, false, "1m"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(seconds_to_time_text(c.seconds, c.decimals, c.trim), c.text) << c.seconds;
  }
  EXPECT_EQ(seconds_to_time_text(61), "1m 1s");
}

TEST_F(DurationTexts, FollowsTheCurrentLanguage) {
  struct_set(array_get(LOCTEXT->text, 1), "time_display_minutes", "{minutes} Min. {seconds} s");
  LOCTEXT->current_language = 1;
  // The number follows the language too: 65.5 leaves 5.5, written with a decimal comma.
  EXPECT_EQ(seconds_to_time_text(65.5, 1), "1 Min. 5,5 s");
  EXPECT_EQ(seconds_to_time_text(45), "45s");  // no German text: the English one
}
