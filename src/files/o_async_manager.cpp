/*
 * Drives the file cache: each step ages the records, then walks active_files and starts group
 * writes and loads for the files that wait. The id of a started group leads async_completed back
 * to its bundle, which tells what the group carried. A failed write returns its file to waiting
 * with a growing delay, while a failed load group is read again file by file. Each cached name
 * belongs in exactly one of active_files and inactive_files. When the manager ends, waiting files
 * are flushed before their buffers are freed.
 */
#include "src/files/o_async_manager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/instances/i_ds.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_bundle.h"
#include "src/files/async_manager_debug.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_private.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

// Handed out by reference, so that the lookup, on_create and on_clean_up all change the same
// value.
Value& cached_manager_id() {
  static Value* id = new Value(noone);  // kept to the end of the program
  return *id;
}

// The frame time of the step that runs; every part of one step ages things by the same amount.
double& step_seconds() {
  static double d = 0;
  return d;
}

AsyncManagerBundle* as_bundle(const Value& v) { return struct_cast<AsyncManagerBundle>(v); }

o_async_manager* manager_of(const Value& self) { return instance_get<o_async_manager>(self); }

// Whether a registered write group other than `except` holds a file with this storage name.
bool write_in_flight(o_async_manager& m, const std::string& storage, const Value& except) {
  const Value ids = ds_map_keys_to_array(m.async_id_bundles);
  for (double i = 0; i < array_length(ids); ++i) {
    const Value id = array_get(ids, i);
    // The group that is just completing is still registered, since async_completed purges it last;
    // without this exception it would block its own pending deletes.
    if (id == except) continue;
    AsyncManagerBundle* b = as_bundle(ds_map_find_value(m.async_id_bundles, id));
    if (!b || !static_cast<bool>(b->saving)) continue;
    const Value names = b->file_names;
    for (double j = 0; j < array_length(names); ++j) {
      // Compared in storage form, the form pending_deletes uses for its keys.
      if (async_manager_storage_name(array_get(names, j)) == storage) return true;
    }
  }
  return false;
}

// Reads a file of a load group that failed on its own, so that one unreadable file does not
// fail the others; a file that cannot be read either way has its operations failed.
void read_after_failed_group(o_async_manager& m, const Value& name, const std::string& error) {
  AsyncManagerCacheFile& rec = cachefile_record(m, name);
  const Value keep(&rec);
  AsyncManagerBackend& disk = async_manager_backend();
  const std::string storage = rec.filename_compatibility.str();
  double buf = -1;
  // The storage name is tried first, then the name as given if it differs. A buffer below 0 means
  // that nothing has been read so far.
  if (disk.exists(storage)) buf = disk.read(storage);
  if (buf < 0 && name.is_string() && name.str() != storage && disk.exists(name.str())) {
    buf = disk.read(name.str());
  }
  if (buf >= 0) {
    // The record takes a copy, so the temporary buffer is freed here. Passing false for saving
    // makes the contents count as loaded, not as a new save.
    _async_manager_cachefile_set_file_contents(name, buf, rec.file_is_string, false);
    buffer_delete(buf);
    return;
  }
  echo("File", name, "failed to load:", error);
  // Must come before the FINISHED status, which would mark the operations still pending as
  // SUCCEEDED.
  _async_manager_cachefile_set_operations_failed(name);
  _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::FINISHED);
}

}  // namespace

// ---- Object and lookup ------------------------------------------------------------------------

