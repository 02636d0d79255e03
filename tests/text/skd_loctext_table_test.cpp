// The game's text table as the real start-up leaves it: every general text in its section, with
// its note and in its place in the key list, the features' texts after them in their sections,
// and no key registered twice with another record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "tests/startup/fresh_launch.h"

using namespace engine;
using namespace skirmada;

namespace {

// A note of our own wording: the row must carry one, whatever it says.
constexpr const char* kOwn = "(own)";
// No note: the row's description is empty.
constexpr const char* kNone = nullptr;

// One expected row of the general table. The first test reads each row and compares it with the
// live table: the key must exist, sit at its place in the key list, carry the sort key made from
// its section, and have the expected English text and note. A text that is added, moved or
// reworded in the game needs the same change here.
struct GeneralRow {
  // Also used in failure messages, and the key of row 0 is the anchor from which the other
  // positions are measured.
  const char* key;
  // The part of the sort key before the slash: "ui_general" with the key "button_nah" must give
  // "ui_general/button_nah".
  const char* section;
  const char* english;  // nullptr: built from glossary markup at registration
  // Use the constants and not a fresh "(own)" literal: the test compares pointers, and a separate
  // literal may have another address, in which case it would be taken as the exact note to expect.
  const char* note;     // kOwn, kNone or the note word for word
  // An offset from the first general text and not an index into the whole key list, so texts
  // registered ahead of the general ones don't disturb it. Rows run from 0 to 242 without gaps;
  // one inserted in the middle means renumbering those after it.
  int place;            // among the general texts, from 0
};

// Every row of the general table, in registration order.
const GeneralRow GENERAL_ROWS[] = {
    {"button_dismiss_window", "ui_general", "DISMISS",
     "This is the text for the button that dismisses a popup window that isn't associated with a "
     "person.",
     0},
    {"button_dismiss", "ui_general", "DISMISS", kOwn, 1},
    {"button_nice", "ui_general", "NICE!", kOwn, 2},
    {"button_dude", "ui_general", "DUDE!", kOwn, 3},
    {"button_sweet", "ui_general", "SWEET!", kOwn, 4},
    {"button_nevermind", "ui_general", "Nevermind!", kOwn, 5},
    {"round_number", "ui_general", "Round {round_number}", kOwn, 6},
    {"round_header", "ui_general", "ROUND",
     "This is displayed above the round number in some interfaces as a header.", 7},
    {"button_ooh_yeah", "ui_general", "OOOH YEAH!", kOwn, 8},
    {"button_continue", "ui_general", "CONTINUE", kOwn, 9},
    {"button_choose", "ui_general", "CHOOSE",
     "This is the text that appears on various UIs where the player has several choices to make. "
     "It appears under each option for them to choose from.",
     10},
    {"button_nah", "ui_general", "Nah.",
     "This is the text that appears on various UIs where the player can choose a 'no' option. It's "
     "purposely casual in tone.",
     11},
    {"button_hmm_k", "ui_general", "Hmmm... K.",
     "This is a generic tongue-in-cheek confirmation button for when something good happens.", 12},
    {"report_bug_prompt", "tandry",
     "This will open your browser and take you to our Cribnote, where you can report issues and "
     "give feedback.",
     kNone, 13},
    {"tandry_logout_confirmation_explainer", "tandry",
     "Your data will be available if you log back into this account on any device.", kNone, 14},
    {"time_display_seconds", "time_display", "{seconds}s", kNone, 15},
    {"time_display_minutes", "time_display", "{minutes}m {seconds}s", kNone, 16},
    {"time_display_minutes_only", "time_display", "{minutes}m", kNone, 17},
    {"time_display_hours", "time_display", "{hours}h {minutes}m", kNone, 18},
    {"time_display_hours_only", "time_display", "{hours}h", kNone, 19},
    {"time_display_days", "time_display", "{days}d {hours}h {minutes}m", kNone, 20},
    {"time_display_days_only", "time_display", "{days}d", kNone, 21},
    {"run_summary_header", "run_summary", "Run Summary", kOwn, 22},
    {"last_battle_header", "run_summary", "LAST BATTLE",
     "This is the header that appears over the scoreboard from your last battle, which you can "
     "summon any time before your next battle through the Run Summary page.",
     23},
    {"button_main_menu", "mainmenu", "MAIN MENU", kOwn, 24},
    {"button_new_run", "mainmenu", "NEW RUN", kOwn, 25},
    {"button_continue_run", "mainmenu", "CONTINUE RUN", kOwn, 26},
    {"confirmation_new_run_header", "mainmenu", "BEGIN ANEW?", kOwn, 27},
    {"confirmation_new_run_message", "mainmenu",
     "You have a run already in progress. Do you want to abandon your current run to start a new "
     "one? Any Collectibles you earned in this run will be preserved.",
     kOwn, 28},
    {"button_scrap_it_new_run", "mainmenu", "Scrap it! New run!", kOwn, 29},
    {"stats_visualizer_header", "mainmenu", "Stats Visualizer", kOwn, 30},
    {"mainmenu_follow_beg", "mainmenu",
     "Want to know when our next game comes out? Follow us on Steam!",
     "This appears on the main menu on Steam if you've been playing for a least an hour.", 31},
    {"mainmenu_button_follow", "mainmenu", "FOLLOW",
     "This is the text on the button to open the browser and follow the studio on Steam.", 32},
    {"steam_not_init_header", "steam", "We got a Steam problem!", kOwn, 33},
    {"steam_not_init_body", "steam",
     "By not booting up the game through Steam, you will be playing a different save file than "
     "when booting the game through Steam, and you won't have access to certain features like "
     "Steam Achievements or Steam Cloud. We recommend booting the game through Steam to ensure no "
     "data is lost.",
     kOwn, 34},
    {"steam_not_init_button", "steam", "Oh... I SEE!", kOwn, 35},
    {"things_changed_header", "things_changed_confirmation", "Something's different...", kOwn, 36},
    {"things_changed_body", "things_changed_confirmation",
     "The game has been updated, and A LOT has changed. We suggest starting a new save from "
     "scratch to more easily familiarize yourself with all that has changed. Would you like to "
     "delete your save data and start fresh?",
     kNone, 37},
    {"button_keep_save", "things_changed_confirmation", "I'll keep my save.", kNone, 38},
    {"button_reset_save_confirm", "reset_progress", "Delete my save!", kNone, 39},
    {"button_reset_progress", "reset_progress", "RESET PROGRESS",
     "Appears on the button in the settings UI that lets you clear your save progress.", 40},
    {"progress_reset_popup", "reset_progress", "All save progress has been reset.", kOwn, 41},
    {"progress_reset_failure_offline", "reset_progress",
     "Cannot clear cloud-synced progress while offline.", kOwn, 42},
    {"progress_reset_confirm_header", "reset_progress", "Start Over?", kOwn, 43},
    {"progress_reset_confirm_body", "reset_progress",
     "This will permanently delete your save data, including your current run, Collectibles, and "
     "Best Runs. Progress toward achievements will not be reset. Are you sure you want to do this?",
     kOwn, 44},
    {"save_manager_header", "saves_manager_ui", "Save Manager", kOwn, 45},
    {"save_manager_not_signed_in", "saves_manager_ui", "You're not signed in!", kOwn, 46},
    {"save_manager_tandry_signin_explanation", "saves_manager_ui",
     "Sign in to Tandry to sync your save to our cloud! Cloud saving keeps your save backed up "
     "safely and syncs it across devices on any platform.",
     kOwn, 47},
    {"button_save_manager_sign_in", "saves_manager_ui", "Sign In", kOwn, 48},
    {"save_manager_signed_in", "saves_manager_ui", "You're signed in!", kOwn, 49},
    {"save_manager_your_tandry_id", "saves_manager_ui", "Your Tandry ID: @{tandry_id}", kOwn, 50},
    {"button_save_manager_swap_profile", "saves_manager_ui", "Switch Tandry Profile", kOwn, 51},
    {"save_manager_my_save_header", "saves_manager_ui", "My Save", kOwn, 52},
    {"save_manager_sync_frequency_explanation", "saves_manager_ui",
     "Your save syncs automatically every few minutes as you play.", kOwn, 53},
    {"save_manager_offline", "saves_manager_ui", "CANNOT SYNC - CURRENTLY OFFLINE", kOwn, 54},
    {"save_manager_other_saves_header", "saves_manager_ui", "Other Saves", kOwn, 55},
    {"save_manager_collectibles_earned", "saves_manager_ui", "Collectibles: {earned}", kOwn, 56},
    {"save_manager_time_played", "saves_manager_ui", "{time_text} Played",
     "This appears within a save in the Save Manager UI to convey how much playtime is on a given "
     "save. The text will be auto-populated using our localized time text fields. In English, it "
     "will look like this as an example: '1d 3h Played'",
     57},
    {"button_save_manager_copy", "saves_manager_ui", "Copy to Mine", kOwn, 58},
    {"save_manager_copy_confirmation_header", "saves_manager_ui", "Copy save?", kOwn, 59},
    {"save_manager_copy_confirmation_body", "saves_manager_ui",
     "This will replace your current save with the contents of the save you are copying, and it "
     "cannot be undone.",
     kOwn, 60},
    {"save_manager_copy_confirmation_yes", "saves_manager_ui", "Replace my save!", kOwn, 61},
    {"save_manager_synced", "saves_manager_ui", "Synced!", kOwn, 62},
    {"save_manager_time_since_sync", "saves_manager_ui", nullptr,
     "This appears next to your save in the Save Manager UI to convey how much playtime has "
     "elapsed since your save was last synced to Tandry.",
     63},
    {"button_save_manager_sync_now", "saves_manager_ui", "Sync Now", kOwn, 64},
    {"save_manager_sync_please_wait", "saves_manager_ui",
     "Please wait a moment before syncing again.", kOwn, 65},
    {"save_manager_sign_in_to_sync", "saves_manager_ui", "Sign in to Sync", kOwn, 66},
    {"settings_header", "settings", "Settings",
     "The header that displays at the top of the Settings page.", 67},
    {"svt_windowed_mode", "settings", "Borderless Window", kOwn, 68},
    {"svt_windowed_max", "settings", "Maximized Window", kOwn, 69},
    {"svt_windowed_border", "settings", "Windowed Mode", kOwn, 70},
    {"svt_fullscreen", "settings", "Fullscreen", kOwn, 71},
    {"svt_ui_scale_normal", "settings", "Normal", kOwn, 72},
    {"svt_ui_scale_large", "settings", "Large", kOwn, 73},
    {"svt_teddybears", "settings", "Teddy Bears",
     "The name of the setting value for swapping Toddlers with Teddy Bears.", 74},
    {"svt_toddlers", "settings", "Toddlers",
     "The name of the setting value for showing Toddlers normally instead of replacing them with "
     "Teddy Bears.",
     75},
    {"enemy_teddybear_name", "settings", "Teddy Bear",
     "Name of the an enemy type in singular form.", 76},
    {"enemy_teddybear_name_plural", "settings", "Teddy Bears",
     "'Other' (plural) name of the enemy type: Teddy Bear", 77},
    {"enemy_teddybear_name_few", "settings", "Teddy Bears",
     "The name of a type of enemy, used when discussing a few enemies of this type (for languages "
     "that differentiate this).",
     78},
    {"enemy_teddybear_name_many", "settings", "Teddy Bears",
     "The name of a type of enemy, used when discussing many enemies of this type (for languages "
     "that differentiate this).",
     79},
    {"svt_rarely", "settings", "Rarely", kOwn, 80},
    {"svt_always", "settings", "Always", kOwn, 81},
    {"svt_intermittent", "settings", "Intermittent", kOwn, 82},
    {"svt_pointy", "settings", "Pointy", kOwn, 83},
    {"svt_round", "settings", "Round", kOwn, 84},
    {"svt_resolution_automatic", "settings", "Automatic", kOwn, 85},
    {"svt_resolution_sd", "settings", "SD (720p)", kOwn, 86},
    {"svt_resolution_hd", "settings", "HD (1080p)", kOwn, 87},
    {"svt_resolution_1440p", "settings", "QHD (1440p)", kOwn, 88},
    {"svt_resolution_4k", "settings", "4K (2160p)", kOwn, 89},
    {"button_credits", "settings", "CREDITS", "Appears on the Credits button in the Settings UI.",
     90},
    {"loss_ui_header", "run_end_ui", "WE RAN OUTTA ZUVOV!", kOwn, 91},
    {"button_go_again", "run_end_ui", "LET'S GO AGAIN!", kOwn, 92},
    {"loss_collectibles_header", "run_end_ui", "COLLECTIBLES EARNED", kOwn, 93},
    {"loss_ui_nice_try", "run_end_ui", "Nice Try!", kOwn, 94},
    {"button_view_collectibles", "run_end_ui", "VIEW COLLECTIBLES", kOwn, 95},
    {"button_lets_start_over", "run_end_ui", "LET'S START OVER!", kOwn, 96},
    {"ranch_error_collect_profits", "ranch_errors", "Collect your profits!",
     "This is the message shown when the player tries to leave the ranch without collecting their "
     "profits from the Business Dude.",
     97},
    {"ranch_error_cant_fight_business", "ranch_errors",
     "Can't fight during \"business\" negotiations!",
     "This is the message shown when the player tries to start a run while the Business Dude is "
     "present negotiating a deal.",
     98},
    {"ranch_error_dont_forget_trained_zuvov", "ranch_errors", "Don't forget your trained Zarav!",
     kOwn, 99},
    {"ranch_error_dont_be_rude", "ranch_errors", "Don't be rude! The Dude Whisperer is here!", kOwn,
     100},
    {"ranch_error_cant_fight_shopping", "ranch_errors", "Can't fight while shopping!", kOwn, 101},
    {"ranch_error_hungry", "ranch_errors", "Wait! Aren't ya HUNGRY?", kOwn, 102},
    {"ranch_error_promoter_prize", "ranch_errors", "Pick your prize, champ!", kOwn, 103},
    {"ranch_error_promoter", "ranch_errors", "You backin' out?", kOwn, 104},
    {"ranch_error_smuggler", "ranch_errors", "Hey! I'm smugglin' here!",
     "This error message shows if you attempt to start a match while the Smuggler Dude is asking "
     "if you want to take up his offer.",
     105},
    {"ranch_error_smuggler_prize", "ranch_errors", "Hey! Pick a Relic first!",
     "This error message shows if you attempt to start a match while the Smuggler Dude is offering "
     "you one of the Relics he brought back.",
     106},
    {"collections_discovered_bar", "collectibles",
     "Discover Collectibles by acquiring them during a run!", kOwn, 107},
    {"collections_silver_bar", "collectibles",
     "Earn Silver Stars for Relics and Trinkets by beating Round {relic_round_number} with them, "
     "and for Zarav by beating Round {dude_round_number} with at least {num_zuvov_required} on "
     "your team.",
     kOwn, 108},
    {"collections_gold_bar", "collectibles",
     "Earn Gold Stars for Relics and Trinkets by beating Round {relic_round_number} with them, and "
     "for Zarav by beating Round {dude_round_number} with at least {num_zuvov_required} on your "
     "team.",
     kOwn, 109},
    {"collectible_undiscovered", "collectibles", "Undiscovered", kOwn, 110},
    {"collectible_dice_explanation", "collectibles",
     "Reaching Collectible benchmarks unlocks powerful BOONS!", kOwn, 111},
    {"collectible_trinket_silver_explanation", "collectibles",
     "Earn a Silver Star for this Trinket by using it to beat Round {round_number}!", kOwn, 112},
    {"collectible_trinket_gold_explanation", "collectibles",
     "Earn a Gold Star for this Trinket by using it to beat Round {round_number}!", kOwn, 113},
    {"collectible_relic_silver_explanation", "collectibles",
     "Earn a Silver Star for this Relic by using it to beat Round {round_number}!", kOwn, 114},
    {"collectible_relic_gold_explanation", "collectibles",
     "Earn a Gold Star for this Relic by using it to beat Round {round_number}!", kOwn, 115},
    {"collectible_dude_silver_explanation", "collectibles",
     "Earn a Silver Star for this Dude by beating Round {round_number} with at least "
     "{num_zuvov_required} of them on your team!",
     kOwn, 116},
    {"collectible_dude_gold_explanation", "collectibles",
     "Earn a Gold Star for this Dude by beating Round {round_number} with at least "
     "{num_zuvov_required} of them on your team!",
     kOwn, 117},
    {"collectible_trinket_mastery_explanation", "collectibles",
     "You've earned a Gold Star for this Trinket by using it to beat Round {round_number}!", kOwn,
     118},
    {"collectible_relic_mastery_explanation", "collectibles",
     "You've earned a Gold Star for this Relic by using it to beat Round {round_number}!", kOwn,
     119},
    {"collectible_dude_mastery_explanation", "collectibles",
     "You've earned a Gold Star for this Dude by beating Round {round_number} with at least "
     "{num_zuvov_required} of them on your team!",
     kOwn, 120},
    {"collectibles_my_collection_header", "collectibles", "MY COLLECTION", kOwn, 121},
    {"collectibles_discovered_label", "collectibles", "Discoveries", kOwn, 122},
    {"collectibles_silver_label", "collectibles", "Silver Stars", kOwn, 123},
    {"collectibles_gold_label", "collectibles", "Gold Stars", kOwn, 124},
    {"collectibles_unknown_description", "collectibles", "Dude... like... what even IS this???",
     kOwn, 125},
    {"collectibles_unknown_label", "collectibles", "???", kOwn, 126},
    {"collectibles_item_stats_header", "collectibles", "Stats", kOwn, 127},
    {"collectibles_item_stat_best_run", "collectibles", "Best Run", kOwn, 128},
    {"collectibles_item_stat_rounds_played", "collectibles", "Rounds Played", kOwn, 129},
    {"collectibles_universal_relics", "collectibles", "Universal Relics", kOwn, 130},
    {"collectibles_promoter_relics", "collectibles", "Promoter Relics", kOwn, 131},
    {"relic_source_promoter", "relics", "Promoter Relic", kOwn, 132},
    {"relic_source_dude_type", "relics", "{dude_type_name} Relic",
     "If a relic belongs to a Dude Type, his icon will be in the top-left corner of its image in "
     "its tooltip, and mousing over that icon will pop up this text. For example, 'Ninja Dude "
     "Relic'.",
     133},
    {"relic_source_dude_family", "relics", "{dude_family_name} Relic", kOwn, 134},
    {"trinkets_header", "trinkets", "Trinkets", kOwn, 135},
    {"trinket_not_bound", "trinkets", "No Trinket is bound to this Dude Type.", kOwn, 136},
    {"trinket_stash_header", "trinkets", "You found a Trinket Stash!", kOwn, 137},
    {"trinket_stash_description", "trinkets",
     "Bind a Trinket to a Dude Type for the rest of the run!", kOwn, 138},
    {"sb_attack", "scoreboard", "Attack", kOwn, 139},
    {"sb_block", "scoreboard", "Block",
     "This is the label on the scoreboard for damage being prevented by blocking.", 140},
    {"best_runs_header", "best_runs", "BEST RUNS", kOwn, 141},
    {"best_runs_version_explanation", "best_runs",
     "As the game changes, runs from older versions lose relevance. Out-of-date runs will fall off "
     "your Best Runs board over time.",
     kOwn, 142},
    {"best_run_lock_confirmation_header", "best_runs", "Lock this run?", kOwn, 143},
    {"best_run_lock_confirmation_message", "best_runs",
     "Locking this run will prevent it from being pushed off the bottom of your Best Runs page by "
     "better runs.",
     kOwn, 144},
    {"bset_run_lock_confirmation_button", "best_runs", "Lock it!", kOwn, 145},
    {"best_run_unlock_confirmation_header", "best_runs", "Unlock this run?", kOwn, 146},
    {"best_run_unlock_confirmation_message", "best_runs",
     "Unlocking this run will allow it to be pushed off the bottom of your Best Runs page by "
     "better runs.",
     kOwn, 147},
    {"best_run_unlock_confirmation_button", "best_runs", "Unlock it!", kOwn, 148},
    {"business_dude_header", "business_dude", "The \"Business\" Dude Arrives!",
     "This is the header for when the Business Dude appears to offer you investments.", 149},
    {"business_dude_intro", "business_dude",
     "DUDE! You've got a real SWEET pile o' cash there. Lucky for you, I got a \"business\" "
     "opportunity that's TOTALLY legal! What type of business, you ask? MONEY! THAT'S WHAT!",
     "This is the introduction text for the Business Dude.", 150},
    {"business_dude_investment", "business_dude",
     "I can DOUBLE your investment in just {num_rounds} rounds!",
     "This is the text for the Business Dude offering to double your investment.", 151},
    {"business_dude_question", "business_dude", "What do you say, friendo? Wanna make some MONEY?",
     "This is the question the Business Dude asks the player at the end of the intro.", 152},
    {"business_dude_coward_package", "business_dude", "Coward Package",
     "This is the title for the Coward Package investment option, where players invest half their "
     "money.",
     153},
    {"business_dude_baller_package", "business_dude", "Baller Package",
     "This is the title for the Baller Package investment option, where players invest all of "
     "their money.",
     154},
    {"business_dude_invested", "business_dude", "You invested!",
     "This is the text shown on the hover tooltip that shows your investment and return from the "
     "Business Dude.",
     155},
    {"business_dude_investment_stat", "business_dude", "Investment",
     "This is the text that shows what your current investment is with the Business Dude.", 156},
    {"business_dude_return_stat", "business_dude", "Return",
     "This is the text that shows what your return on your investment will be.", 157},
    {"business_dude_invest", "business_dude", "INVEST", "This is the text for the invest button.",
     158},
    {"business_dude_good_choice", "business_dude", "Good choice!",
     "This is the text shown when the player chooses to invest all of their money with the "
     "Business Dude.",
     159},
    {"business_dude_all_right", "business_dude", "All right...",
     "This is the text shown when the player invests only half of their money, which is "
     "disappointing for the Business Dude.",
     160},
    {"business_dude_invested_header", "business_dude", "You Invested",
     "This is the header text shown when the player has made an investment with the Business Dude, "
     "shown above the cash amount.",
     161},
    {"business_dude_see_you", "business_dude", "See you in {num_rounds} rounds!",
     "This is the text shown to indicate when the player will see the Business Dude again after "
     "making an investment.",
     162},
    {"business_dude_your_cut", "business_dude", "Your Cut",
     "This is the text shown to indicate the player's share of the investment return.", 163},
    {"business_dude_investment_paid_off", "business_dude", "Your investment paid off!",
     "This is the text shown when the player's investment with the Business Dude has paid off.",
     164},
    {"tier_number", "tiers", "Tier {tier_number}", kOwn, 165},
    {"enrage_timer_tooltip", "tiers", nullptr,
     "This is shown as the tooltip for the enrage timer that appears during gameplay in Tier 2 and "
     "Tier 3. They gain 10% damage every 20 or 10 seconds.",
     166},
    {"tier_dude_error", "tiers", "Requires a Gold Star for this Dude Type in the prior Tier.", kOwn,
     167},
    {"tier_dude_unavailable", "tiers", "Not available in this Game Mode.", kOwn, 168},
    {"tier_dude_undiscovered", "tiers", "This Dude Type is available, but... WHAT IS IT?", kOwn,
     169},
    {"tier_gold_star_desc", "tiers", "Earn Gold Stars by beating round {variables|round_number}!",
     kOwn, 170},
    {"tier_no_modifiers", "tiers", "A standard run with no special modifiers.", kOwn, 171},
    {"tier_available_zuvov_header", "tiers", "Available Zarav", kOwn, 172},
    {"tier_error_all_dude_types", "tiers",
     "Acquire Gold Stars with all 5 Dude Types in the prior Tier first!", kOwn, 173},
    {"tier_error_not_enough_dude_types", "tiers",
     "Acquire Gold Stars with at least 5 Dude Types in the prior Tier first!", kOwn, 174},
    {"popup_evade", "popup_text", "Evade!",
     "This is the text shown when a combatant successfully evades an attack.", 175},
    {"popup_miss", "popup_text", "Miss!",
     "This is the text shown when a combatant's attack misses during combat.", 176},
    {"confirmation_quit_game", "confirmations", "QUIT GAME?", kOwn, 177},
    {"confirmation_quit_game_message", "confirmations",
     "Your Zarav will be sad if you leave, but one day... they'll understand.", kOwn, 178},
    {"confirmation_quit_game_button_bye", "confirmations", "BYE!", kOwn, 179},
    {"dude_recruitment_multiple", "dude_recruitment_reward", "Your Flyers attracted some Zarav!",
     kOwn, 180},
    {"dude_recruitment_single", "dude_recruitment_reward", "A Dude responded to your Flyer!", kOwn,
     181},
    {"button_recruit_dude", "dude_recruitment_reward", "RECRUIT", kOwn, 182},
    {"ranch_button_fight", "ranch", "FIGHT!", kOwn, 183},
    {"ranch_dude_count_singular", "ranch", "{num_conscious_zuvov}/{num_total_zuvov} Dude", kOwn,
     184},
    {"ranch_dude_count_plural", "ranch", "{num_conscious_zuvov}/{num_total_zuvov} Zarav", kOwn,
     185},
    {"ranch_sidebar_single_stat", "ranch", "+{percent} {stat_name}",
     "This appears in the Ranch sidebar if you have a relic or bonus that grants a certain amount "
     "of a stat.",
     186},
    {"ranch_sidebar_double_stat", "ranch",
     "+{percent} {stat_name} and +{percent_secondary} {secondary_stat_name}",
     "This appears in the Ranch sidebar if you have a relic or bonus that grants a certain amount "
     "of a stat.",
     187},
    {"ranch_sidebar_double_stat_same", "ranch", "+{percent} {stat_name} and {secondary_stat_name}",
     "This appears in the Ranch sidebar if you have a relic or bonus that grants the same boost to "
     "two different stats.",
     188},
    {"ranch_modifier_singular", "ranch", "Modifier", kOwn, 189},
    {"ranch_modifier_two", "ranch", "Modifiers", kOwn, 190},
    {"buff_inspector_buffs", "buff_inspector", "BUFFS", kOwn, 191},
    {"buff_inspector_temp_hp", "buff_inspector", "TEMPORARY HEALTH", kOwn, 192},
    {"dude_juice_tutorial_header", "dude_juice_tutorial", "IT'S DUDE JUICE TIME!",
     "This is the header text for the Dude Juice tutorial popup.", 193},
    {"dude_juice_tutorial_message", "dude_juice_tutorial",
     "Some of your Zarav got knocked out! They will recover on their own after a few rounds, but "
     "you can use Dude Juice to revive them instantly. Give it a try!",
     "This is the message text for the Dude Juice tutorial popup.", 194},
    {"dude_juice_combat_header", "dude_juice_tutorial", "Quick! Save your Zarav!",
     "This appears as a header for a tutorial popup that appears during combat if you have Dude "
     "Juice available and need to rescue your Zarav before you lose.",
     195},
    {"dude_juice_combat_body", "dude_juice_tutorial",
     "Dude Juice can revive Unconscious Zarav during battle. It will revive fewer Zarav this way, "
     "but it can save your run in a pinch. Give it a try!",
     "This tutorail text appears if you have Dude Juice available to use and are about to lose. "
     "The goal is to explain to players that they can use Dude Juice to recover from a match that "
     "they would otherwise lose.",
     196},
    {"ensemble_ui_header", "ensemble_ui", "ZUVOV! ASSEMBLE!", kOwn, 197},
    {"ensemble_ui_your_team", "ensemble_ui", "Your Team", kOwn, 198},
    {"ensemble_ui_instructions", "ensemble_ui",
     "Choose Flyers to post. Empty slots will be filled by posting Flyers during the Run.", kNone,
     199},
    {"ensemble_ui_button_begin", "ensemble_ui", "BEGIN!", kOwn, 200},
    {"ensemble_ui_button_reset", "ensemble_ui", "RESET", kOwn, 201},
    {"ensemble_ui_button_post", "ensemble_ui", "POST", kOwn, 202},
    {"ensemble_ui_button_remove", "ensemble_ui", "REMOVE", kOwn, 203},
    {"ensemble_ui_flyer_lock_popup", "ensemble_ui", "Unlocked via reaching Collectible benchmarks!",
     kOwn, 204},
    {"ensemble_ui_undiscovered_dude", "ensemble_ui",
     "Can't pre-post Flyers for undiscovered Dude Types!", kOwn, 205},
    {"roster_reordering_tutorial_header", "reordering_tutorial", "ROSTER REORDERING",
     "This is the header text for the Roster Reordering tutorial popup.", 206},
    {"roster_reordering_tutorial_message", "reordering_tutorial",
     "You can reorder your Roster by clicking and holding on a Dude Type and then dragging it to a "
     "new slot. Give it a try!",
     "This is the message text for the Roster Reordering tutorial popup.", 207},
    {"victory_ui_header", "victory_ui", "VICTORY!", kOwn, 208},
    {"victory_ui_earnings", "victory_ui", "Earned ${payout_amount}", kOwn, 209},
    {"victory_button_claim_reward", "victory_ui", "Claim Reward!", kOwn, 210},
    {"end_scoreboard_total", "victory_ui", "Total",
     "This is the label for the total score on the end-of-round scoreboard.", 211},
    {"end_scoreboard_per_dude_scores", "victory_ui", "Per-Dude Scores",
     "This is the label for the checkbox that switches the scoreboard to show per-dude scores.",
     212},
    {"scoreboard_miss", "victory_ui", "Miss",
     "This is the entry on the scoreboard for damage prevented caused by an opponent missing its "
     "attack.",
     213},
    {"found_consumables_header", "found_consumables", "You found some crap!", kOwn, 214},
    {"found_consumables_confirm_button", "found_consumables", "Dude. NICE!", kOwn, 215},
    {"free_regular_dude_header", "random_free_dude", "A Regular Dude wandered into your Ranch!",
     kOwn, 216},
    {"free_regular_dude_button", "random_free_dude", "A Free Dude? SWEET.", kOwn, 217},
    {"glossary_title", "_glossary", "Rediv",
     "This is the name of the Glossary. Since everything is dude-themed, we called it the Rediv "
     "(Dude + Codex).",
     218},
    {"cloud_incompatible_header", "cloud_saving", "Incompatible Cloud Save", kOwn, 219},
    {"cloud_incompatible_body", "cloud_saving",
     "Your save in the Tandry cloud was played on a device with a higher version of the game and "
     "cannot be loaded by this version. For now, you will be swapped to the Tandry Guest profile "
     "on this device. Once you update the game on this device, you can swap back to your normal "
     "Tandry profile and continue playing your cloud save.",
     kOwn, 220},
    {"cloud_incompatible_button_fine", "cloud_saving", "FINE!", kOwn, 221},
    {"cloud_alert_updated", "cloud_saving", "Cloud Save Updated", kOwn, 222},
    {"cloud_alert_updated_body", "cloud_saving",
     "Another device has updated your cloud save. We need to reload your game to get your save up "
     "to date with the cloud save data.",
     kOwn, 223},
    {"cloud_alert_button_reload", "cloud_saving", "Let's reload!", kOwn, 224},
    {"save_copied_infostream", "cloud_saving", "Successfully copied save.", kOwn, 225},
    {"guest_claim_header", "cloud_saving", "Copy Guest Save Data?", kOwn, 226},
    {"guest_claim_body", "cloud_saving",
     "Since this is your first time logging in, do you want to copy the existing save data from "
     "the Guest profile to your new profile? You can also do this later in the Cloud Saves UI if "
     "you choose.",
     kOwn, 227},
    {"guest_claim_button_no", "cloud_saving", "Nah. I'll start fresh!", kOwn, 228},
    {"guest_claim_button_yes", "cloud_saving", "Copy it!", kOwn, 229},
    {"tandry_signin_prompt_header", "cloud_saving", "DID YOU KNOW?", kOwn, 230},
    {"tandry_signin_prompt_body", "cloud_saving",
     "Skirmada has a cross-platform cloud syncing system called Tandry! Signing in to Tandry will "
     "keep your save safely backed up in our cloud, and it will let you continue playing the same "
     "save on any device, regardless of platform. Do you want to sign in?",
     kOwn, 231},
    {"tandry_signin_prompt_button_yes", "cloud_saving", "Let's do it!", kOwn, 232},
    {"cloudsave_delete_error", "cloud_saving",
     "Server error: Could not delete cloud save. Please try again later.", kOwn, 233},
    {"victory_emperor_header", "victory_emperor_dude", "THE EMPEROR DUDE SPEAKETH!", kOwn, 234},
    {"victory_emperor_t1", "victory_emperor_dude",
     "DUDE! That was WILD. I wonder if your Zarav would be able to take down a Vevizodaz? I guess "
     "we'll find out in Tier 2...",
     kOwn, 235},
    {"victory_emperor_t1_no_t2", "victory_emperor_dude",
     "DUDE! That was some SERIOUS Dude Ranching. With enough practice, your Zarav might even take "
     "down a Vevizodaz. Once you get a few more Gold Stars, I suppose we'll find out.",
     kOwn, 236},
    {"victory_gold_stars_tip", "victory_emperor_dude",
     "Tip: Earn Gold Stars with 5 Dude Types to advance to Tier 2 and fight even crazier "
     "opponents!",
     kOwn, 237},
    {"victory_emperor_t2", "victory_emperor_dude",
     "WHOA. You killed that... pede. I wonder if your Zarav could make it to the end of Tier 3 and "
     "take down... well... I can't bear to speak of it. I just hope you make it in time before "
     "that THING ends us all.",
     kOwn, 238},
    {"victory_emperor_t3", "victory_emperor_dude",
     "I CAN'T BELIEVE IT. The Vozezer's reign of terror has ended! The Book of the Zarav tells us "
     "that the death of a Vozezer completes the Eternal Cycle of the Daredador. It IS a cycle, "
     "though, so there's always another Vozezer waiting to take over. But until that happens... "
     "LET'S PARTY, ZUVOV!",
     kOwn, 239},
    {"victory_endless_query", "victory_emperor_dude",
     "Do you want to continue this run in Endless mode?", kOwn, 240},
    {"victory_endless_no_collectibles", "victory_emperor_dude",
     "Note: Endless Mode doesn't grant credit toward Collectibles.", kOwn, 241},
    {"button_victory_end", "victory_emperor_dude", "END RUN", kOwn, 242},
};

// The features' texts that follow the general ones: each feature's section and count, in order
// (the dude trainer's eleven, then the flyers' four and the Revive Report's five, in one section).
const std::pair<const char*, int> FEATURE_SECTIONS[] = {
    {"promoter_dude", 14},      {"food_dude", 8},      {"smuggler_dude", 12},
    {"dude_whisperer", 20},     {"run_map", 31},       {"merchant", 9},
    {"relic_stash", 2},         {"new_runs_popup", 1}, {"scavenger_ui", 18},
    {"trinket_manager_ui", 11}, {"unlocks", 11},
};

// The cast is unchecked, so the value must hold a LocTextInfo, as the records in LOCTEXT->info and
// those handed to the setup watcher do. With another kind of struct the behaviour is undefined.
// The result is a reference to the live record, so writing through it would change the text table
// itself.
LocTextInfo& info_of(const Value& record) { return static_cast<LocTextInfo&>(record.struct_ref()); }

// What a registration leaves in its record, as one line to compare.
std::string record_line(const Value& record) {
  LocTextInfo& info = info_of(record);
  // Each tag is followed by a comma, the last one too: tags a and b end up as "[a,b,]" and no tags
  // as "[]". Order counts, so the same tags in another order make a different line.
  std::string tags;
  for (const Value& tag : array_items(info.tags)) tags += engine::string(tag) + ",";
  // The four parts stand in a fixed order with " | " between them, so two lines are equal when
  // text, sort key, note and tags all agree. An empty note still keeps its place between two
  // separators.
  return engine::string(info.text) + " | " + engine::string(info.sort_key) + " | " +
         engine::string(info.description) + " | [" + tags + "]";
}

// Runs the game's real start-up for each test and lets the tests read the text table it leaves
// behind. SetUp records each registration through a watcher while the start-up runs; the static
// helpers then read the finished table through the global LOCTEXT. Two tests look at that final
// state, and the third at the recorded sequence, since the final table can't show that a key was
// registered twice. The helpers are of use only between the end of SetUp and the engine reset in
// TearDown.
class TextTableStartUp : public ::testing::Test {
 protected:
  // The order matters: a fresh launch state first, then the watcher, then the run. With the
  // watcher set after the run, the start-up's registrations would already have gone by and the
  // list would stay empty.
  void SetUp() override {
    // Gives each test a launch of its own, as the table is reached through a global and not
    // through the fixture object.
    skirmada::testing::fresh_launch();
    // Every registration of the start-up, in order.
    loctext_set_setup_watcher([this](const std::string& key, const Value& record) {
      // Stores the record as text at the moment of registration. Keeping only a handle to the
      // record could let a later registration under the same key alter the earlier entry too, and
      // the two would then compare as equal.
      registrations_.emplace_back(key, record_line(record));
    });
    // Drives the game until it stands in the room "rm_user_transition", by which point the tests
    // expect all the texts to be registered. The room's index is looked up by name each time the
    // condition is tested. If the room isn't reached within the limit, the ASSERT leaves SetUp at
    // once and GoogleTest skips the test body, so no test reads a half-filled table.
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_user_transition"); }, 10));
    // An empty callback ends the recording, so texts registered from here on, by a test for
    // example, don't get into the list.
    loctext_set_setup_watcher({});
  }
  // GoogleTest calls this even when SetUp stopped at a failed ASSERT.
  void TearDown() override {
    // Needed for the case where the ASSERT in SetUp failed and its own removal was skipped. After
    // a normal SetUp it merely clears a watcher that is already empty. It comes before the reset
    // so that nothing the reset does can reach this fixture.
    loctext_set_setup_watcher({});
    // Comes last, once nothing needs the table any more.
    engine_reset();
  }
  // Goes straight to the record, without asking whether the key is there. The loops therefore
  // assert struct_exists before they call it; a new caller with an uncertain key should do the
  // same.
  static LocTextInfo& info(const char* key) { return info_of(struct_get(LOCTEXT->info, key)); }
  // Takes a signed index, so that a position worked out from a failed search, which may be
  // negative, can be passed in and is caught by the range check.
  static std::string key_at(int64_t index) {
    // Outside the list the answer is an empty string and not a read past the end. A table that is
    // too short thus shows up as an ordinary failed comparison. The length is converted to int64_t
    // so that both sides of the comparison are signed; against an unsigned length, a negative
    // index would turn into a huge number.
    if (index < 0 || index >= static_cast<int64_t>(array_length(LOCTEXT->keys))) return "";
    return engine::string(LOCTEXT->keys.at(index));
  }
  // Finds a key by walking the list from the front, so the cost grows with the table. The tests
  // call it once each, for the first general key, and reach the others by adding offsets.
  static int64_t place_of(const char* key) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(LOCTEXT->keys)); ++i) {
      // Stops at the first match; if a key were listed twice, the earlier position would count.
      if (key_at(i) == key) return i;
    }
    // -1 can't be a real position, so callers can tell a missing key from one at index 0.
    return -1;
  }

  // Pairs of key and record line, in the order in which they were registered, repeats included.
  // GoogleTest builds a new fixture object for each test, so the list starts empty every time and
  // holds the registrations of one start-up only.
  std::vector<std::pair<std::string, std::string>> registrations_;
};

