/*
 * Runs a state machine, one state per step, that puts the file manager through saving, loading,
 * copying, cooldown and throttling. on_create records the manager's settings and prepares
 * reference contents, on_step requests work and waits for it over many steps, and on_destroy and
 * on_clean_up restore the settings and free the buffers. Most states request their work once
 * behind state_trigger, then poll the manager or state_timer before checking and calling
 * state_set. The expected counts build on each other from the reset in "initialize", so adding,
 * dropping or reordering a save or load changes the numbers in later states.
 */
#include "src/tools/o_async_manager_tester.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/object.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/core/log/vantor_internal.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_copy.h"
#include "src/files/async_manager_debug.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_private.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_manager.h"
#include "src/ui_kit/ql_infostream.h"

namespace skirmada {

using namespace engine;

namespace {

// Runs the body on every file manager instance.
template <class F>
void each_manager(F&& body) {
  // With no manager instance the body never runs, so callers cannot count on it having been
  // called.
  with<o_async_manager>(o_async_manager_object(), [&](o_async_manager& m) { body(m); });
}

// A lookup that is not a live map counts as zero operations, which avoids asking for the size of a
// map that does not exist.
double operations_of(const o_async_manager& m) {
  return ds_exists(real(m.operations_lookup), ds_type_map) ? ds_map_size(real(m.operations_lookup))
                                                           : 0;
}

// Whether the manager wrote the file to disk.
bool on_disk(const Value& name) {
  // Asks the storage backend directly, under the stored name, so the answer does not depend on the
  // manager's cache.
  return async_manager_backend().exists(async_manager_storage_name(name));
}

}  // namespace

Value o_async_manager_tester_register() {
  return object_register<o_async_manager_tester>(
      "o_async_manager_tester",
      {.vars = {ENGINE_VAR(o_async_manager_tester, starting_debug_display),
                ENGINE_VAR(o_async_manager_tester, starting_saves_per_minute_max),
                ENGINE_VAR(o_async_manager_tester, state),
                ENGINE_VAR(o_async_manager_tester, state_timer),
                ENGINE_VAR(o_async_manager_tester, state_triggers),
                ENGINE_VAR(o_async_manager_tester, reference_files),
                ENGINE_VAR(o_async_manager_tester, fname_big_buffer),
                ENGINE_VAR(o_async_manager_tester, fname_small_buffer),
                ENGINE_VAR(o_async_manager_tester, fname_big_string),
                ENGINE_VAR(o_async_manager_tester, fname_small_string),
                ENGINE_VAR(o_async_manager_tester, fname_big_string_copy),
                ENGINE_VAR(o_async_manager_tester, all_reference_files),
                ENGINE_VAR(o_async_manager_tester, files_to_cleanup),
                ENGINE_VAR(o_async_manager_tester, copier)}});
}

Value o_async_manager_tester_object() { return object_of<o_async_manager_tester>(); }

void o_async_manager_tester::on_create() {
  // 1-3.
  starting_debug_display = false;
  // These defaults stand if no manager exists; with several, the last one visited decides.
  starting_saves_per_minute_max = 1000;
  each_manager([this](o_async_manager& m) {
    starting_debug_display = m.debug_display_active;
    starting_saves_per_minute_max = m.saves_per_minute_max;
  });
  // Must follow the loop above: switched on earlier, the overlay would be recorded as the starting
  // setting and stay on after the test.
  async_manager_debug_display(true);
  // 4.
  state = "initialize";
  state_timer = 0;
  // reference_file_set_contents reads and writes this struct, so it has to exist before the calls
  // below.
  reference_files = struct_create();
  state_triggers = struct_create();
  // 6-11.
  fname_big_buffer = "AsyncTester/bigbuffer_test";
  fname_small_buffer = "AsyncTester/smallbuffer_test";
  fname_big_string = "AsyncTester/bigstring_test";
  fname_small_string = "AsyncTester/smallstring_test";
  fname_big_string_copy = "AsyncTester/bigstring_copy";
  // One text serves as reference for both the big string and its copy, so the copied file is
  // compared with what its source was saved from.
  const Value big_text = Value(generate_consonumeric_string(1000));
  reference_file_set_contents(fname_big_buffer, buffer_create_random(1000));
  reference_file_set_contents(fname_small_buffer, buffer_create_random(10));
  reference_file_set_contents(fname_big_string, big_text);
  reference_file_set_contents(fname_small_string, Value(generate_consonumeric_string(10)));
  // Taken before the copy's reference is added, so it holds four names while files_to_cleanup
  // holds five. "saving_async" expects every name in this list on disk, and the copy is not made
  // until later.
  all_reference_files = struct_get_names(reference_files);
  reference_file_set_contents(fname_big_string_copy, big_text);
  files_to_cleanup = struct_get_names(reference_files);
  copier = noone;
}

// Clearing the triggers as well as the timer is what lets a block with the same trigger name run
// again in the next state, as "load" does in both loading states.
void o_async_manager_tester::state_set(const Value& next) {
  state_timer = 0;
  state = next;
  state_triggers = struct_create();
  echo("Beginning state", next);
}

// Asking uses the trigger up, whatever the caller then does. Ask only where the block is ready to
// run, which is why the throttling checks ask inside their timer test.
bool o_async_manager_tester::state_trigger(const Value& name) {
  const std::string key = engine::string(name);
  if (struct_exists(state_triggers, key)) return false;
  struct_set(state_triggers, key, true);
  return true;
}

void o_async_manager_tester::reference_file_set_contents(const Value& name, const Value& contents) {
  // Frees the buffer being replaced; without this, renewing the big buffer in
  // "saving_duplicate_files" would leak the first one.
  reference_file_clear_contents(name);
  struct_set(reference_files, engine::string(name),
             struct_create({{"filename", name}, {"contents", contents}}));
}

void o_async_manager_tester::reference_file_clear_contents(const Value& name) {
  const Value record = struct_get(reference_files, engine::string(name));
  // No record yet, as on the first set for a name, means there is nothing to free.
  if (!record.is_struct_value()) return;
  const Value contents = record["contents"];
  if (contents.is_string()) return;
  if (buffer_exists(real(contents))) buffer_delete(real(contents));
  // The string left here makes a second clear return early, so a buffer handle is never deleted
  // twice.
  struct_set(record, "contents", "");
}

Value o_async_manager_tester::_reference_file_save_contents(const Value& name,
                                                            const Value& cooldown,
                                                            const Value& force, const Value& sync) {
  const Value record = struct_get(reference_files, engine::string(name));
  if (!record.is_struct_value()) show_error("No reference file: " + engine::string(name), true);
  const Value contents = record["contents"];
  // The type of the reference picks the manager call: text goes through the string save, anything
  // else is taken as a buffer handle.
  if (contents.is_string()) return async_manager_save_string(contents, name, cooldown, force, sync);
  return async_manager_save_buffer(contents, name, cooldown, force, sync);
}

void o_async_manager_tester::_async_tester_verify_saves_counter(double expected) const {
  each_manager([&](const o_async_manager& m) {
    assert(m.saves_counter == Value(expected), "Had", m.saves_counter, "saves but expected",
           expected);
  });
}

void o_async_manager_tester::_async_tester_verify_loads_counter(double expected) const {
  each_manager([&](const o_async_manager& m) {
    assert(m.loads_counter == Value(expected), "Had", m.loads_counter, "loads but expected",
           expected);
  });
}

void o_async_manager_tester::_async_tester_verify_num_operations(double expected) const {
  each_manager([&](const o_async_manager& m) {
    const double n = operations_of(m);
    assert(n == expected, "Had", n, "operations but expected", expected);
  });
}

void o_async_manager_tester::_async_tester_verify_files_in_cache(double expected) const {
  each_manager([&](const o_async_manager& m) {
    const double n = struct_names_count(m.file_cache);
    assert(n == expected, "Had", n, "cached files but expected", expected);
  });
}

void o_async_manager_tester::_async_tester_verify_active_files(double expected) const {
  each_manager([&](const o_async_manager& m) {
    const double n = array_length(m.active_files);
    assert(n == expected, "Had", n, "active files but expected", expected);
  });
}

// Texts are compared directly, buffers by the MD5 of their full size, so a difference in length or
// in bytes fails the check. The file must already be in the manager's RAM, since nothing is loaded
// here.
void o_async_manager_tester::_async_tester_verify_cached_file_contents(const Value& name) const {
  const Value contents = struct_get(reference_files, engine::string(name))["contents"];
  each_manager([&](const o_async_manager&) {
    if (contents.is_string()) {
      assert(async_manager_get_string_from_ram(name) == contents.str(),
             "String contents do not match.");
      return;
    }
    const double reference = real(contents);
    const double cached = real(async_manager_get_buffer_from_ram(name));
    // The existence test short-circuits: a missing cached buffer gives false and is never hashed.
    const bool same =
        buffer_exists(cached) && buffer_md5(cached, 0, buffer_get_size(cached)) ==
                                     buffer_md5(reference, 0, buffer_get_size(reference));
    // The copy is the tester's: freed before the verdict, which may raise.
    if (buffer_exists(cached)) buffer_delete(cached);
    assert(same, "Buffer contents do not match.");
  });
}

void o_async_manager_tester::on_step() {
  state_timer = state_timer + Value(async_manager_backend().frame_seconds());
  // Read once per step, so a state_set made below takes effect at the next step, with a fresh
  // timer.
  const std::string now = engine::string(state);
  auto each = [](const Value& names, auto&& f) {
    for (const Value& n : array_items(names)) f(n);
  };
  const Value five = array_of({fname_big_buffer, fname_small_buffer, fname_big_string,
                               fname_small_string, fname_big_string_copy});
  if (now == "initialize") {
    // Removes leftovers of an earlier run. Cache and counters are cleared after the deletions, so
    // the zero baseline holds whatever the deletions did to them.
    each(five, [](const Value& n) { async_manager_delete_file(n); });
    each(five, [](const Value& n) { assert(!async_manager_file_exists(n)); });
    _async_manager_cachefile_clear_all();
    async_manager_reset_counters();
    _async_tester_verify_saves_counter(0);
    _async_tester_verify_num_operations(0);
    _async_tester_verify_files_in_cache(0);
    _async_tester_verify_active_files(0);
    // Set high so that the write limit does not hold back the saves counted in the next states;
    // "throttling" lowers it later.
    async_manager_set_write_throttling(10000);
    state_set("saving_async");
  } else if (now == "saving_async") {
    if (state_trigger("saving")) {
      for (const Value& n :
           {fname_big_buffer, fname_small_buffer, fname_big_string, fname_small_string}) {
        _reference_file_save_contents(n, 5, false, false);
      }
      // Checked in the same step as the requests, before any can finish: four saves, four
      // operations.
      _async_tester_verify_num_operations(4);
      assert(async_manager_has_save_operations());
    }
    if (state_timer >= Value(2)) {
      assert(!async_manager_has_save_operations());
      _async_tester_verify_num_operations(0);
      // One more than the number of files, because the group they are saved in is counted too: 4 +
      // 1 = 5.
      _async_tester_verify_saves_counter(5);
      _async_tester_verify_files_in_cache(4);
      _async_tester_verify_active_files(4);
      each(all_reference_files,
           [](const Value& n) { assert(on_disk(n), "File did not get written to disk."); });
      // Empties the RAM cache so that the next state has to read from disk.
      _async_manager_cachefile_clear_all();
      _async_tester_verify_files_in_cache(0);
      state_set("loading_saved_files");
    }
  } else if (now == "loading_saved_files" || now == "loading_files_from_ram") {
    // Both loading states share this branch. The first starts with an empty cache; the second runs
    // with the files the first one loaded, as nothing clears the cache in between.
    if (state_trigger("load")) {
      async_manager_load(fname_big_buffer);
      async_manager_load(fname_small_buffer);
      async_manager_load(fname_big_string, true);
      async_manager_load(fname_small_string, true);
      _async_tester_verify_num_operations(4);
      assert(async_manager_has_load_operations());
    }
    if (!async_manager_has_load_operations()) {
      _async_tester_verify_num_operations(0);
      // The counter is not reset between the two passes. The first brings it to 5, and it must
      // still be 5 after the second, so loads served from RAM may add nothing.
      _async_tester_verify_loads_counter(5);
      each(all_reference_files,
           [this](const Value& n) { _async_tester_verify_cached_file_contents(n); });
      state_set(now == "loading_saved_files" ? "loading_files_from_ram" : "copying");
    }
  } else if (now == "copying") {
    // The copier is kept in a field because the copy is polled over later steps.
    if (state_trigger("copy")) copier = async_manager_copy(fname_big_string, fname_big_string_copy);
    if (async_manager_copy_finished(copier)) {
      // Contents are compared only after a successful copy. Either way the run moves on to
      // "verifying_copy", which still requires the file on disk.
      if (async_manager_copy_succeeded(copier)) {
        assert(async_manager_file_exists(fname_big_string_copy));
        _async_tester_verify_cached_file_contents(fname_big_string_copy);
      }
      state_set("verifying_copy");
    }
  } else if (now == "verifying_copy") {
    // The copy can be in the cache before it is written, so the disk is checked only when its save
    // cooldown is over and two seconds have passed.
    if (!static_cast<bool>(_async_manager_file_save_is_on_cooldown(fname_big_string_copy)) &&
        state_timer >= Value(2)) {
      assert(on_disk(fname_big_string_copy));
      state_set("saving_duplicate_files");
    }
  } else if (now == "saving_duplicate_files") {
    if (state_trigger("save")) {
      // New random bytes replace the reference first, so the burst saves contents that differ from
      // the file already written.
      reference_file_set_contents(fname_big_buffer, buffer_create_random(1000));
      // A hundred requests for one file in a single step. The total of 7 expected below leaves no
      // room for even one of them.
      for (int i = 0; i < 100; ++i)
        _reference_file_save_contents(fname_big_buffer, 5, false, false);
    }
    if (!async_manager_has_save_operations()) {
      // The four first files and their group, the copy's file and group; the burst waits out
      // the big buffer's cooldown.
      _async_tester_verify_saves_counter(7);
      state_set("checking_cooldowns");
    }
  } else if (now == "checking_cooldowns") {
    if (state_timer >= Value(2)) {
      // The cooldown of 5 given with the burst must outlast the two seconds waited here.
      assert(_async_manager_file_save_is_on_cooldown(fname_big_buffer));
      state_set("throttling");
    }
  } else if (now == "throttling") {
    if (state_trigger("throttle")) {
      async_manager_set_write_throttling(10);
      for (int i = 0; i < 20; ++i) {
        const Value name = Value("AsyncTester/" + generate_consonumeric_string(10));
        // The names are random, so each is noted for clean-up before its save; otherwise "cleanup"
        // could not find the file.
        array_push(files_to_cleanup, name);
        async_manager_save_string(Value(generate_consonumeric_string(10)), name);
      }
    }
    if (state_timer >= Value(2)) {
      if (state_trigger("active_saves_check")) {
        // Twenty files were requested at ten writes a minute, so after two seconds at least eleven
        // must still be active.
        each_manager([](const o_async_manager& m) { assert(array_length(m.active_files) > 10); });
      }
      // Comes after the count above, because forcing the saves out first could empty the list
      // being counted.
      if (state_trigger("force_save")) async_manager_force_save_all();
    }
    // The timer runs from the start of the state, so the forced saves get about three seconds to
    // drain.
    if (state_timer >= Value(5)) {
      _async_tester_verify_active_files(0);
      state_set("cleanup");
    }
  } else if (now == "cleanup") {
    // Covers the five named files and the twenty random ones, 25 in all.
    each(files_to_cleanup, [](const Value& n) { async_manager_delete_file(n); });
    async_manager_reset_counters();
    _async_tester_verify_active_files(0);
    _async_tester_verify_files_in_cache(0);
    state_set("finished");
  } else {
    // Reached by "finished", and by any state name not matched above, one step after the clean-up
    // checks passed.
    spawn_ql_infostream("Async tester: All tests passed.", 16777215);
    vantor_test_resolve();
    // Destroying the instance leads to on_destroy and on_clean_up, so settings and buffers are
    // dealt with there and not here.
    instance_destroy(id.value());
  }
}

void o_async_manager_tester::on_destroy() {
  // Also runs when the instance is destroyed partway through, so the values recorded in on_create
  // must not be changed during the run.
  async_manager_debug_display(starting_debug_display);
  async_manager_set_write_throttling(starting_saves_per_minute_max);
}

void o_async_manager_tester::on_clean_up() {
  // The field is undefined until on_create has filled it, and then there is nothing to free.
  if (!reference_files.is_struct_value()) return;
  for (const std::string& name : struct_get_names_list(reference_files)) {
    // Clearing changes a record's contents but not the set of names, so the list stays valid.
    // Texts are skipped, which leaves the two buffers to delete.
    reference_file_clear_contents(Value(name));
  }
}

}  // namespace skirmada
