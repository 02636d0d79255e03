#pragma once
// The current drawing font and its metrics.
//
// The font start-up loads the game's fonts and sets FONT_REGULAR; until then it is the engine's
// own font (-1, DejaVu Sans at 12 points).

#include "engine/core/value.h"

namespace skirmada {

// The game's regular text font.
inline engine::Value FONT_REGULAR = -1;
// The header and symbol fonts, and the outline font that the font loader sets (undefined until
// then).
inline engine::Value FONT_HEADER = -1;
inline engine::Value FONT_SYMBOLS = -1;
inline engine::Value FONT_OUTLINE;
// The font last selected by font_set, its line spacing and its nominal height, in pixels.
inline engine::Value FONT_CURRENT = -1;
inline engine::Value FONT_SPACING = 10;
inline engine::Value FONT_HEIGHT = 10;
// Engine maps, made on first use: font -> line spacing, and font -> the vertical offset that
// text drawing adds (scaled with the text) to the y position of text in that font.
inline engine::Value FONT_SPACING_MAP = -1;
inline engine::Value FONT_YOFFSETS = -1;

// Creates the font maps and the font globals and loads the fonts of the current language. The
// game's font files come with the localisation; until then every font is the engine's own (-1)
// and the outline font is the regular one.
void init_qlory_fonts();

// Selects the font for drawing and, when given, the horizontal and vertical alignment (0 left
// or top, 1 centre or middle, 2 right or bottom); records it in FONT_CURRENT with its spacing
// (its FONT_SPACING_MAP entry, first set to the font's point size) and its height.
void font_set(const engine::Value& font, const engine::Value& halign = engine::undefined,
              const engine::Value& valign = engine::undefined);
// The point size the font was added with; 12 for the engine's own font.
double font_get_height(const engine::Value& font);
// The vertical offset of text in the font (0 when it has none).
double font_get_yoffset(const engine::Value& font);

}  // namespace skirmada
