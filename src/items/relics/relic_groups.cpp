/*
 * Builds the tree of relic groups and files each relic in it. Creating a group also registers it
 * in the shared RELIC_GROUPS struct and RELIC_GROUP_IDS array, and the other functions reach
 * groups by id through that struct. relic_groups_init runs the steps in the order they need:
 * groups first, then parent links, then relics, because a filing is counted upwards through the
 * links that exist at that moment. The relic registry, the families and the dude types must be
 * filled before it runs.
 */
#include "src/items/relics/relic_groups.h"

#include "engine/core/array.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/ranch/visitor_portraits.h"
#include "src/text/loctext.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

const StructType& RelicGroup::type_info() {
  static const StructType t(
      "RelicGroup", nullptr,
      {ENGINE_FIELD(RelicGroup, id), ENGINE_FIELD(RelicGroup, name), ENGINE_FIELD(RelicGroup, type),
       ENGINE_FIELD(RelicGroup, icon), ENGINE_FIELD(RelicGroup, relic_ids),
       ENGINE_FIELD(RelicGroup, children), ENGINE_FIELD(RelicGroup, parent),
       ENGINE_FIELD(RelicGroup, tally), ENGINE_FIELD(RelicGroup, order)},
      struct_factory<RelicGroup>);
  return t;
}

// The constructor stores the object itself in the global struct, so groups are made with
// struct_new and not as locals. It does not look for an earlier group under the same id;
// relic_group_create does that.
RelicGroup::RelicGroup(const Value& group_id, const Value& group_name, const Value& group_type,
                       const Value& group_icon)
    : Struct(type_info()) {
  id = group_id;
  name = group_name;
  type = group_type;
  icon = group_icon;
  relic_ids = array_create(0);
  children = array_create(0);
  parent = undefined;
  tally = 0;
  // Counted before the group is stored, so it does not count itself: "universal" gets 0,
  // "promoter" 1 and the first family 2.
  order = static_cast<double>(struct_names_count(RELIC_GROUPS));
  struct_set(RELIC_GROUPS, engine::string(group_id), Value(this));
  array_push(RELIC_GROUP_IDS, group_id);
}

void relic_group_create(const Value& group_id, const Value& group_name, const Value& group_type,
                        const Value& group_icon) {
  // A second creation would replace the stored group, losing its relics and children, and list its
  // id twice.
  if (struct_exists(RELIC_GROUPS, engine::string(group_id))) return;
  struct_new<RelicGroup>(group_id, group_name,
                         group_type.is_undefined() ? Value(RELIC_GROUP_UNIVERSAL) : group_type,
                         group_icon.is_undefined() ? Value(-1) : group_icon);
}

Value relic_group_get(const Value& group_id) {
  if (!group_id.is_string()) return undefined;
  return struct_get(RELIC_GROUPS, group_id.str());
}

std::string relic_group_get_name(const Value& group_id) {
  const Value group = relic_group_get(group_id);
  if (!group.is_struct_value()) return "";
  const double kind = group["type"].number();
  // A family group's id is also its tag id, and a dude type group's id is also its type id, so the
  // id alone finds the current name.
  if (kind == RELIC_GROUP_FAMILY) return dude_tag_get_name(group_id);
  if (kind == RELIC_GROUP_DUDE_TYPE) {
    const Value type = dude_type_get(group_id);
    return type.is_struct_value() ? loctext(engine::string(type["name"])) : "";
  }
  if (kind == RELIC_GROUP_PROMOTER) return loctext("collectibles_promoter_relics");
  return loctext("collectibles_universal_relics");
}

Value relic_get_group(const Value& relic_id) {
  const Value relic = relic_get(relic_id);
  if (!relic.is_struct_value()) return undefined;
  const Value groups = relic["groups"];
  // Dude types are filed before families, so a relic that requires both comes from its dude type.
  return groups.is_array() && array_length(groups) > 0 ? groups.at(0) : undefined;
}

void relic_add_to_group(const Value& relic_id, const Value& group_id) {
  const Value group = relic_group_get(group_id);
  if (!group.is_struct_value()) return;
  if (!array_contains(group["relic_ids"], relic_id)) array_push(group["relic_ids"], relic_id);
  const Value relic = relic_get(relic_id);
  if (relic.is_struct_value()) array_push(relic["groups"], group_id);
  // Climbs from the group to the top and adds one at each level. A relic filed under a dude type
  // and then under that type's family adds 1 to the type but 2 to the family, since filings are
  // counted and not distinct relics.
  for (Value at = group; at.is_struct_value();) {
    at.set("tally", at["tally"] + 1);
    const Value up = at["parent"];
    if (up.is_undefined()) break;
    at = relic_group_get(up);
  }
}

// Linking does not carry over a tally the child already has, so links must be made before relics
// are filed.
void relic_group_set_parent(const Value& child_id, const Value& parent_id) {
  const Value parent = relic_group_get(parent_id);
  const Value child = relic_group_get(child_id);
  if (!parent.is_struct_value() || !child.is_struct_value()) return;
  if (!array_contains(parent["children"], child_id)) array_push(parent["children"], child_id);
  child.set("parent", parent_id);
}

void relic_groups_init() {
  RELIC_GROUPS = struct_create();
  RELIC_GROUP_IDS = array_create(0);
  relic_group_create("universal", "Universal", RELIC_GROUP_UNIVERSAL, -1);
  relic_group_create("promoter", "Promoter", RELIC_GROUP_PROMOTER, ranch_promoter_portrait());
  const Value families = DUDE_TAG_IDS;
  for (const Value& family_id : array_items(families)) {
    const Value family = dude_tag_get(family_id);
    relic_group_create(family_id, Value(dude_tag_get_name(family_id)), RELIC_GROUP_FAMILY,
                       family["icon"]);
    const Value types = family["dude_types"];
    for (const Value& type_id : array_items(types)) {
      const Value type = dude_type_get(type_id);
      if (!type.is_struct_value()) continue;
      relic_group_create(type_id, Value(loctext(engine::string(type["name"]))),
                         RELIC_GROUP_DUDE_TYPE, type["icon"]);
      relic_group_set_parent(type_id, family_id);
    }
  }
  const Value relic_ids = RELIC_IDS;
  for (const Value& relic_id : array_items(relic_ids)) {
    const Value relic = relic_get(relic_id);
    if (!relic.is_struct_value()) continue;
    // Starting from an empty list keeps a repeated run from adding to the groups of the last one.
    relic.set("groups", array_create(0));
    const Value requirements = relic["requirements"];
    if (requirements.is_struct_value()) {
      const Value types = requirements["dude_types"];
      if (!types.is_undefined()) {
        const Value listed = to_array(types);
        for (const Value& type_id : array_items(listed)) relic_add_to_group(relic_id, type_id);
      }
      const Value families_named = array_create(0);
      for (const char* field : {"dude_tags", "flyer_dude_tags"}) {
        const Value named = requirements[field];
        // Merging without duplicates files the relic once under a family that both fields name.
        if (!named.is_undefined()) array_merge_unique(families_named, to_array(named));
      }
      for (const Value& family_id : array_items(families_named)) {
        relic_add_to_group(relic_id, family_id);
      }
    }
    // Tests what was really filed, not what was required: a relic whose requirements name only
    // unknown groups still has an empty list and lands here too.
    if (array_length(relic["groups"]) == 0) {
      relic_add_to_group(relic_id, static_cast<bool>(relic["promoter"]) ? "promoter" : "universal");
    }
  }
}

}  // namespace skirmada
