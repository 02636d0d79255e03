#include "engine/platform/deskhook.h"

#include <unistd.h>

#include <climits>
#include <mutex>

#include "engine/io/environment.h"
#include "engine/platform/extension.h"

namespace engine {

namespace {

struct Deskhook {
  std::mutex mutex;
  bool searched = false;
  int extension = -1;
  ExtensionCall wine;
  ExtensionCall klid;
  ExtensionCall touch;
};

Deskhook& deskhook() {
  static Deskhook* d = new Deskhook();  // lives as long as the program
  return *d;
}

void unbind_locked(Deskhook& d) {
  d.wine = {};
  d.klid = {};
  d.touch = {};
  if (d.extension >= 0) detail::extension_unload(d.extension);
  d.extension = -1;
}

void bind_locked(Deskhook& d, int extension) {
  d.extension = extension;
  d.searched = true;
  d.wine = extension_function(extension, "deskhook_is_running_under_wine", 0);
  d.klid = extension_function(extension, "deskhook_get_current_keyboard_klid", 0);
  d.touch = extension_function(extension, "deskhook_start_listening_for_touch_input", 1);
}

bool load_locked(Deskhook& d, const std::string& path) {
  const int extension = extension_load(path);
  if (extension < 0) return false;
  if (extension != d.extension) unbind_locked(d);
  bind_locked(d, extension);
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

// The bound function, the library looked for the first time any function is called.
ExtensionCall bound(ExtensionCall Deskhook::*which) {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  if (!d.searched) {
    d.searched = true;
    std::string folder = program_folder();
    if (folder.empty() || !load_locked(d, folder + "/libdeskhook.so")) {
      load_locked(d, "libdeskhook.so");
    }
  }
  return d.*which;
}

}  // namespace

double deskhook_start_listening_for_touch_input(const Value& window_handle) {
  const ExtensionCall call = bound(&Deskhook::touch);
  if (!call) return 0;
  const Value answer = extension_call(call, {window_handle});
  return answer.is_numeric() ? answer.number() : 0;
}

bool deskhook_is_running_under_wine() {
  const ExtensionCall call = bound(&Deskhook::wine);
  return call && extension_call(call).number() > 0.5;
}

std::string deskhook_get_current_keyboard_klid() {
  const ExtensionCall call = bound(&Deskhook::klid);
  if (!call) return {};
  const Value answer = extension_call(call);
  return answer.is_string() ? answer.str() : std::string();
}

bool deskhook_loaded() {
  const ExtensionCall wine = bound(&Deskhook::wine);
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  return wine || d.klid || d.touch;
}

namespace detail {

void deskhook_bind(std::function<void*(const char* symbol)> resolver) {
  Deskhook& d = deskhook();
  std::lock_guard lock(d.mutex);
  unbind_locked(d);
  d.searched = true;
  if (resolver) bind_locked(d, extension_from_resolver(std::move(resolver)));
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
