#pragma once
// The new-run modal: a popup "new_run_modal" with the "NEW RUN" header over two panels, on the
// left one selector per game mode ("classic", "custom", "daily_challenge", and "rematch" while a
// rematch roster stands), on the right the selected mode described, refilled on every selection:
// its header with the icon, the roster it fields as a row of dude icons (rematch and daily
// challenge), its description and the "CHOOSE" button that starts the run: through the tier
// choice once it is offered, else the ensemble screen for "custom" or the new-run prompt on
// tier 1. The standard mode is selected on opening.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// From this best round on the modal opens; below it a standard run on tier 1 starts at once.
inline constexpr double NEW_RUN_MODAL_BEST_ROUND = 18;

// Opens the modal with "classic" selected, or starts a standard tier-1 run at once while
// BEST_RUN is below NEW_RUN_MODAL_BEST_ROUND. Every call is counted in NEW_RUN_MODAL_SPAWNS.
void new_run_modal_spawn();
// Replaces the cells of "new_run_ui_right" with the description of the mode.
void _new_run_frame_populate_body(const engine::Value& game_mode);
// The start button of the mode ("classic" when undefined), not parsed.
engine::Value button_new_run_choose(const engine::Value& game_mode = engine::undefined);
// The modal's own text, in section "new_runs_popup".
void init_new_run_loctext();

// The left panel's cells: the selectors of "classic", "custom" and "daily_challenge", then the
// one of "rematch", or undefined while REMATCH_DUDE_TYPES is empty.
engine::Value new_run_ui_selectors_cells();
// "new_run_selector_" + the mode.
std::string new_run_selector_tlid(const engine::Value& game_mode);
// One mode's selector: its name between two copies of its icon and two filigree strips, and for
// "rematch" and "daily_challenge" the roster's icons at 130 pixels, not clickable.
engine::Value new_run_selector_frame(const engine::Value& game_mode);
// A row of the types' icons on a background (#272727 dark, #9D0D28 light, by default), one
// square cell of cell_size (170 by default) per id in order, duplicates included; an
// interactive cell opens the type's tier-1 summary on a click and lights its border on hover.
engine::Value new_run_ui_dude_types_frame(const engine::Value& dude_type_ids,
                                          const engine::Value& interactive = engine::undefined,
                                          const engine::Value& cell_size = engine::undefined,
                                          const engine::Value& background = engine::undefined);

}  // namespace skirmada
