#include "src/core/log/timer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/date.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::is_framed_number;
using skirmada::testing::StillClock;

namespace {

TEST(Timer, MarkPrintsTheMillisecondsSinceCreationWhateverEchoSays) {
  DebugCapture capture(false);
  // The first record of a type pays for work done once per type (and, in a sanitizer build, for
  // code run the first time): made beforehand, it leaves the timer below to measure 12.5 ms and
  // whatever a loaded machine adds between the two lines below.
  start_timer("warm-up");
  Ref<Timer> t = start_timer("Loctext Duplicate Check");
  t->start_time = real(t->start_time) - 12500;  // made 12.5 ms ago
  const double ms = t->mark();
  EXPECT_GE(ms, 12.5);
  EXPECT_LT(ms, 12.5 + 1000);  // microseconds, not milliseconds, would print thousands
  ASSERT_EQ(capture.lines.size(), 1u);
  std::string printed;
  const std::string& line = capture.lines[0];
  ASSERT_TRUE(
      is_framed_number(line, "TIMER [Loctext Duplicate Check] duration (ms):", "", true, &printed))
      << line;
  // The line prints the same figure mark returns, to two places.
  EXPECT_NEAR(std::stod(printed), ms, 0.0051) << line;
  EXPECT_GE(std::stod(printed), 12.5) << line;
}

TEST(Timer, MillisecondsPrintAsTheEnginesStringWritesThem) {
  StillClock clock(5000000);
  DebugCapture capture;
  Ref<Timer> t = start_timer("Loctext Duplicate Check");
  clock.advance(2000);
  EXPECT_EQ(t->mark(), 2);
  clock.advance(10500);
  EXPECT_EQ(t->mark(), 12.5);
  clock.advance(0.25);
  EXPECT_EQ(t->mark(), 12.50025);
  EXPECT_THAT(capture.lines,
              ::testing::ElementsAre("TIMER [Loctext Duplicate Check] duration (ms):2",
                                     "TIMER [Loctext Duplicate Check] duration (ms):12.50",
                                     "TIMER [Loctext Duplicate Check] duration (ms):12.50"));
}

TEST(Timer, UnlabelledTimersPrintEmptyBrackets) {
  DebugCapture capture;
  for (const Value& label : {undefined, Value("")}) {
    Ref<Timer> t = start_timer(label);
    EXPECT_EQ(t->label, Value(""));
    t->mark();
  }
  ASSERT_EQ(capture.lines.size(), 2u);
  for (const std::string& line : capture.lines) {
    EXPECT_TRUE(is_framed_number(line, "TIMER [] duration (ms):", "")) << line;
  }
}

TEST(Timer, EveryMarkMeasuresFromCreation) {
  DebugCapture capture;
  Ref<Timer> t = start_timer("x");
  const Value start = t->start_time;
  const double first = t->mark();
  const double until = get_timer() + 2000;
  while (get_timer() < until) {
  }
  const double second = t->mark();
  EXPECT_GE(second, first + 2);
  EXPECT_TRUE(t->start_time.same(start));
  EXPECT_THAT(struct_get_names_list(Value(t)), ::testing::ElementsAre("start_time", "label"));
}

TEST(Timer, MarkIsOneStaticMethodOfTheType) {
  DebugCapture capture;
  Ref<Timer> a = start_timer("a");
  Ref<Timer> b = start_timer("b");
  const Value mark = static_get(Value(a)).get("mark");
  ASSERT_TRUE(is_method(mark));
  EXPECT_TRUE(mark.same(static_get(Value(b)).get("mark")));
  EXPECT_TRUE(method_call_with(mark, Value(b), Args()).is_real());
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_THAT(capture.lines[0], ::testing::StartsWith("TIMER [b] duration (ms):"));
}

}  // namespace
