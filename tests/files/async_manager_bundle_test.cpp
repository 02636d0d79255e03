// Groups in flight and their completion: finishing the files still bound to the group, newer
// contents winning over a write in flight, loads reaching the cache, and failures that lose
// nothing.

#include "src/files/async_manager_bundle.h"

#include <gtest/gtest.h>

#include "engine/core/method.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "tests/core/log/debug_capture.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Completion = ManagerTest;

// Both saves come before the write window opens, so they leave as one group and a single pending
// entry carries the two files. The group's id ties everything together: each record holds it in
// async_id and the manager keys its bundle by it. Completion has to undo all of that, setting
// async_id back to -1 and dropping the map entry, or a finished file would still look bound.
TEST_F(Completion, ASavedGroupFinishesItsFilesAndIsReleased) {
  async_manager_save_string("a", "Game/a.json");
  async_manager_save_string("b", "Game/b.json");
  step_to_window();
  ASSERT_EQ(disk.pending().size(), 1u);
  // Copied out now, because a completed group leaves the pending list and the id is still needed
  // for the map check below.
  const double id = disk.pending()[0]->id;
  EXPECT_EQ(rec("Game/a.json")->async_id, Value(id));
  EXPECT_TRUE(async_manager_is_saving());
  disk.complete_all();
  for (const char* n : {"Game/a.json", "Game/b.json"}) {
    EXPECT_EQ(status(n), CACHEFILE_STATUS::FINISHED);
    EXPECT_EQ(rec(n)->async_id, Value(-1));
  }
  EXPECT_FALSE(ds_map_exists(m().async_id_bundles, id));
  EXPECT_EQ(on_disk("Game/b.json"), "b");
}

// The second save puts the record back to WAITING_TO_SAVE, which cuts its bond to the group in
// flight. When that group completes, the file is no longer its own, so the status stays as it is
// and a further write is made. Until then the disk holds "first" while the cache already holds
// "second".
TEST_F(Completion, NewerBytesSavedDuringAWriteWin) {
  async_manager_save_string("first", "Game/a.json");
  step_to_window();
  async_manager_save_string("second", "Game/a.json");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/a.json"), "first");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  step_to_window();
  step_to_window();
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/a.json"), "second");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::FINISHED);
}

TEST_F(Completion, ASynchronousWriteDuringAGroupIsNotUndoneByIt) {
  async_manager_save_string("older", "Game/a.json");
  step_to_window();
  async_manager_save_string("newer", "Game/a.json", 0, false, true);
  EXPECT_EQ(on_disk("Game/a.json"), "newer");
  disk.complete_all();  // the group's older bytes land after the newer ones
  EXPECT_EQ(on_disk("Game/a.json"), "older");
  // The newer bytes had reached the disk once, yet the file must still be waiting here: that is
  // what makes the manager write them again over the older ones.
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  step(60);
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/a.json"), "newer");
}

TEST_F(Completion, AFileDroppedWhileInFlightIsSkipped) {
  async_manager_save_string("a", "Game/a.json");
  step_to_window();
  // The group still names the file after its record is gone, so completion meets a name that the
  // cache does not know.
  _async_manager_cachefile_delete("Game/a.json");
  disk.complete_all();
  ASSERT_NE(rec("Game/a.json"), nullptr);  // the lookup leaves an empty record ...
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::FINISHED);
  EXPECT_EQ(rec("Game/a.json")->buffer_contents, Value(-1));
  EXPECT_TRUE(inactive("Game/a.json"));  // ... which expires like any other
}

// The group reads into buffers of its own, and the cache must end up with separate copies: the
// contents stay readable while each of the group's buffers is gone.
TEST_F(Completion, ALoadedGroupFillsTheCacheAndFreesItsBuffers) {
  disk.disk["Game/a.bin"] = bytes("AAA");
  disk.disk["Game/b.json"] = bytes("BBB");
  const Value a = async_manager_load("Game/a.bin");
  const Value b = async_manager_load("Game/b.json", true);
  step();
  ASSERT_EQ(disk.pending().size(), 1u);
  // The handles are collected before completion, since the pending entry that lists them goes away
  // with it.
  std::vector<double> group_buffers;
  for (auto& [buf, name] : disk.pending()[0]->loads) group_buffers.push_back(buf);
  disk.complete_all();
  EXPECT_TRUE(async_manager_succeeded(a));
  EXPECT_EQ(contents_of(async_manager_get_loaded_buffer(a)), "AAA");
  EXPECT_EQ(async_manager_get_loaded_string(b), "BBB");
  EXPECT_EQ(status("Game/a.bin"), CACHEFILE_STATUS::FINISHED);
  for (double buf : group_buffers) EXPECT_FALSE(buffer_exists(buf));
}

TEST_F(Completion, UnknownGroupsAndEventsWithoutStatusChangeNoFile) {
  async_manager_save_string("a", "Game/a.json");
  step_to_window();
  const double id = disk.pending()[0]->id;
  // No bundle is registered under 999, so even a successful status must leave the file alone.
  as_manager([&] { m().async_completed(struct_create({{"id", 999}, {"status", true}})); });
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::SAVING);
  // The id is right this time but there is no status. The files are not touched, yet the bundle is
  // released, so no later event with this id can finish the file.
  as_manager([&] { m().async_completed(struct_create({{"id", id}})); });
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::SAVING);
  EXPECT_FALSE(ds_map_exists(m().async_id_bundles, id));
}

