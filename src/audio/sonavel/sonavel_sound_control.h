#pragma once
// A sound as a whole, by id: whether any of its assets is audible, its clips, fading or stopping
// all of them, and resetting its rising pitch. Unregistered ids are answered without error.

#include "engine/core/value.h"

namespace skirmada {

// Whether the engine reports any voice of the sound's assets as playing, whoever started it.
bool sonavel_sound_is_playing(const engine::Value& sound_id);
// The sound's own live clips array (not a copy); a new empty array for an unregistered id.
engine::Value sonavel_sound_get_clips(const engine::Value& sound_id);
// sonavel_clip_fade_out on every clip of the sound.
void sonavel_sound_fade_out(const engine::Value& sound_id, const engine::Value& fade_seconds);
// Stops every clip of the sound; false for an unregistered id, undefined otherwise.
engine::Value sonavel_stop_sound(const engine::Value& sound_id);
// The next start climbs from 1 again. An undefined id is the lookup's fatal error.
void sonavel_sound_reset_pitch_increment(const engine::Value& sound_id);

}  // namespace skirmada
