/*
 * Registers English texts and their translator notes at start-up. A constant table holds the
 * general texts; a loop sets the current section in LOCTEXT->sort_key_default, takes the English
 * from the row or builds it, and hands key, English and note to skd_loctext_setup.
 * init_skd_loctext runs that loop first, then calls the text inits of single features, and ends
 * with a check of the search function that text filling relies on. The current section is shared
 * state that outlives each step, so the order of the calls matters for texts that do not set a
 * section themselves.
 */
#include "src/text/skd_loctext_table.h"

#include <string>
#include <string_view>

#include "engine/core/strings.h"
#include "src/core/log/assertions.h"
#include "src/input/actions/input_rebind.h"
#include "src/input/gamepad/o_xbox_gamepad_init.h"
#include "src/items/relics/relic_chooser.h"
#include "src/items/trinkets/trinket_manager.h"
#include "src/meta/unlockables.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/knockout_report.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_shop.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/smuggler_dude.h"
#include "src/run/run_map_texts.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/new_run_ui.h"
#include "src/settings/ui/settings_ui.h"
#include "src/startup/wrappers.h"
#include "src/text/glossary.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/text/skd_loctext_fill.h"

namespace skirmada {

using namespace engine;

namespace {

// One row of the general table: its section, key, English text and translator note. A null
// English text is built when the row is registered; a null note registers none.
struct GeneralText {
  // Written to LOCTEXT->sort_key_default before the row is registered, so it is the section
  // current while skd_loctext_setup runs. It is not part of the key: the row "round_number" of
  // "ui_general" is registered as plain "round_number". Since each row carries its section, a row
  // may stand anywhere in the table without falling into its neighbour's section.
  const char* section;
  // The name handed to skd_loctext_setup, and the one by which other code asks for the text, as
  // skd_loctext_phrases.h does with "ranch_sidebar_single_stat". Renaming a key here means
  // changing its users too. built_english compares it as well, so the rows with null English
  // depend on its exact spelling.
  const char* key;
  // Null in just two rows, "save_manager_time_since_sync" and "enrage_timer_tooltip", whose text
  // is put together from function results at run time. Elsewhere it points to a string literal,
  // which lives as long as the program, so nothing here is owned or freed. Names in braces are
  // slots for values: keep their spelling when rewording a text, since the code that fills it
  // supplies the values by name.
  const char* english;
  // Meant for translators, not for players. Null is a normal case, as in the rows of
  // "time_display", and register_general_texts turns it into undefined. It is independent of null
  // English: both rows whose English is built do carry a note.
  const char* note;
};

// Shared by "button_nice" and "button_sweet". "button_dude" and "button_hmm_k" are cheerful
// confirmations too but carry notes of their own, so rewording this one leaves them as they are.
constexpr const char* kCheerNote = "A cheerful button that closes a popup.";
// Shared by the "svt_" rows except "svt_teddybears" and "svt_toddlers", whose own notes explain
// that one replaces the other. The texts that use it are short and say little by themselves: the
// note is what tells a translator that "Round" is a choice in the settings here and not the round
// of a run, the sense the word has in "round_header".
constexpr const char* kSettingValueNote = "A choice of a setting, shown beside the setting's name.";
// Six rows of "ranch_errors" use it. The messages about the Business Dude and the Smuggler Dude
// have notes that describe their own situation, so a change here does not reach them. It suits a
// new row only if the message comes from pressing Fight while a visitor waits.
constexpr const char* kFightRefusalNote =
    "A toast shown when the Fight button is pressed while a visitor waits.";
// Shared within "collectibles" by the star and mastery explanations, the texts for unknown items
// and the item stats, among others. The bars, their labels and the headings of the relic groups
// have notes of their own. The star and mastery explanations hold {round_number}, and those for a
// Dude also {num_zuvov_required}; a translation has to keep these slots although the note does not
// mention them.
constexpr const char* kCollectiblesNote =
    "A text of the Collectibles, shown in the collection and in item tooltips.";
// One note for the header, the message and the button of a single dialog, so that a translator
// sees the three as one unit. The button needs it most: "Lock it!" alone does not tell that the
// thing locked is a best run.
constexpr const char* kLockNote = "The dialog that asks before a best run is locked on the board.";
// Kept apart from the lock note because the two dialogs are worded almost alike and do opposite
// things: locking keeps a run from being pushed off the page, unlocking allows it again. The three
// unlock rows have to use this one, or the translator would be told the reverse.
constexpr const char* kUnlockNote = "The dialog that asks before a locked best run is unlocked.";
// Covers "ranch_dude_count_singular" and "ranch_dude_count_plural". The conscious count comes
// first and the total second: with 3 of 5 conscious, the plural row reads 3/5 Zarav. The pair does
// not follow plural_get_suffix, which returns "" for a count of one in languages such as English:
// the table has "_singular" and no plain "ranch_dude_count", so these keys cannot be made by
// adding that suffix to a base key.
constexpr const char* kDudeCountNote =
    "The count of conscious and all dudes above the Ranch's roster.";
// Used by both rows of "buff_inspector". The capitals are part of the English text itself, and the
// note explains that the words are headings.
constexpr const char* kInspectorNote =
    "A heading of the buff inspector, which lists the buffs of a fighter.";
// The general note of "cloud_saving", used for the message about a copied save and for the three
// texts of the sign-in prompt. Rows whose moment matters to the wording, such as the window about
// an incompatible save or the dialog about the guest's save, say in their own notes when they
// appear.
constexpr const char* kCloudNote = "A text about Tandry cloud saving.";
// Used by the rows of "saves_manager_ui" except two. "save_manager_time_played" and
// "save_manager_time_since_sync" contain a playtime, and their own notes explain what that time
// measures, which this general note would leave open.
constexpr const char* kSaveManagerNote =
    "A text of the Save Manager, where the player sees their save and the saves of their Tandry "
    "account and syncs them.";
constexpr const char* kStatBoostNote =
    "This appears in the Ranch sidebar if you have a relic or bonus that grants a certain amount "
    "of a stat.";

// A compile-time constant, so it is ready whenever register_general_texts runs. Neighbouring
// literals are joined without a space, which is why a piece that breaks between words ends in one.
// Two keys may have equal English, as "button_dismiss_window" and "button_dismiss" do, so each can
// be translated for its own place. The teddy bear names show the plural scheme: the base key and
// its "_plural", "_few" and "_many" forms match plural_get_suffix, so a Russian count of 22 (22 %
// 10 = 2, 22 % 100 = 22) leads to "enemy_teddybear_name_few".
constexpr GeneralText GENERAL_TEXTS[] = {
    {"ui_general", "button_dismiss_window", "DISMISS",
     "This is the text for the button that dismisses a popup window that isn't associated with a "
     "person."},
    {"ui_general", "button_dismiss", "DISMISS", "The button that sends a Ranch visitor away."},
    {"ui_general", "button_nice", "NICE!", kCheerNote},
    {"ui_general", "button_dude", "DUDE!", "A generic enthusiastic confirmation button."},
    {"ui_general", "button_sweet", "SWEET!", kCheerNote},
    {"ui_general", "button_nevermind", "Nevermind!",
     "A button that closes a dialog and changes nothing."},
    {"ui_general", "round_number", "Round {round_number}",
     "This is the text that displays the current round number."},
    {"ui_general", "round_header", "ROUND",
     "This is displayed above the round number in some interfaces as a header."},
    {"ui_general", "button_ooh_yeah", "OOOH YEAH!",
     "A button after a won run's collectibles that goes on to the rewards."},
    {"ui_general", "button_continue", "CONTINUE", "A button that moves on to the next screen."},
    {"ui_general", "button_choose", "CHOOSE",
     "This is the text that appears on various UIs where the player has several choices to make. "
     "It appears under each option for them to choose from."},
    {"ui_general", "button_nah", "Nah.",
     "This is the text that appears on various UIs where the player can choose a 'no' option. It's "
     "purposely casual in tone."},
    {"ui_general", "button_hmm_k", "Hmmm... K.",
     "This is a generic tongue-in-cheek confirmation button for when something good happens."},
    {"tandry", "report_bug_prompt",
     "This will open your browser and take you to our Cribnote, where you can report issues and "
     "give feedback.",
     nullptr},
    {"tandry", "tandry_logout_confirmation_explainer",
     "Your data will be available if you log back into this account on any device.", nullptr},
    {"time_display", "time_display_seconds", "{seconds}s", nullptr},
    {"time_display", "time_display_minutes", "{minutes}m {seconds}s", nullptr},
    {"time_display", "time_display_minutes_only", "{minutes}m", nullptr},
    {"time_display", "time_display_hours", "{hours}h {minutes}m", nullptr},
    {"time_display", "time_display_hours_only", "{hours}h", nullptr},
    {"time_display", "time_display_days", "{days}d {hours}h {minutes}m", nullptr},
    {"time_display", "time_display_days_only", "{days}d", nullptr},
    {"run_summary", "run_summary_header", "Run Summary",
     "The header at the top of the Run Summary UI, summoned by the menu icon in the top right of "
     "the screen."},
    {"run_summary", "last_battle_header", "LAST BATTLE",
     "This is the header that appears over the scoreboard from your last battle, which you can "
     "summon any time before your next battle through the Run Summary page."},
    {"mainmenu", "button_main_menu", "MAIN MENU", "A button that goes to the main menu."},
    {"mainmenu", "button_new_run", "NEW RUN", "The main menu's button that starts a new run."},
    {"mainmenu", "button_continue_run", "CONTINUE RUN",
     "The main menu's large button that goes back into the run in progress."},
    {"mainmenu", "confirmation_new_run_header", "BEGIN ANEW?",
     "The header of the dialog that asks before a run in progress is abandoned."},
    {"mainmenu", "confirmation_new_run_message",
     "You have a run already in progress. Do you want to abandon your current run to start a new "
     "one? Any Collectibles you earned in this run will be preserved.",
     "The message of the dialog that asks before a run in progress is abandoned."},
    {"mainmenu", "button_scrap_it_new_run", "Scrap it! New run!",
     "A button that abandons the run in progress and starts a new one."},
    {"mainmenu", "stats_visualizer_header", "Stats Visualizer", "A text of the main menu."},
    {"mainmenu", "mainmenu_follow_beg",
     "Want to know when our next game comes out? Follow us on Steam!",
     "This appears on the main menu on Steam if you've been playing for a least an hour."},
    {"mainmenu", "mainmenu_button_follow", "FOLLOW",
     "This is the text on the button to open the browser and follow the studio on Steam."},
    {"steam", "steam_not_init_header", "We got a Steam problem!",
     "Header of the notice shown when the game was not started through Steam."},
    {"steam", "steam_not_init_body",
     "By not booting up the game through Steam, you will be playing a different save file than "
     "when booting the game through Steam, and you won't have access to certain features like "
     "Steam Achievements or Steam Cloud. We recommend booting the game through Steam to ensure no "
     "data is lost.",
     "Body of the notice shown when the game was not started through Steam."},
    {"steam", "steam_not_init_button", "Oh... I SEE!",
     "The button that closes the notice about the game not started through Steam."},
    {"things_changed_confirmation", "things_changed_header", "Something's different...",
     "The header of the dialog that offers a guest with a save of an old version to start over."},
    {"things_changed_confirmation", "things_changed_body",
     "The game has been updated, and A LOT has changed. We suggest starting a new save from "
     "scratch to more easily familiarize yourself with all that has changed. Would you like to "
     "delete your save data and start fresh?",
     nullptr},
    {"things_changed_confirmation", "button_keep_save", "I'll keep my save.", nullptr},
    {"reset_progress", "button_reset_save_confirm", "Delete my save!", nullptr},
    {"reset_progress", "button_reset_progress", "RESET PROGRESS",
     "Appears on the button in the settings UI that lets you clear your save progress."},
    {"reset_progress", "progress_reset_popup", "All save progress has been reset.",
     "The toast after all local save progress was reset."},
    {"reset_progress", "progress_reset_failure_offline",
     "Cannot clear cloud-synced progress while offline.",
     "A toast when the player is signed in but the service cannot be reached."},
    {"reset_progress", "progress_reset_confirm_header", "Start Over?",
     "The header of the dialog that asks before all save progress is deleted."},
    {"reset_progress", "progress_reset_confirm_body",
     "This will permanently delete your save data, including your current run, Collectibles, and "
     "Best Runs. Progress toward achievements will not be reset. Are you sure you want to do this?",
     "The body of the dialog that asks before all save progress is deleted."},
    {"saves_manager_ui", "save_manager_header", "Save Manager", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_not_signed_in", "You're not signed in!", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_tandry_signin_explanation",
     "Sign in to Tandry to sync your save to our cloud! Cloud saving keeps your save backed up "
     "safely and syncs it across devices on any platform.",
     kSaveManagerNote},
    {"saves_manager_ui", "button_save_manager_sign_in", "Sign In", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_signed_in", "You're signed in!", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_your_tandry_id", "Your Tandry ID: @{tandry_id}",
     kSaveManagerNote},
    {"saves_manager_ui", "button_save_manager_swap_profile", "Switch Tandry Profile",
     kSaveManagerNote},
    {"saves_manager_ui", "save_manager_my_save_header", "My Save", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_sync_frequency_explanation",
     "Your save syncs automatically every few minutes as you play.", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_offline", "CANNOT SYNC - CURRENTLY OFFLINE",
     kSaveManagerNote},
    {"saves_manager_ui", "save_manager_other_saves_header", "Other Saves", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_collectibles_earned", "Collectibles: {earned}",
     kSaveManagerNote},
    {"saves_manager_ui", "save_manager_time_played", "{time_text} Played",
     "This appears within a save in the Save Manager UI to convey how much playtime is on a given "
     "save. The text will be auto-populated using our localized time text fields. In English, it "
     "will look like this as an example: '1d 3h Played'"},
    {"saves_manager_ui", "button_save_manager_copy", "Copy to Mine", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_copy_confirmation_header", "Copy save?", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_copy_confirmation_body",
     "This will replace your current save with the contents of the save you are copying, and it "
     "cannot be undone.",
     kSaveManagerNote},
    {"saves_manager_ui", "save_manager_copy_confirmation_yes", "Replace my save!",
     kSaveManagerNote},
    {"saves_manager_ui", "save_manager_synced", "Synced!", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_time_since_sync", nullptr,
     "This appears next to your save in the Save Manager UI to convey how much playtime has "
     "elapsed since your save was last synced to Tandry."},
    {"saves_manager_ui", "button_save_manager_sync_now", "Sync Now", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_sync_please_wait",
     "Please wait a moment before syncing again.", kSaveManagerNote},
    {"saves_manager_ui", "save_manager_sign_in_to_sync", "Sign in to Sync", kSaveManagerNote},
    {"settings", "settings_header", "Settings",
     "The header that displays at the top of the Settings page."},
    {"settings", "svt_windowed_mode", "Borderless Window", kSettingValueNote},
    {"settings", "svt_windowed_max", "Maximized Window", kSettingValueNote},
    {"settings", "svt_windowed_border", "Windowed Mode", kSettingValueNote},
    {"settings", "svt_fullscreen", "Fullscreen", kSettingValueNote},
    {"settings", "svt_ui_scale_normal", "Normal", kSettingValueNote},
    {"settings", "svt_ui_scale_large", "Large", kSettingValueNote},
    {"settings", "svt_teddybears", "Teddy Bears",
     "The name of the setting value for swapping Toddlers with Teddy Bears."},
    {"settings", "svt_toddlers", "Toddlers",
     "The name of the setting value for showing Toddlers normally instead of replacing them with "
     "Teddy Bears."},
    {"settings", "enemy_teddybear_name", "Teddy Bear",
     "Name of the an enemy type in singular form."},
    {"settings", "enemy_teddybear_name_plural", "Teddy Bears",
     "'Other' (plural) name of the enemy type: Teddy Bear"},
    {"settings", "enemy_teddybear_name_few", "Teddy Bears",
     "The name of a type of enemy, used when discussing a few enemies of this type (for languages "
     "that differentiate this)."},
    {"settings", "enemy_teddybear_name_many", "Teddy Bears",
     "The name of a type of enemy, used when discussing many enemies of this type (for languages "
     "that differentiate this)."},
    {"settings", "svt_rarely", "Rarely", kSettingValueNote},
    {"settings", "svt_always", "Always", kSettingValueNote},
    {"settings", "svt_intermittent", "Intermittent", kSettingValueNote},
    {"settings", "svt_pointy", "Pointy", kSettingValueNote},
    {"settings", "svt_round", "Round", kSettingValueNote},
    {"settings", "svt_resolution_automatic", "Automatic", kSettingValueNote},
    {"settings", "svt_resolution_sd", "SD (720p)", kSettingValueNote},
    {"settings", "svt_resolution_hd", "HD (1080p)", kSettingValueNote},
    {"settings", "svt_resolution_1440p", "QHD (1440p)", kSettingValueNote},
    {"settings", "svt_resolution_4k", "4K (2160p)", kSettingValueNote},
    {"settings", "button_credits", "CREDITS", "Appears on the Credits button in the Settings UI."},
    {"run_end_ui", "loss_ui_header", "WE RAN OUTTA ZUVOV!", "The header of the loss screen."},
    {"run_end_ui", "button_go_again", "LET'S GO AGAIN!",
     "A button after a lost run that starts choosing a new run."},
    {"run_end_ui", "loss_collectibles_header", "COLLECTIBLES EARNED",
     "The header of the screen that shows the collectibles earned in a run."},
    {"run_end_ui", "loss_ui_nice_try", "Nice Try!", "The loss screen's consolation."},
    {"run_end_ui", "button_view_collectibles", "VIEW COLLECTIBLES",
     "The loss screen's button that shows the run's collectible changes."},
    {"run_end_ui", "button_lets_start_over", "LET'S START OVER!",
     "A button on the screen shown when a run ends."},
    {"ranch_errors", "ranch_error_collect_profits", "Collect your profits!",
     "This is the message shown when the player tries to leave the ranch without collecting their "
     "profits from the Business Dude."},
    {"ranch_errors", "ranch_error_cant_fight_business",
     "Can't fight during \"business\" negotiations!",
     "This is the message shown when the player tries to start a run while the Business Dude is "
     "present negotiating a deal."},
    {"ranch_errors", "ranch_error_dont_forget_trained_zuvov", "Don't forget your trained Zarav!",
     kFightRefusalNote},
    {"ranch_errors", "ranch_error_dont_be_rude", "Don't be rude! The Dude Whisperer is here!",
     kFightRefusalNote},
    {"ranch_errors", "ranch_error_cant_fight_shopping", "Can't fight while shopping!",
     kFightRefusalNote},
    {"ranch_errors", "ranch_error_hungry", "Wait! Aren't ya HUNGRY?", kFightRefusalNote},
    {"ranch_errors", "ranch_error_promoter_prize", "Pick your prize, champ!", kFightRefusalNote},
    {"ranch_errors", "ranch_error_promoter", "You backin' out?", kFightRefusalNote},
    {"ranch_errors", "ranch_error_smuggler", "Hey! I'm smugglin' here!",
     "This error message shows if you attempt to start a match while the Smuggler Dude is asking "
     "if you want to take up his offer."},
    {"ranch_errors", "ranch_error_smuggler_prize", "Hey! Pick a Relic first!",
     "This error message shows if you attempt to start a match while the Smuggler Dude is offering "
     "you one of the Relics he brought back."},
    {"collectibles", "collections_discovered_bar",
     "Discover Collectibles by acquiring them during a run!",
     "How the collection's discoveries are earned, beside their bar."},
    {"collectibles", "collections_silver_bar",
     "Earn Silver Stars for Relics and Trinkets by beating Round {relic_round_number} with them, "
     "and for Zarav by beating Round {dude_round_number} with at least {num_zuvov_required} on "
     "your team.",
     "How a tier's silver stars are earned, beside their bar."},
    {"collectibles", "collections_gold_bar",
     "Earn Gold Stars for Relics and Trinkets by beating Round {relic_round_number} with them, and "
     "for Zarav by beating Round {dude_round_number} with at least {num_zuvov_required} on your "
     "team.",
     "How a tier's gold stars are earned, beside their bar."},
    {"collectibles", "collectible_undiscovered", "Undiscovered", kCollectiblesNote},
    {"collectibles", "collectible_dice_explanation",
     "Reaching Collectible benchmarks unlocks powerful BOONS!", kCollectiblesNote},
    {"collectibles", "collectible_trinket_silver_explanation",
     "Earn a Silver Star for this Trinket by using it to beat Round {round_number}!",
     kCollectiblesNote},
    {"collectibles", "collectible_trinket_gold_explanation",
     "Earn a Gold Star for this Trinket by using it to beat Round {round_number}!",
     kCollectiblesNote},
    {"collectibles", "collectible_relic_silver_explanation",
     "Earn a Silver Star for this Relic by using it to beat Round {round_number}!",
     kCollectiblesNote},
    {"collectibles", "collectible_relic_gold_explanation",
     "Earn a Gold Star for this Relic by using it to beat Round {round_number}!",
     kCollectiblesNote},
    {"collectibles", "collectible_dude_silver_explanation",
     "Earn a Silver Star for this Dude by beating Round {round_number} with at least "
     "{num_zuvov_required} of them on your team!",
     kCollectiblesNote},
    {"collectibles", "collectible_dude_gold_explanation",
     "Earn a Gold Star for this Dude by beating Round {round_number} with at least "
     "{num_zuvov_required} of them on your team!",
     kCollectiblesNote},
    {"collectibles", "collectible_trinket_mastery_explanation",
     "You've earned a Gold Star for this Trinket by using it to beat Round {round_number}!",
     kCollectiblesNote},
    {"collectibles", "collectible_relic_mastery_explanation",
     "You've earned a Gold Star for this Relic by using it to beat Round {round_number}!",
     kCollectiblesNote},
    {"collectibles", "collectible_dude_mastery_explanation",
     "You've earned a Gold Star for this Dude by beating Round {round_number} with at least "
     "{num_zuvov_required} of them on your team!",
     kCollectiblesNote},
    {"collectibles", "collectibles_my_collection_header", "MY COLLECTION",
     "The main menu's button that opens the collection."},
    {"collectibles", "collectibles_discovered_label", "Discoveries",
     "The label of the bar that counts the collectibles discovered."},
    {"collectibles", "collectibles_silver_label", "Silver Stars",
     "The label of the bar that counts the silver stars of a tier."},
    {"collectibles", "collectibles_gold_label", "Gold Stars",
     "The label of the bar that counts the gold stars of a tier."},
    {"collectibles", "collectibles_unknown_description", "Dude... like... what even IS this???",
     kCollectiblesNote},
    {"collectibles", "collectibles_unknown_label", "???", kCollectiblesNote},
    {"collectibles", "collectibles_item_stats_header", "Stats", kCollectiblesNote},
    {"collectibles", "collectibles_item_stat_best_run", "Best Run", kCollectiblesNote},
    {"collectibles", "collectibles_item_stat_rounds_played", "Rounds Played", kCollectiblesNote},
    {"collectibles", "collectibles_universal_relics", "Universal Relics",
     "The heading of the relics that any roster can find."},
    {"collectibles", "collectibles_promoter_relics", "Promoter Relics",
     "The heading of the relics won from the promoter."},
    {"relics", "relic_source_promoter", "Promoter Relic",
     "Shown on the badge of a relic won in a Promoter fight, when hovered."},
    {"relics", "relic_source_dude_type", "{dude_type_name} Relic",
     "If a relic belongs to a Dude Type, his icon will be in the top-left corner of its image in "
     "its tooltip, and mousing over that icon will pop up this text. For example, 'Ninja Dude "
     "Relic'."},
    {"relics", "relic_source_dude_family", "{dude_family_name} Relic",
     "Shown on the badge of a relic that belongs to a family of Dudes, when hovered; the name is "
     "the family's full name. For example: Warrior Family Relic."},
    {"trinkets", "trinkets_header", "Trinkets", "The header of the Trinkets list."},
    {"trinkets", "trinket_not_bound", "No Trinket is bound to this Dude Type.",
     "A notice shown when the empty trinket slot of a dude type is clicked."},
    {"trinkets", "trinket_stash_header", "You found a Trinket Stash!",
     "The header of the screen that offers trinkets after a boss victory."},
    {"trinkets", "trinket_stash_description",
     "Bind a Trinket to a Dude Type for the rest of the run!",
     "The instruction under the trinket stash's header."},
    {"scoreboard", "sb_attack", "Attack",
     "This is the label on the scoreboard for damage being dealt by attacking."},
    {"scoreboard", "sb_block", "Block",
     "This is the label on the scoreboard for damage being prevented by blocking."},
    {"best_runs", "best_runs_header", "BEST RUNS",
     "The main menu's button that shows the best runs recorded."},
    {"best_runs", "best_runs_version_explanation",
     "As the game changes, runs from older versions lose relevance. Out-of-date runs will fall off "
     "your Best Runs board over time.",
     "The tooltip of the version line between best runs of different versions."},
    {"best_runs", "best_run_lock_confirmation_header", "Lock this run?", kLockNote},
    {"best_runs", "best_run_lock_confirmation_message",
     "Locking this run will prevent it from being pushed off the bottom of your Best Runs page by "
     "better runs.",
     kLockNote},
    {"best_runs", "bset_run_lock_confirmation_button", "Lock it!", kLockNote},
    {"best_runs", "best_run_unlock_confirmation_header", "Unlock this run?", kUnlockNote},
    {"best_runs", "best_run_unlock_confirmation_message",
     "Unlocking this run will allow it to be pushed off the bottom of your Best Runs page by "
     "better runs.",
     kUnlockNote},
    {"best_runs", "best_run_unlock_confirmation_button", "Unlock it!", kUnlockNote},
    {"business_dude", "business_dude_header", "The \"Business\" Dude Arrives!",
     "This is the header for when the Business Dude appears to offer you investments."},
    {"business_dude", "business_dude_intro",
     "DUDE! You've got a real SWEET pile o' cash there. Lucky for you, I got a \"business\" "
     "opportunity that's TOTALLY legal! What type of business, you ask? MONEY! THAT'S WHAT!",
     "This is the introduction text for the Business Dude."},
    {"business_dude", "business_dude_investment",
     "I can DOUBLE your investment in just {num_rounds} rounds!",
     "This is the text for the Business Dude offering to double your investment."},
    {"business_dude", "business_dude_question", "What do you say, friendo? Wanna make some MONEY?",
     "This is the question the Business Dude asks the player at the end of the intro."},
    {"business_dude", "business_dude_coward_package", "Coward Package",
     "This is the title for the Coward Package investment option, where players invest half their "
     "money."},
    {"business_dude", "business_dude_baller_package", "Baller Package",
     "This is the title for the Baller Package investment option, where players invest all of "
     "their money."},
    {"business_dude", "business_dude_invested", "You invested!",
     "This is the text shown on the hover tooltip that shows your investment and return from the "
     "Business Dude."},
    {"business_dude", "business_dude_investment_stat", "Investment",
     "This is the text that shows what your current investment is with the Business Dude."},
    {"business_dude", "business_dude_return_stat", "Return",
     "This is the text that shows what your return on your investment will be."},
    {"business_dude", "business_dude_invest", "INVEST", "This is the text for the invest button."},
    {"business_dude", "business_dude_good_choice", "Good choice!",
     "This is the text shown when the player chooses to invest all of their money with the "
     "Business Dude."},
    {"business_dude", "business_dude_all_right", "All right...",
     "This is the text shown when the player invests only half of their money, which is "
     "disappointing for the Business Dude."},
    {"business_dude", "business_dude_invested_header", "You Invested",
     "This is the header text shown when the player has made an investment with the Business Dude, "
     "shown above the cash amount."},
    {"business_dude", "business_dude_see_you", "See you in {num_rounds} rounds!",
     "This is the text shown to indicate when the player will see the Business Dude again after "
     "making an investment."},
    {"business_dude", "business_dude_your_cut", "Your Cut",
     "This is the text shown to indicate the player's share of the investment return."},
    {"business_dude", "business_dude_investment_paid_off", "Your investment paid off!",
     "This is the text shown when the player's investment with the Business Dude has paid off."},
    {"tiers", "tier_number", "Tier {tier_number}", "The name of a difficulty tier."},
    {"tiers", "enrage_timer_tooltip", nullptr,
     "This is shown as the tooltip for the enrage timer that appears during gameplay in Tier 2 and "
     "Tier 3. They gain 10% damage every 20 or 10 seconds."},
    {"tiers", "tier_dude_error", "Requires a Gold Star for this Dude Type in the prior Tier.",
     "Shown when the player presses a Dude Type that the chosen difficulty tier does not allow "
     "yet."},
    {"tiers", "tier_dude_unavailable", "Not available in this Game Mode.",
     "Shown when the player presses a Dude Type that the chosen game mode does not allow."},
    {"tiers", "tier_dude_undiscovered", "This Dude Type is available, but... WHAT IS IT?",
     "Shown when the player presses a Dude Type that is allowed but that they have never "
     "discovered."},
    {"tiers", "tier_gold_star_desc", "Earn Gold Stars by beating round {variables|round_number}!",
     "The first line describing a difficulty tier: the round to beat for its Gold Stars."},
    {"tiers", "tier_no_modifiers", "A standard run with no special modifiers.",
     "Describes a difficulty tier that changes no rules."},
    {"tiers", "tier_available_zuvov_header", "Available Zarav",
     "Header over the Dude Types a run on the chosen difficulty tier can use."},
    {"tiers", "tier_error_all_dude_types",
     "Acquire Gold Stars with all 5 Dude Types in the prior Tier first!",
     "Shown when a daily or rematch run cannot be played on the chosen tier."},
    {"tiers", "tier_error_not_enough_dude_types",
     "Acquire Gold Stars with at least 5 Dude Types in the prior Tier first!",
     "Shown when a run cannot be played on the chosen tier yet."},
    {"popup_text", "popup_evade", "Evade!",
     "This is the text shown when a combatant successfully evades an attack."},
    {"popup_text", "popup_miss", "Miss!",
     "This is the text shown when a combatant's attack misses during combat."},
    {"confirmations", "confirmation_quit_game", "QUIT GAME?",
     "The header of the dialog that asks before the game is closed."},
    {"confirmations", "confirmation_quit_game_message",
     "Your Zarav will be sad if you leave, but one day... they'll understand.",
     "The message of the dialog that asks before the game is closed."},
    {"confirmations", "confirmation_quit_game_button_bye", "BYE!",
     "The button of the quit dialog that closes the game."},
    {"dude_recruitment_reward", "dude_recruitment_multiple", "Your Flyers attracted some Zarav!",
     "The header of the recruitment screen when it offers the round's recruits."},
    {"dude_recruitment_reward", "dude_recruitment_single", "A Dude responded to your Flyer!",
     "The header of the recruitment screen on a round where a flyer was posted."},
    {"dude_recruitment_reward", "button_recruit_dude", "RECRUIT",
     "The button under an offered dude that takes it into the roster, free."},
    {"ranch", "ranch_button_fight", "FIGHT!", "The button of a matchup that starts it."},
    {"ranch", "ranch_dude_count_singular", "{num_conscious_zuvov}/{num_total_zuvov} Dude",
     kDudeCountNote},
    {"ranch", "ranch_dude_count_plural", "{num_conscious_zuvov}/{num_total_zuvov} Zarav",
     kDudeCountNote},
    {"ranch", "ranch_sidebar_single_stat", "+{percent} {stat_name}", kStatBoostNote},
    {"ranch", "ranch_sidebar_double_stat",
     "+{percent} {stat_name} and +{percent_secondary} {secondary_stat_name}", kStatBoostNote},
    {"ranch", "ranch_sidebar_double_stat_same", "+{percent} {stat_name} and {secondary_stat_name}",
     "This appears in the Ranch sidebar if you have a relic or bonus that grants the same boost to "
     "two different stats."},
    {"ranch", "ranch_modifier_singular", "Modifier",
     "The header over the arena modifier of the round's boss fight."},
    {"ranch", "ranch_modifier_two", "Modifiers",
     "The header over the arena modifiers of the round's boss fight."},
    {"buff_inspector", "buff_inspector_buffs", "BUFFS", kInspectorNote},
    {"buff_inspector", "buff_inspector_temp_hp", "TEMPORARY HEALTH", kInspectorNote},
    {"dude_juice_tutorial", "dude_juice_tutorial_header", "IT'S DUDE JUICE TIME!",
     "This is the header text for the Dude Juice tutorial popup."},
    {"dude_juice_tutorial", "dude_juice_tutorial_message",
     "Some of your Zarav got knocked out! They will recover on their own after a few rounds, but "
     "you can use Dude Juice to revive them instantly. Give it a try!",
     "This is the message text for the Dude Juice tutorial popup."},
    {"dude_juice_tutorial", "dude_juice_combat_header", "Quick! Save your Zarav!",
     "This appears as a header for a tutorial popup that appears during combat if you have Dude "
     "Juice available and need to rescue your Zarav before you lose."},
    {"dude_juice_tutorial", "dude_juice_combat_body",
     "Dude Juice can revive Unconscious Zarav during battle. It will revive fewer Zarav this way, "
     "but it can save your run in a pinch. Give it a try!",
     "This tutorail text appears if you have Dude Juice available to use and are about to lose. "
     "The goal is to explain to players that they can use Dude Juice to recover from a match that "
     "they would otherwise lose."},
    {"ensemble_ui", "ensemble_ui_header", "ZUVOV! ASSEMBLE!",
     "The header of the Ensemble screen, where the player pre-posts Flyers before an Ensemble "
     "run."},
    {"ensemble_ui", "ensemble_ui_your_team", "Your Team",
     "The heading over the row of Flyers the player chose on the Ensemble screen."},
    {"ensemble_ui", "ensemble_ui_instructions",
     "Choose Flyers to post. Empty slots will be filled by posting Flyers during the Run.",
     nullptr},
    {"ensemble_ui", "ensemble_ui_button_begin", "BEGIN!",
     "The button on the Ensemble screen that starts the run with the chosen Flyers."},
    {"ensemble_ui", "ensemble_ui_button_reset", "RESET",
     "The button on the Ensemble screen that removes every chosen Flyer."},
    {"ensemble_ui", "ensemble_ui_button_post", "POST",
     "The button under a Dude Type's Flyer on the Ensemble screen that adds it to the team."},
    {"ensemble_ui", "ensemble_ui_button_remove", "REMOVE",
     "The button under a chosen Dude Type's Flyer on the Ensemble screen that takes it out of the "
     "team."},
    {"ensemble_ui", "ensemble_ui_flyer_lock_popup", "Unlocked via reaching Collectible benchmarks!",
     "Shown when the player clicks a locked Flyer slot on the Ensemble screen."},
    {"ensemble_ui", "ensemble_ui_undiscovered_dude",
     "Can't pre-post Flyers for undiscovered Dude Types!",
     "Shown when the player clicks a Dude Type on the Ensemble screen that they have not "
     "discovered yet."},
    {"reordering_tutorial", "roster_reordering_tutorial_header", "ROSTER REORDERING",
     "This is the header text for the Roster Reordering tutorial popup."},
    {"reordering_tutorial", "roster_reordering_tutorial_message",
     "You can reorder your Roster by clicking and holding on a Dude Type and then dragging it to a "
     "new slot. Give it a try!",
     "This is the message text for the Roster Reordering tutorial popup."},
    {"victory_ui", "victory_ui_header", "VICTORY!", "The header of the victory screen."},
    {"victory_ui", "victory_ui_earnings", "Earned ${payout_amount}",
     "What the won battle paid, on the victory screen."},
    {"victory_ui", "victory_button_claim_reward", "Claim Reward!",
     "The victory screen's button that goes on to the rewards."},
    {"victory_ui", "end_scoreboard_total", "Total",
     "This is the label for the total score on the end-of-round scoreboard."},
    {"victory_ui", "end_scoreboard_per_dude_scores", "Per-Dude Scores",
     "This is the label for the checkbox that switches the scoreboard to show per-dude scores."},
    {"victory_ui", "scoreboard_miss", "Miss",
     "This is the entry on the scoreboard for damage prevented caused by an opponent missing its "
     "attack."},
    {"found_consumables", "found_consumables_header", "You found some crap!",
     "The header of the screen that shows the consumables found after a victory."},
    {"found_consumables", "found_consumables_confirm_button", "Dude. NICE!",
     "The button that closes the screen of the consumables found."},
    {"random_free_dude", "free_regular_dude_header", "A Regular Dude wandered into your Ranch!",
     "The header of the screen that gives a free regular dude after a victory."},
    {"random_free_dude", "free_regular_dude_button", "A Free Dude? SWEET.",
     "The button that takes the free regular dude into the roster."},
    {"_glossary", "glossary_title", "Rediv",
     "This is the name of the Glossary. Since everything is dude-themed, we called it the Rediv "
     "(Dude + Codex)."},
    {"cloud_saving", "cloud_incompatible_header", "Incompatible Cloud Save",
     "The header of the window shown when the cloud save comes from a newer version of the game "
     "than this one."},
    {"cloud_saving", "cloud_incompatible_body",
     "Your save in the Tandry cloud was played on a device with a higher version of the game and "
     "cannot be loaded by this version. For now, you will be swapped to the Tandry Guest profile "
     "on this device. Once you update the game on this device, you can swap back to your normal "
     "Tandry profile and continue playing your cloud save.",
     "The message of the window shown when the cloud save comes from a newer version of the game "
     "than this one."},
    {"cloud_saving", "cloud_incompatible_button_fine", "FINE!",
     "The button that closes the window about a cloud save from a newer version and switches to "
     "the Guest profile."},
    {"cloud_saving", "cloud_alert_updated", "Cloud Save Updated",
     "The header of the window shown when another device has updated the cloud save while the "
     "player is in the game."},
    {"cloud_saving", "cloud_alert_updated_body",
     "Another device has updated your cloud save. We need to reload your game to get your save up "
     "to date with the cloud save data.",
     "The message of the window shown when another device has updated the cloud save while the "
     "player is in the game."},
    {"cloud_saving", "cloud_alert_button_reload", "Let's reload!",
     "The button of the window about an updated cloud save; it reloads the game with the cloud "
     "save."},
    {"cloud_saving", "save_copied_infostream", "Successfully copied save.", kCloudNote},
    {"cloud_saving", "guest_claim_header", "Copy Guest Save Data?",
     "The header of the dialog that offers a newly signed-in player the guest's save."},
    {"cloud_saving", "guest_claim_body",
     "Since this is your first time logging in, do you want to copy the existing save data from "
     "the Guest profile to your new profile? You can also do this later in the Cloud Saves UI if "
     "you choose.",
     "The body of the dialog that offers a newly signed-in player the guest's save."},
    {"cloud_saving", "guest_claim_button_no", "Nah. I'll start fresh!",
     "Keeps the signed-in player's own save."},
    {"cloud_saving", "guest_claim_button_yes", "Copy it!",
     "Copies the guest's save to the signed-in player."},
    {"cloud_saving", "tandry_signin_prompt_header", "DID YOU KNOW?", kCloudNote},
    {"cloud_saving", "tandry_signin_prompt_body",
     "Skirmada has a cross-platform cloud syncing system called Tandry! Signing in to Tandry will "
     "keep your save safely backed up in our cloud, and it will let you continue playing the same "
     "save on any device, regardless of platform. Do you want to sign in?",
     kCloudNote},
    {"cloud_saving", "tandry_signin_prompt_button_yes", "Let's do it!", kCloudNote},
    {"cloud_saving", "cloudsave_delete_error",
     "Server error: Could not delete cloud save. Please try again later.",
     "A toast when the service could not delete the cloud save."},
    {"victory_emperor_dude", "victory_emperor_header", "THE EMPEROR DUDE SPEAKETH!",
     "The header of the screen shown when the run's tier is won."},
    {"victory_emperor_dude", "victory_emperor_t1",
     "DUDE! That was WILD. I wonder if your Zarav would be able to take down a Vevizodaz? I guess "
     "we'll find out in Tier 2...",
     "The Emperor Dude's line when tier 1 is won and tier 2 is unlocked."},
    {"victory_emperor_dude", "victory_emperor_t1_no_t2",
     "DUDE! That was some SERIOUS Dude Ranching. With enough practice, your Zarav might even take "
     "down a Vevizodaz. Once you get a few more Gold Stars, I suppose we'll find out.",
     "The Emperor Dude's line when tier 1 is won and tier 2 is still locked."},
    {"victory_emperor_dude", "victory_gold_stars_tip",
     "Tip: Earn Gold Stars with 5 Dude Types to advance to Tier 2 and fight even crazier "
     "opponents!",
     "The tip under the Emperor Dude's line while tier 2 is still locked."},
    {"victory_emperor_dude", "victory_emperor_t2",
     "WHOA. You killed that... pede. I wonder if your Zarav could make it to the end of Tier 3 and "
     "take down... well... I can't bear to speak of it. I just hope you make it in time before "
     "that THING ends us all.",
     "The Emperor Dude's line when tier 2 is won."},
    {"victory_emperor_dude", "victory_emperor_t3",
     "I CAN'T BELIEVE IT. The Vozezer's reign of terror has ended! The Book of the Zarav tells us "
     "that the death of a Vozezer completes the Eternal Cycle of the Daredador. It IS a cycle, "
     "though, so there's always another Vozezer waiting to take over. But until that happens... "
     "LET'S PARTY, ZUVOV!",
     "The Emperor Dude's line when tier 3 is won."},
    {"victory_emperor_dude", "victory_endless_query",
     "Do you want to continue this run in Endless mode?",
     "The question of the tier victory screen."},
    {"victory_emperor_dude", "victory_endless_no_collectibles",
     "Note: Endless Mode doesn't grant credit toward Collectibles.",
     "The note under the question of the tier victory screen."},
    {"victory_emperor_dude", "button_victory_end", "END RUN",
     "The tier victory screen's button that ends the run."},
};

// The two English texts that hold markup made from the glossary when they are registered.
std::string built_english(std::string_view key) {
  // The std::string_view parameter makes this a comparison of characters; two const char* would be
  // compared by address. One test is enough because the function is called just for rows with null
  // English: there are two, and the other one takes the return below. A further row with null
  // English needs a branch of its own here, since any key that is not matched gets the enrage
  // timer's sentence.
  if (key == "save_manager_time_since_sync") {
    // "{0}" only marks the place for the result of keyword_variable and is gone once this call
    // returns. "{playtime_text}" is a slot of another kind: it is handed to keyword_variable as
    // text, because the playtime is not known at registration and has to be supplied when the line
    // is filled.
    return string_replace("{0} Played Since Last Sync", "{0}", keyword_variable("{playtime_text}"));
  }
  // Serves "enrage_timer_tooltip". Only "{0}" is replaced here, by the result of keyword_stat for
  // damage. The search text includes both braces, so {variables|damage|percent} and
  // {variables|interval} do not match and go into the registered text as they stand, to be filled
  // later. With the values from the row's note, 10% and 20 seconds, the filled line tells of a
  // stacking 10% followed by the damage keyword, every 20 seconds.
  return string_replace(
      "Enemies gain a stacking {variables|damage|percent} {0} every {variables|interval} seconds.",
      "{0}", keyword_stat("damage"));
}

// Registers the rows in table order. LOCTEXT is dereferenced for each row, so it has to exist
// before the call, and the two built texts call the glossary's keyword functions, which have to be
// usable by then. The section is not put back at the end: the one of the last row,
// "victory_emperor_dude", is left as the current section for whatever is registered next.
void register_general_texts() {
  // The range comes from the array itself, so a new row is picked up without a count to update,
  // and the reference avoids copying the four pointers of each row.
  for (const GeneralText& row : GENERAL_TEXTS) {
    // Has to come before skd_loctext_setup, which is given no section as an argument and so
    // depends on this shared field. Set after the call, it would file the first row of each
    // section under the section before it: "report_bug_prompt" would land in "ui_general" instead
    // of "tandry". It is set for each row, even when the section stays the same, so the loop needs
    // no test for a change of section.
    LOCTEXT->sort_key_default = row.section;
    // The pointer has to be tested before it is used, since making a std::string from a null
    // pointer is undefined behaviour. The test is for null and not for emptiness, so a row asks
    // for built English only with nullptr. The local string gives both cases one type and keeps
    // the text alive through the call below.
    const std::string english = row.english ? std::string(row.english) : built_english(row.key);
    // A null note has to become undefined here, so that no Value is made from a null pointer. The
    // explicit Value around the note gives the conditional an engine value on that side too,
    // instead of a bare C string. "time_display_seconds" is thus passed with undefined, and
    // "round_number" with its sentence.
    skd_loctext_setup(row.key, english, row.note ? Value(row.note) : undefined);
  }
}

}  // namespace

// Expects LOCTEXT and the glossary's keyword functions to be ready. The steps depend on each other
// through the current section: general texts first, then the feature inits, then four inits whose
// change of section is undone. A new init that sets its own section fits among the feature inits,
// but not between two that share one; an init that sets none files its texts under whatever
// section the call before it left. Nothing is returned, so a failure of the final check shows only
// through the assertion.
void init_skd_loctext() {
  // Sets the section for each row, so it does not depend on the one current at entry. The calls
  // after it start out with the table's last section current, and an init that registers texts
  // without setting its own would add them there.
  register_general_texts();
  // The features' own texts, each init in its section; the flyer and Revive Report texts stay in
  // the Dude Whisperer's.
  init_promoter_loctext();
  init_food_dude_loctext();
  init_smuggler_loctext();
  // Has to stay directly before the next two calls, because the flyer and Revive Report texts go
  // into the section this init leaves current. An init with a section of its own, placed in
  // between, would draw those texts into its section.
  init_dude_trainer_loctext();
  // Relies on the section left by init_dude_trainer_loctext and has to leave it unchanged, since
  // init_knockout_report_loctext relies on it in turn.
  init_flyer_loctext();
  // The last call that shares the Dude Whisperer's section. Placed after init_run_map_loctext
  // instead, it would file its texts with those of the run map.
  init_knockout_report_loctext();
  init_run_map_loctext();
  init_merchant_loctext();
  init_relic_chooser_loctext();
  init_new_run_loctext();
  init_scavenger_loctext();
  init_trinket_manager_loctext();
  // The section current after this call is the one saved next and restored further down. Adding a
  // feature init after it, or moving this one, changes which section stays current when
  // init_skd_loctext returns.
  init_unlocks_loctext();
  // The texts of the offline notice, the settings' controls heading, the key bindings and the
  // console start prompt, each in a section of its own; the section current after them is the
  // one they found.
  const Value section = LOCTEXT->sort_key_default;
  // Starts the group that runs between saving and restoring the section. The save has to come
  // before this call, or it would keep a section of this group instead of the one found. An init
  // whose section should not stay current afterwards belongs inside this group.
  init_wrappers_loctext();
  init_settings_ui_loctext();
  init_input_rebind_loctext();
  init_xbox_gamepad_init_loctext();
  // Without this, the section of the last of the four inits would stay current, and a text
  // registered later without setting a section would be filed there. The value put back is the
  // section left after init_unlocks_loctext, not the one from before init_skd_loctext was called:
  // the changes made by the general table and the feature inits remain.
  LOCTEXT->sort_key_default = section;
  // The fills count positions from 1 and search after a position: a wrong answer here would
  // misplace every filled text, so start-up stops on it.
  const double next = string_pos_next("A", "A234567A9", 2);
  // In "A234567A9" each digit shows its own position counted from 1, and the letters stand at 1
  // and 8. A search that starts from 2 has to pass over the first A and report 8. Counting from 0
  // would give 7, and ignoring the start position would give 1, so both mistakes are caught.
  // Position 2 holds no A, so the check does not show whether the start position itself is
  // searched. The comparison with == is exact, since a double holds small whole numbers without
  // rounding.
  assert(next == 8, "Expected 8 but got", next);
}

}  // namespace skirmada
