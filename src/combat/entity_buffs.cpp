/*
 * Keeps a fighter's buff record, whose buffs array is shadowed by two vectors of pointers into the
 * same buffs, one entry per buff at the same index. Appending and deleting go through the two
 * functions here, since changing the array alone would pair a buff with another's clock.
 */
#include "src/combat/entity_buffs.h"

#include <cstddef>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "src/combat/applied_buff.h"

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

void entity_buffs_add(EntityBuffs& record, const Value& buff) {
  const AppliedBuff* b = applied_buff_of(buff);
  // Refused before any of the three lists is touched, so they keep equal lengths.
  if (!b) {
    show_error("A fighter's buffs array takes applied buffs only.", true);
    return;
  }
  array_push(record.buffs_array, buff);
  record.clocks.push_back(&b->clock());
  record.copies.push_back(&b->value_copy());
}

void entity_buffs_delete(EntityBuffs& record, const Value& buff) {
  // Repeats until the buff is not found, so duplicates go too: deleting B from A, B, C, B erases
  // index 1, then index 2, and leaves A, C.
  while (true) {
    const double index = array_get_index(record.buffs_array, buff);
    if (index < 0) break;
    array_delete(record.buffs_array, index, 1);
    record.clocks.erase(record.clocks.begin() + static_cast<std::ptrdiff_t>(index));
    record.copies.erase(record.copies.begin() + static_cast<std::ptrdiff_t>(index));
  }
}

}  // namespace skirmada
