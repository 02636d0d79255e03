#pragma once
// The UI framework's start and its driver object. The frame registry TRELLANEFRAMES (its clock,
// for now) lives in src/ui/core/trellane_frames.h; the driver refreshes the clock once per frame,
// early in its Draw GUI event: seconds_delta becomes the engine's delta_time in seconds, at most
// 0.1, and total_seconds grows by it. Frames, cursors and the rest of the pipeline come with the
// UI framework.

#include "engine/core/value.h"
#include "engine/world/instance.h"
#include "src/ui/core/trellane_frames.h"

namespace skirmada {

// The UI driver object: one persistent instance that runs the UI pipeline in its Draw GUI event.
class o_trellaneframes : public engine::Instance {
 public:
  void on_draw_gui() override;
};

// Creates TRELLANEFRAMES afresh and the UI driver object.
void trellaneframes_init();
// The UI clock's seconds of the last frame (0 while there is no registry).
double trellaneframes_seconds_delta();

engine::Value o_trellaneframes_register();
engine::Value o_trellaneframes_object();

}  // namespace skirmada
