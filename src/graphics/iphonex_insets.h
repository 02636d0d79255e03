#pragma once
// Room for a phone's rounded corners and notch: IPHONEX_INSET (GUI pixels taken off the left
// and the right edge) and IPHONEX_VOFFSET (taken off the bottom edge), both in
// src/startup/init_qlory.h, and the GUI and room-view edges with them applied.

#include "engine/core/value.h"

namespace skirmada {

// From the GUI size of this moment: the side inset round(7 % of GUIWIDTH) and, on iOS (the
// platform test mode honoured) or under the phone aspect test (SCREEN_ASPECT 5), the bottom
// inset round(3.5 % of GUIHEIGHT); both times enabled (false gives 0). resolution_set calls it
// again with ROUNDED_CORNERS each time it sizes the GUI, so the insets follow every new size.
void set_iphonex_insets(const engine::Value& enabled);

double gui_left_mod();     // IPHONEX_INSET
double gui_right_mod();    // GUIWIDTH - IPHONEX_INSET
double gui_width_mod();    // GUIWIDTH - 2 x IPHONEX_INSET
double gui_bottom_mod();   // GUIHEIGHT - IPHONEX_VOFFSET
double view_left_mod();    // view_left + IPHONEX_INSET
double view_right_mod();   // view_right - IPHONEX_INSET
double view_wview_mod();   // view_w - 2 x IPHONEX_INSET
double view_bottom_mod();  // view_bottom - IPHONEX_VOFFSET

}  // namespace skirmada
