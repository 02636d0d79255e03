/*
 * Copies a file in two chained manager operations, polled once per step. The step waits for
 * load_async_id to be set and to succeed, starts the save, and takes the copy's final status from
 * the save operation. After that a short timer runs before the instance destroys itself, which
 * leaves time to read the status.
 */
#include "src/files/o_async_copier.h"

#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_backend.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_private.h"
#include "src/files/async_manager_save.h"

namespace skirmada {

using namespace engine;

Value o_async_copier_register() {
  return object_register<o_async_copier>(
      "o_async_copier",
      {.vars = {ENGINE_VAR(o_async_copier, source_filepath),
                ENGINE_VAR(o_async_copier, destination_filepath),
                ENGINE_VAR(o_async_copier, load_async_id),
                ENGINE_VAR(o_async_copier, save_async_id), ENGINE_VAR(o_async_copier, status),
                ENGINE_VAR(o_async_copier, kill_timer)}});
}

Value o_async_copier_object() { return object_of<o_async_copier>(); }

void o_async_copier::on_create() {
  source_filepath = "";
  destination_filepath = "";
  load_async_id = -1;
  save_async_id = -1;
  status = ASYNC_OPERATION_STATUS::COPYING;
  kill_timer = 0;
}

void o_async_copier::on_step() {
  if (status == ASYNC_OPERATION_STATUS::COPYING) {
    // A save_async_id of -1 means that no save has been started; the test keeps a later step from
    // saving twice.
    if (load_async_id != Value(-1) && save_async_id == Value(-1)) {
      if (async_manager_succeeded(load_async_id)) {
        // Keeps the kind of the source: a text file is saved as text, anything else as a plain
        // buffer.
        if (_async_manager_cachefile_is_string(source_filepath)) {
          save_async_id = async_manager_save_string(async_manager_get_loaded_string(load_async_id),
                                                    destination_filepath);
        } else {
          save_async_id = async_manager_save_buffer(async_manager_get_loaded_buffer(load_async_id),
                                                    destination_filepath);
        }
        // A save that refuses the contents (an empty text) ends the copy as failed.
        if (save_async_id == Value(-1)) {
          echo("Failed to copy file!");
          status = ASYNC_OPERATION_STATUS::FAILED;
        }
      } else if (async_operation_is_finished(load_async_id)) {
        // Failed, or forgotten by the manager before the copy saw it succeed.
        status = ASYNC_OPERATION_STATUS::FAILED;
        echo("Failed to copy file.");
      }
    }
    // Not an else branch: a queued save succeeds as soon as its bytes are cached, so the copy can
    // end in the same step that starts it. SUCCEEDED therefore does not mean that the destination
    // is on disk yet.
    if (save_async_id != Value(-1) && async_operation_is_finished(save_async_id) &&
        status == ASYNC_OPERATION_STATUS::COPYING) {
      if (async_manager_succeeded(save_async_id)) {
        echo("Successfully copied file!");
        status = ASYNC_OPERATION_STATUS::SUCCEEDED;
      } else {
        echo("Failed to copy file!");
        status = ASYNC_OPERATION_STATUS::FAILED;
      }
    }
  } else {
    // Starts in the step after the copy ended. With steps of 0.04 s the timer reads 0.04, 0.08,
    // 0.12, and the third step destroys the copier.
    kill_timer = kill_timer + Value(async_manager_backend().frame_seconds());
    if (kill_timer > Value(0.1)) instance_destroy();
  }
}

void o_async_copier::on_destroy() { echo("Destroyed."); }

}  // namespace skirmada
