/*
 * Puts new contents into a file's cache record and leaves the disk write to the manager's step, or
 * writes at once for a synchronous save. A text save turns its string into a temporary buffer and
 * goes on through the buffer save, so both kinds share the name check, the cooldown and the force
 * handling. The pause, throttle and force-all functions set fields on the manager, which
 * cachefile_can_save reads when the step decides what to write.
 */
#include "src/files/async_manager_save.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_private.h"

namespace skirmada {

using namespace engine;

Value async_manager_save_buffer(const Value& buffer, const Value& name, const Value& cooldown,
                                const Value& force, const Value& sync) {
  echo("Queueing", static_cast<bool>(sync) ? "synchronous" : "async", "save at", name,
       "with cooldown", cooldown);
  o_async_manager* m = async_manager_get();
  if (!m) {
    show_error("No async manager object instantiated.", true);
    return -1;
  }
  Value id;
  with(m->id.value(), [&] {
    // Created before the checks, so that a refused save still gives the caller an id whose status
    // reads FAILED.
    id = m->create_operation(true, name);
    std::string why;
    if (!async_manager_filename_allowed(name, true, &why)) {
      echo("Save refused:", name, why);
      _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::FAILED);
      return;
    }
    if (!buffer.is_numeric() || !buffer_exists(real(buffer))) {
      echo("Save refused:", name, "the buffer does not exist");
      _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::FAILED);
      return;
    }
    _async_manager_cachefile_set_file_contents(name, buffer);
    AsyncManagerCacheFile& rec = cachefile_record(*m, name);
    const Value keep(&rec);
    // A save brings back a file that was deleted while a group still wrote it.
    struct_remove(m->pending_deletes, rec.filename_compatibility.str());
    _async_manager_cachefile_set_cooldown(name, cooldown, m->save_frontload_maxcool);
    if (static_cast<bool>(force)) _async_manager_cachefile_set_force(name);
    if (static_cast<bool>(sync)) {
      if (async_manager_backend().write(real(buffer), rec.filename_compatibility.str())) {
        // Sets the record to FINISHED, which also unbinds it from a group that may still be
        // writing older bytes; async_completed recognises that case by the changed async_id.
        _async_manager_log_save(name, true);
        rec.write_failures = 0;
        struct_remove(m->failed_writes, string(name));
      } else {
        async_manager_write_failed(*m, name, "the file could not be written");
        // Must follow async_manager_write_failed: the WAITING_TO_SAVE status set there marks
        // pending operations SUCCEEDED, and this caller has to see FAILED.
        _async_manager_set_operation_status(id, ASYNC_OPERATION_STATUS::FAILED);
      }
    }
  });
  return id;
}

Value async_manager_save_string(const Value& text, const Value& name, const Value& cooldown,
                                const Value& force, const Value& sync) {
  o_async_manager* m = async_manager_get();
  if (!m) {
    show_error("No async manager.", true);
    return -1;
  }
  // Stays -1 for an empty text, since the return below leaves just the lambda.
  Value id = -1;
  with(m->id.value(), [&] {
    if (text.is_undefined() || text == Value("")) return;
    // The record becomes a text file with its text form made now: a save of the bytes it
    // already holds takes nothing in and would leave that form empty.
    cachefile_record(*m, name);
    _async_manager_cachefile_set_as_string(name);
    const StrArg t(text);
    // Sized in bytes, not characters, with no room for a terminator: a text of one "é" needs 2
    // bytes in UTF-8.
    const double tmp = buffer_create(string_byte_length(t.view()), buffer_fixed, 1);
    buffer_seek(tmp, buffer_seek_start, 0);
    buffer_write(tmp, buffer_text, Value(t.view()));
    try {
      // Undefined is replaced here because the defaults of async_manager_save_buffer apply only to
      // arguments that are left out.
      id = async_manager_save_buffer(tmp, name, cooldown.is_undefined() ? Value(0) : cooldown,
                                     force.is_undefined() ? Value(false) : force,
                                     sync.is_undefined() ? Value(false) : sync);
    } catch (...) {
      buffer_delete(tmp);
      throw;
    }
    buffer_delete(tmp);
  });
  return id;
}

void async_manager_set_write_throttling(const Value& saves_per_minute) {
  if (o_async_manager* m = async_manager_get()) m->saves_per_minute_max = saves_per_minute;
}

// The flag is recomputed by each manager step, so a save queued just now does not show yet.
bool async_manager_is_saving() {
  o_async_manager* m = async_manager_get();
  return m && static_cast<bool>(m->actively_saving);
}

// Finished operations still count until cleanup_finished_operations purges them, a little over
// 0.05 s later.
bool async_manager_has_save_operations() {
  o_async_manager* m = async_manager_get();
  return m && m->num_current_save_operations > Value(0);
}

bool async_manager_force_file_save(const Value& name) {
  if (!async_manager_get()) return false;
  _async_manager_cachefile_set_force(name);
  return true;
}

// The flag outlives this call until the step clears it: at the end of the next step, or on the
// Switch after a commit. A file in its retry wait after a failed write is still held back.
void async_manager_force_save_all() {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  async_manager_resume_saving();
  m->force_saving = true;
}

void async_manager_pause_saving() {
  if (o_async_manager* m = async_manager_get()) m->saving_paused = true;
}

void async_manager_resume_saving() {
  if (o_async_manager* m = async_manager_get()) m->saving_paused = false;
}

Value async_manager_failed_writes() {
  o_async_manager* m = async_manager_get();
  return m ? struct_get_names(m->failed_writes) : array_of({});
}

}  // namespace skirmada