TEST_F(Completion, BundleRecordsCheckTheirUse) {
  const Value bundle = _async_manager_prepare_async_bundle(false);
  const Value buf = _async_manager_async_bundle_add_file(bundle, "f");
  EXPECT_TRUE(buffer_exists(real(buf)));
  // A name may be added to a bundle only once; a second buffer for "f" is refused by the
  // assertion.
  EXPECT_EQ(thrown([&] { _async_manager_async_bundle_add_file(bundle, "f"); }),
            "Error: Assertion failed.");
  EXPECT_EQ(thrown([] { _async_manager_async_bundle_add_file(5, "f"); }),
            "Async data struct doesn't exist.");
  // The shared cleanup frees what the bundle made.
  const Value cleanup = static_get(bundle).get("cleanup");
  // The cleanup is a static shared by bundles and not tied to one of them, so method() has to bind
  // it to this bundle before the call.
  ASSERT_TRUE(is_method(cleanup));
  method_call(method(bundle, cleanup), {});
  EXPECT_FALSE(buffer_exists(real(buf)));
  EXPECT_EQ(array_length(bundle.get("file_names")), 0);
  // An empty bundle registers nothing; releasing an unknown id does nothing.
  _async_manager_finalize_async_bundle(_async_manager_prepare_async_bundle(true), 5);
  EXPECT_FALSE(ds_map_exists(m().async_id_bundles, 5));
  _async_manager_purge_async_bundle(5);
}

TEST_F(Completion, AFailedWriteKeepsTheBytesAndTriesAgainLater) {
  DebugCapture capture;
  async_manager_save_string("precious", "Game/a.json");
  step_to_window();
  // Only this one write is made to fail. The record must keep its bytes, return to waiting and be
  // listed among the failed writes, as the cache now has the only copy.
  disk.complete(*disk.pending()[0], false);
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  EXPECT_EQ(async_manager_get_string_from_ram("Game/a.json"), "precious");
  EXPECT_EQ(string(async_manager_failed_writes()), "[ \"Game/a.json\" ]");
  EXPECT_EQ(rec("Game/a.json")->save_cooldown_timer, Value(1));
  // The retry waits out its backoff, and a second failure doubles it.
  step(59);
  // After 59 steps a timer of 1 still holds the file back; the write is issued only by the window
  // after it.
  EXPECT_EQ(disk.pending().size(), 0u);
  step_to_window();
  ASSERT_EQ(disk.pending().size(), 1u);
  disk.complete(*disk.pending()[0], false);
  EXPECT_EQ(rec("Game/a.json")->save_cooldown_timer, Value(2));
  // 150 steps cover both the doubled timer of 2 and the wait for the next window.
  step(150);
  ASSERT_EQ(disk.pending().size(), 1u);
  disk.complete_all();
  EXPECT_EQ(on_disk("Game/a.json"), "precious");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::FINISHED);
  // One successful write is enough to take the name off the failed list again.
  EXPECT_EQ(array_length(async_manager_failed_writes()), 0);
  bool logged = false;
  // Every captured line is searched for part of the message, so neither its place in the log nor
  // the text around it matters.
  for (const std::string& line : capture.lines) {
    logged |= echo_message(line).find("could not be written: disk full") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

TEST_F(Completion, AFailedReadGroupReadsEachFileAndFailsOnlyTheUnreadable) {
  disk.disk["Game/a.json"] = bytes("A");
  disk.disk["Game/b.json"] = bytes("B");
  const Value a = async_manager_load("Game/a.json", true);
  const Value b = async_manager_load("Game/b.json", true);
  step();
  // Set while the group is already in flight, so the failure strikes a group of two files. The
  // readable one must still be served, and only "b" may fail.
  disk.fail_reads.insert("Game/b.json");
  disk.complete_all();
  EXPECT_TRUE(async_manager_succeeded(a));
  EXPECT_EQ(async_manager_get_loaded_string(a), "A");
  EXPECT_TRUE(async_manager_failed(b));
  EXPECT_FALSE(async_manager_file_in_ram("Game/b.json"));
  // FINISHED means that nothing is left to do for the record, not that the read worked; the
  // failure is told by the operation alone.
  EXPECT_EQ(status("Game/b.json"), CACHEFILE_STATUS::FINISHED);
}

TEST_F(Completion, XboxEchoesTheErrorOfAFailedGroupNobodyWaitsFor) {
  PLATFORM_TEST_MODE = 7;
  async_manager_save_string("a", "Game/a.json");
  step_to_window();
  async_manager_save_string("b", "Game/a.json");  // unbinds the file
  // Capturing starts just before the failure, so lines from the saves above cannot be taken for
  // the error.
  DebugCapture capture;
  disk.complete(*disk.pending()[0], false, "0x8007");
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_EQ(echo_message(capture.lines.back()), "Xbox error code: 0x8007 ");
}

}  // namespace
