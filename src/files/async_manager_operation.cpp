/*
 * Defines the operation record and the lookups by id that callers poll. The records live in the
 * manager's operations_lookup; the status queries go through operation_find and turn a missing
 * manager or id into NOT_FOUND, so polling needs no check beforehand. Only
 * _async_manager_get_operation demands that the id exists.
 */
#include "src/files/async_manager_operation.h"

#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/strings.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_filename.h"
#include "src/files/async_manager_private.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

const StructType& AsyncManagerOperation::type_info() {
  // Never destroyed: records may outlive any static.
  static const StructType& t = *new StructType(
      "AsyncManagerOperation", nullptr,
      {ENGINE_FIELD(AsyncManagerOperation, saving), ENGINE_FIELD(AsyncManagerOperation, filename),
       ENGINE_FIELD(AsyncManagerOperation, filename_broken),
       ENGINE_FIELD(AsyncManagerOperation, status), ENGINE_FIELD(AsyncManagerOperation, timer)},
      struct_factory<AsyncManagerOperation>);
  return t;
}

// Keeps filename_broken in step with the empty default file name: it holds ["default", ""].
AsyncManagerOperation::AsyncManagerOperation()
    : Struct(type_info()), filename_broken(async_manager_normalize_filename("")) {}

AsyncManagerOperation::AsyncManagerOperation(const Value& file_name, const Value& is_saving)
    : Struct(type_info()),
      saving(is_saving),
      filename(file_name),
      filename_broken(async_manager_normalize_filename(file_name)) {
  // Covers loads as well as saves, and looks at the full name, folder included.
  if (on_ps4() && string_count(" ", StrArg(file_name)) > 0) {
    show_error(
        "Attempted to save or load a file name with a space in it. THIS IS NOT ALLOWED! "
        "Filename: " +
            string(file_name),
        true);
  }
  if (on_xbox() && static_cast<bool>(saving)) {
    const Value rest = filename_broken.at(1);
    // Only the part after the group counts: for "saves/slot1.json" that is "slot1.json", 10
    // characters. A long name is merely echoed; the operation is still built.
    const double length = string_length(rest.str());
    if (length >= 63) {
      echo("Saving file name over 63 characters:", rest, "in group", filename_broken.at(0),
           " ---- Length:", length);
    }
  }
}

// The pointer carries no ownership. Code that removes the operation from the map and needs it
// afterwards must hold a Value on it first, as async_manager_purge_operation does.
AsyncManagerOperation* operation_find(o_async_manager& m, const Value& id) {
  if (!ds_map_exists(m.operations_lookup, id)) return nullptr;
  return struct_cast<AsyncManagerOperation>(ds_map_find_value(m.operations_lookup, id));
}

Value async_manager_operation_exists(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return undefined;
  return ds_map_exists(m->operations_lookup, id);
}

Value _async_manager_get_operation(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return undefined;
  // The assertion holds callers to an existing id; where an id may have been purged,
  // operation_find with its null result is the one to use.
  assert(async_manager_operation_exists(id));
  return ds_map_find_value(m->operations_lookup, id);
}

Value async_manager_get_status(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return ASYNC_OPERATION_STATUS::NOT_FOUND;
  AsyncManagerOperation* op = operation_find(*m, id);
  return op ? op->status : ASYNC_OPERATION_STATUS::NOT_FOUND;
}

// False for a purged id, as is async_manager_failed, so the outcome has to be read before the
// operation is purged.
bool async_manager_succeeded(const Value& id) {
  return async_manager_get_status(id) == ASYNC_OPERATION_STATUS::SUCCEEDED;
}

bool async_manager_failed(const Value& id) {
  return async_manager_get_status(id) == ASYNC_OPERATION_STATUS::FAILED;
}

// NOT_FOUND counts as finished so that a caller waiting on an id does not wait forever once the
// operation has been purged or the manager is gone.
bool async_operation_is_finished(const Value& id) {
  const Value s = async_manager_get_status(id);
  return s == ASYNC_OPERATION_STATUS::SUCCEEDED || s == ASYNC_OPERATION_STATUS::FAILED ||
         s == ASYNC_OPERATION_STATUS::NOT_FOUND;
}

std::string async_manager_get_operation_filepath(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return "";
  AsyncManagerOperation* op = operation_find(*m, id);
  return op ? string(op->filename) : std::string();
}

}  // namespace skirmada