Value o_async_manager_register() {
  // Persistent, so that the cache and the running groups survive a room change.
  return object_register<o_async_manager>(
      "o_async_manager", {.depth = -1000,
                          .persistent = true,
                          .vars = {ENGINE_VAR(o_async_manager, seconds_passed),
                                   ENGINE_VAR(o_async_manager, operations_lookup),
                                   ENGINE_VAR(o_async_manager, file_save_calls),
                                   ENGINE_VAR(o_async_manager, file_async_writes),
                                   ENGINE_VAR(o_async_manager, async_id_bundles),
                                   ENGINE_VAR(o_async_manager, async_load_directories),
                                   ENGINE_VAR(o_async_manager, finished_operations),
                                   ENGINE_VAR(o_async_manager, active_files),
                                   ENGINE_VAR(o_async_manager, inactive_files),
                                   ENGINE_VAR(o_async_manager, file_cache),
                                   ENGINE_VAR(o_async_manager, file_cache_maxtime),
                                   ENGINE_VAR(o_async_manager, debug_display_active),
                                   ENGINE_VAR(o_async_manager, force_saving),
                                   ENGINE_VAR(o_async_manager, actively_saving),
                                   ENGINE_VAR(o_async_manager, actively_loading),
                                   ENGINE_VAR(o_async_manager, saving_paused),
                                   ENGINE_VAR(o_async_manager, num_current_save_operations),
                                   ENGINE_VAR(o_async_manager, num_current_load_operations),
                                   ENGINE_VAR(o_async_manager, next_operation_id),
                                   ENGINE_VAR(o_async_manager, batch_timer),
                                   ENGINE_VAR(o_async_manager, saves_counter),
                                   ENGINE_VAR(o_async_manager, loads_counter),
                                   ENGINE_VAR(o_async_manager, current_saves_per_minute),
                                   ENGINE_VAR(o_async_manager, current_mb_saved_per_minute),
                                   ENGINE_VAR(o_async_manager, total_bytes_saved),
                                   ENGINE_VAR(o_async_manager, save_frontload_maxcool),
                                   ENGINE_VAR(o_async_manager, saves_per_minute_max),
                                   ENGINE_VAR(o_async_manager, next_saves_per_minute),
                                   ENGINE_VAR(o_async_manager, cachefile_status_names),
                                   ENGINE_VAR(o_async_manager, save_commit_size_per_minute_max),
                                   ENGINE_VAR(o_async_manager, save_commit_size_counter),
                                   ENGINE_VAR(o_async_manager, save_commit_timer),
                                   ENGINE_VAR(o_async_manager, save_commit_timer_max),
                                   ENGINE_VAR(o_async_manager, failed_writes),
                                   ENGINE_VAR(o_async_manager, pending_deletes)}});
}

Value o_async_manager_object() { return object_of<o_async_manager>(); }

// The remembered id saves a search on most calls. When that instance is gone, destroyed or
// deactivated, the first manager found takes its place; if there is none, noone is stored and the
// next call searches again.
o_async_manager* async_manager_get() {
  Value& cached = cached_manager_id();
  o_async_manager* m = instance_get<o_async_manager>(cached);
  if (m && m->alive() && m->active()) return m;
  m = nullptr;
  with<o_async_manager>(o_async_manager_object(), [&](o_async_manager& found) {
    m = &found;
    // Stops the search at the first instance.
    return false;
  });
  cached = m ? m->id.value() : Value(noone);
  return m;
}

// ---- Creation and end -------------------------------------------------------------------------

