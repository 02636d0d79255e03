#pragma once
// The three rules of every start of a sound: the cooldown says whether it may start now, the
// variant choice picks the engine asset, avoiding the variants heard last, and the rising pitch
// lets a sound triggered in quick succession climb, plus its random pitch spread. All measure
// time on the library clock; the random draws come from the engine's generator.

#include "engine/core/value.h"

namespace skirmada {

class SonavelSound;

// The engine asset to play: the forced variant (the asset named id + "_" + variant) when it is
// one of the sound's variants, else a uniformly drawn variant not among the ones played last.
engine::Value _sonavel_get_next_gms_sound(SonavelSound& sound,
                                          const engine::Value& variant = engine::undefined);
// The pitch of this start: the rising pitch (reset to 1 after a pause longer than the reset
// time, climbing and clamped otherwise, 1 when rising pitch is off) plus a random spread of up
// to the sound's variability, which is not stored.
engine::Value _sonavel_sound_get_pitch(SonavelSound& sound);
// Whether less than the sound's cooldown has passed since its last start; false for an
// unregistered sound. The record is looked up by id when not given.
bool _sonavel_sound_is_on_cooldown(const engine::Value& sound_id, SonavelSound* sound = nullptr);

}  // namespace skirmada
