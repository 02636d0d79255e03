#pragma once
// The system functions deskhook calls, as this system gives them: module and export lookup, the
// keyboard layout name, window test, replacement and calling of window procedures, pointer types
// and touch injection; named mutexes and named pipes, the command line, text conversion, bringing
// a window to the front, and the current user's registry.
//
// This system has none of the desktop's own: no system module is loaded, no keyboard layout has a
// name, no window is known, no pointer is live, touch injection cannot be initialised, and until
// the stand-ins give a folder for them no named object can be made and the registry cannot be
// opened. The stand-ins (deskhook/stand_in.h) give tests each of them; named mutexes, named pipes
// and the registry are then kept in files of that folder, so that two processes of one user meet
// through them as on the desktop. Failing calls leave their reason for get_last_error.

#include <cstdint>
#include <string>
#include <vector>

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

// Error codes (GetLastError).
inline constexpr uint32_t ERROR_SUCCESS = 0;
inline constexpr uint32_t ERROR_FILE_NOT_FOUND = 2;
inline constexpr uint32_t ERROR_PATH_NOT_FOUND = 3;
inline constexpr uint32_t ERROR_ACCESS_DENIED = 5;
inline constexpr uint32_t ERROR_INVALID_HANDLE = 6;
inline constexpr uint32_t ERROR_INVALID_PARAMETER = 87;
inline constexpr uint32_t ERROR_BROKEN_PIPE = 109;
inline constexpr uint32_t ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr uint32_t ERROR_INVALID_NAME = 123;
inline constexpr uint32_t ERROR_ALREADY_EXISTS = 183;
inline constexpr uint32_t ERROR_PIPE_BUSY = 231;
inline constexpr uint32_t ERROR_MORE_DATA = 234;
inline constexpr uint32_t ERROR_PIPE_CONNECTED = 535;

// Kernel objects: a handle, and the value of a failed file or pipe creation.
using Handle = void*;
inline Handle const INVALID_HANDLE_VALUE = reinterpret_cast<Handle>(~uintptr_t{0});

// Files and pipes.
inline constexpr uint32_t GENERIC_WRITE = 0x40000000;
inline constexpr uint32_t OPEN_EXISTING = 3;
inline constexpr uint32_t PIPE_ACCESS_INBOUND = 0x1;
inline constexpr uint32_t PIPE_WAIT = 0x0;
inline constexpr uint32_t PIPE_READMODE_MESSAGE = 0x2;
inline constexpr uint32_t PIPE_TYPE_MESSAGE = 0x4;
inline constexpr uint32_t PIPE_UNLIMITED_INSTANCES = 255;

// Text conversion.
inline constexpr uint32_t CP_UTF8 = 65001;

// Showing and placing windows, and keys.
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_RESTORE = 9;
inline constexpr uint8_t VK_MENU = 0x12;
inline constexpr uint32_t KEYEVENTF_EXTENDEDKEY = 0x1;
inline constexpr uint32_t KEYEVENTF_KEYUP = 0x2;
inline Window const HWND_TOP = nullptr;
inline constexpr uint32_t SWP_NOSIZE = 0x1;
inline constexpr uint32_t SWP_NOMOVE = 0x2;
inline constexpr uint32_t SWP_SHOWWINDOW = 0x40;

// The registry: a key handle, the current user's root, and what deskhook writes.
using Key = void*;
inline Key const HKEY_CURRENT_USER = reinterpret_cast<Key>(uintptr_t{0x80000001});
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_OPTION_NON_VOLATILE = 0;
inline constexpr uint32_t KEY_WRITE = 0x20006;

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

// The reason the calling thread's last failing call gave (GetLastError); creating a mutex that
// existed already also leaves ERROR_ALREADY_EXISTS, and a successful one ERROR_SUCCESS.
uint32_t get_last_error();
// Closes a mutex or pipe handle (CloseHandle).
bool close_handle(Handle handle);

// Opens the named mutex, creating it when no handle to it is open in any process (CreateMutexW,
// no security attributes, not owned). A name is "Local\" (the session's namespace, as is a name
// without one) or "Global\" and a name without backslashes. Null when it cannot be made.
Handle create_mutex(const char16_t* name);

