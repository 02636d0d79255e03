#pragma once
// The screen sized to exactly w x h pixels, the way the developer's automatic screenshotter sizes
// it for a picture: a borderless window, a forced display size, and a screenshot run marked as
// going, so that resolution_set takes the forced size as the render size unchanged. The GUI
// layer, the application surface and the window then all measure w x h, and the persistent
// controller leaves the display alone until exact_screen_end.
//
// For tests of the real start-up that lay out, inject and read pixels in window coordinates
// (the game's own sizing makes the GUI at least 3840 wide and maximizes the window).

#include <cstdint>

#include "engine/core/value.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "src/graphics/resolution.h"
#include "src/startup/init_qlory.h"
#include "src/tools/auto_screenshotter.h"

namespace skirmada::testing {

inline void exact_screen(double w, double h) {
  AUTO_SCREENSHOTTING = true;
  SCREEN_MODE = engine::Value::int64(0);
  RESOLUTION_FORCE_WIDTH = w;
  RESOLUTION_FORCE_HEIGHT = h;
  resolution_set();
}

// The run's end as the screenshotter's clean-up leaves the globals (the next start-up puts the
// screen mode back to its start value).
inline void exact_screen_end() {
  AUTO_SCREENSHOTTING = false;
  RESOLUTION_FORCE_WIDTH = 0;
  RESOLUTION_FORCE_HEIGHT = 0;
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
