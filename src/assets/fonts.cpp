/*
 * Lists the font files and, at registration, asks the engine's font resolver about each one,
 * printing a debug message for those without a face of their own. A missing face is only reported
 * and does not stop the loop.
 */
#include "src/assets/fonts.h"

#include <filesystem>
#include <string>

#include "engine/graphics/text.h"
#include "engine/io/environment.h"

namespace skirmada {

namespace {

// The second field is not a unique key: five entries share "credits".
const std::vector<FontFile> kFonts = {
    {"Fonts/MaidenOrange-Regular.ttf", "reg"},
    {"Fonts/PTSansNarrow-Bold.ttf", "ru"},
    {"Fonts/NotoSansSC-SemiBold.ttf", "sch"},
    {"Fonts/NotoSansJP-SemiBold.ttf", "jp"},
    {"Fonts/NotoSansKR-SemiBold.ttf", "ko"},
    {"Fonts/NotoSansTC-SemiBold.ttf", "tch"},
    {"maiden-orange-regular-credits.ttf", "credits"},
    {"pt-sans-narrow-bold-credits.ttf", "credits"},
    {"noto-sans-jp-semibold-credits.ttf", "credits"},
    {"noto-sans-kr-semibold-credits.ttf", "credits"},
    {"noto-sans-sc-semibold-credits.ttf", "credits"},
};

}  // namespace

const std::vector<FontFile>& assets_font_files() { return kFonts; }

bool assets_font_mapped(std::string_view file) {
  std::string face = engine::detail::font_resolve(std::string(file), false);
  // An empty result and a path ending in DejaVuSans.ttf both count as unmapped; only the file name
  // is compared, so the directory does not matter.
  return !face.empty() && std::filesystem::path(face).filename() != "DejaVuSans.ttf";
}

void assets_register_fonts() {
  for (const FontFile& f : kFonts) {
    if (assets_font_mapped(f.file)) continue;
    engine::show_debug_message(engine::Value("fonts :: no installed face stands for \"" +
                                             std::string(f.file) +
                                             "\"; loading it fails and what uses it falls back"));
  }
}

}  // namespace skirmada
