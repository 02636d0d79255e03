#pragma once
// The program's surroundings: its command line, environment variables, the operating system,
// the debug output and the facts of the build.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine {

// The command line. main hands it over once at start-up; parameter 0 is the program itself and
// parameters 1 to parameter_count() are the arguments.
void set_program_arguments(int argc, char** argv);
double parameter_count();
// The parameter at n (its fraction dropped); "" outside 0 to parameter_count().
std::string parameter_string(double n);

// The value of an environment variable; "" when it is not set.
std::string environment_get_variable(StrArg name);

// The engine's operating-system types.
inline constexpr double os_unknown = -1;
inline constexpr double os_windows = 0;
inline constexpr double os_macosx = 1;
inline constexpr double os_ios = 3;
inline constexpr double os_android = 4;
inline constexpr double os_linux = 6;
inline constexpr double os_ps4 = 14;
inline constexpr double os_xboxone = 15;
inline constexpr double os_uwp = 18;
inline constexpr double os_tvos = 20;
inline constexpr double os_switch = 21;
inline constexpr double os_ps5 = 22;
inline constexpr double os_xboxseriesxs = 23;
inline constexpr double os_gdk = 23;
inline constexpr double os_gxgames = 24;
inline constexpr double os_operagx = 24;

// The browsers the engine tells apart; a native program is browser_not_a_browser.
inline constexpr double browser_not_a_browser = -1;
inline constexpr double browser_unknown = 0;
inline constexpr double browser_ie = 1;
inline constexpr double browser_firefox = 2;
inline constexpr double browser_chrome = 3;
inline constexpr double browser_safari = 4;
inline constexpr double browser_safari_mobile = 5;
inline constexpr double browser_opera = 6;
inline constexpr double browser_windows_store = 8;
inline constexpr double browser_ie_mobile = 10;
inline constexpr double browser_edge = 11;

// This build runs natively on Linux.
inline constexpr double os_type = os_linux;
inline constexpr double os_browser = browser_not_a_browser;

// The kernel release as major * 65536 + minor (uname's "6.1.0-18-amd64" gives 393217); 0 when
// the release cannot be read.
double os_version();
// The system language as a lower-case ISO 639 code ("de" for de_DE.UTF-8), from the first set
// of LC_ALL, LC_MESSAGES and LANG; "en" when none names a language (unset, "C", "POSIX").
std::string os_get_language();
// The system region as an upper-case ISO 3166-1 code ("DE" for de_DE.UTF-8), from the same
// variable; "" when the locale names no region.
std::string os_get_region();

// Writes the engine's text form of the value and a newline to standard error, or hands the
// text (without the newline) to the sink when one is set. Safe from any thread.
void show_debug_message(const Value& value);
// With further arguments the first is a format whose "{N}" placeholders take argument N.
template <class... A>
void show_debug_message(const Value& format, const Value& a0, const A&... rest) {
  show_debug_message(Value(string(format, a0, rest...)));
}
// The format's "{N}" placeholders take element N of the array args.
void show_debug_message_ext(StrArg format, const Value& args);
// Writes the text to standard error as it stands, no line feed added, or hands it to the sink
// when one is set: the debug console of extensions. Safe from any thread.
void debug_console_output(std::string_view text);
// Sends every debug line to the sink; an empty function restores standard error.
void set_debug_message_sink(std::function<void(const std::string&)> sink);

// True in builds made with SKIRMADA_DEBUG_MODE (the Debug configuration).
bool debug_mode();
// The game runs as compiled code, never in an interpreter.
inline constexpr bool code_is_compiled() { return true; }

inline constexpr std::string_view game_display_name = "Skirmada";
inline constexpr std::string_view game_project_name = "Skirmada";

}  // namespace engine