void o_async_manager::on_create() {
  // Comes before the i_ds containers below are created; i_ds_cleanup releases them when the
  // instance ends.
  i_ds_setup();
  depth = -1000;
  seconds_passed = 0;
  operations_lookup = i_ds_map_create();
  file_save_calls = i_ds_map_create();
  file_async_writes = i_ds_map_create();
  async_id_bundles = i_ds_map_create();
  async_load_directories = i_ds_priority_create();
  finished_operations = array_of({});
  active_files = array_of({});
  inactive_files = array_of({});
  file_cache = struct_create();
  // Seconds that an inactive record may stay in the cache before update_active_files drops it.
  file_cache_maxtime = on_switch() ? 90 : 5;
  debug_display_active = false;
  force_saving = false;
  actively_saving = false;
  actively_loading = false;
  saving_paused = false;
  num_current_save_operations = 0;
  num_current_load_operations = 0;
  next_operation_id = Value::int64(0);
  batch_timer = 0;
  saves_counter = 0;
  loads_counter = 0;
  current_saves_per_minute = 0;
  current_mb_saved_per_minute = 0;
  total_bytes_saved = 0;
  save_frontload_maxcool = 0.1;
  saves_per_minute_max = 10000;
  next_saves_per_minute = 0;
  cachefile_status_names = array_of({});
  array_set(cachefile_status_names, 2, "Needs Load");
  array_set(cachefile_status_names, 4, "Loading");
  array_set(cachefile_status_names, 1, "Waiting to Save");
  array_set(cachefile_status_names, 3, "Saving");
  array_set(cachefile_status_names, 0, "Finished");
  save_commit_size_per_minute_max = 4096000;
  save_commit_size_counter = 0;
  save_commit_timer = 0;
  save_commit_timer_max = 15;
  // Replaces the 10000 set above with a much tighter limit on the Switch and in debug mode.
  if (on_switch() || debug_mode()) saves_per_minute_max = 20;
  failed_writes = struct_create();
  pending_deletes = struct_create();

  const Value self = id.value();
  // Binds each function to this instance under a script name. The lambdas look the manager up from
  // the bound id on every call instead of holding a pointer, so a method kept beyond the
  // instance's life does nothing.
  auto bind = [&](const char* name, NativeFunction fn) { set(name, method(self, std::move(fn))); };
  bind("_async_manager_increment_save_counter", [](const Value& s, Args) {
    if (auto* m = manager_of(s)) m->increment_save_counter();
    return Value();
  });
  bind("_async_manager_create_operation", [](const Value& s, Args a) {
    auto* m = manager_of(s);
    return m ? m->create_operation(arg(a, 0), arg(a, 1)) : Value();
  });
  bind("_async_manager_cachefile_can_save", [](const Value& s, Args a) {
    auto* m = manager_of(s);
    return m ? Value(m->cachefile_can_save(arg(a, 0))) : Value();
  });
  bind("_async_manager_update_saves_per_minute", [](const Value& s, Args) {
    if (auto* m = manager_of(s)) m->update_saves_per_minute();
    return Value();
  });
  bind("_async_manager_cachefile_set_active", [](const Value& s, Args a) {
    if (auto* m = manager_of(s)) m->cachefile_set_active(arg(a, 0));
    return Value();
  });
  bind("_async_manager_update_active_files", [](const Value& s, Args) {
    if (auto* m = manager_of(s)) m->update_active_files();
    return Value();
  });
  bind("_async_manager_cleanup_finished_operations", [](const Value& s, Args) {
    if (auto* m = manager_of(s)) m->cleanup_finished_operations();
    return Value();
  });
  // Lets async_manager_get find this instance without a search.
  cached_manager_id() = self;
}

void o_async_manager::on_destroy() { echo("Async manager destroyed."); }

void o_async_manager::on_clean_up() {
  // Whatever still waits to be written goes to disk now: nothing saved is left behind.
  const Value names = struct_get_names(file_cache);
  for (double i = 0; i < array_length(names); ++i) {
    // Files in SAVING are written here as well, because their group may not have finished yet.
    // This has to precede the loop that frees the buffers.
    async_manager_flush_file(*this, array_get(names, i));
  }
  if (on_switch(false)) async_manager_backend().commit();
  // The buffers and containers go with the instance.
  for (double i = 0; i < array_length(names); ++i) {
    // Uses the lookup that creates nothing, so that the teardown adds no new records.
    if (AsyncManagerCacheFile* rec = cachefile_find(*this, array_get(names, i))) {
      Value& b = rec->buffer_contents;
      if (b != Value(-1) && buffer_exists(real(b))) buffer_delete(real(b));
      b = -1;
    }
  }
  const Value ids = ds_map_keys_to_array(async_id_bundles);
  for (double i = 0; i < array_length(ids); ++i) {
    // Bundles are cleaned up before i_ds_cleanup, which releases the map that lists them.
    if (AsyncManagerBundle* b = as_bundle(ds_map_find_value(async_id_bundles, array_get(ids, i))))
      b->cleanup();
  }
  i_ds_cleanup();
  // Cleared only if it still names this instance; another manager may have been remembered since.
  if (cached_manager_id() == id.value()) cached_manager_id() = noone;
}

// ---- Rates and counters -----------------------------------------------------------------------

void o_async_manager::increment_save_counter() {
  saves_counter = saves_counter + Value(1);
  update_saves_per_minute();
}

// Run time below one minute counts as a full minute, which avoids a division by zero and inflated
// rates at the start. next_saves_per_minute is the rate that one more save would give. With 20
// saves counted after 30 s it is 21, so a limit of 20 holds unforced saves until about 63 s, when
// 21 / 1.05 comes down to 20.
void o_async_manager::update_saves_per_minute() {
  const double minutes = std::max(1.0, real(seconds_passed) / 60);
  current_saves_per_minute = real(saves_counter) / minutes;
  current_mb_saved_per_minute = (real(total_bytes_saved) / 1000000) / minutes;
  next_saves_per_minute = (real(saves_counter) + 1) / minutes;
}

