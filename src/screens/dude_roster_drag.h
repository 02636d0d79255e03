#pragma once
// Reordering the roster by dragging a card of the roster list: the drop gutters between the
// cards, the small card that follows the cursor, the shade over the dragged card, the one
// gutter shown where a drop would move the card, and the drop that moves the dude type in
// ROSTER_ORDER and recalculates every dude's stats.

#include "engine/core/method.h"
#include "engine/core/value.h"

namespace skirmada {

// The hidden 2-pixel gutter above roster position `index` (order index - 0.5).
engine::Value dude_roster_drop_gutter(const engine::Value& index);
// The card that follows the cursor while the type is dragged.
engine::Value dude_roster_drag_frame(const engine::Value& dude_type_id);
// The card's drag handlers (self: the card) and the list's per-step highlight (self: the list).
engine::Value dude_roster_card_drag_start(const engine::Value& self, engine::Args args);
engine::Value dude_roster_card_drag_end(const engine::Value& self, engine::Args args);
engine::Value dude_roster_list_step(const engine::Value& self, engine::Args args);

}  // namespace skirmada
