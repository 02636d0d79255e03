#pragma once
// The scoreboard table of the round-end screens and its popups, each returned as a frame
// definition that the caller puts into its own cells or hands to the tooltip layer:
// - the table: a header row of the statistics, then one row per dude type (the roster order,
//   then roster types missing from it, then the summoned skeletons and echoes that were
//   credited), with the "Per-Dude Scores" toggle hung above the first row;
// - a dude type's row: its icon, conscious count and name, then a cell per statistic with its
//   value over a bar of its share of the best type's value;
// - a statistic's description in the current view.

#include "engine/core/value.h"

namespace skirmada {

engine::Value zuvov_scoreboard_frame();
engine::Value scoreboard_stat_header_row();
engine::Value scoreboard_normalized_toggle_button();
engine::Value dude_type_scoreboard_row(const engine::Value& dude_type_id);
// Undefined when the statistic has no description in the view SCOREBOARD_NORMALIZED selects.
engine::Value scoreboard_stat_popup_description(const engine::Value& stat_id,
                                                const engine::Value& scale = engine::undefined);

}  // namespace skirmada
