#pragma once
// Small helpers shared by the framework's units: the engine's comparison of reals on plain
// doubles, and reading and writing the per-axis pairs (two-element arrays) that frames and
// boxes keep their geometry in.

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada::tl_detail {

// Equal within the engine's tolerance of 0.00001; two infinities of one sign are equal too.
inline bool feq(double a, double b) noexcept {
  return a == b || std::fabs(a - b) <= engine::math_epsilon;
}
// Strictly less / greater by more than the tolerance.
inline bool flt(double a, double b) noexcept { return a < b && !feq(a, b); }
inline bool fgt(double a, double b) noexcept { return a > b && !feq(a, b); }
inline bool fle(double a, double b) noexcept { return a < b || feq(a, b); }
inline bool fge(double a, double b) noexcept { return a > b || feq(a, b); }

// The engine's ordering of two numbers, as comparing them as values gives: -1, 0 (equal within
// the tolerance, widened by a few units of rounding for large magnitudes) or 1, and 2 when
// either is NaN.
inline int order(double a, double b) noexcept {
  if (std::isnan(a) || std::isnan(b)) return 2;
  if (a == b) return 0;
  if (std::isinf(a) || std::isinf(b)) return a < b ? -1 : 1;
  const double slack = 4 * DBL_EPSILON * std::max(std::fabs(a), std::fabs(b));
  if (std::fabs(a - b) <= engine::math_epsilon + slack) return 0;
  return a < b ? -1 : 1;
}

// The engine's truth test, with reals and bools (the flags of a frame) answered inline.
inline bool truth(const engine::Value& v) noexcept {
  if (v.is_bool() || v.is_real()) return v.number() > 0.5;
  return static_cast<bool>(v);
}

// An optional flag argument: its truth, or the default when it is undefined.
inline bool flag_or(const engine::Value& v, bool fallback) {
  return v.is_undefined() ? fallback : static_cast<bool>(v);
}

// An integer code (a frame type, a size style, a cells type) stored in a value.
inline int code(const engine::Value& v) noexcept { return static_cast<int>(v.number()); }

inline engine::Value new_pair(engine::Value a, engine::Value b) {
  return engine::array_of({std::move(a), std::move(b)});
}
// Whether the value is an array that nothing but this one reference holds: writing into it is
// then the same as replacing it with a new one.
inline bool held_alone(const engine::Value& v) noexcept {
  return v.is_array() && v.array_obj()->strong_count() == 1;
}
// Gives a field the pair [a, b]: written into the field's own pair when no one else holds it,
// else a new pair.
inline void pair_assign(engine::Value& field, engine::Value a, engine::Value b) {
  if (held_alone(field)) {
    auto& items = field.array_obj()->items;
    if (items.size() == 2) {
      items[0] = std::move(a);
      items[1] = std::move(b);
      return;
    }
  }
  field = new_pair(std::move(a), std::move(b));
}

// The items of an array value, or nullptr.
inline engine::ArrayItems* items_of(const engine::Value& v) noexcept {
  return v.is_array() ? &v.array_obj()->items : nullptr;
}
// Removes the first element that is the same heap object (or the same plain value) as v.
inline bool remove_first_same(const engine::Value& array, const engine::Value& v) {
  auto* items = items_of(array);
  if (!items) return false;
  for (size_t i = 0; i < items->size(); ++i) {
    if ((*items)[i].same(v)) {
      items->erase(items->begin() + static_cast<std::ptrdiff_t>(i));
      return true;
    }
  }
  return false;
}
// Whether the array holds the same object.
inline bool contains_same(const engine::Value& array, const engine::Value& v) {
  auto* items = items_of(array);
  if (!items) return false;
  for (const auto& e : *items) {
    if (e.same(v)) return true;
  }
  return false;
}

}  // namespace skirmada::tl_detail
