#pragma once
// The dentist dude: his type with the Novocaine Injection ability, the injections, the two
// damage interceptors the damage pipeline calls on a hit dude (novocaine_intercept_damage and
// laughing_gas_intercept_damage, damage_interceptors.h), the maximum stack rule, the cached ring
// images of the Novocaine effect and the dentist's class relics.
//
// Each direct hit of a dentist queues an injection; his next step casts the queued ones, each
// putting a stack of the "novocaine" buff on a random living roster dude. Every stack cuts that
// dude's incoming damage by NOVOCAINE_REDUCTION_PER_STACK.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The share of a hit that one Novocaine stack prevents.
inline engine::Value NOVOCAINE_REDUCTION_PER_STACK = 0.03;
// The ring surfaces of the Novocaine effect, by stack count (0 to 9); -1 where none is made.
inline engine::Value NOVOCAINE_SURFACES = engine::array_create(10, -1);
// The share of a hit per Novocaine stack that Laughing Gas spreads over time; set with the
// dentist's relics.
inline engine::Value LAUGHING_GAS_REDUCTION_PER_STACK;

// On a dentist's battlefield instance (self): casts num injections (1 when undefined), more with
// Tiny Mirror's chain, with the Mouthwash heal, the Dental Filling roll and the Brilliant Smile
// check after each.
void dentist_apply_novocaine(const engine::Value& num = engine::undefined);
// The most Novocaine stacks a dude can hold: 5, plus Tiny Mirror's, plus 1 for Dental Explorer.
double novocaine_get_max_stacks();
// The ring image for a stack count, made when it is missing: black, with one mark per stack
// 30 pixels out from the centre, the marks spaced by the maximum.
double novocaine_get_surface(double stacks, double max_stacks);
// Frees every cached ring image.
void novocaine_surfaces_clear();
// Registers the dentist's seven class relics and LAUGHING_GAS_REDUCTION_PER_STACK.
void init_dentist_relics();

}  // namespace skirmada
