#include "deskhook/system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "deskhook/stand_in.h"

namespace deskhook {

namespace {

struct StandIns {
  std::mutex mutex;
  // Module name to its exports; a module's handle is the address of its entry.
  std::map<std::string, std::set<std::string>> modules;
  std::string layout_name;
  std::map<system::Window, system::WindowProcedure> windows;
  std::map<uint32_t, uint32_t> pointer_types;
  bool injecting = false;
  stand_in::TouchInjection injection;
};

StandIns& stand_ins() {
  static StandIns* s = new StandIns();  // lives as long as the process, like the module
  return *s;
}

}  // namespace

namespace system {

void* module_handle(const char* name) {
  if (!name) return nullptr;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  auto it = s.modules.find(name);
  return it == s.modules.end() ? nullptr : &*it;
}

void* module_export(void* module, const char* name) {
  if (!module || !name) return nullptr;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  for (auto& entry : s.modules) {
    if (&entry != module) continue;
    auto it = entry.second.find(name);
    return it == entry.second.end() ? nullptr : const_cast<std::string*>(&*it);
  }
  return nullptr;
}

bool keyboard_layout_name(char* buffer, int size) {
  if (!buffer || size <= 0) return false;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  if (s.layout_name.empty()) return false;
  const size_t n = std::min(s.layout_name.size(), static_cast<size_t>(size - 1));
  std::memcpy(buffer, s.layout_name.data(), n);
  buffer[n] = '\0';
  return true;
}

bool is_window(Window window) {
  if (!window) return false;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  return s.windows.count(window) != 0;
}

WindowProcedure replace_window_procedure(Window window, WindowProcedure procedure) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  auto it = s.windows.find(window);
  if (it == s.windows.end() || !it->second || !procedure) return nullptr;
  return std::exchange(it->second, procedure);
}

int64_t call_window_procedure(WindowProcedure procedure, Window window, uint32_t message,
                              uint64_t wparam, int64_t lparam) {
  return procedure ? procedure(window, message, wparam, lparam) : 0;
}

int64_t default_window_procedure(Window, uint32_t, uint64_t, int64_t) { return 0; }

bool pointer_type(uint32_t pointer_id, uint32_t* type) {
  if (!type) return false;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  auto it = s.pointer_types.find(pointer_id);
  if (it == s.pointer_types.end()) return false;
  *type = it->second;
  return true;
}

bool initialize_touch_injection(uint32_t max_count, uint32_t feedback) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  if (!s.injecting || max_count == 0) return false;
  s.injection.max_count = max_count;
  s.injection.feedback = feedback;
  ++s.injection.initialisations;
  return true;
}

bool inject_touch_input(uint32_t count, const PointerTouchInfo* contacts) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  if (!s.injecting || s.injection.initialisations == 0 || count == 0 || !contacts ||
      count > s.injection.max_count) {
    return false;
  }
  s.injection.injections.emplace_back(contacts, contacts + count);
  return true;
}

}  // namespace system

namespace stand_in {

void reset() {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.modules.clear();
  s.layout_name.clear();
  s.windows.clear();
  s.pointer_types.clear();
  s.injecting = false;
  s.injection = TouchInjection();
}

void add_module_export(const std::string& module, const std::string& name) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.modules[module].insert(name);
}

void set_keyboard_layout_name(const std::string& name) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.layout_name = name;
}

void register_window(system::Window window, system::WindowProcedure procedure) {
  if (!window) return;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.windows[window] = procedure;
}

system::WindowProcedure window_procedure(system::Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  auto it = s.windows.find(window);
  return it == s.windows.end() ? nullptr : it->second;
}

void set_pointer_type(uint32_t pointer_id, uint32_t type) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.pointer_types[pointer_id] = type;
}

int64_t send_message(system::Window window, uint32_t message, uint64_t wparam, int64_t lparam) {
  system::WindowProcedure procedure = window_procedure(window);
  return procedure ? procedure(window, message, wparam, lparam) : 0;
}

void record_touch_injection(bool on) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.injecting = on;
}

TouchInjection touch_injection() {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  return s.injection;
}

}  // namespace stand_in

}  // namespace deskhook
