#pragma once
// Two-way groups: named elements partitioned into named groups, answering in both directions
// which group an element is in and which elements a group holds.
//
// Each element is in at most one group; a group exists exactly while it holds an element (the
// operation that removes its last element removes the group). Member arrays keep the order in
// which elements joined. Element and group ids are strings; a group id is never empty, and the
// empty element id is never found by the lookups.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TwoWayGroup : public engine::Struct {
 public:
  engine::Value group_elements;  // group id -> array of its element ids
  engine::Value element_groups;  // element id -> the id of its group

  TwoWayGroup();
  static const engine::StructType& type_info();
};

// A new two-way group as a value, both maps empty.
engine::Value two_way_group_create();

// Replaces both maps with new empty ones (member arrays handed out before stay as they were).
void twg_clear(const engine::Value& twg);
// Puts the element into the group, moving it out of any other group to the end of this one's
// members; nothing changes when it is in that group already. Fails an assertion, changing
// nothing, when the group is no string or "", or the element is no string.
void twg_element_set_group(const engine::Value& twg, const engine::Value& element,
                           const engine::Value& group);
// twg_element_set_group for each element id (an array, or a single id), in order, after the
// group's present members.
void twg_group_set_elements(const engine::Value& twg, const engine::Value& group,
                            const engine::Value& elements);
// Takes the element out of its group, if any; a group left empty goes.
void twg_element_unset_group(const engine::Value& twg, const engine::Value& element);
// The element's group id, or "" when it has none (always "" for "" and undefined).
std::string twg_element_get_group(const engine::Value& twg, const engine::Value& element);
bool twg_element_is_in_group(const engine::Value& twg, const engine::Value& element,
                             const engine::Value& group);
// Whether the group exists. Fails an assertion for "" and undefined; ends the game with "Two way
// group doesn't exist." when twg is no two-way group.
bool twg_group_exists(const engine::Value& twg, const engine::Value& group);
// The group's member array itself, or a new empty array for a group that does not exist.
engine::Value twg_group_get_elements(const engine::Value& twg, const engine::Value& group);
double twg_group_get_num_elements(const engine::Value& twg, const engine::Value& group);
// Moves every member of source to target (created when needed), taking them from the last to the
// first, so they join target in reverse order; source goes with its last member.
void twg_groups_merge(const engine::Value& twg, const engine::Value& source,
                      const engine::Value& target);
// Takes every member out of the group, which then no longer exists.
void twg_group_unset_elements(const engine::Value& twg, const engine::Value& group);
// A random group id (length characters, 6 when missing or undefined, a consonant first) that no
// existing group has. Generating does not reserve the id. Ends the game with "Two way group
// doesn't exist." when twg is no two-way group.
std::string twg_group_id_generate(const engine::Value& twg,
                                  const engine::Value& length = engine::undefined);

}  // namespace skirmada
