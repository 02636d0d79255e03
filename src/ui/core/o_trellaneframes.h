#pragma once
// The UI driver: the one instance that makes the framework run. trellaneframes_init creates it
// at start-up and it lives for the rest of the run (a persistent object).
//
// Create: settles the input mode the platform asks for (touch on iOS, and on Android when the
// platform's extension says so; keyboard and mouse otherwise), starts deskhook's touch listener
// on desktop systems and asks deskhook whether the game runs under Wine.
//
// Step: keeps the input method's keyboard in line with the registry and follows the system's
// pause, emitting "os_paused" or "os_resumed" once per change.
//
// Asynchronous events: the platform's notices, turned into framework state that the pipeline
// picks up at its next pass. Social: the end of video playback (the video player's frames are
// destroyed and the video closed), the Android extension's switch between mouse and touch, and,
// on real Windows, deskhook's mouse seen, touch seen and touch released at a point (the pointer
// moves there). Steam: its floating text input was dismissed. System: the on-screen keyboard's
// status.
//
// Draw GUI: the whole UI pipeline, once per rendered frame, in GUI coordinates after the world
// is drawn: (1) the input mode, with "input_mode_change" when it changes; (2) the UI clock;
// (3) the cursors; (4) the on-screen virtual inputs; (5) the input-action events; (6) the
// delayed methods; (7) the scrollers; (8) the "step" event; (9) the renderer pass; (10) the
// layout of the change set; (11) the drawing of the auto-drawn top-level frames; (12) the
// delayed methods after drawing; (13) the removal of the callbacks queued during the frame;
// (14) the cursors' debug highlights; (15) the release of the temporary ids. A change that a
// renderer finds in its pass is laid out and drawn in the same frame.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_trellaneframes : public engine::Instance {
 public:
  // The input mode the platform and the system ask for: 0 keyboard and mouse, 2 touch (never
  // 1: the gamepad mode follows GAMEPAD_ACTIVE every frame).
  engine::Value trellane_intended_input_mode = 0;
  // False when deskhook reports that the game runs under Wine.
  engine::Value is_running_on_real_windows = true;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  // The end of the open video (every video player frame goes and the video is closed), and the
  // platform's input and touch notices.
  void on_async_social() override;
  void on_async_steam() override;
  void on_async_system() override;
};

// Registers the object (the start-up registration table calls it) and answers it.
engine::Value o_trellaneframes_register();
// The registered object; the engine's error before o_trellaneframes_register has run.
engine::Value o_trellaneframes_object();

}  // namespace skirmada
