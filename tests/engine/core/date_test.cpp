/*
 * Checks the date built-ins, which keep a moment as a double: days since 30 December 1899, the
 * time of day as the fraction. Most tests build moments with date_create_datetime and compare
 * exactly what the readers, steps, spans and texts make of them. The clock and the zone are
 * settings shared by the whole process, so the fixture sets UTC before each date test and undoes
 * both settings after it. A derived fixture also swaps the TZ variable to try zones with a known
 * offset. The last test covers the two running timers, which need no fixture.
 */
#include "engine/core/date.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/value.h"
#include "tests/engine/core/builtin_cases.h"

using namespace engine;

namespace {

// Every test starts in UTC with the system clock; local-time tests switch on purpose.
class Date : public ::testing::Test {
 protected:
  void SetUp() override { date_set_timezone(timezone_utc); }
  void TearDown() override {
    // The clock and the zone live outside the fixture, so a fixed clock left here would still
    // answer in the next test. An empty function selects the system clock.
    date_set_clock({});
    date_set_timezone(timezone_local);
  }
};

// A calendar moment in whole fields and the day number it should give. The month-step table reuses
// the type for its starting points, puts 0 in value and never reads it.
struct Moment {
  int year, month, day, hour, minute, second;
  double value;
};

// Known moments and their values, including the epoch, the Unix epoch, 1900 (not a leap year)
// and the extremes of the calendar.
const Moment kMoments[] = {
    {1899, 12, 30, 0, 0, 0, 0},      {1900, 3, 1, 0, 0, 0, 61},
    {1970, 1, 1, 0, 0, 0, 25569},    {2000, 2, 29, 0, 0, 0, 36585},
    {2025, 1, 1, 0, 0, 0, 45658},    {2025, 1, 1, 6, 0, 0, 45658.25},
    {2025, 1, 1, 12, 0, 0, 45658.5}, {2025, 1, 1, 18, 0, 0, 45658.75},
    {1, 1, 1, 0, 0, 0, -693593},     {9999, 12, 31, 12, 0, 0, 2958465.5},
};

TEST_F(Date, CreateAndReadKnownMomentsInUtc) {
  for (const Moment& m : kMoments) {
    SCOPED_TRACE(m.value);
    // Exact equality holds because the times used are quarters and halves of a day, which binary
    // stores exactly: 06:00 is .25, so 1 January 2025 at six is 45658.25.
    EXPECT_EQ(date_create_datetime(m.year, m.month, m.day, m.hour, m.minute, m.second), m.value);
    EXPECT_EQ(date_get_year(m.value), m.year);
    EXPECT_EQ(date_get_month(m.value), m.month);
    EXPECT_EQ(date_get_day(m.value), m.day);
    EXPECT_EQ(date_get_hour(m.value), m.hour);
    EXPECT_EQ(date_get_minute(m.value), m.minute);
    EXPECT_EQ(date_get_second(m.value), m.second);
  }
}

TEST_F(Date, FieldsAreReadToTheNearestMillisecond) {
  // A third of a day is not exact in binary; without rounding it would read 07:59:59.
  const double eight = 45658 + 1.0 / 3;
  // Doubles near 45658 lie about 7.3e-12 days apart, some 0.6 microseconds, so a stored time can
  // fall just short of its second. Rounding to the millisecond absorbs that.
  EXPECT_EQ(date_get_hour(eight), 8);
  EXPECT_EQ(date_get_minute(eight), 0);
  EXPECT_EQ(date_get_second(eight), 0);
  // Built from fractions the way game code might add them up.
  const double t = 45658 + 23.0 / 24 + 59.0 / 1440 + 59.0 / 86400;
  EXPECT_EQ(date_time_string(t), "23:59:59");
  // The sum is one second short of midnight, so rounding must not carry it into 2 January.
  EXPECT_EQ(date_get_day(t), 1);
  // 0.4 ms before midnight is midnight; 999.6 ms after it is the next second.
  EXPECT_EQ(date_datetime_string(45659 - 0.0004 / 86400), "2025-01-02 00:00:00");
  // 999.6 ms rounds to 1000 ms, which has to carry into the seconds.
  EXPECT_EQ(date_datetime_string(45659 + 0.9996 / 86400), "2025-01-02 00:00:01");
  // Fields of a create drop their fraction.
  EXPECT_EQ(date_create_datetime(2025, 1, 1.9, 12.7, 0.5, 0.99), 45658.5);
}

// A year divisible by 100 is a leap year only if 400 divides it too: 1900 and 2100 are not, 2000
// is.
TEST_F(Date, LeapYearsAndMonthLengths) {
  struct Case {
    int year;
    bool leap;
  } cases[] = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.year);
    const double feb = date_create_datetime(c.year, 2, 10, 0, 0, 0);
    EXPECT_EQ(date_leap_year(feb), c.leap);
    EXPECT_EQ(date_days_in_year(feb), c.leap ? 366 : 365);
    EXPECT_EQ(date_days_in_month(feb), c.leap ? 29 : 28);
    EXPECT_EQ(date_valid_datetime(c.year, 2, 29, 0, 0, 0), c.leap);
  }
  EXPECT_EQ(date_days_in_month(date_create_datetime(2025, 4, 30, 0, 0, 0)), 30);
  EXPECT_EQ(date_days_in_month(date_create_datetime(2025, 12, 1, 0, 0, 0)), 31);
}

