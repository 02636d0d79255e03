#pragma once
// The enemy trait registry. A trait changes the stats of the types that carry it (`stats`: stat
// id -> amount) and supplies hooks (`functions`: member name -> function). The traits are
// defined by init_combatant_traits; until the trait tables exist the registry holds none.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class TraitInfo : public engine::Struct {
 public:
  engine::Value id = "";
  engine::Value stats;      // struct or undefined
  engine::Value functions;  // struct or undefined

  TraitInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// Trait id -> TraitInfo.
inline engine::Value TRAITS = engine::struct_create();

// The trait registered under the id, or undefined.
engine::Value trait_get(const engine::Value& trait_id);
// Registers a trait under its id (a later registration of the same id replaces it).
void trait_register(const engine::Value& trait);
// Defines every enemy trait: starts from an empty registry, which stays empty until the trait
// tables are written.
void init_combatant_traits();
// Appends the hooks of the traits of the enemy types present in the battle to the callback bus,
// after its shuffle. The trait hooks come with the trait tables: until then none is appended.
void enemies_register_trait_callbacks(const engine::Value& unused = engine::undefined);

}  // namespace skirmada
