/*
 * Answers questions about a family by going from its id to the record in DUDE_TAGS and, for dudes,
 * on through the family's types to the roster. The record holds text keys, so the name and
 * description getters translate them at each call.
 */
#include "src/zuvov/dude_tag_queries.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"

namespace skirmada {

using namespace engine;

Value dude_tag_get(const Value& tag_id) {
  if (!tag_id.is_string()) return undefined;
  return struct_get(DUDE_TAGS, tag_id.str());
}

Value dude_family_get_icon(const Value& tag_id) { return struct_get(dude_tag_get(tag_id), "icon"); }

Value dude_tag_get_dude_ids(const Value& tag_id) {
  const Value ids = array_create(0);
  const Value types = dude_tag_get_dude_types(tag_id);
  if (!types.is_array()) return ids;
  for (const Value& type : array_items(types)) {
    const Value id_list = dude_type_get_dude_ids(type);
    for (const Value& id : array_items(id_list)) array_push(ids, id);
  }
  // Runs once over the ids of all types together, so an id that two types both list stays only
  // once.
  array_remove_duplicates(ids);
  return ids;
}

double dude_tag_get_dude_count(const Value& tag_id) {
  double n = 0;
  const Value types = dude_tag_get_dude_types(tag_id);
  if (!types.is_array()) return 0;
  // A plain sum over the types: 3 dudes of one type and 2 of another give 5.
  for (const Value& type : array_items(types)) n += roster_get_num_zuvov_of_type(type);
  return n;
}

bool dude_type_has_tag(const Value& dude_type_id, const Value& tag_id) {
  const Value tags = struct_get(dude_type_get(dude_type_id), "tags");
  return tags.is_array() && array_contains(tags, tag_id);
}

std::string dude_tag_get_name(const Value& tag_id) {
  return loctext(string(struct_get(dude_tag_get(tag_id), "name")));
}

std::string dude_tag_get_description(const Value& tag_id) {
  return loctext(string(struct_get(dude_tag_get(tag_id), "description")));
}

}  // namespace skirmada
