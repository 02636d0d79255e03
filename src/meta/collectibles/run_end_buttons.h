#pragma once
// The row of navigation buttons under the run-end collectibles reveal. After a win one button
// goes on with the victory chain; in the main menu with a run waiting one button starts it;
// otherwise a main-menu and a go-again button. All but the run-starting one wait, greyed, until
// the current tier's change record is empty (every change revealed).

#include "engine/core/value.h"

namespace skirmada {

// The buttons frame: OOOH YEAH! after a victory; else CONTINUE in the main menu room while
// NEW_RUN_INFO is set; else MAIN MENU and LET'S GO AGAIN!.
engine::Value run_end_collectibles_buttons_frame(const engine::Value& is_victory = false);
engine::Value button_run_end_collectibles_ui_main_menu();
engine::Value button_run_end_collectibles_ui_new_run(const engine::Value& width = 0.45);
engine::Value button_endrun_collectibles_victory_continue();
engine::Value button_endrun_mainmenu_new_run();

}  // namespace skirmada
