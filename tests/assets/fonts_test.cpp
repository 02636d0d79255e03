/*
 * Checks the font table in both directions: the listed files map and their set names are exactly
 * seven, while an unlisted name reports no mapping. The CJK files must also resolve to different
 * faces, and registration must log nothing.
 */
#include "src/assets/fonts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/text.h"
#include "engine/io/environment.h"

using namespace engine;
using namespace skirmada;

namespace {

TEST(AssetFonts, EveryFontFileOfTheGameMapsToAFaceOfItsOwn) {
  std::set<std::string> sets;
  for (const FontFile& f : assets_font_files()) {
    EXPECT_TRUE(assets_font_mapped(f.file)) << f.file;
    sets.insert(std::string(f.set));
  }
  EXPECT_EQ(sets, (std::set<std::string>{"reg", "ru", "sch", "jp", "ko", "tch", "credits"}));
  // The four CJK files are four faces.
  std::set<std::pair<std::string, int>> cjk;
  for (const char* f : {"Fonts/NotoSansSC-SemiBold.ttf", "Fonts/NotoSansJP-SemiBold.ttf",
                        "Fonts/NotoSansKR-SemiBold.ttf", "Fonts/NotoSansTC-SemiBold.ttf"}) {
    int face = -1;
    std::string file = detail::font_resolve(f, false, &face);
    // Two names may share one file and differ only in face index, so the pair is compared.
    cjk.insert({file, face});
  }
  EXPECT_EQ(cjk.size(), 4u);
  EXPECT_FALSE(assets_font_mapped("Fonts/NoSuchFace-Regular.ttf"));
  // Registration is quiet when every file maps.
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& l) { lines.push_back(l); });
  assets_register_fonts();
  // The sink captures the local lines by reference and must not outlive it.
  set_debug_message_sink(nullptr);
  EXPECT_TRUE(lines.empty());
}

}  // namespace
