#include "src/core/data/struct_write.h"

#include <string>

#include "engine/core/error.h"
#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

bool struct_field_name_writable(std::string_view name) {
  return !name.empty() && !name.starts_with("@@");
}

void struct_set_by_name(const Value& s, std::string_view name, Value value) {
  if (!struct_field_name_writable(name)) {
    runtime_error("variable_struct_set :: \"" + std::string(name) +
                  "\" cannot name a field: a field name is not empty and does not begin with "
                  "\"@@\"");
  }
  struct_set(s, name, std::move(value));
}

}  // namespace skirmada
