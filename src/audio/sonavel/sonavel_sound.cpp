/*
 * Defines the sound record and reaches it through the SONAVEL_SOUNDS registry. The setters all end
 * in the pair form of sonavel_sound_set_property, which checks each name against the defaults
 * record and then writes into the registered record itself. A change therefore holds for later
 * reads by any code that looks the sound up, with no separate step to apply it.
 */
#include "src/audio/sonavel/sonavel_sound.h"

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "src/audio/sonavel/sonavel_globals.h"
#include "src/core/log/assertions.h"

namespace skirmada {

using namespace engine;

// The table is built on the first call and shared by all records. Listing a field here makes it
// reachable by its string name, which is how the property setter writes it.
const StructType& SonavelSound::type_info() {
  static const StructType t("SonavelSound", nullptr,
                            {
                                ENGINE_FIELD(SonavelSound, seconds_cooldown),
                                ENGINE_FIELD(SonavelSound, gain),
                                ENGINE_FIELD(SonavelSound, gain_variability),
                                ENGINE_FIELD(SonavelSound, variability),
                                ENGINE_FIELD(SonavelSound, pitchup_per_event),
                                ENGINE_FIELD(SonavelSound, pitchup_min),
                                ENGINE_FIELD(SonavelSound, pitchup_max),
                                ENGINE_FIELD(SonavelSound, pitchup_reset_seconds),
                                ENGINE_FIELD(SonavelSound, looping),
                                ENGINE_FIELD(SonavelSound, priority),
                                ENGINE_FIELD(SonavelSound, non_repeating_number),
                                ENGINE_FIELD(SonavelSound, probability),
                                ENGINE_FIELD(SonavelSound, falloff_min),
                                ENGINE_FIELD(SonavelSound, falloff_max),
                                ENGINE_FIELD(SonavelSound, group),
                                ENGINE_FIELD(SonavelSound, sonavel_sound_id),
                                ENGINE_FIELD(SonavelSound, clips),
                                ENGINE_FIELD(SonavelSound, pitch_current),
                                ENGINE_FIELD(SonavelSound, time_last_played),
                                ENGINE_FIELD(SonavelSound, gms_sound_ids),
                                ENGINE_FIELD(SonavelSound, last_played_gms_ids),
                            },
                            struct_factory<SonavelSound>);
  return t;
}

SonavelSound::SonavelSound() : Struct(type_info()) {
  // The runtime fields belong to a created sound only.
  static const int32_t runtime[] = {
      variable_get_hash("sonavel_sound_id"), variable_get_hash("clips"),
      variable_get_hash("pitch_current"),    variable_get_hash("time_last_played"),
      variable_get_hash("gms_sound_ids"),    variable_get_hash("last_played_gms_ids"),
  };
  // Removing these names is what makes the defaults record refuse them as properties:
  // struct_exists finds no "clips" on it. A runtime field added to the type but not to this list
  // would become settable.
  for (int32_t h : runtime) remove(h);
}

bool sonavel_sound_exists(const Value& sound_id) {
  if (sound_id.is_undefined() || sound_id == Value("")) return false;
  return struct_exists(SONAVEL_SOUNDS, StrArg(sound_id));
}

void sonavel_sound_assert_existence(const Value& sound_id) {
  if (!sonavel_sound_exists(sound_id)) {
    show_error("Sonavel sound " + string(sound_id) + " doesn't exist.", true);
  }
}

SonavelSound* _sonavel_sound_find(const Value& sound_id) {
  if (sound_id.is_undefined()) show_error("Undefined sonavel sound.", true);
  // Before sonavel_init has created the registry, a lookup finds nothing instead of failing on a
  // value that is no struct.
  if (!SONAVEL_SOUNDS.is_struct_value()) return nullptr;
  // The pointer is borrowed from the registry and holds no reference of its own, so it must not be
  // kept beyond the life of the record.
  return struct_cast<SonavelSound>(SONAVEL_SOUNDS.struct_obj()->get(StrArg(sound_id).view()));
}

Value _sonavel_sound_get_struct(const Value& sound_id) {
  SonavelSound* s = _sonavel_sound_find(sound_id);
  return s ? Value(s) : Value(-1);
}

void sonavel_sound_set_property(const Value& sound_id, Args pairs) {
  assert(sonavel_sound_exists(sound_id), "Can't set property for sonavel sound", sound_id,
         ": it doesn't exist.");
  SonavelSound* s = _sonavel_sound_find(sound_id);
  // Names sit at even positions and their values right after them, so the walk goes in steps of
  // two.
  for (size_t i = 0; i < pairs.size(); i += 2) {
    const Value& value = arg(pairs, i + 1);
    // This test comes before the name check, so a pair without a value is passed over even if its
    // name is unknown. It is also what lets the single-property setters be called with their
    // argument left out.
    if (value.is_undefined()) continue;
    const Value& name = pairs[i];
    const StrArg text(name);
    assert(struct_exists(SONAVEL_SOUND_PROPERTY_DEFAULTS, text), "Property", name, "is unknown.");
    s->set(text.view(), value);
  }
}

// The value is compared with a random draw from 0 to 1, so 0.25 lets about one request in four
// through and 1 lets them all through.
void sonavel_sound_set_probability(const Value& sound_id, const Value& probability) {
  sonavel_sound_set_property(sound_id, "probability", probability);
}

// The spread goes both ways: 0.1 on a pitch of 1 gives starts between 0.9 and 1.1.
void sonavel_sound_set_pitch_variability(const Value& sound_id, const Value& variability) {
  sonavel_sound_set_property(sound_id, "variability", variability);
}

void sonavel_sound_set_priority(const Value& sound_id, const Value& priority) {
  sonavel_sound_set_property(sound_id, "priority", priority);
}

void sonavel_sound_set_gain(const Value& sound_id, const Value& gain) {
  sonavel_sound_set_property(sound_id, "gain", gain);
}

void sonavel_sound_set_gain_variability(const Value& sound_id, const Value& gain_variability) {
  sonavel_sound_set_property(sound_id, "gain_variability", gain_variability);
}

// A request without delay is measured against this at once. With 0 no start is held back, as the
// time since the last one is not below zero.
void sonavel_sound_set_cooldown(const Value& sound_id, const Value& seconds) {
  sonavel_sound_set_property(sound_id, "seconds_cooldown", seconds);
}

void sonavel_sound_set_pitch_increment(const Value& sound_id, const Value& step, const Value& min,
                                       const Value& max, const Value& reset_seconds) {
  // The last pair carries a fixed 0, so the random spread is switched off even when the other
  // arguments are left undefined. The steps are then heard exactly: a step of 0.1 with a maximum
  // of 1.3 gives 1, 1.1, 1.2, 1.3 and then 1.3 again. A later call to
  // sonavel_sound_set_pitch_variability brings the spread back.
  sonavel_sound_set_property(sound_id, "pitchup_max", max, "pitchup_min", min, "pitchup_per_event",
                             step, "pitchup_reset_seconds", reset_seconds, "variability", 0);
}

void sonavel_sound_set_non_repeating_number(const Value& sound_id, const Value& number) {
  // An unknown sound skips the count test here and meets the assertion inside
  // sonavel_sound_set_property instead.
  if (SonavelSound* s = _sonavel_sound_find(sound_id); s && number > Value(0)) {
    const double variants = array_length(s->gms_sound_ids);
    // With 5 variants, 3 passes because 5 is more than 4, while 4 fails because 5 is not more than
    // 5. Avoiding four of five would leave a single choice at each start.
    assert(Value(variants) > number + Value(1),
           "Attempting to set non-repeating number of sounds for", sound_id, "to", number,
           "but there are only", variants, "variants.", "\n",
           "If non-repeating number is only 1 less than the number of sounds, they will play on a "
           "loop.");
  }
  sonavel_sound_set_property(sound_id, "non_repeating_number", number);
}

}  // namespace skirmada
