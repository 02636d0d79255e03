/*
 * Keeps two screen margins in globals and derives the usable GUI and view edges from them. The
 * edge functions read those globals on each call, so set_iphonex_insets has to run first, and
 * again after the GUI size changes.
 */
#include "src/graphics/iphonex_insets.h"

#include <cmath>

#include "engine/core/math.h"
#include "src/graphics/resolution.h"
#include "src/graphics/view.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"

namespace skirmada {

using namespace engine;

namespace {

constexpr double kIos = 3;

double inset() { return real(IPHONEX_INSET); }
double voffset() { return real(IPHONEX_VOFFSET); }

}  // namespace

void set_iphonex_insets(const Value& enabled) {
  const double on = real(enabled);
  const double bottom = (check_on_platform(kIos) || SCREEN_ASPECT == Value(5)) ? 1 : 0;
  // Rounding gives whole pixels: a GUIWIDTH of 1280 gives 89.6, so 90, which puts the right edge
  // at 1190 and leaves a width of 1100.
  IPHONEX_INSET = engine::round(0.07 * GUIWIDTH) * on;
  IPHONEX_VOFFSET = engine::round(0.035 * GUIHEIGHT) * on * bottom;
}

double gui_left_mod() { return inset(); }
double gui_right_mod() { return GUIWIDTH - inset(); }
double gui_width_mod() { return GUIWIDTH - 2 * inset(); }
double gui_bottom_mod() { return GUIHEIGHT - voffset(); }
double view_left_mod() { return view_left() + inset(); }
double view_right_mod() { return view_right() - inset(); }
double view_wview_mod() { return view_w() - 2 * inset(); }
double view_bottom_mod() { return view_bottom() - voffset(); }

}  // namespace skirmada
