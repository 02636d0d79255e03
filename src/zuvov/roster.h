#pragma once
// Roster counts and upkeep: dudes of a type, the knocked-out test, the rebuild of the battle
// counters (active, unconscious, revivable, conscious by type), deleting a dude from every
// registry, purging the temporary summons and rebuilding the ranch's roster list.

#include "engine/core/value.h"

namespace skirmada {

// The type's DUDE_TALLY entry, 0 without one.
double roster_get_num_zuvov_of_type(const engine::Value& type_id);
// The dudes whose type is not among the given type or types.
double roster_get_num_zuvov_excluding_types(const engine::Value& type_ids);
// The registry's own array of the type's dude ids (callers only read it), or a new empty one.
engine::Value dude_type_get_dude_ids(const engine::Value& type_id);
// A new array of the dude ids of the given type or types, each once.
engine::Value dude_types_get_dude_ids(const engine::Value& type_ids);
double dude_type_get_num_conscious(const engine::Value& type_id);
bool dude_is_knocked_out(const engine::Value& dude_id);
// Rebuilds the battle counters from DUDE_IDS; in the battle room it then emits
// "on_unconscious_change" and refreshes the health bars' specials.
void roster_refresh_num_unconscious_zuvov();
// Deletes every dude of a temporary type.
void zuvov_purge_temporary();
// Takes the dude out of every registry; a non-temporary type whose last dude goes leaves the
// roster order and the ranch's roster list is rebuilt. Battle instances are not touched.
void dude_delete(const engine::Value& dude_id);
// Rebuilds the cells of the ranch's roster list "dude_list" when it exists.
void ranch_roster_repopulate_zuvov();

}  // namespace skirmada
