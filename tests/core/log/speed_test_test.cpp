/*
 * Runs the whole speed test and checks the lines it prints and the lists it leaves behind. The
 * captured output is sorted into timer labels and separators, whose counts and order are then
 * compared with ten passes over kLabels. Both echo settings are tried, because separators go
 * through echo and timer lines do not.
 */
#include "src/core/log/speed_test.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/ds.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::DebugCapture;
using skirmada::testing::is_framed_number;
using skirmada::testing::echo_message;

namespace {

// The order matters: label i of the output is compared with entry i % 9.
const std::vector<std::string> kLabels = {"Create new list", "Copy List",  "Array Clone",
                                          "Var Every Time",  "Var Once",   "Struct Dot",
                                          "Struct String",   "Struct Var", "Struct With"};

// The labels of the timer lines, in order; fails on any other line but the separators.
std::vector<std::string> timer_labels(const std::vector<std::string>& lines, size_t* separators) {
  std::vector<std::string> labels;
  *separators = 0;
  for (const std::string& line : lines) {
    const size_t close = line.find(']');
    if (line.rfind("TIMER [", 0) == 0 && close != std::string::npos &&
        is_framed_number(line.substr(close), "] duration (ms):", "")) {
      // The label starts at 7, just past "TIMER [", and ends before the bracket.
      labels.push_back(line.substr(7, close - 7));
    } else if (echo_message(line) == "---- ") {
      ++*separators;
    } else {
      ADD_FAILURE() << "unexpected line " << line;
    }
  }
  return labels;
}

TEST(SpeedTest, TenPassesOfNineTimersThenDone) {
  for (bool echo_on : {true, false}) {
    DebugCapture capture(echo_on);
    // List ids act as a counter here: one taken before and one after the run enclose the ids the
    // run used.
    const double first = ds_list_create();
    ds_list_destroy(first);
    speed_test();
    const double after = ds_list_create();
    ds_list_destroy(after);

    ASSERT_FALSE(capture.lines.empty());
    EXPECT_EQ(capture.lines.back(), "DONE");
    // DONE has to go first, as timer_labels fails on any line that is neither timer nor separator.
    capture.lines.pop_back();
    size_t separators = 0;
    const std::vector<std::string> labels = timer_labels(capture.lines, &separators);
    ASSERT_EQ(labels.size(), 90u);
    for (size_t i = 0; i < labels.size(); ++i) EXPECT_EQ(labels[i], kLabels[i % 9]) << i;
    EXPECT_EQ(separators, echo_on ? 10u : 0u);
    if (echo_on) {
      // Each pass begins with its separator.
      for (size_t pass = 0; pass < 10; ++pass) {
        EXPECT_EQ(echo_message(capture.lines[pass * 10]), "---- ") << pass;
      }
    }
    // Every list the run made is gone, the source list included.
    for (double id = first + 1; id < after; ++id) {
      ASSERT_FALSE(ds_exists(id, ds_type_list)) << id;
    }
    // Shows that the run did make lists; otherwise the loop above could pass with nothing to
    // check.
    EXPECT_GT(after - first, 20000);
  }
}

}  // namespace
