/*
 * Ties each fallback role to a fixed asset name, so renaming a sprite asset means changing its
 * string here; CombatantType::init and combatant_type_inherit store the result, so types already
 * built keep the sprite they were given.
 */
#include "src/combat/combatant_sprites.h"

#include "engine/graphics/asset.h"

namespace skirmada {

using namespace engine;

Value combatant_sprite_body_default() { return asset_get_index("sp_body_default"); }
Value combatant_sprite_body_placeholder() { return asset_get_index("sp_body_placeholder"); }
Value combatant_sprite_smear_default() { return asset_get_index("sp_smear_default"); }
Value combatant_sprite_smear_dude() { return asset_get_index("sp_smear_dude"); }
Value combatant_sprite_icon_type_default() { return asset_get_index("sp_icon_dude_type_default"); }
Value combatant_sprite_icon_record_default() {
  return asset_get_index("sp_icon_dude_record_default");
}
Value combatant_sprite_icon_placeholder() { return asset_get_index("sp_icon_dude_placeholder"); }

}  // namespace skirmada
