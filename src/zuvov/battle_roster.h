#pragma once
// The battle's split of the roster into active (fighting) and unconscious (knocked-out) dudes,
// and the knock-out of a dude.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value ZUVOV_ACTIVE = engine::struct_create();  // dude id -> true
inline engine::Value NUM_ZUVOV_ACTIVE = 0;
inline engine::Value NUM_ZUVOV_REMAINING_BY_TYPE = engine::struct_create();  // type -> count
inline engine::Value UNCONSCIOUS_ZUVOV_BY_ID = engine::struct_create();      // dude id -> true
inline engine::Value NUM_UNCONSCIOUS_ZUVOV = 0;
inline engine::Value NUM_REVIVABLE_ZUVOV = 0;

// Puts the dude into the active set and out of the unconscious set (nothing for a dude that is
// active already).
void dude_set_active(const engine::Value& combatant_id);
// Takes the dude out of the active set into the unconscious set (nothing for a dude that is
// not active).
void dude_unset_active(const engine::Value& combatant_id);
// The type's count of active dudes, 0 when it has none.
double get_num_zuvov_active_by_type(const engine::Value& type_id);
// Knocks a conscious dude out: knockout_rounds becomes its stat knockout_rounds (3 when
// missing) + 1, it counts as unconscious (and as revivable unless its type is temporary), it
// leaves the active set and the dudes' stats are marked for recalculation. A dude already
// knocked out: nothing.
void dude_knock_out(const engine::Value& combatant_id);

}  // namespace skirmada
