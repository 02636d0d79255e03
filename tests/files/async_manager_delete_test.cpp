/*
 * Checks the ways a file leaves the manager: deletion from disk, purging one operation, dropping a
 * record, emptying the cache and forgetting a copy in RAM. The tests set up saves and loads,
 * remove them, then look at the fake disk and at the manager's records, lists and counters. Groups
 * complete only on request, which lets a test delete a file while its write is still under way.
 */
#include "src/files/async_manager_delete.h"

#include <gtest/gtest.h>

#include "engine/io/environment.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "tests/core/log/debug_capture.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Deleting = ManagerTest;

// Leaves out the purge lines, which are echoed in debug runs only, so the expected lists hold for
// both kinds of run.
std::vector<std::string> messages(const DebugCapture& c) {
  std::vector<std::string> out;
  for (const std::string& line : c.lines) {
    const std::string msg = echo_message(line);
    if (msg.rfind("Purging", 0) != 0) out.push_back(msg);
  }
  return out;
}

TEST_F(Deleting, AWaitingSaveIsDroppedAndAPendingLoadPurged) {
  disk.disk["Game/b.json"] = bytes("B");
  const Value save = async_manager_save_string("a", "Game/a.json");
  const Value load = async_manager_load("Game/b.json");
  async_manager_delete_file("Game/a.json");
  async_manager_delete_file("Game/b.json");
  EXPECT_FALSE(active("Game/a.json"));
  EXPECT_FALSE(inactive("Game/a.json"));
  EXPECT_EQ(async_manager_get_status(load), ASYNC_OPERATION_STATUS::NOT_FOUND);
  EXPECT_TRUE(async_manager_succeeded(save));  // it had succeeded in the save call
  EXPECT_EQ(m().num_current_load_operations, Value(0));
  // One second of frames: no group may open, since neither the save nor the load is left to start.
  step(60);
  EXPECT_TRUE(disk.groups.empty());
  EXPECT_TRUE(disk.disk.empty());
  // Purging the save operation left an empty record for the name.
  ASSERT_NE(rec("Game/a.json"), nullptr);
  EXPECT_FALSE(async_manager_file_in_ram("Game/a.json"));
}

TEST_F(Deleting, BothDiskNamesGoAndEachIsReported) {
  struct Case {
    std::vector<std::string> on_disk;
    std::string name;
    std::vector<std::string> said;
  };
  // A bare name can lie on disk both as it is and under default/, so up to two files go; a name
  // with a folder has a single place.
  const Case cases[] = {
      {{}, "Game/ram.json", {"  File not found for deletion. "}},
      {{"default/s.json"}, "s.json", {"  Deleted: default/s.json "}},
      {{"s.json", "default/s.json"},
       "s.json",
       {"  Deleted: s.json ", "  Deleted: default/s.json "}},
      {{"Game/g.json"}, "Game/g.json", {"  Deleted: Game/g.json "}},
  };
  for (const Case& c : cases) {
    for (const std::string& p : c.on_disk) disk.disk[p] = bytes("x");
    DebugCapture capture;
    async_manager_delete_file(c.name);
    EXPECT_EQ(messages(capture), c.said) << c.name;
    // An empty disk here also gives the next case a fresh start.
    EXPECT_TRUE(disk.disk.empty()) << c.name;
  }
  // Deleting a name never saved or loaded makes no record.
  EXPECT_EQ(rec("Game/never.json"), nullptr);
}

TEST_F(Deleting, IncludedFilesAndRefusedNamesAreNeverDeleted) {
  disk.disk["credits.json"] = bytes("c");
  // Included files are on disk but outside the save area, so the delete must not touch them.
  disk.included.insert("credits.json");
  async_manager_delete_file("credits.json");
  async_manager_delete_file("../credits.json");
  EXPECT_EQ(on_disk("credits.json"), "c");
}

TEST_F(Deleting, PurgingAPendingLoadLeavesTheFileToBeRead) {
  disk.disk["Game/a.json"] = bytes("A");
  const Value id = async_manager_load("Game/a.json");
  async_manager_purge_operation(id);
  async_manager_purge_operation(id);  // twice: the counts drop once
  EXPECT_EQ(m().num_current_load_operations, Value(0));
  EXPECT_EQ(async_manager_get_status(id), ASYNC_OPERATION_STATUS::NOT_FOUND);
  // The purge ends the operation, not the need for the file: the record still asks for a load, and
  // the next step starts it.
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::NEEDS_LOAD);
  step();
  disk.complete_all();
  EXPECT_TRUE(async_manager_file_in_ram("Game/a.json"));
}

