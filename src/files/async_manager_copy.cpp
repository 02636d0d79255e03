#include "src/files/async_manager_copy.h"

#include "engine/core/buffer.h"
#include "engine/world/instance.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_copier.h"

namespace skirmada {

using namespace engine;

bool async_manager_copy_sync(const Value& source, const Value& destination,
                             const Value& is_string) {
  if (!async_manager_file_exists(source)) return false;
  const bool text = static_cast<bool>(is_string);
  Value id = -1;
  if (text) {
    const Value load = async_manager_load(source, true, true);
    if (!async_manager_succeeded(load)) {
      echo("Copy refused:", source, "could not be read.");
      return false;
    }
    const Value contents(async_manager_get_loaded_string(load));
    // The text save refuses an empty text: nothing is written, and the answer is whether the
    // destination is there all the same.
    if (contents == Value("")) return async_manager_file_exists(destination);
    id = async_manager_save_string(contents, destination, 0, true, true);
  } else {
    const Value contents = async_manager_load_sync(source, false);
    if (contents == Value(-1)) {
      echo("Copy refused:", source, "could not be read.");
      return false;
    }
    id = async_manager_save_buffer(contents, destination, 0, true, true);
    buffer_delete(real(contents));
  }
  return async_manager_succeeded(id) && async_manager_file_exists(destination);
}

Value async_manager_copy(const Value& source, const Value& destination, const Value& is_string) {
  const Value inst = instance_create(o_async_copier_object());
  Value result = noone;
  with<o_async_copier>(inst, [&](o_async_copier& copier) {
    copier.source_filepath = source;
    copier.destination_filepath = destination;
    const bool text = static_cast<bool>(is_string);
    if (!async_manager_file_exists(copier.source_filepath)) {
      instance_destroy();
      return;
    }
    copier.load_async_id = async_manager_load(copier.source_filepath, text);
    copier.save_async_id = -1;
    if (copier.load_async_id == Value(-1)) {
      instance_destroy();
      return;
    }
    result = copier.id.value();
  });
  return result;
}

Value async_manager_get_copy_status(const Value& copier) {
  Value status = ASYNC_OPERATION_STATUS::NOT_FOUND;
  with<o_async_copier>(copier, [&](o_async_copier& c) {
    status = c.status;
    return false;
  });
  return status;
}

bool async_manager_copy_finished(const Value& copier) {
  bool named = false, finished = true;
  with(copier, [&](Instance& inst) {
    named = true;
    const Value s = inst.get("status");
    finished = s == ASYNC_OPERATION_STATUS::SUCCEEDED || s == ASYNC_OPERATION_STATUS::FAILED ||
               s == ASYNC_OPERATION_STATUS::NOT_FOUND;
    return false;
  });
  return !named || finished;
}

bool async_manager_copy_succeeded(const Value& copier) {
  bool succeeded = false;
  with(copier, [&](Instance& inst) {
    succeeded = inst.get("status") == ASYNC_OPERATION_STATUS::SUCCEEDED;
    return false;
  });
  return succeeded;
}

}  // namespace skirmada
