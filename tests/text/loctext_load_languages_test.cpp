/*
 * Feeds different translations files to loctext_load_languages and checks which languages end up
 * enabled and which texts they give. Each test writes a file into the included area, loads it, and
 * reads the result from the global LOCTEXT through loctext and language_is_enabled. The text maps
 * outlive a failed load, so the outcome of one load can depend on the load before it.
 */
#include "src/text/loctext_load_languages.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/log/echo.h"
#include "src/text/languages.h"
#include "tests/core/log/debug_capture.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class TranslationsFile : public skirmada::testing::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    init_qlory_fonts();
    init_qlory_languages();  // no file yet: English only
    loctext_setup("off", "Off");
    loctext_setup("on", "On");
  }
  // The ids of the enabled languages.
  static std::vector<int> enabled() {
    // Goes through the ids in rising order, so the expected lists must be sorted too.
    std::vector<int> ids;
    for (int id = 0; id < 15; ++id) {
      if (language_is_enabled(id)) ids.push_back(id);
    }
    return ids;
  }
  static Value map_of(int id) { return array_get(LOCTEXT->text, id); }
};

TEST_F(TranslationsFile, EachFileDecidesTheEnabledLanguagesAndTheirTexts) {
  struct Case {
    const char* name;
    const char* content;  // nullptr: no file
    bool loads;
    std::vector<int> enabled;
    // The lookup falls back to English, so "Off" here means that German has no usable text of its
    // own.
    const char* german_off;  // loctext("off", 1)
    bool logged = false;     // a part that is no object is reported
  };
  // Id 14, Automatic, is enabled by each load that succeeds, even one with no translations; a
  // failed load leaves just English. The order of the rows matters: failed loads keep the maps, so
  // they show "Off" because the good load before them left German empty. Placed right after "only
  // German" they would show "Aus".
  const Case cases[] = {
      {"only German", R"({"translations":{"de-DE":{"off":"Aus"}}})", true, {0, 1, 14}, "Aus"},
      {"English member ignored",
       R"({"translations":{"en-US":{"off":"OFF!"},"de-DE":{}},"other":1})",
       true,
       {0, 1, 14},
       "Off"},
      {"Automatic's own texts",
       R"({"translations":{"xx-XX":{"off":"x"},"ja-JP":{}}})",
       true,
       {0, 9, 14},
       "Off"},
      {"no translations at all", R"({"translations":{}})", true, {0, 14}, "Off"},
      {"missing file", nullptr, false, {0}, "Off"},
      {"not JSON", "{\"translations\": {\"de-DE\": ", false, {0}, "Off"},
      {"not an object", "[1, 2, 3]", false, {0}, "Off"},
      {"no translations member", R"({"strings":{"de-DE":{}}})", false, {0}, "Off"},
      {"translations is no object", R"({"translations":["de-DE"]})", false, {0}, "Off", true},
      {"a language that is no object",
       R"({"translations":{"de-DE":"Aus","fr-FR":{"off":"Désactivé"}}})",
       true,
       {0, 2, 14},
       "Off",
       true},
      {"texts that are no strings",
       R"({"translations":{"de-DE":{"off":7,"on":"An"}}})",
       true,
       {0, 1, 14},
       "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes the file of the previous row, or the row without content would load that one.
    std::filesystem::remove_all(root_ / "included" / "Localization");
    if (c.content) write_included(LOCALIZATION_FILE, c.content);
    // The heading must be the first line and the "no object" reports are counted, so lines of the
    // previous row have to go.
    debug_lines_.clear();
    echo_enable();
    EXPECT_EQ(loctext_load_languages(), c.loads);
    echo_disable();
    // The heading comes first, whether or not there is a file to read.
    ASSERT_FALSE(debug_lines_.empty());
    EXPECT_EQ(skirmada::testing::echo_message(debug_lines_.front()),
              std::string(19, '=') + "  Loading Languages  " + std::string(19, '=') + " ");
    EXPECT_EQ(enabled(), c.enabled);
    EXPECT_EQ(loctext("off", 1), c.german_off);
    EXPECT_EQ(loctext("off", 0), "Off");
    EXPECT_EQ(debug_lines_with("no object") > 0, c.logged);
  }
}

TEST_F(TranslationsFile, AGoodLoadReplacesEveryMapAndAFailedOneKeepsThem) {
  write_included(LOCALIZATION_FILE, R"({"translations":{"de-DE":{"off":"Aus","unused":"x"},
      "xx-XX":{"on":"auto"}}})");
  ASSERT_TRUE(loctext_load_languages());
  EXPECT_EQ(loctext("off", 1), "Aus");
  EXPECT_EQ(loctext("on", 14), "auto");
  EXPECT_EQ(struct_names_count(map_of(1)), 2);  // the file's object itself, unchecked keys too
  // French is not in the file, so this text can only disappear if a later load replaces the map.
  struct_set(map_of(2), "off", "leftover");

  // A failed load keeps the maps but enables English only.
  write_included(LOCALIZATION_FILE, "not json");
  EXPECT_FALSE(loctext_load_languages());
  EXPECT_EQ(enabled(), (std::vector<int>{0}));
  // Looking up a text by language id does not ask whether that language is enabled: German is off
  // here and still answers.
  EXPECT_EQ(loctext("off", 1), "Aus");

  // A good load gives the languages it lacks new empty maps.
  write_included(LOCALIZATION_FILE, R"({"translations":{"de-DE":{}}})");
  ASSERT_TRUE(loctext_load_languages());
  // The leftover is gone, so French got a new map and not its old one.
  EXPECT_EQ(struct_names_count(map_of(2)), 0);
  EXPECT_EQ(struct_names_count(map_of(1)), 0);
  EXPECT_EQ(loctext("off", 1), "Off");
}

TEST_F(TranslationsFile, ACurrentLanguageThatIsNoLongerEnabledFallsBackToEnglish) {
  write_included(LOCALIZATION_FILE, R"({"translations":{"ru-RU":{"off":"Выкл"}}})");
  // The load has to come before the switch, since Russian is disabled until a file names it.
  ASSERT_TRUE(loctext_load_languages());
  loctext_set_current_language(6);
  EXPECT_EQ(FONTS_PRIOR, Value("ru"));
  EXPECT_EQ(loctext("off"), "Выкл");
  // Drops the event of the switch to Russian, so that the list below holds just what the second
  // load causes.
  forget_events();

  write_included(LOCALIZATION_FILE, R"({"translations":{"de-DE":{}}})");
  ASSERT_TRUE(loctext_load_languages());
  // The load itself moves the current language to English, with the same effects as a switch: the
  // Latin fonts return and one event goes out.
  EXPECT_EQ(LOCTEXT->current_language, Value(0));
  EXPECT_EQ(FONTS_PRIOR, Value("reg"));
  EXPECT_EQ(events(), (std::vector<std::string>{"language_change"}));
}

}  // namespace
