#pragma once
// Console echo: the developer output of the whole game.
//
// Each echo call prints one line to the engine's debug output while ECHO_ENABLED is on:
//   caller name + "|" + seconds since start + "| " + each value's text followed by one space.
// The caller name is the object name of the instance whose code runs, or "Struct" for code of a
// struct ("Struct." + the constructor's name for a struct made by a named constructor). Functions
// that echo on behalf of others (echo_divider, echo_heading, the multi-line printers, the
// assertions) therefore name their own caller.
//
// The caller is the innermost code that runs: a record whose constructor runs, a record whose
// C++ code names itself with a CallerScope, or else the engine's current self (the instance whose
// event runs, what `with` visits, the record a called method is bound to).
#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// True while echo prints. Set by echo_unit_start(), echo_enable() and echo_disable() only.
inline bool ECHO_ENABLED = false;

// While it lives, echo and the other developer output name the given record as their caller:
// the C++ form of a record's own code (one of its member functions called directly) running with
// the record as self. A record's constructor needs none: the record is the caller from its base
// constructor on. Scopes nest; the innermost one counts.
using CallerScope = engine::StructCode;

// The name of the code that calls: the object name of the calling instance, or "Struct" for a
// struct (followed by "." and the constructor name when with_constructor is set and the struct
// was made by a named constructor). Code outside any instance or struct counts as a struct
// literal, "Struct".
std::string echo_caller_name(bool with_constructor = true);

// echo over an argument list.
void echo_args(engine::Args args);

namespace detail {
template <class... A>
[[gnu::noinline]] void echo_build(const A&... values) {
  const engine::Value list[] = {engine::Value(values)...};
  echo_args(engine::Args(list, sizeof...(A)));
}
}  // namespace detail

// Prints one echo line of the values while ECHO_ENABLED is on; otherwise returns before
// converting anything.
template <class... A>
void echo(const A&... values) {
  if (!ECHO_ENABLED) return;
  if constexpr (sizeof...(A) == 0) {
    echo_args(engine::Args());
  } else {
    detail::echo_build(values...);
  }
}

inline bool can_echo() noexcept { return ECHO_ENABLED; }
inline void echo_enable() noexcept { ECHO_ENABLED = true; }
inline void echo_disable() noexcept { ECHO_ENABLED = false; }

// Echoes a rule of 57 "=".
void echo_divider();

// Echoes the values between two runs of 19 "=".
void echo_heading_args(engine::Args args);
template <class... A>
void echo_heading(const A&... values) {
  if constexpr (sizeof...(A) == 0) {
    echo_heading_args(engine::Args());
  } else {
    const engine::Value list[] = {engine::Value(values)...};
    echo_heading_args(engine::Args(list, sizeof...(A)));
  }
}

// The echo unit's start-up, run once before the first room (after the command line has been
// handed to the engine): ECHO_ENABLED is dev_config() or, when that is off, the engine's debug
// mode; any command-line argument (parameters 1 to parameter_count()) that contains
// "--echo-enabled" turns it on.
void echo_unit_start();

}  // namespace skirmada
