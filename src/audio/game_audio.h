#pragma once
// The game's audio set-up: the engine voices, the combat bus and falloff, the synced music
// tracks, the combat emitters and combat sounds, and the music selection.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CURRENT_AUDIO_CHANNELS = 128;
inline engine::Value SOUND_SETTING_VOLUME = 1;
inline engine::Value COMPRESSOR_BUS;  // every combat emitter is routed to it
inline engine::Value FALLOFF_REF = 3000;
inline engine::Value FALLOFF_MAX = 10000;
inline engine::Value FALLOFF_FACTOR = 1;
// Track id -> its synced partner (each biome's ranch track and its battle track).
inline engine::Value MUSIC_SYNCED_TRACKS = engine::struct_create();

// 128 engine voices and the older helpers' volume 1.
void init_qlorypack_audio();
// The combat bus, the global falloff model (linear distance, clamped) and the combat falloff.
// The sound groups and per-sound tuning come with the sound library.
void init_skd_audio();
// The five biomes' ranch and battle tracks, each paired with the other.
void init_skd_music_synced_tracks();
// A new emitter at the calling instance's position (x, y: the caller's unless given), routed to
// COMPRESSOR_BUS with the combat falloff.
engine::Value combat_emitter_create(double x, double y);
engine::Value combat_emitter_create();
// Plays the sound on the fighter's emitter (the calling instance's `emitter` unless given) at
// the combat sound gain; the pitch (1 by default) drops by 0.85 while combat runs slower than
// normal.
void combatant_sound_play(const engine::Value& sound_id,
                          const engine::Value& pitch = engine::undefined,
                          const engine::Value& emitter = engine::undefined);
// Chooses and starts the music of the current room and battle state. The music selection comes
// with the sound subsystem; until then no music plays.
void music_play();

}  // namespace skirmada
