#pragma once
// Relic groups: where each relic comes from. "universal" and "promoter" stand alone; each dude
// family has a group, and each dude type a group under its family's. Built once at start-up
// from the relic registry, the families and the dude types; every relic is filed under each
// dude type and family its requirements name, or else under "promoter" or "universal", and its
// `groups` lists where it was filed, in filing order (the first is the group it comes from).

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// RelicGroupType: the kind of a group, the number its `type` holds.
using RelicGroupType = double;
inline constexpr RelicGroupType RELIC_GROUP_FAMILY = 0;
inline constexpr RelicGroupType RELIC_GROUP_DUDE_TYPE = 1;
inline constexpr RelicGroupType RELIC_GROUP_UNIVERSAL = 2;
inline constexpr RelicGroupType RELIC_GROUP_PROMOTER = 3;

class RelicGroup : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;  // fixed at creation
  engine::Value type;
  engine::Value icon;       // a sprite, or -1
  engine::Value relic_ids;  // filed directly here, each once, in filing order
  engine::Value children;   // dude type group ids under a family group
  engine::Value parent;     // a dude type group's family group id, else undefined
  engine::Value tally = 0;  // filings that reached this group, directly or through a child
  engine::Value order = 0;  // groups registered before this one

  RelicGroup() : Struct(type_info()) {}
  // Stores the new group in RELIC_GROUPS under its id and appends the id to RELIC_GROUP_IDS.
  RelicGroup(const engine::Value& group_id, const engine::Value& group_name,
             const engine::Value& group_type, const engine::Value& group_icon);
  static const engine::StructType& type_info();
};

inline engine::Value RELIC_GROUPS = engine::struct_create();     // group id -> RelicGroup
inline engine::Value RELIC_GROUP_IDS = engine::array_create(0);  // in creation order

// Creates the group unless one stands under the id already; the type defaults to universal.
void relic_group_create(const engine::Value& group_id, const engine::Value& group_name,
                        const engine::Value& group_type = engine::undefined,
                        const engine::Value& group_icon = -1);
// Files the relic under the existing group (once in its relic_ids), appends the group to the
// relic's `groups` and adds one to the tally of the group and of each group above it.
void relic_add_to_group(const engine::Value& relic_id, const engine::Value& group_id);
// Hangs the child group under the parent group.
void relic_group_set_parent(const engine::Value& child_id, const engine::Value& parent_id);
// Builds every group and files every relic of RELIC_IDS.
void relic_groups_init();
// The group stored under the id, or undefined.
engine::Value relic_group_get(const engine::Value& group_id);
// The group's name in the current language: the family's or dude type's localised name, else
// "Promoter Relics" or "Universal Relics" by its kind. Unlike the stored name it follows a change
// of language. "" for an unknown group.
std::string relic_group_get_name(const engine::Value& group_id);
// The group a relic comes from: the first of its `groups`; undefined without one.
engine::Value relic_get_group(const engine::Value& relic_id);

}  // namespace skirmada
