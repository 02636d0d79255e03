#pragma once
// What the renderers share: the box of the frame's visual that a shape is drawn in, the draw
// alpha that a shape replaces for its own drawing, the mapping of two points given as fractions
// of the box into pixels, and the activity step with which a recalculable renderer starts.

#include "engine/core/value.h"
#include "src/ui/core/trellane_shown_pairs.h"

namespace skirmada {

class Trellane;
class TrellaneBox;

namespace tlr_detail {

// The box of the frame's visual named by box_name ("canvas", "edge"), or nullptr.
TrellaneBox* visual_box(const engine::Value& frame, const engine::Value& box_name);

// Sets the draw alpha for the scope and puts the one in force before back at its end.
class DrawAlphaScope {
 public:
  explicit DrawAlphaScope(double alpha);
  ~DrawAlphaScope();
  DrawAlphaScope(const DrawAlphaScope&) = delete;
  DrawAlphaScope& operator=(const DrawAlphaScope&) = delete;

 private:
  double previous_;
};

// The resolved alpha counts as nothing drawn: 0 or less, within the engine's tolerance.
bool invisible(const engine::Value& alpha);

// Writes the points [[x1, y1], [x2, y2]], fractions of the box, into positions (the same form,
// in pixels) in place. Points of another form raise the engine's array or arithmetic error.
void map_points(const TrellaneBox& box, const engine::Value& points,
                const engine::Value& positions);

// The first step of a recalculable renderer's layout: when the resolved activity differs from
// cached_active it is stored; turning false asks [0, 0] of the box, turning true asks for a
// new layout. Answers the activity now in force.
bool update_activity(const engine::Value& now_active, engine::Value& cached_active,
                     engine::Value& needs_recalculation, const engine::Value& box_intended_pixels);
// The same step for a renderer that keeps what it asks of its box as a shown pair.
bool update_activity(const engine::Value& now_active, engine::Value& cached_active,
                     engine::Value& needs_recalculation, tl_detail::ShownPair& box_intended_pixels);

// Marks each axis of the frame that is sized to its content (size -1) and whose box named
// box_name is not the length the renderer asks of it (ask_x, ask_y), so that the frame is laid
// out again: after a layout that asks another length, and when the renderer turns off.
void mark_content_axes(Trellane& frame, const engine::Value& box_name, const engine::Value& ask_x,
                       const engine::Value& ask_y);

// [[0, 0], [0, 0]], a new pair of pairs.
engine::Value zero_positions();

}  // namespace tlr_detail
}  // namespace skirmada
