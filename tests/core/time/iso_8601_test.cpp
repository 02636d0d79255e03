/*
 * Checks reading and writing ISO 8601 texts, padding of single digits, and Unix time. The code
 * under test works through a global time zone setting, and some calls deliberately leave it at
 * UTC, so many tests check the zone as well as the value. The fixture starts each test in a local
 * zone of UTC+05:30, where a mix-up of local time and UTC shifts the result, and later restores
 * the environment, the zone and the clock.
 */
#include "src/core/time/iso_8601.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/core/date.h"
#include "engine/core/error.h"
#include "src/core/time/date_to_unix.h"

using namespace engine;
using namespace skirmada;

namespace {

// Runs each test in a fixed local zone away from UTC and puts everything back afterwards.
class Dates : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // Copied, because setenv may invalidate the pointer that getenv returned. The flag beside it
    // tells an unset TZ from an empty one, so teardown can restore either.
    saved_tz_ = tz ? tz : "";
    had_tz_ = tz != nullptr;
    // In this notation the sign is reversed: minus means east of UTC. The C library takes up the
    // change at tzset.
    setenv("TZ", "IST-5:30", 1);  // UTC+05:30, no daylight saving, no zone files needed
    tzset();
    date_set_timezone(timezone_local);
  }
  void TearDown() override {
    if (had_tz_) {
      setenv("TZ", saved_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    date_set_timezone(timezone_local);
    date_set_clock({});
  }
  static double utc(double y, double mo, double d, double h, double mi, double s) {
    // The scope puts the previous zone back on return, so computing an expected value does not
    // disturb the zone a test is checking.
    const DateTimezoneScope scope(timezone_utc);
    return date_create_datetime(y, mo, d, h, mi, s);
  }

 private:
  std::string saved_tz_;
  bool had_tz_ = false;
};

}  // namespace

TEST_F(Dates, ReadsExtendedAndBasicForms) {
  const double expected = utc(2024, 3, 5, 7, 8, 9);
  // A text without Z is read as UTC as well, and fractions of a second are cut: .987 still gives
  // second 9.
  const char* forms[] = {"2024-03-05T07:08:09Z",     "20240305T070809Z",
                         "2024-03-05T07:08:09",      "20240305T070809",
                         "2024-03-05T07:08:09.987Z", "2024-03-05T07:08:09.2"};
  for (const char* f : forms) EXPECT_EQ(iso_8601_to_datetime(f), expected) << f;
  EXPECT_EQ(iso_8601_to_datetime("2024-03-05T07:08Z"), utc(2024, 3, 5, 7, 8, 0));
  EXPECT_EQ(iso_8601_to_datetime("2024-03-05T07:08:59.999Z"), utc(2024, 3, 5, 7, 8, 59));
  EXPECT_EQ(iso_8601_to_datetime(""), 0);
}

// Reading a text leaves the zone at UTC, so the value's fields read back as the text wrote them
// (in local time, UTC+05:30, that moment would be 12:38); the empty text leaves it alone.
TEST_F(Dates, ReadingLeavesTheTimeZoneAtUtc) {
  // The empty text has to come first, while the zone is still local; after a successful read the
  // zone would be UTC either way.
  EXPECT_EQ(iso_8601_to_datetime(""), 0);
  EXPECT_EQ(date_get_timezone(), timezone_local);
  const double d = iso_8601_to_datetime("2024-03-05T07:08:09Z");
  EXPECT_EQ(date_get_timezone(), timezone_utc);
  EXPECT_EQ(date_get_hour(d), 7);
  EXPECT_EQ(date_get_minute(d), 8);
  EXPECT_EQ(date_get_second(d), 9);
}

