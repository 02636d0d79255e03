#pragma once
// The run summary: a snapshot popup of where the run stands (the round, the cash statistics, the
// relics the run can offer grouped by relic group with the owned ones first, the owned relics
// outside the run's pool and the food eaten), opened by the top-right frame's button. Every
// builder returns plain definitions; the popup is rebuilt at each opening.

#include "engine/core/value.h"

namespace skirmada {

// Layout of the popup, GUI pixels (the icon size lives with the dude and trinket frames).
inline engine::Value RUN_SUMMARY_GAP = 10;
inline engine::Value RUN_SUMMARY_SECTION_PADDING = 15;

// The top-right frame's button "relic_summary_button", or undefined before the run has posted
// a flyer. Its press plays "sfx_ui_click" and opens the popup.
engine::Value relic_summary_button();
// Builds "run_summary_ui" (title, cash summary, the centre column and the dude sections, the
// prior scoreboard and in-run audio buttons attached), opens it as a popup and fills it.
void run_summary_spawn();
// Fills the open popup: a section per relic group met first in registry order among the
// in-pool relics, then the promoter row, the other out-of-pool row and the food row.
void run_summary_frame_populate();
// Adds the section of the relic's first group to the open popup unless it stands already: the
// universal group's in the centre column (3 icons a row), any other in the dude sections (9).
void run_summary_spawn_section(const engine::Value& relic_id);
// The block of one relic group: rows of relic frames (owned first, then those bound to an
// accepted Scavenger offer, then the rest, each in the group's order) of at most column_count
// (default 9; 1000 for a dude type group) frames, headed by the family's icon or the dude type's
// dude and trinket frames. Undefined when no relic of the group is listed.
engine::Value run_summary_group_frame(const engine::Value& group_id,
                                      const engine::Value& column_count = engine::undefined);
// Appends to the centre column a row of the relics' frames behind the portrait (the portrait
// left out from three relics on).
void run_summary_populate_wandering(const engine::Value& relic_ids, const engine::Value& portrait);
// Appends to the centre column the row of the food eaten, in eating order.
void run_summary_populate_food();
// A relic's square: the owned fill or the dark box, its icon (at 0.3 when not owned, through the
// undiscovered shader when not discovered) and the Scavenger badge when an accepted offer holds
// it. A press opens its summary once it is discovered.
engine::Value run_summary_relic_frame(const engine::Value& relic_id);
// An eaten food's square (size default RUN_SUMMARY_ICON_SIZE); a press opens its card.
engine::Value run_summary_food_frame(const engine::Value& food_id,
                                     const engine::Value& size = engine::undefined);

}  // namespace skirmada
