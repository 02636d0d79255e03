/*
 * Sets start-up audio defaults and plays combat sounds from points in the room. The init functions
 * fill the globals that combat_emitter_create reads, so an emitter made before init_skd_audio has
 * run stays off the bus, which is undefined until then. combatant_sound_play settles the pitch and
 * the emitter and leaves the playing to sonavel_play.
 */
#include "src/audio/game_audio.h"

#include "engine/audio/audio.h"
#include "engine/world/instance.h"
#include "src/audio/sonavel.h"
#include "src/combat/combat_hud.h"
#include "src/settings/skd_settings.h"

namespace skirmada {

using namespace engine;

void init_qlorypack_audio() {
  CURRENT_AUDIO_CHANNELS = 128;
  audio_channel_num(real(CURRENT_AUDIO_CHANNELS));
  SOUND_SETTING_VOLUME = 1;
}

void init_skd_audio() {
  COMPRESSOR_BUS = audio_bus_create();
  audio_falloff_set_model(audio_falloff_linear_distance_clamped);
  FALLOFF_REF = 3000;
  FALLOFF_MAX = 10000;
  FALLOFF_FACTOR = 1;
}

void init_skd_music_synced_tracks() {
  MUSIC_SYNCED_TRACKS = struct_create();
  for (const char* biome : {"1", "caves", "berg", "barrens", "fields"}) {
    const std::string battle = std::string("mus_gameplay_") + biome + "_battle";
    const std::string ranch = std::string("mus_gameplay_") + biome + "_ranch";
    struct_set(MUSIC_SYNCED_TRACKS, battle, Value(ranch));
    struct_set(MUSIC_SYNCED_TRACKS, ranch, Value(battle));
  }
}

Value combat_emitter_create(double x, double y) {
  const double e = audio_emitter_create();
  if (!COMPRESSOR_BUS.is_undefined()) audio_emitter_bus(e, COMPRESSOR_BUS);
  audio_emitter_falloff(e, real(FALLOFF_REF), real(FALLOFF_MAX), real(FALLOFF_FACTOR));
  audio_emitter_position(e, x, y, 0);
  return e;
}

Value combat_emitter_create() {
  Instance* self = self_instance();
  return combat_emitter_create(self ? self->x : 0, self ? self->y : 0);
}

void combatant_sound_play(const Value& sound_id, const Value& pitch, const Value& emitter) {
  double p = pitch.is_undefined() ? 1 : pitch.number();
  // A pitch the caller gave is scaled too: 1.2 at a combat speed of 0.5 plays at 1.02.
  if (COMBAT_SPEED < Value(1)) p *= 0.85;
  Value on = emitter;
  // With no calling instance to ask, the emitter stays undefined and is passed on as such.
  if (on.is_undefined()) {
    if (Instance* self = self_instance()) on = self->get("emitter");
  }
  sonavel_play(sound_id, COMBAT_SOUND_MODIFIER, p, on);
}

void music_play() {}

}  // namespace skirmada
