#include "src/ui/renderers/trellane_shape_detail.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/draw.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"

namespace skirmada::tlr_detail {

using namespace engine;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_set;
using tl_detail::pair_value;

TrellaneBox* visual_box(const Value& frame, const Value& box_name) {
  static const int32_t h_visual = variable_get_hash("visual");
  if (!frame.is_struct_value() || !box_name.is_string()) return nullptr;
  const Value visual = frame.struct_obj()->get(h_visual);
  if (!visual.is_struct_value()) return nullptr;
  return struct_cast<TrellaneBox>(visual.struct_obj()->get(box_name.str()));
}

DrawAlphaScope::DrawAlphaScope(double alpha) : previous_(draw_get_alpha()) {
  draw_set_alpha(alpha);
}

DrawAlphaScope::~DrawAlphaScope() { draw_set_alpha(previous_); }

bool invisible(const Value& alpha) { return alpha <= Value(0); }

void map_points(const TrellaneBox& box, const Value& points, const Value& positions) {
  for (size_t i = 0; i < 2; ++i) {
    // Points that a method gave come here as it gave them: they are read as the engine reads
    // arrays and numbers, so a point that is no pair, or an amount that is no number, raises the
    // engine's error instead of standing for 0.
    const Value point = array_get(points, static_cast<double>(i));
    const Value& target = pair_value(positions, i);
    for (size_t a = 0; a < 2; ++a) {
      const Value amount = array_get(point, static_cast<double>(a));
      if (!amount.is_numeric()) (void)(Value(box.pixels.get(a)) * amount);
      pair_set(target, a, box._get_relative_position(static_cast<double>(a), amount.number()));
    }
  }
}

namespace {

void zero(const Value& pair) {
  pair_set(pair, 0, 0.0);
  pair_set(pair, 1, 0.0);
}
void zero(tl_detail::ShownPair& pair) {
  pair.set(0, 0.0);
  pair.set(1, 0.0);
}

// The activity step, for what the renderer asks of its box as a pair or as a shown pair.
template <class Pair>
bool step_activity(const Value& now_active, Value& cached_active, Value& needs_recalculation,
                   Pair& box_intended_pixels) {
  if (!(now_active == cached_active)) {
    cached_active = now_active;
    if (static_cast<bool>(now_active)) {
      needs_recalculation = true;
    } else {
      zero(box_intended_pixels);
    }
  }
  return static_cast<bool>(cached_active);
}

}  // namespace

bool update_activity(const Value& now_active, Value& cached_active, Value& needs_recalculation,
                     const Value& box_intended_pixels) {
  return step_activity(now_active, cached_active, needs_recalculation, box_intended_pixels);
}

bool update_activity(const Value& now_active, Value& cached_active, Value& needs_recalculation,
                     tl_detail::ShownPair& box_intended_pixels) {
  return step_activity(now_active, cached_active, needs_recalculation, box_intended_pixels);
}

void mark_content_axes(Trellane& frame, const Value& box_name, const Value& ask_x,
                       const Value& ask_y) {
  const TrellaneBox* b = frame._box_named(box_name);
  if (!b) return;
  const Value* ask[2] = {&ask_x, &ask_y};
  for (int a = 0; a < 2; ++a) {
    const size_t i = static_cast<size_t>(a);
    if (!(b->pixels.value(i) == *ask[i]) && pair_value(frame.size, i) == Value(-1)) {
      frame._set_as_changed(a);
    }
  }
}

Value zero_positions() { return new_pair(new_pair(0.0, 0.0), new_pair(0.0, 0.0)); }

}  // namespace skirmada::tlr_detail
