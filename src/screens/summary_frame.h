#pragma once
// The summary popup: the one call with which a screen opens the enlarged card of a thing (a
// dude type, a relic, a trinket, an arena modifier or a trait) as a popup that a press outside
// it or the back action closes, and the dude type's summary card with its equipment column.

#include "engine/core/value.h"

namespace skirmada {

// "dude_summary", the card of a dude type at the tier (undefined: the current TIER), 1400 wide:
// its name on a filigree header, then the collection's picture panel of the type (900 high, shown
// as discovered, with its equipment in the ranch and battle rooms), its stat rows and its
// synergies. The fixed id allows one such card at a time.
engine::Value dude_summary_frame(const engine::Value& dude_type_id,
                                 const engine::Value& tier = engine::undefined);

// The column of the dude type's equipment in the run, pinned to its parent's top-right corner:
// the trinket it wields, then the food it has eaten, as sidebar tiles without their badges, 140
// (large interface) or 119 pixels. Undefined without either, and while the new-run modal is open.
engine::Value dude_summary_equipment_frame(const engine::Value& dude_type_id);

// Opens the summary of the thing at the tier (undefined: the current TIER). The registries are
// tested in this order, the first holding the id deciding: dude types (the only card that uses
// the tier), relics, trinkets, arena modifiers, traits; the last two as their cards
// FLYER_WIDTH x ZOOMED_TOOLTIP_SCALE wide. An id none of them holds opens the popup with no
// card, which closes like any popup. A dude type while a dude summary is open opens nothing.
void summary_frame_spawn(const engine::Value& id, const engine::Value& tier = engine::undefined);

}  // namespace skirmada
