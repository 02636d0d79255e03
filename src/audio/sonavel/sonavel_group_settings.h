#pragma once
// Where sounds and groups meet: a sound joins a group (and takes the group's falloff distances
// while it has none of its own), and the group setters write one playback property into every
// sound that is a direct member of a group at the moment of the call. Groups store none of these
// settings: a sound that joins later, or one of a child group, keeps its own values.

#include "engine/core/value.h"

namespace skirmada {

// Asserts that the group exists ("Sonavel group <group> doesn't exist for sound <sound>"), then
// puts the sound into it and fills its undefined falloff distances from the group. Nothing more
// for an unregistered sound.
void sonavel_sound_set_group(const engine::Value& sound_id, const engine::Value& group_id);

// Each writes its property into the group's current direct members; an unregistered group fails
// the group assertion first, an undefined value changes nothing.
void sonavel_group_set_probability(const engine::Value& group_id, const engine::Value& value);
void sonavel_group_set_pitch_variability(const engine::Value& group_id, const engine::Value& value);
void sonavel_group_set_priority(const engine::Value& group_id, const engine::Value& value);
void sonavel_group_set_gain_variability(const engine::Value& group_id, const engine::Value& value);
void sonavel_group_set_cooldown(const engine::Value& group_id, const engine::Value& value);
// The common step of the five. Library internal.
void _sonavel_group_set_sound_variables(const engine::Value& group_id,
                                        const engine::Value& property, const engine::Value& value);

}  // namespace skirmada
