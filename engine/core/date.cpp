/*
 * Turns date values, doubles that count days from 1899-12-30 UTC, into calendar fields and back,
 * and reads the clocks that give the current time. Calendar work goes from to_ms to whole
 * milliseconds, through split to Fields, then through join and from_ms to a double again;
 * elapsed-time work stays in milliseconds and skips the calendar. Each split and join reads the
 * process-wide zone flag afresh, so changing the zone alters how a date value is shown but not the
 * moment it stands for. Date values out of range end in the engine's error under the name of the
 * calling built-in. The current time comes from a settable clock, then a frame clock, then the
 * system.
 */
#include "engine/core/date.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <utility>

#include "engine/core/error.h"
#include "engine/core/value.h"

namespace engine {

namespace {

// These are 64-bit because the products outgrow int: a day is 86,400,000 ms, and the epoch offset
// below is over two million million.
constexpr int64_t kMsPerSecond = 1000;
constexpr int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr int64_t kMsPerDay = 24 * kMsPerHour;
// 1970-01-01 counted from 1899-12-30.
constexpr int64_t kUnixEpochMs = 25569 * kMsPerDay;
// 0001-01-01 is day -693593 and 9999-12-31 day 2958465; a day of margin each side leaves room
// for every time zone's offset.
constexpr double kMinDate = -693594;
constexpr double kMaxDate = 2958467;
// These bound the years that date_valid_datetime and inc_months accept. Because of the margin
// days, a date value can still split into year 0 or 10000.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

// False means local time. Relaxed access is enough because the flag guards no other data.
std::atomic<bool> g_utc{false};

// Guards g_clock, since a std::function must not be copied while another thread assigns it.
std::mutex g_clock_mutex;
std::function<double()> g_clock;
// The frame clock: constant-initialized, so that it may be set from any static initializer.
constinit std::atomic<double (*)()> g_frame_timer{nullptr};
// For both frame functions, null means none is installed, and a NaN result means "no frame time
// now", which sends the caller on to the system's clock.
constinit std::atomic<double (*)()> g_frame_unix{nullptr};

bool utc() { return g_utc.load(std::memory_order_relaxed); }

// Rounds toward minus infinity, where C++ division rounds toward zero: -1500 / 1000 gives -2 here,
// not -1. Moments before 1970 and months counted backwards depend on it. b must not be 0.
int64_t floor_div(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool leap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must already be 1 to 12, as it indexes the table unchecked.
int days_in(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

[[noreturn]] void out_of_range(const char* fn) {
  runtime_error(std::string(fn) + " :: date value out of range");
}

// A date value as whole milliseconds since 1899-12-30 00:00:00 UTC.
int64_t to_ms(double date, const char* fn) {
  // Written as a negated test so that NaN, which fails every comparison, is refused too.
  if (!(date >= kMinDate && date <= kMaxDate)) out_of_range(fn);
  // Rounding undoes the error of the day fraction. Even at the far end of the range a double's
  // step is about 0.04 ms, so a value made by from_ms comes back as the same millisecond.
  return std::llround(date * static_cast<double>(kMsPerDay));
}

double from_ms(int64_t ms, const char* fn) {
  const double date = static_cast<double>(ms) / static_cast<double>(kMsPerDay);
  if (!(date >= kMinDate && date <= kMaxDate)) out_of_range(fn);
  return date;
}

// The fields carry no zone: they mean something only in the zone in force when they were split,
// and join must run under the same one to get the moment back.
struct Fields {
  int year, month, day, hour, minute, second, ms;
  int weekday;      // 0 Sunday
  int day_of_year;  // 1 to 366
};

// The calendar fields of a moment in the date time zone.
Fields split(int64_t ms, const char* fn) {
  const int64_t unix_ms = ms - kUnixEpochMs;
  // Flooring keeps the millisecond field between 0 and 999 before 1970 as well: -1500 ms becomes
  // second -2 plus 500 ms.
  const int64_t secs = floor_div(unix_ms, kMsPerSecond);
  const time_t t = static_cast<time_t>(secs);
  std::tm tm{};
  if (utc()) {
    if (!gmtime_r(&t, &tm)) out_of_range(fn);
  } else {
    // localtime_r need not notice a changed TZ by itself; tzset makes it follow as mktime does.
    tzset();
    if (!localtime_r(&t, &tm)) out_of_range(fn);
  }
  // std::tm counts years from 1900 and months and days of the year from 0; Fields uses ordinary
  // calendar numbers.
  return Fields{tm.tm_year + 1900,
                tm.tm_mon + 1,
                tm.tm_mday,
                tm.tm_hour,
                tm.tm_min,
                tm.tm_sec,
                static_cast<int>(unix_ms - secs * kMsPerSecond),
                tm.tm_wday,
                tm.tm_yday + 1};
}

// The moment of calendar fields in the date time zone. Fields past their range (a 32nd day, say)
// carry into the next larger field.
int64_t join(int year, int month, int day, int hour, int minute, int second, int ms,
             const char* fn) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // Lets mktime work out whether daylight saving applies; a fixed 0 or 1 could shift the result by
  // an hour.
  tm.tm_isdst = -1;
  tm.tm_wday = -1;  // left alone when the conversion fails
  // A result of -1 is also the valid moment one second before 1970, so failure is told by the
  // untouched weekday instead.
  const time_t t = utc() ? timegm(&tm) : mktime(&tm);
  if (tm.tm_wday == -1) out_of_range(fn);
  const int64_t result = static_cast<int64_t>(t) * kMsPerSecond + ms + kUnixEpochMs;
  from_ms(result, fn);  // range check
  return result;
}

Fields fields_of(double date, const char* fn) { return split(to_ms(date, fn), fn); }

// A whole amount of calendar units, bounded so that int arithmetic cannot overflow; anything
// larger leaves the calendar's range anyway.
int whole_amount(double amount, double limit, const char* fn) {
  // The limit must be checked before the cast, because converting a double that does not fit in an
  // int is undefined. The fraction is dropped toward zero, so 1.9 gives 1 and -1.9 gives -1.
  if (!std::isfinite(amount) || std::fabs(amount) > limit) out_of_range(fn);
  return static_cast<int>(std::trunc(amount));
}

double inc_months(double date, double months, const char* fn) {
  const Fields f = fields_of(date, fn);
  // Months are counted in one run from year 0, so carries and borrows between years need no
  // special case. 2024-01 plus 1 is 24289, which splits into year 2024 and month 2; minus 1 is
  // 24287, which gives 2023-12.
  const int64_t total = int64_t{f.year} * 12 + (f.month - 1) + whole_amount(months, 2e5, fn);
  const int64_t year = floor_div(total, 12);
  if (year < kMinYear || year > kMaxYear) out_of_range(fn);
  const int month = static_cast<int>(total - year * 12) + 1;
  // Without this clamp join would carry 31 February into March. 2024-01-31 plus one month gives
  // 2024-02-29, and taking the month off again gives 29 January, not the 31st.
  const int day = std::min(f.day, days_in(static_cast<int>(year), month));
  return from_ms(join(static_cast<int>(year), month, day, f.hour, f.minute, f.second, f.ms, fn),
                 fn);
}

// Whole days move the calendar day, so the local clock time is kept across a daylight saving
// change; the rest is added as elapsed time. For 1.5 the day field grows by 1 and then 43,200,000
// ms are added.
double inc_days(double date, double days, const char* fn) {
  const int whole = whole_amount(days, 4e6, fn);
  const Fields f = fields_of(date, fn);
  const int64_t ms = join(f.year, f.month, f.day + whole, f.hour, f.minute, f.second, f.ms, fn);
  const double fraction = days - whole;
  return from_ms(ms + std::llround(fraction * static_cast<double>(kMsPerDay)), fn);
}

// Adds real elapsed time, fractions included, so across a daylight saving change the local clock
// reading can move by an hour more or less than the amount.
double inc_elapsed(double date, double amount, int64_t unit_ms, const char* fn) {
  const int64_t ms = to_ms(date, fn);
  const double step = amount * static_cast<double>(unit_ms);
  // Refuses NaN and infinities as well, and keeps the step small enough for llround and the 64-bit
  // sum.
  if (!(std::fabs(step) <= 4e6 * static_cast<double>(kMsPerDay))) out_of_range(fn);
  return from_ms(ms + std::llround(step), fn);
}

double span_ms(double date1, double date2, const char* fn) {
  const int64_t a = to_ms(date1, fn);
  const int64_t b = to_ms(date2, fn);
  return static_cast<double>(a > b ? a - b : b - a);
}

double sign(int64_t d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

int64_t time_of_day_ms(const Fields& f) {
  return f.hour * kMsPerHour + f.minute * kMsPerMinute + f.second * kMsPerSecond + f.ms;
}

// The ISO 8601 weeks of a year: 53 when it starts on a Thursday, or on a Wednesday in a leap
// year; 52 otherwise. p is the weekday of 31 December.
int iso_weeks_in_year(int year) {
  // Worked case: p(2020) is 2510 % 7 = 4, a Thursday, so 2020 has 53 weeks.
  auto p = [](int y) { return (y + y / 4 - y / 100 + y / 400) % 7; };
  return 52 + ((p(year) == 4 || p(year - 1) == 3) ? 1 : 0);
}

// An ISO week belongs to the year that holds its Thursday, so days near New Year can fall in a
// neighbouring year's week. 2021-01-01, a Friday, gives (1 - 5 + 10) / 7 = 0 and so week 53 of
// 2020; 2024-12-31 gives 53, more than the 52 weeks of 2024, and so week 1.
int iso_week(const Fields& f) {
  const int iso_weekday = f.weekday == 0 ? 7 : f.weekday;
  const int week = (f.day_of_year - iso_weekday + 10) / 7;
  if (week < 1) return iso_weeks_in_year(f.year - 1);
  if (week > iso_weeks_in_year(f.year)) return 1;
  return week;
}

double now_unix_seconds() {
  std::function<double()> clock;
  {
    // Only the copy is made under the lock. The clock is called after it is released, so it may
    // call date_set_clock without a deadlock.
    std::lock_guard lock(g_clock_mutex);
    clock = g_clock;
  }
  if (clock) return clock();
  if (auto frame = g_frame_unix.load(std::memory_order_acquire)) {
    const double t = frame();
    if (!std::isnan(t)) return t;
  }
  using namespace std::chrono;
  return static_cast<double>(floor<seconds>(system_clock::now().time_since_epoch()).count());
}

// The local static is set once, by the first caller, even when several threads arrive together or
// another static initializer asks first.
std::chrono::steady_clock::time_point program_start() {
  static const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  return start;
}
// Fixes the start while the program loads, unless the clock was read even earlier.
[[maybe_unused]] const auto g_start_fixed = program_start();

}  // namespace

void date_set_timezone(double timezone) {
  if (timezone == timezone_local) {
    g_utc.store(false, std::memory_order_relaxed);
  } else if (timezone == timezone_utc) {
    g_utc.store(true, std::memory_order_relaxed);
  } else {
    runtime_error("date_set_timezone :: unknown time zone " + string_real(timezone));
  }
}

double date_get_timezone() { return utc() ? timezone_utc : timezone_local; }

double date_current_datetime() {
  // A set clock may return fractions; the current date value is always a whole second.
  const double secs = std::floor(now_unix_seconds());
  const double limit = kMaxDate * 86400.0;
  // Keeps NaN and huge values away from the integer cast. The exact range check is left to
  // from_ms.
  if (!(std::fabs(secs) <= limit)) out_of_range("date_current_datetime");
  return from_ms(static_cast<int64_t>(secs) * kMsPerSecond + kUnixEpochMs, "date_current_datetime");
}

// Fractions are dropped before the tests, so hour 23.9 passes as 23. A 60th second is refused, and
// so is 29 February 2023.
bool date_valid_datetime(double year, double month, double day, double hour, double minute,
                         double second) {
  // NaN would slip through the "outside the range" tests below and reach a cast to int.
  for (double f : {year, month, day, hour, minute, second}) {
    if (!std::isfinite(f)) return false;
  }
  const double y = std::trunc(year), mo = std::trunc(month), d = std::trunc(day);
  const double h = std::trunc(hour), mi = std::trunc(minute), s = std::trunc(second);
  // The month test must come before days_in, which indexes its table by month.
  if (y < kMinYear || y > kMaxYear || mo < 1 || mo > 12) return false;
  if (d < 1 || d > days_in(static_cast<int>(y), static_cast<int>(mo))) return false;
  return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

double date_create_datetime(double year, double month, double day, double hour, double minute,
                            double second) {
  constexpr const char* fn = "date_create_datetime";
  if (!date_valid_datetime(year, month, day, hour, minute, second)) {
    runtime_error(std::string(fn) + " :: invalid date or time");
  }
  auto i = [](double v) { return static_cast<int>(std::trunc(v)); };
  return from_ms(join(i(year), i(month), i(day), i(hour), i(minute), i(second), 0, fn), fn);
}

// Finds midnight in the date time zone, so the result need not be a whole number: at two hours
// ahead of UTC it falls at 22:00 UTC of the day before.
double date_date_of(double date) {
  constexpr const char* fn = "date_date_of";
  const Fields f = fields_of(date, fn);
  return from_ms(join(f.year, f.month, f.day, 0, 0, 0, 0, fn), fn);
}

// The clock time as a fraction of a 24-hour day: 18:00 gives 0.75.
double date_time_of(double date) {
  const Fields f = fields_of(date, "date_time_of");
  return static_cast<double>(time_of_day_ms(f)) / static_cast<double>(kMsPerDay);
}

double date_get_year(double date) { return fields_of(date, "date_get_year").year; }
double date_get_month(double date) { return fields_of(date, "date_get_month").month; }
double date_get_day(double date) { return fields_of(date, "date_get_day").day; }
double date_get_hour(double date) { return fields_of(date, "date_get_hour").hour; }
double date_get_minute(double date) { return fields_of(date, "date_get_minute").minute; }
double date_get_second(double date) { return fields_of(date, "date_get_second").second; }
double date_get_weekday(double date) { return fields_of(date, "date_get_weekday").weekday; }
// The week may belong to the year before or after the one date_get_year gives.
double date_get_week(double date) { return iso_week(fields_of(date, "date_get_week")); }
double date_get_day_of_year(double date) {
  return fields_of(date, "date_get_day_of_year").day_of_year;
}
// This and the two functions below count from 0 at the start of 1 January and take every day as 24
// hours, so daylight saving changes do not show. 2 February at 03:00 is 32 * 24 + 3 = 771.
double date_get_hour_of_year(double date) {
  const Fields f = fields_of(date, "date_get_hour_of_year");
  return (f.day_of_year - 1) * 24.0 + f.hour;
}
double date_get_minute_of_year(double date) {
  const Fields f = fields_of(date, "date_get_minute_of_year");
  return ((f.day_of_year - 1) * 24.0 + f.hour) * 60.0 + f.minute;
}
double date_get_second_of_year(double date) {
  const Fields f = fields_of(date, "date_get_second_of_year");
  return (((f.day_of_year - 1) * 24.0 + f.hour) * 60.0 + f.minute) * 60.0 + f.second;
}

// The amount is cut to whole years before it becomes months, so 1.9 adds one year. 29 February
// moves to the 28th when the target year is not a leap year.
double date_inc_year(double date, double amount) {
  constexpr const char* fn = "date_inc_year";
  return inc_months(date, whole_amount(amount, 2e4, fn) * 12.0, fn);
}
double date_inc_month(double date, double amount) {
  return inc_months(date, amount, "date_inc_month");
}
// Multiplying comes before inc_days splits off the fraction, so half a week is 3 calendar days and
// 12 hours.
double date_inc_week(double date, double amount) {
  return inc_days(date, amount * 7, "date_inc_week");
}
double date_inc_day(double date, double amount) { return inc_days(date, amount, "date_inc_day"); }
double date_inc_hour(double date, double amount) {
  return inc_elapsed(date, amount, kMsPerHour, "date_inc_hour");
}
double date_inc_minute(double date, double amount) {
  return inc_elapsed(date, amount, kMsPerMinute, "date_inc_minute");
}
double date_inc_second(double date, double amount) {
  return inc_elapsed(date, amount, kMsPerSecond, "date_inc_second");
}

// The spans ignore the order of their arguments and are never negative. Years and months use
// average lengths, 365.25 days and a twelfth of that, so 1 to 31 January is 30 / 30.4375, about
// 0.986 months.
double date_year_span(double date1, double date2) {
  return span_ms(date1, date2, "date_year_span") / (365.25 * kMsPerDay);
}
double date_month_span(double date1, double date2) {
  return span_ms(date1, date2, "date_month_span") / (30.4375 * kMsPerDay);
}
double date_week_span(double date1, double date2) {
  return span_ms(date1, date2, "date_week_span") / (7.0 * kMsPerDay);
}
double date_day_span(double date1, double date2) {
  return span_ms(date1, date2, "date_day_span") / static_cast<double>(kMsPerDay);
}
double date_hour_span(double date1, double date2) {
  return span_ms(date1, date2, "date_hour_span") / static_cast<double>(kMsPerHour);
}
double date_minute_span(double date1, double date2) {
  return span_ms(date1, date2, "date_minute_span") / static_cast<double>(kMsPerMinute);
}
double date_second_span(double date1, double date2) {
  return span_ms(date1, date2, "date_second_span") / static_cast<double>(kMsPerSecond);
}

// Both sides are rounded to milliseconds first, so tiny differences between doubles do not count.
double date_compare_datetime(double date1, double date2) {
  constexpr const char* fn = "date_compare_datetime";
  return sign(to_ms(date1, fn) - to_ms(date2, fn));
}

double date_compare_date(double date1, double date2) {
  constexpr const char* fn = "date_compare_date";
  const Fields a = fields_of(date1, fn);
  const Fields b = fields_of(date2, fn);
  // A factor of 32 exceeds any day number, so the keys sort as the dates do: 2024-03-31 gives
  // 777343 and 2024-04-01 gives 777345.
  const int64_t ka = (int64_t{a.year} * 12 + a.month) * 32 + a.day;
  const int64_t kb = (int64_t{b.year} * 12 + b.month) * 32 + b.day;
  return sign(ka - kb);
}

double date_compare_time(double date1, double date2) {
  constexpr const char* fn = "date_compare_time";
  return sign(time_of_day_ms(fields_of(date1, fn)) - time_of_day_ms(fields_of(date2, fn)));
}

double date_days_in_month(double date) {
  const Fields f = fields_of(date, "date_days_in_month");
  return days_in(f.year, f.month);
}

double date_days_in_year(double date) {
  return leap(fields_of(date, "date_days_in_year").year) ? 366 : 365;
}

bool date_leap_year(double date) { return leap(fields_of(date, "date_leap_year").year); }

// Today comes from date_current_datetime, so it follows a clock set by date_set_clock and the
// current zone.
bool date_is_today(double date) {
  constexpr const char* fn = "date_is_today";
  const Fields f = fields_of(date, fn);
  const Fields now = fields_of(date_current_datetime(), fn);
  return f.year == now.year && f.month == now.month && f.day == now.day;
}

// Milliseconds are dropped, not rounded, here and in date_time_string: 23:59:59.999 prints as
// 23:59:59.
std::string date_datetime_string(double date) {
  const Fields f = fields_of(date, "date_datetime_string");
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return buf;
}

std::string date_date_string(double date) {
  const Fields f = fields_of(date, "date_date_string");
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", f.year, f.month, f.day);
  return buf;
}

std::string date_time_string(double date) {
  const Fields f = fields_of(date, "date_time_string");
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", f.hour, f.minute, f.second);
  return buf;
}

// An empty function removes the set clock, so the frame or system clock is used again. get_timer
// and current_time do not read it.
void date_set_clock(std::function<double()> unix_seconds) {
  std::lock_guard lock(g_clock_mutex);
  g_clock = std::move(unix_seconds);
}

// Null removes a function. The two stores are separate, which is enough because no reader needs
// both. Release pairs with the readers' acquire, so data prepared before this call is visible to
// the functions when another thread calls them.
void date_set_frame_clock(double (*timer_us)(), double (*unix_seconds)()) {
  g_frame_timer.store(timer_us, std::memory_order_release);
  g_frame_unix.store(unix_seconds, std::memory_order_release);
}

// Microseconds. Without a frame time it counts from program_start on the steady clock, which
// setting the system's time does not move.
double get_timer() {
  if (auto frame = g_frame_timer.load(std::memory_order_acquire)) {
    const double t = frame();
    if (!std::isnan(t)) return t;
  }
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<microseconds>(steady_clock::now() - program_start()).count());
}

double current_time() {
  if (auto frame = g_frame_timer.load(std::memory_order_acquire)) {
    const double t = frame();
    // The frame time keeps its fraction, so 1500 microseconds give 1.5, while the steady clock
    // path below gives whole milliseconds.
    if (!std::isnan(t)) return t / 1000;
  }
  using namespace std::chrono;
  return static_cast<double>(
      duration_cast<milliseconds>(steady_clock::now() - program_start()).count());
}

}  // namespace engine
