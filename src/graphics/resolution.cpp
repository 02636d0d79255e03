/*
 * Derives the game's drawing sizes from one width-to-height ratio and applies them in order of
 * dependence. The ratio comes from the display or the caller, may be replaced by an aspect test or
 * a forced size, and is then clamped. It yields the GUI size, which the insets, room cameras,
 * application surface, current view and window then follow. The sizes are shared globals, set
 * before "resolution_change" goes out, so listeners read the new values.
 */
#include "src/graphics/resolution.h"

#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/graphics/display.h"
#include "engine/graphics/surface.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/o_iphonex_overlay.h"
#include "src/graphics/view.h"
#include "src/platform/on_mobile.h"
#include "src/platform/platform_checks.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/init_qlory.h"
#include "src/startup/view_globals.h"
#include "src/tools/auto_screenshotter.h"
#include "src/ui/core/trellane_events.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr int kRoomsSized = 200;
constexpr int kPhoneAspect = 5;

bool nonzero(const Value& v) { return v != Value(0); }

}  // namespace

Value resolution_aspect_ratio(const Value& aspect) {
  if (!aspect.is_numeric()) return undefined;
  const double a = real(aspect);
  // 1.333 and 1.777 are these decimals, not 4/3 and 16/9.
  static constexpr double kRatios[] = {
      0, 1.333,         1.5,           1.777,         37.0 / 18,     2436.0 / 1125, 13.0 / 6,
      5, 2688.0 / 1242, 2532.0 / 1170, 2360.0 / 1640, 2388.0 / 1668, 2732.0 / 2048, 7.0 / 3};
  // Starts at 1 because 0 means no test, so the 0 heading the table is never returned. A value
  // between two entries, such as 2.5, matches none and gives undefined.
  for (int i = 1; i <= 13; ++i) {
    if (Value(a) == Value(i)) return kRatios[i];
  }
  return undefined;
}

Value room_setup_view(const Value& room, double width, double height) {
  if (!room_exists(room)) return -1;
  const double old = room_get_camera(room, 0);
  // The old camera is destroyed before it is replaced; otherwise each resolution change would
  // leave one more unused camera per room.
  if (old != -1) camera_destroy(old);
  const double c = camera_create_view(0, 0, width, height, 0, Value(noone), 0, 0, 0, 0);
  room_set_camera(room, 0, c);
  room_set_viewport(room, 0, true, 0, 0, width, height);
  // Every room of the game draws through its view: the rooms are registered without the flag
  // that the game's room data sets.
  room_set_view_enabled(room, true);
  return undefined;
}