// Creates an instance of the named pipe (CreateNamedPipeW), its name in the machine's pipe
// namespace: "\\.\pipe\" and a name. Only inbound message pipes that wait are made here.
// INVALID_HANDLE_VALUE when it cannot be made.
Handle create_named_pipe(const char16_t* name, uint32_t open_mode, uint32_t pipe_mode,
                         uint32_t max_instances, uint32_t out_buffer_size, uint32_t in_buffer_size,
                         uint32_t default_timeout);
// Waits for a client of the pipe instance (ConnectNamedPipe, no overlapped structure). A client
// is served by one instance only: the instance takes no other until it is closed and a new one
// is made.
bool connect_named_pipe(Handle pipe);
// Reads one message of at most `size` bytes (ReadFile); a longer message fails with
// ERROR_MORE_DATA, a client gone without writing with ERROR_BROKEN_PIPE.
bool read_file(Handle pipe, void* buffer, uint32_t size, uint32_t* read);
bool disconnect_named_pipe(Handle pipe);
// Opens the pipe as its client (CreateFileW with the access, sharing, disposition and flags
// given): INVALID_HANDLE_VALUE when no instance of it waits for a client.
Handle create_file(const char16_t* name, uint32_t access, uint32_t share_mode,
                   uint32_t creation_disposition, uint32_t flags_and_attributes);
// Sets a client's read mode (SetNamedPipeHandleState).
bool set_named_pipe_handle_state(Handle pipe, const uint32_t* mode);
// Writes the bytes as one message (WriteFile).
bool write_file(Handle pipe, const void* data, uint32_t size, uint32_t* written);

// The process's command line split into its arguments, the program first (GetCommandLineW split
// by CommandLineToArgvW, the array freed with LocalFree); false when it cannot be split.
bool command_line_arguments(std::vector<std::u16string>* arguments);

// Converts between UTF-8 and UTF-16 (MultiByteToWideChar, WideCharToMultiByte; CP_UTF8 only):
// `length` units of the text, or up to and with its terminator for -1; into the buffer of
// `capacity` units, or, with a capacity of 0, only the length it takes. Malformed input is
// converted to U+FFFD. 0 on failure (another code page, a buffer too small).
int multi_byte_to_wide_char(uint32_t code_page, const char* text, int length, char16_t* out,
                            int capacity);
int wide_char_to_multi_byte(uint32_t code_page, const char16_t* text, int length, char* out,
                            int capacity);

// Windows and their input (GetForegroundWindow, GetWindowThreadProcessId, GetCurrentThreadId,
// AttachThreadInput, IsIconic, ShowWindow, SetForegroundWindow, keybd_event, SetWindowPos,
// EnableWindow, SetActiveWindow, SetFocus).
Window get_foreground_window();
// The id of the thread that made the window; 0 when it is no window.
uint32_t get_window_thread_process_id(Window window);
uint32_t get_current_thread_id();
bool attach_thread_input(uint32_t attach, uint32_t attach_to, bool on);
bool is_iconic(Window window);
bool show_window(Window window, int command);
bool set_foreground_window(Window window);
void keybd_event(uint8_t key, uint8_t scan, uint32_t flags, uintptr_t extra);
bool set_window_pos(Window window, Window insert_after, int x, int y, int width, int height,
                    uint32_t flags);
bool enable_window(Window window, bool enable);
Window set_active_window(Window window);
Window set_focus(Window window);

// The registry (RegCreateKeyExW without class or security attributes, RegSetValueExW,
// RegCloseKey): a status, ERROR_SUCCESS when it succeeded. Key paths are backslash-separated and
// compared without regard to case; a key is made with the keys above it.
int32_t reg_create_key_ex(Key root, const char16_t* subkey, uint32_t options, uint32_t access,
                          Key* result);
// Sets a value of the key: `name` null or empty for the key's default value.
int32_t reg_set_value_ex(Key key, const char16_t* name, uint32_t type, const uint8_t* data,
                         uint32_t size);
int32_t reg_close_key(Key key);

}  // namespace deskhook::system
