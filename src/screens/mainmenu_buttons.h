#pragma once
// The main menu's buttons and rows: the column's play, new-run, best-runs and collections
// buttons, the summary of the run in progress, and the bottom-right column of small round icon
// buttons attached to the menu's root. Each builder answers a frame definition, or undefined when
// it has nothing to show.
//
// The four large buttons are main-menu buttons (button_skd_mainmenu) with the frame ids
// "button_play", "button_new", "button_best_runs" and "button_collections". Every run they start
// leaves the battle sandbox first (CUSTOM_MATCHUP_MODE false).

#include "engine/core/value.h"

namespace skirmada {

// The panel that sums up the run in progress: "Round n" with the tier's icon in a filigree
// header, over a row of one cell per roster dude type other than "basic" (in roster order,
// coloured by its collectible state in the run's tier) between the game mode's icons. A cell's
// click plays the click sound and opens the type's summary for the run's tier.
engine::Value mainmenu_current_run_summary_slug();
// "NEW RUN" while WEEK is at most 1, else "CONTINUE RUN"; runs play_game, which continues the
// saved run or opens the new-run modal.
engine::Value button_mainmenu_play();
// "NEW RUN", placed while a run is in progress; runs mainmenu_new_run_choice.
engine::Value button_mainmenu_new();
// The new-run button's press: the new-run modal from a best round of NEW_RUN_MODAL_BEST_ROUND
// on (new_run_ui.h); else a classic run on tier 1 at once without a run in
// progress; else the "BEGIN ANEW?" question, whose "Scrap it! New run!" starts that run.
void mainmenu_new_run_choice();
// Undefined while no best run is recorded; else "BEST RUNS", to the best-runs room.
engine::Value button_main_menu_best_runs();
// "MY COLLECTION", to the collection room.
engine::Value button_mainmenu_collections();
// The web links of the community buttons.
inline engine::Value MAINMENU_COMMUNITY_CHAT_LINK = "https://chat.skirmada.net/invite";
inline engine::Value MAINMENU_COMMUNITY_FORUM_LINK = "https://forum.skirmada.net";

// A round icon button 150 x UI_SCALE_RATIO square: the fill (darker when dark), a gold border
// and the sprite, gold or cream under the pointer; with alert, the swaying "!" badge at its
// top-left corner and priority 1. dark and alert undefined count as false.
engine::Value mainmenu_icon_button(const engine::Value& sprite, const engine::Value& action,
                                   const engine::Value& dark = engine::undefined,
                                   const engine::Value& alert = engine::undefined);
// The saves-manager icon button: the signed-in or the guest icon, the badge while the player
// should look at the cloud saves (user_needs_to_view_cloud_ui).
engine::Value button_mainmenu_saves_manager();
// Undefined while nobody is signed in to the service; else "@user" and the service's logo, to
// the sign-in room.
engine::Value button_mainmenu_tandry();
// The menu's bottom-right column: the follow prompt, the account button, in developer mode the
// developer row (matchup simulator, battle sandbox, round jumper, achievements room), then the
// icon row (settings, saves, chart, community chat, community forum, achievements).
engine::Value _mainmenu_icon_buttons_row();
// The icon button into the saves room: the signed-in or the guest saves icon, with a pulsing
// alert badge while a signed-out player who played a while never opened the saves screen.
engine::Value button_mainmenu_saves_manager();

// The settings list's "CREDITS" button, a full-width filigree housing; opens the credits roll.
engine::Value button_credits();

}  // namespace skirmada
