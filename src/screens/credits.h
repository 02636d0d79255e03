#pragma once
// The credits: the per-language credits file and its reader, the credits' own fonts, and the
// slowly scrolling roll that the settings screen's credits button opens over everything else.
//
// The file "credits/credits.<lk_code>.json" among the included files holds two arrays of
// entries, `credits` and `affiliations`. An entry is {id, kind ("role", "team" or
// "contributor"), text, font (a credits font key), entries (children)}; the reader sets each
// child's parent_text to its parent's text. Roles and teams are header lines, contributors names
// in rows of three; an entry's children follow its own line as a nested block.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Loaded credits fonts by credits font name (the `font` field of the file's entries).
inline engine::Value CREDITS_FONTS = engine::struct_create();
// Credits font name -> the game's own copy of that font under "Fonts/".
inline engine::Value CREDITS_FONT_REMAP = engine::struct_create();
// Flips once per name drawn; picks the name's colour. Kept between openings.
inline engine::Value CREDITS_NAME_INDEX = 0;

// Name colours (BGR): the alternating teal and amber, and the cream of headers and of a name
// given no colour.
inline constexpr int kCreditsNameTeal = 10858101;
inline constexpr int kCreditsNameAmber = 2203876;
inline constexpr int kCreditsCream = 13887992;

// Shapes of the file's records, with their defaults.
engine::Value CreditsFile();
engine::Value CreditsEntry(const engine::Value& id, const engine::Value& kind,
                           const engine::Value& text, const engine::Value& font,
                           const engine::Value& entries = engine::undefined);

// The current language's credits file, parsed, parent_text filled in on every child; an empty
// struct when the file is missing or no valid JSON. Read afresh at every call.
engine::Value credits_load();
// Sets parent_text on each child of the entry to the entry's text, depth first.
void _credits_entry_pass_down(const engine::Value& entry);

// Writes the five rows of CREDITS_FONT_REMAP.
void _credits_fonts_remap();
// Loads one credits font ("credits/<file>", or "Fonts/<remapped>" when remapped) and stores it
// in CREDITS_FONTS under the credits name.
void _credits_font_load(const engine::Value& file, const engine::Value& size,
                        const engine::Value& bold = false,
                        const engine::Value& outline = engine::undefined,
                        const engine::Value& spacing = engine::undefined,
                        const engine::Value& yoffset = engine::undefined,
                        const engine::Value& yoffset_top = engine::undefined,
                        const engine::Value& height = engine::undefined);
// Fills the remap table, unloads what is loaded, then loads the five credits fonts.
void credits_fonts_load();
// Unloads every loaded credits font; CREDITS_FONTS becomes a new empty struct.
void credits_fonts_unload();

// The blocks of the roll: a section for a list of entries (headers, rows of up to three names,
// nested sections), a header line for a role or team, a name for a contributor.
engine::Value _credits_section_frame(const engine::Value& entries);
engine::Value _credits_role_frame(const engine::Value& entry);
engine::Value _credits_contributor_frame(const engine::Value& entry,
                                         const engine::Value& colour = engine::undefined);

// Opens the credits roll in a popup: the title logo, then the credits, then the affiliations.
// It starts 600 pixels down, speeds up to 100 pixels a second upwards, runs five times as fast
// while the pointer is held, and closes all popups once its bottom has left the top of the GUI.
void credits_spawn();

}  // namespace skirmada
