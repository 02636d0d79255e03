#pragma once
// What a call raises, as text, or "<answered>" when the call returns: the message of an engine
// error (a fatal show_error or a run-time error of a built-in), or, for thrown_text, also the
// text of any other thrown value (an assertion throws its failure text).

#include <functional>
#include <string>

#include "engine/core/error.h"

namespace skirmada::testing {

inline std::string engine_error_text(const std::function<void()>& call) {
  try {
    call();
  } catch (const engine::EngineError& e) {
    return e.message();
  }
  return "<answered>";
}

inline std::string thrown_text(const std::function<void()>& call) {
  try {
    call();
  } catch (const engine::EngineError& e) {
    return e.message();
  } catch (const engine::EngineThrow& e) {
    return engine::string(e.value());
  }
  return "<answered>";
}

}  // namespace skirmada::testing
