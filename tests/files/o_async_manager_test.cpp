/*
 * Checks the async manager instance: the state and limits it starts with, what it does when it is
 * destroyed, and how the free functions answer when there is none. The limits are chosen at
 * creation, so a test sets the platform first and then remakes the manager. Ending the manager
 * also does work, writing out waiting saves and, on the real Switch system, committing them, which
 * the tests follow through the fixture's disk.
 */
#include "src/files/o_async_manager.h"

#include <gtest/gtest.h>

#include "engine/core/method.h"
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

class ManagerObject : public ManagerTest {
 protected:
  // A manager made afresh under the platform as the test set it up.
  o_async_manager& remake() {
    // The id may already be dead, as in the ending test, which destroys the manager before calling
    // this. That second destroy must do nothing, since the test counts exactly one commit.
    instance_destroy(manager_id);
    manager_id = instance_create_depth(0, 0, 0, o_async_manager_object());
    return m();
  }
};

TEST_F(ManagerObject, StartsEmptyWithItsLimits) {
  o_async_manager& a = remake();
  EXPECT_EQ(a.depth, -1000);
  EXPECT_TRUE(a.persistent);
  EXPECT_EQ(struct_names_count(a.file_cache), 0);
  EXPECT_EQ(ds_map_size(a.operations_lookup), 0);
  // The counter holds the last id given out: it starts at 0 and the first operation made below
  // gets 1.
  EXPECT_EQ(a.next_operation_id, Value(0));
  // Comparing the whole array as text checks the order of the names as well as their wording.
  EXPECT_EQ(string(a.cachefile_status_names),
            "[ \"Finished\",\"Waiting to Save\",\"Needs Load\",\"Saving\",\"Loading\" ]");
  EXPECT_EQ(a.save_frontload_maxcool, Value(0.1));
  EXPECT_EQ(a.save_commit_size_per_minute_max, Value(4096000));
  for (const char* method_name :
       {"_async_manager_increment_save_counter", "_async_manager_create_operation",
        "_async_manager_cachefile_can_save", "_async_manager_update_saves_per_minute",
        "_async_manager_cachefile_set_active", "_async_manager_update_active_files",
        "_async_manager_cleanup_finished_operations"}) {
    EXPECT_TRUE(is_method(a.get(method_name))) << method_name;
  }
  // The bound methods act on the manager.
  method_call(a.get("_async_manager_increment_save_counter"), {});
  EXPECT_EQ(a.saves_counter, Value(1));
  const Value args[] = {true, "f"};
  const Value id = method_call(a.get("_async_manager_create_operation"), args);
  EXPECT_EQ(id, Value(1));
  EXPECT_EQ(async_manager_get_operation_filepath(id), "f");
}

TEST_F(ManagerObject, LimitsFollowThePlatform) {
  struct Case {
    double test_mode;
    Value real_os;
    double maxtime, throttle;
  };
  // Either test mode 6 or a real Switch gives the longer cache time of 90 and the limit of 20
  // saves, while mode 7 changes nothing. Elsewhere the save limit depends on debug_mode(), so the
  // table asks it and holds in both cases.
  const Case cases[] = {
      {0, undefined, 5, debug_mode() ? 20.0 : 10000.0},
      {6, undefined, 90, 20},
      {7, undefined, 5, debug_mode() ? 20.0 : 10000.0},
      {0, os_switch, 90, 20},
  };
  for (const Case& c : cases) {
    // Both platform settings are written for each row, so none carries over from the row before,
    // and both must be in place before the manager is remade.
    PLATFORM_TEST_MODE = c.test_mode;
    platform_set_os_type(c.real_os);
    o_async_manager& a = remake();
    EXPECT_EQ(a.file_cache_maxtime, Value(c.maxtime)) << c.test_mode;
    EXPECT_EQ(a.saves_per_minute_max, Value(c.throttle)) << c.test_mode;
  }
}

TEST_F(ManagerObject, EndingCommitsOnlyOnTheSwitchItselfAndWritesWhatWaits) {
  // Test mode 6 only imitates the Switch: it changes the limits, but ending the manager makes no
  // commit.
  PLATFORM_TEST_MODE = 6;
  instance_destroy(manager_id);
  EXPECT_EQ(disk.commits, 0);
  PLATFORM_TEST_MODE = 0;
  platform_set_os_type(os_switch);
  o_async_manager& a = remake();
  // Lifts the Switch's limit of 20 saves a minute, so that it plays no part in this test.
  a.saves_per_minute_max = 10000;
  // With 5 as the last argument the text stays waiting in the manager, so the next check finds no
  // file and only the destroy can write it.
  async_manager_save_string("{\"gold\":3}", "Game/run.json", 5);
  EXPECT_EQ(on_disk("Game/run.json"), "<none>");
  // The capture starts after the save, so its first line comes from the destroy.
  DebugCapture capture;
  instance_destroy(manager_id);
  EXPECT_EQ(disk.commits, 1);
  EXPECT_EQ(on_disk("Game/run.json"), "{\"gold\":3}");
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_EQ(echo_message(capture.lines.front()), "Async manager destroyed. ");
  EXPECT_EQ(async_manager_get(), nullptr);
}

TEST_F(ManagerObject, WithoutAManagerQueriesAnswerNoAndChangesAreFatal) {
  instance_destroy(manager_id);
  EXPECT_EQ(async_manager_get(), nullptr);
  EXPECT_FALSE(async_manager_is_saving());
  EXPECT_FALSE(async_manager_has_save_operations());
  EXPECT_FALSE(async_manager_is_loading());
  EXPECT_FALSE(async_manager_has_load_operations());
  EXPECT_FALSE(async_manager_force_file_save("a"));
  EXPECT_FALSE(async_manager_file_in_ram("a"));
  EXPECT_EQ(async_manager_get_string_from_ram("a"), "");
  // The answer for no buffer is -1, not undefined, so a caller has to test for that number.
  EXPECT_EQ(async_manager_get_buffer_from_ram("a"), Value(-1));
  EXPECT_EQ(async_manager_get_status(1), ASYNC_OPERATION_STATUS::NOT_FOUND);
  EXPECT_TRUE(async_manager_operation_exists(1).is_undefined());
  EXPECT_EQ(async_manager_get_operation_filepath(1), "");
  EXPECT_TRUE(_async_manager_cachefile_get("a").is_undefined());
  const double b = buffer_of("x");
  // The wording differs between functions, some saying "No async manager." and others the longer
  // text, so each is compared exactly.
  EXPECT_EQ(thrown([&] { async_manager_save_buffer(b, "a"); }),
            "No async manager object instantiated.");
  EXPECT_EQ(thrown([&] { async_manager_save_string("x", "a"); }), "No async manager.");
  EXPECT_EQ(thrown([&] { async_manager_load("a"); }), "No async manager object instantiated.");
  EXPECT_EQ(thrown([&] { _async_manager_cachefile_set_file_contents("a", b); }),
            "No async manager.");
  // These two throw as well, although _async_manager_cachefile_get answers undefined in the same
  // state.
  EXPECT_EQ(thrown([] { _async_manager_cachefile_is_string("a"); }), "No async manager.");
  EXPECT_EQ(thrown([] { _async_manager_cachefile_get_file_contents("a"); }), "No async manager.");
  // The calls that were handed the buffer threw, so it is still the test's to delete.
  buffer_delete(b);
}

}  // namespace
