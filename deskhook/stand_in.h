#pragma once
// Stand-ins for the system functions of deskhook/system.h, for tests: an export table of loaded
// modules, a keyboard layout name, registered windows with their own procedures, pointer types
// by id, a message sender and a recorder of injected touch input. Until one is given, the
// system answers as this system does (no module, no name, no window, no pointer, no injection).

#include <cstdint>
#include <string>
#include <vector>

#include "deskhook/system.h"

namespace deskhook::stand_in {

// Forgets every stand-in below.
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

}  // namespace deskhook::stand_in
