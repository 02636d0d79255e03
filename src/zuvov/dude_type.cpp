#include "src/zuvov/dude_type.h"

#include "engine/core/math.h"
#include "src/combat/combatant_inherit.h"
#include "src/combat/stats.h"
#include "src/core/geometry/vec2.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/stat_template.h"

namespace skirmada {

using namespace engine;

const StructType& DudeType::type_info() {
  static const StructType t("DudeType", &CombatantType::type_info(),
                            {ENGINE_FIELD(DudeType, temporary), ENGINE_FIELD(DudeType, tags),
                             ENGINE_FIELD(DudeType, stat_template)},
                            struct_factory<DudeType>);
  return t;
}

DudeType::DudeType(const Value& type_id, const Value& english_name, const Value& definition)
    : CombatantType(type_info()) {
  const Value self(this);
  id = type_id;
  name = english_name;
  foot_position = Value(struct_new<Vec2>(670, 732));
  temporary = static_cast<bool>(struct_get(definition, "temporary"));
  tags = array_create(0);
  set("height_modifier", 1);
  combatant_type_inherit(self, definition);
  visual_scale = engine::lerp(0.5, 0.8, (stats["size"] / SIZE_MAX_).number());
  struct_set(DUDE_TYPES, engine::string(id), self);
  array_push(DUDE_TYPE_IDS, id);
  dude_type_add_tags(id, struct_get(definition, "tags"));
  stat_template = Value(struct_new<StatTemplate>(id, self));
}

Value dude_type_get(const Value& type_id) {
  if (!type_id.is_string()) return undefined;
  return struct_get(DUDE_TYPES, type_id.str());
}

bool dude_type_is_temporary(const Value& type_id) {
  return static_cast<bool>(dude_type_get(type_id)["temporary"]);
}

void init_dude_types() {
  DUDE_TYPES = struct_create();
  DUDE_TYPE_IDS = array_create(0);
}

}  // namespace skirmada
