#include "src/zuvov/dude.h"

#include "engine/core/array.h"
#include "engine/graphics/asset.h"
#include "src/battle/animal.h"
#include "src/combat/combatant_inherit.h"
#include "src/core/geometry/vec2.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/zuvov/dude_type.h"

namespace skirmada {

using namespace engine;

const StructType& Dude::type_info() {
  static const StructType t("Dude", &Combatant::type_info(), {}, struct_factory<Dude>);
  return t;
}

Dude::Dude(const Value& type_id, const Value& combatant_id) : Combatant(type_info()) {
  const Value self(this);
  const Value t = dude_type_get(type_id);
  id = combatant_id.is_undefined() ? Value(_combatant_id_generate()) : combatant_id;
  type = type_id;
  combatant_type = 0;
  color = t["color"];
  icon = t["icon"];
  combatant_inherit_from_type(self, t);
  sprite = t["sprite"];
  foot_position = Value(struct_new<Vec2>(670, 732));
  visual_scale = t["visual_scale"];
  radius = 60;
  hit_sounds = asset_get_index("sfx_combat_punch") != Value(-1)
                   ? array_of({Value("sfx_combat_punch")})
                   : array_of({Value("sfx_swing_neutral"), Value("sfx_impact_club")});
  hp = stats["hpmax"] * hp_percent;
  const std::string key = id.str();
  struct_set(ZUVOV, key, self);
  const std::string tkey = engine::string(type);
  if (!struct_exists(DUDE_IDS_BY_TYPE, tkey)) struct_set(DUDE_IDS_BY_TYPE, tkey, array_create(0));
  array_push(struct_get(DUDE_IDS_BY_TYPE, tkey), id);
}

std::string _combatant_id_generate() {
  double length = 3;
  for (;;) {
    std::string candidate = generate_consonumeric_string(length, true);
    if (!struct_exists(ZUVOV, candidate) && !struct_exists(ANIMALS, candidate)) return candidate;
    length += 1;
  }
}

Value dude_get(const Value& combatant_id) {
  if (!combatant_id.is_string()) return undefined;
  return struct_get(ZUVOV, combatant_id.str());
}

Value dude_type_get_dude_ids(const Value& type_id) {
  if (!type_id.is_string()) return undefined;
  return struct_get(DUDE_IDS_BY_TYPE, type_id.str());
}

}  // namespace skirmada
