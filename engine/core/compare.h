#pragma once
// The engine's comparison of two reals, for code that keeps its numbers as C++ doubles: two reals
// that differ by no more than math_epsilon are equal, an ordered test holds only beyond that
// tolerance, and NaN makes every test false (real_ne true), as Value's operators do.

#include <cmath>

#include "engine/core/value.h"

namespace engine {

inline bool real_eq(double a, double b) noexcept {
  return a == b || std::fabs(a - b) <= math_epsilon;
}
inline bool real_ne(double a, double b) noexcept { return !real_eq(a, b); }
inline bool real_lt(double a, double b) noexcept { return a < b && !real_eq(a, b); }
inline bool real_gt(double a, double b) noexcept { return a > b && !real_eq(a, b); }
inline bool real_le(double a, double b) noexcept { return a < b || real_eq(a, b); }
inline bool real_ge(double a, double b) noexcept { return a > b || real_eq(a, b); }

}  // namespace engine
