// The cache records of the file manager: lookup, statuses, the binding of operations to files,
// the contents, the text form, the save cooldown, the force flag and the load tally.

#include <algorithm>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/array_basics.h"
#include "src/core/lists/ds_priority.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"
#include "src/files/async_manager_private.h"

namespace skirmada {

using namespace engine;

namespace {

AsyncManagerCacheFile* as_record(Value* slot) {
  if (!slot || !slot->is_struct_value()) return nullptr;
  Struct* s = slot->struct_obj();
  if (s->struct_type() != &AsyncManagerCacheFile::type_info()) return nullptr;
  return static_cast<AsyncManagerCacheFile*>(s);
}

o_async_manager& manager_or_fatal() {
  o_async_manager* m = async_manager_get();
  if (!m) show_error("No async manager.", true);
  return *m;
}

void delete_if_exists(Value& buffer) {
  if (buffer != Value(-1) && buffer_exists(real(buffer))) buffer_delete(real(buffer));
  buffer = -1;
}

}  // namespace

// ---- Records ----------------------------------------------------------------------------------

AsyncManagerCacheFile* cachefile_find(o_async_manager& m, const Value& name) {
  const StrArg key(name);
  return as_record(m.file_cache.struct_ref().find(variable_get_hash(key.view())));
}

AsyncManagerCacheFile& cachefile_record(o_async_manager& m, const Value& name) {
  const StrArg key(name);
  Struct& cache = m.file_cache.struct_ref();
  const int32_t hash = variable_get_hash(key.view());
  Value* slot = cache.find(hash);
  if (AsyncManagerCacheFile* rec = as_record(slot)) return *rec;
  if (slot) show_error("The file cache holds something that is no cache record.", true);
  const Value file_name = name.is_string() ? name : Value(key.view());
  Ref<AsyncManagerCacheFile> rec = struct_new<AsyncManagerCacheFile>(file_name);
  AsyncManagerCacheFile& out = *rec;
  cache.set(hash, Value(std::move(rec)));
  array_push(m.inactive_files, file_name);
  return out;
}

Value _async_manager_cachefile_get(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return undefined;
  return Value(&cachefile_record(*m, name));
}

void _async_manager_cachefile_set_status(const Value& name, const Value& status) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  if (rec.status == status) return;
  rec.status = status;
  m->cachefile_set_active(name);
  if (status != CACHEFILE_STATUS::SAVING && status != CACHEFILE_STATUS::LOADING) {
    _async_manager_cachefile_clear_async_id(name);
  }
  if (status == CACHEFILE_STATUS::FINISHED || status == CACHEFILE_STATUS::WAITING_TO_SAVE) {
    _async_manager_cachefile_set_operations_successful(name);
  } else if (status == CACHEFILE_STATUS::NEEDS_LOAD || status == CACHEFILE_STATUS::LOADING) {
    m->actively_loading = true;
  } else if (status == CACHEFILE_STATUS::SAVING) {
    m->actively_saving = true;
  }
}

void _async_manager_cachefile_set_active(const Value& name) {
  if (o_async_manager* m = async_manager_get()) m->cachefile_set_active(name);
}

void o_async_manager::cachefile_set_active(const Value& name) {
  assert(struct_exists(file_cache, StrArg(name).view()));
  array_push_unique(active_files, name);
  array_delete_element(inactive_files, name);
}

void _async_manager_cachefile_clear_async_id(const Value& name) {
  if (o_async_manager* m = async_manager_get()) cachefile_record(*m, name).async_id = -1;
}

// ---- Operations of a file ---------------------------------------------------------------------

Value _async_manager_create_operation(const Value& saving, const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return undefined;
  return m->create_operation(saving, name);
}

Value o_async_manager::create_operation(const Value& saving, const Value& name) {
  if (static_cast<bool>(saving)) {
    num_current_save_operations = num_current_save_operations + Value(1);
  } else {
    num_current_load_operations = num_current_load_operations + Value(1);
  }
  next_operation_id = Value::int64(next_operation_id.integer() + 1);
  const Value id = next_operation_id;
  ds_map_set(operations_lookup, id, Value(struct_new<AsyncManagerOperation>(name, saving)));
  array_push(cachefile_record(*this, name).operation_ids, id);
  return id;
}

void _async_manager_set_operation_status(const Value& id, const Value& status) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerOperation* op = operation_find(*m, id);
  if (!op || op->status == status) return;
  op->status = status;
  op->timer = 0;
  if (status == ASYNC_OPERATION_STATUS::FAILED || status == ASYNC_OPERATION_STATUS::SUCCEEDED ||
      status == ASYNC_OPERATION_STATUS::NOT_FOUND) {
    const Value file = op->filename;
    array_delete_element(cachefile_record(*m, file).operation_ids, id);
    array_push_unique(m->finished_operations, id);
  }
}

void _async_manager_cachefile_set_operations_status(const Value& name, const Value& status) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  const Value ids = cachefile_record(*m, name).operation_ids;
  for (double i = array_length(ids) - 1; i >= 0; --i) {
    if (i >= array_length(ids)) continue;
    _async_manager_set_operation_status(array_get(ids, i), status);
  }
}

