/*
 * Works out at what scale and offset a frame is displayed and which two boxes it is drawn in. An
 * update runs in three stages: what the parent's visual passes down, what the frame's playing
 * animators add, and the boxes derived from the result. Play and stop change the animators, and
 * the shared animating flag lets update skip the list while nothing runs. The scale and offset
 * stored at the end are what child visuals read in their own first stage.
 */
#include "src/ui/renderers/trellane_visual.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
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

// An operation's field, bound on its first read.
#define TV_FIELD(name, member, fn)                                                   \
  ::engine::FieldDef {                                                               \
    name,                                                                            \
        &tl_detail::lazy_method_field<TrellaneVisual, &TrellaneVisual::stop_method,  \
                                      &TrellaneVisual::member, &TrellaneVisual::fn>, \
        false                                                                        \
  }

const StructType& TrellaneVisual::type_info() {
  static const StructType t(
      "TrellaneVisual", nullptr,
      {FieldDef{"frame", &tl_detail::shown_field<TrellaneVisual, &TrellaneVisual::frame>, false},
       ENGINE_FIELD(TrellaneVisual, edge), ENGINE_FIELD(TrellaneVisual, canvas),
       FieldDef{"scale", &tl_detail::shown_field<TrellaneVisual, &TrellaneVisual::scale>, false},
       FieldDef{"offset", &tl_detail::shown_field<TrellaneVisual, &TrellaneVisual::offset>, false},
       FieldDef{"surface_draw_position",
                &tl_detail::shown_field<TrellaneVisual, &TrellaneVisual::surface_draw_position>,
                false},
       ENGINE_FIELD(TrellaneVisual, surface),
       FieldDef{"animators", &tl_detail::shown_field<TrellaneVisual, &TrellaneVisual::animators>,
                false},
       ENGINE_FIELD(TrellaneVisual, animating), TV_FIELD("stop", stop_method, _stop),
       TV_FIELD("play", play_method, _play), TV_FIELD("update", update_method, _update)},
      struct_factory<TrellaneVisual>);
  return t;
}

#undef TV_FIELD

// Edge and canvas start as the frame's own boxes, so a new visual counts as untransformed. With an
// owner that is not a Trellane they stay unset and update returns early.
TrellaneVisual::TrellaneVisual(const Value& owner, const Value& animator_list, const Value& own)
    : Struct(type_info()), frame(owner), surface(!own.is_undefined() && static_cast<bool>(own)) {
  if (Trellane* f = struct_cast<Trellane>(owner)) {
    edge = f->edge;
    canvas = f->canvas;
  }
  if (animator_list.is_array()) {
    const double n = array_length(animator_list);
    for (double i = 0; i < n; ++i) {
      const Value definition = array_get(animator_list, i);
      if (definition.is_undefined()) continue;
      const Value animator = _tl_animator_parse(definition);
      array_push(animators.list(), animator);
      // An animator already playing after parsing must raise the flag here, since update does not
      // look at the list while animating is false.
      if (static_cast<bool>(animator["playing"])) animating = true;
    }
  }
}

void TrellaneVisual::gc_traverse(GcVisitor& visit) noexcept {
  // With the raw flags on, the base walk sees the fields as they are; otherwise a collection could
  // bind methods and make pairs halfway through.
  lazy_methods.raw = shown_raw = true;
  Struct::gc_traverse(visit);
  lazy_methods.raw = shown_raw = false;
}

void TrellaneVisual::dispose() noexcept {
  // Unlike in gc_traverse the flags stay on, so nothing is made afresh for a visual that is going
  // away.
  lazy_methods.raw = shown_raw = true;
  Struct::dispose();
  frame.dropped();
  scale.dropped();
  offset.dropped();
  surface_draw_position.dropped();
  animators.dropped();
}

Value TrellaneVisual::_stop(Args args) {
  stop(arg(args, 0));
  return Value();
}
Value TrellaneVisual::_play(Args args) {
  play(arg(args, 0));
  return Value();
}
Value TrellaneVisual::_update(Args) {
  update();
  return Value();
}

namespace {

// Calls fn on each animator the ids select: all of them for an empty selection.
template <class F>
void for_selected(const Value& animators, const Value& ids_arg, F&& fn) {
  // A single id becomes a one-element array and undefined an empty one, which selects every
  // animator. Ids that match nothing are passed over without an error.
  const Value ids = to_array(ids_arg.is_undefined() ? array_of({}) : ids_arg);
  const bool every = array_empty(ids);
  const auto* list = tl_detail::items_of(animators);
  if (!list) return;
  for (size_t i = 0; i < list->size(); ++i) {
    const Value a = (*list)[i];
    TrellaneEasingRealAnimator* animator = struct_cast<TrellaneEasingRealAnimator>(a);
    if (!animator) continue;
    if (every || array_contains(ids, animator->id)) fn(*animator);
  }
}

}  // namespace

void TrellaneVisual::play(const Value& ids) {
  bool any = false;
  for_selected(animators.peek(), ids, [&any](TrellaneEasingRealAnimator& a) {
    a._play();
    any = true;
  });
  if (any) animating = true;
}

void TrellaneVisual::stop(const Value& ids) {
  // Animating is left alone because animators outside the selection may still be playing; update
  // finds out by walking the list.
  for_selected(animators.peek(), ids, [](TrellaneEasingRealAnimator& a) { a._stop(); });
}

