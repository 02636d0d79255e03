#pragma once
// Small helpers shared by the framework's units: the engine's comparison of reals on plain
// doubles, and reading and writing the per-axis pairs (two-element arrays) that frames and
// boxes keep their geometry in.

#include <cmath>
#include <cstddef>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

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

// An integer code (a frame type, a size style, a cells type) stored in a value.
inline int code(const engine::Value& v) noexcept { return static_cast<int>(v.number()); }

// Element i of a pair as a number; 0 when the value is no array or too short.
inline double pair_get(const engine::Value& pair, size_t i) noexcept {
  if (!pair.is_array()) return 0;
  const auto& items = pair.array_obj()->items;
  return i < items.size() ? items[i].number() : 0;
}
// Element i of a pair as it is stored (undefined outside it).
inline const engine::Value& pair_value(const engine::Value& pair, size_t i) noexcept {
  if (!pair.is_array()) return engine::undefined;
  const auto& items = pair.array_obj()->items;
  return i < items.size() ? items[i] : engine::undefined;
}
// Writes element i (the engine's array_set: a value that is no array raises its error).
inline void pair_set(const engine::Value& pair, size_t i, engine::Value v) {
  if (pair.is_array()) {
    auto& items = pair.array_obj()->items;
    if (i < items.size()) {
      items[i] = std::move(v);
      return;
    }
  }
  engine::array_set(pair, static_cast<double>(i), std::move(v));
}
inline engine::Value new_pair(engine::Value a, engine::Value b) {
  return engine::array_of({std::move(a), std::move(b)});
}

// The items of an array value, or nullptr.
inline std::vector<engine::Value>* items_of(const engine::Value& v) noexcept {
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
