#pragma once
// SonavelClip: one accepted request to hear a sound, from the request until it stops. It waits
// in the driver's queue, owns its engine voice while it sounds and ends when it is stopped.
// Callers hold clips to stop, fade or re-tune what they started, through the six clip
// operations, and may read sonavel_sound_id and playing_sound_id.
//
// A clip is, from construction until it stops, in its sound's `clips` and in the driver's
// queue; a voice clip is also its host's entry of SONAVEL_VOICE_CLIPS. Every way of stopping a
// clip (a caller, a fade, its host gone, its voice ended, its delay ending on cooldown, losing the
// positional competition) takes it off its sound's `clips`, drops the host's entry while that
// entry is this clip and frees a temporary emitter; the driver drops it from the queue in its
// next Step (the same Step when the clip's own update stopped it).
//
// The clip operations accept anything: a value that is no struct (-1 or undefined from a refused
// request) does nothing, and a struct that is no clip is the fatal error "Querying sonavel clip
// that doesn't exist." (except for sonavel_clip_fade_out, which ignores it unless it stops).

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SonavelSound;

class SonavelClip : public engine::Struct {
 public:
  engine::Value sonavel_struct;  // the SonavelSound this clip plays
  engine::Value sonavel_sound_id;
  engine::Value seconds_to_wait;  // no start before this long after `timestamp`
  engine::Value gain_modifier;    // the clip's own gain factor
  engine::Value fade_out_speed;   // gain removed per second while fading; undefined: not fading
  engine::Value pitch_modifier;
  engine::Value track_start_position;  // 0 the start, below 1 a fraction, else seconds
  engine::Value forced_variant;        // suffix of the variant to play, or undefined
  engine::Value voice_host;            // for voice clips: the clip stops when the host is gone
  engine::Value emitter;               // the voice plays on it, or undefined
  engine::Value emitter_is_temporary = false;  // the clip made the emitter and frees it
  engine::Value bus;                           // bus of a temporary emitter
  engine::Value positional = false;            // played at (x, y) with falloff
  engine::Value x = 0;
  engine::Value y = 0;
  engine::Value showing_debug_logs = false;  // echoes "Playing sound:" and "Stopping sound:"
  engine::Value looping;
  engine::Value timestamp;              // library clock at construction
  engine::Value gms_sound_id = -1;      // the engine asset chosen at the start
  engine::Value playing_sound_id = -1;  // the sounding engine voice, or -1
  engine::Value starting_pitch = 1;     // the voice's pitch is starting_pitch x pitch_modifier
  engine::Value status;                 // SonavelClipStatus

  // A queued clip of the registered sound, appended to the sound's clips. The gain is varied
  // once by the sound's gain variability (one draw, even at 0); a bus without an emitter gives
  // the clip a temporary emitter on that bus; a position of exactly two elements makes it
  // positional; an undefined looping follows the sound.
  SonavelClip(const engine::Value& sound_id, const engine::Value& seconds_to_wait,
              const engine::Value& gain, const engine::Value& pitch,
              const engine::Value& position = engine::undefined,
              const engine::Value& track_start_position = engine::undefined,
              const engine::Value& forced_variant = engine::undefined,
              const engine::Value& voice_host = engine::undefined,
              const engine::Value& looping = engine::undefined,
              const engine::Value& emitter = engine::undefined,
              const engine::Value& bus = engine::undefined);
  // A record for copies only (no sound, no registration).
  SonavelClip();
  static const engine::StructType& type_info();

  // The per-frame step the driver runs: host check, fade, delay and cooldown, start, the end of
  // a finished voice, re-tuning the sounding voice. False on the paths that stop or wait.
  engine::Value _svclip_update();
  // Frees a temporary emitter and clears `emitter`.
  void _emitter_free();
  // Stops the voice and ends the clip (see the header comment). May run again.
  void _svclip_stop();
  // Pushes the current pitch and gain to the sounding voice; nothing without one.
  void _svclip_update_playing_sound_properties();
  // The group's gain x the sound's gain x gain_modifier x (0 while a video is open).
  double _svclip_get_gain() const;
  // Queued and the sound is off cooldown.
  bool _svclip_can_play_this_frame() const;
  // Chooses the variant, settles the positional competition and starts the voice (plain, on
  // the emitter or positional); records the start in the sound. False when the gate is closed.
  engine::Value _svclip_play();

  // The sound's record (never null for a constructed clip).
  SonavelSound* sound() const;
};

// The clip a value holds, or nullptr.
inline SonavelClip* sonavel_clip_cast(const engine::Value& v) {
  return engine::struct_cast<SonavelClip>(v);
}

// The clip of a value: nullptr for a value that is no struct; the fatal error for a struct that
// is no clip.
SonavelClip* _sonavel_clip_of(const engine::Value& clip);

// True (and nothing) for a value that is no struct; otherwise stops the clip, true.
bool sonavel_clip_stop(const engine::Value& clip);
// Its voice sounds and its status is playing; false for a value that is no struct.
bool sonavel_clip_is_playing(const engine::Value& clip);
// 0 for a value that is no struct.
engine::Value sonavel_clip_get_gain_mod(const engine::Value& clip);
// False for a value that is no struct. 0 seconds stop the clip at once; otherwise a clip not yet
// fading removes its gain modifier linearly over |seconds| of clip updates. Undefined otherwise.
engine::Value sonavel_clip_fade_out(const engine::Value& clip, const engine::Value& fade_seconds);
// A different value is stored and pushed to the sounding voice at once (true); an equal one
// changes nothing (false). False for a value that is no struct.
bool sonavel_clip_set_gain_mod(const engine::Value& clip, const engine::Value& gain_modifier);
bool sonavel_clip_set_pitch_mod(const engine::Value& clip, const engine::Value& pitch_modifier);

}  // namespace skirmada
