/*
 * Checks the text table: looking up a key, filling placeholders, and registering and deleting
 * entries. A lookup tries the map of the wanted language, then the English map, and at last
 * returns the key itself. Registration writes the English text and also a record, the key list and
 * the tag lists, and the later tests check that these stay in step. All of it lives in the global
 * LOCTEXT, which the tests also change directly to set up translations and the current language.
 */
#include "src/text/loctext.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/text/loctext_info.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class LocTextTable : public skirmada::testing::TextTest {
 protected:
  // The entries differ in where they exist: "english_only" has no translation, while "tr_three" is
  // found in Turkish alone and was never registered.
  void SetUp() override {
    TextTest::SetUp();
    loctext_setup("settings_reset_popup", "Your settings have been reset.");
    loctext_setup("dir", "direction");
    loctext_setup("english_only", "Only in English");
    translate(1, "settings_reset_popup", "Deine Einstellungen wurden zurückgesetzt.");
    translate(13, "dir", "yön iki i");
    translate(13, "tr_three", "iii");
  }
  // Writes into the language's map and nowhere else, so no record, key or tag is made. The text is
  // any Value, which lets a test store something that is no text.
  static void translate(double language, const char* key, const Value& text) {
    struct_set(array_get(LOCTEXT->text, language), key, text);
  }
  // The key must be registered and its record a LocTextInfo, since nothing is checked before the
  // cast.
  static LocTextInfo& info(const char* key) {
    return static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, key).struct_ref());
  }
  // The keys in the order the table lists them, which the tests below compare exactly.
  static std::vector<std::string> keys() {
    std::vector<std::string> out;
    for (const Value& k : array_items(LOCTEXT->keys)) out.push_back(string(k));
    return out;
  }
};

TEST_F(LocTextTable, LooksUpInTheLanguageThenEnglishThenTheKey) {
  struct Case {
    const char* key;
    Value language;  // undefined: the current one
    double current;
    bool uppercase;
    bool show_keys;
    std::string expected;
  };
  // When a language is given, the current one plays no part: with German current, id 2 (French)
  // has no entry and goes to English, not to German. The bytes C4 B0 are the UTF-8 form of the
  // dotted capital I, so "iii" becomes three such pairs.
  const Case cases[] = {
      {"settings_reset_popup", undefined, 0, false, false, "Your settings have been reset."},
      {"settings_reset_popup", undefined, 1, false, false,
       "Deine Einstellungen wurden zurückgesetzt."},
      {"english_only", undefined, 1, false, false, "Only in English"},  // German lacks it
      {"settings_reset_popup", -1, 1, false, false, "Your settings have been reset."},
      {"settings_reset_popup", 2, 1, false, false, "Your settings have been reset."},
      {"nowhere", undefined, 1, false, false, "nowhere"},
      {"nowhere", undefined, 0, true, true, "nowhere"},  // found nowhere: the bare key
      {"settings_reset_popup", undefined, 1, false, true, "<settings_reset_popup>"},
      {"english_only", undefined, 1, false, true, "<english_only>"},  // found through English
      // Turkish capitals: only the dotted small i changes, and only in Turkish.
      {"tr_three", undefined, 13, true, false, "\xC4\xB0\xC4\xB0\xC4\xB0"},
      {"dir", undefined, 13, true, false, "y\xC3\xB6n \xC4\xB0k\xC4\xB0 \xC4\xB0"},
      {"dir", undefined, 13, false, false, "yön iki i"},
      {"dir", 0, 13, true, false, "direction"},
      {"english_only", undefined, 13, true, false, "Only in English"},  // not via the fallback
      // Ids outside the table read English.
      {"settings_reset_popup", 15, 1, false, false, "Your settings have been reset."},
      {"settings_reset_popup", 99, 0, false, false, "Your settings have been reset."},
      {"settings_reset_popup", 1.5, 0, false, false, "Your settings have been reset."},
  };
  for (const Case& c : cases) {
    LOCTEXT->current_language = c.current;
    LOCTEXT->show_keys = c.show_keys;
    EXPECT_EQ(loctext(c.key, c.language, c.uppercase), c.expected)
        << c.key << " in " << string(c.language) << " with " << c.current << " current";
  }
  LOCTEXT->current_language = 99;
  // A current language outside the table reads English too, just as an id passed in does.
  EXPECT_EQ(loctext("english_only"), "Only in English");
}

