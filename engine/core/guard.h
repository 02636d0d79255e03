#pragma once
// The read guard: a watch, for tests, on reads that quietly give nothing.
//
// Game code reads a great deal by name and through the current instance, and the engine answers
// a read that finds nothing with a harmless default: a field an instance does not have is
// undefined, a helper run with no current instance reads nobody's emitter, a sound id that the
// sound library does not hold plays nothing. A default hides the fault that caused it. While the
// guard is on, each such read is kept as a report, once for each kind, subject and detail, with
// a count and the call stack of its first time, so that a test can fail on every one that is not
// meant.
//
// Off unless a test turns it on; while off, a read that finds nothing costs one flag test more.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class GuardKind : uint8_t {
  // A field read by name (Instance::get, variable_instance_get, a Value's [] on an instance) that
  // the instance has neither as a built-in, a named member nor a run-time variable.
  missing_field,
  // A helper that runs as the current instance, called when there is none.
  no_self,
  // A helper that runs as the current instance, called with one of another kind than it needs.
  wrong_self,
  // A sound id played that the sound library does not hold.
  unknown_sound,
};

struct GuardReport {
  GuardKind kind;
  // missing_field: the object's name; no_self and wrong_self: the helper; unknown_sound: the
  // player (the sound library's call).
  std::string subject;
  // missing_field: the field; no_self: empty; wrong_self: the current instance's object (or
  // "struct" for a struct self); unknown_sound: the sound id.
  std::string detail;
  uint64_t count = 0;
  // The functions on the call stack the first time, innermost first.
  std::string stack;
};

namespace detail {
inline bool guard_flag = false;
}

inline bool guard_on() noexcept { return detail::guard_flag; }
// Turns the guard on or off; turning it on forgets the reports kept so far.
void guard_enable(bool on);
// Keeps a report (only while the guard is on).
void guard_report(GuardKind kind, std::string_view subject, std::string_view detail);
// The reports kept, in the order of their first time.
std::vector<GuardReport> guard_reports();
void guard_clear();
// "missing_field", "no_self", "wrong_self" or "unknown_sound".
const char* guard_kind_name(GuardKind kind) noexcept;

}  // namespace engine
