#pragma once
// The UI registry, TRELLANEFRAMES, as far as input reads it: the frame holding the focus, the
// on-screen virtual inputs by action id, and the UI's input mode. The frames, the clock and the
// driver come with the UI framework.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneFrames : public engine::Struct {
 public:
  engine::Value focus_frame;     // the frame holding the focus, or undefined
  engine::Value virtual_inputs;  // struct: action id -> on-screen virtual input (with `state`)
  // 0 keyboard and mouse, 1 gamepad, 2 touch; -1 until the framework first sets a mode.
  engine::Value input_mode = -1;

  TrellaneFrames();
  static const engine::StructType& type_info();
};

// The registry; null until trellaneframes_unit_start.
inline engine::Ref<TrellaneFrames> TRELLANEFRAMES;

// Makes a new, empty registry.
void trellaneframes_unit_start();

}  // namespace skirmada
