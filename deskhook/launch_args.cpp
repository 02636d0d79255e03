// Single-instance launch forwarding: the first instance of the program for the user makes a
// named mutex (whose being there marks the running instance) and listens on a named pipe on a
// thread of its own; a later instance finds the mutex there, sends its command-line arguments
// down the pipe and ends its process. The first instance posts each message it receives as the
// social event "another_instance_launched" and brings its window to the front. Also the
// module's handling of its process's end, which lets go of what the feature holds.

#include <atomic>
#include <cstdlib>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "deskhook/deskhook.h"
#include "deskhook/runner.h"

namespace deskhook {

namespace {

// Each name is written into a buffer of this many wide characters, its terminator included.
constexpr size_t name_capacity = 256;
// The largest message taken whole: 4095 UTF-16 units.
constexpr uint32_t message_bytes = 8190;

// Module state, zero at load.
std::u16string g_identifier;
system::Handle g_mutex = nullptr;
system::Handle g_pipe = nullptr;  // the pipe instance of the moment, written by the pipe thread
// The window of the last call, read by the pipe thread for each message.
std::atomic<system::Window> g_front_window{nullptr};
std::thread g_pipe_thread;
bool g_running = false;  // set before the pipe thread starts, never cleared

std::u16string mutex_name(const std::u16string& identifier) {
  return u"Local\\SingleInstance_" + identifier + u"_Mutex";
}
std::u16string pipe_name(const std::u16string& identifier) {
  return u"\\\\.\\pipe\\SingleInstance_" + identifier + u"_Pipe";
}

// Each byte of the text as a signed 8-bit value extended to 16 bits: only ASCII keeps its
// letters.
std::u16string widen(const char* text) {
  std::u16string out;
  for (const char* c = text; *c; ++c) {
    out += static_cast<char16_t>(static_cast<int16_t>(static_cast<signed char>(*c)));
  }
  return out;
}

// The later instance's arguments, 1 to n - 1, joined by single blanks; empty when the command
// line cannot be split.
std::u16string argument_text() {
  std::vector<std::u16string> arguments;
  std::u16string text;
  if (!system::command_line_arguments(&arguments)) return text;
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (i > 1) text += u' ';
    text += arguments[i];
  }
  return text;
}

// One message to the first instance's pipe: no wait and no retry when there is none.
void send_arguments(const std::u16string& text) {
  const system::Handle pipe = system::create_file(
      pipe_name(g_identifier).c_str(), system::GENERIC_WRITE, 0, system::OPEN_EXISTING, 0);
  if (pipe == system::INVALID_HANDLE_VALUE) return;
  const uint32_t mode = system::PIPE_READMODE_MESSAGE;
  system::set_named_pipe_handle_state(pipe, &mode);
  uint32_t written = 0;
  system::write_file(pipe, text.data(), static_cast<uint32_t>(text.size() * sizeof(char16_t)),
                     &written);
  system::close_handle(pipe);
}

// UTF-8 of the received text, through the system's conversion; "" when it fails.
std::string utf8_of(const std::u16string& text) {
  if (text.empty()) return {};
  const int length = static_cast<int>(text.size());
  const int size =
      system::wide_char_to_multi_byte(system::CP_UTF8, text.data(), length, nullptr, 0);
  if (size <= 0) return {};
  std::string out(static_cast<size_t>(size), '\0');
  if (system::wide_char_to_multi_byte(system::CP_UTF8, text.data(), length, out.data(), size) !=
      size) {
    return {};
  }
  return out;
}

void post_arguments(const std::u16string& text) {
  const YYRunnerInterface* r = runner();
  if (!can_post_events(r)) return;
  const int map = r->CreateDsMap();
  r->DsMapAddString(map, "event_type", "another_instance_launched");
  r->DsMapAddString(map, "arguments", utf8_of(text).c_str());
  r->CreateAsyncEventWithDSMap(map, social_async_event);
}

// Brings the window of the last call to the front, when it is a window not there already.
void bring_to_front() {
  const system::Window front = g_front_window.load();
  if (!system::is_window(front) || system::get_foreground_window() == front) return;
  const system::Window foreground = system::get_foreground_window();
  const uint32_t foreground_thread = system::get_window_thread_process_id(foreground);
  const uint32_t own_thread = system::get_current_thread_id();
  bool attached = false;
  if (foreground_thread != own_thread)
    attached = system::attach_thread_input(foreground_thread, own_thread, true);
  if (system::is_iconic(front)) system::show_window(front, system::SW_RESTORE);
  if (!system::set_foreground_window(front)) {
    system::keybd_event(system::VK_MENU, 0, system::KEYEVENTF_EXTENDEDKEY, 0);
    system::keybd_event(system::VK_MENU, 0, system::KEYEVENTF_EXTENDEDKEY | system::KEYEVENTF_KEYUP,
                        0);
    if (!system::set_foreground_window(front)) {
      system::show_window(foreground, system::SW_MINIMIZE);
      system::set_foreground_window(front);
    }
  }
  system::set_window_pos(front, system::HWND_TOP, 0, 0, 0, 0,
                         system::SWP_SHOWWINDOW | system::SWP_NOMOVE | system::SWP_NOSIZE);
  system::enable_window(front, true);
  system::set_active_window(front);
  system::set_focus(front);
  if (attached) system::attach_thread_input(foreground_thread, own_thread, false);
}

// The pipe thread: one pipe instance after another, each serving one later instance.
void launch_args_pipe_server() {
  const std::u16string name = pipe_name(g_identifier);
  while (g_running) {
    const system::Handle pipe = system::create_named_pipe(
        name.c_str(), system::PIPE_ACCESS_INBOUND,
        system::PIPE_TYPE_MESSAGE | system::PIPE_READMODE_MESSAGE | system::PIPE_WAIT,
        system::PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0);
    if (pipe == system::INVALID_HANDLE_VALUE) break;
    g_pipe = pipe;
    const bool connected = system::connect_named_pipe(pipe) ||
                           system::get_last_error() == system::ERROR_PIPE_CONNECTED;
    char16_t buffer[4096];
    uint32_t read = 0;
    if (connected && system::read_file(pipe, buffer, message_bytes, &read)) {
      console("Received arguments from another instance.\n");
      post_arguments(std::u16string(buffer, read / sizeof(char16_t)));  // an odd byte is dropped
      bring_to_front();
    }
    system::disconnect_named_pipe(pipe);
    system::close_handle(pipe);
    g_pipe = nullptr;
  }
}

// The module's handling of its process's end: the mutex let go, the pipe thread joined (by then
// it has ended: the system ends a process's waits on its pipes first), the pipe closed.
bool deskhook_process_detach() {
  if (g_mutex) {
    system::close_handle(g_mutex);
    g_mutex = nullptr;
  }
  if (g_pipe_thread.joinable()) g_pipe_thread.join();
  if (g_pipe) {
    system::close_handle(g_pipe);
    g_pipe = nullptr;
  }
  return true;
}

// Runs the process-detach handling when the module's static objects go, before the identifier
// and the thread object defined above it are destroyed (a thread object still joinable then
// would end the process).
struct ProcessDetach {
  ~ProcessDetach() { deskhook_process_detach(); }
} g_process_detach;

}  // namespace

