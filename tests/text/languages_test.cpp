/*
 * Checks the language table that init_qlory_languages builds, the words it registers beside it,
 * and what a change of the current language does. The state is the global LOCTEXT, so each test
 * runs the init call first and then reads the records either directly or through the language
 * getters. The last test also loads the fonts before the languages, because a switch replaces the
 * fonts in the global slots and may emit an event that the fixture collects.
 */
#include "src/text/languages.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/text.h"
#include "src/text/language_info.h"
#include "src/text/loctext_info.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class Languages : public skirmada::testing::TextTest {};

TEST_F(Languages, TheTableHoldsFifteenLanguagesWithTheirCodesAndNames) {
  init_qlory_languages();  // no translations file: English only
  struct Row {
    const char* name;
    const char* os;
    const char* region;
    const char* lk;
    bool cjk;
  };
  // The position of a row is its language id, so the order here has to match the ids used
  // elsewhere, such as 9 for Japanese and 14 for Automatic.
  const Row rows[] = {
      {"English", "en", "en-US", "en", false},
      {"German", "de", "de-DE", "de", false},
      {"French", "fr", "fr-FR", "fr", false},
      {"Italian", "it", "it-IT", "it", false},
      {"Spanish (Latin America)", "es", "es-MX", "es-419", false},
      {"Spanish (Spain)", "es", "es-ES", "es", false},
      {"Russian", "ru", "ru-RU", "ru", false},
      {"Portuguese", "pt", "pt-BR", "pt-BR", false},
      {"Chinese (Simplified)", "zh", "zh-CN", "zh-Hans", true},
      {"Japanese", "ja", "ja-JP", "ja", true},
      {"Korean", "ko", "ko-KR", "ko", true},
      {"Chinese (Traditional)", "zh", "zh-TW", "zh", true},
      {"Polish", "pl", "pl-PL", "pl", false},
      {"Turkish", "tr", "tr-TR", "tr", false},
      {"Automatic", "xx", "xx-XX", "xx", false},
  };
  ASSERT_EQ(array_length(LOCTEXT->language_info), 15);
  for (int id = 0; id < 15; ++id) {
    const Row& r = rows[id];
    const Value record = array_get(LOCTEXT->language_info, id);
    // The cast below is unchecked, so the struct's type is asserted first; a wrong record then
    // ends the test instead of being read as a LanguageInfo.
    ASSERT_EQ(instanceof (record), Value("LanguageInfo"));
    const auto& info = static_cast<LanguageInfo&>(record.struct_ref());
    EXPECT_EQ(info.id, Value(id));
    EXPECT_EQ(info.loc_tag, Value("ql_lang_" + std::to_string(id)));
    // A language's name is itself an entry of the text table. Id 9 has the tag "ql_lang_9", and
    // looking that up gives "Japanese".
    EXPECT_EQ(loctext(string(info.loc_tag)), r.name);
    EXPECT_EQ(info.os_code, Value(r.os)) << id;
    EXPECT_EQ(language_get_region_code(id), r.region);
    EXPECT_EQ(loctext_language_get_region_code(id), r.region);
    EXPECT_EQ(language_get_lk_code(id), r.lk) << id;
    EXPECT_EQ(language_is_cjk(id), r.cjk) << id;
    // Without a translations file even Automatic, id 14, is disabled.
    EXPECT_EQ(language_is_enabled(id), id == 0) << id;
    const auto& name =
        static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, string(info.loc_tag)).struct_ref());
    EXPECT_EQ(name.sort_key, Value("settings|language"));
    EXPECT_EQ(name.description, Value("This is the name of a language."));
  }
  // The getters read the current language when given none.
  LOCTEXT->current_language = 9;
  // Id 9 went straight into the field, since loctext_set_current_language would have turned a
  // disabled language into English. The getters therefore describe Japanese although it is not
  // enabled.
  EXPECT_EQ(language_get_region_code(), "ja-JP");
  EXPECT_EQ(language_get_lk_code(), "ja");
  EXPECT_TRUE(language_is_cjk());
  EXPECT_FALSE(language_is_enabled());
  // An id outside the table reads English, and is never enabled.
  EXPECT_EQ(language_get_region_code(15), "en-US");
  EXPECT_EQ(language_get_lk_code(-1), "en");
  EXPECT_FALSE(language_is_enabled(-1));
  EXPECT_FALSE(language_is_enabled(15));
  language_set_enabled(15, true);  // changes nothing
  // The length shows that enabling an id just past the end did not grow the table.
  EXPECT_EQ(array_length(LOCTEXT->language_info), 15);
}

