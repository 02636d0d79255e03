/*
 * Fills DUDE_ROLES from a fixed table of ids and display names, storing one DudeRole under each
 * id. A second run starts from a new struct with new records, so nothing gathered in the earlier
 * roles' dude_types carries over.
 */
#include "src/zuvov/dude_roles.h"

#include <utility>

namespace skirmada {

using namespace engine;

const StructType& DudeRole::type_info() {
  static const StructType t("DudeRole", nullptr,
                            {ENGINE_FIELD(DudeRole, id), ENGINE_FIELD(DudeRole, name),
                             ENGINE_FIELD(DudeRole, dude_types)},
                            struct_factory<DudeRole>);
  return t;
}

DudeRole::DudeRole(const Value& role_id, const Value& display_name) : Struct(type_info()) {
  id = role_id;
  name = display_name;
  // Each role gets an array of its own here; the default constructor in the header does not create
  // one.
  dude_types = array_create(0);
}

void init_dude_roles() {
  DUDE_ROLES = struct_create();
  const std::pair<const char*, const char*> roles[] = {{"tank", "Tank"},
                                                       {"aoe", "AOE"},
                                                       {"single_target", "Single Target"},
                                                       {"healing", "Healing"},
                                                       {"control", "Control"}};
  for (const auto& [id, name] : roles) {
    struct_set(DUDE_ROLES, id, Value(struct_new<DudeRole>(Value(id), Value(name))));
  }
}

}  // namespace skirmada
