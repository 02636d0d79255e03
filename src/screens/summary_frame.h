#pragma once
// The summary popup: the one call with which a screen opens the enlarged card of a thing (a
// dude type, a relic or a trinket) as a popup that a press outside it or the back action
// closes.

#include "engine/core/value.h"

namespace skirmada {

// The card of a dude type at the tier (undefined: the current TIER): for now the type's flyer
// card.
engine::Value dude_summary_frame(const engine::Value& dude_type_id,
                                 const engine::Value& tier = engine::undefined);

// The dude type's equipment as the summary card pins it to its picture (the trinket bound to it
// and its food). Until the card shows them there is none: undefined, which an attachment list
// skips.
engine::Value dude_summary_equipment_frame(const engine::Value& dude_type_id);

// Opens the summary of the thing at the tier (undefined: the current TIER). The registries are
// tested in this order, the first holding the id deciding: dude types (the only card that uses
// the tier), relics, trinkets. An id none of them holds opens the popup with no card, which
// closes like any popup.
void summary_frame_spawn(const engine::Value& id, const engine::Value& tier = engine::undefined);

}  // namespace skirmada
