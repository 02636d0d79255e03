// The text and font start-up in its order: fonts, then the languages with the translations
// file, then the game's texts; then lookups as the game makes them.
#include <string>

#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "src/text/languages.h"
#include "src/text/loctext_load_languages.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_table.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TextStartUp : public skirmada::testing::TextTest {};

TEST_F(TextStartUp, EnglishFirstThenGermanWithEnglishFallbacks) {
  write_included(LOCALIZATION_FILE,
                 R"({"translations":{"de-DE":{"act_title":"Akt {act_number}","off":"Aus"}}})");
  init_qlory_fonts();
  init_qlory_languages();
  init_skd_loctext();
  LOCTEXT->sort_key_default = "run_map";
  skd_loctext_setup("act_title", "Act {act_number}", "The title of an act.");
  skd_loctext_setup("round_title", "Round {round_number}", "The title of a round.");

  EXPECT_TRUE(font_exists(FONT_REGULAR));
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));
  EXPECT_EQ(loctext_fill("act_title", struct_create({{"act_number", 3}})), "Act 3");
  EXPECT_TRUE(events().empty());  // English was current all along

  // The player's language, as the settings apply it.
  loctext_set_current_language(1);
  loctext_set_current_language(1);
  EXPECT_EQ(events(), (std::vector<std::string>{"language_change"}));
  EXPECT_EQ(loctext_fill("act_title", struct_create({{"act_number", 3}})), "Akt 3");
  EXPECT_EQ(loctext_fill("round_title", struct_create({{"round_number", 7}})), "Round 7");
  EXPECT_EQ(loctext("off"), "Aus");
  EXPECT_EQ(loctext("left_mouse"), "Left Mouse");
  EXPECT_EQ(loctext("ql_lang_1"), "German");
  EXPECT_TRUE(font_exists(FONT_REGULAR));
  LOCTEXT->show_keys = true;
  EXPECT_EQ(loctext("round_title"), "<round_title>");
  EXPECT_EQ(loctext("off"), "<off>");
  EXPECT_EQ(loctext("unregistered"), "unregistered");
  LOCTEXT->show_keys = false;

  // A language the file lacks gives English.
  loctext_set_current_language(2);
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(loctext("off"), "Off");
  EXPECT_EQ(events().size(), 2u);
}

}  // namespace
