#pragma once
// The manager dude: at combat start he takes up to four other fighting roster dudes as his
// interns (the buff "b_intern" naming him); the damage pipeline stores a share of their hits on
// enemies that survive; he keeps one living enemy as his micromanage target, marked by an
// o_micromanage, and every 0.1 s of the slowed clock expels what he has stored onto it as a hit
// that cannot crit, credited to the micromanage scoreboard source. With the Pizza Party, once a
// second what he expelled heals him and his standing interns in equal shares.

#include "engine/core/value.h"

namespace skirmada {

// As the manager's fighter (self): forgets his target (his marker is left alone).
void manager_clear_micromanage_target();
// As the manager's fighter (self): forgets his target and marker, then picks a random living
// enemy (a damageable one when the first pick is invulnerable; with "r_intercom", the living
// target of the first other manager on the roster that has one) and joins or takes its marker.
// No enemy: another try in 0.5 s; a pick that does not exist: in 0.25 s.
void manager_choose_micromanage_target();
// Registers the manager's seven class relics in their order: Open Floor Plan, Bonus Check, Pizza
// Party, Postmortem (POSTMORTEM_STACKS set to 0 before it), Intercom, Employee Award, Deadline.
void init_manager_relics();
// As the manager's fighter (self): up to count random living, fighting, non-manager roster dudes
// become his interns.
void manager_cast_employee(const engine::Value& count);

}  // namespace skirmada
