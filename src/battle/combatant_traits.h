#pragma once
// The creature traits of the enemy types, built by init_combatant_traits (traits.h) in their
// fixed order. Each builder constructs one TraitInfo from its definition literal. Traits whose
// behaviour is not built yet register their whole record (texts, icon, glossary, stats and the
// tuning values of their effects) without hooks, so they bind nothing at battle start.

#include <initializer_list>
#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The source the round scoreboard credits the panicky stampede's damage to; set by the trait
// table right after the panicky trait.
inline engine::Value PANIC_SCOREBOARD_SOURCE;

// A trait's English description: the template's {0}, {1}, {2} filled with the words (already
// wrapped in their markup) by the engine's string formatting; {variables|...} fields stay.
std::string trait_description(const char* text, std::initializer_list<std::string> fills);

// Constructs the trait from its literal data: the definition {id, icon (the stand-in picture of
// the icon named, assets_trait_fallback_name: the trait's own icon found by name replaces it),
// name, description, glossary (a new array of the ids), effects (a new empty struct when
// undefined), stats (when defined)}.
void trait_define(const char* id, const char* icon, const char* name,
                  const std::string& description, std::initializer_list<engine::Value> glossary,
                  const engine::Value& effects, const engine::Value& stats = engine::undefined);

// The projectile traits (Hellfire, Starburst, Mudslinger); built before the creature traits.
void init_projectile_traits();

// Plagued: each non-killing hit the creature deals stacks a healing reduction on the hit dude
// (-0.01 healing_surge a stack, up to 10 stacks, 5 seconds); the buff definition is rebuilt at
// every round start.
void trait_plagued_init();
// Stable: the creature can be neither thrown nor stunned.
void trait_stable_init();
// Knife Wielder: +0.15 piercing, by its stats alone.
void trait_knife_init();
// Charger: now and then the creature charges at a random conscious dude for 1.5 seconds under a
// speed buff, throwing and damaging each dude it runs through at most once per charge.
void trait_charger_init();

// Peck's hooks on its effects record: the miss-chance buff rebuilt at round start, applied on a
// chance to the target of each of the creature's non-killing attack hits.
void trait_peck_hooks(const engine::Value& effects);
// Swarmer's hooks: at round start the battle's swarmer types are listed and the buff rebuilt;
// every 1.5 seconds of combat each creature's stacks follow the same-type creatures near it.
void trait_swarmer_hooks(const engine::Value& effects);
// Panicky's hooks: the panic buff rebuilt at round start, each creature's panic state set up
// calm, and the step that starts the one panic of the battle, tramples and steers while it lasts.
void trait_panicky_hooks(const engine::Value& effects);
// Rotten's hooks: the rot buff rebuilt at round start, each creature's cloud clock set up, and
// the attack hook that may make a Rot Cloud around the creature's target.
void trait_rotten_hooks(const engine::Value& effects);

enum class ProjectileTrait { hellfire, starburst, mudslinger };
// The launch hook of a projectile trait (and Mudslinger's round-start buff): an attack may lob
// the trait's projectile, from its pool, at a random dude on its feet.
void trait_projectile_hooks(const engine::Value& effects, ProjectileTrait kind);

}  // namespace skirmada
