#include "src/text/skd_loctext.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/text/loctext_info.h"
#include "src/text/skd_loctext_table.h"
#include "tests/text/text_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class GameTexts : public skirmada::testing::TextTest {
 protected:
  static LocTextInfo& info(const char* key) {
    return static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, key).struct_ref());
  }
};

TEST_F(GameTexts, RegistrationFilesTheTextUnderTheSection) {
  LOCTEXT->sort_key_default = "ui_general";
  skd_loctext_setup("button_nice", "NICE!", "A cheerful confirmation button.");
  skd_loctext_setup("k", "Plain");
  EXPECT_EQ(info("button_nice").sort_key, Value("ui_general/button_nice"));
  EXPECT_EQ(info("button_nice").description, Value("A cheerful confirmation button."));
  EXPECT_EQ(info("k").sort_key, Value("ui_general/k"));
  EXPECT_EQ(info("k").description, Value(""));
  EXPECT_EQ(array_length(info("k").tags), 0);
  EXPECT_FALSE(struct_exists(struct_get(LOCTEXT->info, "k"), "character_limit"));

  // Again in another section: replaced, moved to the end.
  loctext_set_sort_key("ranch");
  skd_loctext_setup("button_nice", "NICER!", "Second note.");
  EXPECT_EQ(loctext("button_nice"), "NICER!");
  EXPECT_EQ(info("button_nice").sort_key, Value("ranch/button_nice"));
  EXPECT_EQ(info("button_nice").description, Value("Second note."));
  EXPECT_EQ(string(array_get(LOCTEXT->keys, 1)), "button_nice");

  // An empty text registers nothing and keeps an earlier registration.
  skd_loctext_setup("never", "", "A note.");
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "never"));
  EXPECT_EQ(loctext("never"), "never");
  skd_loctext_setup("button_nice", "");
  EXPECT_EQ(loctext("button_nice"), "NICER!");
  EXPECT_EQ(array_length(LOCTEXT->keys), 2);
}