void deskhook_start_listening_for_launch_args(RValue& result, CInstance*, CInstance*, int,
                                              RValue* args) {
  set_real(result, 0);
  const YYRunnerInterface* r = runner();
  if (!r || !r->YYGetString || !r->YYGetPtr) return;
  const char* identifier = r->YYGetString(args, 0);
  g_front_window = r->YYGetPtr(args, 1);
  if (!identifier) return;
  const std::u16string widened = widen(identifier);
  // The pipe thread serves the identifier it started with: another one cannot be listened for.
  if (g_pipe_thread.joinable() && widened != g_identifier) return;
  // Both names must fit their buffers (an identifier of at most 226 bytes).
  if (pipe_name(widened).size() >= name_capacity) return;
  if (widened != g_identifier) g_identifier = widened;  // the pipe thread reads it
  const system::Handle mutex = system::create_mutex(mutex_name(g_identifier).c_str());
  const uint32_t error = system::get_last_error();
  if (!mutex) {
    console("Failed to create mutex. \n");
    return;
  }
  if (g_mutex) system::close_handle(g_mutex);  // the mutex stays with the newer handle
  g_mutex = mutex;
  if (error == system::ERROR_ALREADY_EXISTS) {
    console("Another instance is already running. \n");
    const std::u16string text = argument_text();
    if (!text.empty()) send_arguments(text);
    console("Exiting the app. \n");
    std::exit(0);
  }
  console("This is the first instance. \n");
  g_running = true;
  console("Starting the pipe thread. \n");
  try {
    g_pipe_thread = std::thread(launch_args_pipe_server);
  } catch (const std::system_error&) {
    return;  // no thread to be had: the mutex is held, nothing listens
  }
  set_real(result, 1);
}

}  // namespace deskhook
