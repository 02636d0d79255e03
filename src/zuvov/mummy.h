#pragma once
// The Mummy Dude: his ability "Curse of Doom" stores the direct damage he deals as Doom on the
// target (its doom_stacks). A fighter whose Doom reaches its health is queued in
// MUMMY_DOOMS_TRIGGERED, and at the battle object's next combat step mummy_doom_trigger strikes
// it for its whole health as true damage from the nearest mummy, then clears its Doom. The
// Golden Tongue, Anubis Statue, Canopic Jar, Embalming Salt and Scarabs act inside these steps
// while owned.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Registers the Mummy Dude type and MUMMY_DOOM_SCOREBOARD_SOURCE, in that order (declared with
// the other registrations in dude_class_registrations.h).
void init_mummy_dude();

// Registers the mummy's seven class relics: Embalming Salt, Scarabs, Golden Tongue, Anubis
// Statue, Canopic Jar, Sarcophagus and Sandstorm.
void init_mummy_relics();

// Adds the amount to the target fighter's Doom (nothing for no instance), may heal the most
// injured roster dude with the Anubis Statue, and queues the target when this addition carries
// its Doom from below its health to at least it.
void doom_stacks_apply(const engine::Value& target, double amount);
// Queues the current fighter when its Doom is at least its health and its health above 0.
void doom_stacks_check();

// The flying scarab of the Scarabs: pooled under "scarabs", it homes in on its target at
// fly_speed on the ground plane, gliding to the target's mid-height, and on arrival (strictly
// within the target's radius) deals its damage as a direct hit of the caster under "r_scarabs"
// while the caster is up. A scarab taken from the pool keeps z, rotation and fly_speed.
class o_scarab : public engine::Instance {
 public:
  engine::Value caster = engine::noone;
  engine::Value target = engine::noone;
  engine::Value damage = 0;
  engine::Value finished = false;
  double z = 100;
  double rotation = 0;
  double fly_speed = 3000;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_draw() override;
};

engine::Value o_scarab_register();
engine::Value o_scarab_object();

}  // namespace skirmada
