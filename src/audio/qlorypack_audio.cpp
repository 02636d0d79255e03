#include "src/audio/qlorypack_audio.h"

#include "engine/audio/audio.h"

namespace skirmada {

using namespace engine;

void init_qlorypack_audio() {
  CURRENT_AUDIO_CHANNELS = 128;
  audio_channel_num(real(CURRENT_AUDIO_CHANNELS));
  SOUND_SETTING_VOLUME = 1;
}

}  // namespace skirmada