// The tests run from strongest to weakest. A file's own force beats everything, even its retry
// wait; the manager's force beats the pause, the throttle and the ordinary cooldown. An unforced
// file has to pass all of them.
bool o_async_manager::cachefile_can_save(const Value& name) {
  AsyncManagerCacheFile& rec = cachefile_record(*this, name);
  if (static_cast<bool>(rec.force_saving)) return true;
  // A file whose last write failed waits out its retry wait even while every save is forced:
  // on the Switch the force lasts until a commit, which needs a step with nothing saving.
  const bool retry_waiting = rec.write_failures > Value(0) && rec.save_cooldown_timer > Value(0);
  if (static_cast<bool>(force_saving) && !retry_waiting) return true;
  if (static_cast<bool>(saving_paused) || next_saves_per_minute > saves_per_minute_max) {
    return false;
  }
  // batch_timer is 0 only in the step where it wraps, so unforced writes start together about
  // every 0.5 s instead of one by one as their cooldowns end.
  return rec.save_cooldown_timer <= Value(0) && batch_timer <= Value(0);
}

// ---- Ageing files and operations --------------------------------------------------------------

void o_async_manager::update_active_files() {
  const double d = step_seconds();
  // Walks backwards, so that removing an entry does not shift the ones still to be visited.
  for (double i = array_length(active_files) - 1; i >= 0; --i) {
    const Value name = array_get(active_files, i);
    AsyncManagerCacheFile& rec = cachefile_record(*this, name);
    rec.inactive_timer = 0;
    // Tested before the countdown below, so a file goes inactive one step after its cooldown ends.
    // With 0.1 s left and steps of 0.06 s, the timer falls to 0.04, then 0, and the third step
    // moves the file.
    if (rec.save_cooldown_timer <= Value(0) && rec.status == CACHEFILE_STATUS::FINISHED) {
      array_delete(active_files, i, 1);
      array_insert(inactive_files, 0, name);
    }
    // Stops at 0, so a long frame does not leave a negative cooldown.
    rec.save_cooldown_timer = std::max(0.0, real(rec.save_cooldown_timer) - d);
  }
  for (double i = array_length(inactive_files) - 1; i >= 0; --i) {
    // Deleting a record shortens the list during this walk, hence the renewed check of the index.
    if (i >= array_length(inactive_files)) continue;
    const Value name = array_get(inactive_files, i);
    AsyncManagerCacheFile& rec = cachefile_record(*this, name);
    rec.inactive_timer = rec.inactive_timer + Value(d);
    // Only inactive files age out. A file that waits, saves, loads or cools down stays in
    // active_files, where inactive_timer is reset every step.
    if (rec.inactive_timer > file_cache_maxtime) _async_manager_cachefile_delete(name);
  }
}

// Keeps a finished operation for a short while, so that callers polling once per step can still
// see its result. With steps of 0.02 s the timer reaches 0.06 on the third visit, and the fourth
// one purges the operation.
void o_async_manager::cleanup_finished_operations() {
  const double d = step_seconds();
  for (double i = array_length(finished_operations) - 1; i >= 0; --i) {
    if (i >= array_length(finished_operations)) continue;
    const Value id = array_get(finished_operations, i);
    Value op = _async_manager_get_operation(id);
    if (op.get("timer") < Value(0.05)) {
      op.set("timer", op.get("timer") + Value(d));
    } else {
      async_manager_purge_operation(id);
    }
  }
}

// ---- The step ---------------------------------------------------------------------------------

