#pragma once
// Assertions: the one way of stopping an operation whose assumptions do not hold.
//
// A failed assertion echoes a notice and the call stack (only while echo is on, named after the
// calling code as echo names it) and then throws its failure text as a plain string value
// (engine::EngineThrow holding a string), which a caller may catch. The typed tests hand their
// argument back when it passes, so a constructor can store a field through the test.
//
// The C library's assert macro is removed here, since the game's assert is a function. A
// translation unit that includes <cassert> (directly, or through gtest or Google Benchmark)
// after this header gets the macro back: include such headers first.

#include <cassert>
#undef assert

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/core/log/echo.h"

namespace skirmada {

// Echoes the notice and the call stack, then throws "Error: Assertion failed." when parts is
// empty, else each part's text followed by one space.
[[noreturn]] void assert_fail(engine::Args parts);

// assert over an argument list: args[0] is the condition, the rest the message parts. No
// arguments at all fail.
void assert_args(engine::Args args);

// Returns when the condition is true by the engine's truth test (a number above 0.5), else
// fails with the message parts.
template <class... A>
void assert(const engine::Value& condition, const A&... parts) {
  if (static_cast<bool>(condition)) return;
  if constexpr (sizeof...(A) == 0) {
    assert_fail(engine::Args());
  } else {
    const engine::Value list[] = {engine::Value(parts)...};
    assert_fail(engine::Args(list, sizeof...(A)));
  }
}
// An assertion without a condition always fails.
[[noreturn]] inline void assert() { assert_fail(engine::Args()); }

// assert made by a record's own code where it runs as a plain C++ call (one of its member
// functions called directly, which leaves whatever instance's event runs as self): a failure
// names the record, as a CallerScope of it would, and only a failing check sets the scope up, so
// that code called on every frame pays nothing more than for assert.
template <class... A>
void assert_in(const engine::Struct& record, const engine::Value& condition, const A&... parts) {
  if (static_cast<bool>(condition)) return;
  CallerScope scope(record);
  assert(false, parts...);
}

// Returns when the values are equal by the engine's ==; otherwise echoes and throws eight lines
// joined by line feeds: "Error: Equality assertion failed at " + the caller's call-stack entry,
// "-----", "Value0:", value0, "-----", "Value1:", value1, "-----".
void assert_equals(const engine::Value& value0, const engine::Value& value1);

// The typed tests: each returns its argument when it passes.
engine::Value assert_real(const engine::Value& value);
engine::Value assert_string(const engine::Value& value);
engine::Value assert_boolish(const engine::Value& value);
engine::Value assert_real_array(const engine::Value& array);

// The record the engine hands to the unhandled-exception handler, for code that names its
// fields. Constructing one always throws "The ErrorExample struct is for typing and example use
// only!".
class ErrorExample : public engine::Struct {
 public:
  engine::Value longMessage;
  engine::Value script;
  engine::Value line;
  engine::Value stacktrace;
  engine::Value message;

  static const engine::StructType& type_info();
  ErrorExample();
};

// The report of an error that nothing caught, for the editor tooling: prints, in one debug
// line, a divider, "FATAL: " with the record's trimmed message and one line per call-stack
// entry (entries of the game's own code as project paths with their line numbers, through the
// function-to-file list of "VSCODE_TACKER_SCRIPT_FUNCTIONS"), and the divider again; then ends
// the game with exit code 1. Nothing raised while the report is made escapes it: an entry it
// cannot take apart is printed as it stands.
engine::Value write_parseable_exception(const engine::Value& exception);

// The Assertions unit's start-up: when the editor tooling announces itself (the environment
// variable "VSCODE_TACKER_VERSION" is a non-empty text), installs write_parseable_exception as
// the engine's unhandled-exception handler; otherwise leaves the engine's own handling alone.
void assertions_unit_start();

}  // namespace skirmada