// The fields are doubles so that fractions, NaN and infinity can be passed. A fraction is dropped
// before the range check: 59.9 seconds counts as 59 and is valid, 60 is not. Years run from 1 to
// 9999.
TEST_F(Date, ValidDatetime) {
  struct Case {
    double y, mo, d, h, mi, s;
    bool valid;
  } cases[] = {
      {2025, 1, 1, 0, 0, 0, true},          {2025, 12, 31, 23, 59, 59, true},
      {2025, 1, 1, 23.9, 59.9, 59.9, true}, {1, 1, 1, 0, 0, 0, true},
      {9999, 12, 31, 0, 0, 0, true},        {0, 1, 1, 0, 0, 0, false},
      {10000, 1, 1, 0, 0, 0, false},        {2025, 0, 1, 0, 0, 0, false},
      {2025, 13, 1, 0, 0, 0, false},        {2025, 4, 31, 0, 0, 0, false},
      {2025, 1, 0, 0, 0, 0, false},         {2025, 1, 1, 24, 0, 0, false},
      {2025, 1, 1, 0, 60, 0, false},        {2025, 1, 1, 0, 0, 60, false},
      {2025, 1, 1, -1, 0, 0, false},        {2025, 1, 1, 0, 0, NaN, false},
      {infinity, 1, 1, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s);
    EXPECT_EQ(date_valid_datetime(c.y, c.mo, c.d, c.h, c.mi, c.s), c.valid);
  }
  // What date_valid_datetime answers with false, date_create_datetime raises as an error.
  EXPECT_THROW(date_create_datetime(2025, 2, 29, 0, 0, 0), EngineError);
  EXPECT_THROW(date_create_datetime(2025, 1, 1, 24, 0, 0), EngineError);
}

