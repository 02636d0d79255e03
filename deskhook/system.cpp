#include "deskhook/system.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

#include "deskhook/stand_in.h"
#include "deskhook/system_detail.h"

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
  // Windows at the front.
  std::map<system::Window, stand_in::WindowState> states;
  system::Window foreground = nullptr;
  int refusals = 0;
  std::vector<std::string> calls;
};

StandIns& stand_ins() {
  static StandIns* s = new StandIns();  // lives as long as the process, like the module
  return *s;
}

// A window by its name for the calls recorded.
std::string window_name(const StandIns& s, system::Window window) {
  if (!window) return "none";
  auto it = s.states.find(window);
  return it == s.states.end() ? "?" : it->second.name;
}

std::string thread_name(uint32_t thread) {
  return thread == system::get_current_thread_id() ? "self" : std::to_string(thread);
}

std::string hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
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

uint32_t get_last_error() { return detail::last_error(); }

Window get_foreground_window() {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  return s.foreground;
}

uint32_t get_window_thread_process_id(Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  if (!s.windows.count(window)) return 0;
  auto it = s.states.find(window);
  return it == s.states.end() ? 0 : it->second.thread_id;
}

uint32_t get_current_thread_id() { return static_cast<uint32_t>(::syscall(SYS_gettid)); }

bool attach_thread_input(uint32_t attach, uint32_t attach_to, bool on) {
  if (attach == 0 || attach_to == 0 || attach == attach_to) return false;
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("AttachThreadInput " + thread_name(attach) + " " + thread_name(attach_to) +
                    (on ? " attach" : " detach"));
  return true;
}

bool is_iconic(Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  auto it = s.states.find(window);
  return s.windows.count(window) && it != s.states.end() && it->second.minimised;
}

bool show_window(Window window, int command) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("ShowWindow " + window_name(s, window) + " " + std::to_string(command));
  if (!s.windows.count(window)) return false;
  stand_in::WindowState& state = s.states[window];
  const bool was_visible = !state.minimised;
  if (command == SW_RESTORE) state.minimised = false;
  if (command == SW_MINIMIZE) state.minimised = true;
  return was_visible;
}

bool set_foreground_window(Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  const std::string call = "SetForegroundWindow " + window_name(s, window);
  if (!s.windows.count(window) || s.refusals > 0) {
    if (s.refusals > 0) --s.refusals;
    s.calls.push_back(call + " refused");
    return false;
  }
  s.calls.push_back(call);
  s.foreground = window;
  return true;
}

void keybd_event(uint8_t key, uint8_t scan, uint32_t flags, uintptr_t) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("keybd_event " + hex(key) + " " + std::to_string(scan) + " " +
                    std::to_string(flags));
}

bool set_window_pos(Window window, Window insert_after, int x, int y, int width, int height,
                    uint32_t flags) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("SetWindowPos " + window_name(s, window) + " " +
                    (insert_after == HWND_TOP ? std::string("top") : window_name(s, insert_after)) +
                    " " + std::to_string(x) + " " + std::to_string(y) + " " +
                    std::to_string(width) + " " + std::to_string(height) + " " + hex(flags));
  return s.windows.count(window) != 0;
}

bool enable_window(Window window, bool enable) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("EnableWindow " + window_name(s, window) + " " + (enable ? "1" : "0"));
  return false;  // it was not disabled
}

Window set_active_window(Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("SetActiveWindow " + window_name(s, window));
  return s.windows.count(window) ? window : nullptr;
}

Window set_focus(Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.calls.push_back("SetFocus " + window_name(s, window));
  return s.windows.count(window) ? window : nullptr;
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
  s.states.clear();
  s.foreground = nullptr;
  s.refusals = 0;
  s.calls.clear();
  system::detail::reset_registry_denials();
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

void set_window_state(system::Window window, const WindowState& state) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.states[window] = state;
}

WindowState window_state(system::Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  auto it = s.states.find(window);
  return it == s.states.end() ? WindowState() : it->second;
}

void set_foreground(system::Window window) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.foreground = window;
}

system::Window foreground() { return system::get_foreground_window(); }

void refuse_foreground(int times) {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  s.refusals = times;
}

std::vector<std::string> window_calls() {
  StandIns& s = stand_ins();
  std::lock_guard lock(s.mutex);
  return s.calls;
}

}  // namespace stand_in

}  // namespace deskhook
