#pragma once
// The loss screen's next-step buttons, stacked under its "Nice Try!" box: "DANG IT." after the
// underground match or a custom matchup battle, "VIEW COLLECTIBLES" when the run changed
// collectible records, else "MAIN MENU" and, in a run, "LET'S GO AGAIN!". Each function
// returns its button's definition, or undefined when the button is not shown now.

#include "engine/core/value.h"

namespace skirmada {

// "Loss UI End Button" with the label whose click calls the action; registers nothing.
engine::Value button_loss_ui(const engine::Value& label, const engine::Value& action);
// "DANG IT.": closes the loss screen, then settles the underground match as lost or goes back to
// the custom matchup editor.
engine::Value button_loss_ui_promoter_and_custom_end();
// "VIEW COLLECTIBLES": closes the loss screen and opens the run-end collectibles screen.
engine::Value button_loss_ui_view_collectibles();
// "MAIN MENU": the main menu room.
engine::Value button_loss_mainmenu();
// "LET'S GO AGAIN!": removes the combat HUD and opens the new-run modal over the loss screen.
engine::Value button_loss_go_again();

}  // namespace skirmada
