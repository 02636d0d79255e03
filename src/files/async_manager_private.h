#pragma once
// The file manager's own operations, shared by its units (and its tests); game code uses the
// public headers (async_manager_save.h, async_manager_load.h, ...).
//
// Functions that look the manager up do nothing (or answer as said) when there is none.

#include <string>

#include "engine/core/value.h"
#include "src/files/async_manager_cache_file.h"
#include "src/files/async_manager_operation.h"
#include "src/files/o_async_manager.h"

namespace skirmada {

// ---- Cache records --------------------------------------------------------------------------

// The name's record, created (FINISHED, at the end of inactive_files) when missing.
AsyncManagerCacheFile& cachefile_record(o_async_manager& m, const engine::Value& name);
// The record if the name is cached, else nullptr; creates nothing.
AsyncManagerCacheFile* cachefile_find(o_async_manager& m, const engine::Value& name);
// The record value (created when missing); undefined without a manager.
engine::Value _async_manager_cachefile_get(const engine::Value& name);
// Changes the status: activates the file, unbinds it from its group unless the status is
// SAVING or LOADING, and marks its pending operations SUCCEEDED for FINISHED and
// WAITING_TO_SAVE. Setting the status the file has changes nothing.
void _async_manager_cachefile_set_status(const engine::Value& name, const engine::Value& status);
void _async_manager_cachefile_set_active(const engine::Value& name);
void _async_manager_cachefile_clear_async_id(const engine::Value& name);
engine::Value _async_manager_create_operation(const engine::Value& saving,
                                              const engine::Value& name);
// Changes one operation's status; a final status moves the id from its file's operation_ids to
// finished_operations. An unknown id, or the status the operation has, changes nothing.
void _async_manager_set_operation_status(const engine::Value& id, const engine::Value& status);
void _async_manager_cachefile_set_operations_status(const engine::Value& name,
                                                    const engine::Value& status);
void _async_manager_cachefile_set_operations_successful(const engine::Value& name);
void _async_manager_cachefile_set_operations_failed(const engine::Value& name);

// ---- Operations -----------------------------------------------------------------------------

// The operation record; asserts that it exists (undefined without a manager).
engine::Value _async_manager_get_operation(const engine::Value& id);
AsyncManagerOperation* operation_find(o_async_manager& m, const engine::Value& id);

// ---- Removing -------------------------------------------------------------------------------

// Drops a cached file from RAM (its buffers freed, its pending operations purged); an uncached
// name changes nothing.
void _async_manager_cachefile_delete(const engine::Value& name);
// Writes every file that still waits to be saved, then drops every record. A file whose write
// fails stays cached, waiting to be tried again.
void _async_manager_cachefile_clear_all();

// ---- Groups ---------------------------------------------------------------------------------

engine::Value _async_manager_prepare_async_bundle(const engine::Value& saving);
engine::Value _async_manager_async_bundle_add_file(const engine::Value& bundle,
                                                   const engine::Value& name);
void _async_manager_finalize_async_bundle(const engine::Value& bundle, const engine::Value& id);
void _async_manager_purge_async_bundle(const engine::Value& id);

// ---- Contents and cooldowns -----------------------------------------------------------------

// Takes contents in (a copy): from a save when the bytes (MD5) or the text flag change, from a
// load always. as_string defaults to the record's flag, saving to true. Returns true.
bool _async_manager_cachefile_set_file_contents(const engine::Value& name,
                                                const engine::Value& buffer,
                                                const engine::Value& as_string = engine::undefined,
                                                const engine::Value& saving = engine::undefined);
bool _async_manager_cachefile_is_string(const engine::Value& name);
void _async_manager_cachefile_set_as_string(const engine::Value& name);
void _async_manager_cachefile_update_string(const engine::Value& name);
// The text form (making the record a text file) or the record's own buffer (-1 when none).
engine::Value _async_manager_cachefile_get_file_contents(
    const engine::Value& name, const engine::Value& as_string = engine::undefined);
void _async_manager_cachefile_set_cooldown(const engine::Value& name, const engine::Value& cooldown,
                                           const engine::Value& frontload);
void _async_manager_cachefile_set_cooldown_to_max(const engine::Value& name);
engine::Value _async_manager_file_save_is_on_cooldown(const engine::Value& name);
void _async_manager_cachefile_set_force(const engine::Value& name);
// Counts a load that reached the cache.
void _async_manager_log_load_operation(const engine::Value& record);

// ---- Writing --------------------------------------------------------------------------------

// Records one hand-off of the file's cached contents to the disk (sync: written already).
void _async_manager_log_save(const engine::Value& name, const engine::Value& sync);
// Records a write that failed: the file keeps its bytes, waits to be saved again after a wait
// that doubles with every failure in a row (1 s, 2 s, ... up to 60 s), and is listed in
// failed_writes.
void async_manager_write_failed(o_async_manager& m, const engine::Value& name,
                                const std::string& error);
// Writes the cached contents of a file that waits to be saved (or is being saved) at once;
// true when there was nothing to write or the write succeeded.
bool async_manager_flush_file(o_async_manager& m, const engine::Value& name);
// The seconds to wait after the n-th failed write in a row.
double async_manager_write_backoff(double failures);

}  // namespace skirmada
