#pragma once
// Dates, times and the program clock.
//
// A date-time value is a real: days since 1899-12-30 00:00:00 UTC, the time of day as the
// fraction (1 January 2025 00:00 UTC is 45658, noon of that day 45658.5). A value stands for one
// moment; the date time zone (date_set_timezone) decides only how a value maps to and from
// calendar fields. date_create_datetime reads its fields in that zone and the date_get_*
// accessors, date_date_of, date_time_of, date_inc_year/month/week/day, date_compare_date/time,
// date_is_today and the text forms give fields in it; date_current_datetime, the spans and
// date_compare_datetime do not depend on it. Local time is the machine's zone (TZ), through
// localtime_r and mktime; UTC goes through gmtime_r and timegm.
//
// The engine keeps milliseconds: every value is rounded to the nearest millisecond before it is
// split into fields or compared, so 45658.5 reads as exactly 12:00:00 and a value built from
// whole seconds gives whole-second spans. date_create_datetime drops the fraction of each field
// and date_current_datetime has a resolution of one second. Years run from 1 to 9999; a value
// far outside that range, a non-finite value and invalid fields raise the engine's error.

#include <functional>
#include <string>

namespace engine {

inline constexpr double timezone_local = 0;
inline constexpr double timezone_utc = 1;

// The process-wide date time zone: timezone_local (the start-up setting) or timezone_utc. Any
// other number raises the engine's error.
void date_set_timezone(double timezone);
double date_get_timezone();

// The current moment, to the whole second.
double date_current_datetime();
// The moment of the given fields in the date time zone; each field's fraction is dropped.
// Fields that date_valid_datetime refuses raise the engine's error.
double date_create_datetime(double year, double month, double day, double hour, double minute,
                            double second);
// Year 1 to 9999, month 1 to 12, a day that the month has, hour 0 to 23, minute and second 0
// to 59, after dropping each field's fraction.
bool date_valid_datetime(double year, double month, double day, double hour, double minute,
                         double second);
// The start (00:00:00) of the value's day.
double date_date_of(double date);
// The value's wall-clock time of day as a fraction of a day (12:00 gives 0.5).
double date_time_of(double date);

double date_get_year(double date);
double date_get_month(double date);    // 1 to 12
double date_get_day(double date);      // 1 to 31
double date_get_hour(double date);     // 0 to 23
double date_get_minute(double date);   // 0 to 59
double date_get_second(double date);   // 0 to 59, whole seconds
double date_get_weekday(double date);  // 0 Sunday to 6 Saturday
// The ISO 8601 week number, 1 to 53 (weeks start on Monday; week 1 holds the year's first
// Thursday, so the first days of January can fall in week 52 or 53 of the year before).
double date_get_week(double date);
double date_get_day_of_year(double date);  // 1 to 366
// Hours, minutes and whole seconds since the start of the value's year, by the wall clock.
double date_get_hour_of_year(double date);
double date_get_minute_of_year(double date);
double date_get_second_of_year(double date);

// Calendar steps keep the time of day. Years and months are whole (the amount's fraction is
// dropped) and clamp the day to the target month's length: 31 January plus one month is the
// last day of February. Weeks and days move the calendar date by the whole part of the amount,
// keeping the wall-clock time, and add any fraction as elapsed time. Hours, minutes and seconds
// add elapsed time.
double date_inc_year(double date, double amount);
double date_inc_month(double date, double amount);
double date_inc_week(double date, double amount);
double date_inc_day(double date, double amount);
double date_inc_hour(double date, double amount);
double date_inc_minute(double date, double amount);
double date_inc_second(double date, double amount);

// The distance between two moments, never negative, with its fraction. A month counts as
// 30.4375 days and a year as 365.25 days (their average lengths in the Gregorian calendar).
double date_year_span(double date1, double date2);
double date_month_span(double date1, double date2);
double date_week_span(double date1, double date2);
double date_day_span(double date1, double date2);
double date_hour_span(double date1, double date2);
double date_minute_span(double date1, double date2);
double date_second_span(double date1, double date2);

// -1 when the first is earlier, 0 when equal, 1 when later: the whole moment, only the calendar
// date, or only the time of day (the last two read in the date time zone).
double date_compare_datetime(double date1, double date2);
double date_compare_date(double date1, double date2);
double date_compare_time(double date1, double date2);

// Days of the value's month and year; whether the value's year is a leap year.
double date_days_in_month(double date);
double date_days_in_year(double date);
bool date_leap_year(double date);
// Whether the value falls on the current calendar day.
bool date_is_today(double date);

// Text forms, in the date time zone: "2025-01-31 08:05:09", "2025-01-31" and "08:05:09".
std::string date_datetime_string(double date);
std::string date_date_string(double date);
std::string date_time_string(double date);

// Replaces the clock that date_current_datetime and date_is_today read: the function returns the
// current Unix time in seconds. An empty function restores the system clock. For tests.
void date_set_clock(std::function<double()> unix_seconds);

// Microseconds since the program started, from the steady clock (or the frame clock).
double get_timer();
// Milliseconds since the program started, from the steady clock (or the frame clock).
double current_time();

// The clock of a run that follows its frames rather than the machine: the headless frame loop
// sets it, so that get_timer, current_time and date_current_datetime advance with the frames.
// timer_us gives the microseconds since the start and unix_seconds the current Unix time; each
// answers NaN to leave the reading to the machine's clocks. date_set_clock still overrides the
// date. Either may be nullptr; the functions may be called from any thread.
void date_set_frame_clock(double (*timer_us)(), double (*unix_seconds)());

}  // namespace engine
