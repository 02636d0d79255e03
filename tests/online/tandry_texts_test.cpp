// The service texts in the game's text table: the registered table, its groups, notes and tags,
// the look-up by short key with its fallbacks, and the locale query parameter.

#include "src/online/tandry_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/text/languages.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"

using namespace engine;
using namespace skirmada;

namespace {

class TandryTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    init_qlory_languages();
    LOCTEXT->current_language = 0;
  }
  void TearDown() override {
    loctext_delete_tagged("tandry");
    loctext_clear_sort_key();
    LOCTEXT->current_language = 0;
    for (int l = 1; l < 15; ++l) {
      const Value map = LOCTEXT->text.at(l);
      for (const char* k : {"rst_login_choose", "rst_yes"}) {
        if (struct_exists(map, k)) struct_remove(map, k);
      }
    }
  }
  static LocTextInfo* info(const std::string& short_key) {
    return struct_cast<LocTextInfo>(struct_get(LOCTEXT->info, "rst_" + short_key));
  }
  // The entry's sort key as the text table keeps it: its names joined by "|".
  static std::string sort_key_of(const std::string& short_key) {
    return string(info(short_key)->sort_key);
  }
};

TEST_F(TandryTexts, TheTableHolds104TaggedTextsInFourGroups) {
  loctext_set_sort_key(array_of({"left_over"}));
  tandry_init_text();
  const Value keys = struct_get(LOCTEXT->tags, "tandry");
  ASSERT_EQ(array_length(keys), 104);
  std::map<std::string, int> groups;
  int with_notes = 0;
  for (int64_t i = 0; i < 104; ++i) {
    const std::string key = string(keys.at(i));
    ASSERT_EQ(key.rfind("rst_", 0), 0u) << key;
    LocTextInfo* r = info(key.substr(4));
    ASSERT_NE(r, nullptr) << key;
    ++groups[sort_key_of(key.substr(4))];
    with_notes += string(r->description).empty() ? 0 : 1;
    EXPECT_EQ(array_length(r->tags), 1);
    EXPECT_EQ(r->tags.at(0), Value("tandry"));
  }
  EXPECT_EQ(groups, (std::map<std::string, int>{{"ui_gameplay", 2},
                                                {"ui_tandry", 99},
                                                {"ui_tandry|cert_switch", 1},
                                                {"ui_tandry|cert_xbox", 2}}));
  EXPECT_EQ(with_notes, 27);
  // The registration order: the game's two notices first, the Xbox texts last.
  EXPECT_EQ(keys.at(0), Value("rst_multiplayer_controller_disconnected"));
  EXPECT_EQ(keys.at(2), Value("rst_not_connected"));
  EXPECT_EQ(keys.at(101), Value("rst_tandry_account_type_nintendo"));
  EXPECT_EQ(keys.at(103), Value("rst_missing_xbox_user"));
  EXPECT_EQ(sort_key_of("tandry_account_type_nintendo"), "ui_tandry|cert_switch");
  EXPECT_EQ(sort_key_of("missing_xbox_user"), "ui_tandry|cert_xbox");
  // The default sort key is cleared, not put back: a later text gets none.
  EXPECT_TRUE(LOCTEXT->sort_key_default.is_undefined());
  loctext_setup("later_text", "Later");
  EXPECT_EQ(struct_cast<LocTextInfo>(struct_get(LOCTEXT->info, "later_text"))->sort_key, Value(""));
  loctext_delete("later_text");
}

