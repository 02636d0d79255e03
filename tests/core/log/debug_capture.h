#pragma once
// Collects the engine's debug output while it lives, and turns echo's switch to a chosen state
// (restoring both afterwards).

#include <regex>
#include <string>
#include <vector>

#include "engine/io/environment.h"
#include "src/core/log/echo.h"

namespace skirmada::testing {

class DebugCapture {
 public:
  explicit DebugCapture(bool echo_on = true) : saved_echo_(ECHO_ENABLED) {
    ECHO_ENABLED = echo_on;
    engine::set_debug_message_sink([this](const std::string& line) { lines.push_back(line); });
  }
  ~DebugCapture() {
    engine::set_debug_message_sink({});
    ECHO_ENABLED = saved_echo_;
  }
  DebugCapture(const DebugCapture&) = delete;
  DebugCapture& operator=(const DebugCapture&) = delete;

  std::vector<std::string> lines;

 private:
  bool saved_echo_;
};

// Splits an echo line into caller, seconds and message; false when it is not an echo line.
inline bool split_echo_line(const std::string& line, std::string* caller, std::string* seconds,
                            std::string* message) {
  static const std::regex re(R"(^([^|]*)\|([^|]*)\| ((?:.|\n)*)$)");
  std::smatch m;
  if (!std::regex_match(line, m, re)) return false;
  if (caller) *caller = m[1];
  if (seconds) *seconds = m[2];
  if (message) *message = m[3];
  return true;
}

// The message part of an echo line ("" with a test failure when it is none).
inline std::string echo_message(const std::string& line) {
  std::string message;
  if (!split_echo_line(line, nullptr, nullptr, &message)) return "<not an echo line: " + line + ">";
  return message;
}

}  // namespace skirmada::testing
