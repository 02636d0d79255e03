#pragma once
// Fonts: TrueType files among the included files, loaded once per font set as scalable (SDF)
// fonts and drawn at any size by scaling; their metrics; the current drawing font; and the font
// set of the current language in the game's font slots.
//
// Font sets (the file is loaded twice: as the header font and, with a black outline of 6, as
// the outline font; both with line spacing 120):
//
//   languages                   code  file                              size  y offset  top
//   6 Russian                   ru    Fonts/PTSansNarrow-Bold.ttf        84    -4       -20
//   8 Chinese (Simplified)      sch   Fonts/NotoSansSC-SemiBold.ttf      70    -4       -20
//   9 Japanese                  jp    Fonts/NotoSansJP-SemiBold.ttf      70    -4       -20
//   10 Korean                   ko    Fonts/NotoSansKR-SemiBold.ttf      70    -4       -20
//   11 Chinese (Traditional)    tch   Fonts/NotoSansTC-SemiBold.ttf      70    -4       -20
//   any other id                reg   Fonts/MaidenOrange-Regular.ttf     84    16       (16)
//
// The header font's nominal height is 105 in every set, so a point size gives the same draw
// scale in every language (21 pt: 0.2); the outline font's height is its point size. The
// regular and symbols slots hold the header font.
//
// A font that cannot be loaded never reaches a slot or the metric maps: when a set's files
// cannot be loaded the "reg" set stands in for it, and when that fails too the slots hold the
// engine's own font (-1), whose height is 12 points. Both cases are logged.

#include "engine/core/value.h"

namespace skirmada {

// Engine maps (made by init_qlory_fonts) from a font to: its line spacing; the vertical offset
// that text drawing adds, scaled with the text, to the y position of text (the UI text renderer
// applies it to middle- and bottom-aligned text, the text drawing functions to all text); the
// same offset for top-aligned text; its nominal height where one was set.
inline engine::Value FONT_SPACING_MAP = -1;
inline engine::Value FONT_YOFFSETS = -1;
inline engine::Value FONT_YOFFSETS_TOP = -1;
inline engine::Value FONT_HEIGHTS = -1;
// The font last selected by font_set, its line spacing and its nominal height.
inline engine::Value FONT_CURRENT = -1;
inline engine::Value FONT_SPACING = 10;
inline engine::Value FONT_HEIGHT = 10;
// The font slots: always the fonts of the current language.
inline engine::Value FONT_HEADER;
inline engine::Value FONT_REGULAR;
inline engine::Value FONT_SYMBOLS;
inline engine::Value FONT_OUTLINE;
// The code of the font set whose fonts are loaded ("reg", "ru", "jp", "ko", "sch", "tch").
inline engine::Value FONTS_PRIOR;

// What the font unit settles when the program loads: fonts added from then on use glyph pages
// of 4096 pixels.
void ql_fonts_unit_start();

// Makes the four maps, sets the start values (current font -1, spacing and height 10, the
// slots other than FONT_OUTLINE and FONTS_PRIOR undefined) and loads the current language's
// font set.
void init_qlory_fonts();

// Loads an included TrueType file (a name such as "Fonts/MaidenOrange-Regular.ttf") at the point
// size as an SDF font, with an outline of the given distance, and stores the given metrics: the
// spacing, the y offset (for top-aligned text too unless yoffset_top is given) and the nominal
// height. Undefined arguments are not given. Echoes "Loading font:" and "File exists?". Returns
// the font, or -1 (and logs) when the file cannot be loaded; the maps then stay as they were.
engine::Value font_load(const engine::Value& file, const engine::Value& size,
                        const engine::Value& bold = engine::undefined,
                        const engine::Value& outline = engine::undefined,
                        const engine::Value& spacing = engine::undefined,
                        const engine::Value& yoffset = engine::undefined,
                        const engine::Value& yoffset_top = engine::undefined,
                        const engine::Value& height = engine::undefined);
// Removes the font's entries from the four maps and deletes the font.
void font_unload(const engine::Value& font);
void font_set_height(const engine::Value& font, const engine::Value& height);
// The font's nominal height where one was set, else its point size (12 for the engine's own
// font and anything that is no font).
double font_get_height(const engine::Value& font);
// Point size / the font's height, and back (undefined font: FONT_CURRENT).
double font_get_scale_for_pt(const engine::Value& pt,
                             const engine::Value& font = engine::undefined);
double font_get_pt_for_scale(const engine::Value& scale,
                             const engine::Value& font = engine::undefined);
// Turns the SDF outline effect on: black, at the given distance.
void _font_add_outline(const engine::Value& font, const engine::Value& distance);
// Selects the font for drawing and, when given, the horizontal and vertical alignment; records
// it in FONT_CURRENT with its spacing (its FONT_SPACING_MAP entry, first set to its point size)
// and its height.
void font_set(const engine::Value& font, const engine::Value& halign = engine::undefined,
              const engine::Value& valign = engine::undefined);
// Clears the spacing and height maps and unloads the outline, regular and header fonts (a font
// held by two slots once), leaving those three slots undefined.
void ql_fonts_unload_all();

// Loads the font set of LOCTEXT.current_language unless FONTS_PRIOR says it is loaded, records
// its code in FONTS_PRIOR (also when a file could not be loaded) and fills the slots.
void ql_fonts_refresh();

}  // namespace skirmada
