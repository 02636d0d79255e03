/*
 * Turns the engine's list of sound assets into registered sounds in two passes: every asset name
 * goes into a shared lookup, then each name is reduced to a sound id, and an id not yet registered
 * gets a sound. Creating a sound reads its variants back from that lookup, so the first pass must
 * be complete before the second begins. The groups must exist beforehand, because joining one
 * asserts it.
 */
#include "src/audio/sonavel/sonavel_discovery.h"

#include <string>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group_settings.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

bool audio_exists_safe(const Value& index) { return audio_get_name(index) != "<undefined>"; }

Value _sonavel_get_gms_sound_id(const Value& name) {
  return struct_get(SONAVEL_GMS_SOUND_LOOKUP, StrArg(name));
}

void _sonavel_scrape_project_sounds() {
  Value digits = struct_create();
  for (char c = '0'; c <= '9'; ++c) struct_set(digits, std::string(1, c), true);

  // Counts up from 0 and ends at the first index without an asset, so it relies on the indices
  // having no gaps.
  for (double index = 0; audio_exists_safe(index); ++index) {
    struct_set(SONAVEL_GMS_SOUND_LOOKUP, audio_get_name(index), index);
  }

  for (const std::string& name : struct_get_names_list(SONAVEL_GMS_SOUND_LOOKUP)) {
    if (sonavel_sound_exists(name)) continue;
    Value group = "sonavel_sounds";
    const Value parts = string_split(name, "_");
    Value sound_id = name;
    if (array_length(parts) >= 1) {
      const std::string first = string(array_get(parts, 0));
      if (struct_exists(SONAVEL_DEFAULT_GROUPS, first)) {
        group = struct_get(SONAVEL_DEFAULT_GROUPS, first);
      }
      // Only the first character of the last part is tested: "amb_rain_2" becomes "amb_rain", and
      // a last part such as "2b" is cut off as well.
      if (struct_exists(digits, string_char_at(string(array_last(parts)), 1))) {
        array_delete(parts, array_length(parts) - 1, 1);
        sound_id = array_join(parts, "_");
      }
    }
    // Variants share one id: "step_0" creates "step", and "step_1" stops here instead of replacing
    // it.
    if (sonavel_sound_exists(sound_id)) continue;
    _sonavel_create_sound(sound_id, group);
    const bool sounds = group == Value("sonavel_sounds");
    const bool ambience = group == Value("sonavel_ambience");
    sonavel_sound_set_property(sound_id, "looping", ambience);
    sonavel_sound_set_property(sound_id, "seconds_cooldown", sounds ? 0.05 : 0.0);
    sonavel_sound_set_property(sound_id, "variability", 0);
    sonavel_sound_set_property(sound_id, "priority", sounds ? 0 : 100);
  }
}

void _sonavel_create_sound(const Value& sound_id, const Value& group) {
  const Value g = group.is_undefined() ? Value("sonavel_sounds") : group;
  const Ref<SonavelSound> s = make_ref<SonavelSound>();
  s->set("sonavel_sound_id", sound_id);
  s->set("group", "");
  s->set("clips", array_create(0));
  s->set("pitch_current", 1);
  s->set("time_last_played", 0);
  s->set("gms_sound_ids", array_create(0));
  s->set("last_played_gms_ids", array_create(0));
  _sonavel_sound_setup_gms_ids(*s);
  // The sound must be registered before it joins its group, since sonavel_sound_set_group finds it
  // by id and does nothing for an unknown one.
  struct_set(SONAVEL_SOUNDS, StrArg(sound_id), Value(s));
  sonavel_sound_set_group(sound_id, g);
}

void _sonavel_sound_setup_gms_ids(SonavelSound& sound) {
  const std::string id = string(sound.sonavel_sound_id);
  if (const Value exact = _sonavel_get_gms_sound_id(id); !exact.is_undefined()) {
    array_push(sound.gms_sound_ids, exact);
  }
  // misses also rises after a hit, so after finding S_3 the loop tests S_4 with misses at 1 and
  // S_14 with 11. If S_14 is absent too, the search ends.
  for (int n = 0, misses = 0;; ++n, ++misses) {
    const Value found = _sonavel_get_gms_sound_id(id + "_" + std::to_string(n));
    if (!found.is_undefined()) {
      misses = 0;
      array_push(sound.gms_sound_ids, found);
    } else if (misses > 10) {
      break;
    }
  }
  // An asset named only "door_2b" ends here: its id is "door", but neither "door" nor a plainly
  // numbered "door_2" is in the lookup.
  assert(array_length(sound.gms_sound_ids) > 0, "Sonavel sound", id,
         "has no associated sound files.");
}

}  // namespace skirmada
