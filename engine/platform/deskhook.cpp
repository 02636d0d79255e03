#include "engine/platform/deskhook.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

#include "engine/io/environment.h"

namespace engine {

namespace {

using WineFn = double (*)();
using KlidFn = const char* (*)();
using TouchFn = double (*)(void*);

struct Deskhook {
  std::mutex mutex;
  bool searched = false;
  void* library = nullptr;
  WineFn wine = nullptr;
  KlidFn klid = nullptr;
  TouchFn touch = nullptr;
};

Deskhook& deskhook() {
  static Deskhook* d = new Deskhook();  // lives as long as the program
  return *d;
}

void bind_locked(Deskhook& d, const std::function<void*(const char*)>& resolve) {
  d.wine = reinterpret_cast<WineFn>(resolve("deskhook_is_running_under_wine"));
  d.klid = reinterpret_cast<KlidFn>(resolve("deskhook_get_current_keyboard_klid"));
  d.touch = reinterpret_cast<TouchFn>(resolve("deskhook_start_listening_for_touch_input"));
}

void unbind_locked(Deskhook& d) {
  d.wine = nullptr;
  d.klid = nullptr;
  d.touch = nullptr;
  if (d.library) dlclose(d.library);
  d.library = nullptr;
}

bool load_locked(Deskhook& d, const std::string& path) {
  void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) return false;
  unbind_locked(d);
  d.library = lib;
  d.searched = true;
  bind_locked(d, [lib](const char* name) { return dlsym(lib, name); });
  show_debug_message(Value("deskhook: loaded " + path));
  return true;
}

std::string program_folder() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Binds the library the first time any function is called.
Deskhook& bound() {
  Deskhook& d = deskhook();
  if (d.searched) return d;
  d.searched = true;
  std::string folder = program_folder();
  if (!folder.empty() && load_locked(d, folder + "/libdeskhook.so")) return d;
  load_locked(d, "libdeskhook.so");
  return d;
}

}  // namespace

double deskhook_start_listening_for_touch_input(const Value& window_handle) {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  TouchFn fn = bound().touch;
  if (!fn) return 0;
  return fn(window_handle.is_ptr() ? window_handle.raw_pointer() : nullptr);
}

bool deskhook_is_running_under_wine() {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  WineFn fn = bound().wine;
  return fn && fn() > 0.5;
}

std::string deskhook_get_current_keyboard_klid() {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  KlidFn fn = bound().klid;
  if (!fn) return {};
  const char* text = fn();
  return text ? std::string(text) : std::string();
}

bool deskhook_loaded() {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  const Deskhook& b = bound();
  return b.wine || b.klid || b.touch;
}

namespace detail {

void deskhook_bind(std::function<void*(const char* symbol)> resolver) {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  unbind_locked(d);
  d.searched = true;
  if (resolver) bind_locked(d, resolver);
}

bool deskhook_load(const std::string& path) {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  return load_locked(d, path);
}

void deskhook_unbind() {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  unbind_locked(d);
  d.searched = false;
}

}  // namespace detail

}  // namespace engine
