// Starting a clip: the gate and the start of its engine voice.

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/math.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_rules.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/log/echo.h"

namespace skirmada {

using namespace engine;

namespace {

SonavelClip* clip_at(const Value& list, double i) {
  return sonavel_clip_cast(ds_list_find_value(list, i));
}

}  // namespace

// Only a queued clip passes, so one that already plays or has stopped can't be started twice. The
// cooldown belongs to the sound, so a recent start by another clip of the same sound holds this
// one back too.
bool SonavelClip::_svclip_can_play_this_frame() const {
  return status.number() == SonavelClipStatus::queued &&
         !_sonavel_sound_is_on_cooldown(sonavel_sound_id);
}

// Returns false only when the gate refuses, which leaves the clip as it was. Both a started clip
// and one that lost the positional contest return undefined, so a caller must read status to tell
// them apart.
Value SonavelClip::_svclip_play() {
  CallerScope scope(*this);
  o_sonavel* driver = sonavel_driver();
  const Value falloff_modifier = SONAVEL_AUDIO_FALLOFF_MODIFIER;
  if (!_svclip_can_play_this_frame()) return false;
  SonavelSound& s = *sound();
  gms_sound_id = _sonavel_get_next_gms_sound(s, forced_variant);
  const double pitch = real(starting_pitch * pitch_modifier);

  if (static_cast<bool>(positional)) {
    // Of this clip and the queued clips of its sound that could start now, only the one nearest
    // to the listener sounds; the clip being started wins ties. Losers end without a sound.
    std::vector<SonavelClip*> losers;
    // Without a driver there is no queue to compare with, and the clip starts unopposed.
    if (driver) {
      const double lx = real(driver->listener["x"]), ly = real(driver->listener["y"]);
      double dist = point_distance(real(x), real(y), lx, ly);
      for (double i = 0; i < ds_list_size(driver->queued_clips); ++i) {
        SonavelClip* other = clip_at(driver->queued_clips, i);
        if (!other || other == this || other->sonavel_sound_id != sonavel_sound_id) continue;
        if (!other->_svclip_can_play_this_frame()) continue;
        const double other_dist = point_distance(real(other->x), real(other->y), lx, ly);
        // dist holds the smallest distance so far. With this clip at 100 and others at 80 and then
        // 90, the 80 stops this clip and lowers dist, and the 90 is then stopped against 80. The
        // winner isn't started here; it stays queued for its own call.
        if (Value(other_dist) < Value(dist)) {
          dist = other_dist;
          status = SonavelClipStatus::stopped;
        } else {
          other->status = SonavelClipStatus::stopped;
          losers.push_back(other);
        }
      }
    }
    // Stopping waits until the walk over queued_clips has ended, so nothing it does to that list
    // can shift the index in use.
    for (SonavelClip* loser : losers) loser->_svclip_stop();
    if (status.number() != SonavelClipStatus::stopped) {
      status = SonavelClipStatus::playing;
      playing_sound_id =
          audio_play_sound_at(gms_sound_id, real(x), real(y), 0, real(s.falloff_min),
                              real(s.falloff_max * falloff_modifier), 1, static_cast<bool>(looping),
                              real(s.priority), _svclip_get_gain(), 0, pitch);
    }
  } else {
    status = SonavelClipStatus::playing;
    // Without an emitter, a sounding voice of the same asset is cut before the new one starts.
    // Both calls take the asset index rather than playing_sound_id, so the voice may belong to
    // another clip.
    if (audio_is_playing(gms_sound_id) && emitter.is_undefined()) {
      if (static_cast<bool>(showing_debug_logs)) {
        echo("Stopping sound:", audio_get_name(gms_sound_id));
      }
      audio_stop_sound(gms_sound_id);
    }
    if (static_cast<bool>(showing_debug_logs)) echo("Playing sound:", audio_get_name(gms_sound_id));
    if (!emitter.is_undefined()) {
      playing_sound_id = audio_play_sound_on(emitter, gms_sound_id, static_cast<bool>(looping),
                                             real(s.priority), _svclip_get_gain(), 0, pitch);
    } else {
      playing_sound_id = audio_play_sound(gms_sound_id, real(s.priority),
                                          static_cast<bool>(looping), _svclip_get_gain(), 0, pitch);
    }
  }

  // Only a lost positional contest gets here. Returning now keeps the loser out of the variant
  // history and leaves time_last_played alone, so it causes no cooldown.
  if (status.number() != SonavelClipStatus::playing) {
    _svclip_stop();
    return undefined;
  }
  // A start position below 1 is a fraction of the length, and from 1 up it is seconds: 0.25 of a
  // 40 second sound starts at 10, while 12 starts at 12. A voice id of -1 has no position to set.
  if (playing_sound_id.number() != -1 && track_start_position != Value(0)) {
    if (track_start_position < Value(1)) {
      audio_sound_set_track_position(
          playing_sound_id, audio_sound_length(playing_sound_id) * real(track_start_position));
    } else {
      audio_sound_set_track_position(playing_sound_id, real(track_start_position));
    }
  }
  starting_pitch = _sonavel_sound_get_pitch(s);
  _svclip_update_playing_sound_properties();
  // The history runs newest first and is cut to non_repeating_number entries. With 2 and [5, 3],
  // playing 7 gives [7, 5, 3], and one entry is deleted at index 2, leaving [7, 5].
  if (s.non_repeating_number > Value(0)) {
    array_insert(s.last_played_gms_ids, 0, gms_sound_id);
    const double keep = real(s.non_repeating_number);
    const double length = array_length(s.last_played_gms_ids);
    if (length > keep) array_delete(s.last_played_gms_ids, keep, length - keep);
  }
  s.time_last_played = sonavel_current_timestamp();
  return undefined;
}

}  // namespace skirmada