TEST_F(LocTextTable, TurkishUppercaseLeavesOtherLettersAndLanguagesAlone) {
  const std::string text = "i\xC4\xB1I ok";  // dotted i, dotless i, capital I
  EXPECT_EQ(turkish_uppercase(text, 13), "\xC4\xB0\xC4\xB1I ok");
  EXPECT_EQ(turkish_uppercase(text, 1), text);
  LOCTEXT->current_language = 13;
  // With no language given the current one decides, here Turkish, and both small i's change.
  EXPECT_EQ(turkish_uppercase("mini"), "m\xC4\xB0n\xC4\xB0");
}

TEST_F(LocTextTable, TranslationEntriesThatAreNoTextCountAsAbsent) {
  translate(1, "english_only", 5);
  translate(1, "dir", struct_create());
  LOCTEXT->current_language = 1;
  EXPECT_EQ(loctext("english_only"), "Only in English");
  EXPECT_EQ(loctext("dir"), "direction");
  // Uses the same rule as the lookup: a number stored under the key is no translation.
  EXPECT_FALSE(loctext_is_translated("english_only"));
  // A language whose map is no struct reads English.
  array_set(LOCTEXT->text, 1, 3);
  // The German map has been replaced by the number 3, so the lookup must notice that before it
  // reads a key from it.
  EXPECT_EQ(loctext("settings_reset_popup"), "Your settings have been reset.");
  EXPECT_FALSE(loctext_is_translated("settings_reset_popup", 1));
}

TEST_F(LocTextTable, IsTranslatedForEnglishAlwaysElseByTheMap) {
  translate(1, "empty", "");
  // English is the language the others fall back to, so it counts as translated even for an
  // unknown key, and -1 stands for English.
  EXPECT_TRUE(loctext_is_translated("nowhere", 0));
  EXPECT_TRUE(loctext_is_translated("nowhere", -1));
  EXPECT_TRUE(loctext_is_translated("settings_reset_popup", 1));
  EXPECT_TRUE(loctext_is_translated("empty", 1));  // an empty text is an entry
  EXPECT_FALSE(loctext_is_translated("english_only", 1));
  LOCTEXT->current_language = 1;
  EXPECT_FALSE(loctext_is_translated("english_only"));
  EXPECT_EQ(loctext_get_lookup(1), array_get(LOCTEXT->text, 1));
  // An id outside the table gets the English map, the one at index 0.
  EXPECT_EQ(loctext_get_lookup(42), array_get(LOCTEXT->text, 0));
}

TEST_F(LocTextTable, FillsNamedPlaceholders) {
  loctext_setup("act", "Act {act_number}");
  EXPECT_EQ(loctext_fill("act", struct_create({{"act_number", 3}})), "Act 3");
  // A placeholder without a value keeps its braces in the result.
  EXPECT_EQ(loctext_fill("act", struct_create()), "Act {act_number}");
  // The first argument is the text itself, not a key. It comes back unchanged, even its small i
  // with Turkish and capitals asked for.
  EXPECT_EQ(loctext_ph("Literal {x}", 13, true), "Literal {x}");
  EXPECT_EQ(loctext_ph_fill("Literal {x}", struct_create({{"x", "y"}})), "Literal y");
}

TEST_F(LocTextTable, RegistrationKeepsTheRecordAndReplacesAnEarlierOne) {
  translate(1, "off", "Aus");
  loctext_setup("off", "Off", "settings", "first");
  loctext_setup("later", "Later");
  const std::string returned = loctext_setup("off", "OFF", undefined, "second");
  EXPECT_EQ(returned, "off");
  // Registering "off" again moved it to the end: it stood before "later" and now follows it, and
  // it is listed once.
  EXPECT_EQ((keys()), (std::vector<std::string>{"settings_reset_popup", "dir", "english_only",
                                                "later", "off"}));
  EXPECT_EQ(loctext("off", 0), "OFF");
  EXPECT_EQ(loctext("off", 1), "Aus");  // the translation stays
  EXPECT_EQ(info("off").description, Value("second"));
  EXPECT_EQ(info("off").sort_key, Value(""));  // no sort key given, no default
  EXPECT_EQ(info("off").text, Value("OFF"));
  EXPECT_EQ(instanceof (struct_get(LOCTEXT->info, "off")), Value("LocTextInfo"));

  // Sort keys: the default at the call, an array joined with "|".
  loctext_set_sort_key("keybinds");
  // The default is copied into the record at registration, so clearing it later leaves this
  // entry's sort key as it was. A sort key given in the call, as on the next entry, wins over the
  // default.
  loctext_setup("up", "Up");
  loctext_setup("lang", "English", array_of({"settings", "language"}));
  loctext_clear_sort_key();
  loctext_setup("plain", "Plain");
  EXPECT_EQ(info("up").sort_key, Value("keybinds"));
  EXPECT_EQ(info("lang").sort_key, Value("settings|language"));
  EXPECT_EQ(info("plain").sort_key, Value(""));

  // The record's last two fields only when given.
  loctext_setup("limited", "Short", "s", "d", undefined, "cms/path", 12);
  EXPECT_EQ(struct_get(struct_get(LOCTEXT->info, "limited"), "character_limit"), Value(12));
  EXPECT_EQ(struct_get(struct_get(LOCTEXT->info, "limited"), "cms_full_path"), Value("cms/path"));
  // These two fields are absent, not undefined, when not given, so code that reads them has to ask
  // whether they exist. The tags, in contrast, are an empty array.
  EXPECT_FALSE(struct_exists(struct_get(LOCTEXT->info, "plain"), "character_limit"));
  EXPECT_FALSE(struct_exists(struct_get(LOCTEXT->info, "plain"), "cms_full_path"));
  EXPECT_EQ(array_length(info("plain").tags), 0);
}

