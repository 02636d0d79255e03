#pragma once
// Enemy traits: TraitInfo, one ability that enemy types list by id, and the registry TRAITS.
//
// A trait may change the stats of every type that lists it (`stats`: stat id -> amount, folded
// in when the type is built), copy `functions` into the type, and act in battle through the
// hook methods of its `effects` record. The constructor binds every hook to that one record, so
// inside a hook `self` is the trait's `effects` (shared by every enemy carrying the trait) and
// its tuning values are the `variables` there; what differs per enemy lives in fields of the
// enemy's battlefield instance, which the trait's set-up hook creates.
//
// enemies_register_trait_callbacks binds the hooks of the present enemy types' traits into the
// gameplay callback bus: a hook named with "owner" answers that event with the first "owner"
// replaced by the carrying type's id, bound once per type; a hook without it is bound once per
// bus, however many calls reach it before the bus is rebuilt. Unknown types and traits are
// skipped with a log line.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TraitInfo : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value name = "";         // text key once built
  engine::Value icon;              // sprite
  engine::Value description = "";  // text key once built (a template with {variables|...})
  engine::Value glossary;          // glossary term or stat ids, never undefined
  engine::Value stats;             // stat id -> amount, or undefined
  engine::Value functions;         // member name -> value, or undefined
  engine::Value effects;           // variables and hook methods bound to this struct
  engine::Value callback_ids;      // the hook names of effects, in field order
  engine::Value scoreboard_source;

  TraitInfo() : Struct(type_info()) {}
  // Builds the trait from its definition (id, name, icon, description, and optionally glossary,
  // stats, functions, effects): the icon of the sprite "sp_" + id (a leading "t_"
  // read as "trait_") when one exists, the hooks bound to effects, the name and description
  // texts under "combatant_trait_" + id + "_name" / "_description", the scoreboard source; then
  // stores itself in TRAITS under its id, replacing an earlier trait of that id.
  explicit TraitInfo(const engine::Value& info);
  static const engine::StructType& type_info();
};

// Trait id -> TraitInfo.
inline engine::Value TRAITS = engine::struct_create();

// The trait registered under the id, or undefined.
engine::Value trait_get(const engine::Value& trait_id);
// Registers a trait record under its id (a later registration of the same id replaces it).
void trait_register(const engine::Value& trait);
// The trait's name in the current language, or the text of "Unknown Trait" for an unknown id.
std::string trait_get_name(const engine::Value& trait_id);
// The trait's description with its {variables|...} placeholders filled from effects.variables,
// with colour markup. The id must be known.
std::string trait_get_description(const engine::Value& trait_id);
// The trait's icon sprite and its glossary terms. The id must be known.
engine::Value trait_get_icon(const engine::Value& trait_id);
engine::Value trait_get_glossary_terms(const engine::Value& trait_id);

// Binds the hooks of the traits of the types (an array of type ids; the enemy types present in
// the battle, the keys of ANIMAL_IDS_BY_TYPE, when undefined) into GAMEPLAY_CALLBACKS, after
// what the bus holds, in type, trait and hook order; a hook already on this bus for that event
// (from an earlier call) is not added again.
void enemies_register_trait_callbacks(const engine::Value& type_ids = engine::undefined);

// Builds every enemy trait at start-up, after the combat stats and before the enemy types,
// starting from an empty registry.
void init_combatant_traits();

}  // namespace skirmada