void _async_manager_cachefile_set_operations_successful(const Value& name) {
  _async_manager_cachefile_set_operations_status(name, ASYNC_OPERATION_STATUS::SUCCEEDED);
}

void _async_manager_cachefile_set_operations_failed(const Value& name) {
  _async_manager_cachefile_set_operations_status(name, ASYNC_OPERATION_STATUS::FAILED);
}

// ---- Contents ---------------------------------------------------------------------------------

bool _async_manager_cachefile_set_file_contents(const Value& name, const Value& buffer,
                                                const Value& as_string, const Value& saving) {
  o_async_manager& m = manager_or_fatal();
  AsyncManagerCacheFile& rec = cachefile_record(m, name);
  const Value keep(&rec);  // the record stays alive whatever the status changes do
  rec.inactive_timer = 0;
  const bool text = as_string.is_undefined() ? static_cast<bool>(rec.file_is_string)
                                             : static_cast<bool>(as_string);
  const bool save = saving.is_undefined() ? true : static_cast<bool>(saving);
  const double buf = real(buffer);
  const Value hash = buffer_md5(buf, 0, buffer_get_size(buf));
  const bool take =
      (text && !static_cast<bool>(rec.file_is_string)) || hash != rec.file_hash || !save;
  if (take) {
    // Copied before the old contents go: the buffer given may be the cache's own.
    const Value contents = buffer_duplicate(buffer);
    delete_if_exists(rec.buffer_contents);
    rec.file_hash = hash;
    rec.buffer_contents = contents;
    rec.file_is_string = static_cast<bool>(rec.file_is_string) || text;
    if (static_cast<bool>(rec.file_is_string)) _async_manager_cachefile_update_string(name);
    if (save) _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::WAITING_TO_SAVE);
  }
  if (!save) {
    _async_manager_cachefile_set_status(name, CACHEFILE_STATUS::FINISHED);
    _async_manager_log_load_operation(keep);
  } else {
    const Value calls = undefined_default(ds_map_find_value(m.file_save_calls, name), 0);
    ds_map_set(m.file_save_calls, name, calls + Value(1));
  }
  _async_manager_cachefile_set_operations_successful(name);
  return true;
}

bool _async_manager_cachefile_is_string(const Value& name) {
  return static_cast<bool>(cachefile_record(manager_or_fatal(), name).file_is_string);
}

void _async_manager_cachefile_set_as_string(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  if (static_cast<bool>(rec.file_is_string)) return;
  rec.file_is_string = true;
  _async_manager_cachefile_update_string(name);
}

void _async_manager_cachefile_update_string(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  if (rec.buffer_contents != Value(-1)) rec.string_contents = buffer_to_text(rec.buffer_contents);
}

Value _async_manager_cachefile_get_file_contents(const Value& name, const Value& as_string) {
  o_async_manager& m = manager_or_fatal();
  AsyncManagerCacheFile& rec = cachefile_record(m, name);
  if (static_cast<bool>(as_string)) {
    _async_manager_cachefile_set_as_string(name);
    return rec.string_contents;
  }
  return rec.buffer_contents;
}

// ---- Cooldowns and force ----------------------------------------------------------------------

void _async_manager_cachefile_set_cooldown(const Value& name, const Value& cooldown,
                                           const Value& frontload) {
  if (!(cooldown > Value(0)) && !(frontload > Value(0))) return;
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  rec.save_cooldown_maxtime = cooldown > frontload ? cooldown : frontload;
  if (rec.save_cooldown_timer == Value(0)) {
    rec.save_cooldown_timer = frontload;
  } else if (rec.save_cooldown_timer > Value(0)) {
    if (cooldown < rec.save_cooldown_timer) rec.save_cooldown_timer = cooldown;
  }
  if (rec.save_cooldown_timer > Value(0)) m->cachefile_set_active(name);
}

void _async_manager_cachefile_set_cooldown_to_max(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  rec.save_cooldown_timer = rec.save_cooldown_maxtime;
  if (rec.save_cooldown_timer > Value(0)) m->cachefile_set_active(name);
}

Value _async_manager_file_save_is_on_cooldown(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return undefined;
  return cachefile_record(*m, name).save_cooldown_timer > Value(0);
}

void _async_manager_cachefile_set_force(const Value& name) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  AsyncManagerCacheFile& rec = cachefile_record(*m, name);
  if (rec.status == CACHEFILE_STATUS::WAITING_TO_SAVE) rec.force_saving = true;
}

void _async_manager_log_load_operation(const Value& record) {
  o_async_manager* m = async_manager_get();
  if (!m || !record.is_struct_value()) return;
  const Value group = record.get("filename_broken").at(0);
  record.set("loads_counter", record.get("loads_counter") + Value(1));
  m->loads_counter = m->loads_counter + Value(1);
  if (!debug_mode()) return;
  if (ds_priority_exists(m->async_load_directories, group)) {
    const Value p = ds_priority_find_priority(m->async_load_directories, group);
    ds_priority_change_priority(m->async_load_directories, group, p + Value(1));
  } else {
    ds_priority_add(m->async_load_directories, group, 1);
  }
}

}  // namespace skirmada