// The month moves first and the day is then cut to the new month's length. Going 25 months back
// from 31 January 2025 passes January 2023 and lands in December 2022, which has a 31st, so the
// day stays; 13 months on is February 2026, so it becomes 28.
TEST_F(Date, IncMonthAndYearClampToTheMonthsLastDay) {
  struct Case {
    Moment from;
    double months;
    int year, month, day;
  } cases[] = {
      {{2025, 1, 31, 10, 20, 30, 0}, 1, 2025, 2, 28},
      {{2024, 1, 31, 10, 20, 30, 0}, 1, 2024, 2, 29},
      {{2025, 3, 31, 10, 20, 30, 0}, -1, 2025, 2, 28},
      {{2025, 5, 31, 10, 20, 30, 0}, 1, 2025, 6, 30},
      {{2024, 12, 15, 10, 20, 30, 0}, 1, 2025, 1, 15},
      {{2025, 1, 15, 10, 20, 30, 0}, -1, 2024, 12, 15},
      {{2025, 1, 31, 10, 20, 30, 0}, 13, 2026, 2, 28},
      {{2025, 1, 31, 10, 20, 30, 0}, -25, 2022, 12, 31},
      {{2025, 1, 31, 10, 20, 30, 0}, 1.9, 2025, 2, 28},  // the fraction is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.months);
    const double from = date_create_datetime(c.from.year, c.from.month, c.from.day, c.from.hour,
                                             c.from.minute, c.from.second);
    // 10:20:30 has no exact day fraction, yet the step must give the very double that
    // date_create_datetime gives for the target date, with the time of day unchanged.
    EXPECT_EQ(
        date_inc_month(from, c.months),
        date_create_datetime(c.year, c.month, c.day, c.from.hour, c.from.minute, c.from.second));
  }
  const double leap_day = date_create_datetime(2024, 2, 29, 8, 0, 0);
  EXPECT_EQ(date_datetime_string(date_inc_year(leap_day, 1)), "2025-02-28 08:00:00");
  // 2028 and 1924 are leap years, so the 29th survives; only the step to 2025 is cut to the 28th.
  EXPECT_EQ(date_datetime_string(date_inc_year(leap_day, 4)), "2028-02-29 08:00:00");
  EXPECT_EQ(date_datetime_string(date_inc_year(leap_day, -100)), "1924-02-29 08:00:00");
  // 2024 + 8000 is 10024, past the last year of the calendar.
  EXPECT_THROW(date_inc_year(leap_day, 8000), EngineError);
}

// Unlike months, these steps keep their fraction: 1.5 days is 36 hours, and half a week back is
// 3.5 days, from 45658 to 45654.5.
TEST_F(Date, IncrementsOfFixedLength) {
  EXPECT_EQ(date_inc_day(45658, 1), 45659);
  EXPECT_EQ(date_inc_day(45658, -31), 45627);
  EXPECT_EQ(date_inc_day(45658, 1.5), 45659.5);
  EXPECT_EQ(date_inc_week(45658, 2), 45672);
  EXPECT_EQ(date_inc_week(45658, -0.5), 45654.5);
  EXPECT_EQ(date_inc_hour(45658, 36), 45659.5);
  EXPECT_EQ(date_inc_minute(45658, -720), 45657.5);
  EXPECT_EQ(date_inc_second(45658, 86400), 45659);
  EXPECT_EQ(date_datetime_string(date_inc_second(45658, 1)), "2025-01-01 00:00:01");
  // Many small steps do not drift off the whole second.
  double t = 45658;
  // A second is 1/86400 of a day, inexact in binary, and each step starts from the previous
  // result, so errors could add up over the 3600 steps.
  for (int i = 0; i < 3600; ++i) t = date_inc_second(t, 1);
  EXPECT_EQ(date_datetime_string(t), "2025-01-01 01:00:00");
  EXPECT_THROW(date_inc_day(45658, NaN), EngineError);
  // The calendar ends near day 2958465, so a step of 1e12 days leaves it and raises.
  EXPECT_THROW(date_inc_day(45658, 1e12), EngineError);
}

