#include "src/online/o_tandry_account_deletion.h"

#include "engine/world/object.h"

namespace skirmada {

engine::Value o_tandry_account_deletion_register() {
  return engine::object_register<o_tandry_account_deletion>("o_tandry_account_deletion");
}
engine::Value o_tandry_account_deletion_object() {
  return engine::object_of<o_tandry_account_deletion>();
}

}  // namespace skirmada
