#pragma once
// The best-runs screen in its room: the stored best runs of one tier as slugs, in the store's
// order, with a version line between neighbours of different builds and empty places up to the
// board's size; a row of tier tabs once a tier above the first has a run. The tier on show is
// the root frame's `tier` property (0 until a tab is selected, shown as tier 1).

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Fades in from black, shows the cursor and builds the screen; leaving the room destroys it.
class o_best_runs : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_best_runs_register();
engine::Value o_best_runs_object();

// Builds the screen "best_runs", selecting the tab of TIER when there is one, else filling the
// body with tier 1.
void best_runs_ui_spawn();
// Destroys the screen with all its frames.
void best_runs_ui_despawn();
// The tier row with a tab for every tier, or undefined while no tier from 2 up has a run.
engine::Value best_runs_ui_tiers_row();
// The tab "best_runs_tier_button_" + tier.
engine::Value best_runs_ui_tier_button(const engine::Value& tier);
// Rebuilds "best_runs_body" for the tier on show: the slugs, a version line wherever the build
// changes after the first group, then empty places up to NUM_BEST_RUNS_TO_SAVE.
void best_runs_ui_populate_body();
// The version line between runs of different builds; hovering or clicking it explains.
engine::Value best_runs_version_separator_frame(const engine::Value& version);
// The explanation of the version lines at the scale (undefined: 1).
engine::Value _best_runs_version_tooltip_frame(const engine::Value& scale = engine::undefined);

}  // namespace skirmada
