#pragma once
// The UI registry, for now only its clock: the UI framework's driver object advances it once
// per display frame, and smoothing on the UI clock reads seconds_delta.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TrellaneFrames : public engine::Struct {
 public:
  engine::Value total_seconds = 0.0;  // the UI clock
  engine::Value seconds_delta = 0.0;  // the clock step of the current display frame

  TrellaneFrames();
  static const engine::StructType& type_info();
};

// The registry; null until trellaneframes_unit_start.
inline engine::Ref<TrellaneFrames> TRELLANEFRAMES;

// Makes the registry: a new TRELLANEFRAMES with its clock at 0.
void trellaneframes_unit_start();

}  // namespace skirmada