void o_async_manager::on_step() {
  const double d = async_manager_backend().frame_seconds();
  // Shared with update_active_files and cleanup_finished_operations, so it has to be set before
  // either runs.
  step_seconds() = d;
  seconds_passed = seconds_passed + Value(d);
  batch_timer = batch_timer + Value(d);
  if (batch_timer >= Value(0.5)) batch_timer = 0;
  // Both flags are rebuilt from the file statuses during the walk below.
  actively_saving = false;
  actively_loading = false;
  // The rates come first because passing time alone lowers next_saves_per_minute and may open the
  // throttle. Ageing follows, so a cooldown that ends in this step no longer blocks a write in it.
  update_saves_per_minute();
  update_active_files();

  AsyncManagerBackend& backend = async_manager_backend();
  for (double i = 0; i < array_length(active_files); ++i) {
    const Value file = array_get(active_files, i);
    AsyncManagerCacheFile& entry = cachefile_record(*this, file);
    // The first part of filename_broken is the storage group and the second the file's name inside
    // it. An engine group holds files of a single storage group.
    const Value group = entry.filename_broken.at(0);
    const Value status = entry.status;
    if (status == CACHEFILE_STATUS::SAVING) {
      actively_saving = true;
    } else if (status == CACHEFILE_STATUS::LOADING) {
      actively_loading = true;
    } else if (status == CACHEFILE_STATUS::WAITING_TO_SAVE) {
      if (!cachefile_can_save(file)) continue;
      // The save batch: every ready file of the storage group goes into one engine group.
      backend.group_begin(group.str());
      // Counts the group itself, besides the files that _async_manager_log_save counts. It also
      // raises next_saves_per_minute, so the throttle can end a batch partway through.
      increment_save_counter();
      const Value bundle = _async_manager_prepare_async_bundle(true);
      AsyncManagerBundle& b = *as_bundle(bundle);
      // Starts from the first entry and so meets the file that opened the group too. Files taken
      // here become SAVING, which keeps the outer walk from handing them in a second time.
      for (double j = 0; j < array_length(active_files); ++j) {
        const Value name = array_get(active_files, j);
        AsyncManagerCacheFile& e = cachefile_record(*this, name);
        if (e.status != CACHEFILE_STATUS::WAITING_TO_SAVE) continue;
        // The opening file is not asked again: the count just raised could now refuse it and leave
        // the group empty.
        if (!(name == file) && !cachefile_can_save(name)) continue;
        if (e.filename_broken.at(0) != group) continue;
        // This is the record's own buffer, or -1 when it has none, which the assertion below
        // catches.
        const Value buf = _async_manager_cachefile_get_file_contents(name);
        assert(buffer_exists(real(buf)), "Attempted to save a buffer that doesn't exist for file",
               name);
        backend.group_save(real(buf), e.filename_broken.at(1).str(), 0, buffer_get_size(real(buf)));
        // Remembers which bytes this group carries. async_completed compares this hash with the
        // record's to notice that newer contents reached the disk in the meantime.
        struct_set(b.file_hashes, string(name), e.file_hash);
        _async_manager_log_save(name, false);
        _async_manager_async_bundle_add_file(bundle, name);
      }
      // The id is known only once group_end has returned it, so the bundle is registered here,
      // after all its files have been added. Completion finds the bundle under that id.
      _async_manager_finalize_async_bundle(bundle, backend.group_end());
    } else if (status == CACHEFILE_STATUS::NEEDS_LOAD) {
      // The load batch: loads are neither timed nor throttled.
      backend.group_begin(group.str());
      loads_counter = loads_counter + Value(1);
      const Value bundle = _async_manager_prepare_async_bundle(false);
      for (double j = 0; j < array_length(active_files); ++j) {
        const Value name = array_get(active_files, j);
        AsyncManagerCacheFile& e = cachefile_record(*this, name);
        if (e.status != CACHEFILE_STATUS::NEEDS_LOAD || e.filename_broken.at(0) != group) {
          continue;
        }
        // For a load, adding the file supplies the buffer that the group reads into;
        // async_completed later takes it from the bundle's file_contents. The size of -1 asks for
        // the whole file.
        const Value buf = _async_manager_async_bundle_add_file(bundle, name);
        backend.group_load(real(buf), e.filename_broken.at(1).str(), 0, -1);
      }
      _async_manager_finalize_async_bundle(bundle, backend.group_end());
    }
  }

  cleanup_finished_operations();

  if (on_switch(false)) {
    // A commit falls due when saving is forced, when enough bytes have been handed over, or when
    // the timer passes its limit. The counters and the force are reset only by the commit itself,
    // so a due commit stays due until a step finds no file saving or loading.
    if (static_cast<bool>(force_saving) ||
        save_commit_size_counter > save_commit_size_per_minute_max ||
        save_commit_timer > save_commit_timer_max) {
      if (!static_cast<bool>(actively_saving) && !static_cast<bool>(actively_loading)) {
        backend.commit();
        save_commit_size_counter = 0;
        save_commit_timer = 0;
        force_saving = false;
      }
    } else {
      save_commit_timer = save_commit_timer + Value(d);
    }
  } else {
    // Without commits, the force lasts for a single step.
    force_saving = false;
  }

  // Checks that no cached name is missing from both lists or present twice. Code that adds or
  // drops a record must update file_cache and the lists together.
  assert(Value(array_length(active_files) + array_length(inactive_files)) ==
             Value(struct_names_count(file_cache)),
         "Inactive and active file arrays are mismatched.");
  // Creating and purging an operation must each adjust the lookup and the matching counter, or
  // this fails.
  assert(Value(ds_map_size(operations_lookup)) ==
             num_current_load_operations + num_current_save_operations,
         "Number of operations is miscalculated.");
}

