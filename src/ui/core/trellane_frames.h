#pragma once
// The UI registry, for now its clock and what input reads of it: the UI framework's driver
// object advances the clock once per display frame, and smoothing on the UI clock reads
// seconds_delta; the input object reads the frame holding the focus, the on-screen virtual
// inputs by action id and the UI's input mode.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneFrames : public engine::Struct {
 public:
  engine::Value total_seconds = 0.0;  // the UI clock
  engine::Value seconds_delta = 0.0;  // the clock step of the current display frame
  engine::Value focus_frame;          // the frame holding the focus, or undefined
  engine::Value virtual_inputs;       // struct: action id -> on-screen virtual input (`state`)
  // 0 keyboard and mouse, 1 gamepad, 2 touch; -1 until the framework first sets a mode.
  engine::Value input_mode = -1;

  TrellaneFrames();
  static const engine::StructType& type_info();
};

// The registry; null until trellaneframes_unit_start.
inline engine::Ref<TrellaneFrames> TRELLANEFRAMES;

// Makes the registry: a new TRELLANEFRAMES with its clock at 0.
void trellaneframes_unit_start();

}  // namespace skirmada
