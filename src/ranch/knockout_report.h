#pragma once
// The Revive Report of the ranch: the button shown while dudes are unconscious, and its popup
// tabling every dude type of the roster by how many of its dudes are awake and how many wake up
// in one, two and three rounds, one pill per dude.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value KNOCKOUT_REPORT_DUDE_WIDTH = 18;
inline engine::Value KNOCKOUT_REPORT_DUDE_HEIGHT = 80;
inline engine::Value KNOCKOUT_REPORT_DUDE_GAP = 4;
inline engine::Value KNOCKOUT_REPORT_ICON_SIZE = 90;
inline engine::Value KNOCKOUT_REPORT_SUBSECTION_MIN_WIDTH = 350;
inline engine::Value KNOCKOUT_REPORT_SUBSECTION_LEFT_PADDING = 10;
inline engine::Value KNOCKOUT_REPORT_SUBSECTION_RIGHT_PADDING = 10;

// Registers the report's five texts.
void init_knockout_report_loctext();
// "button_knockout_report", which opens the report and closes it again; undefined while no dude
// is unconscious.
engine::Value button_knockout_report();
// Attaches the popup "knockout_report" to "ranch_main_area" unless it is open already: title,
// the recover line, the table "knockout_interior" (built again on every "dude_tally_change")
// and the DISMISS bar.
void knockout_report_spawn();
// The bottom bar with the DISMISS button.
engine::Value button_knockout_report_dismiss();
// The column header row for the four column maxima (awake, then 1 to 3 rounds).
engine::Value knockout_report_headers_row(const engine::Value& maxima);
// The type's row: its icon, then its four counts as pills, each column as wide as its maximum
// needs.
engine::Value knockout_report_dude_row(const engine::Value& dude_type_id,
                                       const engine::Value& counts, const engine::Value& maxima);
// max(22 n + 16, 350) for the column's maximum n.
engine::Value knockout_report_get_subsection_width(const engine::Value& column,
                                                   const engine::Value& maxima);
// The type's cell of the column: a box of the column's width holding its count as pills.
engine::Value knockout_report_dude_subsection(const engine::Value& column,
                                              const engine::Value& counts,
                                              const engine::Value& maxima);
// Rebuilds the interior's rows from the roster; the interior frame's callback.
void knockout_report_interior_refresh(const engine::Value& interior_id);

}  // namespace skirmada