// Finds where the general texts begin and then checks every row against the table at its offset
// from there. Exact positions make this strict about order: two texts that swap places fail, even
// though both still exist with the right words.
TEST_F(TextTableStartUp, EveryGeneralTextHasItsSectionNoteAndPlace) {
  // Guards the expected table itself. A row dropped from it by mistake would otherwise just be
  // checked no longer, and the next test counts on the same number to find where the features'
  // texts begin.
  ASSERT_EQ(std::size(GENERAL_ROWS), 243u);
  // Other texts may be registered ahead of the general ones, so the starting index is looked up
  // and not taken to be 0.
  const int64_t first = place_of(GENERAL_ROWS[0].key);
  // Without the first key every offset below would be wrong, and one clear failure is more use
  // than 243 misleading ones.
  ASSERT_GE(first, 0);
  for (const GeneralRow& row : GENERAL_ROWS) {
    // Adds the row's key to any failure message inside this pass of the loop. Without it, a failed
    // comparison of two notes or places wouldn't say which text it belongs to.
    SCOPED_TRACE(row.key);
    // An ASSERT and not an EXPECT, because info() below needs the record to exist. It ends the
    // whole test at the first missing key, so the rows after that one are not checked in that run.
    ASSERT_TRUE(struct_exists(LOCTEXT->info, row.key));
    // For "button_nah", place 11, the key is read at first + 11. A text added or removed further
    // up makes this line fail for each row after it, so the first failure reported is the one to
    // look at.
    EXPECT_EQ(key_at(first + row.place), row.key);
    // The sort key is section, slash, key, so the section is checked through it. The first row,
    // for instance, must have "ui_general/button_dismiss_window".
    EXPECT_EQ(engine::string(info(row.key).sort_key), std::string(row.section) + "/" + row.key);
    // Two rows have no English text here, "save_manager_time_since_sync" and
    // "enrage_timer_tooltip". For those the existence, place, section and note are still checked,
    // and only the wording is passed over.
    if (row.english) {
      // Reads the text through the normal lookup and not from the record. No variables are given,
      // so placeholders must come back untouched: "round_number" is expected as "Round
      // {round_number}", braces and all.
      EXPECT_EQ(loctext(row.key), row.english);
    }
    // Converted once to a std::string, so that the comparisons below are between contents and not
    // addresses.
    const std::string note = engine::string(info(row.key).description);
    // This case has to come before the last one: kNone is a null pointer, and comparing a
    // std::string with a null character pointer is undefined behaviour. The test is on the
    // pointer, and so is the one for kOwn, which works because the rows store that very constant.
    if (row.note == kNone) {
      EXPECT_EQ(note, "");
    } else if (row.note == kOwn) {
      // Checks only that a note is present, so its wording can change freely without touching this
      // table.
      EXPECT_NE(note, "");
    } else {
      // Here the note must match to the letter. Adjacent literals in a row are joined by the
      // compiler, so a space lost at a line break in the table would fail at this point.
      EXPECT_EQ(note, row.note);
    }
  }
}

