#pragma once
// The Smuggler Dude: for a fee he fetches relics of one dude family the player is not recruiting
// and, smuggler_dude_get_num_rounds later, lets the player keep one. His order's run state, the
// family's choice, his offer popup with its deal panel and relic grid, the deal's confirmation,
// his return with the relic choice, his run-map summary and his texts.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value SMUGGLER_FAMILY;  // a family id, undefined when none
// The relic ids of the outstanding order, empty while none is.
inline engine::Value SMUGGLER_RELICS_CHOSEN = engine::array_create(0);
// The relics an order holds.
inline engine::Value SMUGGLER_DUDE_NUM_RELICS = 3;

// Three quarters of the bonfire's price, rounded up.
double smuggler_dude_get_cost();
// He visits this round with no order outstanding.
bool smuggler_can_spawn();
// He returns this round with at least one ordered relic.
bool returning_smuggler_can_spawn();
// While no family is chosen: draws one of the families no posted flyer recruits from whose relic
// group holds at least 5 relics, and saves the run; none qualifying leaves it undefined.
void smuggler_family_set();
// The family's relics not owned, in the group's order; empty without a family.
engine::Value smuggler_get_available_relics();
// Registers his texts under the sort key "smuggler_dude".
void init_smuggler_loctext();

// Rows of four 150-pixel tiles, one per available relic: hovering shows the relic's card,
// clicking opens its summary.
engine::Value smuggler_relic_cells();

// Opens "smuggler_ui" while he may visit and a family qualifies.
void smuggler_spawn();
engine::Value smuggler_left_cells();
engine::Value smuggler_description_frame();
engine::Value smuggler_dismiss_frame();
// The deal panel: the family with its relic grid, his terms, and the deal row.
engine::Value smuggler_right_cells();
// "Smuggler Accept Button": "DEAL!" (usable with the fee in cash and no order outstanding)
// beside the fee. The deal pays, draws the order, saves and opens the confirmation.
engine::Value smuggler_button_accept();

// Opens "smuggler_dude_confirmation_ui": the family ordered, its relics and when he returns.
void smuggler_dude_spawn_confirmation();
engine::Value smuggler_dude_confirmation_dismiss_frame();

// Opens "smuggler_return_ui" while his return is due: a card and a CHOOSE button per ordered
// relic.
void smuggler_dude_spawn_return_frame();
// "Relic Choose Cell" [width, -1]: a column holding the relic's card, full width, its icon panel
// height high.
engine::Value _smuggler_relic_choose_cell(const engine::Value& relic_id, const engine::Value& width,
                                          const engine::Value& height);
// "Select Relic Button Container" [width, -1]: CHOOSE on a filigree strip; it gives the relic,
// closes the order, saves and closes "smuggler_return_ui".
engine::Value button_smuggler_choose_relic(const engine::Value& relic_id,
                                           const engine::Value& width);

// The run map's summary of the order, undefined while SMUGGLER_RELICS_CHOSEN is empty or
// SMUGGLER_FAMILY undefined: the paid-fee text over the family's header and its relic grid; the
// outer padding, gap and text grow with the scale (1 when undefined).
engine::Value smuggler_summary_tooltip_frame(const engine::Value& scale = engine::undefined);

}  // namespace skirmada
