#include "src/files/async_manager_cache_file.h"

#include "engine/core/array.h"
#include "src/files/async_manager_filename.h"

namespace skirmada {

using namespace engine;

const StructType& AsyncManagerCacheFile::type_info() {
  // Never destroyed: records may outlive any static.
  static const StructType& t = *new StructType(
      "AsyncManagerCacheFile", nullptr,
      {ENGINE_FIELD(AsyncManagerCacheFile, filename_broken),
       ENGINE_FIELD(AsyncManagerCacheFile, filename_compatibility),
       ENGINE_FIELD(AsyncManagerCacheFile, buffer_contents),
       ENGINE_FIELD(AsyncManagerCacheFile, string_contents),
       ENGINE_FIELD(AsyncManagerCacheFile, file_hash),
       ENGINE_FIELD(AsyncManagerCacheFile, file_is_string),
       ENGINE_FIELD(AsyncManagerCacheFile, loads_counter),
       ENGINE_FIELD(AsyncManagerCacheFile, operation_ids),
       ENGINE_FIELD(AsyncManagerCacheFile, inactive_timer),
       ENGINE_FIELD(AsyncManagerCacheFile, save_cooldown_timer),
       ENGINE_FIELD(AsyncManagerCacheFile, save_cooldown_maxtime),
       ENGINE_FIELD(AsyncManagerCacheFile, force_saving),
       ENGINE_FIELD(AsyncManagerCacheFile, status), ENGINE_FIELD(AsyncManagerCacheFile, async_id),
       ENGINE_FIELD(AsyncManagerCacheFile, write_failures)},
      struct_factory<AsyncManagerCacheFile>);
  return t;
}

AsyncManagerCacheFile::AsyncManagerCacheFile()
    : Struct(type_info()),
      filename_broken(array_of({"default", ""})),
      filename_compatibility("default/"),
      operation_ids(array_of({})) {}

AsyncManagerCacheFile::AsyncManagerCacheFile(const Value& file_name)
    : Struct(type_info()),
      filename_broken(async_manager_normalize_filename(file_name)),
      operation_ids(array_of({})) {
  filename_compatibility = filename_broken.at(0).str() + "/" + filename_broken.at(1).str();
}

}  // namespace skirmada
