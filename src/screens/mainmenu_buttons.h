#pragma once
// The main menu's buttons and rows: the column's play, new-run, best-runs and collections
// buttons, the summary of the run in progress, and the row of small icon buttons attached to the
// menu's root. Each builder answers a frame definition, or undefined when it has nothing to show.
//
// For now the buttons carry their label and their action and nothing more; the new-run button's
// confirmation, the best-runs screen's own entry and the summary's dude icons come with the rest
// of the menu.

#include "engine/core/value.h"

namespace skirmada {

// "ROUND n" and the tier of the run in progress, one line.
engine::Value mainmenu_current_run_summary_slug();
// The large play button: "button_new_run" while WEEK is at most 1, else "button_play"; it runs
// play_game.
engine::Value button_mainmenu_play();
// "button_new_run": asks for the new-run modal in place of the run in progress.
engine::Value button_mainmenu_new();
// Undefined while no best run is recorded; else "button_best_runs", to the best-runs room.
engine::Value button_main_menu_best_runs();
// "button_collections", to the collection room.
engine::Value button_mainmenu_collections();
// The row of icon buttons at the root's bottom-left corner: the settings button.
engine::Value _mainmenu_icon_buttons_row();

// The buttons' and the summary's texts.
void init_mainmenu_buttons_loctext();

}  // namespace skirmada
