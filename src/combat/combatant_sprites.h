#pragma once
// The sprites that combatant types and records fall back on, by the names the asset table gives
// them: a body and an icon for a fresh type and for a fresh record, the body and icon of a type
// whose definition names none, the default swing smear and the smear every dude shares. Each
// call looks its sprite up anew and answers -1 while no sprite of that name is registered.

#include "engine/core/value.h"

namespace skirmada {

engine::Value combatant_sprite_body_default();         // a fresh record's or type's body
engine::Value combatant_sprite_body_placeholder();     // a type whose definition names none
engine::Value combatant_sprite_smear_default();        // the smear of a fresh record or type
engine::Value combatant_sprite_smear_dude();           // the smear every dude fighter uses
engine::Value combatant_sprite_icon_type_default();    // a fresh type's icon
engine::Value combatant_sprite_icon_record_default();  // a fresh record's icon
engine::Value combatant_sprite_icon_placeholder();     // a type whose definition names none

}  // namespace skirmada
