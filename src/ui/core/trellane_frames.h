#pragma once
// The UI registry, as far as the rest of the game reads it before the UI framework's core is in:
// the UI clock. total_seconds is the clock; seconds_delta the length of the last display frame
// in seconds (the engine's delta_time over 1,000,000, at most 0.1), refreshed once per frame by
// the UI driver in its GUI drawing pass. Objects that run in earlier events read it as the time
// of the previous frame.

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

// The registry.
inline engine::Ref<TrellaneFrames> TRELLANEFRAMES;

// Makes the registry: a new TRELLANEFRAMES.
void trellaneframes_unit_start();

}  // namespace skirmada
