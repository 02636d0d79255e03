#pragma once
// Sonavel sounds: the named record that says how one game sound plays (its variants, loudness,
// spread, rising pitch, cooldown, looping and group), its lookup, and the setters that tune it
// after discovery.
//
// A sound's settable properties are exactly the fields of SONAVEL_SOUND_PROPERTY_DEFAULTS, a
// SonavelSound as its constructor makes it; discovery adds the runtime fields when it creates a
// sound, so they are never settable. Values are stored without any test of type or range, and a
// property can never be set back to undefined (an undefined value skips its pair).

#include <string_view>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class SonavelSound : public engine::Struct {
 public:
  // Properties, with their defaults.
  engine::Value seconds_cooldown = 0.02;  // least seconds between two starts
  engine::Value gain = 1;
  engine::Value gain_variability = 0;   // a new clip's gain is varied by up to this fraction
  engine::Value variability = 0.1;      // random pitch spread of each start
  engine::Value pitchup_per_event = 0;  // rising pitch per start; 0 switches it off
  engine::Value pitchup_min = 1;
  engine::Value pitchup_max = 2;
  engine::Value pitchup_reset_seconds = 2;  // a longer pause brings the pitch back to 1
  engine::Value looping = false;
  engine::Value priority = 0;              // engine voice priority
  engine::Value non_repeating_number = 1;  // how many recent variants a start avoids
  engine::Value probability = 1;           // chance that a request sounds at all
  engine::Value falloff_min;               // positional falloff distances; undefined until set
  engine::Value falloff_max;
  engine::Value group = "";
  // Runtime fields, present once discovery has created the sound.
  engine::Value sonavel_sound_id;
  engine::Value clips;                // array of the sound's live SonavelClips
  engine::Value pitch_current;        // the rising pitch reached so far
  engine::Value time_last_played;     // library clock of the last start
  engine::Value gms_sound_ids;        // every engine asset the sound can play, never empty
  engine::Value last_played_gms_ids;  // the assets played last, newest first

  // A record with the properties at their defaults and no runtime fields.
  SonavelSound();
  static const engine::StructType& type_info();
};

// False for undefined and ""; otherwise whether SONAVEL_SOUNDS holds the id.
bool sonavel_sound_exists(const engine::Value& sound_id);
// The fatal engine error "Sonavel sound <id> doesn't exist." when the sound does not exist.
void sonavel_sound_assert_existence(const engine::Value& sound_id);
// The sound's record, or -1 when there is none; undefined is the fatal error "Undefined sonavel
// sound.". Library internal.
engine::Value _sonavel_sound_get_struct(const engine::Value& sound_id);
// The same as a pointer, nullptr when there is none (undefined is the same fatal error).
SonavelSound* _sonavel_sound_find(const engine::Value& sound_id);

// Sets each (name, value) pair in order: a pair whose value is undefined (or missing, for a last
// name without a value) is skipped; a name that is no property fails an assertion ("Property
// <name> is unknown."), after the pairs before it were applied. An unknown sound fails the
// assertion "Can't set property for sonavel sound <id> : it doesn't exist.".
void sonavel_sound_set_property(const engine::Value& sound_id, engine::Args pairs);
template <class... A>
void sonavel_sound_set_property(const engine::Value& sound_id, const A&... pairs) {
  const engine::Value list[] = {engine::Value(pairs)..., engine::undefined};
  sonavel_sound_set_property(sound_id, engine::Args(list, sizeof...(pairs)));
}

// One property each; an undefined value changes nothing.
void sonavel_sound_set_probability(const engine::Value& sound_id,
                                   const engine::Value& probability = engine::undefined);
void sonavel_sound_set_pitch_variability(const engine::Value& sound_id,
                                         const engine::Value& variability = engine::undefined);
void sonavel_sound_set_priority(const engine::Value& sound_id,
                                const engine::Value& priority = engine::undefined);
void sonavel_sound_set_gain(const engine::Value& sound_id,
                            const engine::Value& gain = engine::undefined);
void sonavel_sound_set_gain_variability(const engine::Value& sound_id,
                                        const engine::Value& gain_variability = engine::undefined);
void sonavel_sound_set_cooldown(const engine::Value& sound_id,
                                const engine::Value& seconds = engine::undefined);
// Rising pitch: step per start, lowest and highest pitch, quiet seconds after which it starts
// from 1 again; also sets the random pitch spread to 0.
void sonavel_sound_set_pitch_increment(const engine::Value& sound_id,
                                       const engine::Value& step = engine::undefined,
                                       const engine::Value& min = engine::undefined,
                                       const engine::Value& max = engine::undefined,
                                       const engine::Value& reset_seconds = engine::undefined);
// A positive number must be at most the variant count minus 2 (an assertion says so otherwise:
// one less than the variant count plays the variants in a fixed loop).
void sonavel_sound_set_non_repeating_number(const engine::Value& sound_id,
                                            const engine::Value& number = engine::undefined);

}  // namespace skirmada