TEST_F(GameTexts, TheTableRegistersTheDurationFormatsAndTheStatBoostLines) {
  init_skd_loctext();
  const char* durations[][2] = {
      {"time_display_seconds", "{seconds}s"},
      {"time_display_minutes", "{minutes}m {seconds}s"},
      {"time_display_minutes_only", "{minutes}m"},
      {"time_display_hours", "{hours}h {minutes}m"},
      {"time_display_hours_only", "{hours}h"},
      {"time_display_days", "{days}d {hours}h {minutes}m"},
      {"time_display_days_only", "{days}d"},
  };
  for (auto& d : durations) {
    EXPECT_EQ(loctext(d[0]), d[1]);
    EXPECT_EQ(info(d[0]).sort_key, Value(std::string("time_display/") + d[0]));
    EXPECT_EQ(info(d[0]).description, Value(""));
  }
  EXPECT_EQ(loctext("ranch_sidebar_double_stat"),
            "+{percent} {stat_name} and +{percent_secondary} {secondary_stat_name}");
  EXPECT_EQ(info("ranch_sidebar_single_stat").sort_key, Value("ranch/ranch_sidebar_single_stat"));
  EXPECT_EQ(info("ranch_sidebar_single_stat").description,
            info("ranch_sidebar_double_stat").description);
  EXPECT_NE(info("ranch_sidebar_double_stat_same").description,
            info("ranch_sidebar_double_stat").description);
  EXPECT_EQ(loctext("confirmation_new_run_header"), "BEGIN ANEW?");
  EXPECT_EQ(info("confirmation_new_run_message").sort_key,
            Value("mainmenu/confirmation_new_run_message"));
  EXPECT_EQ(loctext("button_scrap_it_new_run"), "Scrap it! New run!");
  EXPECT_EQ(info("button_continue").sort_key, Value("ui_general/button_continue"));
  // The shared cancel label; the trinket popup's eleven texts.
  EXPECT_EQ(loctext("button_nevermind"), "Nevermind!");
  EXPECT_EQ(info("button_nevermind").sort_key, Value("ui_general/button_nevermind"));
  EXPECT_EQ(loctext("trinket_manager_header"), "Bind This Trinket");
  EXPECT_EQ(info("trinket_manager_currently_equipped").sort_key,
            Value("trinket_manager_ui/trinket_manager_currently_equipped"));
  EXPECT_EQ(loctext("flyer_button_post"), "POST FLYER");
  EXPECT_EQ(info("flyer_header").sort_key, Value("dude_whisperer/flyer_header"));
  // The scoreboard's labels and source names.
  EXPECT_EQ(loctext("end_scoreboard_per_dude_scores"), "Per-Dude Scores");
  EXPECT_EQ(loctext("scoreboard_miss"), "Miss");
  EXPECT_EQ(info("scoreboard_miss").description,
            Value("This is the entry on the scoreboard for damage prevented caused by an opponent "
                  "missing its attack."));
  EXPECT_EQ(info("end_scoreboard_total").sort_key, Value("victory_ui/end_scoreboard_total"));
  // The quit prompt's three texts, the ranch screen's, its gate's twelve and its panels' five
  // (the matchup list's four among them).
  EXPECT_EQ(loctext("confirmation_quit_game"), "QUIT GAME?");
  EXPECT_EQ(loctext("ranch_error_cant_fight_shopping"), "Can't fight while shopping!");
  EXPECT_EQ(loctext("round_header"), "ROUND");
  EXPECT_EQ(loctext("ranch_modifier_singular"), "Modifier");
  EXPECT_EQ(loctext("ranch_modifier_two"), "Modifiers");
  // The merchant's nine and the scavenger's eighteen (two of them the gate's, filed anew).
  EXPECT_EQ(info("merchant_button_buy").sort_key, Value("merchant/merchant_button_buy"));
  EXPECT_EQ(info("scavenger_prompt_cant_fight").sort_key,
            Value("scavenger_ui/scavenger_prompt_cant_fight"));
  // The trainer's eleven and the Promoter's fourteen, after the scavenger's.
  EXPECT_EQ(info("dude_whisperer_header").sort_key, Value("dude_whisperer/dude_whisperer_header"));
  EXPECT_EQ(info("promoter_arrives").sort_key, Value("promoter_dude/promoter_arrives"));
  // The relic stash's two, the relic source badge's three and the shared CHOOSE label.
  EXPECT_EQ(loctext("relic_stash_header"), "YOU FOUND A RELIC STASH!");
  EXPECT_EQ(info("relic_stash_instruction").sort_key, Value("relic_stash/relic_stash_instruction"));
  EXPECT_EQ(loctext("relic_source_dude_family"), "{dude_family_name} Relic");
  EXPECT_EQ(loctext("button_choose"), "CHOOSE");
  EXPECT_EQ(info("button_choose").sort_key, Value("ui_general/button_choose"));
  // The eighteen texts of the settings' values come last.
  EXPECT_EQ(loctext("svt_windowed_border"), "Windowed Mode");
  EXPECT_EQ(info("svt_resolution_4k").sort_key, Value("settings/svt_resolution_4k"));
  // The main menu's four button labels, its Steam notice and its run summary line.
  EXPECT_EQ(loctext("button_new_run"), "NEW RUN");
  // The run-end collectibles screen's header, bar labels and three buttons.
  EXPECT_EQ(loctext("loss_collectibles_header"), "COLLECTIBLES EARNED");
  EXPECT_EQ(loctext("button_ooh_yeah"), "OOOH YEAH!");
  EXPECT_EQ(loctext("collectibles_my_collection_header"), "MY COLLECTION");
  EXPECT_EQ(info("best_runs_header").sort_key, Value("best_runs/best_runs_header"));
  EXPECT_EQ(loctext("bset_run_lock_confirmation_button"), "Lock it!");
  EXPECT_EQ(info("tier_number").sort_key, Value("tiers/tier_number"));
  EXPECT_EQ(loctext("steam_not_init_button"), "Oh... I SEE!");
  EXPECT_EQ(loctext("offline_error"), "You're offline! Connect to the internet and try again.");
  EXPECT_EQ(loctext("button_recruit_dude"), "RECRUIT");
  EXPECT_EQ(loctext("guest_claim_button_no"), "Nah. I'll start fresh!");
  EXPECT_EQ(info("tier_no_modifiers").sort_key, Value("tiers/tier_no_modifiers"));
  EXPECT_EQ(loctext("popup_miss"), "Miss!");
  EXPECT_EQ(loctext("popup_evade"), "Evade!");
  // The general sections without a screen of their own: their sections, the texts with quotes
  // and value markup, and the two Tandry texts that carry no note.
  EXPECT_EQ(info("button_nah").sort_key, Value("ui_general/button_nah"));
  EXPECT_EQ(loctext("business_dude_header"), "The \"Business\" Dude Arrives!");
  EXPECT_EQ(info("business_dude_investment_paid_off").sort_key,
            Value("business_dude/business_dude_investment_paid_off"));
  EXPECT_EQ(loctext("save_manager_time_since_sync"),
            "[c:v]{playtime_text}[/c] Played Since Last Sync");
  EXPECT_EQ(loctext("enemy_teddybear_name_many"), "Teddy Bears");
  EXPECT_EQ(info("glossary_title").sort_key, Value("_glossary/glossary_title"));
  EXPECT_EQ(info("report_bug_prompt").description, Value(""));
  EXPECT_NE(info("save_manager_header").description, Value(""));
  // The mouse buttons' names are the languages' start-up's, not this table's.
  EXPECT_FALSE(struct_exists(LOCTEXT->info, "left_mouse"));
  EXPECT_EQ(array_length(LOCTEXT->keys), 388);
  EXPECT_EQ(LOCTEXT->sort_key_default, Value("unlocks"));
}

// The main menu's follow prompt: its three texts, each in its section with the note that tells a
// translator where it shows.
TEST_F(GameTexts, TheFollowPromptsTextsTellTheTranslatorWhereTheyShow) {
  init_skd_loctext();
  const struct {
    const char *key, *text, *section, *note;
  } rows[] = {
      {"mainmenu_follow_beg", "Want to know when our next game comes out? Follow us on Steam!",
       "mainmenu",
       "This appears on the main menu on Steam if you've been playing for a least an hour."},
      {"mainmenu_button_follow", "FOLLOW", "mainmenu",
       "This is the text on the button to open the browser and follow the studio on Steam."},
      {"button_nah", "Nah.", "ui_general",
       "This is the text that appears on various UIs where the player can choose a 'no' option. "
       "It's purposely casual in tone."},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(loctext(r.key), r.text);
    EXPECT_EQ(info(r.key).sort_key, Value(std::string(r.section) + "/" + r.key));
    EXPECT_EQ(string(info(r.key).description), r.note);
  }
}

}  // namespace
