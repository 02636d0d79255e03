#pragma once
// The main menu's buttons and rows: the column's play, new-run, best-runs and collections
// buttons, the summary of the run in progress, and the row of small icon buttons attached to the
// menu's root. Each builder answers a frame definition, or undefined when it has nothing to show.
//
// The four large buttons are main-menu buttons (button_skd_mainmenu) with the frame ids
// "button_play", "button_new", "button_best_runs" and "button_collections". Every run they start
// leaves the battle sandbox first (CUSTOM_MATCHUP_MODE false). The summary's dude icons and the
// icon row's other buttons come with the rest of the menu.

#include "engine/core/value.h"

namespace skirmada {

// "ROUND n" and the tier of the run in progress, one line.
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
// The icon buttons at the root's bottom-left corner: the settings button; in developer mode a
// row above it with the button to the achievements room.
engine::Value _mainmenu_icon_buttons_row();
// The icon button into the saves room: the signed-in or the guest saves icon, with a pulsing
// alert badge while a signed-out player who played a while never opened the saves screen.
engine::Value button_mainmenu_saves_manager();

// The settings list's "CREDITS" button, a full-width filigree housing; opens the credits roll.
engine::Value button_credits();

// The buttons' and the summary's texts.
void init_mainmenu_buttons_loctext();

}  // namespace skirmada
