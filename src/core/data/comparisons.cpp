#include "src/core/data/comparisons.h"

#include "engine/core/error.h"
#include "src/core/data/boolish.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

bool is_equal(const Value& a, const Value& b) {
  if (is_boolish(a) && is_boolish(b)) return a == b;
  // Same typeof name: each kind of value has its own name.
  if (a.type() != b.type()) return false;
  return a == b;
}

bool is_one_of(const Value& value, Args candidates) {
  for (const Value& c : candidates) {
    if (is_equal(value, c)) return true;
  }
  return false;
}

bool comparison_evaluate(const Value& a, const Value& op, const Value& b) {
  if (op == Value(comparison_operator::greater_or_equal)) return a >= b;
  if (op == Value(comparison_operator::greater)) return a > b;
  if (op == Value(comparison_operator::less)) return a < b;
  if (op == Value(comparison_operator::less_or_equal)) return a <= b;
  if (op == Value(comparison_operator::equal)) return a == b;
  show_error("Operator " + engine::string(op) + " isn't valid. Use a comparison_operator!", true);
  return false;
}

bool compare_numbers(const Value& a, const Value& op, const Value& b) {
  if (op == Value("==")) return a == b;
  if (op == Value(">")) return a > b;
  if (op == Value("<")) return a < b;
  if (op == Value(">=")) return a >= b;
  if (op == Value("<=")) return a <= b;
  if (op == Value("!=")) return a != b;
  echo(op, "Is not a valid comparison test!");
  return false;
}

}  // namespace skirmada
