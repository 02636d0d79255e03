#include "src/zuvov/dude_tag_queries.h"

#include "engine/core/struct.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_tags.h"

namespace skirmada {

using namespace engine;

Value dude_tag_get(const Value& tag_id) {
  if (!tag_id.is_string()) return undefined;
  return struct_get(DUDE_TAGS, tag_id.str());
}

std::string dude_tag_get_name(const Value& tag_id) {
  return loctext(string(struct_get(dude_tag_get(tag_id), "name")));
}

}  // namespace skirmada
