#pragma once
// Stand-ins for the system functions of deskhook/system.h, for tests: an export table of loaded
// modules, a keyboard layout name, registered windows with their own procedures, pointer types
// by id, a message sender and a recorder of injected touch input; windows that can be brought to
// the front; and a folder for named mutexes, named pipes and the registry. Until one is given,
// the system answers as this system does (no module, no name, no window, no pointer, no
// injection, no named object and no registry).

#include <cstdint>
#include <string>
#include <vector>

#include "deskhook/system.h"

namespace deskhook::stand_in {

// Forgets every stand-in below but the object folder (named objects live as long as the
// processes that hold them, and the registry on disk).
DESKHOOK_SYSTEM_EXPORT void reset();

// A loaded module of that name exporting that name.
DESKHOOK_SYSTEM_EXPORT void add_module_export(const std::string& module, const std::string& name);
// The active keyboard layout's name ("" for none).
DESKHOOK_SYSTEM_EXPORT void set_keyboard_layout_name(const std::string& name);
// A window with its own procedure; a window registered with none refuses a replacement.
DESKHOOK_SYSTEM_EXPORT void register_window(system::Window window,
                                            system::WindowProcedure procedure);
// The window's current procedure (null for a window not registered, or one without).
DESKHOOK_SYSTEM_EXPORT system::WindowProcedure window_procedure(system::Window window);
// A live pointer of that id and type.
DESKHOOK_SYSTEM_EXPORT void set_pointer_type(uint32_t pointer_id, uint32_t type);
// Sends a message to a registered window: its current procedure's result (0 for a window not
// registered, or one without a procedure).
DESKHOOK_SYSTEM_EXPORT int64_t send_message(system::Window window, uint32_t message,
                                            uint64_t wparam, int64_t lparam);

// Touch injection: once switched on, initialising succeeds and every injection is recorded.
struct TouchInjection {
  uint32_t max_count = 0;  // of the last initialisation
  uint32_t feedback = 0;
  int initialisations = 0;
  // Each injection's contacts.
  std::vector<std::vector<system::PointerTouchInfo>> injections;
};
DESKHOOK_SYSTEM_EXPORT void record_touch_injection(bool on);
DESKHOOK_SYSTEM_EXPORT TouchInjection touch_injection();

// --- Windows at the front ------------------------------------------------------------------

// What the system knows of a registered window besides its procedure: a name for the calls
// recorded, the thread that made it and whether it is minimised.
struct WindowState {
  std::string name;
  uint32_t thread_id = 0;
  bool minimised = false;
};
DESKHOOK_SYSTEM_EXPORT void set_window_state(system::Window window, const WindowState& state);
DESKHOOK_SYSTEM_EXPORT WindowState window_state(system::Window window);
// The window in the foreground (null for none).
DESKHOOK_SYSTEM_EXPORT void set_foreground(system::Window window);
DESKHOOK_SYSTEM_EXPORT system::Window foreground();
// The next `times` calls of set_foreground_window are refused, as when another program holds the
// foreground.
DESKHOOK_SYSTEM_EXPORT void refuse_foreground(int times);
// The window and input calls made since the last reset, in order, one line each:
//   "AttachThreadInput 7 12 attach", "ShowWindow game 9", "SetForegroundWindow game",
//   "SetForegroundWindow game refused", "keybd_event 0x12 0 1", "SetWindowPos game top 0 0 0 0
//   0x43", "EnableWindow game 1", "SetActiveWindow game", "SetFocus game"
// (windows by their names, "none" for no window, "?" for one without a state; a thread id that
// is the calling thread's is "self").
DESKHOOK_SYSTEM_EXPORT std::vector<std::string> window_calls();

// --- Named objects and the registry ------------------------------------------------------------

// The folder that keeps the named mutexes (lock files), the named pipes (sockets) and the
// current user's registry (a key file) of every process that names the same folder; "" for
// none, the state of this system.
DESKHOOK_SYSTEM_EXPORT void set_object_folder(const std::string& folder);
// How many instances of the named pipe this process has made, and whether one of them waits for
// a client now.
DESKHOOK_SYSTEM_EXPORT int named_pipe_instances(const std::u16string& name);
DESKHOOK_SYSTEM_EXPORT bool named_pipe_waiting(const std::u16string& name);

// A value of a key of the registry's root (null or empty name: the default value); false when
// the key or the value is absent.
struct RegistryValue {
  uint32_t type = 0;
  std::vector<uint8_t> data;
  bool operator==(const RegistryValue&) const = default;
};
DESKHOOK_SYSTEM_EXPORT bool registry_value(system::Key root, const std::u16string& path,
                                           const std::u16string& name, RegistryValue* value);
DESKHOOK_SYSTEM_EXPORT bool registry_key_exists(system::Key root, const std::u16string& path);
// The key of that path can be neither made nor opened (access denied), or its values cannot be
// set.
DESKHOOK_SYSTEM_EXPORT void deny_registry_key(const std::u16string& path);
DESKHOOK_SYSTEM_EXPORT void deny_registry_values(const std::u16string& path);
// The registry keys this process has opened and not closed.
DESKHOOK_SYSTEM_EXPORT int open_registry_keys();

}  // namespace deskhook::stand_in
