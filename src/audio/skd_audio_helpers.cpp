/*
 * Checks sound ids against the registry and routes battlefield sounds through the emitter of the
 * calling instance. combat_emitter_create and combatant_sound_play both read the current self
 * instance, so they belong inside an instance's event. The synced-track table has no entries until
 * its init function has run.
 */
#include "src/audio/skd_audio_helpers.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/assets/fallback_notes.h"
#include "src/audio/skd_audio.h"
#include "src/audio/sonavel/sonavel_play.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/combat/combat_ui.h"
#include "src/core/data/array_basics.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

// The pair is noted before the test, so a call leaves its note even when the sound is registered.
Value sound_fallback(const Value& sound, const Value& fallback) {
  fallback_note(FallbackKind::Sound, sound, fallback);
  return sonavel_sound_exists(sound) ? sound : fallback;
}

Value sounds_fallback(const Value& sounds_in, const Value& fallback_in) {
  fallback_note(FallbackKind::Sound, sounds_in, fallback_in);
  const Value sounds = to_array(sounds_in);
  const Value fallback = to_array(fallback_in);
  if (array_length(sounds) == 0) return fallback;
  Value found = array_create(0);
  // With ids a, b, a and only a registered, the result is a, a.
  for (double i = 0; i < array_length(sounds); ++i) {
    const Value id = array_get(sounds, i);
    if (sonavel_sound_exists(id)) array_push(found, id);
  }
  return array_length(found) >= 1 ? found : fallback;
}

Value combat_emitter_create() {
  const Value emitter = audio_emitter_create();
  audio_emitter_bus(emitter, COMPRESSOR_BUS);
  audio_emitter_falloff(emitter, real(FALLOFF_REF), real(FALLOFF_MAX), real(FALLOFF_FACTOR));
  const Instance* self = self_instance_for("combat_emitter_create");
  // A null self puts the emitter at 0, 0.
  audio_emitter_position(emitter, self ? self->x : 0, self ? self->y : 0, 0);
  return emitter;
}

void combatant_sound_play(const Value& sound, const Value& pitch) {
  Value p = pitch.is_undefined() ? Value(1) : pitch;
  // A pitch of 1.2 becomes 1.02 in a slowed battle; at normal or faster speed it passes unchanged.
  if (COMBAT_SPEED < Value(1)) p = p * Value(0.85);
  // The current instance's own emitter: a fighter's, or a projectile's that has one.
  const Instance* self = self_instance_for("combatant_sound_play");
  const Value emitter = self ? self->get("emitter") : undefined;
  sonavel_play(sound, COMBAT_SOUND_MODIFIER, p, undefined, undefined, undefined, undefined,
               undefined, emitter);
}

void init_skd_music_synced_tracks() {
  for (const char* biome : {"1", "caves", "berg", "barrens", "fields"}) {
    struct_set(MUSIC_SYNCED_TRACKS, std::string("mus_gameplay_") + biome + "_battle",
               std::string("mus_gameplay_") + biome + "_ranch");
  }
  // The names are listed once before the loop, so the reverse entries added here are not visited
  // in turn. The caves battle track, mapped to the caves ranch track above, now gets the ranch
  // track mapped back to it.
  for (const std::string& battle : struct_get_names_list(MUSIC_SYNCED_TRACKS)) {
    struct_set(MUSIC_SYNCED_TRACKS, string(struct_get(MUSIC_SYNCED_TRACKS, battle)), battle);
  }
}

}  // namespace skirmada
