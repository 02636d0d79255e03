#pragma once
// The shared state of the Sonavel sound library: its nine globals, the status values of a clip
// and the library clock.
//
// sonavel_init creates every global, in the order listed here,
// and creates the driver instance last; before it none of them holds anything and no library
// operation may run. The registries only grow: sounds and groups are never removed.
//
// The library clock is real time in seconds since the game started (the engine's get_timer, in
// microseconds, over 1,000,000), untouched by game speed and slow motion. Clip delays, cooldowns
// and the rising-pitch reset are measured on it. Headless, the engine's timer follows the frames,
// so a seed decides which requests the cooldowns refuse.

#include "engine/core/value.h"

namespace skirmada {

// The driver instance (o_sonavel) that owns the clip queue; -4 (no instance) until the last step
// of sonavel_init.
inline engine::Value SONAVEL_INSTANCE = engine::noone;
// Engine sound asset name -> asset index; filled and read by project sound discovery only.
inline engine::Value SONAVEL_GMS_SOUND_LOOKUP;
// The current voice clip of each voice host, keyed by the host's text form (engine `string`).
inline engine::Value SONAVEL_VOICE_CLIPS;
// Sound id -> SonavelSound.
inline engine::Value SONAVEL_SOUNDS;
// Group id -> SonavelGroup.
inline engine::Value SONAVEL_GROUPS;
// Factor on the maximum falloff distance of a positional clip when it starts (1).
inline engine::Value SONAVEL_AUDIO_FALLOFF_MODIFIER;
// The z of the engine's audio listener, which the driver sets every frame (0).
inline engine::Value SONAVEL_AUDIO_POSITION_Z;
// Asset-name prefix -> the group that sounds of that prefix join: mus and amb.
inline engine::Value SONAVEL_DEFAULT_GROUPS;
// A new SonavelSound: its field names are the settable sound properties, its values their
// defaults.
inline engine::Value SONAVEL_SOUND_PROPERTY_DEFAULTS;

// The status of a SonavelClip.
namespace SonavelClipStatus {
inline constexpr double queued = 0;   // created, waiting to start
inline constexpr double playing = 1;  // its voice was started
inline constexpr double stopped = 2;  // finished or stopped; final
}  // namespace SonavelClipStatus

// The library clock, in seconds.
double sonavel_current_timestamp();

}  // namespace skirmada