TEST_F(Languages, InputAndSettingWordsAreRegisteredUnderTheirSortKeys) {
  init_qlory_languages();
  struct Word {
    const char* key;
    const char* text;
    const char* sort_key;
    const char* description;
  };
  const Word words[] = {
      {"left_mouse", "Left Mouse", "keybinds", "The name of an input"},
      {"right_mouse", "Right Mouse", "keybinds", "The name of an input"},
      {"up", "Up", "keybinds", "The name of an input"},
      {"dn", "Dn", "keybinds", "The name of an input"},
      {"lf", "Lf", "keybinds", "The name of an input"},
      {"rt", "Rt", "keybinds", "The name of an input"},
      {"sp", "Sp", "keybinds", "The name of an input(short for 'Space')"},
      {"kd_en", "En", "keybinds", "The name of an input (short for 'Enter')"},
      {"off", "Off", "settings", "Used for displaying when a setting is turned off."},
      {"on", "On", "settings", "Used for displaying when a setting is turned on."},
      {"yes", "Yes", "settings", "Used for displaying when a yes/no setting is set to 'yes'."},
      {"no", "No", "settings", "Used for displaying when a yes/no setting is set to 'no'."},
      {"keyboard_ime_error",
       "That key belongs to your input method. Switch the input method off to bind it.", "settings",
       "A popup message shown when the player tries to bind a key that the system's input "
       "method editor takes."},
      {"settings_reset_popup", "Your settings have been reset.", "settings",
       "A popup message that will appear when your settings get reset."},
  };
  for (const Word& w : words) {
    const auto& info = static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, w.key).struct_ref());
    EXPECT_EQ(info.text, Value(w.text)) << w.key;
    EXPECT_EQ(info.sort_key, Value(w.sort_key)) << w.key;
    EXPECT_EQ(info.description, Value(w.description)) << w.key;
  }
  // No default sort key may stay behind after the init call, or later registrations that give none
  // would take it over.
  EXPECT_TRUE(LOCTEXT->sort_key_default.is_undefined());
  // The 15 language names are registered first, at indices 0 to 14, and the 14 words above follow,
  // so index 15 is the first word. A word added to the init call changes the 14.
  EXPECT_EQ(array_length(LOCTEXT->keys), 15 + 14);
  EXPECT_EQ(string(array_get(LOCTEXT->keys, 15)), "left_mouse");
}

TEST_F(Languages, SwitchingRefreshesTheFontsAndTellsTheScreensOnARealChange) {
  init_qlory_fonts();
  init_qlory_languages();
  // With no file to enable them, German and Japanese are enabled by hand. French (2) and Spanish
  // for Latin America (4) stay disabled for the refusals below.
  language_set_enabled(1, true);
  language_set_enabled(9, true);
  const Value latin = FONT_HEADER;
  ASSERT_TRUE(font_exists(latin));

  // The current language again: no event, the fonts refreshed (and kept).
  FONTS_PRIOR = "stale";  // shows whether the refresh ran
  loctext_set_current_language(0);
  EXPECT_TRUE(events().empty());
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));

  // A disabled language while English is current: English stays, nothing emitted.
  loctext_set_current_language(2);
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_TRUE(events().empty());

  loctext_set_current_language(1);
  EXPECT_EQ(LOCTEXT->current_language, Value(1));
  EXPECT_EQ(events(), (std::vector<std::string>{"language_change"}));
  EXPECT_TRUE(last_event_data().is_undefined());  // no payload
  // German uses the same Latin set as English, so the set's code does not change with the
  // language.
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));

  // To Japanese: the new fonts are in the slots before the event goes out.
  loctext_set_current_language(9);
  EXPECT_EQ(FONTS_PRIOR, Value("jp"));
  EXPECT_FALSE(font_exists(latin));
  // One event per real change: German was the first, Japanese is the second.
  EXPECT_EQ(events().size(), 2u);

  // A disabled language, or an id outside the table, selects English.
  loctext_set_current_language(4);
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));
  // Japanese to English is a real change and brings the third event, even though the language
  // asked for was refused. Asking for id 40 afterwards also ends in English, which is already
  // current, so the count stays at 3.
  EXPECT_EQ(events().size(), 3u);
  loctext_set_current_language(40);
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(events().size(), 3u);
}

}  // namespace
