#pragma once
// Playing sounds: the three play calls, the one request operation behind them, positional
// settings and the hand-back of emitters.
//
// A request gives a new SonavelClip, -1 when the sound's probability or cooldown refuses it, or
// undefined for an id that is not a registered sound. Optional arguments take their defaults
// when missing or undefined. A request without delay starts its voice inside the call; a delayed
// one is first looked at by the driver's next Step (a delayed request skips the cooldown test
// here and is ended without a sound if its sound is on cooldown when the delay has passed).

#include "engine/core/value.h"

namespace skirmada {

// A plain sound, optionally on a caller-owned emitter.
engine::Value sonavel_play(const engine::Value& sound_id,
                           const engine::Value& gain = engine::undefined,
                           const engine::Value& pitch = engine::undefined,
                           const engine::Value& delay = engine::undefined,
                           const engine::Value& track_start_position = engine::undefined,
                           const engine::Value& forced_variant = engine::undefined,
                           const engine::Value& looping = engine::undefined,
                           const engine::Value& ignore_probability = engine::undefined,
                           const engine::Value& emitter = engine::undefined);
// A sound at a fixed room position, with distance falloff.
engine::Value sonavel_play_at(const engine::Value& sound_id, const engine::Value& x,
                              const engine::Value& y, const engine::Value& gain = engine::undefined,
                              const engine::Value& pitch = engine::undefined,
                              const engine::Value& delay = engine::undefined,
                              const engine::Value& track_start_position = engine::undefined,
                              const engine::Value& looping = engine::undefined);
// A sound as the voice of an instance, at its position at the moment of the call: a new voice
// line that is not refused cuts the host's previous one. -1 when the host does not exist.
engine::Value sonavel_play_voice(const engine::Value& sound_id, const engine::Value& voice_host,
                                 const engine::Value& gain = engine::undefined,
                                 const engine::Value& pitch = engine::undefined,
                                 const engine::Value& delay = engine::undefined,
                                 const engine::Value& track_start_position = engine::undefined,
                                 const engine::Value& looping = engine::undefined);
// The request: sound_id is a string or an engine sound asset (turned into its name); anything
// else fails the assertion "Sonavel sound IDs must be strings.". The probability roll draws
// random(1) from the engine's generator on every request that does not ignore it.
engine::Value sonavel_queue_clip(const engine::Value& sound_id,
                                 const engine::Value& position = engine::undefined,
                                 const engine::Value& gain = engine::undefined,
                                 const engine::Value& pitch = engine::undefined,
                                 const engine::Value& delay = engine::undefined,
                                 const engine::Value& track_start_position = engine::undefined,
                                 const engine::Value& forced_variant = engine::undefined,
                                 const engine::Value& voice_host = engine::undefined,
                                 const engine::Value& looping = engine::undefined,
                                 const engine::Value& ignore_probability = engine::undefined,
                                 const engine::Value& emitter = engine::undefined);
// Sets SONAVEL_AUDIO_FALLOFF_MODIFIER and SONAVEL_AUDIO_POSITION_Z (undefined when omitted).
void sonavel_set_positional_info(const engine::Value& falloff_modifier = engine::undefined,
                                 const engine::Value& position_z = engine::undefined);
// Hands an emitter back: freed at once without a delay (or without a driver), else by the
// driver once `delay` seconds of the UI clock have been counted down. The caller must not use
// it afterwards.
void sonavel_emitter_cleanup(const engine::Value& emitter,
                             const engine::Value& delay = engine::undefined);
// A developer's listening test of plain, positional, delayed and rising-pitch playback; nothing
// in the game calls it.
void _sonavel_test();

}  // namespace skirmada
