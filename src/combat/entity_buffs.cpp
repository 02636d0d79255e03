#include "src/combat/entity_buffs.h"

#include "engine/core/array.h"

namespace skirmada {

using namespace engine;

const StructType& EntityBuffs::type_info() {
  static const StructType t(
      "EntityBuffs", nullptr,
      {ENGINE_FIELD(EntityBuffs, entity_id), ENGINE_FIELD(EntityBuffs, hp_temporary),
       ENGINE_FIELD(EntityBuffs, buffs_array), ENGINE_FIELD(EntityBuffs, temp_hp_buffs_array),
       ENGINE_FIELD(EntityBuffs, buffs_lookup), ENGINE_FIELD(EntityBuffs, buff_stacks),
       ENGINE_FIELD(EntityBuffs, buff_callbacks), ENGINE_FIELD(EntityBuffs, buff_effect_instances),
       ENGINE_FIELD(EntityBuffs, damage_over_time_totals)},
      struct_factory<EntityBuffs>);
  return t;
}

EntityBuffs::EntityBuffs() : Struct(type_info()) {
  buffs_array = array_create(0);
  temp_hp_buffs_array = array_create(0);
  buffs_lookup = struct_create();
  buff_stacks = struct_create();
  buff_callbacks = struct_create();
  buff_effect_instances = struct_create();
  damage_over_time_totals = struct_create();
}

EntityBuffs::EntityBuffs(const Value& id) : EntityBuffs() { entity_id = id; }

}  // namespace skirmada
