#pragma once
// TRELLANEFRAMES, the UI framework's frame registry, and its clock: `seconds_delta`, the UI
// clock's time since the previous frame (the engine's delta_time in seconds, at most 0.1),
// refreshed once per frame early in the UI driver object's Draw GUI event. Frames, cursors and
// the rest of the pipeline come with the UI framework; until then the registry is the clock.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class TrellaneFrames : public engine::Struct {
 public:
  engine::Value seconds_delta = 0;
  engine::Value frames;  // frame id -> frame

  TrellaneFrames();
  static const engine::StructType& type_info();
};

// Undefined until trellaneframes_init.
inline engine::Value TRELLANEFRAMES;

// The UI driver object: one persistent instance that runs the UI pipeline in its Draw GUI event.
class o_trellaneframes : public engine::Instance {
 public:
  void on_draw_gui() override;
};

// Creates TRELLANEFRAMES and the UI driver object.
void trellaneframes_init();
// The UI clock's seconds of the last frame (0 before trellaneframes_init).
double trellaneframes_seconds_delta();

void o_trellaneframes_register();
engine::Value o_trellaneframes_object();

}  // namespace skirmada