void TrellaneVisual::update() {
  const Value owner = frame.get();
  Trellane* f = struct_cast<Trellane>(owner);
  if (!f) return;
  const Value hold = Value(this);
  double s[2] = {1, 1}, o[2] = {0, 0};
  // A. What the parent's transform passes on: its scale about its position, then its offset.
  const Trellane* p = struct_cast<Trellane>(f->parent);
  const TrellaneVisual* pv =
      p && !static_cast<bool>(f->top_level) ? struct_cast<TrellaneVisual>(p->visual) : nullptr;
  if (pv) {
    for (size_t a = 0; a < 2; ++a) {
      const double ps = pv->scale.get(a);
      o[a] += pv->offset.get(a);
      if (feq(ps, 1)) continue;
      s[a] *= ps;
      // Scaling about the parent's position moves the frame by d * ps - d. With the parent at 100,
      // scale 2 and offset 10, a frame at 150 has d = 50 and gets 10 + 100 - 50 = 60. That puts it
      // at 210, the same as 100 + 50 * 2 + 10.
      const double d = f->position.get(a) - p->position.get(a);
      if (feq(d, 0)) continue;
      o[a] += d * ps - d;
    }
  }
  // B. The frame's own playing animators: scales multiply, offsets add.
  if (static_cast<bool>(animating)) {
    bool any_playing = false;
    const auto* list = tl_detail::items_of(animators.peek());
    for (size_t i = 0; list && i < list->size(); ++i) {
      const Value keep = (*list)[i];
      TrellaneEasingRealAnimator* animator = struct_cast<TrellaneEasingRealAnimator>(keep);
      if (!animator || !static_cast<bool>(animator->playing)) continue;
      any_playing = true;
      const double v = animator->_get().number();
      const auto* names = tl_detail::items_of(animator->fields);
      for (size_t k = 0; names && k < names->size(); ++k) {
        const Value& name = (*names)[k];
        const std::string_view n = name.is_string() ? std::string_view(name.str()) : "";
        if (n == "xscale") {
          s[0] *= v;
        } else if (n == "yscale") {
          s[1] *= v;
        } else if (n == "xoffset") {
          o[0] += v;
        } else if (n == "yoffset") {
          o[1] += v;
        } else {
          show_error("Unrecognized animator field: " + string(name), true);
        }
      }
    }
    // The pass that finds no animator playing clears the flag, and later passes skip the loop
    // until play sets it again.
    if (!any_playing) animating = false;
  }
  // C. The boxes drawn in.
  const bool own_surface = static_cast<bool>(surface);
  const bool transformed =
      own_surface || !feq(s[0], 1) || !feq(s[1], 1) || !feq(o[0], 0) || !feq(o[1], 0);
  if (!transformed) {
    edge = f->edge;
    canvas = f->canvas;
  } else {
    // Sharing the frame's edge marks that no own boxes exist yet. Without this step the writes
    // below would change the frame's layout boxes. Once made, the own boxes are reused until the
    // transform ends.
    if (edge.same(f->edge)) {
      edge = Value(make_ref<TrellaneBox>(owner));
      canvas = Value(make_ref<TrellaneBox>(owner));
    }
    struct Pair {
      TrellaneBox* mine;
      const TrellaneBox* frames;
      bool is_edge;
    };
    // Edge must come before canvas: with an own surface the edge pass changes o, and the canvas
    // has to be placed with the changed value.
    const Pair pairs[] = {
        {struct_cast<TrellaneBox>(edge), struct_cast<TrellaneBox>(f->edge), true},
        {struct_cast<TrellaneBox>(canvas), struct_cast<TrellaneBox>(f->canvas), false}};
    for (const Pair& pr : pairs) {
      if (!pr.mine || !pr.frames) continue;
      for (size_t a = 0; a < 2; ++a) {
        const double position = pair_get(f->position, a);
        pr.mine->pixels.set(a, pr.frames->pixels.get(a) * s[a]);
        tl_detail::ShownIntervals& to = pr.mine->bounds;
        for (size_t j = 0; j < 2; ++j) {
          // Scales about the frame's position, then shifts: with position 100, s 2 and o 5, bounds
          // 80 and 120 become 65 and 145.
          to.set(a, j, position + (pr.frames->bounds.get(a, j) - position) * s[a] + o[a]);
        }
        if (pr.is_edge && own_surface) {
          // The surface's top-left corner stays where it falls; its contents are drawn in
          // whole pixels of the surface.
          const double start = to.get(a, 0);
          surface_draw_position.set(a, start);
          // Continuing that example, start is 65, o becomes -60 and the edge runs from 0 to 80. A
          // canvas bound of 90 then lands at 100 - 20 - 60 = 20, which is 85 less the 65 of the
          // corner.
          o[a] -= start;
          for (size_t j = 0; j < 2; ++j) {
            to.set(a, j, std::nearbyint(to.get(a, j) - start));
          }
        }
        pr.mine->_update_read_variables(static_cast<double>(a));
      }
    }
  }
  // Stored after the boxes, since o may have been moved into surface coordinates on the way.
  scale.set(0, s[0]);
  scale.set(1, s[1]);
  offset.set(0, o[0]);
  offset.set(1, o[1]);
}

Value undefined_as_trellane_visual() { return Value(); }

}  // namespace skirmada
