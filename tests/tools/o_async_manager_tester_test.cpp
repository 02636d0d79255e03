// The file manager's self-test run over a file manager whose disk is in memory: a passing run
// through every state with the manager's exact counts, its toast, the test runner's hook and the
// overlay and throttle put back; the first failed check ending it; a state outside the plan
// ending as passed; the one-shot triggers; and the reference buffers it owns.

#include "src/tools/o_async_manager_tester.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "src/core/log/vantor_internal.h"
#include "src/files/async_manager_debug.h"
#include "src/files/async_manager_save.h"
#include "src/ui_kit/ql_infostream.h"
#include "tests/core/log/debug_capture.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class Tester : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    vantor_set_test_resolver([this] { ++resolved; });
    disk.dt = 1.0 / 60;
  }
  void TearDown() override {
    vantor_set_test_resolver({});
    ManagerTest::TearDown();
  }
  o_async_manager_tester* tester() {
    const Value i = instance_find(o_async_manager_tester_object(), 0);
    return i == Value(noone) ? nullptr : instance_get<o_async_manager_tester>(i);
  }
  // Frames until the tester is gone, completing every group the manager hands over; the
  // frames run, -1 when it is still there.
  int run(int limit = 3000) {
    for (int i = 1; i <= limit; ++i) {
      step();
      disk.complete_all();
      if (!tester()) return i;
    }
    return -1;
  }
  // The text of the error the run ends with ("" when it passes within the frames).
  std::string error_of_run(int limit = 3000) {
    std::string error;
    for (int i = 0; i < limit && error.empty() && tester(); ++i) {
      error = thrown([&] { step(); });
      disk.complete_all();
    }
    return error;
  }
  int resolved = 0;
};

TEST_F(Tester, APassingRunVisitsEveryStateWithTheManagersExactCounts) {
  m().saves_per_minute_max = 777;
  disk.disk["AsyncTester/smallstring_test"] = bytes("left over");
  async_manager_spawn_tester();
  o_async_manager_tester* t = tester();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(static_cast<bool>(m().debug_display_active));
  EXPECT_EQ(t->starting_saves_per_minute_max, Value(777));
  // Four files to compare, five to clean up: the copy's reference comes after the first list.
  EXPECT_EQ(array_length(t->all_reference_files), 4);
  EXPECT_EQ(array_length(t->files_to_cleanup), 5);
  const Value big_text = struct_get(t->reference_files, "AsyncTester/bigstring_test")["contents"];
  EXPECT_EQ(big_text.str().size(), 1000u);
  EXPECT_EQ(struct_get(t->reference_files, "AsyncTester/bigstring_copy")["contents"], big_text);
  EXPECT_EQ(buffer_get_size(
                real(struct_get(t->reference_files, "AsyncTester/bigbuffer_test")["contents"])),
            1000);
  DebugCapture capture;
  std::vector<std::string> written;
  size_t most_active = 0;
  for (int i = 0; i < 3000 && tester(); ++i) {
    if (tester()->state == Value("throttling")) {
      most_active = std::max(most_active, static_cast<size_t>(array_length(m().active_files)));
      written = std::vector<std::string>();
      for (const Value& n : array_items(tester()->files_to_cleanup)) written.push_back(n.str());
    }
    step();
    disk.complete_all();
  }
  ASSERT_EQ(tester(), nullptr);
  std::vector<std::string> states;
  for (const std::string& line : capture.lines) {
    const std::string message = echo_message(line);
    if (message.rfind("Beginning state ", 0) == 0) states.push_back(message.substr(16));
  }
  EXPECT_EQ(states, (std::vector<std::string>{
                        "saving_async ", "loading_saved_files ", "loading_files_from_ram ",
                        "copying ", "verifying_copy ", "saving_duplicate_files ",
                        "checking_cooldowns ", "throttling ", "cleanup ", "finished "}));
  EXPECT_EQ(written.size(), 25u);
  EXPECT_GT(most_active, 10u);
  // Everything it wrote is gone again.
  for (const auto& [path, data] : disk.disk) {
    EXPECT_NE(path.rfind("AsyncTester/", 0), 0u) << path;
  }
  EXPECT_EQ(resolved, 1);
  bool toast = false;
  with<o_ql_infostream>(o_ql_infostream_object(), [&](o_ql_infostream& s) {
    if (s.text == Value("Async tester: All tests passed.") && s.text_color == Value(16777215)) {
      toast = true;
    }
  });
  EXPECT_TRUE(toast);
  EXPECT_FALSE(static_cast<bool>(m().debug_display_active));
  EXPECT_EQ(m().saves_per_minute_max, Value(777));
  EXPECT_EQ(m().saves_counter, Value(0));  // reset in the clean-up state
}

TEST_F(Tester, TheFirstFailedCheckEndsTheRunWithItsMessage) {
  async_manager_spawn_tester();
  disk.fail_writes.insert("AsyncTester/bigstring_test");
  EXPECT_EQ(error_of_run(), "File did not get written to disk. ");
  EXPECT_NE(tester(), nullptr);
  EXPECT_EQ(resolved, 0);
  EXPECT_NE(tester()->state, Value("finished"));
}

TEST_F(Tester, AManagerBusyWithAnotherFileFailsTheFirstCount) {
  async_manager_save_string("x", "Game/other.json");
  async_manager_spawn_tester();
  EXPECT_EQ(error_of_run(), "Had 1 operations but expected 0 ");
  EXPECT_EQ(tester()->state, Value("initialize"));
  EXPECT_EQ(on_disk("Game/other.json"), "x");  // written when the test emptied the cache
}

TEST_F(Tester, AStateOutsideThePlanEndsTheRunAsPassed) {
  async_manager_spawn_tester();
  tester()->state_set("no_such_state");
  EXPECT_EQ(run(2), 1);
  EXPECT_EQ(resolved, 1);
}

TEST_F(Tester, TriggersFireOncePerStateAndReferenceBuffersAreOwned) {
  async_manager_spawn_tester();
  o_async_manager_tester& t = *tester();
  t.state_set("loading_saved_files");
  EXPECT_TRUE(t.state_trigger("load"));
  EXPECT_FALSE(t.state_trigger("load"));
  EXPECT_TRUE(t.state_trigger("other"));
  t.state_set("loading_files_from_ram");
  EXPECT_TRUE(t.state_trigger("load"));
  // A buffer replaced is deleted; a text replaced leaves nothing to delete.
  const double old_buffer =
      real(struct_get(t.reference_files, "AsyncTester/smallbuffer_test")["contents"]);
  ASSERT_TRUE(buffer_exists(old_buffer));
  t.reference_file_set_contents("AsyncTester/smallbuffer_test", "now a text");
  EXPECT_FALSE(buffer_exists(old_buffer));
  t.reference_file_clear_contents("AsyncTester/smallbuffer_test");
  EXPECT_EQ(struct_get(t.reference_files, "AsyncTester/smallbuffer_test")["contents"],
            Value("now a text"));
  // The remaining buffer goes with the tester.
  const double big = real(struct_get(t.reference_files, "AsyncTester/bigbuffer_test")["contents"]);
  instance_destroy(t.id.value());
  step();
  EXPECT_FALSE(buffer_exists(big));
  // Saving a file without a reference is fatal.
  async_manager_spawn_tester();
  EXPECT_EQ(
      thrown([&] { tester()->_reference_file_save_contents("AsyncTester/none", 5, false, false); }),
      "No reference file: AsyncTester/none");
}

}  // namespace
