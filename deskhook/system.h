#pragma once
// The system functions deskhook calls, as this system gives them: module and export lookup, the
// keyboard layout name, window test, replacement and calling of window procedures, pointer types
// and touch injection.
//
// This system has none of them: no system module is loaded, no keyboard layout has a name, no
// window is known, no pointer is live and touch injection cannot be initialised. The stand-ins
// (deskhook/stand_in.h) give tests each of them.

#include <cstdint>

#define DESKHOOK_SYSTEM_EXPORT __attribute__((visibility("default")))

namespace deskhook::system {

using Window = void*;
// A window procedure: window, message, first and second message parameter; the message result.
using WindowProcedure = int64_t (*)(Window window, uint32_t message, uint64_t wparam,
                                    int64_t lparam);

// Pointer types.
inline constexpr uint32_t PT_POINTER = 1;
inline constexpr uint32_t PT_TOUCH = 2;
inline constexpr uint32_t PT_PEN = 3;
inline constexpr uint32_t PT_MOUSE = 4;
inline constexpr uint32_t PT_TOUCHPAD = 5;

// Messages.
inline constexpr uint32_t WM_POINTERUPDATE = 0x0245;
inline constexpr uint32_t WM_POINTERDOWN = 0x0246;
inline constexpr uint32_t WM_POINTERUP = 0x0247;

// Pointer flags.
inline constexpr uint32_t POINTER_FLAG_INRANGE = 0x2;
inline constexpr uint32_t POINTER_FLAG_INCONTACT = 0x4;
inline constexpr uint32_t POINTER_FLAG_DOWN = 0x10000;
inline constexpr uint32_t POINTER_FLAG_UP = 0x40000;

// Touch masks and feedback.
inline constexpr uint32_t TOUCH_MASK_CONTACTAREA = 0x1;
inline constexpr uint32_t TOUCH_MASK_ORIENTATION = 0x2;
inline constexpr uint32_t TOUCH_MASK_PRESSURE = 0x4;
inline constexpr uint32_t TOUCH_FEEDBACK_DEFAULT = 0x1;

// The length of a keyboard layout name: eight hexadecimal digits and the terminator.
inline constexpr int KL_NAMELENGTH = 9;

struct Point {
  int32_t x = 0;
  int32_t y = 0;
  bool operator==(const Point&) const = default;
};

struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  bool operator==(const Rect&) const = default;
};

// One contact of injected touch input.
struct PointerTouchInfo {
  uint32_t pointer_type = 0;
  uint32_t pointer_id = 0;
  uint32_t pointer_flags = 0;
  Point pixel_location;
  uint32_t touch_flags = 0;
  uint32_t touch_mask = 0;
  Rect contact;
  uint32_t orientation = 0;
  uint32_t pressure = 0;
  bool operator==(const PointerTouchInfo&) const = default;
};

// The already loaded module of that name (GetModuleHandleA); null when none is.
void* module_handle(const char* name);
// The export of that name of a module (GetProcAddress); null when it has none.
void* module_export(void* module, const char* name);
// Writes the calling thread's active keyboard layout name, null-terminated, into a buffer of
// `size` characters (GetKeyboardLayoutNameA); false when there is none.
bool keyboard_layout_name(char* buffer, int size);
// Whether the handle is a window (IsWindow).
bool is_window(Window window);
// Sets the window's procedure (SetWindowLongPtrW with GWLP_WNDPROC) and gives the one it
// replaced; null when the window's procedure cannot be replaced.
WindowProcedure replace_window_procedure(Window window, WindowProcedure procedure);
// Calls a window procedure with the message (CallWindowProcW).
int64_t call_window_procedure(WindowProcedure procedure, Window window, uint32_t message,
                              uint64_t wparam, int64_t lparam);
// The system's default handling of a message (DefWindowProcW): 0.
int64_t default_window_procedure(Window window, uint32_t message, uint64_t wparam, int64_t lparam);
// The type of the live pointer of that id (GetPointerType); false when none is live.
bool pointer_type(uint32_t pointer_id, uint32_t* type);
// Prepares injection of up to `max_count` contacts (InitializeTouchInjection); false when touch
// cannot be injected.
bool initialize_touch_injection(uint32_t max_count, uint32_t feedback);
// Injects `count` contacts at once (InjectTouchInput); false when they are refused.
bool inject_touch_input(uint32_t count, const PointerTouchInfo* contacts);

}  // namespace deskhook::system
