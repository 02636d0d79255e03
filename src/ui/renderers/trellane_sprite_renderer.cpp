/*
 * Lays out and draws one sprite in a box of a frame, in two steps that share cached pairs.
 * _recalculate compares the resolved settings and the box with what it last saw, measures a new
 * sprite with _measure, and lets _apply_style turn the size into a scale and a request to the box.
 * It then raises visual_changed, on which _draw works out position and drawn size once and reuses
 * them until the next layout. _recalculate has to run before _draw, since the cached sprite starts
 * as -1 and only that step replaces it.
 */
#include "src/ui/renderers/trellane_sprite_renderer.h"

#include <cmath>
#include <string>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/paths.h"
#include "src/core/geometry/point.h"
#include "src/core/instances/asset_lookup.h"
#include "src/core/log/assertions.h"
#include "src/graphics/sprite_drawing.h"
#include "src/ui/core/o_trellaneframes.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/renderers/trellane_shape_detail.h"
#include "src/ui/renderers/trellane_visual.h"

namespace skirmada {

using namespace engine;
using tl_detail::new_pair;
using tl_detail::pair_get;
using tl_detail::pair_set;
using tl_detail::pair_value;

#define TSR_F(member) ENGINE_FIELD(TrellaneSpriteRenderer, member)

const StructType& TrellaneSpriteRenderer::type_info() {
  static const StructType t("TrellaneSpriteRenderer", &TrellaneRendererBase::type_info(),
                            {TSR_F(style),
                             TSR_F(sprite),
                             TSR_F(subimage),
                             TSR_F(scale),
                             TSR_F(anchor),
                             TSR_F(alignment),
                             TSR_F(offset),
                             TSR_F(offset_proportional),
                             TSR_F(alpha),
                             TSR_F(rotation),
                             TSR_F(additive),
                             TSR_F(color),
                             TSR_F(box),
                             TSR_F(spine_looping),
                             TSR_F(active),
                             TSR_F(needs_recalculation),
                             TSR_F(cached_active),
                             TSR_F(cached_sprite),
                             TSR_F(is_spine),
                             TSR_F(cached_base_pixels),
                             TSR_F(cached_scale),
                             TSR_F(cached_box_pixels),
                             TSR_F(cached_box_max_pixels),
                             TSR_F(cached_constrained_scale),
                             TSR_F(cached_constrained_pixels),
                             TSR_F(box_intended_pixels),
                             TSR_F(visual_changed),
                             TSR_F(box_vis_scale),
                             TSR_F(draw_scale),
                             TSR_F(draw_pixels),
                             TSR_F(position),
                             TSR_F(spine_is_playing),
                             TSR_F(spine_is_finished),
                             TSR_F(cached_animation),
                             TSR_F(cached_skin),
                             TSR_F(cached_animation_time),
                             TSR_F(cached_animation_durations),
                             TSR_F(recalculate),
                             TSR_F(draw)},
                            struct_factory<TrellaneSpriteRenderer>);
  return t;
}

#undef TSR_F

// Each renderer needs pairs of its own, because layout and drawing write into them in place.
TrellaneSpriteRenderer::TrellaneSpriteRenderer(const Value& definition)
    : TrellaneRendererBase(type_info(), "sprite"),
      cached_base_pixels(new_pair(0.0, 0.0)),
      cached_scale(new_pair(0.0, 0.0)),
      cached_box_pixels(new_pair(0.0, 0.0)),
      cached_box_max_pixels(new_pair(0.0, 0.0)),
      cached_constrained_scale(new_pair(0.0, 0.0)),
      cached_constrained_pixels(new_pair(0.0, 0.0)),
      box_intended_pixels(new_pair(0.0, 0.0)),
      box_vis_scale(new_pair(0.0, 0.0)),
      draw_scale(new_pair(0.0, 0.0)),
      draw_pixels(new_pair(0.0, 0.0)),
      position(new_pair(0.0, 0.0)) {
  // The style is read straight from the definition.
  const Value given_style = definition.is_struct_value() ? definition["style"] : Value();
  style = assert_string(given_style.is_undefined() ? Value("fit") : given_style);
  sprite = struct_get_safe(definition, "sprite", -1);
  subimage = struct_get_safe(definition, "subimage", 0);
  scale = real_to_point(struct_get_safe(definition, "scale", new_pair(1, 1)));
  anchor = struct_get_safe(definition, "anchor", new_pair(0.5, 0.5));
  alignment = struct_get_safe(definition, "alignment", new_pair(1, 1));
  offset = struct_get_safe(definition, "offset");
  offset_proportional = struct_get_safe(definition, "offset_proportional", false);
  alpha = struct_get_safe(definition, "alpha", 1);
  rotation = struct_get_safe(definition, "rotation", 0);
  additive = struct_get_safe(definition, "additive", false);
  color = struct_get_safe(definition, "color", c_white);
  box = struct_get_safe(definition, "box", "canvas");
  spine_looping = struct_get_safe(definition, "spine_looping", false);
  active = struct_get_safe(definition, "active", true);
  set("recalculate", bind_method<&TrellaneSpriteRenderer::_recalculate>(this));
  set("draw", bind_method<&TrellaneSpriteRenderer::_draw>(this));
}

// Fills cached_base_pixels, the size that _apply_style divides by. A missing sprite measures 0 by
// 0 and leaves is_spine as it was, which _draw reads only for an existing sprite.
void TrellaneSpriteRenderer::_measure(const Value& s) {
  if (!sprite_exists(s)) {
    pair_set(cached_base_pixels, 0, 0.0);
    pair_set(cached_base_pixels, 1, 0.0);
    return;
  }
  is_spine = sprite_is_spine(s);
  if (!static_cast<bool>(is_spine)) {
    pair_set(cached_base_pixels, 0, sprite_get_width(s));
    pair_set(cached_base_pixels, 1, sprite_get_height(s));
    return;
  }
  const Value info = sprite_get_info(s);
  const Value animations = info.is_struct_value() ? info["animation_names"] : Value();
  const Value skins = info.is_struct_value() ? info["skin_names"] : Value();
  spine_is_playing = true;
  cached_animation = array_length_safe(animations) > 0 ? array_get(animations, 0) : Value("");
  cached_skin = array_length_safe(skins) > 0 ? array_get(skins, 0) : Value("");
  // The skeleton queries answer for the calling instance's sprite: the driver lends its own.
  Value bounds;
  const Value durations = struct_create();
  with<o_trellaneframes>(o_trellaneframes_object(), [&](o_trellaneframes& driver) {
    driver.sprite_index = s;
    bounds = Value(skeleton_get_minmax());
    for (double i = 0; i < array_length_safe(animations); ++i) {
      const Value name = array_get(animations, i);
      struct_set(durations, string(name), skeleton_animation_get_duration(string(name)));
    }
    // The driver is left at -1, not at what it held before, so it cannot keep a sprite of its own
    // across a measurement.
    driver.sprite_index = -1;
  });
  // [left, top, right, bottom]; a skeleton without bounds measures nothing.
  const bool has_bounds = bounds.is_array() && array_length(bounds) >= 4;
  // The sides are differences, so bounds [-20, -90, 30, 10] measure 50 by 100. If the body above
  // did not run, bounds is still undefined and the size is 0.
  pair_set(
      cached_base_pixels, 0,
      has_bounds ? std::abs(array_get(bounds, 0).number() - array_get(bounds, 2).number()) : 0.0);
  pair_set(
      cached_base_pixels, 1,
      has_bounds ? std::abs(array_get(bounds, 1).number() - array_get(bounds, 3).number()) : 0.0);
  cached_animation_durations = durations;
}

void TrellaneSpriteRenderer::_apply_style(const Value& frame_value, const Value& box_value) {
  // The caller must have a frame and a box; _recalculate returns earlier without them.
  const Trellane& frame = *struct_cast<Trellane>(frame_value);
  const TrellaneBox& b = *struct_cast<TrellaneBox>(box_value);
  const std::string kind = style.str();
  if (kind == "fit") {
    double r = infinity;
    for (size_t a = 0; a < 2; ++a) {
      // On an axis sized to its content the box's pixels follow what the sprite asks, so using
      // them as the limit would feed the result back into itself; the maximum takes their place.
      const bool content = frame.size_style.get(a) == -1;
      const double limit = content ? b.max_pixels.get(a) : b.pixels.get(a);
      // A 50 by 50 sprite in a 200 by 100 box gets min(4, 2) = 2, which makes it 100 by 100 at
      // scale 1. A side of 0 divides a positive limit to infinity and so sets no limit.
      r = std::min(r, limit / pair_get(cached_base_pixels, a));
    }
    for (size_t a = 0; a < 2; ++a) {
      const double s = pair_get(cached_scale, a);
      // r stays infinite when neither axis limits the sprite, and the scale is then used alone.
      // Otherwise scale multiplies the fitted factor, so a scale of 2 goes beyond the limit.
      const double constrained = std::isinf(r) ? s : r * s;
      const double pixels = std::abs(constrained * pair_get(cached_base_pixels, a));
      pair_set(cached_constrained_scale, a, constrained);
      pair_set(cached_constrained_pixels, a, pixels);
      pair_set(box_intended_pixels, a, pixels);
    }
  } else if (kind == "normal") {
    for (size_t a = 0; a < 2; ++a) {
      const double s = pair_get(cached_scale, a);
      const double pixels = std::abs(s * pair_get(cached_base_pixels, a));
      pair_set(cached_constrained_scale, a, s);
      pair_set(cached_constrained_pixels, a, pixels);
      // Only the request is capped: a sprite 300 wide with a box maximum of 200 asks for 200 but
      // keeps its scale and its 300 pixels.
      pair_set(box_intended_pixels, a, std::min(pixels, b.max_pixels.get(a)));
    }
  } else if (kind == "stretch") {
    for (size_t a = 0; a < 2; ++a) {
      const double box_pixels = b.pixels.get(a);
      // Each axis gets its own factor, so proportions are not kept: a 50 by 50 sprite in a 200 by
      // 100 box gets 4 and 2 at scale 1.
      pair_set(cached_constrained_scale, a,
               pair_get(cached_scale, a) * (box_pixels / pair_get(cached_base_pixels, a)));
      pair_set(cached_constrained_pixels, a, box_pixels);
      pair_set(box_intended_pixels, a, 1.0);
    }
  } else {
    // The name is checked only here, so an unknown style shows up at the first layout of an
    // existing sprite and not at construction.
    show_error("Unsupported sprite style: " + string(style), true);
  }
}

void TrellaneSpriteRenderer::_recalculate(const Value& frame_value) {
  Trellane* frame = struct_cast<Trellane>(frame_value);
  if (!frame) return;
  // Read before update_activity overwrites it, so that the request is withdrawn once, on the
  // change to inactive. cached_active starts true, so a renderer that is inactive from the outset
  // takes this path too.
  const bool was_active = static_cast<bool>(cached_active);
  if (!tlr_detail::update_activity(_tlr_renderer_get(active, frame_value), cached_active,
                                   needs_recalculation, box_intended_pixels)) {
    // Turned off: a frame sized to its content gives back the room the sprite took.
    if (was_active)
      tlr_detail::mark_content_axes(*frame, box, pair_value(box_intended_pixels, 0),
                                    pair_value(box_intended_pixels, 1));
    return;
  }
  const Value s = _tlr_renderer_get(sprite, frame_value);
  TrellaneBox* b = frame->_box_named(box);
  // Only a different sprite restarts the animation clock; a method that keeps answering the same
  // sprite lets it run on. The durations are cleared first because _measure fills them for
  // skeletons only.
  if (!(s == cached_sprite)) {
    cached_sprite = s;
    cached_animation_durations = Value();
    cached_animation_time = 0;
    spine_is_finished = false;
    needs_recalculation = true;
    _measure(s);
  }
  const Value sc = real_to_point(_tlr_renderer_get(scale, frame_value));
  for (size_t a = 0; a < 2; ++a) {
    const Value& v = pair_value(sc, a);
    // Compared amount by amount, so a method that returns a new pair of the same numbers causes no
    // layout.
    if (!(v == pair_value(cached_scale, a))) {
      pair_set(cached_scale, a, v);
      needs_recalculation = true;
    }
    if (!b) continue;
    const Value& px = b->pixels.value(a);
    if (!(px == pair_value(cached_box_pixels, a))) {
      pair_set(cached_box_pixels, a, px);
      needs_recalculation = true;
    }
    const Value& max = b->max_pixels.value(a);
    if (!(max == pair_value(cached_box_max_pixels, a))) {
      pair_set(cached_box_max_pixels, a, max);
      needs_recalculation = true;
    }
  }
  // Without a box the flag stays set, so the changes noted above are laid out as soon as the box
  // can be found.
  if (!static_cast<bool>(needs_recalculation) || !b) return;
  if (sprite_exists(cached_sprite)) {
    _apply_style(frame_value, Value(b));
  } else {
    for (size_t a = 0; a < 2; ++a) {
      pair_set(cached_constrained_pixels, a, 0.0);
      pair_set(cached_constrained_scale, a, 0.0);
      pair_set(box_intended_pixels, a, 0.0);
    }
  }
  // Has to follow the new request, which it compares with the box's present pixels. If the box
  // then changes size, the comparison above notices at a later call and lays out once more.
  tlr_detail::mark_content_axes(*frame, box, pair_value(box_intended_pixels, 0),
                                pair_value(box_intended_pixels, 1));
  visual_changed = true;
  needs_recalculation = false;
}

void TrellaneSpriteRenderer::_draw(const Value& frame_value, const Value& premultiply) {
  if (!static_cast<bool>(cached_active)) return;
  const Value a = _tlr_renderer_get(alpha, frame_value);
  if (!sprite_exists(cached_sprite) || tlr_detail::invisible(a)) return;
  if (static_cast<bool>(visual_changed)) {
    const TrellaneBox* b = tlr_detail::visual_box(frame_value, box);
    const TrellaneVisual* visual = struct_cast<TrellaneVisual>(frame_value["visual"]);
    // visual_changed is still set on this return, so the geometry is tried again at the next draw.
    if (!b || !visual) return;
    for (size_t i = 0; i < 2; ++i) {
      const double vis = visual->scale.get(i);
      pair_set(box_vis_scale, i, vis);
      pair_set(draw_scale, i, pair_get(cached_constrained_scale, i) * vis);
      const double drawn = std::abs(pair_get(cached_constrained_pixels, i) * vis);
      pair_set(draw_pixels, i, drawn);
      // The shift is subtracted: with the anchor at 100 and a drawn size of 80, alignment 1 gives
      // 100, 0.5 gives 140 and 1.5 gives 60. anchor and alignment are read only in this block, so
      // a change to them alone waits for the next layout.
      pair_set(position, i,
               b->_get_relative_position(static_cast<double>(i), pair_get(anchor, i)) -
                   (pair_get(alignment, i) - 1) * drawn);
    }
    visual_changed = false;
  }
  double x = pair_get(position, 0), y = pair_get(position, 1);
  if (!offset.is_undefined()) {
    const Value o = _tlr_renderer_get(offset, frame_value);
    // An offset of 10 at draw scale 2 moves 20 pixels; a proportional 0.5 at a drawn size of 80
    // moves 40. The draw scale is signed and the drawn size is not, so a mirrored sprite reverses
    // only the first kind.
    const Value& unit = static_cast<bool>(offset_proportional) ? draw_pixels : draw_scale;
    x += pair_get(o, 0) * pair_get(unit, 0);
    y += pair_get(o, 1) * pair_get(unit, 1);
  }
  const double angle = _tlr_renderer_get(rotation, frame_value).number();
  const bool into_surface = static_cast<bool>(premultiply);
  // What is opened here and by the blend mode is closed at the end in reverse order, so nothing in
  // between may return early.
  if (into_surface) tl_premultiply_start();
  const bool add = static_cast<bool>(additive);
  if (add) gpu_set_blendmode(bm_add);
  const double colour = _tlr_renderer_get(color, frame_value).number();
  if (static_cast<bool>(is_spine)) {
    draw_skeleton_time(cached_sprite, string(cached_animation), string(cached_skin),
                       cached_animation_time.number(), x, y, pair_get(draw_scale, 0),
                       pair_get(draw_scale, 1), angle, colour, a.number());
    if (static_cast<bool>(spine_is_playing)) {
      // The time advances after the drawing, so the first frame shows time 0. An inactive or
      // invisible sprite returns earlier and so pauses, and without TRELLANEFRAMES the time stands
      // still.
      cached_animation_time += TRELLANEFRAMES ? TRELLANEFRAMES->seconds_delta : Value(0);
      const Value duration = cached_animation_durations.is_struct_value()
                                 ? struct_get(cached_animation_durations, string(cached_animation))
                                 : Value();
      // With a duration of 1.5, a step from 1.49 to 1.51 is set back to 1.5, which holds the last
      // pose. The time of a looping animation, or of one without a known duration, is not cut off
      // here and goes on growing.
      if (!static_cast<bool>(spine_looping) && duration.is_numeric() &&
          cached_animation_time >= duration) {
        cached_animation_time = duration;
        spine_is_playing = false;
        spine_is_finished = true;
      }
    }
  } else {
    const Value frame_index = _tlr_renderer_get(subimage, frame_value);
    draw_sprite_centered_ext(cached_sprite, frame_index, x, y, pair_get(draw_scale, 0),
                             pair_get(draw_scale, 1), angle, colour, a.number(), false);
  }
  if (add) gpu_set_blendmode(bm_normal);
  if (into_surface) tl_premultiply_end();
}

}  // namespace skirmada
