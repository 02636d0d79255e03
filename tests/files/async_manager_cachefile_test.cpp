// Cache records: the lookup, statuses and their side effects, operations bound to files, the
// contents with their MD5 check, the text form, cooldowns, the force flag and the load tally.

#include <gtest/gtest.h>

#include "engine/io/environment.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "tests/files/async_manager_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using CacheFile = ManagerTest;

// Loads and saves draw their ids from one sequence that starts at 1, so the save after the first
// load gets 2. The two kinds are still tallied apart.
TEST_F(CacheFile, OperationsGetIdsInOrderAndCreateInactiveRecords) {
  disk.disk["Game/a.json"] = bytes("A");
  const Value load = async_manager_load("Game/a.json");
  const Value save = _async_manager_create_operation(true, "Game/new.json");
  EXPECT_EQ(load, Value(1));
  EXPECT_EQ(save, Value(2));
  EXPECT_EQ(m().num_current_load_operations, Value(1));
  EXPECT_EQ(m().num_current_save_operations, Value(1));
  EXPECT_EQ(array_last(m().inactive_files), Value("Game/new.json"));
  EXPECT_EQ(status("Game/new.json"), CACHEFILE_STATUS::FINISHED);
  // Each record belongs to exactly one of the two lists, so their lengths add up to the number of
  // records, here 2. A name in both lists or in neither would break the sum.
  EXPECT_EQ(array_length(m().active_files) + array_length(m().inactive_files),
            struct_names_count(m().file_cache));
  EXPECT_EQ(string(rec("Game/new.json")->operation_ids), "[ 2 ]");
}

TEST_F(CacheFile, StatusChangesAndTheirSideEffects) {
  // This operation stays pending on purpose, to show which status changes finish it and which
  // leave it alone.
  const Value id = _async_manager_create_operation(false, "f");
  // The same status changes nothing: the file is not even activated.
  _async_manager_cachefile_set_status("f", CACHEFILE_STATUS::FINISHED);
  EXPECT_TRUE(inactive("f"));
  EXPECT_EQ(async_manager_get_status(id), ASYNC_OPERATION_STATUS::IN_PROGRESS);
  // NEEDS_LOAD activates and flags loading, but leaves the operation pending.
  _async_manager_cachefile_set_status("f", CACHEFILE_STATUS::NEEDS_LOAD);
  EXPECT_TRUE(active("f"));
  EXPECT_FALSE(inactive("f"));
  EXPECT_TRUE(static_cast<bool>(m().actively_loading));
  EXPECT_EQ(async_manager_get_status(id), ASYNC_OPERATION_STATUS::IN_PROGRESS);
  // SAVING keeps the group bond; WAITING_TO_SAVE cuts it and finishes pending operations.
  _async_manager_cachefile_set_status("f", CACHEFILE_STATUS::SAVING);
  // The bond is set by hand once the file is SAVING. Setting SAVING again must leave the 7 in
  // place, while the move to WAITING_TO_SAVE must put it back to -1.
  rec("f")->async_id = 7;
  _async_manager_cachefile_set_status("f", CACHEFILE_STATUS::SAVING);
  EXPECT_EQ(rec("f")->async_id, Value(7));
  EXPECT_TRUE(static_cast<bool>(m().actively_saving));
  _async_manager_cachefile_set_status("f", CACHEFILE_STATUS::WAITING_TO_SAVE);
  EXPECT_EQ(rec("f")->async_id, Value(-1));
  EXPECT_TRUE(async_manager_succeeded(id));
  // Finished operations are also taken off the record, so a later status change cannot finish them
  // twice.
  EXPECT_EQ(array_length(rec("f")->operation_ids), 0);
  // Marking an active file active again keeps its place.
  _async_manager_cachefile_get("g");
  // "g" joins the list behind "f". Marking "f" again must not move it to the end, so the expected
  // order is still f, g.
  _async_manager_cachefile_set_active("g");
  _async_manager_cachefile_set_active("f");
  EXPECT_EQ(string(m().active_files), "[ \"f\",\"g\" ]");
  // A name without a record fails the assertion and changes neither list.
  EXPECT_EQ(thrown([] { _async_manager_cachefile_set_active("nobody"); }),
            "Error: Assertion failed.");
  EXPECT_EQ(array_length(m().active_files), 2);
}

