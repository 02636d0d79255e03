/*
 * Turns play calls into SonavelClip objects. The three play calls all end in sonavel_queue_clip
 * and differ in what they pass on: a caller's emitter, a position, or a position with a voice
 * host. The request finds the sound's record, puts it through the probability roll and the
 * cooldown, builds the clip, hands it to the driver's queue and starts it itself when there is no
 * delay. Voice calls also keep one clip per host in SONAVEL_VOICE_CLIPS. Emitters given back with
 * a delay travel to the driver in a similar way, through its own lists.
 */
#include "src/audio/sonavel/sonavel_play.h"

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/guard.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel/o_sonavel.h"
#include "src/audio/sonavel/sonavel_clip.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_rules.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

namespace {

// The result refers to one of the two arguments and is no copy, so both must outlive it. The
// static one and zero in sonavel_queue_clip meet this; a temporary fallback would leave wait
// dangling.
const Value& or_default(const Value& v, const Value& fallback) {
  return v.is_undefined() ? fallback : v;
}

}  // namespace

Value sonavel_play(const Value& sound_id, const Value& gain, const Value& pitch, const Value& delay,
                   const Value& track_start_position, const Value& forced_variant,
                   const Value& looping, const Value& ignore_probability, const Value& emitter) {
  return sonavel_queue_clip(sound_id, undefined, gain, pitch, delay, track_start_position,
                            forced_variant, undefined, looping, ignore_probability, emitter);
}

Value sonavel_play_at(const Value& sound_id, const Value& x, const Value& y, const Value& gain,
                      const Value& pitch, const Value& delay, const Value& track_start_position,
                      const Value& looping) {
  // With forced_variant and ignore_probability left undefined, a positional sound always has its
  // variant drawn and is subject to the probability roll.
  return sonavel_queue_clip(sound_id, array_of({x, y}), gain, pitch, delay, track_start_position,
                            undefined, undefined, looping, undefined, undefined);
}

Value sonavel_play_voice(const Value& sound_id, const Value& voice_host, const Value& gain,
                         const Value& pitch, const Value& delay, const Value& track_start_position,
                         const Value& looping) {
  if (!instance_exists(voice_host)) return -1;
  const std::string key = string(voice_host);
  const Value prior = struct_get(SONAVEL_VOICE_CLIPS, key);
  const Instance* host = instance_get(voice_host);
  // When instance_get yields no pointer for an existing host, its coordinates are read by variable
  // name instead.
  const Value position = host ? array_of({host->x, host->y})
                              : array_of({variable_instance_get(voice_host, "x"),
                                          variable_instance_get(voice_host, "y")});
  const Value clip =
      sonavel_queue_clip(sound_id, position, gain, pitch, delay, track_start_position, undefined,
                         voice_host, looping, undefined, undefined);
  // Only a refusal (-1) leaves the previous line playing. An undefined result, as the empty id
  // gives, also passes this test: it stops the old line and stores undefined for the host, which
  // the next call takes as no previous clip.
  if (clip != Value(-1)) {
    if (!prior.is_undefined()) sonavel_clip_stop(prior);
    struct_set(SONAVEL_VOICE_CLIPS, key, clip);
  }
  return clip;
}

Value sonavel_queue_clip(const Value& sound_id_in, const Value& position, const Value& gain,
                         const Value& pitch, const Value& delay, const Value& track_start_position,
                         const Value& forced_variant, const Value& voice_host, const Value& looping,
                         const Value& ignore_probability, const Value& emitter) {
  static const Value one = 1, zero = 0;
  Value sound_id = sound_id_in;
  // Booleans are kept out of the name lookup, so true fails the string assertion below instead of
  // being taken for asset 1.
  if (is_numeric(sound_id) && !sound_id.is_bool()) sound_id = audio_get_name(sound_id);
  assert(sound_id.is_string(), "Sonavel sound IDs must be strings.");
  SonavelSound* s = _sonavel_sound_find(sound_id);
  if (!s) {
    // The empty id is the callers' way of playing no sound.
    if (guard_on() && sound_id != Value("")) {
      guard_report(GuardKind::unknown_sound, "sonavel_play", sound_id.str());
    }
    return undefined;
  }
  // With a probability of 0.25 a roll of 0.6 is refused and one of 0.2 goes on. The roll comes
  // before the cooldown test, so a request that the cooldown turns down has still used up a random
  // draw.
  if (!static_cast<bool>(ignore_probability) && Value(random(1)) > s->probability) return -1;
  const Value& wait = or_default(delay, zero);
  if (wait == zero && _sonavel_sound_is_on_cooldown(sound_id, s)) return -1;
  const Ref<SonavelClip> clip = make_ref<SonavelClip>(
      sound_id, wait, or_default(gain, one), or_default(pitch, one), position,
      or_default(track_start_position, zero), forced_variant, voice_host, looping, emitter);
  const Value result(clip);
  // With a driver present, every accepted clip is queued, including one that starts just below.
  // Without a driver a clip is not queued, but one without delay can still start here.
  if (o_sonavel* driver = sonavel_driver()) ds_list_add(driver->queued_clips, result);
  // A clip that may not play in this frame is still returned, so a clip as result does not prove
  // that a voice has started.
  if (wait == zero && clip->_svclip_can_play_this_frame()) clip->_svclip_play();
  return result;
}

void sonavel_set_positional_info(const Value& falloff_modifier, const Value& position_z) {
  SONAVEL_AUDIO_FALLOFF_MODIFIER = falloff_modifier;
  SONAVEL_AUDIO_POSITION_Z = position_z;
}

void sonavel_emitter_cleanup(const Value& emitter, const Value& delay) {
  const Value wait = delay.is_undefined() ? Value(0) : delay;
  bool handed = false;
  if (wait != Value(0)) {
    with<o_sonavel>(o_sonavel_object(), [&](o_sonavel& driver) {
      // An emitter and its timer are pushed in the same step and so share an index. Both lists
      // must be changed together to keep that pairing.
      ds_list_add(driver.emitters_to_cleanup, emitter);
      ds_list_add(driver.emitter_cleanup_timers, wait);
      handed = true;
    });
  }
  // Without a driver nothing would ever free it: free it now.
  if (!handed) audio_emitter_free(emitter);
}

void _sonavel_test() {
  sonavel_play("sfx_menuclick");
  sonavel_play("sfx_menuclick");
  sonavel_play_at("sfx_type", 0, 1000);
  sonavel_play_at("sfx_type", 0, 0);
  sonavel_play_at("sfx_type", 0, 200);
  sonavel_play_at("sfx_type", 0, 200, 1, 1, 3);
  sonavel_play_at("sfx_type", 0, 2000, 1, 1, 3);
  sonavel_play_at("sfx_type", 0, 0, 1, 1, 3);
  // The steps run from gain 1, pitch 1 and no delay at i = 0 to gain 0.02, pitch 3.45 and a delay
  // of 7.35 seconds at i = 49.
  for (int i = 0; i < 50; ++i) {
    sonavel_play("sfx_menuclick", 1 - 0.02 * i, 1 + 0.05 * i, 0.15 * i);
  }
}

}  // namespace skirmada
