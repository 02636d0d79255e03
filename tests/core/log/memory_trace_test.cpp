/*
 * Exercises a trace that collects memory reports and turns neighbouring ones into changes.
 * Hand-made reports with known figures check the arithmetic, while reports from the running engine
 * are checked just for being positive and consistent. DebugCapture collects the debug output, so
 * the tests can tell marking, which is silent, from echoing, which prints a heading and the
 * changes. The last test covers the zero-filled records that hold such figures.
 */
#include "src/core/log/memory_trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/core/log/memory_usage.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_message;
using skirmada::testing::split_echo_line;

namespace {

// Shaped like an engine report, with a "free" field that the change records do not carry.
Value report(double used, double peak) {
  return struct_create({{"totalUsed", used}, {"free", 0}, {"peakUsage", peak}});
}

// Reduces each change to a pair of used and peak, checking on the way that it is a MemoryUsage and
// not a plain struct.
std::vector<std::pair<double, double>> figures(const Value& changes) {
  std::vector<std::pair<double, double>> out;
  for (const Value& c : array_items(changes)) {
    EXPECT_TRUE(is_instanceof(c, MemoryUsage::type_info()));
    out.push_back({c["totalUsed"].real(), c["peakUsage"].real()});
  }
  return out;
}

TEST(MemoryTrace, ChangesCompareNeighbouringSnapshots) {
  Ref<MemoryTrace> trace = struct_new<MemoryTrace>();
  EXPECT_EQ(array_length(trace->diffs()), 0);  // never marked
  trace->snapshots = array_of({report(100, 200), report(400, 500), report(250, 900)});
  using P = std::pair<double, double>;
  // Later minus earlier: 400 - 100 = 300 used and 500 - 200 = 300 peak, then 250 - 400 = -150 and
  // 900 - 500 = 400. Three snapshots give two changes.
  EXPECT_THAT(figures(trace->diffs(1)), ::testing::ElementsAre(P{300, 300}, P{-150, 400}));
  // The argument divides each figure, so 300 becomes 3; left out, it is a million, and 300 becomes
  // 300e-6.
  EXPECT_THAT(figures(trace->diffs(100)), ::testing::ElementsAre(P{3, 3}, P{-1.5, 4}));
  EXPECT_THAT(figures(trace->diffs()),
              ::testing::ElementsAre(P{300e-6, 300e-6}, P{-150e-6, 400e-6}));
}

TEST(MemoryTrace, MarksTakeTheEnginesReport) {
  DebugCapture capture;
  Ref<MemoryTrace> trace = start_memory_trace();
  // start_memory_trace takes the first snapshot itself, whereas a trace from struct_new begins
  // with none.
  ASSERT_EQ(array_length(trace->snapshots), 1);
  EXPECT_EQ(array_length(trace->diffs()), 0);
  trace->mark();
  trace->mark();
  ASSERT_EQ(array_length(trace->snapshots), 3);
  for (const Value& s : array_items(trace->snapshots)) EXPECT_GT(s["totalUsed"].real(), 0);
  const Value changes = trace->diffs(1);
  ASSERT_EQ(array_length(changes), 2);
  const Value& shots = trace->snapshots;
  EXPECT_EQ(changes[1]["totalUsed"].real(),
            shots[2]["totalUsed"].real() - shots[1]["totalUsed"].real());
  // The engine is asked not to print its report.
  EXPECT_TRUE(capture.lines.empty());
}

TEST(MemoryTrace, MarkAndEchoPrintsTheHeadingAndEveryChange) {
  DebugCapture capture;
  Ref<MemoryTrace> trace = start_memory_trace();
  trace->mark_and_echo("after load");
  ASSERT_EQ(capture.lines.size(), 2u);
  const std::string run(19, '=');
  EXPECT_EQ(echo_message(capture.lines[0]), run + "  after load  " + run + " ");
  std::string caller;
  ASSERT_TRUE(split_echo_line(capture.lines[1], &caller, nullptr, nullptr));
  // The echo names the trace as its caller, so it runs with the trace as the current struct.
  EXPECT_EQ(caller, "Struct.MemoryTrace");
  EXPECT_EQ(echo_message(capture.lines[1]), string(trace->diffs()) + " ");
  EXPECT_EQ(array_length(trace->snapshots), 2);

  // No label, no output; and nothing at all while echo is off, though the snapshot is taken.
  trace->mark_and_echo();
  trace->echo_diffs("");
  EXPECT_EQ(capture.lines.size(), 2u);
  ECHO_ENABLED = false;
  trace->mark_and_echo("quiet");
  EXPECT_EQ(capture.lines.size(), 2u);
  // Two snapshots from before, plus one for each mark_and_echo call; echo_diffs takes none.
  EXPECT_EQ(array_length(trace->snapshots), 4);
}

TEST(MemoryTrace, MethodsAreSharedByName) {
  Ref<MemoryTrace> a = start_memory_trace();
  Ref<MemoryTrace> b = struct_new<MemoryTrace>();
  const Value mark = static_get(Value(a)).get("mark");
  ASSERT_TRUE(is_method(mark));
  EXPECT_TRUE(mark.same(static_get(Value(b)).get("mark")));
  // The method was fetched through a but runs on b, whose first snapshot this is.
  method_call_with(mark, Value(b), Args());
  EXPECT_EQ(array_length(b->snapshots), 1);
  for (const char* name : {"diffs", "echo_diffs", "mark_and_echo"}) {
    EXPECT_TRUE(is_method(static_get(Value(b)).get(name))) << name;
  }
  // Methods live in the shared statics, so they do not show among the struct's own names.
  EXPECT_THAT(struct_get_names_list(Value(b)), ::testing::ElementsAre("snapshots"));
}

TEST(MemoryUsage, ArraysOfDistinctZeroRecords) {
  const Value three = array_of_memory_usage(3);
  ASSERT_EQ(array_length(three), 3);
  // Separate records, so that filling in one leaves its neighbours at zero.
  EXPECT_FALSE(three[0].same(three[1]));
  for (const Value& r : array_items(three)) {
    EXPECT_EQ(r["totalUsed"], Value(0));
    EXPECT_EQ(r["peakUsage"], Value(0));
    EXPECT_THAT(struct_get_names_list(r), ::testing::ElementsAre("totalUsed", "peakUsage"));
  }
  for (const Value& n : {undefined, Value(0), Value(-1)}) {
    EXPECT_EQ(array_length(array_of_memory_usage(n)), 0) << string(n);
  }
}

}  // namespace
