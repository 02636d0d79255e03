/*
 * Takes files and operations out of the manager's shared records, and files off the disk. Dropping
 * a cached file frees its contents, purges its operations and only then unlinks its record; the
 * disk delete, the clearing of the whole cache and the forgetting of a RAM copy all go through
 * that one routine. While a write group still holds a deleted file, an entry in pending_deletes
 * marks it, and loads consult that mark before they look at the disk.
 */
#include "src/files/async_manager_delete.h"

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_bundle.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_private.h"

namespace skirmada {

using namespace engine;

namespace {

// Leaves the handle at -1 even when there was nothing to free, because -1 is how a cache record
// says it has no contents.
void free_buffer(Value& buffer) {
  if (buffer != Value(-1) && buffer.is_numeric() && buffer_exists(real(buffer))) {
    buffer_delete(real(buffer));
  }
  buffer = -1;
}

// Whether a registered write group holds a file with this storage name.
bool written_by_a_group(o_async_manager& m, const std::string& storage) {
  // Storage names are compared, so a group that holds "settings.json" matches
  // "default/settings.json". Read groups are skipped, as they put nothing on disk.
  const Value ids = ds_map_keys_to_array(m.async_id_bundles);
  for (double i = 0; i < array_length(ids); ++i) {
    const Value b = ds_map_find_value(m.async_id_bundles, array_get(ids, i));
    if (!static_cast<bool>(b.get("saving"))) continue;
    const Value names = b.get("file_names");
    for (double j = 0; j < array_length(names); ++j) {
      if (async_manager_storage_name(array_get(names, j)) == storage) return true;
    }
  }
  return false;
}

}  // namespace

void _async_manager_cachefile_delete(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile* found = cachefile_find(*m, name);
  if (!found) return;
  // Holds a reference so that rec stays valid once struct_remove has dropped the one in
  // file_cache.
  const Value keep(found);
  AsyncManagerCacheFile& rec = *found;
  _async_manager_cachefile_clear_async_id(name);
  free_buffer(rec.buffer_contents);
  // Loops over a copy because each purge takes its id out of rec.operation_ids. The purge also
  // looks the record up by file name, so the record must stay in file_cache until the loop is
  // done.
  const Value ids = array_clone_shallow(rec.operation_ids);
  for (double i = array_length(ids) - 1; i >= 0; --i) {
    async_manager_purge_operation(array_get(ids, i));
  }
  array_delete_element(m->active_files, name);
  array_delete_element(m->inactive_files, name);
  const std::string key = string(name);
  struct_remove(m->file_cache, key);
  struct_remove(m->failed_writes, key);
}

void _async_manager_cachefile_clear_all() {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  const Value names = struct_get_names(m->file_cache);
  for (double i = 0; i < array_length(names); ++i) {
    const Value name = array_get(names, i);
    // A file whose contents cannot be written now stays, to be tried again.
    if (!async_manager_flush_file(*m, name)) continue;
    _async_manager_cachefile_delete(name);
  }
}

void async_manager_delete_file(const Value& name) {
  // The cached copy and its operations go even when the name is refused below; a refusal only
  // leaves the disk alone.
  _async_manager_cachefile_delete(name);
  std::string why;
  if (!async_manager_filename_allowed(name, true, &why)) {
    echo("  File not deleted:", name, why);
    return;
  }
  const std::string bare = name.str();
  const std::string storage = async_manager_storage_name(name);
  if (o_async_manager* m = async_manager_get()) {
    if (written_by_a_group(*m, storage)) struct_set(m->pending_deletes, storage, name);
  }
  AsyncManagerBackend& disk = async_manager_backend();
  // "settings.json" gives two paths, itself and "default/settings.json"; "saves/a.json" is its own
  // storage name and gives one.
  std::vector<std::string> paths{bare};
  if (storage != bare) paths.push_back(storage);
  bool deleted = false;
  for (const std::string& path : paths) {
    if (disk.exists_in_save_area(path) && disk.remove(path)) {
      echo("  Deleted:", path);
      deleted = true;
    }
  }
  if (!deleted) echo("  File not found for deletion.");
}

bool async_manager_forget_file(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m || !name.is_string()) return true;
  bool gone = true;
  const std::string storage = async_manager_storage_name(name);
  // When both names are equal, the second pass finds nothing after a deletion or keeps the same
  // record again, so the result does not change.
  for (const Value& n : {name, Value(storage)}) {
    AsyncManagerCacheFile* rec = cachefile_find(*m, n);
    if (!rec) continue;
    if (rec->status != CACHEFILE_STATUS::FINISHED || rec->async_id != Value(-1)) {
      gone = false;
      continue;
    }
    _async_manager_cachefile_delete(n);
  }
  return gone;
}

void async_manager_purge_operation(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  // An id that was already purged stops here, ahead of the counters, so purging twice does not
  // lower them twice.
  AsyncManagerOperation* op = operation_find(*m, id);
  if (!op) return;
  const Value keep(op);
  if (static_cast<bool>(op->saving)) {
    m->num_current_save_operations = m->num_current_save_operations - Value(1);
  } else {
    m->num_current_load_operations = m->num_current_load_operations - Value(1);
  }
  if (debug_mode()) echo("Purging async operation:", keep);
  const Value file = op->filename;
  array_delete_element(cachefile_record(*m, file).operation_ids, id);
  ds_map_delete(m->operations_lookup, id);
  array_delete_element(m->finished_operations, id);
}

}  // namespace skirmada