TEST_F(Date, SpansAreNeverNegative) {
  const double a = 45658;
  const double b = date_create_datetime(2025, 1, 2, 0, 0, 0);
  // Both argument orders run through the same checks, so the sign of the difference must not show.
  for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}}) {
    EXPECT_EQ(date_second_span(x, y), 86400);
    EXPECT_EQ(date_minute_span(x, y), 1440);
    EXPECT_EQ(date_hour_span(x, y), 24);
    EXPECT_EQ(date_day_span(x, y), 1);
    EXPECT_DOUBLE_EQ(date_week_span(x, y), 1.0 / 7);
  }
  EXPECT_EQ(date_second_span(a, a), 0);
  const double year_later = a + 365.25;
  // A span year is an average 365.25 days and a span month a twelfth of it, 30.4375 days, whatever
  // calendar months lie between.
  EXPECT_DOUBLE_EQ(date_year_span(year_later, a), 1);
  EXPECT_DOUBLE_EQ(date_month_span(a, year_later), 12);
  // Values from whole seconds give whole-second spans, however far apart.
  const double epoch = date_create_datetime(1970, 1, 1, 0, 0, 0);
  const double later = date_create_datetime(2038, 1, 19, 3, 14, 8);
  // 2147483648 is 2 to the 31st, one more than a signed 32-bit integer holds, so the span must not
  // pass through one.
  EXPECT_EQ(date_second_span(later, epoch), 2147483648.0);
}

