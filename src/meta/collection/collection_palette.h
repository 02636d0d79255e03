#pragma once
// The colours of the collection screen, as the engine's colour values (blue in the high byte),
// and the choice between the dark and the normal one, read at each call.

#include "src/startup/game_globals.h"

namespace skirmada::collection_palette {

inline constexpr double kGrey41 = 4276545, kRed = 2883781;      // #414141, #C5002C
inline constexpr double kBlack04 = 263172, kMaroon = 74;        // #040404, #4A0000
inline constexpr double kGrey17 = 1513239, kWine = 458873;      // #171717, #790007
inline constexpr double kGrey27 = 2565927, kCrimson = 2624925;  // #272727, #9D0D28
inline constexpr double kGold = 2203876, kCream = 13887992;     // #E4A021, #F8E9D3
inline constexpr double kSilver = 10858101;                     // #75AEA5

inline double themed(double dark, double normal) {
  return static_cast<bool>(DARK_UI_MODE) ? dark : normal;
}
// The room behind the panes.
inline double screen_fill() { return themed(kGrey41, kRed); }
// The left pane, the detail pane's text panels, cell borders.
inline double deep() { return themed(kBlack04, kMaroon); }
// Ornaments: filigree, cell blocks, stat rows.
inline double ornament() { return themed(kGrey17, kWine); }
// Sections, the right pane, plates.
inline double section() { return themed(kGrey27, kCrimson); }

}  // namespace skirmada::collection_palette
