#pragma once
// The file manager: the one persistent instance that keeps every saved or loaded file in a RAM
// cache, writes waiting files in throttled half-second batches and reads requested files
// through the engine's asynchronous buffer groups, and tracks every save and load as a numbered
// operation.
//
// Every file of the cache is in exactly one of active_files (waiting, in flight or cooling down)
// and inactive_files (nothing to do); the step checks that, and that the operation counts match
// the operation table, at the end of every frame. Times are seconds of the uncapped frame time.
//
// The manager loses no data it was given: a write that fails keeps the bytes in the cache and is
// tried again, later each time (failed_writes lists such files); emptying the cache, or the end
// of the manager, first writes whatever still waits.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_async_manager : public engine::Instance {
 public:
  engine::Value seconds_passed = 0;           // run time; the per-minute rates divide by it
  engine::Value operations_lookup = -1;       // map: operation id -> AsyncManagerOperation
  engine::Value file_save_calls = -1;         // map: file name -> save calls
  engine::Value file_async_writes = -1;       // map: file name -> writes (debug runs)
  engine::Value async_id_bundles = -1;        // map: group id -> AsyncManagerBundle
  engine::Value async_load_directories = -1;  // priority: storage group -> loads (debug runs)
  engine::Value finished_operations;          // ids that wait to be purged
  engine::Value active_files;
  engine::Value inactive_files;
  engine::Value file_cache;  // struct: file name -> AsyncManagerCacheFile
  engine::Value file_cache_maxtime = 5;
  engine::Value debug_display_active = false;
  engine::Value force_saving = false;
  engine::Value actively_saving = false;
  engine::Value actively_loading = false;
  engine::Value saving_paused = false;
  engine::Value num_current_save_operations = 0;
  engine::Value num_current_load_operations = 0;
  engine::Value next_operation_id = 0;
  engine::Value batch_timer = 0;
  engine::Value saves_counter = 0;
  engine::Value loads_counter = 0;
  engine::Value current_saves_per_minute = 0;
  engine::Value current_mb_saved_per_minute = 0;
  engine::Value total_bytes_saved = 0;
  engine::Value save_frontload_maxcool = 0.1;
  engine::Value saves_per_minute_max = 10000;
  engine::Value next_saves_per_minute = 0;
  engine::Value cachefile_status_names;
  engine::Value save_commit_size_per_minute_max = 4096000;
  engine::Value save_commit_size_counter = 0;
  engine::Value save_commit_timer = 0;
  engine::Value save_commit_timer_max = 15;
  // File name -> the error of its last failed write, while it waits to be tried again.
  engine::Value failed_writes;
  // File name -> true: deleted while a write group still held it. When the last such group
  // completes, the file is deleted again, so that the late write does not bring it back.
  engine::Value pending_deletes;

  void on_create() override;
  void on_destroy() override;
  void on_clean_up() override;
  void on_step() override;
  void on_async_save_load() override;
  void on_draw_gui() override;

  // The bodies of the methods bound to the instance at creation (reachable by name as
  // _async_manager_increment_save_counter, ... too).
  void increment_save_counter();
  engine::Value create_operation(const engine::Value& saving, const engine::Value& name);
  bool cachefile_can_save(const engine::Value& name);
  void update_saves_per_minute();
  void cachefile_set_active(const engine::Value& name);
  void update_active_files();
  void cleanup_finished_operations();

  // The completion of a group, as the asynchronous save/load event receives it.
  void async_completed(const engine::Value& result);
};

// The object: persistent, depth -1000.
// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_async_manager_register();
// The registered object; the engine's error before o_async_manager_register has run.
engine::Value o_async_manager_object();

// The one live, active file manager, or nullptr.
o_async_manager* async_manager_get();

}  // namespace skirmada
