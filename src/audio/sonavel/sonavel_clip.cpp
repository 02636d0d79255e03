/*
 * Builds clips, ends them and changes them while they sound. A clip of a registered sound adds
 * itself to that sound's list when constructed, and _svclip_stop undoes this along with releasing
 * the voice, a temporary emitter and the host's entry. Apart from sonavel_clip_fade_out, the free
 * functions first turn a value into a clip through _sonavel_clip_of. Gain and pitch are kept as
 * modifiers and multiplied with the other factors each time they are sent to the voice.
 */
#include "src/audio/sonavel/sonavel_clip.h"

#include <cmath>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/random.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/lists/exists.h"
#include "src/core/log/echo.h"
#include "src/ui/video_is_playing.h"

namespace skirmada {

using namespace engine;

const StructType& SonavelClip::type_info() {
  static const StructType t("SonavelClip", nullptr,
                            {ENGINE_FIELD(SonavelClip, sonavel_struct),
                             ENGINE_FIELD(SonavelClip, sonavel_sound_id),
                             ENGINE_FIELD(SonavelClip, seconds_to_wait),
                             ENGINE_FIELD(SonavelClip, gain_modifier),
                             ENGINE_FIELD(SonavelClip, fade_out_speed),
                             ENGINE_FIELD(SonavelClip, pitch_modifier),
                             ENGINE_FIELD(SonavelClip, track_start_position),
                             ENGINE_FIELD(SonavelClip, forced_variant),
                             ENGINE_FIELD(SonavelClip, voice_host),
                             ENGINE_FIELD(SonavelClip, emitter),
                             ENGINE_FIELD(SonavelClip, emitter_is_temporary),
                             ENGINE_FIELD(SonavelClip, bus),
                             ENGINE_FIELD(SonavelClip, positional),
                             ENGINE_FIELD(SonavelClip, x),
                             ENGINE_FIELD(SonavelClip, y),
                             ENGINE_FIELD(SonavelClip, showing_debug_logs),
                             ENGINE_FIELD(SonavelClip, looping),
                             ENGINE_FIELD(SonavelClip, timestamp),
                             ENGINE_FIELD(SonavelClip, gms_sound_id),
                             ENGINE_FIELD(SonavelClip, playing_sound_id),
                             ENGINE_FIELD(SonavelClip, starting_pitch),
                             ENGINE_FIELD(SonavelClip, status)},
                            struct_factory<SonavelClip>);
  return t;
}

SonavelClip::SonavelClip() : Struct(type_info()), status(SonavelClipStatus::queued) {}

SonavelClip::SonavelClip(const Value& sound_id, const Value& seconds_to_wait_, const Value& gain,
                         const Value& pitch, const Value& position,
                         const Value& track_start_position_, const Value& forced_variant_,
                         const Value& voice_host_, const Value& looping_, const Value& emitter_,
                         const Value& bus_)
    : Struct(type_info()) {
  SonavelSound* s = _sonavel_sound_find(sound_id);
  sonavel_struct = s ? Value(s) : Value();
  sonavel_sound_id = sound_id;
  seconds_to_wait = seconds_to_wait_.is_undefined() ? Value(0) : seconds_to_wait_;
  const double v = s ? real(s->gain_variability) : 0;
  // With gain 0.8 and variability 0.1 the factor lies between 0.9 and 1.1, so the modifier ends up
  // between 0.72 and 0.88; a gain of 0 stays 0.
  gain_modifier = (gain.is_undefined() ? Value(1) : gain) * Value(random_range(1 - v, 1 + v));
  fade_out_speed = undefined;
  pitch_modifier = pitch.is_undefined() ? Value(1) : pitch;
  track_start_position = track_start_position_.is_undefined() ? Value(0) : track_start_position_;
  forced_variant = forced_variant_;
  voice_host = voice_host_;
  emitter = emitter_;
  emitter_is_temporary = false;
  bus = bus_;
  // An emitter passed in wins over the bus, which is then only stored.
  if (!bus.is_undefined() && emitter.is_undefined()) {
    emitter_is_temporary = true;
    emitter = audio_emitter_create();
    audio_emitter_bus(emitter, bus);
  }
  positional = false;
  x = 0;
  y = 0;
  if (position.is_array()) {
    positional = array_length(position) == 2;
    if (positional) {
      x = array_get(position, 0);
      y = array_get(position, 1);
    }
  }
  showing_debug_logs = false;
  looping = skirmada::exists(looping_) ? looping_ : (s ? s->looping : Value(false));
  timestamp = sonavel_current_timestamp();
  gms_sound_id = -1;
  playing_sound_id = -1;
  starting_pitch = 1;
  status = SonavelClipStatus::queued;
  if (s) array_push(s->clips, Value(this));
}

SonavelSound* SonavelClip::sound() const {
  // The cast is not checked at run time, so sonavel_struct must not hold a struct of another type.
  return sonavel_struct.is_struct_value() ? static_cast<SonavelSound*>(sonavel_struct.struct_obj())
                                          : nullptr;
}

void SonavelClip::_emitter_free() {
  // An emitter the caller supplied is left alone. Clearing the field afterwards makes a second
  // call do nothing.
  if (!emitter.is_undefined() && static_cast<bool>(emitter_is_temporary)) {
    audio_emitter_free(emitter);
    emitter = undefined;
  }
}

// A repeated call finds nothing left to undo: the clip is out of the list, the voice id is -1 and
// a temporary emitter is cleared.
void SonavelClip::_svclip_stop() {
  CallerScope scope(*this);
  SonavelSound* s =
      sonavel_sound_id.is_undefined() ? nullptr : _sonavel_sound_find(sonavel_sound_id);
  if (s && s->clips.is_array()) {
    ArrayItems& clips = array_items(s->clips);
    for (size_t i = 0; i < clips.size(); ++i) {
      // Compares addresses, since several clips of one sound can be in the list; the constructor
      // adds a clip once, so the first match ends the search.
      if (clips[i].is_struct_value() && clips[i].struct_obj() == this) {
        clips.erase(clips.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
  if (playing_sound_id.number() != -1 && audio_is_playing(playing_sound_id)) {
    if (static_cast<bool>(showing_debug_logs)) {
      echo("Stopping sound:", audio_get_name(gms_sound_id));
    }
    // The voice is stopped before _emitter_free takes away the emitter it may be playing on.
    audio_stop_sound(playing_sound_id);
  }
  playing_sound_id = -1;
  status = SonavelClipStatus::stopped;
  _emitter_free();
  if (!voice_host.is_undefined()) {
    // Only while the host's entry is this clip: a newer voice of the host stays its entry.
    const std::string key = string(voice_host);
    const Value entry = struct_get(SONAVEL_VOICE_CLIPS, key);
    if (entry.is_struct_value() && entry.struct_obj() == this) {
      struct_remove(SONAVEL_VOICE_CLIPS, key);
    }
  }
}

void SonavelClip::_svclip_update_playing_sound_properties() {
  if (playing_sound_id.number() == -1) return;
  audio_sound_pitch(playing_sound_id, real(starting_pitch * pitch_modifier));
  audio_sound_gain(playing_sound_id, _svclip_get_gain(), 0);
}

double SonavelClip::_svclip_get_gain() const {
  const SonavelSound* s = sound();
  if (!s) return 0;
  // A group gain of 0.5, a sound gain of 0.8 and a modifier of 0.5 give 0.2. The video test is
  // made at each call, so a voice follows it only when its gain is next sent.
  return real(sonavel_group_get_gain(s->group) * s->gain * gain_modifier) *
         (video_is_playing() ? 0 : 1);
}

SonavelClip* _sonavel_clip_of(const Value& clip) {
  if (!is_struct(clip)) return nullptr;
  auto* c = struct_cast<SonavelClip>(clip);
  if (!c) show_error("Querying sonavel clip that doesn't exist.", true);
  return c;
}

bool sonavel_clip_stop(const Value& clip) {
  if (SonavelClip* c = _sonavel_clip_of(clip)) c->_svclip_stop();
  return true;
}

bool sonavel_clip_is_playing(const Value& clip) {
  const SonavelClip* c = _sonavel_clip_of(clip);
  if (!c) return false;
  // The engine voice and the status must agree, so a queued clip is not playing, nor is one whose
  // voice has run out.
  return c->playing_sound_id.number() != -1 && audio_is_playing(c->playing_sound_id) &&
         c->status.number() == SonavelClipStatus::playing;
}

Value sonavel_clip_get_gain_mod(const Value& clip) {
  const SonavelClip* c = _sonavel_clip_of(clip);
  return c ? c->gain_modifier : Value(0);
}

Value sonavel_clip_fade_out(const Value& clip, const Value& fade_seconds) {
  if (!is_struct(clip)) return false;
  // Zero is handled here because the fade speed below divides by the seconds.
  if (fade_seconds == Value(0)) {
    sonavel_clip_stop(clip);
    return undefined;
  }
  auto* c = struct_cast<SonavelClip>(clip);
  // A modifier of 0.8 over 2 or -2 seconds gives 0.4 per second. A fade already under way keeps
  // its first speed, so a second call neither restarts nor shortens it.
  if (c && c->fade_out_speed.is_undefined()) {
    c->fade_out_speed = c->gain_modifier / Value(std::fabs(real(fade_seconds)));
  }
  return undefined;
}

bool sonavel_clip_set_gain_mod(const Value& clip, const Value& gain_modifier) {
  SonavelClip* c = _sonavel_clip_of(clip);
  if (!c || gain_modifier == c->gain_modifier) return false;
  // The new value replaces the randomly varied modifier outright. A clip without a voice only
  // stores it, and a fade already set keeps the speed worked out from the old value.
  c->gain_modifier = gain_modifier;
  c->_svclip_update_playing_sound_properties();
  return true;
}

bool sonavel_clip_set_pitch_mod(const Value& clip, const Value& pitch_modifier) {
  SonavelClip* c = _sonavel_clip_of(clip);
  if (!c || pitch_modifier == c->pitch_modifier) return false;
  // The modifier scales starting_pitch rather than replacing it, so setting 1 returns the voice to
  // its starting pitch.
  c->pitch_modifier = pitch_modifier;
  c->_svclip_update_playing_sound_properties();
  return true;
}

}  // namespace skirmada