TEST_F(CacheFile, AFinalStatusIsSetOnce) {
  const Value id = _async_manager_create_operation(false, "f");
  _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::SUCCEEDED);
  Value op = _async_manager_get_operation(id);
  // A timer altered by hand makes a repeated status visible: if the second call counted, the timer
  // would start over and id 1 would stand twice in finished_operations.
  op.set("timer", 0.03);
  _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::SUCCEEDED);
  EXPECT_EQ(op.get("timer"), Value(0.03));  // not reset
  EXPECT_EQ(string(m().finished_operations), "[ 1 ]");
  _async_manager_set_operation_status(99, ASYNC_OPERATION_STATUS::FAILED);  // unknown: nothing
  EXPECT_EQ(string(m().finished_operations), "[ 1 ]");
  EXPECT_EQ(thrown([] { _async_manager_get_operation(99); }), "Error: Assertion failed.");
}

TEST_F(CacheFile, IdenticalBytesScheduleNothingButStillCountAndSucceed) {
  const double b = buffer_of("same");
  const Value first = async_manager_save_buffer(b, "Game/a.bin");
  AsyncManagerCacheFile* r = rec("Game/a.bin");
  // The handle is kept, not the bytes: comparing handles later tells whether the cache replaced
  // its buffer, which equal bytes could not show.
  const Value cached = r->buffer_contents;
  EXPECT_TRUE(async_manager_succeeded(first));
  step_to_window();
  disk.complete_all();
  ASSERT_EQ(status("Game/a.bin"), CACHEFILE_STATUS::FINISHED);
  const Value second = async_manager_save_buffer(b, "Game/a.bin");
  EXPECT_TRUE(async_manager_succeeded(second));
  EXPECT_EQ(r->buffer_contents, cached);
  EXPECT_EQ(status("Game/a.bin"), CACHEFILE_STATUS::FINISHED);
  // The tally counts calls, not writes: two saves were asked for, but only one group ever reached
  // the disk.
  EXPECT_EQ(ds_map_find_value(m().file_save_calls, "Game/a.bin"), Value(2));
  step(60);
  EXPECT_EQ(disk.groups.size(), 1u);
  // The same bytes with the text flag newly set are taken in.
  _async_manager_cachefile_set_file_contents("Game/a.bin", b, true);
  // Equal bytes are not enough to skip the work when the text flag changes. The record gets a new
  // buffer and its string form, and the file is due for saving again.
  EXPECT_NE(r->buffer_contents, cached);
  EXPECT_EQ(r->string_contents, Value("same"));
  EXPECT_EQ(status("Game/a.bin"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  // A load always replaces the contents and counts.
  const Value before = r->buffer_contents;
  _async_manager_cachefile_set_file_contents("Game/a.bin", b, undefined, false);
  EXPECT_NE(r->buffer_contents, before);
  // Replacing the contents must free the old buffer, or each load would leave one behind.
  EXPECT_FALSE(buffer_exists(real(before)));
  // The load also ends the wait to save that the call with the text flag had started.
  EXPECT_EQ(status("Game/a.bin"), CACHEFILE_STATUS::FINISHED);
  // Both tallies stand at 1 because the saves before it do not count as loads.
  EXPECT_EQ(r->loads_counter, Value(1));
  EXPECT_EQ(m().loads_counter, Value(1));
  buffer_delete(b);
}

TEST_F(CacheFile, NewBytesDuringARead) {
  disk.disk["Game/a.json"] = bytes("old");
  const Value load = async_manager_load("Game/a.json", true);
  step();
  ASSERT_EQ(status("Game/a.json"), CACHEFILE_STATUS::LOADING);
  // The save answers the pending load at once: the operation succeeds and yields "new", although
  // nothing has been read yet. It also cuts the bond to the read group, which is why the late
  // "old" cannot overwrite the newer contents.
  async_manager_save_string("new", "Game/a.json");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
  EXPECT_EQ(rec("Game/a.json")->async_id, Value(-1));
  EXPECT_TRUE(async_manager_succeeded(load));
  EXPECT_EQ(async_manager_get_loaded_string(load), "new");
  disk.complete_all();  // the late read is discarded
  EXPECT_EQ(async_manager_get_string_from_ram("Game/a.json"), "new");
  EXPECT_EQ(status("Game/a.json"), CACHEFILE_STATUS::WAITING_TO_SAVE);
}

// Setting a cooldown records it as the maximum and then adjusts the timer. A timer at rest takes
// the front-load, so {0, 5, 0.1} gives 0.1; a running one takes the smaller of itself and the
// cooldown, so 3 against 1 gives 1 and 3 against 5 stays 3.
TEST_F(CacheFile, CooldownsAreFrontLoadedAndOnlyEverShortened) {
  struct Case {
    double timer, cooldown, frontload;
    double timer_after, max_after;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0},      // nothing to do
      {0, 5, 0.1, 0.1, 5},  // a resting file waits the front-load
      {3, 1, 0.1, 1, 1},    // a running timer is cut down ...
      {3, 5, 0.1, 3, 5},    // ... never lengthened
  };
  for (const Case& c : cases) {
    // The lookup creates the record on the first pass, so it has to come before rec("f") is used.
    // Timer and maximum are both set afresh, so no case inherits from the one before.
    _async_manager_cachefile_get("f").set("save_cooldown_timer", c.timer);
    rec("f")->save_cooldown_maxtime = 0;
    _async_manager_cachefile_set_cooldown("f", c.cooldown, c.frontload);
    EXPECT_EQ(rec("f")->save_cooldown_timer, Value(c.timer_after)) << c.timer << " " << c.cooldown;
    EXPECT_EQ(rec("f")->save_cooldown_maxtime, Value(c.max_after)) << c.timer << " " << c.cooldown;
  }
  // The last case leaves a timer of 3 and a maximum of 5. This call is the one that may lengthen a
  // running timer, taking it from 3 to 5.
  _async_manager_cachefile_set_cooldown_to_max("f");
  EXPECT_EQ(rec("f")->save_cooldown_timer, Value(5));
  EXPECT_TRUE(static_cast<bool>(_async_manager_file_save_is_on_cooldown("f")));
}

TEST_F(CacheFile, ForceOnlyTakesOnAWaitingFile) {
  _async_manager_cachefile_get("f");
  // A force asked for in these statuses is dropped, not remembered: the flag is still unset after
  // the loop and has to be requested again once the file is waiting.
  for (const Value& s : {CACHEFILE_STATUS::FINISHED, CACHEFILE_STATUS::SAVING}) {
    _async_manager_cachefile_set_status("f", s);
    _async_manager_cachefile_set_force("f");
    EXPECT_FALSE(static_cast<bool>(rec("f")->force_saving));
  }
  _async_manager_cachefile_set_status("f", CACHEFILE_STATUS::WAITING_TO_SAVE);
  EXPECT_TRUE(async_manager_force_file_save("f"));
  EXPECT_TRUE(static_cast<bool>(rec("f")->force_saving));
}

TEST_F(CacheFile, QuestionsAboutAnUncachedFileMakeAnEmptyRecord) {
  EXPECT_EQ(string(_async_manager_cachefile_get_file_contents("t", true)), "");
  // Asking for the contents as text marks the new record as text. "v" is only asked whether it is
  // text, so it keeps the default and answers no.
  EXPECT_TRUE(_async_manager_cachefile_is_string("t"));
  EXPECT_FALSE(static_cast<bool>(_async_manager_file_save_is_on_cooldown("u")));
  EXPECT_FALSE(_async_manager_cachefile_is_string("v"));
  for (const char* n : {"t", "u", "v"}) {
    EXPECT_EQ(status(n), CACHEFILE_STATUS::FINISHED);
    EXPECT_EQ(rec(n)->buffer_contents, Value(-1));
  }
  // The new records stay inactive, in the order in which they were first asked about.
  EXPECT_EQ(string(m().inactive_files), "[ \"t\",\"u\",\"v\" ]");
}

TEST_F(CacheFile, TheLoadTallyCountsGroupsOnlyInDebugRuns) {
  disk.disk["Game/a.json"] = bytes("A");
  async_manager_load_sync("Game/a.json");
  EXPECT_EQ(m().loads_counter, Value(1));
  EXPECT_EQ(rec("Game/a.json")->loads_counter, Value(1));
  // The counters above rise in any run, but the tally by directory is kept only in debug runs. Its
  // key is the directory of the path, "Game", and its priority the number of loads from there.
  if (debug_mode()) {
    EXPECT_EQ(ds_priority_find_priority(m().async_load_directories, "Game"), Value(1));
  } else {
    EXPECT_TRUE(ds_priority_empty(m().async_load_directories));
  }
}

}  // namespace
