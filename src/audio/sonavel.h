#pragma once
// Sonavel, the sound library: sounds played by string id, on an emitter or not. The library's
// groups, variants, clips, voices and babblers come with the sound subsystem; until then a
// sound id names an engine sound asset of that name and plays it once (an id that names no
// sound plays nothing).

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Sound id -> sound record; made by sonavel_init.
inline engine::Value SONAVEL_SOUNDS = engine::struct_create();

// The library's singleton object, persistent.
class o_sonavel : public engine::Instance {};

// Makes the registries and the singleton instance.
void sonavel_init();
// Plays the sound id with the gain and pitch (1 when undefined), on the emitter when one is
// given; returns the engine voice, or undefined when the id names no sound.
engine::Value sonavel_play(const engine::Value& sound_id,
                           const engine::Value& gain = engine::undefined,
                           const engine::Value& pitch = engine::undefined,
                           const engine::Value& emitter = engine::undefined);
// Frees an emitter that an instance owned.
void sonavel_emitter_cleanup(const engine::Value& emitter);

engine::Value o_sonavel_register();
engine::Value o_sonavel_object();

}  // namespace skirmada
