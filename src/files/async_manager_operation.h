#pragma once
// Operations: every save and load through the file manager is tracked as a numbered record that
// its caller polls until it is finished. Ids are 1, 2, 3 ... in order of creation and are never
// reused while the manager lives. An id the manager does not hold (never handed out, or purged)
// reads NOT_FOUND, which counts as finished, neither succeeded nor failed.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

namespace ASYNC_OPERATION_STATUS {
// The save could not reach the disk, the read could not be made, or the file name was refused.
inline const engine::Value FAILED = engine::Value::int64(0);
// The contents are in the RAM cache: for a save the write follows later, for a load the file
// can be read.
inline const engine::Value SUCCEEDED = engine::Value::int64(1);
inline const engine::Value IN_PROGRESS = engine::Value::int64(2);
// The status of a copy that runs (copies only; no operation takes it).
inline const engine::Value COPYING = engine::Value::int64(3);
inline const engine::Value NOT_FOUND = engine::Value::int64(4);
}  // namespace ASYNC_OPERATION_STATUS

class AsyncManagerOperation : public engine::Struct {
 public:
  engine::Value saving = false;
  engine::Value filename = "";
  engine::Value filename_broken;  // [group, rest]
  engine::Value status = ASYNC_OPERATION_STATUS::IN_PROGRESS;
  engine::Value timer = 0;  // seconds since the last status change

  static const engine::StructType& type_info();
  AsyncManagerOperation();
  // Checks the name as the platform demands: on PlayStation 4 a name with a space ends the game;
  // on Xbox a save whose name within its group has 63 characters or more is echoed.
  AsyncManagerOperation(const engine::Value& file_name, const engine::Value& is_saving);
};

// Whether the manager holds the id (undefined, which counts as false, without a manager).
engine::Value async_manager_operation_exists(const engine::Value& id);
// The status of the id; NOT_FOUND for an id the manager does not hold or without a manager.
engine::Value async_manager_get_status(const engine::Value& id);
bool async_manager_succeeded(const engine::Value& id);
bool async_manager_failed(const engine::Value& id);
// SUCCEEDED, FAILED or NOT_FOUND.
bool async_operation_is_finished(const engine::Value& id);
// The operation's file name; "" for an id the manager does not hold.
std::string async_manager_get_operation_filepath(const engine::Value& id);

}  // namespace skirmada
