#pragma once
// The game's audio set-up: its three sound groups, the bus and falloff of battlefield emitters,
// the balance of the groups, the tuning of single sounds and music tracks, and the tempo of the
// music tracks.
//
// Group-wide values are written into the sounds that belong to a group when the group setter
// runs, so the group settings come first and the per-sound values after them win for their
// sound. Every tuned id must be a registered sound: a missing one fails the set-up's assertion.
// A compressor effect is made and kept in COMPRESSOR, but it sits in none of the bus's effect
// slots: combat emitters reach the output through a bus that carries no effect.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// The bus every combat emitter is routed to.
inline engine::Value COMPRESSOR_BUS;
// The compressor effect (type 11) and an emitter routed to the bus that nothing plays on.
inline engine::Value COMPRESSOR;
inline engine::Value COMPRESSOR_EMITTER;
// Falloff of every combat emitter, in room pixels: full gain up to FALLOFF_REF, silent from
// FALLOFF_MAX (with factor 1 under the global linear clamped model).
inline engine::Value FALLOFF_REF = 3000;
inline engine::Value FALLOFF_MAX = 10000;
inline engine::Value FALLOFF_FACTOR = 1;
// Music track id -> beats per minute; a track without an entry reads as undefined.
inline engine::Value MUSIC_BPM = engine::struct_create();

// Runs once in the content-registry step, after sonavel_init and right before
// init_skd_music_synced_tracks.
void init_skd_audio();

}  // namespace skirmada
