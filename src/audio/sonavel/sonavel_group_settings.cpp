/*
 * Puts sounds into groups and spreads one setting over a group's sounds. Membership is recorded
 * only in each sound's group field, so the shared step scans the whole sound registry for matches.
 * The public group setters differ only in the property name they hand to it.
 */
#include "src/audio/sonavel/sonavel_group_settings.h"

#include <string>

#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/audio/sonavel/sonavel_group.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/core/lists/exists.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

void sonavel_sound_set_group(const Value& sound_id, const Value& group_id) {
  assert(sonavel_group_exists(group_id), "Sonavel group", group_id, "doesn't exist for sound",
         sound_id);
  SonavelSound* s = _sonavel_sound_find(sound_id);
  if (!s) return;
  s->group = group_id;
  const SonavelGroup* g = _sonavel_group_find(s->group);
  // Distances the sound already has are kept, so one that moves to a second group keeps those of
  // the first. A group whose own distances are still undefined passes on nothing, so they should
  // be settled before sounds join.
  if (!exists(s->falloff_min)) s->falloff_min = g->falloff_min;
  if (!exists(s->falloff_max)) s->falloff_max = g->falloff_max;
}

void _sonavel_group_set_sound_variables(const Value& group_id, const Value& property,
                                        const Value& value) {
  // Called only for its assertion; the returned group isn't used.
  _sonavel_group_get_struct(group_id);
  for (const std::string& id : struct_get_names_list(SONAVEL_SOUNDS)) {
    const SonavelSound* s = _sonavel_sound_find(id);
    if (s && s->group.is_string() && group_id.is_string() && s->group.str() == group_id.str()) {
      sonavel_sound_set_property(id, property, value);
    }
  }
}

void sonavel_group_set_probability(const Value& group_id, const Value& value) {
  _sonavel_group_set_sound_variables(group_id, "probability", value);
}

void sonavel_group_set_pitch_variability(const Value& group_id, const Value& value) {
  // The pitch setting is the plain "variability" property; the one for gain has its own name.
  _sonavel_group_set_sound_variables(group_id, "variability", value);
}

void sonavel_group_set_priority(const Value& group_id, const Value& value) {
  _sonavel_group_set_sound_variables(group_id, "priority", value);
}

void sonavel_group_set_gain_variability(const Value& group_id, const Value& value) {
  _sonavel_group_set_sound_variables(group_id, "gain_variability", value);
}

void sonavel_group_set_cooldown(const Value& group_id, const Value& value) {
  _sonavel_group_set_sound_variables(group_id, "seconds_cooldown", value);
}

}  // namespace skirmada
