#pragma once
// Collects the engine's debug output while it lives, and turns echo's switch to a chosen state
// (restoring both afterwards).

#include <string>
#include <vector>

#include "engine/core/date.h"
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

// While it lives, the engine's microsecond clock stands at the value last set, so that the logs'
// time stamps can be checked to the digit.
class StillClock {
 public:
  explicit StillClock(double us = 0) {
    now() = us;
    engine::date_set_frame_clock(&read, nullptr);
  }
  ~StillClock() { engine::date_set_frame_clock(nullptr, nullptr); }
  StillClock(const StillClock&) = delete;
  StillClock& operator=(const StillClock&) = delete;

  void set(double us) { now() = us; }
  void advance(double us) { now() += us; }

 private:
  static double& now() {
    static double us = 0;
    return us;
  }
  static double read() { return now(); }
};

// Splits an echo line into caller, seconds and message; false when it is not an echo line.
inline bool split_echo_line(const std::string& line, std::string* caller, std::string* seconds,
                            std::string* message) {
  // "caller|seconds| message": the first two bars end the caller and the seconds, and a space
  // follows the second; the message may hold bars of its own.
  const size_t first = line.find('|');
  if (first == std::string::npos) return false;
  const size_t second = line.find('|', first + 1);
  if (second == std::string::npos || second + 1 >= line.size() || line[second + 1] != ' ') {
    return false;
  }
  if (caller) *caller = line.substr(0, first);
  if (seconds) *seconds = line.substr(first + 1, second - first - 1);
  if (message) *message = line.substr(second + 2);
  return true;
}

// Whether the text is a number as the logs print it: digits, with two decimals when
// `decimals` is true, else optionally so.
inline bool is_printed_number(const std::string& text, bool decimals = false) {
  size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0) return false;
  if (i == text.size()) return !decimals;
  return text.size() == i + 3 && text[i] == '.' && text[i + 1] >= '0' && text[i + 1] <= '9' &&
         text[i + 2] >= '0' && text[i + 2] <= '9';
}

// Whether the line is the prefix, a printed number (see is_printed_number) and the suffix, with
// nothing else; the number goes to `number` when given.
inline bool is_framed_number(const std::string& line, const std::string& prefix,
                             const std::string& suffix, bool decimals = false,
                             std::string* number = nullptr) {
  if (line.size() < prefix.size() + suffix.size() || line.compare(0, prefix.size(), prefix) != 0 ||
      line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) {
    return false;
  }
  const std::string middle =
      line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
  if (!is_printed_number(middle, decimals)) return false;
  if (number) *number = middle;
  return true;
}

// The message part of an echo line ("" with a test failure when it is none).
inline std::string echo_message(const std::string& line) {
  std::string message;
  if (!split_echo_line(line, nullptr, nullptr, &message)) return "<not an echo line: " + line + ">";
  return message;
}

// The messages of the echo lines among the captured lines, in order, each without the blank
// that ends every value's text; other lines are left out.
inline std::vector<std::string> echo_messages(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string message;
    if (!split_echo_line(line, nullptr, nullptr, &message)) continue;
    if (!message.empty() && message.back() == ' ') message.pop_back();
    out.push_back(message);
  }
  return out;
}

// The messages of the echo lines that begin with `start`, in order.
inline std::vector<std::string> echo_messages_starting(const std::vector<std::string>& lines,
                                                       const std::string& start) {
  std::vector<std::string> found;
  for (const std::string& line : lines) {
    std::string message;
    if (split_echo_line(line, nullptr, nullptr, &message) && message.starts_with(start)) {
      found.push_back(message);
    }
  }
  return found;
}

}  // namespace skirmada::testing
