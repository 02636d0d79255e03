#pragma once
// What the Vozezer's units share: its instance as the running hook's self, its state machines,
// its form, and the hooks and methods that its set-up stores on the instance.

#include "engine/core/value.h"
#include "src/combat/o_combatant.h"
#include "src/core/patterns/state_manager.h"

namespace skirmada {

o_combatant* vozezer_self();
StateManager& vozezer_states(const o_combatant& v);
StateManager& vozezer_transition_states(const o_combatant& v);
bool vozezer_in_cosmic_form(const o_combatant& v);
double vozezer_num(const o_combatant& v, const char* name);

// The step hook.
engine::Value vozezer_step(const engine::Value& self, engine::Args args);

// The attacks, each counting its own cooldown down and firing when it runs out.
void vozezer_nova_run_cooldown(o_combatant& v);
void vozezer_lightning_run_cooldown(o_combatant& v);
void vozezer_shockwave_run_cooldown(o_combatant& v);
void vozezer_teleport_run_cooldown(o_combatant& v);
// Jumps to (x, y), with an after-image in the emerged form.
void vozezer_teleport(o_combatant& v, double x, double y);
// Summons the wave's enemies on a ring around the centre and moves the dudes out beyond them.
void vozezer_wave_spawn(o_combatant& v, const engine::Value& wave);

}  // namespace skirmada