void resolution_set(const Value& display_width, const Value& display_height) {
  // 1-2
  const double safe_w = real(RESOLUTION_SAFE_WIDTH), safe_h = real(RESOLUTION_SAFE_HEIGHT);
  const double safe = safe_w / safe_h;
  double w = safe_w, h = safe_h;
  double dw = display_width.is_undefined() ? display_get_width() : real(display_width);
  double dh = display_height.is_undefined() ? display_get_height() : real(display_height);
  double ratio = dw / dh;
  // 3-4: the notch overlay exists only while the phone aspect is tested.
  with(o_iphonex_overlay_object(), [] { instance_destroy(); });
  if (const Value forced_ratio = resolution_aspect_ratio(SCREEN_ASPECT);
      !forced_ratio.is_undefined()) {
    ratio = real(forced_ratio);
    if (SCREEN_ASPECT == Value(kPhoneAspect)) instance_create(0, 0, o_iphonex_overlay_object());
  } else if (SCREEN_ASPECT == Value(0) && on_desktop(false) && SCREEN_MODE == Value(0)) {
    ratio = safe;
  }
  // 5-7: a forced size counts only with both sides given.
  const bool forced = nonzero(RESOLUTION_FORCE_HEIGHT) && nonzero(RESOLUTION_FORCE_WIDTH);
  if (forced) {
    dh = real(RESOLUTION_FORCE_HEIGHT);
    dw = real(RESOLUTION_FORCE_WIDTH);
    ratio = dw / dh;
    h = dh;
    w = dw;
  }
  // Clamped after a forced w and h are stored, so an exact screenshot size is untouched. A ratio
  // of 8 becomes 5, giving a GUI 2160 * 5 = 10800 wide.
  ratio = std::clamp(ratio, 0.3, 5.0);
  const bool wider = Value(ratio) >= Value(safe);
  const bool exact = static_cast<bool>(AUTO_SCREENSHOTTING) && forced;
  // 8-11
  if (!exact) {
    // One side stays at its safe size and the other grows. A ratio of 2436 / 1125 gives 4678 x
    // 2160; 1.777, just under 3840 / 2160, gives 3840 x 2161.
    if (wider) {
      h = safe_h;
      w = std::ceil(safe_h * ratio);
    } else {
      w = safe_w;
      h = std::ceil(safe_w / ratio);
    }
  }
  GUIWIDTH = w;
  GUIHEIGHT = h;
  GUI_XCENTER = GUIWIDTH * 0.5;
  GUI_YCENTER = GUIHEIGHT * 0.5;
  display_set_gui_size(w, h);
  // The corner insets are a share of the GUI size: they follow it here, before the screens hear
  // of the change and lay themselves out with them.
  set_iphonex_insets(ROUNDED_CORNERS);
  for (int r = 0; r < kRoomsSized; ++r) {
    const Value room = Value::ref(RefType::Room, r);
    if (room_exists(room)) room_setup_view(room, w, h);
  }
  // 12-15: the application surface.
  double sw = w, sh = h;
  const Value mode = RESOLUTION_MODE;
  static constexpr double kLines[] = {0, 720, 1080, 1440, 2160};
  bool by_lines = false;
  for (int m = 1; m <= 4; ++m) {
    if (mode == Value(m)) {
      sh = kLines[m];
      by_lines = true;
    }
  }
  if (by_lines) {
    // The line count fixes the height and the width follows the ratio: 1080 lines at 2436 / 1125
    // give 2339 x 1080, while the GUI stays 4678 x 2160.
    sw = engine::round(sh * ratio);
  } else if (mode == Value(0) && on_mobile()) {
    sh = dh;
    // Uses the ratio rather than dw, so that an aspect test shapes the surface too.
    sw = engine::round(dh * ratio);
  }
  // Halving both sides keeps the aspect: 10800 x 2160 becomes 5400 x 1080.
  if (sw > 10000) {
    sw = engine::round(sw * 0.5);
    sh = engine::round(sh * 0.5);
  }
  if (SCREEN_MODE == Value(2) && nonzero(RESOLUTION_FORCE_HEIGHT)) {
    sw = window_get_width();
    sh = window_get_height();
  }
  APPLICATION_SURFACE_WIDTH = sw;
  APPLICATION_SURFACE_HEIGHT = sh;
  echo("Resizing application surface to", sw, "x", sh);
  surface_resize(application_surface, sw, sh);
  // 16
  view_wport[0] = w;
  view_hport[0] = h;
  view_set_size(w, h);
  // 17: the window, on a desktop or a Steam Deck only.
  if (on_desktop(false) || on_steam_deck()) {
    if (SCREEN_MODE == Value(1)) {
      window_set_showborder(false);
      window_set_fullscreen(false);
      // Asks the display again, because dw and dh may hold the caller's or the forced size.
      window_set_size(display_get_width(), display_get_height());
      window_set_position(0, 0);
    } else if (SCREEN_MODE == Value(3)) {
      window_set_showborder(false);
      window_set_fullscreen(true);
    } else {
      window_set_fullscreen(false);
      window_set_showborder(SCREEN_MODE == Value(2));
      // Fits the GUI's shape into the display with 100 pixels of height to spare, without
      // enlarging it. On a 1920 x 1080 display a 3840 x 2160 GUI gets the scale 980 / 2160, so the
      // window is 1742 x 980 at (89, 50).
      const double scale = std::min({dw / w, (dh - 100) / h, 1.0});
      double ww = engine::round(w * scale), wh = engine::round(h * scale);
      if (mode != Value(0)) {
        // With a chosen line count the window is no larger than the surface: 720 lines cap that
        // example at 1280 x 720.
        ww = std::min(ww, sw);
        wh = std::min(wh, sh);
      }
      // With just one side forced, neither branch below runs and the window keeps its size and
      // position.
      const bool none_forced =
          !nonzero(RESOLUTION_FORCE_WIDTH) && !nonzero(RESOLUTION_FORCE_HEIGHT);
      if (forced) {
        // The forced size is the window's own (or a screenshot's): never moved.
        if (static_cast<bool>(AUTO_SCREENSHOTTING)) {
          window_set_size(real(RESOLUTION_FORCE_WIDTH), real(RESOLUTION_FORCE_HEIGHT));
        }
      } else if (none_forced) {
        window_set_size(ww, wh);
        window_set_position(std::ceil((dw - ww) / 2), std::ceil((dh - wh) / 2));
      }
    }
  }
  // 18
  tl_event_emit("resolution_change", undefined);
}

}  // namespace skirmada
