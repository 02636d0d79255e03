#pragma once
// Fighter records and their fighters by combatant id, the two spawners that put a record onto
// the battlefield, and the health bars' sort key of a record.

#include "engine/core/value.h"

namespace skirmada {

// The roster dude with the id, else the enemy record with the id, else undefined (a dude shadows
// an enemy of the same id).
engine::Value combatant_get_struct(const engine::Value& combatant_id);
// The record's fighter (its `instance`, -4 while it has none), or -4 when no record has the id.
// Not checked for existence.
engine::Value combatant_get_instance(const engine::Value& combatant_id);
// The icon of the record's type: the dude type's for combatant_type 0, else the enemy type's.
engine::Value combatant_get_icon(const engine::Value& record);
// An o_enemy at (x, y) for the enemy record, bound and set up; its instance id.
engine::Value enemy_spawn(const engine::Value& combatant_id, const engine::Value& x,
                          const engine::Value& y);
// An o_dude (a temporary type) or o_roster_dude (any other) at (x, y) for the roster dude,
// bound and set up; its instance id.
engine::Value dude_spawn(const engine::Value& combatant_id, const engine::Value& x,
                         const engine::Value& y);
// The record's healthbar_sort_value: hp_percent; for a dude raised by the floof-ball healing on
// its way and, at full health only, by its temporary hit points; for an enemy with a fighter
// lowered by its doom stacks; each in fractions of hpmax.
void combatant_struct_refresh_sort_order(const engine::Value& record);

}  // namespace skirmada
