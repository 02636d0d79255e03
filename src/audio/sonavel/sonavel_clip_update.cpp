// The per-frame step of a clip, run by the driver for every queued clip.

#include <cmath>

#include "engine/audio/audio.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_rules.h"
#include "src/core/time/ql_delta_time.h"

namespace skirmada {

using namespace engine;

Value SonavelClip::_svclip_update() {
  const double secs = real(SECONDS_SINCE_UPDATE);
  if (!voice_host.is_undefined() && !instance_exists(voice_host)) {
    _svclip_stop();
    return false;
  }
  if (!fade_out_speed.is_undefined()) {
    if (status.number() == SonavelClipStatus::playing) {
      gain_modifier = gain_modifier - Value(std::fabs(real(fade_out_speed) * secs));
      if (gain_modifier <= Value(0)) {
        _svclip_stop();
        return false;
      }
    } else {
      _svclip_stop();
      return false;
    }
  }
  const double s = status.number();
  if (s == SonavelClipStatus::queued) {
    if (seconds_to_wait > Value(0) &&
        Value(sonavel_current_timestamp() - real(timestamp)) < seconds_to_wait) {
      return false;
    }
    if (_sonavel_sound_is_on_cooldown(sonavel_sound_id)) {
      // Its time has come while the sound may not start: it ends without a sound.
      _svclip_stop();
    } else {
      _svclip_play();
    }
  } else if (s == SonavelClipStatus::playing) {
    if (playing_sound_id.number() == -1 || !audio_is_playing(playing_sound_id)) {
      _svclip_stop();
    } else {
      _svclip_update_playing_sound_properties();
    }
  } else {
    _emitter_free();
    return false;
  }
  return undefined;
}

}  // namespace skirmada