TEST_F(LocTextTable, DeletionByKeyAndByTagKeepsTagsAndKeysInStep) {
  translate(1, "a", "A auf Deutsch");
  loctext_setup("a", "A", undefined, undefined, array_of({"t1", "t2"}));
  loctext_setup("b", "B", undefined, undefined, array_of({"t2", "t2"}));  // a tag twice: once
  loctext_setup("c", "C", undefined, undefined, array_of({"t2"}));
  // One each for "a", "b" and "c", although "b" names the tag twice.
  EXPECT_EQ(array_length(struct_get(LOCTEXT->tags, "t2")), 3);

  EXPECT_TRUE(loctext_delete("a"));
  EXPECT_FALSE(struct_exists(LOCTEXT->tags, "t1"));  // its only key went
  // "b" and "c" remain under the tag.
  EXPECT_EQ(array_length(struct_get(LOCTEXT->tags, "t2")), 2);
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "a"));
  // With its English text deleted the key is found nowhere and comes back as itself.
  EXPECT_EQ(loctext("a", 0), "a");
  EXPECT_EQ(loctext("a", 1), "A auf Deutsch");  // translations stay
  // The result tells whether there was an entry to delete, so a second call gives false, like a
  // key that was never registered.
  EXPECT_FALSE(loctext_delete("a"));
  EXPECT_FALSE(loctext_delete("never"));

  // Re-registering replaces the tag memberships too.
  loctext_setup("c", "C again");
  // "c" came back without tags and so left the list; "b" is the one key still under it.
  EXPECT_EQ(array_length(struct_get(LOCTEXT->tags, "t2")), 1);

  loctext_setup("d", "D", undefined, undefined, array_of({"t3"}));
  loctext_setup("e", "E", undefined, undefined, array_of({"t3", "t4"}));
  loctext_setup("f", "F", undefined, undefined, array_of({"t3"}));
  // Each deletion also shortens the tag's own list, so walking that list while deleting would skip
  // keys; three of them make that visible. "e" was the only key under "t4", so that tag goes as
  // well.
  loctext_delete_tagged("t3");
  for (const char* k : {"d", "e", "f"}) EXPECT_FALSE(struct_exists(LOCTEXT->info, k)) << k;
  EXPECT_FALSE(struct_exists(LOCTEXT->tags, "t3"));
  EXPECT_FALSE(struct_exists(LOCTEXT->tags, "t4"));
  loctext_delete_tagged("no_such_tag");
  // The deleted keys leave no gap, and the others keep their order.
  EXPECT_EQ((keys()),
            (std::vector<std::string>{"settings_reset_popup", "dir", "english_only", "b", "c"}));
}

TEST_F(LocTextTable, ATkInAnyCaseIsReportedOnlyWithEcho) {
  loctext_setup("quiet", "Tktk");
  EXPECT_EQ(debug_lines_with("Found 'tk'"), 0);
  echo_enable();
  loctext_setup("loud", "ouTKast tK");
  // The letters must be next to each other: "Toolkit" has others between its t and k, and "t k"
  // has a space.
  loctext_setup("fine", "Toolkit? no: t k");
  EXPECT_EQ(debug_lines_with("ERROR: Found 'tk' in loctext loud : ouTKast tK"), 1);
  // The text of "loud" contains the pair twice but is reported once, and "quiet" is not reported
  // afterwards when echo comes on.
  EXPECT_EQ(debug_lines_with("Found 'tk'"), 1);
  EXPECT_EQ(loctext("loud"), "ouTKast tK");  // registered anyway
}

}  // namespace
