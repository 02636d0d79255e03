#pragma once
// The colours of the tier screens, each chosen by the dark interface setting when asked.

#include "src/startup/game_globals.h"

namespace skirmada::tier_colors {

inline constexpr double kGold = 2203876;     // #E4A021
inline constexpr double kCream = 13887992;   // #F8E9D3
inline constexpr double kSilver = 10858101;  // #75AEA5

inline bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// Borders, shadows and the text cells: #4A0000 / #040404.
inline double deep() { return dark() ? 263172 : 74; }
// Panels: #C5002C / #414141.
inline double panel() { return dark() ? 4276545 : 2883781; }
// Tier cells, bodies and the dude grid: #9D0D28 / #272727.
inline double cell() { return dark() ? 2565927 : 2624925; }
// The tier selection's header shadows and filigree: #790007 / #171717.
inline double shadow() { return dark() ? 1513239 : 458873; }

}  // namespace skirmada::tier_colors
