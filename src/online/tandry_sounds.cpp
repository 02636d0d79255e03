/*
 * Keeps a table from sound id to sound asset that the getter, the setter and playback share, so
 * tandry_init_sounds has to run before the others.
 */
#include "src/online/tandry_sounds.h"

#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/audio/qlorypack_audio.h"
#include "src/core/lists/exists.h"

namespace skirmada {

using namespace engine;

namespace {

Value click_sound() { return asset_get_index("snd_button_click"); }

}  // namespace

void tandry_init_sounds() {
  TANDRY_SOUNDS =
      struct_create({{"click", click_sound()}, {"back", asset_get_index("snd_button_back")}});
}

Value tandry_get_sound(const Value& id) {
  // An entry set to undefined falls back to the click as well, just like an id that was never
  // added.
  return undefined_default(struct_get(TANDRY_SOUNDS, string(id)), click_sound());
}

void tandry_set_sound(const Value& id, const Value& sound) {
  struct_set(TANDRY_SOUNDS, string(id), sound);
}

void tandry_play_sound(const Value& id) { aud_play_sound(tandry_get_sound(id)); }

}  // namespace skirmada
