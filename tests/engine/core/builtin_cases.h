#pragma once
// Tables of what a family of built-ins gives the game: each case makes one call and compares
// the kind and text of its result, or the error it raises, with what the callers rely on.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/error.h"
#include "engine/core/value.h"

namespace builtin_cases {

// A value as its kind and its text, strings quoted, so that undefined, "", 0 and -1 read apart:
// number 3, string "3", undefined undefined, array [ 1,2 ].
inline std::string shown(const engine::Value& v) {
  if (v.is_string()) return "string \"" + engine::string(v) + "\"";
  return std::string(engine::typeof_(v)) + " " + engine::string(v);
}

// What a call gives: its result shown, or "error: " and the message it raises.
inline std::string outcome(const std::function<engine::Value()>& call) {
  try {
    return shown(call());
  } catch (const engine::EngineThrow& e) {
    return std::string("error: ") + e.what();
  }
}

struct Case {
  const char* what;  // the call, as the failure names it
  std::function<engine::Value()> call;
  std::string want;  // shown() of the result, or "error: " and the message
};

inline void expect_cases(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(outcome(c.call), c.want) << c.what;
}

}  // namespace builtin_cases
