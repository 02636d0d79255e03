#pragma once
// The portraits of the ranch visitors, shared by the fight gate's refusal toasts and the summon
// button. The food dude's and the promoter's are looked up by name at each call, falling back
// to the scavenger's. Each portrait's second image is its hovered look.

#include "engine/core/value.h"

namespace skirmada {

engine::Value ranch_merchant_portrait();
engine::Value ranch_scavenger_portrait();
engine::Value ranch_business_dude_portrait();
engine::Value ranch_smuggler_portrait();
engine::Value ranch_dude_trainer_portrait();
engine::Value ranch_food_dude_portrait();
engine::Value ranch_promoter_portrait();
// The portrait of a visitor that has none of its own: the visitors' shared portrait.
engine::Value ranch_default_visitor_portrait();

}  // namespace skirmada