// Weekdays run from 0 for Sunday to 6 for Saturday. ISO weeks start on Monday and belong to the
// year that holds their Thursday: Friday 1 January 2021 is still in week 53 of 2020, while Monday
// 30 December 2024 is already in week 1 of 2025.
TEST_F(Date, WeekdayAndIsoWeek) {
  struct Case {
    int year, month, day;
    int weekday, week;
  } cases[] = {
      {2025, 1, 1, 3, 1},    {1899, 12, 30, 6, 52}, {2000, 1, 1, 6, 52},  {2024, 3, 3, 0, 9},
      {2021, 1, 1, 5, 53},   {2020, 12, 31, 4, 53}, {2024, 12, 30, 1, 1}, {2023, 1, 1, 0, 52},
      {2026, 12, 31, 4, 53}, {2025, 7, 1, 2, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    // 23:00 rather than midnight shows that a late hour does not push the date into the next
    // weekday or week.
    const double d = date_create_datetime(c.year, c.month, c.day, 23, 0, 0);
    EXPECT_EQ(date_get_weekday(d), c.weekday);
    EXPECT_EQ(date_get_week(d), c.week);
  }
}

// The day of the year counts from 1, but hours, minutes and seconds count from 0. For 1 February
// at 01:02:03, 31 whole days have passed, plus 3600 + 120 + 3 = 3723 seconds.
TEST_F(Date, PositionInTheYear) {
  const double start = date_create_datetime(2025, 1, 1, 0, 0, 0);
  EXPECT_EQ(date_get_day_of_year(start), 1);
  EXPECT_EQ(date_get_second_of_year(start), 0);
  const double d = date_create_datetime(2025, 2, 1, 1, 2, 3);
  EXPECT_EQ(date_get_day_of_year(d), 32);
  EXPECT_EQ(date_get_hour_of_year(d), 31 * 24 + 1);
  EXPECT_EQ(date_get_minute_of_year(d), (31 * 24 + 1) * 60 + 2);
  EXPECT_EQ(date_get_second_of_year(d), 31 * 86400 + 3723);
  const double last = date_create_datetime(2024, 12, 31, 23, 59, 59);
  EXPECT_EQ(date_get_day_of_year(last), 366);
  EXPECT_EQ(date_get_second_of_year(last), 366 * 86400 - 1);
}

// Day and time parts add up to the value, so the day is rounded down rather than towards zero:
// -1.25 splits into -2 and 0.75.
TEST_F(Date, DateOfTimeOfAndComparisons) {
  EXPECT_EQ(date_date_of(45658.75), 45658);
  EXPECT_EQ(date_time_of(45658.75), 0.75);
  EXPECT_EQ(date_date_of(-1.25), -2);  // before the epoch the day still starts at midnight
  EXPECT_EQ(date_time_of(-1.25), 0.75);

  EXPECT_EQ(date_compare_datetime(45658.5, 45658.25), 1);
  EXPECT_EQ(date_compare_datetime(45658.25, 45658.5), -1);
  EXPECT_EQ(date_compare_datetime(45658.5, 45658.5 + 0.0001 / 86400), 0);  // below a millisecond
  EXPECT_EQ(date_compare_date(45658.1, 45658.9), 0);
  EXPECT_EQ(date_compare_date(45658.9, 45659.1), -1);
  EXPECT_EQ(date_compare_date(45700, 45659.1), 1);
  // Only the time of day counts here: .9 is later than .1 although its date is earlier.
  EXPECT_EQ(date_compare_time(45658.9, 45700.1), 1);
  EXPECT_EQ(date_compare_time(45658.25, 45000.25), 0);
  EXPECT_EQ(date_compare_time(45658.1, 45000.25), -1);
}

TEST_F(Date, TextForms) {
  const double d = date_create_datetime(2025, 3, 7, 8, 5, 9);
  EXPECT_EQ(date_datetime_string(d), "2025-03-07 08:05:09");
  EXPECT_EQ(date_date_string(d), "2025-03-07");
  EXPECT_EQ(date_time_string(d), "08:05:09");
  EXPECT_EQ(date_date_string(-693593), "0001-01-01");
}

TEST_F(Date, CurrentDatetimeAndToday) {
  // 2025-01-01 00:00:00.9 UTC: the value keeps the whole second only.
  date_set_clock([] { return 1735689600.9; });
  // 1735689600 seconds are 20089 days, and the Unix epoch is day 25569, which makes 45658.
  EXPECT_EQ(date_current_datetime(), 45658);
  // Today runs from its midnight up to, but not including, the next: 45658.99 is in, 45659 is out.
  EXPECT_TRUE(date_is_today(45658.99));
  EXPECT_FALSE(date_is_today(45659));
  EXPECT_FALSE(date_is_today(45657.99));
  date_set_clock([] { return 86400.0; });
  EXPECT_EQ(date_second_span(date_current_datetime(), date_create_datetime(1970, 1, 1, 0, 0, 0)),
            86400);
  date_set_clock([] { return NaN; });
  EXPECT_THROW(date_current_datetime(), EngineError);

  date_set_clock({});
  // The system clock read as the engine reads it: std::time can lag it by a tick (it may read a
  // coarser clock), which made a check at a second's turn fail.
  const auto seconds_now = [] {
    using namespace std::chrono;
    return static_cast<double>(floor<seconds>(system_clock::now().time_since_epoch()).count());
  };
  const double before = seconds_now();
  const double now = date_current_datetime();
  const double after = seconds_now();
  const double unix_now = date_second_span(now, 25569);
  // The current moment was read between the two clock readings, so a second that turns during the
  // test still leaves it within these bounds.
  EXPECT_GE(unix_now, before);
  EXPECT_LE(unix_now, after);
  EXPECT_EQ(unix_now, std::floor(unix_now));
}

TEST_F(Date, CurrentDatetimeDoesNotDependOnTheTimezone) {
  date_set_clock([] { return 1735732800.0; });  // 2025-01-01 12:00:00 UTC
  date_set_timezone(timezone_local);
  const double local = date_current_datetime();
  date_set_timezone(timezone_utc);
  EXPECT_EQ(date_current_datetime(), local);
  // The clock stands 43200 seconds after midnight UTC, half a day. The zone affects how fields are
  // read and written, not the moment itself.
  EXPECT_EQ(local, 45658.5);
}

TEST_F(Date, BadValuesRaise) {
  EXPECT_THROW(date_get_year(NaN), EngineError);
  EXPECT_THROW(date_get_year(infinity), EngineError);
  EXPECT_THROW(date_get_year(1e9), EngineError);
  EXPECT_THROW(date_second_span(-1e9, 0), EngineError);
  EXPECT_THROW(date_set_timezone(2), EngineError);
  // The refused zone 2 leaves the earlier setting in place.
  EXPECT_EQ(date_get_timezone(), timezone_utc);
}

// Sets TZ for the test's lifetime and restores it afterwards.
// What the game's clocks, seeds and Unix stamps take from the date built-ins: day numbers since
// 30 December 1899 written as plain digits at midnight, fields whose fractions are dropped,
// calendar fields counted from 1, spans that never go negative, the second of the year and a
// current moment kept to the whole second, whatever the zone.
TEST_F(Date, WhatTheGameReliesOn) {
  date_set_clock([] { return 1735689600.9; });  // 2025-01-01 00:00:00.9 UTC
  const double epoch = date_create_datetime(1970, 1, 1, 0, 0, 0);
  // The whole table is built first and the calls then run row by row, sharing one clock and one
  // zone. A row that changes the zone has to put UTC back for the rows after it.
  builtin_cases::expect_cases({
      {"the day number of 1 January 2025",
       [] { return Value(date_create_datetime(2025, 1, 1, 0, 0, 0)); }, "number 45658"},
      {"its text", [] { return Value(string(Value(date_create_datetime(2025, 1, 1, 0, 0, 0)))); },
       "string \"45658\""},
      {"the Unix epoch", [&] { return Value(epoch); }, "number 25569"},
      {"each field's fraction is dropped",
       [] {
         return Value(date_create_datetime(2025, 1.9, 1.5, 6.99, 0.5, 30.7) ==
                      date_create_datetime(2025, 1, 1, 6, 0, 30));
       },
       "bool true"},
      {"calendar fields from 1",
       [] {
         const double d = date_create_datetime(2025, 1, 31, 8, 5, 9);
         return array_of({date_get_year(d), date_get_month(d), date_get_day(d), date_get_hour(d),
                          date_get_minute(d), date_get_second(d)});
       },
       "array [ 2025,1,31,8,5,9 ]"},
      {"date_second_span either way",
       [&] {
         const double next = date_create_datetime(1970, 1, 2, 0, 0, 0);
         return array_of({date_second_span(next, epoch), date_second_span(epoch, next)});
       },
       "array [ 86400,86400 ]"},
      {"date_minute_span either way", [&] { return Value(date_minute_span(epoch + 1, epoch)); },
       "number 1440"},
      {"date_get_second_of_year",
       [] { return Value(date_get_second_of_year(date_create_datetime(2025, 1, 2, 0, 0, 1))); },
       "number 86401"},
      {"date_current_datetime keeps the whole second",
       [] { return Value(date_current_datetime()); }, "number 45658"},
      {"the current Unix time",
       [&] { return Value(round(date_second_span(date_current_datetime(), epoch))); },
       "number 1735689600"},
      {"date_current_datetime in either zone",
       [] {
         date_set_timezone(timezone_local);
         const double local = date_current_datetime();
         date_set_timezone(timezone_utc);
         return Value(local == date_current_datetime());
       },
       "bool true"},
      {"a day the month lacks", [] { return Value(date_create_datetime(2025, 2, 29, 0, 0, 0)); },
       "error: date_create_datetime :: invalid date or time"},
      {"a zone that is neither",
       [] {
         date_set_timezone(2);
         // Not reached, since the call above raises; it gives the lambda the result type the table
         // expects.
         return Value();
       },
       "error: date_set_timezone :: unknown time zone 2"},
  });
}

// Runs date tests under a chosen TZ. A test begins in UTC like its base and turns to local time
// when it calls SetZone.
class DateLocal : public Date {
 protected:
  void SetUp() override {
    Date::SetUp();
    // The text is copied because a later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) saved_ = old;
  }
  void SetZone(const char* tz) {
    setenv("TZ", tz, 1);
    // The C library takes up the changed variable when tzset runs, so this comes before local time
    // is used.
    tzset();
    date_set_timezone(timezone_local);
  }
  void TearDown() override {
    if (saved_) {
      setenv("TZ", saved_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    // The base goes last: it selects local time, which by then is the machine's own zone again.
    Date::TearDown();
  }

 private:
  // Empty when TZ was not set at all, in which case the variable is removed afterwards instead of
  // being set to empty text.
  std::optional<std::string> saved_;
};

TEST_F(DateLocal, TimezoneDecidesHowFieldsAreReadAndWritten) {
  SetZone("XYZ-2");  // two hours east of UTC, no daylight saving
  EXPECT_EQ(date_get_timezone(), timezone_local);
  const double local_midnight = date_create_datetime(2025, 1, 1, 0, 0, 0);
  // In a TZ string the offset is what must be added to local time to reach UTC, so -2 lies east.
  // Local midnight is therefore 22:00 UTC the day before.
  EXPECT_NEAR(local_midnight, 45658 - 2.0 / 24, 1e-9);
  EXPECT_EQ(date_datetime_string(local_midnight), "2025-01-01 00:00:00");
  EXPECT_EQ(date_get_hour(45658), 2);
  // 45658.95 is 22:48 UTC, already 00:48 on 2 January in this zone, so the day's start is the
  // local midnight of the 2nd.
  EXPECT_EQ(date_date_of(45658.95), date_create_datetime(2025, 1, 2, 0, 0, 0));

  date_set_timezone(timezone_utc);
  EXPECT_EQ(date_datetime_string(local_midnight), "2024-12-31 22:00:00");
  EXPECT_EQ(date_get_year(local_midnight), 2024);
  EXPECT_EQ(date_get_hour(45658), 0);
  EXPECT_EQ(date_create_datetime(2025, 1, 1, 0, 0, 0), 45658);

  // The same moment in both readings: the span does not care about the zone.
  date_set_timezone(timezone_local);
  EXPECT_EQ(date_hour_span(local_midnight, 45658), 2);
}

TEST_F(DateLocal, CalendarStepsKeepTheWallClockAcrossDaylightSaving) {
  SetZone("CET-1CEST,M3.5.0,M10.5.0/3");  // central Europe: summer time from 30 March 2025
  const double before = date_create_datetime(2025, 3, 29, 12, 0, 0);
  // Noon in January is 11:00 UTC, one hour from 45658.5; noon in July is 10:00 UTC, two hours from
  // 45839.5.
  EXPECT_EQ(date_hour_span(date_create_datetime(2025, 1, 1, 12, 0, 0), 45658.5), 1);
  EXPECT_EQ(date_hour_span(date_create_datetime(2025, 7, 1, 12, 0, 0), 45839.5), 2);

  const double next_day = date_inc_day(before, 1);
  EXPECT_EQ(date_datetime_string(next_day), "2025-03-30 12:00:00");
  // The clocks skip an hour that night, so noon to noon takes 23 real hours. A step of 24 hours
  // counts real time instead and ends at 13:00.
  EXPECT_EQ(date_hour_span(before, next_day), 23);
  EXPECT_EQ(date_datetime_string(date_inc_hour(before, 24)), "2025-03-30 13:00:00");
  EXPECT_EQ(date_datetime_string(date_inc_month(before, 1)), "2025-04-29 12:00:00");
}

TEST(Timer, MonotonicMicrosecondsAndMilliseconds) {
  const double t0 = get_timer();
  const double m0 = current_time();
  EXPECT_GE(t0, 0);
  EXPECT_EQ(t0, std::floor(t0));
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  const double t1 = get_timer();
  const double m1 = current_time();
  // sleep_for waits at least the time asked, so 3 ms must show as 3000 microseconds or more; there
  // is no upper bound, as a busy machine may wake the thread late.
  EXPECT_GE(t1 - t0, 3000);
  EXPECT_GE(m1 - m0, 2);
  double last = t1;
  for (int i = 0; i < 1000; ++i) {
    const double t = get_timer();
    // Equal readings are allowed, since two calls can fall within the same microsecond; going
    // backwards ends the test at once.
    ASSERT_GE(t, last);
    last = t;
  }
}

}  // namespace
