#include "src/online/o_tandry_user_manager.h"

#include "engine/world/object.h"

namespace skirmada {

engine::Value o_tandry_user_manager_register() {
  return engine::object_register<o_tandry_user_manager>("o_tandry_user_manager");
}
engine::Value o_tandry_user_manager_object() { return engine::object_of<o_tandry_user_manager>(); }

}  // namespace skirmada
