#pragma once
// One file of the file manager's RAM cache: its contents, where it stands in its save and load
// life, its save cooldown and the operations that wait on it.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The status of a cached file.
namespace CACHEFILE_STATUS {
// Nothing to do: the contents agree with what was last written or read, or the record is new.
inline const engine::Value FINISHED = engine::Value::int64(0);
// New contents wait to be written.
inline const engine::Value WAITING_TO_SAVE = engine::Value::int64(1);
// A load was asked for and waits to be started.
inline const engine::Value NEEDS_LOAD = engine::Value::int64(2);
// A write group holds the file.
inline const engine::Value SAVING = engine::Value::int64(3);
// A read group holds the file.
inline const engine::Value LOADING = engine::Value::int64(4);
}  // namespace CACHEFILE_STATUS

class AsyncManagerCacheFile : public engine::Struct {
 public:
  engine::Value filename_broken;         // [group, rest]
  engine::Value filename_compatibility;  // group + "/" + rest: where the file lies on disk
  engine::Value buffer_contents = -1;    // the cache's own buffer, or -1
  engine::Value string_contents = "";
  engine::Value file_hash = "";  // MD5 of the last contents taken in
  engine::Value file_is_string = false;
  engine::Value loads_counter = 0;
  engine::Value operation_ids;  // ids of the operations whose status is not final yet
  engine::Value inactive_timer = 0;
  engine::Value save_cooldown_timer = 0;
  engine::Value save_cooldown_maxtime = 0;
  engine::Value force_saving = false;
  engine::Value status = CACHEFILE_STATUS::FINISHED;
  engine::Value async_id = -1;  // the group writing or reading the file, or -1
  // Failed writes in a row: each one doubles the wait before the next try.
  engine::Value write_failures = 0;

  static const engine::StructType& type_info();
  AsyncManagerCacheFile();
  explicit AsyncManagerCacheFile(const engine::Value& file_name);
};

}  // namespace skirmada
