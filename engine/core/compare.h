#pragma once
// The engine's comparison of two reals, for code that keeps its numbers as C++ doubles: two reals
// that differ by no more than math_epsilon are equal, an ordered test holds only beyond that
// tolerance, and NaN makes every test false (real_ne true), as Value's operators do.

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/value.h"

namespace engine {

// The three-way comparison of two reals behind Value's ordered tests: -1, 0 or 1, and 2 when
// the pair cannot be ordered (a NaN). The tolerance is a decimal, and so are the numbers the
// game writes: a difference that is the tolerance written in decimal (1 and 0.99999) counts as
// within it, although the two doubles lie a few units of their last place further apart.
inline int compare_reals(double a, double b) noexcept {
  if (std::isnan(a) || std::isnan(b)) return 2;
  if (a == b) return 0;  // the same infinity too, whose difference is no number
  if (std::isinf(a) || std::isinf(b)) return a < b ? -1 : 1;
  const double slack = 4 * DBL_EPSILON * std::max(std::fabs(a), std::fabs(b));
  if (std::fabs(a - b) <= math_epsilon + slack) return 0;
  return a < b ? -1 : 1;
}

// The double helpers decide as Value's operators do, through compare_reals.
inline bool real_eq(double a, double b) noexcept { return compare_reals(a, b) == 0; }
inline bool real_ne(double a, double b) noexcept { return !real_eq(a, b); }
inline bool real_lt(double a, double b) noexcept { return compare_reals(a, b) == -1; }
inline bool real_gt(double a, double b) noexcept { return compare_reals(a, b) == 1; }
inline bool real_le(double a, double b) noexcept {
  const int c = compare_reals(a, b);
  return c == -1 || c == 0;
}
inline bool real_ge(double a, double b) noexcept {
  const int c = compare_reals(a, b);
  return c == 1 || c == 0;
}

}  // namespace engine
