#include "src/zuvov/dude_type_queries.h"

#include "engine/core/struct.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

std::string dude_type_get_name(const Value& dude_type_id, const Value& count) {
  const Value type = dude_type_get(dude_type_id);
  return loctext(string(struct_get(type, "name")) +
                 plural_get_suffix(count.is_undefined() ? Value(1) : count));
}

std::string dude_type_get_name_plural(const Value& dude_type_id) {
  return loctext(string(struct_get(dude_type_get(dude_type_id), "name_plural")));
}

}  // namespace skirmada
