#pragma once
// The screen sized to exactly w x h pixels, the way the developer's automatic screenshotter sizes
// it for a picture: a forced display size that resolution_set takes as the render size unchanged
// while a screenshot run is marked as going. The GUI layer, the application surface and the
// window then all measure w x h. The run is marked only for that sizing: afterwards the game
// plays as for a player (tooltips show, battles run at their speed). The windowed mode keeps the
// size: the persistent controller follows the window only when its size changes, and the window
// keeps its size until exact_screen_end.
//
// A user transition still to come applies the settings and sizes the screen again:
// through_start_up keeps the run marked until the next exact_screen, so that the first screens
// are built at the exact size too. Call exact_screen again once the transition is over.
//
// For tests of the real start-up that lay out, inject and read pixels in window coordinates
// (the game's own sizing makes the GUI at least 3840 wide and maximizes the window).

#include <cstdint>

#include "engine/core/value.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/world/instance.h"
#include "src/graphics/resolution.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/auto_screenshotter.h"

namespace skirmada::testing {

inline void exact_screen(double w, double h, bool through_start_up = false) {
  SCREEN_MODE = engine::Value::int64(2);
  RESOLUTION_FORCE_WIDTH = w;
  RESOLUTION_FORCE_HEIGHT = h;
  engine::window_set_size(w, h);
  AUTO_SCREENSHOTTING = true;
  resolution_set();
  AUTO_SCREENSHOTTING = through_start_up;
  // The size the controller last saw is the window's: it has nothing to follow.
  engine::with<o_persistent_controller>(o_persistent_controller_object(),
                                        [](o_persistent_controller& c) {
                                          c.window_width = engine::window_get_width();
                                          c.window_height = engine::window_get_height();
                                        });
}

// The run's end as the screenshotter's clean-up leaves the globals, with the screen mode the
// sizing took over (the next start-up puts the screen mode back to its start value).
inline void exact_screen_end() {
  AUTO_SCREENSHOTTING = false;
  RESOLUTION_FORCE_WIDTH = 0;
  RESOLUTION_FORCE_HEIGHT = 0;
  SCREEN_MODE = engine::Value::int64(0);
}

// An engine colour (blue in the high byte) as the back buffer reads it (0xRRGGBB).
inline uint32_t backbuffer_rgb(double colour) {
  const uint32_t c = static_cast<uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

// The back buffer's pixel under a GUI point, as 0xRRGGBB.
inline uint32_t gui_pixel(double gx, double gy) {
  const double sx = engine::render_backbuffer_width() / engine::display_get_gui_width();
  const double sy = engine::render_backbuffer_height() / engine::display_get_gui_height();
  return engine::render_read_pixel(static_cast<int>(gx * sx), static_cast<int>(gy * sy)) &
         0x00FFFFFF;
}

}  // namespace skirmada::testing
