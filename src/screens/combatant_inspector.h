#pragma once
// The dude inspector: during a battle, the live stat sheet of one of the player's dudes, the
// panel "dude_inspector" on the combat HUD's root "combat_ui". From the top: a header with the
// dude type's name, one row per combat stat as the dude's fighter has it now, a spacer and the
// button row (BUFFS while the dude has buffs, which opens the buff inspector over the panel, and
// DISMISS). Two arrows beside the panel step to the previous or next standing dude of the same
// type, wrapping around. The fight stands still while the panel exists, so the sheet is a
// snapshot, rebuilt whole by each opening or step and never refreshed in place.

#include "engine/core/value.h"

namespace skirmada {

// Ends consumable targeting, closes an open panel and, while the fight is on (GAMEPLAY_STATE 0
// or 1, no kill shot), records the dude in DUDE_INSPECTOR_PREVIOUS under its type and opens the
// panel on the dude's fighter: popping in when no panel was open, at once when one was. A dude
// without a fighter gets no panel, only a console line. The dude id must be a roster dude's.
void spawn_dude_inspector(const engine::Value& dude_id);
// Destroys the panel "dude_inspector" when it exists.
void dude_inspector_despawn();
// The arrow beside the panel for direction -1 (left, the previous dude) or 1 (right, the next):
// a button that opens the first dude of the inspected dude's type, going that way round, whose
// fighter exists, with hit points above 0 and not knocked out (the inspected dude itself last).
engine::Value dude_inspector_arrow(const engine::Value& direction);
// The panel's button row for the dude: BUFFS (only while the dude has buffs) and DISMISS,
// centred over a filigree strip.
engine::Value dude_inspector_dismiss_frame(const engine::Value& dude_id);

}  // namespace skirmada
