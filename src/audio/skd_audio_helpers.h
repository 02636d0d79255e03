#pragma once
// Small helpers between the game's content and the sound library: fallbacks for sounds that may
// be missing, the battlefield emitter every sounding instance owns, the fighters' own sound
// call, and the table of synced music tracks.
//
// An instance that makes battlefield sounds keeps an emitter made by combat_emitter_create in
// its `emitter` variable, moves it as it moves, and hands it to sonavel_emitter_cleanup in its
// clean-up event with a delay (8 seconds for a fighter) so its last sounds can finish.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Track id -> its synced partner: each biome's ranch and battle tracks, both ways. Filled once at
// start-up.
inline engine::Value MUSIC_SYNCED_TRACKS = engine::struct_create();

// The sound id when it is a registered sound, else the fallback, untested.
engine::Value sound_fallback(const engine::Value& sound, const engine::Value& fallback);
// Always an array: the registered ones among the sounds (one id or an array; duplicates stay),
// or else the fallback as an array (the same array when it is one).
engine::Value sounds_fallback(const engine::Value& sounds, const engine::Value& fallback);
// A new emitter at the calling instance's x, y (z 0), routed to COMPRESSOR_BUS with the combat
// falloff. The caller owns it.
engine::Value combat_emitter_create();
// Plays the sound on the calling instance's `emitter` at the combat gain; the pitch (1 when
// undefined) drops by 0.85 while the battle runs slower than normal. The clip is dropped.
void combatant_sound_play(const engine::Value& sound,
                          const engine::Value& pitch = engine::undefined);
// The five battle -> ranch pairs, then the reverse of each.
void init_skd_music_synced_tracks();

}  // namespace skirmada
