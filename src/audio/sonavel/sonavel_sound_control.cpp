/*
 * Acts on a sound as a whole by walking either its engine assets or its live clips, both taken
 * from the registered record.
 */
#include "src/audio/sonavel/sonavel_sound_control.h"

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_sound.h"

namespace skirmada {

using namespace engine;

bool sonavel_sound_is_playing(const Value& sound_id) {
  // This test also turns away undefined, on which the lookup below would raise its fatal error.
  if (!sonavel_sound_exists(sound_id)) return false;
  const SonavelSound* s = _sonavel_sound_find(sound_id);
  const Value ids = s->gms_sound_ids;
  for (double i = 0; i < array_length(ids); ++i) {
    if (audio_is_playing(array_get(ids, i))) return true;
  }
  return false;
}

Value sonavel_sound_get_clips(const Value& sound_id) {
  if (!sonavel_sound_exists(sound_id)) return array_create(0);
  return _sonavel_sound_find(sound_id)->clips;
}

void sonavel_sound_fade_out(const Value& sound_id, const Value& fade_seconds) {
  const Value clips = sonavel_sound_get_clips(sound_id);
  // An unregistered id gives an empty array, so i starts at -1 and nothing runs.
  for (double i = array_length(clips) - 1; i >= 0; --i) {
    sonavel_clip_fade_out(array_get(clips, i), fade_seconds);
  }
}

Value sonavel_stop_sound(const Value& sound_id) {
  if (!sonavel_sound_exists(sound_id)) return false;
  const Value clips = sonavel_sound_get_clips(sound_id);
  // This is the sound's live array, so it is walked from the end: a clip that leaves it while
  // being stopped does not shift those still to come.
  for (double i = array_length(clips) - 1; i >= 0; --i) {
    sonavel_clip_stop(array_get(clips, i));
  }
  return undefined;
}

void sonavel_sound_reset_pitch_increment(const Value& sound_id) {
  // Only the stored pitch is reset, so a quick next start gives 1 plus the step, not 1.
  if (SonavelSound* s = _sonavel_sound_find(sound_id)) s->pitch_current = 1;
}

}  // namespace skirmada
