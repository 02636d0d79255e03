/*
 * Answers loads from the cheapest source that has the newest contents: the cache under the given
 * name, the cache under the storage name, then the disk. A load creates an operation, and either
 * settles it at once or marks the cache record NEEDS_LOAD for the manager to pick up. The getters
 * go from operation id to file name to cache record, so they return what the cache holds now for
 * that name, not a snapshot taken when the load finished.
 */
#include "src/files/async_manager_load.h"

#include <string>

#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_private.h"

namespace skirmada {

using namespace engine;

namespace {

// Whether the disk copy of the file was deleted while a write group still held it.
bool deleted_on_disk(o_async_manager* m, const std::string& storage) {
  // async_manager_delete_file sets this mark. Until it is gone, a copy that the running group may
  // still put on disk must not be read as the file.
  return m && struct_exists(m->pending_deletes, storage);
}

// A record alone is not enough: one that still waits for its load exists with its contents at -1.
bool contents_in_ram(o_async_manager& m, const Value& name) {
  AsyncManagerCacheFile* rec = cachefile_find(m, name);
  return rec && rec->buffer_contents != Value(-1);
}

// Reads the file at once: from its storage name, else from its bare name, which is then moved
// to the storage name when it lies in the save area. A read that fails fails the operation.
void read_now(o_async_manager& m, const Value& name, const Value& id, const Value& as_text) {
  AsyncManagerCacheFile& rec = cachefile_record(m, name);
  const Value keep(&rec);
  AsyncManagerBackend& disk = async_manager_backend();
  const std::string storage = rec.filename_compatibility.str();
  const std::string bare = name.str();
  // Stays -1 when the file is marked as deleted or found under neither name, which then takes the
  // same failure path as a failed read.
  double buf = -1;
  bool from_bare = false;
  if (!deleted_on_disk(&m, storage)) {
    if (disk.exists(storage)) {
      buf = disk.read(storage);
    } else if (bare != storage && disk.exists(bare)) {
      buf = disk.read(bare);
      from_bare = true;
    }
  }
  if (buf < 0) {
    echo("File", name, "could not be read.");
    _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::FAILED);
    return;
  }
  // buf remains this function's own buffer: the move below writes from it, and it is deleted at
  // the end.
  _async_manager_cachefile_set_file_contents(name, buf, as_text, false);
  // Only a save file an older build wrote moves; an included file (named by its full path) stays
  // where it is.
  if (from_bare && bare.front() != '/' && disk.exists_in_save_area(bare) &&
      disk.write(buf, storage)) {
    // Reached only after the write to the storage name succeeded; if that write fails, the bare
    // file stays as the only disk copy and the next read finds it again.
    disk.remove(bare);
  }
  buffer_delete(buf);
}

}  // namespace

Value async_manager_load(const Value& name, const Value& as_text, const Value& sync) {
  o_async_manager* m = async_manager_get();
  if (!m) {
    show_error("No async manager object instantiated.", true);
    return -1;
  }
  Value id = -1;
  with(m->id.value(), [&] {
    // Checked before an operation is created, so a missing or refused file leaves id at -1 and no
    // record to poll or purge.
    if (!async_manager_file_exists(name)) return;
    id = m->create_operation(false, name);
    AsyncManagerCacheFile& rec = cachefile_record(*m, name);
    const Value keep(&rec);
    if (static_cast<bool>(as_text)) _async_manager_cachefile_set_as_string(name);
    rec.inactive_timer = 0;
    if (async_manager_file_in_ram(name)) {
      _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::SUCCEEDED);
      return;
    }
    const std::string storage = rec.filename_compatibility.str();
    // The same file cached under its other name: its contents are the newest there are.
    if (storage != name.str() && contents_in_ram(*m, Value(storage))) {
      AsyncManagerCacheFile& other = cachefile_record(*m, Value(storage));
      _async_manager_cachefile_set_file_contents(name, other.buffer_contents, as_text, false);
      return;
    }
    AsyncManagerBackend& disk = async_manager_backend();
    // The file is known to exist and not to be in RAM here, so when it is not stored it lies under
    // its bare name only. An old "settings.json" without a "default/settings.json" is therefore
    // read at once even if sync is false.
    const bool stored = !deleted_on_disk(m, storage) && disk.exists(storage);
    if (static_cast<bool>(sync) || !stored) {
      read_now(*m, name, id, as_text);
    } else {
      _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::NEEDS_LOAD);
    }
  });
  return id;
}

Value async_manager_load_sync(const Value& name, const Value& as_text) {
  const Value id = async_manager_load(name, as_text, true);
  const bool text = static_cast<bool>(as_text);
  // An id of -1 reads NOT_FOUND, so a file that does not exist ends here as well as a failed read.
  if (!async_manager_succeeded(id)) return text ? Value("") : Value(-1);
  if (text) return Value(async_manager_get_loaded_string(id));
  // Asks for a copy explicitly, because async_manager_get_loaded_buffer by default hands out the
  // cache's own buffer, which the caller must not delete.
  return async_manager_get_loaded_buffer(id, true);
}

bool async_manager_is_loading() {
  o_async_manager* m = async_manager_get();
  return m && static_cast<bool>(m->actively_loading);
}

bool async_manager_has_load_operations() {
  o_async_manager* m = async_manager_get();
  return m && m->num_current_load_operations > Value(0);
}

bool async_manager_file_exists(const Value& name) {
  if (!async_manager_filename_allowed(name, false)) return false;
  o_async_manager* m = async_manager_get();
  // RAM is asked before the deletion mark, so a file saved anew after its deletion exists although
  // its disk copy is still treated as gone.
  if (async_manager_file_in_ram(name)) return true;
  const std::string storage = async_manager_storage_name(name);
  if (m && storage != name.str() && contents_in_ram(*m, Value(storage))) return true;
  // The mark hides both disk paths, the bare name included.
  if (deleted_on_disk(m, storage)) return false;
  AsyncManagerBackend& disk = async_manager_backend();
  return disk.exists(storage) || (storage != name.str() && disk.exists(name.str()));
}

bool async_manager_file_in_ram(const Value& name) {
  o_async_manager* m = async_manager_get();
  return m && contents_in_ram(*m, name);
}

std::string async_manager_get_string_from_ram(const Value& name) {
  if (!async_manager_get()) return "";
  return string(_async_manager_cachefile_get_file_contents(name, true));
}

Value async_manager_get_buffer_from_ram(const Value& name, const Value& copy) {
  o_async_manager* m = async_manager_get();
  if (!m) return -1;
  const Value buf = _async_manager_cachefile_get_file_contents(name);
  if (buf == Value(-1)) return -1;
  assert(buffer_exists(real(buf)));
  if (static_cast<bool>(copy)) return buffer_duplicate(buf);
  return buf;
}

std::string async_manager_get_loaded_string(const Value& id) {
  if (!static_cast<bool>(async_manager_operation_exists(id))) return "";
  return async_manager_get_string_from_ram(async_manager_get_operation_filepath(id));
}

Value async_manager_get_loaded_buffer(const Value& id, const Value& copy) {
  // A purged id gives -1 even if the file's contents are still cached; they can then be had by
  // name only.
  if (!static_cast<bool>(async_manager_operation_exists(id))) return -1;
  return async_manager_get_buffer_from_ram(async_manager_get_operation_filepath(id), copy);
}

}  // namespace skirmada
