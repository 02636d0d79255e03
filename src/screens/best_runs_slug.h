#pragma once
// A stored best run as a slug of the best-runs screen: its best round at both ends (the left end
// with the game mode's icon, the right with the pin indicator), the tier emblems around the
// roster in the middle, and, once clicked open, the items panel and the pin button, whose
// confirmation pins or unpins the run. The slug's definitions keep the run in their properties;
// the pin itself lives in the store.

#include "engine/core/value.h"

namespace skirmada {

// The slug of the run: [1, -1], interactive exactly when the run has items; a click opens or
// closes the items panel (run id + "_items", filled from the run on its first opening) together
// with the pin button ("button_lock_" + run id), plays "sfx_ui_click" and bounces the slug.
engine::Value best_runs_run_slug(const engine::Value& run);
// A round cell [320, height] with the best round in gold from the tier's gold-star round, in
// silver from SILVER_STAR_ROUND, else cream; with the mode icon in its top-left corner and/or the
// pin indicator (drawn while the run is pinned) in its top-right corner.
engine::Value best_runs_slug_round_cell(const engine::Value& run, const engine::Value& height,
                                        const engine::Value& with_mode_icon = false,
                                        const engine::Value& with_pin_indicator = false);
// The pin button of the run (110, hidden until the slug opens): the lock icon while the run is
// not pinned, else the unlock icon; a press asks for confirmation, and confirming flips the pin.
engine::Value best_run_pin_button(const engine::Value& run);

}  // namespace skirmada