TEST_F(TandryTexts, TextsAndNotesCarryTheirWordingAndTheMakersAddresses) {
  tandry_init_text();
  const struct {
    const char* key;
    const char* text;
  } texts[] = {
      {"login_choose", "Sign in to Tandry with:"},
      {"issue_code", "Code %r:"},
      {"multiplayer_controller_connected", "New controller detected."},
      {"tandry_account_type_xbox", "Xbox Live Account"},
      {"terms",
       "By signing in, you agree to the Quillory terms of service and all related agreements at "
       "https://qlory.com/legal."},
      {"unlink", "To unlink an account from Tandry, visit https://qlory.com/account"},
      {"privacy_changed",
       "Our Privacy Policy has changed. Read it at https://qlory.com/terms. By continuing to use "
       "Tandry you agree to these changes."},
  };
  for (const auto& t : texts) EXPECT_EQ(tandry_get_text(t.key), t.text) << t.key;
  EXPECT_EQ(info("issue_code")->description,
            Value("This is displayed before text that says something about an error. For "
                  "example: 'Code 32: That didn't work!'"));
  EXPECT_EQ(info("get_help")->description,
            Value("This is for the help button that opens the browser link to "
                  "https://qlory.com/support"));
  EXPECT_EQ(info("account_delete_learn_more_button")->description,
            Value("This text will appear on a button that opens the browser to the page "
                  "https://qlory.com/support/tandry/account-deletion to inform the user about the "
                  "account deletion details."));
  EXPECT_EQ(info("login_choose")->description, Value(""));
  // The maker's address is a setting; only the paths are fixed.
  ::setenv("SKIRMADA_MAKER_WEB_ADDRESS", "https://maker.test", 1);
  tandry_init_text();
  ::unsetenv("SKIRMADA_MAKER_WEB_ADDRESS");
  EXPECT_EQ(tandry_get_text("unlink"),
            "To unlink an account from Tandry, visit https://maker.test/account");
  EXPECT_EQ(array_length(struct_get(LOCTEXT->tags, "tandry")), 104);  // registered again, once each
}

TEST_F(TandryTexts, LookUpsFallBackToEnglishThenToTheStoredKey) {
  EXPECT_EQ(tandry_get_text("login_choose"), "rst_login_choose");  // before the registration
  tandry_init_text();
  loctext_setup("yes", "Sure thing");  // the game's own "yes", without the prefix
  EXPECT_EQ(tandry_get_text("yes"), "Yes");
  EXPECT_EQ(tandry_get_text("never_registered"), "rst_never_registered");
  EXPECT_EQ(tandry_get_text(42), "rst_42");
  LOCTEXT->current_language = 1;
  EXPECT_EQ(tandry_get_text("login_choose"), "Sign in to Tandry with:");
  struct_set(LOCTEXT->text.at(1), "rst_login_choose", "Bei Tandry anmelden mit:");
  EXPECT_EQ(tandry_get_text("login_choose"), "Bei Tandry anmelden mit:");
  loctext_delete("yes");
}

TEST_F(TandryTexts, TranslatedMeansTheLanguageHoldsTheTextAlwaysSoInEnglish) {
  tandry_init_text();
  EXPECT_TRUE(tandry_text_is_translated("never_registered"));
  EXPECT_TRUE(tandry_text_is_translated("login_choose", 0));
  struct_set(LOCTEXT->text.at(2), "rst_login_choose", "Se connecter avec :");
  EXPECT_TRUE(tandry_text_is_translated("login_choose", 2));
  EXPECT_FALSE(tandry_text_is_translated("email_secure_user_page", 2));  // English has it
  LOCTEXT->current_language = 2;
  EXPECT_TRUE(tandry_text_is_translated("login_choose"));
  EXPECT_FALSE(tandry_text_is_translated("yes"));
  EXPECT_TRUE(tandry_text_is_translated("yes", 0));
}

TEST_F(TandryTexts, ASetUpWithoutANoteHasAnEmptyNoteAndTheServiceTag) {
  loctext_set_sort_key(array_of({"ui_tandry"}));
  tandry_text_setup("probe_key", "Probe");
  loctext_clear_sort_key();
  LocTextInfo* r = info("probe_key");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->text, Value("Probe"));
  EXPECT_EQ(r->description, Value(""));
  EXPECT_EQ(sort_key_of("probe_key"), "ui_tandry");
  EXPECT_EQ(r->tags.at(0), Value("tandry"));
  EXPECT_EQ(tandry_get_text("probe_key"), "Probe");
}

TEST_F(TandryTexts, TheLocaleParameterFollowsTheCurrentLanguage) {
  EXPECT_EQ(tandry_language_get_query_parameter(), "locale=en-US");
  LOCTEXT->current_language = 1;
  EXPECT_EQ(tandry_language_get_query_parameter(), "locale=" + language_get_region_code(1));
  EXPECT_NE(tandry_language_get_query_parameter(), "locale=en-US");
}

}  // namespace