// Walks on from the end of the general texts and checks that the features' texts come in the
// listed sections, each with the listed number of texts in one unbroken run. The keys are taken
// from the live table and not listed here, so renaming a text passes as long as its sort key
// follows, while moving it to another section fails.
TEST_F(TextTableStartUp, TheFeaturesTextsFollowInTheirSections) {
  // The general texts take up offsets 0 to 242, so the first feature text is at offset 243. The
  // number must stay equal to the size of GENERAL_ROWS, which the test above asserts.
  int64_t at = place_of(GENERAL_ROWS[0].key) + 243;
  // The counts add up to 137, so the walk covers offsets 243 to 379: "promoter_dude" has 243 to
  // 256, "food_dude" 257 to 264, "smuggler_dude" 265 to 276, and so on up to "unlocks" at 369 to
  // 379.
  for (const auto& [section, count] : FEATURE_SECTIONS) {
    // The position is declared outside both loops and never set back, so each section starts where
    // the one before it ended. If "food_dude" gained a ninth text while its count stayed at 8,
    // offset 265 would still hold a food text where a smuggler one is expected, and every later
    // boundary would be off by one as well.
    for (int i = 0; i < count; ++i, ++at) {
      const std::string key = key_at(at);
      // The key comes from the table, so naming it in the message shows which text was actually
      // found at a position that fails.
      SCOPED_TRACE(key);
      // Stops the test before info() is asked for a key without a record. This also covers a walk
      // that runs off the end of the list, where key_at gives an empty string.
      ASSERT_TRUE(struct_exists(LOCTEXT->info, key));
      // Both the expected section and the key found go into the comparison, so a text in the wrong
      // section is reported with its real sort key beside the expected one.
      EXPECT_EQ(engine::string(info(key.c_str()).sort_key), std::string(section) + "/" + key);
    }
  }
  // The loop would accept any twenty keys in "dude_whisperer". This line and the next name one key
  // from each of two other features that share the section, the flyers and the Revive Report, so
  // those texts can't move out of it unnoticed.
  EXPECT_EQ(engine::string(info("flyer_header").sort_key), "dude_whisperer/flyer_header");
  EXPECT_EQ(engine::string(info("knockout_report").sort_key), "dude_whisperer/knockout_report");
}

