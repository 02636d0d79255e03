#pragma once
// The colours of the unlock screens, engine colours (red in the low byte), the panel colours
// following DARK_UI_MODE at the call.

#include "src/startup/game_globals.h"

namespace skirmada::unlocks_palette {

inline constexpr double kGold = 0x21A0E4;   // #E4A021
inline constexpr double kCream = 0xD3E9F8;  // #F8E9D3

inline bool dark() { return static_cast<bool>(DARK_UI_MODE); }
// #C5002C, dark #414141.
inline double card_fill() { return dark() ? 0x414141 : 0x2C00C5; }
// #4A0000, dark #040404: the card border, the panels and the disc.
inline double panel() { return dark() ? 0x040404 : 0x00004A; }
// #9D0D28, dark #272727.
inline double section() { return dark() ? 0x272727 : 0x280D9D; }
// #790007, dark #171717.
inline double panel_deep() { return dark() ? 0x171717 : 0x070079; }

}  // namespace skirmada::unlocks_palette
