#pragma once
// The UI driver: the one instance that runs the framework once per display frame, in its Draw
// GUI event, in this order: the input mode; the UI clock; the cursors (one per input channel,
// updated in player order); the input events of the active actions; the delayed methods; the
// scrollers; the "step" event; the renderer pass; the change pass; the drawing of the auto-drawn
// top-level frames; the outlines of the hovered frames when cursor_debug_highlights is on; the
// delayed methods that wait for the drawing; the removal of the callbacks queued during the
// frame; and the release of the temporary ids.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_trellaneframes : public engine::Instance {
 public:
  // The input mode the pointing devices ask for: 0 keyboard and mouse, 2 touch (iOS). Never 1:
  // the gamepad mode follows GAMEPAD_ACTIVE in every frame.
  engine::Value trellane_intended_input_mode = engine::Value::int64(0);

  void on_create() override;
  void on_draw_gui() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_trellaneframes_register();
// The registered object; the engine's error before o_trellaneframes_register has run.
engine::Value o_trellaneframes_object();

}  // namespace skirmada