// ---- Writes -----------------------------------------------------------------------------------

void _async_manager_log_save(const Value& name, const Value& sync) {
  // Runs after a synchronous write has succeeded, or when the step hands a file to a group whose
  // result is still open. Either way the bytes count towards the totals at this point.
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  const Value keep(&rec);
  const Value buf = rec.buffer_contents;
  if (!buffer_exists(real(buf))) {
    show_error("Tried to record a save for a buffer that doesn't exist.", true);
    return;
  }
  const double size = buffer_get_size(real(buf));
  m->total_bytes_saved = m->total_bytes_saved + Value(size);
  // Only the Switch uses this counter, to decide when on_step commits.
  if (on_switch()) m->save_commit_size_counter = m->save_commit_size_counter + Value(size);
  m->increment_save_counter();
  if (debug_mode()) {
    const Value writes = undefined_default(ds_map_find_value(m->file_async_writes, name), 0);
    ds_map_set(m->file_async_writes, name, writes + Value(1));
  }
  // A force is good for one write; leaving it set would let later saves of this file skip their
  // cooldown.
  rec.force_saving = false;
  _async_manager_cachefile_set_cooldown_to_max(name);
  // FINISHED also unbinds the file from a group still writing it, while SAVING keeps the binding
  // that async_completed checks.
  _async_manager_cachefile_set_status(
      name, static_cast<bool>(sync) ? CACHEFILE_STATUS::FINISHED : CACHEFILE_STATUS::SAVING);
}

// Gives 0 for no failure, then 1, 2, 4, 8, 16 and 32 s; the seventh failure would give 64 and is
// capped at 60.
double async_manager_write_backoff(double failures) {
  if (failures < 1) return 0;
  return std::min(60.0, std::pow(2.0, failures - 1));
}

// Used for synchronous writes, flushes and failed groups alike. A name that is no longer cached
// has no bytes left to retry and is ignored.
void async_manager_write_failed(o_async_manager& m, const Value& name, const std::string& error) {
  AsyncManagerCacheFile* found = cachefile_find(m, name);
  if (!found) return;
  AsyncManagerCacheFile& rec = *found;
  const Value keep(&rec);
  rec.write_failures = rec.write_failures + Value(1);
  const double wait = async_manager_write_backoff(real(rec.write_failures));
  _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::WAITING_TO_SAVE);
  // Never shortens a cooldown that is already running: with 10 s left and a third failure, whose
  // wait is 4 s, the file still waits 10 s.
  rec.save_cooldown_timer = std::max(real(rec.save_cooldown_timer), wait);
  // Needed because setting WAITING_TO_SAVE on a file that already has it changes nothing, and the
  // step retries only files in active_files.
  m.cachefile_set_active(name);
  // The entry stays until a later write of the same name succeeds.
  struct_set(m.failed_writes, string(name), Value(error));
  echo("File", name, "could not be written:", error, "- trying again in", wait, "seconds.");
}

// Writes synchronously, past the cooldown, pause and throttle. An uncached name, a status other
// than waiting or saving, and a record without a buffer all count as nothing to write.
bool async_manager_flush_file(o_async_manager& m, const Value& name) {
  AsyncManagerCacheFile* rec = cachefile_find(m, name);
  if (!rec) return true;
  const Value keep(rec);
  if (rec->status != CACHEFILE_STATUS::WAITING_TO_SAVE && rec->status != CACHEFILE_STATUS::SAVING)
    return true;
  const Value buf = rec->buffer_contents;
  if (!buffer_exists(real(buf))) return true;
  if (!async_manager_backend().write(real(buf), rec->filename_compatibility.str())) {
    async_manager_write_failed(m, name, "the file could not be written");
    return false;
  }
  // Sets FINISHED and so releases the file from its group; when that group completes, its result
  // no longer applies to this record.
  _async_manager_log_save(name, true);
  rec->write_failures = 0;
  struct_remove(m.failed_writes, string(name));
  return true;
}

// ---- Completion -------------------------------------------------------------------------------

