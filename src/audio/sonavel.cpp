/*
 * Looks a sound id up as an engine asset at the moment of playing, without consulting
 * SONAVEL_SOUNDS, and keeps no record of the voice it returns.
 */
#include "src/audio/sonavel.h"

#include "engine/audio/audio.h"
#include "engine/graphics/asset.h"
#include "engine/world/object.h"
#include "src/core/instances/instance_create.h"

namespace skirmada {

using namespace engine;

Value o_sonavel_register() { return object_register<o_sonavel>("o_sonavel", {.persistent = true}); }
Value o_sonavel_object() { return object_of<o_sonavel>(); }

void sonavel_init() {
  // A fresh struct replaces the registry, so entries made before this call are dropped.
  SONAVEL_SOUNDS = struct_create();
  instance_create_unique(o_sonavel_object());
}

Value sonavel_play(const Value& sound_id, const Value& gain, const Value& pitch,
                   const Value& emitter) {
  if (!sound_id.is_string()) return undefined;
  const Value sound = asset_get_index(sound_id.str());
  if (!audio_exists(sound)) return undefined;
  const double g = gain.is_undefined() ? 1 : gain.number();
  const double p = pitch.is_undefined() ? 1 : pitch.number();
  // An emitter already freed falls through to the plain call below, where the loop flag and the 1
  // stand in the opposite order.
  if (!emitter.is_undefined() && audio_emitter_exists(emitter)) {
    return audio_play_sound_on(emitter, sound, false, 1, g, 0, p);
  }
  return audio_play_sound(sound, 1, false, g, 0, p);
}

void sonavel_emitter_cleanup(const Value& emitter) {
  // The check lets a second cleanup of the same emitter do nothing.
  if (audio_emitter_exists(emitter)) audio_emitter_free(emitter);
}

}  // namespace skirmada
