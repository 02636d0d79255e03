#pragma once
// The renderer "sprite": one sprite asset, an ordinary sprite with frames or a skeletal one,
// inside one of the frame's boxes.
//
// Layout (recalculate, every UI frame): works out the sprite's scale and size from its own
// size, `scale`, `style` and the box, and asks box_intended_pixels of the box; a frame sized to
// its content follows it. Styles: "fit" (one factor for both axes, the largest that fits the
// box, or the box's maximum on an axis sized to content; enlarges as well as shrinks; scale
// multiplies the result), "normal" (the sprite's own size times scale, asking that size capped
// at the box's maximum) and "stretch" (fills the box exactly on both axes, asking 1 pixel).
// Work is redone only when the sprite, the scale, the activity or the box's size or maximum
// changed.
//
// Drawing: places the sprite at `anchor` of the visual's box (fractions of its extent), shifted
// by (`alignment` - 1) drawn sizes and by `offset` (sprite pixels times the draw scale, or drawn
// sizes with offset_proportional), at the constrained scale times the visual's scale, with the
// colour, alpha and rotation; additive blending ends in the normal mode. An ordinary sprite is
// drawn by its visual centre; a skeletal one by its own origin, its first animation advancing
// by the UI clock after each drawn frame (stopping at its end unless spine_looping).
//
// Definition keys and defaults: style "fit" (a string), sprite -1, subimage 0, scale [1, 1] (a
// number n for [n, n]), anchor [0.5, 0.5], alignment [1, 1], offset undefined,
// offset_proportional false, alpha 1, rotation 0, additive false, color 16777215, box "canvas",
// spine_looping false, active true. sprite, scale and active may be methods of the frame, read
// in recalculate; subimage, offset, alpha, rotation and color likewise, read in draw.

#include "engine/core/value.h"
#include "src/ui/renderers/trellane_renderers.h"

namespace skirmada {

class TrellaneSpriteRenderer : public TrellaneRendererBase {
 public:
  // Settings.
  engine::Value style, sprite, subimage, scale, anchor, alignment, offset, offset_proportional;
  engine::Value alpha, rotation, additive, color, box, spine_looping, active;
  // Layout and drawing state.
  engine::Value needs_recalculation = true;
  engine::Value cached_active = true;
  engine::Value cached_sprite = -1;
  engine::Value is_spine = false;
  engine::Value cached_base_pixels;         // the sprite's own size
  engine::Value cached_scale;               // the last resolved scale pair
  engine::Value cached_box_pixels;          // the box's pixels at the last comparison
  engine::Value cached_box_max_pixels;      // the box's max_pixels at the last comparison
  engine::Value cached_constrained_scale;   // after the style, before the visual's scale
  engine::Value cached_constrained_pixels;  // after the style; never negative
  engine::Value box_intended_pixels;        // what the sprite asks of its box
  engine::Value visual_changed = true;
  engine::Value box_vis_scale;  // the visual's scale at the last geometry update
  engine::Value draw_scale;     // constrained scale times visual scale
  engine::Value draw_pixels;    // the drawn size: the unit of alignment and proportional offsets
  engine::Value position;       // the point the sprite is drawn at, before offsets
  engine::Value spine_is_playing = false;
  engine::Value spine_is_finished = false;
  engine::Value cached_animation = "";
  engine::Value cached_skin = "";
  engine::Value cached_animation_time = 0;
  engine::Value cached_animation_durations;  // struct: animation name -> seconds
  // Methods bound to the renderer.
  engine::Value recalculate, draw;

  // A style that is not a string fails the assertion "Was not a string".
  explicit TrellaneSpriteRenderer(const engine::Value& definition = engine::undefined);
  static const engine::StructType& type_info();

  // The layout step; an unknown style stops the game ("Unsupported sprite style: ").
  void _recalculate(const engine::Value& frame);
  void _draw(const engine::Value& frame, const engine::Value& premultiply);

 private:
  void _measure(const engine::Value& sprite);
  void _apply_style(const engine::Value& frame, const engine::Value& box_value);
};

}  // namespace skirmada
