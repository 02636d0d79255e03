#include "src/zuvov/dude_roles.h"

#include <utility>

namespace skirmada {

using namespace engine;

void init_dude_roles() {
  DUDE_ROLES = struct_create();
  const std::pair<const char*, const char*> roles[] = {{"tank", "Tank"},
                                                       {"aoe", "AOE"},
                                                       {"single_target", "Single Target"},
                                                       {"healing", "Healing"},
                                                       {"control", "Control"}};
  for (const auto& [id, name] : roles) {
    struct_set(
        DUDE_ROLES, id,
        struct_create({{"id", Value(id)}, {"name", Value(name)}, {"dude_types", array_create(0)}}));
  }
}

}  // namespace skirmada
