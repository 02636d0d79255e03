// The manager's step: save windows, cooldowns, the throttle, batches, pause and force, loads,
// the Switch commit, the ageing of files and operations, and the bookkeeping checks.

#include <gtest/gtest.h>

#include "engine/io/environment.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Step = ManagerTest;

TEST_F(Step, AnUnforcedSaveWaitsForTheFrontLoadAndTheNextWindow) {
  step(10);  // 10 frames into the first half second
  async_manager_save_string("one", "Game/a.json");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  int frames = 0;
  while (status("Game/a.json") == CACHEFILE_STATUS::WAITING_TO_SAVE && frames < 100) {
    step();
    ++frames;
  }
  // The window opens at frame 30 (0.5 s), 20 frames after the save.
  EXPECT_EQ(frames, 20);
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::SAVING);
  ASSERT_EQ(disk.groups.size(), 1u);
  EXPECT_EQ(disk.groups[0].name, "Game");
  EXPECT_EQ(disk.groups[0].saves.size(), 1u);
  EXPECT_EQ(disk.groups[0].saves[0].first, "a.json");

  // Saved right before a window, the front-load holds the file for that window.
  step_to_window();
  step(29);
  async_manager_save_string("two", "Game/b.json");
  step();  // the window: b is still cooling down
  EXPECT_EQ(status("Game/b.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  step_to_window();
  EXPECT_EQ(status("Game/b.json"), CACHEFILE_STATUS::SAVING);
}

TEST_F(Step, OneGroupPerStorageGroupAndOnlyReadyFilesJoin) {
  async_manager_save_string("x", "Other/x.json");
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/b.json");
  async_manager_save_string("c", "Game/c.json", 5);  // front-loaded too: 0.1 s, not 5
  step(29);
  async_manager_save_string("late", "Game/late.json");  // front-loaded: misses this window
  step();
  EXPECT_EQ(m().batch_timer, Value(0));
  ASSERT_EQ(disk.groups.size(), 2u);
  EXPECT_EQ(disk.groups[0].name, "Other");
  EXPECT_EQ(disk.groups[1].name, "Game");
  std::vector<std::string> names;
  for (auto& s : disk.groups[1].saves) names.push_back(s.first);
  EXPECT_EQ(names, (std::vector<std::string>{"a.json", "b.json", "c.json"}));
  EXPECT_EQ(status("Game/late.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  // A batch of k files counts k + 1 saves.
  EXPECT_EQ(m().saves_counter, Value(2 + 4));
}

TEST_F(Step, TheThrottleHoldsUnforcedWritesUntilTheAverageAllowsThem) {
  disk.dt = 1;  // every frame is a save window
  m().saves_per_minute_max = 20;
  m().seconds_passed = 29;
  m().saves_counter = 21;
  async_manager_save_string("x", "Game/x.json");
  double written_at = -1;
  for (int i = 0; i < 60 && written_at < 0; ++i) {
    step();
    if (status("Game/x.json") == CACHEFILE_STATUS::SAVING) written_at = real(m().seconds_passed);
  }
  EXPECT_EQ(written_at, 66);  // (21 + 1) / 1.1 minutes = 20 per minute
  // A forced save goes whatever the rate.
  m().saves_counter = 1000;
  async_manager_save_string("y", "Game/y.json", 0, true);
  step();
  EXPECT_EQ(status("Game/y.json"), CACHEFILE_STATUS::SAVING);
}

TEST_F(Step, ABatchStopsTakingFilesWhenTheThrottleCloses) {
  m().saves_per_minute_max = 20;
  m().saves_counter = 18;
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/b.json");
  step_to_window();
  ASSERT_EQ(disk.groups.size(), 1u);
  EXPECT_EQ(disk.groups[0].saves.size(), 1u);
  EXPECT_EQ(m().saves_counter, Value(20));
  EXPECT_EQ(status("Game/b.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
}

TEST_F(Step, PauseHoldsEverythingButForcedFiles) {
  async_manager_pause_saving();
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/b.json");
  async_manager_force_file_save("Game/b.json");
  step(60);
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  EXPECT_EQ(status("Game/b.json"), CACHEFILE_STATUS::SAVING);
  EXPECT_EQ(disk.groups.size(), 1u);
  // Forcing everything resumes saving and writes at the very next step, outside any window.
  async_manager_save_string("c", "Game/c.json");
  async_manager_force_save_all();
  EXPECT_FALSE(static_cast<bool>(m().saving_paused));
  step();
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::SAVING);
  EXPECT_EQ(status("Game/c.json"), CACHEFILE_STATUS::SAVING);
  EXPECT_FALSE(static_cast<bool>(m().force_saving));  // a forced save lasts one step
}

TEST_F(Step, OnTheSwitchForceLastsUntilACommitAndCommitsWaitForQuiet) {
  platform_set_os_type(os_switch);
  instance_destroy(manager_id);
  manager_id = instance_create_depth(0, 0, 0, o_async_manager_object());
  const int commits_at_start = disk.commits;
  async_manager_save_string("a", "Game/a.json");
  async_manager_force_save_all();
  step();
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::SAVING);
  EXPECT_TRUE(static_cast<bool>(m().force_saving));  // the group is in flight: no commit yet
  step(3);
  EXPECT_EQ(disk.commits, commits_at_start);
  disk.complete_all();
  step();
  EXPECT_EQ(disk.commits, commits_at_start + 1);
  EXPECT_FALSE(static_cast<bool>(m().force_saving));
  EXPECT_EQ(m().save_commit_size_counter, Value(0));

  // Enough bytes, or enough time, make a commit due too.
  m().save_commit_size_counter = 4096001;
  step();
  EXPECT_EQ(disk.commits, commits_at_start + 2);
  disk.dt = 16;
  step();  // the timer passes 15 s
  EXPECT_EQ(disk.commits, commits_at_start + 2);
  step();
  EXPECT_EQ(disk.commits, commits_at_start + 3);
}

// A file that can never be written must not keep the Switch from committing while saving is
// forced: it waits out its retry wait, a quiet step comes, the commit runs and ends the force.
TEST_F(Step, OnTheSwitchAFileThatCannotBeWrittenLetsTheForcedCommitHappen) {
  platform_set_os_type(os_switch);
  instance_destroy(manager_id);
  manager_id = instance_create_depth(0, 0, 0, o_async_manager_object());
  m().saves_per_minute_max = 10000;
  const int commits_at_start = disk.commits;
  disk.fail_writes.insert("Game/bad.json");
  async_manager_save_string("bad", "Game/bad.json");
  async_manager_save_string("good", "Other/good.json");
  async_manager_force_save_all();
  int writes_of_bad = 0;
  int commits_after_good = -1;     // the commits made before the good file landed
  for (int i = 0; i < 600; ++i) {  // ten seconds
    step();
    for (FakeBackend::Group* g : disk.pending()) {
      for (auto& save : g->saves) writes_of_bad += save.first == "bad.json";
    }
    disk.complete_all();
    if (commits_after_good < 0 && on_disk("Other/good.json") == "good") {
      commits_after_good = disk.commits;
    }
  }
  EXPECT_EQ(on_disk("Other/good.json"), "good");
  ASSERT_GE(commits_after_good, commits_at_start);
  EXPECT_GT(disk.commits, commits_after_good);  // committed after it landed
  EXPECT_FALSE(static_cast<bool>(m().force_saving));
  // Tried again after 1, 2 and 4 seconds, never lost, and not once a frame.
  EXPECT_EQ(writes_of_bad, 4);
  EXPECT_EQ(status("Game/bad.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  EXPECT_EQ(async_manager_get_string_from_ram("Game/bad.json"), "bad");

  // Saving forced again while the file waits: it still waits; forcing the file itself does not.
  async_manager_force_save_all();
  step();
  EXPECT_EQ(status("Game/bad.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  async_manager_force_file_save("Game/bad.json");
  step();
  EXPECT_EQ(status("Game/bad.json"), CACHEFILE_STATUS::SAVING);
}

TEST_F(Step, LoadsGoAtTheNextStepTogetherWithTheirGroup) {
  disk.disk["Game/a.json"] = bytes("A");
  disk.disk["Game/b.json"] = bytes("B");
  disk.disk["Other/c.json"] = bytes("C");
  m().saves_per_minute_max = 0;  // the throttle concerns writes only
  async_manager_pause_saving();
  const Value a = async_manager_load("Game/a.json");
  const Value c = async_manager_load("Other/c.json");
  const Value b = async_manager_load("Game/b.json");
  EXPECT_TRUE(async_manager_is_loading());
  step();
  ASSERT_EQ(disk.groups.size(), 2u);
  EXPECT_EQ(disk.groups[0].loads.size(), 2u);
  EXPECT_EQ(disk.groups[1].loads.size(), 1u);
  EXPECT_EQ(m().loads_counter, Value(2));
  EXPECT_EQ(status("Game/b.json"), CACHEFILE_STATUS::LOADING);
  disk.complete_all();
  for (const Value& id : {a, b, c}) EXPECT_TRUE(async_manager_succeeded(id));
  EXPECT_EQ(async_manager_get_string_from_ram("Game/b.json"), "B");
  EXPECT_EQ(m().loads_counter, Value(5));   // two batches and three loads
  EXPECT_TRUE(async_manager_is_loading());  // until the step after the completion
  step();
  EXPECT_FALSE(async_manager_is_loading());
}

TEST_F(Step, FilesMoveBetweenTheListsAndExpire) {
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/b.json", 1);
  EXPECT_TRUE(active("Game/a.json"));
  EXPECT_FALSE(inactive("Game/a.json"));
  step_to_window();
  disk.complete_all();
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::FINISHED);
  EXPECT_TRUE(active("Game/a.json"));  // still cooling down for 0.1 s
  int frames = 0;
  while (active("Game/a.json") && frames < 100) {
    step();
    ++frames;
  }
  EXPECT_EQ(frames, 7);  // 0.1 s of cooldown, then the move one step later
  EXPECT_EQ(m().inactive_files.at(0), Value("Game/a.json"));
  EXPECT_TRUE(active("Game/b.json"));  // b rests for its own 1 s cooldown
  step(70);
  EXPECT_EQ(m().inactive_files.at(0), Value("Game/b.json"));  // the newest at the front
  // A file that becomes active again leaves the inactive list and starts its time anew.
  AsyncManagerCacheFile* a = rec("Game/a.json");
  ASSERT_NE(a, nullptr);
  EXPECT_GT(real(a->inactive_timer), 0);
  async_manager_save_string("a2", "Game/a.json");
  EXPECT_TRUE(active("Game/a.json"));
  EXPECT_FALSE(inactive("Game/a.json"));
  EXPECT_EQ(real(a->inactive_timer), 0);
  // An inactive file is dropped after more than 5 s there, its buffer freed.
  const double buffer = real(rec("Game/b.json")->buffer_contents);
  disk.dt = 4.5;
  step();
  EXPECT_NE(rec("Game/b.json"), nullptr);
  step();
  EXPECT_EQ(rec("Game/b.json"), nullptr);
  EXPECT_FALSE(inactive("Game/b.json"));
  EXPECT_FALSE(buffer_exists(buffer));
}

TEST_F(Step, FinishedOperationsArePurgedAtTheFourthStep) {
  const Value id = async_manager_save_string("a", "Game/a.json");
  EXPECT_EQ(id, Value(1));
  EXPECT_TRUE(async_manager_succeeded(id));
  EXPECT_TRUE(async_manager_has_save_operations());
  step(3);
  EXPECT_TRUE(async_manager_succeeded(id));
  step();
  EXPECT_EQ(async_manager_get_status(id), ASYNC_OPERATION_STATUS::NOT_FOUND);
  EXPECT_FALSE(async_manager_has_save_operations());
  // Ids are never handed out twice.
  EXPECT_EQ(async_manager_save_string("b", "Game/a.json"), Value(2));
}

TEST_F(Step, BrokenBookkeepingStopsTheStep) {
  async_manager_save_string("a", "Game/a.json");
  array_push(m().inactive_files, "Game/a.json");
  EXPECT_EQ(thrown([&] { as_manager([&] { m().on_step(); }); }),
            "Inactive and active file arrays are mismatched. ");
  array_pop(m().inactive_files);
  m().num_current_save_operations = 5;
  EXPECT_EQ(thrown([&] { as_manager([&] { m().on_step(); }); }),
            "Number of operations is miscalculated. ");
}

}  // namespace