TEST_F(Deleting, PurgesAreEchoedInDebugRunsOnly) {
  const Value id = _async_manager_create_operation(false, "f");
  DebugCapture capture;
  async_manager_purge_operation(id);
  bool echoed = false;
  for (const std::string& line : capture.lines) {
    echoed |= echo_message(line).rfind("Purging async operation:", 0) == 0;
  }
  // Compared with debug_mode() so that the test holds in either kind of run.
  EXPECT_EQ(echoed, debug_mode());
}

TEST_F(Deleting, DroppingARecordPurgesAllItsOperationsAndFreesItsBuffer) {
  async_manager_save_string("a", "f");
  // The buffer number is read first, because the record that holds it is gone after the delete.
  const double buffer = real(rec("f")->buffer_contents);
  for (int i = 0; i < 3; ++i) _async_manager_create_operation(false, "f");
  _async_manager_cachefile_delete("f");
  EXPECT_FALSE(buffer_exists(buffer));
  EXPECT_EQ(m().num_current_load_operations, Value(0));
  EXPECT_FALSE(active("f"));
  EXPECT_FALSE(inactive("f"));
}

TEST_F(Deleting, EmptyingTheCacheWritesWhatWaitsFirst) {
  disk.disk["Game/l.json"] = bytes("L");
  async_manager_save_string("w", "Game/w.json");
  async_manager_load("Game/l.json", true, true);
  disk.fail_writes.insert("Game/stuck.json");
  async_manager_save_string("s", "Game/stuck.json");
  // Emptying tries to write the waiting files first; a failed write keeps its record, so the
  // contents are not lost.
  _async_manager_cachefile_clear_all();
  EXPECT_EQ(on_disk("Game/w.json"), "w");
  // Only the file that could not be written stays, still waiting.
  EXPECT_EQ(struct_names_count(m().file_cache), 1);
  EXPECT_EQ(status("Game/stuck.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  disk.fail_writes.clear();
  _async_manager_cachefile_clear_all();
  EXPECT_EQ(struct_names_count(m().file_cache), 0);
  // Lengths are never negative, so a sum of 0 means both lists are empty.
  EXPECT_EQ(array_length(m().active_files) + array_length(m().inactive_files), 0);
  EXPECT_EQ(on_disk("Game/stuck.json"), "s");
}

TEST_F(Deleting, ForgettingDropsASettledCopyAndKeepsOneNewerThanTheDisk) {
  // A file rewritten past the manager: the copy in RAM is older than the disk until forgotten.
  disk.disk["Game/c.json"] = bytes("old");
  EXPECT_EQ(async_manager_load_sync("Game/c.json", true), Value("old"));
  disk.disk["Game/c.json"] = bytes("new");
  EXPECT_EQ(async_manager_load_sync("Game/c.json", true), Value("old"));
  EXPECT_TRUE(async_manager_forget_file("Game/c.json"));
  EXPECT_FALSE(async_manager_file_in_ram("Game/c.json"));
  EXPECT_EQ(on_disk("Game/c.json"), "new");
  EXPECT_EQ(async_manager_load_sync("Game/c.json", true), Value("new"));
  // Contents that wait to be written are newer than the disk: they stay and are written.
  async_manager_save_string("mine", "Game/a.json");
  // False means the copy was kept: it is not on disk yet, and dropping it would lose the save.
  EXPECT_FALSE(async_manager_forget_file("Game/a.json"));
  EXPECT_EQ(async_manager_get_string_from_ram("Game/a.json"), "mine");
  step(120);
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/a.json"), "mine");
  // A name never loaded makes no record.
  EXPECT_TRUE(async_manager_forget_file("Game/never.json"));
  EXPECT_EQ(rec("Game/never.json"), nullptr);
}

TEST_F(Deleting, AWriteInFlightDoesNotBringADeletedFileBack) {
  async_manager_save_string("a", "Game/a.json");
  // The window opens a group that already holds the bytes, so the delete that follows finds
  // nothing on disk and has to take effect again when the write lands.
  step_to_window();
  async_manager_delete_file("Game/a.json");
  EXPECT_FALSE(async_manager_file_exists("Game/a.json"));
  disk.complete_all();                          // the late write lands ...
  EXPECT_EQ(on_disk("Game/a.json"), "<none>");  // ... and goes again
  EXPECT_FALSE(async_manager_file_exists("Game/a.json"));

  // Saved anew after the delete, the file stays.
  async_manager_save_string("b", "Game/b.json");
  step_to_window();
  async_manager_delete_file("Game/b.json");
  // The new save overrides the delete. The first group still carries "b"; the frames after it let
  // a second group start, which lands "b2".
  async_manager_save_string("b2", "Game/b.json");
  disk.complete_all();
  step(60);
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/b.json"), "b2");
}

}  // namespace
