#pragma once
// Babblers: one looping sound shared by many instances. The library plays it once, without a
// position, and every frame sets its gain from the listener's distance to the nearest instance
// that still exists: full up to falloff_min, silent from falloff_max on, linear in between
// (distances capped at 5000; with no range between the two, full within falloff_min, else
// silent). The babbler ends when its last instance is gone or its voice has stopped.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class o_sonavel;

class SonavelBabbler : public engine::Struct {
 public:
  engine::Value sonavel_sound_id;  // also its key in the driver's babblers
  engine::Value falloff_min;
  engine::Value falloff_max;
  engine::Value clip;       // the one voice (or what sonavel_play answered)
  engine::Value instances;  // the instances that emit the sound, in joining order

  // Distances default to the sound's own; the voice starts silent (gain 0).
  SonavelBabbler(const engine::Value& sound_id, const engine::Value& instance,
                 const engine::Value& falloff_min = engine::undefined,
                 const engine::Value& falloff_max = engine::undefined);
  SonavelBabbler();
  static const engine::StructType& type_info();
};

// Starts the sound's babbler with the instance, or adds the instance to it (the distances are
// then ignored); answers the babbler's clip, -1 for an unregistered sound. A sound that does not
// loop fails an assertion ("Sound <id> is not looping."); no driver is the fatal error "No
// sonavel.".
engine::Value sonavel_babbler_play(const engine::Value& instance, const engine::Value& sound_id,
                                   const engine::Value& falloff_min = engine::undefined,
                                   const engine::Value& falloff_max = engine::undefined);
// Removes every occurrence of the instance; the last one stops the babbler.
void sonavel_babbler_remove_instance(const engine::Value& sound_id, const engine::Value& instance);
// Stops the babbler's clip and forgets it; true whether or not there was one. No driver is the
// fatal error "No sonavel.".
bool sonavel_babbler_stop(const engine::Value& sound_id);
// Whether the babbler has instances; anything but a babbler is the fatal error "No babbler.".
bool sonavel_babbler_has_instances(const engine::Value& babbler);
// The babbler pass of the driver's Step.
void _sonavel_update_babblers(o_sonavel& driver);

}  // namespace skirmada
