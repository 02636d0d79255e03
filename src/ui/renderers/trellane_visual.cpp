#include "src/ui/renderers/trellane_visual.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/core/data/array_basics.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/renderers/trellane_animator_parse.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"

namespace skirmada {

using namespace engine;
using tl_detail::feq;
using tl_detail::pair_get;
using tl_detail::pair_set;
using tl_detail::pair_value;

const StructType& TrellaneVisual::type_info() {
  static const StructType t(
      "TrellaneVisual", nullptr,
      {ENGINE_FIELD(TrellaneVisual, frame), ENGINE_FIELD(TrellaneVisual, animators),
       ENGINE_FIELD(TrellaneVisual, animating), ENGINE_FIELD(TrellaneVisual, surface),
       ENGINE_FIELD(TrellaneVisual, scale), ENGINE_FIELD(TrellaneVisual, offset),
       ENGINE_FIELD(TrellaneVisual, edge), ENGINE_FIELD(TrellaneVisual, canvas),
       ENGINE_FIELD(TrellaneVisual, surface_draw_position)},
      struct_factory<TrellaneVisual>);
  return t;
}

TrellaneVisual::TrellaneVisual(const Value& owner, const Value& definitions, const Value& own)
    : Struct(type_info()),
      frame(owner),
      animators(array_create_trellane_easing_real_animator()),
      surface(static_cast<bool>(own)),
      scale(tl_detail::new_pair(1.0, 1.0)),
      offset(tl_detail::new_pair(0.0, 0.0)),
      surface_draw_position(tl_detail::new_pair(0.0, 0.0)) {
  if (Trellane* f = struct_cast<Trellane>(owner)) {
    edge = f->edge;
    canvas = f->canvas;
  }
  for (double i = 0; definitions.is_array() && i < array_length(definitions); ++i) {
    const Value definition = array_get(definitions, i);
    if (definition.is_undefined()) continue;
    const Value animator = _tl_animator_parse(definition);
    array_push(animators, animator);
    if (static_cast<bool>(struct_cast<TrellaneEasingRealAnimator>(animator)->playing)) {
      animating = true;
    }
  }
}

namespace {

// Calls fn on every animator that the ids select: all of them for no ids.
template <class F>
void for_selected(const Value& animators, const Value& ids_arg, F&& fn) {
  const Value ids = to_array(ids_arg.is_undefined() ? array_of({}) : ids_arg);
  const bool all = array_empty(ids);
  for (double i = 0; i < array_length(animators); ++i) {
    auto* animator = struct_cast<TrellaneEasingRealAnimator>(array_get(animators, i));
    if (animator && (all || array_contains(ids, animator->id))) fn(*animator);
  }
}

// Maps the frame's box into the visual's: scaled about the frame's position, then shifted.
void map_box(TrellaneBox& to, const TrellaneBox& from, const Value& position, const Value& scale,
             const Value& offset, int axis) {
  const size_t a = static_cast<size_t>(axis);
  const double p = pair_get(position, a), s = pair_get(scale, a), o = pair_get(offset, a);
  pair_set(to.pixels, a, pair_get(from.pixels, a) * s);
  pair_set(to.max_pixels, a, pair_get(from.max_pixels, a));
  const Value& source = pair_value(from.bounds, a);
  const Value& target = pair_value(to.bounds, a);
  for (size_t j = 0; j < 2; ++j) pair_set(target, j, p + (pair_get(source, j) - p) * s + o);
}

}  // namespace

void TrellaneVisual::play(const Value& ids) {
  bool any = false;
  for_selected(animators, ids, [&](TrellaneEasingRealAnimator& animator) {
    animator._play();
    any = true;
  });
  if (any) animating = true;
}

void TrellaneVisual::stop(const Value& ids) {
  for_selected(animators, ids, [](TrellaneEasingRealAnimator& animator) { animator._stop(); });
}

void TrellaneVisual::update() {
  Trellane* f = struct_cast<Trellane>(frame);
  if (!f) return;
  // Inherited from the parent's visual.
  const Trellane* p = static_cast<bool>(f->top_level) ? nullptr : struct_cast<Trellane>(f->parent);
  const TrellaneVisual* pv = p ? struct_cast<TrellaneVisual>(p->visual) : nullptr;
  for (size_t a = 0; a < 2; ++a) {
    double s = 1, o = 0;
    if (pv) {
      const double ps = pair_get(pv->scale, a);
      o += pair_get(pv->offset, a);
      if (!feq(ps, 1)) {
        s *= ps;
        const double d = pair_get(f->position, a) - pair_get(p->position, a);
        if (!feq(d, 0)) o += d * ps - d;
      }
    }
    pair_set(scale, a, s);
    pair_set(offset, a, o);
  }
  // The frame's own playing animators.
  if (static_cast<bool>(animating)) {
    bool any = false;
    for (double i = 0; i < array_length(animators); ++i) {
      auto* animator = struct_cast<TrellaneEasingRealAnimator>(array_get(animators, i));
      if (!animator || !static_cast<bool>(animator->playing)) continue;
      any = true;
      const double v = animator->_get().number();
      for (double k = 0; k < array_length(animator->fields); ++k) {
        const Value name = array_get(animator->fields, k);
        const std::string field = name.is_string() ? name.str() : std::string();
        if (field == "xscale") {
          pair_set(scale, 0, pair_get(scale, 0) * v);
        } else if (field == "yscale") {
          pair_set(scale, 1, pair_get(scale, 1) * v);
        } else if (field == "xoffset") {
          pair_set(offset, 0, pair_get(offset, 0) + v);
        } else if (field == "yoffset") {
          pair_set(offset, 1, pair_get(offset, 1) + v);
        } else {
          show_error("Unrecognized animator field: " + string(name), true);
        }
      }
    }
    if (!any) animating = false;
  }
  // The boxes drawn in.
  const bool own_surface = static_cast<bool>(surface);
  const bool transformed = own_surface || !feq(pair_get(scale, 0), 1) ||
                           !feq(pair_get(scale, 1), 1) || !feq(pair_get(offset, 0), 0) ||
                           !feq(pair_get(offset, 1), 0);
  if (!transformed) {
    edge = f->edge;
    canvas = f->canvas;
    return;
  }
  if (edge.same(f->edge) || !struct_cast<TrellaneBox>(edge)) {
    edge = Value(make_ref<TrellaneBox>(frame));
    canvas = Value(make_ref<TrellaneBox>(frame));
  }
  TrellaneBox& ve = *struct_cast<TrellaneBox>(edge);
  TrellaneBox& vc = *struct_cast<TrellaneBox>(canvas);
  const TrellaneBox& fe = *struct_cast<TrellaneBox>(f->edge);
  const TrellaneBox& fc = *struct_cast<TrellaneBox>(f->canvas);
  for (int a = 0; a < 2; ++a) {
    map_box(ve, fe, f->position, scale, offset, a);
    if (own_surface) {
      // The surface's own pixels: its edge box starts at 0, and what lies inside it follows.
      const Value& bounds = pair_value(ve.bounds, static_cast<size_t>(a));
      const double start = pair_get(bounds, 0);
      pair_set(surface_draw_position, static_cast<size_t>(a), start);
      pair_set(offset, static_cast<size_t>(a), pair_get(offset, static_cast<size_t>(a)) - start);
      pair_set(bounds, 0, 0.0);
      pair_set(bounds, 1, pair_get(bounds, 1) - start);
    }
    ve._update_read_variables(a);
  }
  for (int a = 0; a < 2; ++a) {
    map_box(vc, fc, f->position, scale, offset, a);
    vc._update_read_variables(a);
  }
}

}  // namespace skirmada
