#pragma once
// Errors. Game code throws any value (EngineThrow); the engine's own errors, show_error and the
// runtime errors of the built-ins, are EngineError, which carries its message as a value too.
// Both are caught by a try/catch on EngineThrow.

#include <stdexcept>
#include <string>

#include "engine/core/value.h"

namespace engine {

class EngineThrow : public std::exception {
 public:
  // Takes the calls active where the value is thrown, as return addresses (a few loads a frame).
  explicit EngineThrow(Value v);
  const Value& value() const noexcept { return value_; }
  const char* what() const noexcept override { return text_.c_str(); }
  // The calls that were active where the value was thrown, innermost first, as texts in the form
  // of debug_get_callstack; empty for an engine error, whose record holds its own.
  Value stacktrace() const;

 protected:
  struct WithoutStack {};
  EngineThrow(Value v, WithoutStack);

 private:
  static constexpr int kFrames = 72;
  Value value_;
  std::string text_;
  void* frames_[kFrames] = {};
  int frame_count_ = 0;
};

// An error raised by the engine: its value is a struct with "message", "longMessage",
// "script" and "stacktrace", as the engine's exception structs have.
class EngineError : public EngineThrow {
 public:
  explicit EngineError(const std::string& message, bool abort = true);
  const std::string& message() const noexcept { return message_; }
  bool abort() const noexcept { return abort_; }

 private:
  std::string message_;
  bool abort_;
};

// Raises an engine error with the message. With abort false the engine lets the player go on:
// the message is printed and nothing is raised.
void show_error(const std::string& message, bool abort);
// Throws any value.
[[noreturn]] void throw_value(Value v);
// The engine's runtime error for a built-in given the wrong kind of argument.
[[noreturn]] void runtime_error(const std::string& message);
[[noreturn]] void not_an_array(const char* fn, int argument);
// "<fn> :: argument <n> is not a string", for the built-ins that read only text.
[[noreturn]] void not_a_string(const char* fn, int argument);
// "<fn> :: argument <n> is not a struct".
[[noreturn]] void not_a_struct(const char* fn, int argument);
// The engine's error for a read outside an array: "[fn :: ]index out of bounds (index I, length
// N)".
[[noreturn]] void index_out_of_bounds(const char* fn, double index, size_t length);

// The current call stack as an array of texts, entry 0 being the function that asks and entry 1
// its caller. Each entry is a demangled symbol name with its offset; frames without a symbol
// show their address. The depth is capped at 64.
Value debug_get_callstack(double max_depth = 64);

}  // namespace engine