// Goes through the recorded registrations and compares each repeat of a key with the first one.
// Registering a text again with the same words, sort key, note and tags is allowed; a repeat that
// differs in any of these fails, because what the table holds would then depend on the order of
// the start-up.
TEST_F(TextTableStartUp, NoKeyIsRegisteredAgainWithAnotherRecord) {
  // Makes sure that the watcher really recorded the start-up. With an empty list the loop below
  // would find no changes and the test would pass without having checked anything.
  ASSERT_GT(registrations_.size(), 243u);
  // Maps each key to the line of its earliest registration.
  std::map<std::string, std::string> first;
  // Differences are collected and not asserted one at a time, so a single run shows them all.
  std::vector<std::string> changed;
  for (const auto& [key, line] : registrations_) {
    // emplace leaves an existing entry alone and returns it with false, so the first line stays
    // the measure for all later ones. With lines X, Y, Y for one key, both Ys are reported; with
    // X, Y, X only the Y is.
    const auto [it, fresh] = first.emplace(key, line);
    // When the key is new, the entry found is the one just added, so there is nothing to compare.
    if (!fresh && it->second != line)
      changed.push_back(key + ": " + it->second + "  then  " + line);
  }
  // Compares with an empty list instead of testing empty(), because GoogleTest then prints the
  // entries, each with its key and both record lines.
  EXPECT_EQ(changed, std::vector<std::string>{});
}

}  // namespace
