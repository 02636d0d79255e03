#pragma once
// o_persistent_controller: the one persistent object that does the game's global per-frame
// housekeeping. Begin step: the frame time base. Step: idle time, minutes played (only in the
// ranch and battle rooms and under 30 seconds idle), the back action, the automatic screenshots
// (F9, developer mode only). End step: the view globals, the music and, on a desktop system
// outside the automatic screenshots, the window size in windowed mode, then the view globals
// again. Room start: the developer
// mode and the view globals. Room end: the hover tooltip goes and PREVIOUS_ROOM is recorded.
// Dialog: the round jumper's answer jumps (clamped to rounds 1 .. 133; a text that is no number
// is echoed and told in a toast). Social: a changed device configuration re-reads the window
// size five frames later.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_persistent_controller : public engine::Instance {
 public:
  engine::Value view_variables_update;  // the view update, bound to the instance
  double window_width = 0;              // the window size last seen
  double window_height = 0;
  double async_dialogue_id = -1;  // the pending text-input dialog, -1 when none

  void on_create() override;
  void on_begin_step() override;
  void on_step() override;
  void on_end_step() override;
  void on_room_start() override;
  void on_room_end() override;
  void on_async_dialog() override;
  void on_async_social() override;

  // Takes the window's size and sets the resolution anew when it changed.
  void window_recheck();
  // Recomputes the view globals from camera 0 and the application surface.
  void update_view_variables();
};

engine::Value o_persistent_controller_register();
engine::Value o_persistent_controller_object();

// The rooms the controller tells apart: the ranch and the battle room (-1 while unregistered).
engine::Value room_ranch();
engine::Value room_battle();

}  // namespace skirmada
