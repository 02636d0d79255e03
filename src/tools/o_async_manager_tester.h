#pragma once
// The file manager's end-to-end self-test: one run over files under "AsyncTester/", a few
// seconds of real time long. It saves two buffers and two texts asynchronously and checks they
// reached the disk, loads them back from disk and again from the RAM cache and compares them,
// copies the big text, saves the big buffer a hundred times in a row (the save cooldown must
// absorb the burst), throttles writes to ten a minute and forces everything pending out, then
// deletes every file it wrote. It drives the manager through its operations only and reads the
// manager's bookkeeping (counters, operations, cache, active files) to check the exact counts.
//
// Every check is an assertion: the first that fails raises its message and ends the run. When
// all pass it shows the toast "Async tester: All tests passed.", tells the test runner through
// vantor_test_resolve and goes. While it lives the manager's overlay is on; when it goes the
// overlay and the write throttle are put back as they were.

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_async_manager_tester : public engine::Instance {
 public:
  engine::Value starting_debug_display = false;
  engine::Value starting_saves_per_minute_max = 1000;
  engine::Value state = "initialize";
  engine::Value state_timer = 0;  // seconds of real time in the current state
  engine::Value state_triggers;   // one-shot blocks already run in the current state
  engine::Value reference_files;  // file name -> {filename, contents (text or buffer)}
  engine::Value fname_big_buffer = "AsyncTester/bigbuffer_test";
  engine::Value fname_small_buffer = "AsyncTester/smallbuffer_test";
  engine::Value fname_big_string = "AsyncTester/bigstring_test";
  engine::Value fname_small_string = "AsyncTester/smallstring_test";
  engine::Value fname_big_string_copy = "AsyncTester/bigstring_copy";
  engine::Value all_reference_files;  // the two buffers and the two texts
  engine::Value files_to_cleanup;     // every file written
  engine::Value copier = engine::noone;

  void on_create() override;
  void on_step() override;
  void on_destroy() override;
  void on_clean_up() override;

  // Enters a state: its timer and triggers start afresh.
  void state_set(const engine::Value& next);
  // True the first time it is asked with the name in the current state.
  bool state_trigger(const engine::Value& name);
  // The file's reference contents (a text, or a buffer the tester then owns).
  void reference_file_set_contents(const engine::Value& name, const engine::Value& contents);
  // Deletes the file's reference buffer, leaving "" in its place; a text stays.
  void reference_file_clear_contents(const engine::Value& name);
  // Saves the file's reference contents through the manager; the operation id. A name without
  // a reference is a fatal error.
  engine::Value _reference_file_save_contents(const engine::Value& name,
                                              const engine::Value& cooldown,
                                              const engine::Value& force,
                                              const engine::Value& sync);
  // The checks of the manager's bookkeeping, on every manager instance.
  void _async_tester_verify_saves_counter(double expected) const;
  void _async_tester_verify_loads_counter(double expected) const;
  void _async_tester_verify_num_operations(double expected) const;
  void _async_tester_verify_files_in_cache(double expected) const;
  void _async_tester_verify_active_files(double expected) const;
  // The cached contents of the file against its reference.
  void _async_tester_verify_cached_file_contents(const engine::Value& name) const;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_async_manager_tester_register();
// The registered object; the engine's error before o_async_manager_tester_register has run.
engine::Value o_async_manager_tester_object();

}  // namespace skirmada