TEST_F(Dates, RefusesTextsOutsideTheForm) {
  // These fail in different ways: no time part, a blank for the T, unpadded fields, letters for
  // digits, and well-formed texts naming month 13, 30 February or hour 25.
  const char* bad[] = {"2024-03-05",           "2024-03-05 07:08:09", "2024-3-5T7:8",
                       "2024-03-05T07:08:ab",  "abcd-ef-ghT07:08",    "2024-13-05T07:08:09Z",
                       "2024-02-30T07:08:09Z", "2024-03-05T25:00Z",   "z"};
  for (const char* b : bad) {
    EXPECT_THROW(iso_8601_to_datetime(b), EngineError) << b;
    // A refused text must leave the zone as it was, unlike a successful read.
    EXPECT_EQ(date_get_timezone(), timezone_local) << b;
  }
}

TEST_F(Dates, WritesUtcFieldsWhateverTheZone) {
  const double d = utc(2024, 1, 2, 3, 4, 5);
  EXPECT_EQ(datetime_to_iso_8601_utc(d), "2024-01-02T03:04:05Z");
  EXPECT_EQ(date_get_timezone(), timezone_local);
  date_set_timezone(timezone_utc);
  EXPECT_EQ(datetime_to_iso_8601_utc(d), "2024-01-02T03:04:05Z");
  // A read text writes back in its extended form with whole seconds.
  EXPECT_EQ(datetime_to_iso_8601_utc(iso_8601_to_datetime("20241231T235958.75")),
            "2024-12-31T23:59:58Z");
}

TEST_F(Dates, EveryYearWritesFourDigitsAndReadsBack) {
  struct Case {
    double year, month, day, hour, minute, second;
    const char* text;
  };
  // Years below 1000 need leading zeros, as in "0999", because the reader expects four digits.
  const Case cases[] = {{1, 1, 1, 0, 0, 0, "0001-01-01T00:00:00Z"},
                        {999, 12, 31, 23, 59, 59, "0999-12-31T23:59:59Z"},
                        {1000, 1, 1, 0, 0, 0, "1000-01-01T00:00:00Z"},
                        {9999, 12, 31, 23, 59, 59, "9999-12-31T23:59:59Z"}};
  for (const Case& c : cases) {
    const double d = utc(c.year, c.month, c.day, c.hour, c.minute, c.second);
    EXPECT_EQ(datetime_to_iso_8601_utc(d), c.text) << c.year;
    EXPECT_EQ(iso_8601_to_datetime(datetime_to_iso_8601_utc(d)), d) << c.year;
  }
}

TEST_F(Dates, PadsSingleDigits) {
  EXPECT_EQ(single_digit_to_double_digit_string(0), "00");
  EXPECT_EQ(single_digit_to_double_digit_string(7), "07");
  EXPECT_EQ(single_digit_to_double_digit_string(10), "10");
  // Longer numbers pass through uncut.
  EXPECT_EQ(single_digit_to_double_digit_string(123), "123");
}

TEST_F(Dates, UnixTimeIsWholeSecondsAndLeavesTheZoneAtUtc) {
  // A fixed clock of 86400 seconds is exactly one day after the epoch, which makes the hour
  // checked below 0 in UTC; in the fixture's local zone it would be 5.
  date_set_clock([] { return 86400.0; });
  EXPECT_EQ(date_to_unix(), 86400);
  EXPECT_EQ(date_get_timezone(), timezone_utc);
  EXPECT_EQ(date_get_hour(date_current_datetime()), 0);  // 1970-01-02 00:00:00 UTC
  // This second call starts in UTC instead of local time and must give the same number.
  EXPECT_EQ(date_to_unix(), 86400);
  EXPECT_EQ(date_get_timezone(), timezone_utc);
  // This is 2024-03-05 07:08:09 UTC.
  date_set_clock([] { return 1709622489.0; });
  EXPECT_EQ(date_to_unix(), 1709622489);
  EXPECT_EQ(date_to_unix(), date_to_unix());
  // An empty function brings the real clock back. Its value changes between runs, so only a lower
  // bound, a moment in November 2023, and wholeness are checked.
  date_set_clock({});
  const double now = date_to_unix();
  EXPECT_GT(now, 1.7e9);
  EXPECT_EQ(now, std::floor(now));
}
