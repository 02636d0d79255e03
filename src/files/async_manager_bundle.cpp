#include "src/files/async_manager_bundle.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/files/async_manager_private.h"

namespace skirmada {

using namespace engine;

namespace {

AsyncManagerBundle* as_bundle(const Value& v) { return struct_cast<AsyncManagerBundle>(v); }

}  // namespace

const StructType& AsyncManagerBundle::type_info() {
  // Never destroyed: records may outlive any static.
  static const StructType* t = [] {
    auto* type = new StructType(
        "AsyncManagerBundle", nullptr,
        {ENGINE_FIELD(AsyncManagerBundle, saving), ENGINE_FIELD(AsyncManagerBundle, file_contents),
         ENGINE_FIELD(AsyncManagerBundle, file_names), ENGINE_FIELD(AsyncManagerBundle, async_id),
         ENGINE_FIELD(AsyncManagerBundle, file_hashes)},
        struct_factory<AsyncManagerBundle>);
    type->statics().set("cleanup", function_create("cleanup", [](const Value& self, Args) {
                          if (AsyncManagerBundle* b = as_bundle(self)) b->cleanup();
                          return Value();
                        }));
    return type;
  }();
  return *t;
}

AsyncManagerBundle::AsyncManagerBundle()
    : Struct(type_info()),
      file_contents(struct_create()),
      file_names(array_of({})),
      file_hashes(struct_create()) {}

AsyncManagerBundle::AsyncManagerBundle(const Value& is_saving) : AsyncManagerBundle() {
  saving = is_saving;
}

void AsyncManagerBundle::cleanup() {
  for (double i = array_length(file_names) - 1; i >= 0; --i) {
    const Value name = array_get(file_names, i);
    const std::string key = string(name);
    const Value content = struct_get(file_contents, key);
    if (content != Value(-1) && content.is_numeric() && buffer_exists(real(content))) {
      buffer_delete(real(content));
    }
    array_delete(file_names, i, 1);
    struct_remove(file_contents, key);
    struct_remove(file_hashes, key);
  }
}

Value _async_manager_prepare_async_bundle(const Value& saving) {
  return Value(struct_new<AsyncManagerBundle>(saving));
}

Value _async_manager_async_bundle_add_file(const Value& bundle, const Value& name) {
  AsyncManagerBundle* b = as_bundle(bundle);
  if (!b) show_error("Async data struct doesn't exist.", true);
  const std::string key = string(name);
  assert(!struct_exists(b->file_contents, key));
  array_push(b->file_names, name);
  // A load buffer starts empty: the engine writes the file's bytes from the start and grows the
  // buffer to fit them, so after the read it holds exactly the file (none for an empty file).
  const Value content =
      static_cast<bool>(b->saving) ? Value(-1) : Value(buffer_create(0, buffer_grow, 1));
  struct_set(b->file_contents, key, content);
  return content;
}

void _async_manager_finalize_async_bundle(const Value& bundle, const Value& id) {
  AsyncManagerBundle* b = as_bundle(bundle);
  o_async_manager* m = async_manager_get();
  if (!b || !m || array_empty(b->file_names)) return;
  b->async_id = id;
  const Value status =
      static_cast<bool>(b->saving) ? CACHEFILE_STATUS::SAVING : CACHEFILE_STATUS::LOADING;
  const Value names = b->file_names;
  for (double i = 0; i < array_length(names); ++i) {
    const Value name = array_get(names, i);
    _async_manager_cachefile_set_status(name, status);
    cachefile_record(*m, name).async_id = id;
  }
  ds_map_set(m->async_id_bundles, id, bundle);
}

void _async_manager_purge_async_bundle(const Value& id) {
  o_async_manager* m = async_manager_get();
  if (!m) return;
  const Value bundle = ds_map_find_value(m->async_id_bundles, id);
  if (bundle.is_undefined()) return;
  if (AsyncManagerBundle* b = as_bundle(bundle)) b->cleanup();
  ds_map_delete(m->async_id_bundles, id);
}

}  // namespace skirmada
