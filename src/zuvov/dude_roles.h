#pragma once
// The five combat roles a dude type may be labelled with (DudeRole records: id, name and the
// dude types that list the role).

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value DUDE_ROLES = engine::struct_create();  // role id -> role

// Defines tank, aoe, single_target, healing and control, in that order.
void init_dude_roles();

}  // namespace skirmada
