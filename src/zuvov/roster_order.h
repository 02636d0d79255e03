#pragma once
// The roster's line of dude types (ROSTER_ORDER, in dude.h): where a newly recruited type is
// placed, which places next to a type count as taken by its neighbour effects, the clean-up
// that reconciles the line with the roster, and the neighbour queries. Position 0 is the first
// type; the line does not wrap around. Slot s lies between positions s - 1 and s.

#include "engine/core/value.h"

namespace skirmada {

// Drops the types without dudes ("basic" and temporary types in every game mode, any type in
// the standard mode), then places the type of every dude in DUDE_IDS that is missing.
void roster_order_refresh();
// Places a type that is neither temporary nor present: appended while the line holds two types
// or fewer, else in the last slot before the last type that no neighbour effect takes.
void dude_type_add_to_roster(const engine::Value& type_id);
// Whether the type before the slot acts on its next neighbour or the type after it acts on its
// prior neighbour (slot 0 never).
bool roster_slot_has_neighbor_effect(const engine::Value& slot);
engine::Value roster_get_nth_dude_type(const engine::Value& n);
engine::Value roster_get_first_dude_type();
engine::Value roster_get_last_dude_type();
engine::Value roster_get_prior_dude_type(const engine::Value& type_id);
engine::Value roster_get_next_dude_type(const engine::Value& type_id);
// A new array: the prior type if any, then the next type if any.
engine::Value roster_get_adjacent_dude_types(const engine::Value& type_id);
// The ids of those types' dudes (the registry's own arrays; a new empty array for no type).
engine::Value roster_get_first_dude_ids();
engine::Value roster_get_last_dude_ids();
engine::Value roster_get_prior_dude_ids(const engine::Value& type_id);
engine::Value roster_get_next_dude_ids(const engine::Value& type_id);
// A new array: the prior type's dude ids, then the next type's.
engine::Value roster_get_adjacent_dude_ids(const engine::Value& type_id);

}  // namespace skirmada
