#include "src/zuvov/dude_tags.h"

#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

void init_dude_families() {
  DUDE_TAGS = struct_create();
  DUDE_TAG_IDS = array_create(0);
  for (const char* id : {"warrior", "undead", "fantasy", "employed", "scifi", "action"}) {
    struct_set(DUDE_TAGS, id, struct_create({{"id", Value(id)}, {"dude_types", array_create(0)}}));
    array_push(DUDE_TAG_IDS, Value(id));
  }
}

Value dude_tag_get_dude_types(const Value& tag_id) {
  if (!tag_id.is_string()) return undefined;
  return struct_get(DUDE_TAGS, tag_id.str())["dude_types"];
}

void dude_type_add_tags(const Value& dude_type_id, const Value& tags) {
  const Value list = tags.is_array() ? tags : array_of({tags});
  const Value type = dude_type_get(dude_type_id);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
    const Value tag = list.at(i);
    const Value members = dude_tag_get_dude_types(tag);
    if (!members.is_array()) continue;
    if (!array_contains(members, dude_type_id)) array_push(members, dude_type_id);
    const Value type_tags = type["tags"];
    if (type_tags.is_array() && !array_contains(type_tags, tag)) array_push(type_tags, tag);
  }
}

}  // namespace skirmada
