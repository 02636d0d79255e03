#pragma once
// The game's font files. Fonts are made at run time from TrueType files (font_add); the game
// asks for its own files by name and the engine maps each to an installed face. This unit lists
// those names: the six files of the text sets and the credits' font keys, and checks at start-up
// that each maps to a face.

#include <string_view>
#include <vector>

namespace skirmada {

struct FontFile {
  // The name the game asks for.
  std::string_view file;
  // The text set it serves ("reg", "ru", "sch", "jp", "ko", "tch"), or "credits".
  std::string_view set;
};

const std::vector<FontFile>& assets_font_files();
// True when the file maps to an installed face of its own (not the plain DejaVu Sans).
bool assets_font_mapped(std::string_view file);
// Logs each file of the list that maps to no installed face (font_add then answers -1).
void assets_register_fonts();

}  // namespace skirmada
