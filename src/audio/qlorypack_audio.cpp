#include "src/audio/qlorypack_audio.h"

#include "engine/audio/audio.h"
#include "src/audio/sonavel/sonavel_group.h"

namespace skirmada {

using namespace engine;

namespace {

// The helpers' volume: SOUND_SETTING_VOLUME under the player's master and sound-effects volumes,
// which the sound library's sound group carries as its effective gain (once it exists).
double helper_volume() {
  double volume = real(SOUND_SETTING_VOLUME);
  if (sonavel_group_exists("sonavel_sounds"))
    volume *= real(sonavel_group_get_gain("sonavel_sounds"));
  return volume;
}

}  // namespace

void init_qlorypack_audio() {
  CURRENT_AUDIO_CHANNELS = 128;
  audio_channel_num(real(CURRENT_AUDIO_CHANNELS));
  SOUND_SETTING_VOLUME = 1;
}

double aud_play_sound(const Value& sound, bool loop, double reduce, bool stop_existing) {
  double volume = helper_volume();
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
  audio_sound_gain(Value(voice), helper_volume(), 0);
  return voice;
}

}  // namespace skirmada
