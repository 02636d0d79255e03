#pragma once
// Sonavel groups: a forest of gain and falloff settings that every sound belongs to.
//
// Each group has its own base gain (the audio set-up balances groups with it) and a gain
// modifier (the player's volume settings); the tree multiplies them down to one stored
// effective gain per group, which clips read whenever they start or refresh their voice.
// Changing a base, a modifier or a parent link recomputes exactly the changed group and its
// subtree. Falloff distances are handed down the tree once, by the cascade, and each sound
// copies its group's distances when it joins the group.
//
// Groups refer to each other by id only and are never removed. Getters of an unregistered group
// answer 0 and its unchecked setters change nothing; attaching to an unregistered parent, or
// below one of the group's own descendants, fails an assertion before anything changes.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SonavelGroup : public engine::Struct {
 public:
  engine::Value id;
  engine::Value name;  // display name; the library never reads it
  engine::Value gain_base = 1;
  engine::Value gain_modifier = 1;
  engine::Value gain = 1;     // gain_base x gain_modifier x the parent's gain
  engine::Value falloff_min;  // undefined: inherited by the cascade
  engine::Value falloff_max;
  engine::Value parent_group;  // undefined for a root
  engine::Value children;      // ids, in the order they were attached

  explicit SonavelGroup(const engine::Value& id = engine::undefined,
                        const engine::Value& name = engine::undefined);
  static const engine::StructType& type_info();
};

// Stores a new group under the id, replacing any group stored there (the old record's links
// stay where they were).
void sonavel_group_create(const engine::Value& id, const engine::Value& name);
// Moves the group under the parent (a root for undefined), at the end of the parent's children,
// then recomputes its gain and its subtree's. Nothing for an unregistered group.
void sonavel_group_set_parent(const engine::Value& group_id,
                              const engine::Value& parent_id = engine::undefined);
// Recomputes the gain of the group and of every descendant, depth first.
void sonavel_group_recalculate_gain(const engine::Value& group_id);
// False for undefined and ""; otherwise whether SONAVEL_GROUPS holds the id.
bool sonavel_group_exists(const engine::Value& group_id);
// The group, after asserting that it exists ("Group <id> doesn't exist."). Library internal.
engine::Value _sonavel_group_get_struct(const engine::Value& group_id);
// The group, or nullptr.
SonavelGroup* _sonavel_group_find(const engine::Value& group_id);
engine::Value sonavel_group_get_gain_base(const engine::Value& group_id);
void sonavel_group_set_gain_base(const engine::Value& group_id, const engine::Value& gain_base);
// Nothing for an unregistered group.
void sonavel_group_set_gain_modifier(const engine::Value& group_id,
                                     const engine::Value& gain_modifier);
// 0 for an unregistered group.
engine::Value sonavel_group_get_gain_modifier(const engine::Value& group_id);
// The stored effective gain.
engine::Value sonavel_group_get_gain(const engine::Value& group_id);
// Fills in the falloff distances of every group from its nearest ancestor that has them, or
// from 400 and 1200. Values it writes are the children's own from then on, so a later change of
// an ancestor does not reach them through a second cascade.
void sonavel_groups_cascade_falloff();
// The recursive step for one group and its subtree; undefined distances mean 400 and 1200.
void _sonavel_group_cascade_falloff(const engine::Value& group_id,
                                    const engine::Value& falloff_min = engine::undefined,
                                    const engine::Value& falloff_max = engine::undefined);
// Stores both distances on the group; no cascade follows.
void sonavel_group_set_falloff(const engine::Value& group_id, const engine::Value& falloff_min,
                               const engine::Value& falloff_max);
// The sound's gain times its group's effective gain; 0 for an unregistered sound.
engine::Value sonavel_sound_get_volume(const engine::Value& sound_id);

}  // namespace skirmada
