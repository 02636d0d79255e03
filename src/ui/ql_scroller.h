#pragma once
// The scroller a frame may own: a two-axis scroll offset that the frame's content slides by.
//
// So far the scroller takes no input (no drags, wheel or sticks) and has no inertia: each update
// clamps the target offset into the range and moves the offset to it at once. Every change of
// the offset during an update is added to offset_change, which the update clears first.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class QLScroller : public engine::Struct {
 public:
  engine::Value trellane;       // the frame that owns the scroller
  engine::Value offset;         // per axis the scroll offset in pixels
  engine::Value offset_target;  // per axis the offset the scroller moves to
  engine::Value range;          // per axis [lowest, highest] allowed offset
  engine::Value offset_change;  // per axis how far the offset moved during the last update
  engine::Value screen_region;  // per axis [start, end] of the screen interval it works in
  engine::Value taking_inputs = true;

  QLScroller();
  static const engine::StructType& type_info();

  // Sets the offset on the axis at once, adding the change to offset_change.
  void _offset_set(int axis, double value);
  // Sets the target offset on the axis, clamped into the range when clamp is true.
  void _offset_target_set(int axis, double value, bool clamp = false);
};

// A new scroller built from a scroller definition (a struct; its keys are not read yet).
engine::Value qlscroller_parse(const engine::Value& definition);

// Stores the flag in taking_inputs and steps the scroller once.
void qlscroller_update(const engine::Value& scroller,
                       const engine::Value& taking_inputs = engine::undefined);

}  // namespace skirmada
