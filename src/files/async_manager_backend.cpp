#include "src/files/async_manager_backend.h"

#include <filesystem>

#include "engine/io/buffer_async.h"
#include "engine/io/file.h"
#include "engine/platform/switch.h"
#include "engine/world/game.h"

namespace skirmada {

using namespace engine;

namespace {

AsyncManagerBackend*& current() {
  static AsyncManagerBackend* backend = nullptr;
  return backend;
}

}  // namespace

double AsyncManagerBackend::frame_seconds() { return delta_time() / 1000000; }

void AsyncManagerBackend::group_begin(const std::string& group) { buffer_async_group_begin(group); }

void AsyncManagerBackend::group_save(double buffer, const std::string& name, double offset,
                                     double size) {
  buffer_save_async(buffer, name, offset, size);
}

void AsyncManagerBackend::group_load(double buffer, const std::string& name, double offset,
                                     double size) {
  buffer_load_async(buffer, name, offset, size);
}

double AsyncManagerBackend::group_end() { return buffer_async_group_end(); }

bool AsyncManagerBackend::write(double buffer, const std::string& name) {
  return buffer_save(buffer, name);
}

double AsyncManagerBackend::read(const std::string& name) { return buffer_load(name); }

bool AsyncManagerBackend::exists(const std::string& name) { return file_exists(name); }

bool AsyncManagerBackend::exists_in_save_area(const std::string& name) {
  auto path = file_resolve(name, true);
  std::error_code ec;
  return path && std::filesystem::is_regular_file(*path, ec);
}

bool AsyncManagerBackend::remove(const std::string& name) { return file_delete(name); }

void AsyncManagerBackend::commit() { switch_save_data_commit(); }

AsyncManagerBackend& async_manager_backend() {
  static AsyncManagerBackend engine_backend;
  AsyncManagerBackend* b = current();
  return b ? *b : engine_backend;
}

void async_manager_set_backend(AsyncManagerBackend* backend) { current() = backend; }

}  // namespace skirmada
