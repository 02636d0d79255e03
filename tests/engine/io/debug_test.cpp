/*
 * Checks the debug commands, the collector switches and message output through a sink that a
 * fixture installs in place of the normal debug output. The sink appends each line to a vector in
 * the fixture, so a test can compare what a call returned with what it printed. Tear-down installs
 * an empty sink again, because the lambda holds a pointer to a fixture that is about to be
 * destroyed. The crash case runs as a death test outside the fixture, in a child process.
 */
#include "engine/io/debug.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/struct.h"
#include "engine/io/environment.h"

using namespace engine;

namespace {

class Debug : public ::testing::Test {
 protected:
  void SetUp() override {
    set_debug_message_sink([this](const std::string& l) { lines_.push_back(l); });
  }
  void TearDown() override { set_debug_message_sink({}); }
  std::vector<std::string> lines_;
};

TEST_F(Debug, DumpMemoryReportsTheProcessFigures) {
  // With true as second argument the figures are only returned and no line is written; the later
  // call without it writes exactly one.
  const Value before = debug_event("DumpMemory", true);
  EXPECT_TRUE(lines_.empty());
  ASSERT_TRUE(before.is_struct_value());
  const double used = before["totalUsed"].real();
  EXPECT_GT(used, 0);
  EXPECT_GE(before["peakUsage"].real(), used);
  EXPECT_GT(before["free"].real(), 0);

  // 64 MB written page by page is resident afterwards.
  const size_t size = 64u << 20;
  std::unique_ptr<char[]> block(new char[size]);
  std::memset(block.get(), 1, size);
  const Value after = debug_event("DumpMemory");
  // Only half of the 64 MB is demanded, which leaves room for other memory being given back
  // between the two readings.
  EXPECT_GT(after["totalUsed"].real() - used, 32.0 * (1 << 20));
  EXPECT_GE(after["peakUsage"].real(), after["totalUsed"].real());
  ASSERT_EQ(lines_.size(), 1u);
  EXPECT_NE(lines_[0].find("totalUsed"), std::string::npos) << lines_[0];
  // Reading the last byte here keeps the block in use until after the second reading.
  EXPECT_EQ(block[size - 1], 1);
}

TEST_F(Debug, OtherCommandsGiveNothing) {
  EXPECT_TRUE(debug_event("ResourceCounts").is_undefined());
  // Command names are case-sensitive, so the lower-case spelling counts as unknown.
  EXPECT_TRUE(debug_event("dumpmemory").is_undefined());
  EXPECT_TRUE(lines_.empty());
}

TEST_F(Debug, CollectorSwitchesAreRecorded) {
  // The counter runs for the whole process, so the test compares a difference, not a fixed number.
  const double collections = gc_get_stats()["collections"].real();
  gc_collect();
  gc_collect();
  EXPECT_EQ(gc_get_stats()["collections"].real(), collections + 2);
  EXPECT_EQ(gc_get_stats()["objects_collected"].real(), 0);

  EXPECT_TRUE(gc_is_enabled());
  gc_enable(false);
  EXPECT_FALSE(gc_is_enabled());
  gc_enable(true);
  EXPECT_TRUE(gc_is_enabled());
  EXPECT_EQ(gc_get_target_frame_time(), 100);
  gc_target_frame_time(250);
  EXPECT_EQ(gc_get_target_frame_time(), 250);
  // The target is shared state; putting 100 back keeps the default check above true if the test is
  // repeated.
  gc_target_frame_time(100);
}

TEST_F(Debug, ShowMessageWritesToTheDebugOutput) {
  show_message("DONE");
  show_message(2.5);
  EXPECT_EQ(lines_, (std::vector<std::string>{"DONE", "2.50"}));
}

}  // namespace

TEST(DebugDeathTest, ForceCrashEndsTheProcessAtOnce) {
  EXPECT_DEATH(show_message("force_crash"), "");
}
