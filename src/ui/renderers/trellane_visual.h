#pragma once
// A frame's visual: the display-time state between the frame's layout and what is drawn.
//
// The layout gives a frame its own boxes (edge and canvas) without any animation. The visual
// keeps a per-axis scale and pixel offset, inherited down the frame tree from the parent's
// visual (the parent's transform scales about the parent's position, then shifts by its
// offset) and then multiplied or shifted by the frame's own playing animators, and derives the
// boxes that are drawn in: the frame's own boxes while the visual is untransformed, boxes of
// its own otherwise. A frame that draws into a surface of its own always has boxes of its own,
// in the surface's coordinates, and so have its descendants through the offset they inherit.
//
// The draw pass updates a parent's visual before its children's.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/ui/core/trellane_lazy_methods.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada {

class TrellaneVisual : public engine::Struct {
 public:
  tl_detail::BackLink frame;  // the owning frame
  engine::Value edge;         // the box drawn in: the frame's, or the visual's own
  engine::Value canvas;       // the inner box, shared or own exactly like edge
  // The per-axis numbers, shown by name as pairs [x, y] (tl_detail::ShownPair).
  tl_detail::ShownPair scale{1, 1};
  tl_detail::ShownPair offset{0, 0};                 // in GUI pixels
  tl_detail::ShownPair surface_draw_position{0, 0};  // top-left of the surface drawn into
  engine::Value surface = false;  // the frame draws its subtree into a surface of its own
  // TrellaneEasingRealAnimator, in definition order; the empty list is made when first reached
  // (tl_detail::ShownList).
  tl_detail::ShownList animators;
  engine::Value animating = false;  // animators may be playing
  // The operations as methods, for callers that reach them by name, each bound on its first
  // read (tl_detail::LazyMethods).
  engine::Value stop_method, play_method, update_method;
  tl_detail::LazyMethods lazy_methods;
  // Set while the collector walks the fields and from the disposal on: no pair is made then.
  bool shown_raw = false;

  // The frame, its animator definitions (an array; undefined entries are skipped, anything
  // else gives none) and whether it draws into a surface of its own.
  explicit TrellaneVisual(const engine::Value& frame = engine::undefined,
                          const engine::Value& animators = engine::undefined,
                          const engine::Value& surface = engine::undefined);
  static const engine::StructType& type_info();

  // Starts the animators with the ids (one id or an array; undefined or an empty array selects
  // every animator) and, when any was selected, sets animating.
  void play(const engine::Value& ids = engine::undefined);
  // Stops the selected animators; animating is cleared by the next update.
  void stop(const engine::Value& ids = engine::undefined);
  // Recomputes scale, offset, the boxes, surface_draw_position and animating from the parent's
  // visual, the frame and the playing animators. A playing animator driving a field other than
  // xscale, yscale, xoffset and yoffset ends the game ("Unrecognized animator field: ").
  void update();

  // The collector's walk reads the operations without binding them.
  void gc_traverse(engine::GcVisitor& visit) noexcept override;
  void set_fields_raw(bool on) noexcept override { lazy_methods.raw = shown_raw = on; }

 protected:
  void dispose() noexcept override;

 private:
  engine::Value _stop(engine::Args args);
  engine::Value _play(engine::Args args);
  engine::Value _update(engine::Args args);
};

// The empty value of a variable meant to hold a visual.
engine::Value undefined_as_trellane_visual();

}  // namespace skirmada
