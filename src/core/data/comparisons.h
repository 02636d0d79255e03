#pragma once
// Comparing single values: the library's sameness rule, matching against candidates, and
// comparisons chosen by an operator number or an operator text. Every comparison is engine
// equality or ordering, within 0.00001.

#include "engine/core/value.h"

namespace skirmada {

// The operators of comparison_evaluate. The numbers are fixed: 0 is greater-or-equal, and there
// is no not-equal.
namespace comparison_operator {
inline constexpr double greater_or_equal = 0;
inline constexpr double greater = 1;
inline constexpr double less = 2;
inline constexpr double less_or_equal = 3;
inline constexpr double equal = 4;
}  // namespace comparison_operator

// Two boolish values compare by value; otherwise the typeof names must match before engine
// equality (so a real 2 and an int64 2 differ, while a real 1 and an int64 1 are equal).
bool is_equal(const engine::Value& a, const engine::Value& b);
// Whether the value is_equal to any candidate. An array candidate is one value, not searched.
bool is_one_of(const engine::Value& value, engine::Args candidates);
template <class... A>
bool is_one_of(const engine::Value& value, const A&... candidates) {
  const engine::Value list[] = {engine::Value(candidates)..., engine::undefined};
  return is_one_of(value, engine::Args(list, sizeof...(candidates)));
}
// a <op> b for a comparison_operator number; any other operator is a fatal error.
bool comparison_evaluate(const engine::Value& a, const engine::Value& op, const engine::Value& b);
// a <op> b for "==", "!=", "<", "<=", ">" or ">="; any other text is echoed and gives false.
bool compare_numbers(const engine::Value& a, const engine::Value& op, const engine::Value& b);

}  // namespace skirmada
