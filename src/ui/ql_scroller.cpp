#include "src/ui/ql_scroller.h"

#include <algorithm>

#include "src/ui/core/trellane_detail.h"

namespace skirmada {

using namespace engine;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_set;

const StructType& QLScroller::type_info() {
  static const StructType t(
      "QLScroller", nullptr,
      {ENGINE_FIELD(QLScroller, trellane), ENGINE_FIELD(QLScroller, offset),
       ENGINE_FIELD(QLScroller, offset_target), ENGINE_FIELD(QLScroller, range),
       ENGINE_FIELD(QLScroller, offset_change), ENGINE_FIELD(QLScroller, screen_region),
       ENGINE_FIELD(QLScroller, taking_inputs)},
      struct_factory<QLScroller>);
  return t;
}

QLScroller::QLScroller()
    : Struct(type_info()),
      offset(new_pair(0.0, 0.0)),
      offset_target(new_pair(0.0, 0.0)),
      range(new_pair(new_pair(0.0, 0.0), new_pair(0.0, 0.0))),
      offset_change(new_pair(0.0, 0.0)),
      screen_region(new_pair(new_pair(0.0, 0.0), new_pair(0.0, 0.0))) {}

void QLScroller::_offset_set(int axis, double value) {
  const double old = pair_get(offset, static_cast<size_t>(axis));
  pair_set(offset, static_cast<size_t>(axis), value);
  pair_set(offset_change, static_cast<size_t>(axis),
           pair_get(offset_change, static_cast<size_t>(axis)) + (value - old));
}

void QLScroller::_offset_target_set(int axis, double value, bool clamp) {
  if (clamp) {
    const Value r = range.at(axis);
    value = std::clamp(value, pair_get(r, 0), std::max(pair_get(r, 0), pair_get(r, 1)));
  }
  pair_set(offset_target, static_cast<size_t>(axis), value);
}

Value qlscroller_parse(const Value&) { return Value(make_ref<QLScroller>()); }

void qlscroller_update(const Value& scroller, const Value& taking_inputs) {
  QLScroller* s = struct_cast<QLScroller>(scroller);
  if (!s) return;
  s->taking_inputs = taking_inputs.is_undefined() ? true : static_cast<bool>(taking_inputs);
  pair_set(s->offset_change, 0, 0.0);
  pair_set(s->offset_change, 1, 0.0);
  for (int a = 0; a < 2; ++a) {
    s->_offset_target_set(a, pair_get(s->offset_target, static_cast<size_t>(a)), true);
    const double target = pair_get(s->offset_target, static_cast<size_t>(a));
    if (!tl_detail::feq(target, pair_get(s->offset, static_cast<size_t>(a)))) {
      s->_offset_set(a, target);
    }
  }
}

}  // namespace skirmada
