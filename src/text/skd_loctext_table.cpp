#include "src/text/skd_loctext_table.h"

#include "src/core/log/assertions.h"
#include "src/run/progress_reset.h"
#include "src/settings/ui/settings_ui.h"
#include "src/text/skd_loctext_fill.h"

#include <utility>

#include "engine/core/strings.h"

#include "src/battle/enemies/toddler_style.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/gamepad/o_xbox_gamepad_init.h"
#include "src/items/relics/relic_chooser.h"
#include "src/items/relics/relic_source_frame.h"
#include "src/items/trinkets/trinket_manager.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/collectibles/run_end_buttons.h"
#include "src/meta/unlockables.h"
#include "src/online/o_user_transitioner.h"
#include "src/online/saves_manager.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/smuggler_dude.h"
#include "src/run/run_map_texts.h"
#include "src/run/tier_modifiers.h"
#include "src/screens/best_runs_slug.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/run_summary.h"
#include "src/screens/scoreboard_table.h"
#include "src/screens/trinket_chooser.h"
#include "src/startup/wrappers.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui_kit/back_action.h"

namespace skirmada {

using namespace engine;

namespace {

// The general texts of the screens and features that register none of their own, section by
// section in the order of the table.
void register_general_sections() {
  const char* mainmenu_note = "A text of the main menu.";
  const char* save_manager_note =
      "A text of the Save Manager, where the player sees their save and the saves of their Tandry "
      "account and syncs them.";
  const char* collectibles_note =
      "A text of the Collectibles, shown in the collection and in item tooltips.";
  const char* business_note =
      "A text of the \"Business\" Dude, a ranch visitor who takes cash as an investment and pays "
      "it back with a return some rounds later.";
  const char* inspector_note =
      "A heading of the buff inspector, which lists the buffs of a fighter.";
  const char* cloud_note = "A text about Tandry cloud saving.";
  LOCTEXT->sort_key_default = "ui_general";
  skd_loctext_setup("button_dismiss_window", "DISMISS",
                    "A generic button that closes the window it is shown in.");
  skd_loctext_setup("button_dude", "DUDE!", "A generic enthusiastic confirmation button.");
  skd_loctext_setup("button_nah", "Nah.",
                    "This is the text that appears on various UIs where the player can choose a "
                    "'no' option. It's purposely casual in tone.");
  LOCTEXT->sort_key_default = "tandry";
  skd_loctext_setup("report_bug_prompt",
                    "This will open your browser and take you to our Cribnote, where you can "
                    "report issues and give feedback.");
  skd_loctext_setup("tandry_logout_confirmation_explainer",
                    "Your data will be available if you log back into this account on any device.");
  LOCTEXT->sort_key_default = "run_summary";
  skd_loctext_setup("run_summary_header", "Run Summary",
                    "The header at the top of the Run Summary UI, summoned by the menu icon in "
                    "the top right of the screen.");
  LOCTEXT->sort_key_default = "mainmenu";
  skd_loctext_setup("stats_visualizer_header", "Stats Visualizer", mainmenu_note);
  skd_loctext_setup(
      "mainmenu_follow_beg", "Want to know when our next game comes out? Follow us on Steam!",
      "This appears on the main menu on Steam if you've been playing for a least an hour.");
  skd_loctext_setup(
      "mainmenu_button_follow", "FOLLOW",
      "This is the text on the button to open the browser and follow the studio on Steam.");
  LOCTEXT->sort_key_default = "saves_manager_ui";
  skd_loctext_setup("save_manager_header", "Save Manager", save_manager_note);
  skd_loctext_setup("save_manager_not_signed_in", "You're not signed in!", save_manager_note);
  skd_loctext_setup("save_manager_tandry_signin_explanation",
                    "Sign in to Tandry to sync your save to our cloud! Cloud saving keeps your "
                    "save backed up safely and syncs it across devices on any platform.",
                    save_manager_note);
  skd_loctext_setup("button_save_manager_sign_in", "Sign In", save_manager_note);
  skd_loctext_setup("save_manager_signed_in", "You're signed in!", save_manager_note);
  skd_loctext_setup("save_manager_your_tandry_id", "Your Tandry ID: @{tandry_id}",
                    save_manager_note);
  skd_loctext_setup("button_save_manager_swap_profile", "Switch Tandry Profile", save_manager_note);
  skd_loctext_setup("save_manager_my_save_header", "My Save", save_manager_note);
  skd_loctext_setup("save_manager_sync_frequency_explanation",
                    "Your save syncs automatically every few minutes as you play.",
                    save_manager_note);
  skd_loctext_setup("save_manager_offline", "CANNOT SYNC - CURRENTLY OFFLINE", save_manager_note);
  skd_loctext_setup("save_manager_other_saves_header", "Other Saves", save_manager_note);
  skd_loctext_setup("save_manager_collectibles_earned", "Collectibles: {earned}",
                    save_manager_note);
  skd_loctext_setup(
      "save_manager_time_played", "{time_text} Played",
      "This appears within a save in the Save Manager UI to convey how much playtime is on a given "
      "save. The text will be auto-populated using our localized time text fields. In English, it "
      "will look like this as an example: '1d 3h Played'");
  skd_loctext_setup("button_save_manager_copy", "Copy to Mine", save_manager_note);
  skd_loctext_setup("save_manager_copy_confirmation_header", "Copy save?", save_manager_note);
  skd_loctext_setup("save_manager_copy_confirmation_body",
                    "This will replace your current save with the contents of the save you are "
                    "copying, and it cannot be undone.",
                    save_manager_note);
  skd_loctext_setup("save_manager_copy_confirmation_yes", "Replace my save!", save_manager_note);
  skd_loctext_setup("save_manager_synced", "Synced!", save_manager_note);
  skd_loctext_setup("button_save_manager_sync_now", "Sync Now", save_manager_note);
  skd_loctext_setup("save_manager_sync_please_wait", "Please wait a moment before syncing again.",
                    save_manager_note);
  skd_loctext_setup("save_manager_sign_in_to_sync", "Sign in to Sync", save_manager_note);
  skd_loctext_setup(
      "save_manager_time_since_sync",
      string_replace("{0} Played Since Last Sync", "{0}", keyword_variable("{playtime_text}")),
      "This appears next to your save in the Save Manager UI to convey how much "
      "playtime has elapsed since your save was last synced to Tandry.");
  LOCTEXT->sort_key_default = "settings";
  skd_loctext_setup("button_credits", "CREDITS", "The button that opens the credits.");
  LOCTEXT->sort_key_default = "run_end_ui";
  skd_loctext_setup("button_lets_start_over", "LET'S START OVER!",
                    "A button on the screen shown when a run ends.");
  LOCTEXT->sort_key_default = "collectibles";
  skd_loctext_setup("collectible_undiscovered", "Undiscovered", collectibles_note);
  skd_loctext_setup("collectible_dice_explanation",
                    "Reaching Collectible benchmarks unlocks powerful BOONS!", collectibles_note);
  skd_loctext_setup("collectible_trinket_silver_explanation",
                    "Earn a Silver Star for this Trinket by using it to beat Round {round_number}!",
                    collectibles_note);
  skd_loctext_setup("collectible_trinket_gold_explanation",
                    "Earn a Gold Star for this Trinket by using it to beat Round {round_number}!",
                    collectibles_note);
  skd_loctext_setup("collectible_relic_silver_explanation",
                    "Earn a Silver Star for this Relic by using it to beat Round {round_number}!",
                    collectibles_note);
  skd_loctext_setup("collectible_relic_gold_explanation",
                    "Earn a Gold Star for this Relic by using it to beat Round {round_number}!",
                    collectibles_note);
  skd_loctext_setup("collectible_dude_silver_explanation",
                    "Earn a Silver Star for this Dude by beating Round {round_number} with at "
                    "least {num_zuvov_required} of them on your team!",
                    collectibles_note);
  skd_loctext_setup("collectible_dude_gold_explanation",
                    "Earn a Gold Star for this Dude by beating Round {round_number} with at least "
                    "{num_zuvov_required} of them on your team!",
                    collectibles_note);
  skd_loctext_setup(
      "collectible_trinket_mastery_explanation",
      "You've earned a Gold Star for this Trinket by using it to beat Round {round_number}!",
      collectibles_note);
  skd_loctext_setup(
      "collectible_relic_mastery_explanation",
      "You've earned a Gold Star for this Relic by using it to beat Round {round_number}!",
      collectibles_note);
  skd_loctext_setup("collectible_dude_mastery_explanation",
                    "You've earned a Gold Star for this Dude by beating Round {round_number} with "
                    "at least {num_zuvov_required} of them on your team!",
                    collectibles_note);
  skd_loctext_setup("collectibles_unknown_description", "Dude... like... what even IS this???",
                    collectibles_note);
  skd_loctext_setup("collectibles_unknown_label", "???", collectibles_note);
  skd_loctext_setup("collectibles_item_stats_header", "Stats", collectibles_note);
  skd_loctext_setup("collectibles_item_stat_best_run", "Best Run", collectibles_note);
  skd_loctext_setup("collectibles_item_stat_rounds_played", "Rounds Played", collectibles_note);
  LOCTEXT->sort_key_default = "trinkets";
  skd_loctext_setup("trinkets_header", "Trinkets", "The header of the Trinkets list.");
  LOCTEXT->sort_key_default = "business_dude";
  skd_loctext_setup("business_dude_header", "The \"Business\" Dude Arrives!", business_note);
  skd_loctext_setup(
      "business_dude_intro",
      "DUDE! You've got a real SWEET pile o' cash there. Lucky for you, I got a \"business\" "
      "opportunity that's TOTALLY legal! What type of business, you ask? MONEY! THAT'S WHAT!",
      business_note);
  skd_loctext_setup("business_dude_investment",
                    "I can DOUBLE your investment in just {num_rounds} rounds!", business_note);
  skd_loctext_setup("business_dude_question", "What do you say, friendo? Wanna make some MONEY?",
                    business_note);
  skd_loctext_setup("business_dude_coward_package", "Coward Package", business_note);
  skd_loctext_setup("business_dude_baller_package", "Baller Package", business_note);
  skd_loctext_setup("business_dude_invested", "You invested!", business_note);
  skd_loctext_setup("business_dude_investment_stat", "Investment", business_note);
  skd_loctext_setup("business_dude_return_stat", "Return", business_note);
  skd_loctext_setup("business_dude_invest", "INVEST", business_note);
  skd_loctext_setup("business_dude_good_choice", "Good choice!", business_note);
  skd_loctext_setup("business_dude_all_right", "All right...", business_note);
  skd_loctext_setup("business_dude_invested_header", "You Invested", business_note);
  skd_loctext_setup("business_dude_see_you", "See you in {num_rounds} rounds!", business_note);
  skd_loctext_setup("business_dude_your_cut", "Your Cut", business_note);
  skd_loctext_setup("business_dude_investment_paid_off", "Your investment paid off!",
                    business_note);
  LOCTEXT->sort_key_default = "buff_inspector";
  skd_loctext_setup("buff_inspector_buffs", "BUFFS", inspector_note);
  skd_loctext_setup("buff_inspector_temp_hp", "TEMPORARY HEALTH", inspector_note);
  LOCTEXT->sort_key_default = "_glossary";
  skd_loctext_setup("glossary_title", "Rediv",
                    "This is the name of the Glossary. Since everything is dude-themed, we called "
                    "it the Rediv (Dude + Codex).");
  LOCTEXT->sort_key_default = "cloud_saving";
  skd_loctext_setup("cloud_incompatible_header", "Incompatible Cloud Save",
                    "The header of the window shown when the cloud save comes from a newer "
                    "version of the game than this one.");
  skd_loctext_setup(
      "cloud_incompatible_body",
      "Your save in the Tandry cloud was played on a device with a higher version of the game and "
      "cannot be loaded by this version. For now, you will be swapped to the Tandry Guest profile "
      "on this device. Once you update the game on this device, you can swap back to your normal "
      "Tandry profile and continue playing your cloud save.",
      "The message of the window shown when the cloud save comes from a newer version of the "
      "game than this one.");
  skd_loctext_setup("cloud_incompatible_button_fine", "FINE!",
                    "The button that closes the window about a cloud save from a newer version "
                    "and switches to the Guest profile.");
  skd_loctext_setup("cloud_alert_updated", "Cloud Save Updated",
                    "The header of the window shown when another device has updated the cloud "
                    "save while the player is in the game.");
  skd_loctext_setup("cloud_alert_updated_body",
                    "Another device has updated your cloud save. We need to reload your game to "
                    "get your save up to date with the cloud save data.",
                    "The message of the window shown when another device has updated the cloud "
                    "save while the player is in the game.");
  skd_loctext_setup("cloud_alert_button_reload", "Let's reload!",
                    "The button of the window about an updated cloud save; it reloads the game "
                    "with the cloud save.");
  skd_loctext_setup("save_copied_infostream", "Successfully copied save.", cloud_note);
  skd_loctext_setup("tandry_signin_prompt_header", "DID YOU KNOW?", cloud_note);
  skd_loctext_setup(
      "tandry_signin_prompt_body",
      "Skirmada has a cross-platform cloud syncing system called Tandry! Signing in to Tandry will "
      "keep your save safely backed up in our cloud, and it will let you continue playing the same "
      "save on any device, regardless of platform. Do you want to sign in?",
      cloud_note);
  skd_loctext_setup("tandry_signin_prompt_button_yes", "Let's do it!", cloud_note);
}

}  // namespace

void init_skd_loctext() {
  register_general_sections();
  loctext_set_sort_key("time_display");
  skd_loctext_setup("time_display_seconds", "{seconds}s");
  skd_loctext_setup("time_display_minutes", "{minutes}m {seconds}s");
  skd_loctext_setup("time_display_minutes_only", "{minutes}m");
  skd_loctext_setup("time_display_hours", "{hours}h {minutes}m");
  skd_loctext_setup("time_display_hours_only", "{hours}h");
  skd_loctext_setup("time_display_days", "{days}d {hours}h {minutes}m");
  skd_loctext_setup("time_display_days_only", "{days}d");
  skd_loctext_setup("popup_miss", "Miss!",
                    "This is the text shown when a combatant's attack misses during combat.");
  skd_loctext_setup("popup_evade", "Evade!",
                    "This is the text shown when a combatant successfully evades an attack.");

  LOCTEXT->sort_key_default = "confirmation";
  skd_loctext_setup("confirmation_new_run_header", "BEGIN ANEW?",
                    "The header of the dialog that asks before a run in progress is abandoned.");
  skd_loctext_setup("confirmation_new_run_message",
                    "You have a run already in progress. Do you want to abandon your current run "
                    "to start a new one? Any Collectibles you earned in this run will be "
                    "preserved.",
                    "The message of the dialog that asks before a run in progress is abandoned.");
  init_back_action_loctext();
  LOCTEXT->sort_key_default = "buttons";
  skd_loctext_setup("button_nevermind", "Nevermind!",
                    "A button that closes a dialog and changes nothing.");
  skd_loctext_setup("button_scrap_it_new_run", "Scrap it! New run!",
                    "A button that abandons the run in progress and starts a new one.");
  skd_loctext_setup("button_continue", "CONTINUE", "A button that moves on to the next screen.");
  skd_loctext_setup("button_choose", "CHOOSE",
                    "This is the text that appears on various UIs where the player has several "
                    "choices to make. It appears under each option for them to choose from.");
  skd_loctext_setup("enrage_timer_tooltip",
                    string_replace("Enemies gain a stacking {variables|damage|percent} {0} every "
                                   "{variables|interval} seconds.",
                                   "{0}", keyword_stat("damage")),
                    "The tooltip of the enrage timer shown during battles on the second and third "
                    "tier.");
  init_wrappers_loctext();
  init_mainmenu_buttons_loctext();
  init_run_end_collectibles_loctext();
  init_collectible_state_loctext();
  init_new_run_loctext();
  init_best_runs_loctext();
  init_unlocks_loctext();
  init_user_transition_loctext();
  init_saves_manager_loctext();
  init_settings_ui_loctext();
  init_progress_reset_loctext();
  init_input_rebind_loctext();
  init_xbox_gamepad_init_loctext();

  LOCTEXT->sort_key_default = "ranch";
  const char* stat_note =
      "This appears in the Ranch sidebar if you have a relic or bonus that grants a certain "
      "amount of a stat.";
  skd_loctext_setup("ranch_sidebar_single_stat", "+{percent} {stat_name}", stat_note);
  skd_loctext_setup("ranch_sidebar_double_stat",
                    "+{percent} {stat_name} and +{percent_secondary} {secondary_stat_name}",
                    stat_note);
  skd_loctext_setup("ranch_sidebar_double_stat_same",
                    "+{percent} {stat_name} and {secondary_stat_name}",
                    "This appears in the Ranch sidebar if you have a relic or bonus that grants "
                    "the same boost to two different stats.");

  init_ranch_hub_loctext();
  init_merchant_loctext();
  init_scavenger_loctext();
  init_smuggler_loctext();
  init_dude_trainer_loctext();
  init_promoter_loctext();
  init_food_dude_loctext();
  init_reordering_tutorial_loctext();
  init_dude_juice_tutorial_loctext();
  init_trinket_manager_loctext();
  init_trinket_chooser_loctext();
  LOCTEXT->sort_key_default = "flyer";
  init_flyer_loctext();
  init_scoreboard_loctext();
  init_round_end_screens_loctext();
  init_relic_chooser_loctext();
  init_relic_source_loctext();
  init_run_map_loctext();
  init_tier_selector_loctext();
  init_toddler_style_loctext();

  // The ensemble screen.
  LOCTEXT->sort_key_default = "ensemble_ui";
  skd_loctext_setup("ensemble_ui_header", "ZUVOV! ASSEMBLE!",
                    "The header of the Ensemble screen, where the player pre-posts Flyers before "
                    "an Ensemble run.");
  skd_loctext_setup("ensemble_ui_your_team", "Your Team",
                    "The heading over the row of Flyers the player chose on the Ensemble screen.");
  skd_loctext_setup("ensemble_ui_instructions",
                    "Choose Flyers to post. Empty slots will be filled by posting Flyers during "
                    "the Run.");
  skd_loctext_setup("ensemble_ui_button_begin", "BEGIN!",
                    "The button on the Ensemble screen that starts the run with the chosen "
                    "Flyers.");
  skd_loctext_setup("ensemble_ui_button_reset", "RESET",
                    "The button on the Ensemble screen that removes every chosen Flyer.");
  skd_loctext_setup("ensemble_ui_button_post", "POST",
                    "The button under a Dude Type's Flyer on the Ensemble screen that adds it to "
                    "the team.");
  skd_loctext_setup("ensemble_ui_button_remove", "REMOVE",
                    "The button under a chosen Dude Type's Flyer on the Ensemble screen that "
                    "takes it out of the team.");
  skd_loctext_setup("ensemble_ui_flyer_lock_popup", "Unlocked via reaching Collectible benchmarks!",
                    "Shown when the player clicks a locked Flyer slot on the Ensemble screen.");
  skd_loctext_setup("ensemble_ui_undiscovered_dude",
                    "Can't pre-post Flyers for undiscovered Dude Types!",
                    "Shown when the player clicks a Dude Type on the Ensemble screen that they "
                    "have not discovered yet.");

  // The texts of the settings' values.
  LOCTEXT->sort_key_default = "settings";
  const char* value_note = "A choice of a setting, shown beside the setting's name.";
  for (const auto& [key, text] : {std::pair{"svt_ui_scale_normal", "Normal"},
                                  {"svt_ui_scale_large", "Large"},
                                  {"svt_windowed_mode", "Borderless Window"},
                                  {"svt_windowed_max", "Maximized Window"},
                                  {"svt_windowed_border", "Windowed Mode"},
                                  {"svt_fullscreen", "Fullscreen"},
                                  {"svt_resolution_automatic", "Automatic"},
                                  {"svt_resolution_sd", "SD (720p)"},
                                  {"svt_resolution_hd", "HD (1080p)"},
                                  {"svt_resolution_1440p", "QHD (1440p)"},
                                  {"svt_resolution_4k", "4K (2160p)"},
                                  {"svt_pointy", "Pointy"},
                                  {"svt_round", "Round"},
                                  {"svt_teddybears", "Teddy Bears"},
                                  {"svt_toddlers", "Toddlers"},
                                  {"svt_rarely", "Rarely"},
                                  {"svt_intermittent", "Intermittent"},
                                  {"svt_always", "Always"}}) {
    const char* note = toddler_style_value_note(key);
    skd_loctext_setup(key, text, note ? note : value_note);
  }
  // The fills count positions from 1 and search after a position: a wrong answer here would
  // misplace every filled text, so start-up stops on it.
  const double next = string_pos_next("A", "A234567A9", 2);
  assert(next == 8, "Expected 8 but got", next);
}

}  // namespace skirmada
