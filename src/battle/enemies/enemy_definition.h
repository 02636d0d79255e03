#pragma once
// Building blocks of the enemy tables' definition literals.

#include <initializer_list>
#include <string_view>
#include <utility>

#include "engine/core/value.h"

namespace skirmada {

// A definition literal for the enemy type: the members given, then the type's art (its body
// sprite, smear sprite and icon, as the asset registry names them), its foot position as a Vec2
// and its hit sounds.
engine::Value enemy_definition(
    std::string_view type_id, double foot_x, double foot_y, const engine::Value& hit_sounds,
    std::initializer_list<std::pair<std::string_view, engine::Value>> members);

// Builds and registers the enemy type (the registry holds it).
void enemy_type_define(const char* type_id, const char* english_name,
                       const engine::Value& definition);

// Hit sounds chosen now by what the sound registry holds: the preferred id alone when it is a
// registered sound, else the fallback list as written.
engine::Value hit_sounds_preferred(const char* preferred,
                                   std::initializer_list<engine::Value> fallback);

}  // namespace skirmada
