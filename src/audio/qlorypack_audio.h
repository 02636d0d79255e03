#pragma once
// The older QloryPack audio defaults the common start-up sets before the sound library: the
// number of engine voices and the helpers' volume.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value CURRENT_AUDIO_CHANNELS = 128;
inline engine::Value SOUND_SETTING_VOLUME = 1;

// 128 engine voices and volume 1.
void init_qlorypack_audio();

}  // namespace skirmada
