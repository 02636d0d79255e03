#pragma once
// Playing sounds of the Sonavel sound library by string id.
//
// The library's sound registry is not built yet: no id names a registered sound, so a request
// queues nothing and answers undefined, after the checks that every request makes.

#include "engine/core/value.h"

namespace skirmada {

// Queues one clip of the sound registered under the id, subject to the sound's play
// probability and cooldown; further parameters take their defaults when undefined. An engine
// sound asset is first turned into its name; an id that is then no string fails the assertion
// "Sonavel sound IDs must be strings.". Undefined when no sound is registered under the id
// (the empty string included).
engine::Value sonavel_play(const engine::Value& sound_id,
                           const engine::Value& gain = engine::undefined,
                           const engine::Value& pitch = engine::undefined,
                           const engine::Value& delay = engine::undefined,
                           const engine::Value& track_start_position = engine::undefined,
                           const engine::Value& forced_variant = engine::undefined,
                           const engine::Value& looping = engine::undefined,
                           const engine::Value& ignore_probability = engine::undefined,
                           const engine::Value& emitter = engine::undefined);

}  // namespace skirmada
