#pragma once
// Dude types: DudeType, one kind of dude (the regular dude, a class, a summon), and the registry
// that holds them. A type is a CombatantType with the dudes' own fields: families (`tags`),
// synergies, the flags that steer flyers, collectibles and tutorials, the `effects` record whose
// methods answer gameplay events (bound to `effects`), the text keys of its name in each plural
// form, and its stat template. Types are built once at start-up and never removed.

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/combat/combatant_type.h"

namespace skirmada {

class DudeType : public CombatantType {
 public:
  engine::Value collectible = false;
  engine::Value positional = false;
  engine::Value best_run_required = 0;
  engine::Value synergies;  // Synergy records
  engine::Value hidden = false;
  engine::Value developer = false;
  engine::Value temporary = false;  // a summoned type
  engine::Value tags;               // family ids; the first is the type's family
  engine::Value roles;              // combat role ids
  engine::Value recruit_sound = "";
  engine::Value height_modifier = 1;
  engine::Value height, top;
  engine::Value effects;       // variables and hook methods
  engine::Value callback_ids;  // the keys of effects that hold methods
  engine::Value name_plural = "", name_many = "", name_few = "";
  engine::Value stat_template;

  DudeType() : CombatantType(type_info()) {}
  // Builds and registers the type (in DUDE_TYPES and DUDE_TYPE_IDS), with its four name texts
  // ("dude_" + id + "_name" and its "_plural", "_few" and "_many" forms), its body sprite given
  // the regular dude's origin, its synergies, families and stat template.
  DudeType(const engine::Value& type_id, const engine::Value& english_name,
           const engine::Value& definition);
  static const engine::StructType& type_info();
};

inline engine::Value DUDE_TYPES = engine::struct_create();     // id -> DudeType
inline engine::Value DUDE_TYPE_IDS = engine::array_create(0);  // in construction order

// The dude type registered under the id, or undefined.
engine::Value dude_type_get(const engine::Value& type_id);
// The type's temporary flag (false for an unknown type).
bool dude_type_is_temporary(const engine::Value& type_id);
// The regular dude's body sprite, whose origin every dude body sprite takes.
engine::Value dude_regular_body_sprite();
// Registers the game's dude types (dude_type_registry.h).
void init_dude_types();

}  // namespace skirmada
