/*
 * Works out whether, with which asset and at what pitch a sound starts, from the history kept in
 * its record. The history fields time_last_played and last_played_gms_ids are only read here;
 * pitch_current is the one field written. The pitch must therefore be asked for once per start,
 * and before time_last_played is renewed, or the pause would measure as zero.
 */
#include "src/audio/sonavel/sonavel_rules.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/data/array_random.h"
#include "src/core/instances/asset_lookup.h"

namespace skirmada {

using namespace engine;

Value _sonavel_get_next_gms_sound(SonavelSound& sound, const Value& variant) {
  if (!variant.is_undefined()) {
    // For the id "sfx_step" and variant "2" this looks up "sfx_step_2". A name that is no asset,
    // or an asset of another sound, falls through to the random draw.
    const Value index =
        audio_get_id_by_name(string(sound.sonavel_sound_id) + "_" + string(variant));
    if (index != Value(-1) && array_contains(sound.gms_sound_ids, index)) return index;
  }
  Value chosen = array_get_random(sound.gms_sound_ids);
  // The redraw can only end if some variant lies outside the recent list. Three variants with two
  // recent ones leave one to find; with as many recent entries as variants, the first draw stands.
  if (array_length(sound.gms_sound_ids) > array_length(sound.last_played_gms_ids)) {
    while (array_contains(sound.last_played_gms_ids, chosen)) {
      chosen = array_get_random(sound.gms_sound_ids);
    }
  }
  return chosen;
}

Value _sonavel_sound_get_pitch(SonavelSound& sound) {
  if (sound.pitchup_per_event != Value(0)) {
    const double pause = sonavel_current_timestamp() - real(sound.time_last_played);
    if (Value(pause) > sound.pitchup_reset_seconds) {
      sound.pitch_current = 1;
    } else {
      // With a step of 0.1, a minimum of 1 and a maximum of 2, quick starts after a reset give
      // 1.1, 1.2 and so on, and stay at 2 once there.
      sound.pitch_current = clamp(real(sound.pitch_current + sound.pitchup_per_event),
                                  real(sound.pitchup_min), real(sound.pitchup_max));
    }
  } else {
    sound.pitch_current = 1;
  }
  const double v = real(sound.variability);
  return sound.pitch_current + Value(random_range(-v, v));
}

bool _sonavel_sound_is_on_cooldown(const Value& sound_id, SonavelSound* sound) {
  SonavelSound* s = sound ? sound : _sonavel_sound_find(sound_id);
  if (!s) return false;
  // The comparison is strict: with a cooldown of 0.02, a pause of 0.015 seconds is refused and one
  // of exactly 0.02 is allowed.
  return Value(sonavel_current_timestamp() - real(s->time_last_played)) < s->seconds_cooldown;
}

}  // namespace skirmada
