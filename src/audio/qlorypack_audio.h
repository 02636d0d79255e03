#pragma once
// The older QloryPack audio: the defaults the common start-up sets before the sound library (the
// number of engine voices and the helpers' volume), and the helper that plays an engine sound
// asset directly, without the sound library's groups, clips or emitters.
//
// The helpers' volume is SOUND_SETTING_VOLUME times the player's master and sound-effects
// volumes (the effective gain of the sound library's "sonavel_sounds" group, once the library
// has made it), so that the volume settings reach the interface clicks played here too.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CURRENT_AUDIO_CHANNELS = 128;
inline engine::Value SOUND_SETTING_VOLUME = 1;

// 128 engine voices and volume 1.
void init_qlorypack_audio();

// Plays the sound asset at the helpers' volume, lowered by the reduce fraction while a copy of
// it is playing; with stop_existing (and a volume above 0) the playing copies are stopped first.
// Starts at priority 0 with the loop flag and sets the new voice's gain at once. The voice, or
// -1 when the volume is 0 or less and nothing plays.
double aud_play_sound(const engine::Value& sound, bool loop = false, double reduce = 0,
                      bool stop_existing = true);
// Plays the sound asset at the priority with the loop flag and sets the voice's gain to the
// helpers' volume at once; the voice. A sound of -1 (none) plays nothing and answers -1.
double play_sound_gv(const engine::Value& sound, double priority, bool loop);

}  // namespace skirmada
