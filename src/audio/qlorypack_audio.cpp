#include "src/audio/qlorypack_audio.h"

#include "engine/audio/audio.h"

namespace skirmada {

using namespace engine;

void init_qlorypack_audio() {
  CURRENT_AUDIO_CHANNELS = 128;
  audio_channel_num(real(CURRENT_AUDIO_CHANNELS));
  SOUND_SETTING_VOLUME = 1;
}

double aud_play_sound(const Value& sound, bool loop, double reduce, bool stop_existing) {
  double volume = real(SOUND_SETTING_VOLUME);
  if (audio_is_playing(sound)) volume *= 1 - reduce;
  if (stop_existing && volume > 0 && audio_is_playing(sound)) audio_stop_sound(sound);
  if (!(volume > 0)) return -1;
  const double voice = audio_play_sound(sound, 0, loop);
  audio_sound_gain(Value(voice), volume, 0);
  return voice;
}

double play_sound_gv(const Value& sound, double priority, bool loop) {
  if (sound == Value(-1)) return -1;
  const double voice = audio_play_sound(sound, priority, loop);
  audio_sound_gain(Value(voice), real(SOUND_SETTING_VOLUME), 0);
  return voice;
}

}  // namespace skirmada
