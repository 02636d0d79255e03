#include "src/online/o_tandry_email_adder.h"

#include "engine/world/object.h"

namespace skirmada {

engine::Value o_tandry_email_adder_register() {
  return engine::object_register<o_tandry_email_adder>("o_tandry_email_adder");
}
engine::Value o_tandry_email_adder_object() { return engine::object_of<o_tandry_email_adder>(); }

}  // namespace skirmada
