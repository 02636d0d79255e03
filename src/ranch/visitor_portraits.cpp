/*
 * Maps each ranch visitor to a portrait sprite by asset name, with the scavenger's standing in
 * where a visitor's own may be absent.
 */
#include "src/ranch/visitor_portraits.h"

#include "engine/graphics/asset.h"
#include "src/graphics/sprite_functions.h"

namespace skirmada {

using namespace engine;

Value ranch_merchant_portrait() { return asset_get_index("sp_ui_merchant_portrait"); }
Value ranch_scavenger_portrait() { return asset_get_index("sp_ui_scavenger_portrait"); }
Value ranch_business_dude_portrait() { return asset_get_index("sp_ui_business_portrait"); }
Value ranch_smuggler_portrait() { return asset_get_index("sp_ui_smuggler_portrait"); }
Value ranch_dude_trainer_portrait() { return asset_get_index("sp_ui_whisperer_portrait"); }
// The scavenger's portrait is passed as an argument, so it is looked up on every call, even when
// the food dude has a sprite of its own.
Value ranch_food_dude_portrait() {
  return sprite_fallback("sp_ui_foodie_portrait", ranch_scavenger_portrait());
}
Value ranch_promoter_portrait() {
  return sprite_fallback("sp_ui_promoter_portrait", ranch_scavenger_portrait());
}
// The visitor popups' shared portrait, the scavenger's.
Value ranch_default_visitor_portrait() { return ranch_scavenger_portrait(); }

}  // namespace skirmada