void o_async_manager::on_async_save_load() { async_completed(async_load()); }

void o_async_manager::async_completed(const Value& result) {
  const Value group_id = result.get("id");
  // Results that belong to no registered group are ignored.
  if (!ds_map_exists(async_id_bundles, group_id)) return;
  const Value bundle = ds_map_find_value(async_id_bundles, group_id);
  AsyncManagerBundle* b = as_bundle(bundle);
  if (!b) {
    _async_manager_purge_async_bundle(group_id);
    return;
  }
  // A copy, because the status changes below unbind files from the group, and the delete pass at
  // the end needs every name again.
  const Value names = array_clone_shallow(b->file_names);
  if (struct_exists(result, "status")) {
    const Value status = result.get("status");
    // One status covers the whole group, so a failure is handled for each of its files.
    const bool ok = status == Value(1);
    const Value error = result.get("error");
    const std::string error_text =
        error.is_undefined() || error == Value(0) ? std::string("unknown error") : string(error);
    for (double i = 0; i < array_length(names); ++i) {
      const Value name = array_get(names, i);
      AsyncManagerCacheFile& rec = cachefile_record(*this, name);
      const Value keep(&rec);
      // The record's async_id ties it to the group that now holds it. A different id means this
      // result must not change the record's contents or operations.
      if (rec.async_id != group_id) {
        // Newer work took the file out of this group. When a synchronous write put newer bytes
        // on disk before this group's older ones landed, the file is written again.
        if (static_cast<bool>(b->saving) && rec.status == CACHEFILE_STATUS::FINISHED &&
            rec.buffer_contents != Value(-1) &&
            rec.file_hash != struct_get(b->file_hashes, string(name))) {
          // Only a FINISHED record needs this, since a waiting one will be written anyway. Say the
          // group carries A, a synchronous save then writes B, and the group's A lands last: the
          // hashes differ, and B goes to disk again.
          _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::WAITING_TO_SAVE);
        }
        continue;
      }
      assert(rec.status == CACHEFILE_STATUS::SAVING || rec.status == CACHEFILE_STATUS::LOADING,
             "Cachefile status of", name,
             "was not saving or loading, but it has an asynchronous operation.");
      const bool saving_record = rec.status == CACHEFILE_STATUS::SAVING;
      assert(static_cast<bool>(b->saving) == saving_record, "Cachefile status of", name,
             "doesn't match the kind of async operation performed.");
      if (ok) {
        if (!saving_record) {
          // Taken in before the FINISHED status below, which marks the operations SUCCEEDED;
          // callers who see that status may ask for the contents.
          _async_manager_cachefile_set_file_contents(
              name, struct_get(b->file_contents, string(name)), rec.file_is_string, false);
        } else {
          rec.write_failures = 0;
          struct_remove(failed_writes, string(name));
        }
        _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::FINISHED);
      } else if (saving_record) {
        async_manager_write_failed(*this, name, error_text);
      } else {
        // One missing file may have failed the whole group, so each file gets its own synchronous
        // read before its operations are failed.
        read_after_failed_group(*this, name, error_text);
      }
    }
    if (!ok && on_xbox()) echo("Xbox error code:", error);
  }
  if (static_cast<bool>(b->saving)) {
    // Files deleted while this group wrote them are deleted again once no group writes them.
    for (double i = 0; i < array_length(names); ++i) {
      const std::string storage = async_manager_storage_name(array_get(names, i));
      const Value deleted = struct_get(pending_deletes, storage);
      // With another group still writing the same file, the entry stays in place and that group's
      // completion deals with it. A newer save removes the entry, so the new file is not deleted
      // here.
      if (deleted.is_undefined() || write_in_flight(*this, storage, group_id)) continue;
      struct_remove(pending_deletes, storage);
      AsyncManagerBackend& disk = async_manager_backend();
      // Deletes in the save area only, first under the storage name and then, if it differs, under
      // the name recorded with the delete.
      if (disk.exists_in_save_area(storage)) disk.remove(storage);
      if (deleted.is_string() && deleted.str() != storage &&
          disk.exists_in_save_area(deleted.str()))
        disk.remove(deleted.str());
    }
  }
  // Comes last, since the code above still reads the bundle's hashes, buffers and saving flag.
  _async_manager_purge_async_bundle(group_id);
}

void o_async_manager::on_draw_gui() { async_manager_debug_draw(*this); }

}  // namespace skirmada
