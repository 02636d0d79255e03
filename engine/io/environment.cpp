/*
 * Answers questions about the process from its argument vector, the environment and uname, and
 * carries debug text to standard error or to a sink. Arguments and sink are shared state, each
 * behind its own mutex, and set_program_arguments has to run before the parameter functions have
 * anything to return. Language and region come out of one locale parser that reads the environment
 * anew on each call. The debug writers meet in write_debug, which picks the destination.
 */
#include "engine/io/environment.h"

#include <sys/utsname.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/array.h"

namespace engine {

namespace {

std::mutex g_args_mutex;
std::vector<std::string> g_args;

std::mutex g_debug_mutex;
std::function<void(const std::string&)> g_debug_sink;

// The locale that decides messages: the first non-empty of LC_ALL, LC_MESSAGES and LANG.
std::string message_locale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return {};
}

// language[_territory][.codeset][@modifier]
struct LocaleParts {
  std::string language;
  std::string territory;
};

bool all_letters(const std::string& s) {
  for (unsigned char c : s) {
    if (!std::isalpha(c)) return false;
  }
  return true;
}

// "pt_BR.UTF-8" splits at index 2, so the language is "pt" and the territory runs up to the dot,
// "BR". With "de@euro" the first separator is not '_', so the territory stays empty.
LocaleParts parse_locale(const std::string& locale) {
  const size_t lang_end = locale.find_first_of("_.@");
  LocaleParts parts;
  parts.language = locale.substr(0, lang_end);
  if (lang_end != std::string::npos && locale[lang_end] == '_') {
    const size_t terr_end = locale.find_first_of(".@", lang_end + 1);
    parts.territory = locale.substr(
        lang_end + 1, terr_end == std::string::npos ? std::string::npos : terr_end - lang_end - 1);
  }
  // "C" and "POSIX" name no language; neither does anything but two or three letters.
  if (parts.language.size() < 2 || parts.language.size() > 3 || !all_letters(parts.language)) {
    return {};
  }
  // A malformed territory is dropped while the language is kept: "en_USA" still gives "en".
  if (parts.territory.size() != 2 || !all_letters(parts.territory)) parts.territory.clear();
  for (char& c : parts.language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (char& c : parts.territory) {
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return parts;
}

// Standard error gets the text and, for a line, a line feed; a sink gets the text alone.
void write_debug(const std::string& text, bool line) {
  std::function<void(const std::string&)> sink;
  {
    // Held across the write so that lines from several threads don't mix. A sink is instead copied
    // and called after the lock is gone, which lets it write debug text or replace itself.
    std::lock_guard lock(g_debug_mutex);
    if (!g_debug_sink) {
      std::string out = text;
      if (line) out += '\n';
      std::fwrite(out.data(), 1, out.size(), stderr);
      std::fflush(stderr);
      return;
    }
    sink = g_debug_sink;
  }
  sink(text);
}

void write_debug_line(const std::string& text) { write_debug(text, true); }

}  // namespace

void set_program_arguments(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 0; i < argc && argv; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  std::lock_guard lock(g_args_mutex);
  g_args = std::move(args);
}

double parameter_count() {
  std::lock_guard lock(g_args_mutex);
  // Entry 0 is the program, so three entries mean two parameters; the empty check keeps size() - 1
  // from wrapping.
  return g_args.empty() ? 0 : static_cast<double>(g_args.size() - 1);
}

std::string parameter_string(double n) {
  std::lock_guard lock(g_args_mutex);
  // Written as a negated range so that NaN fails it too; 1.9 passes and reads entry 1.
  if (!(n >= 0 && n < static_cast<double>(g_args.size()))) return {};
  return g_args[static_cast<size_t>(n)];
}

std::string environment_get_variable(StrArg name) {
  const std::string key(name.view());
  // getenv stops at a zero byte, so a name holding one would look up a shorter variable.
  if (key.empty() || key.find('\0') != std::string::npos) return {};
  const char* v = std::getenv(key.c_str());
  return v ? std::string(v) : std::string();
}

double os_version() {
  utsname u{};
  if (uname(&u) != 0) return 0;
  int major = 0, minor = 0;
  // One number is enough: "5.15.0" gives 5 * 65536 + 15 = 327695, and a release without a minor
  // part counts it as 0.
  if (std::sscanf(u.release, "%d.%d", &major, &minor) < 1) return 0;
  return static_cast<double>(major) * 65536 + minor;
}

std::string os_get_language() {
  LocaleParts parts = parse_locale(message_locale());
  return parts.language.empty() ? std::string("en") : parts.language;
}

std::string os_get_region() { return parse_locale(message_locale()).territory; }

void show_debug_message(const Value& value) { write_debug_line(string(value)); }

void show_debug_message_ext(StrArg format, const Value& args) {
  // A copy, so that a text conversion cannot change the array under the loop.
  const ArrayItems items = array_items(args, "show_debug_message_ext", 1);
  write_debug_line(string_fill(format.view(), Args(items.data(), items.size())));
}

void debug_console_output(std::string_view text) { write_debug(std::string(text), false); }

void set_debug_message_sink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(g_debug_mutex);
  g_debug_sink = std::move(sink);
}

bool debug_mode() {
#ifdef SKIRMADA_DEBUG_MODE
  return true;
#else
  return false;
#endif
}

}  // namespace engine
