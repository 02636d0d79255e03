#pragma once
// The five combat roles a dude type may be labelled with (DudeRole records: id, display name and
// the dude types that list the role).

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class DudeRole : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value name = "";  // a display name, not a text key
  engine::Value dude_types;

  DudeRole() : Struct(type_info()) {}
  DudeRole(const engine::Value& role_id, const engine::Value& display_name);
  static const engine::StructType& type_info();
};

// Role id -> DudeRole. Nothing reads the roles by id; they are kept here all the same, as the
// families are in DUDE_TAGS.
inline engine::Value DUDE_ROLES = engine::struct_create();

// Defines tank, aoe, single_target, healing and control, in that order.
void init_dude_roles();

}  // namespace skirmada
