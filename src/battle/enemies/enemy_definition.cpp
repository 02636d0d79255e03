/*
 * Assembles an enemy type's record from the caller's members, art looked up by type id, a foot
 * position and hit sounds, then hands it to a new AnimalType; callers add their optional members
 * between those two steps.
 */
#include "src/battle/enemies/enemy_definition.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/assets/sprites.h"
#include "src/audio/skd_audio_helpers.h"
#include "src/battle/animal_type.h"
#include "src/core/geometry/vec2.h"

namespace skirmada {

using namespace engine;

Value enemy_definition(std::string_view type_id, double foot_x, double foot_y,
                       const Value& hit_sounds,
                       std::initializer_list<std::pair<std::string_view, Value>> members) {
  const Value d = struct_create(members);
  // These writes come after the caller's members, so a "sprite", "icon" or "hit_sounds" given in
  // that list would be replaced.
  struct_set(d, "sprite", asset_get_index(assets_enemy_body_name(type_id)));
  struct_set(d, "smear_sprite", asset_get_index(assets_enemy_smear_name(type_id)));
  struct_set(d, "icon", asset_get_index(assets_enemy_icon_name(type_id)));
  struct_set(d, "foot_position", Value(struct_new<Vec2>(foot_x, foot_y)));
  struct_set(d, "hit_sounds", hit_sounds);
  return d;
}

void enemy_type_define(const char* type_id, const char* english_name, const Value& definition) {
  struct_new<AnimalType>(Value(type_id), Value(english_name), definition);
}

Value hit_sounds_preferred(const char* preferred, std::initializer_list<Value> fallback) {
  return sounds_fallback(preferred, array_of(fallback));
}

}  // namespace skirmada
