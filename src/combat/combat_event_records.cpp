/*
 * Gives the five combat event records their run-time type tables and makes a frame's used records
 * free again. Each record constructor hands its type_info() to Struct, so a kind's table is built
 * at the first call and shared by every later record. The recycling step also covers the heal and
 * taunt pools, which are not declared with these five kinds.
 */
#include "src/combat/combat_event_records.h"

#include "src/combat/healing.h"
#include "src/combat/taunting.h"
#include "src/core/patterns/struct_pool.h"

namespace skirmada {

using namespace engine;

const StructType& DamageInfo::type_info() {
  // A local static is built once, at the first call, so the returned reference stays good until
  // the program ends. The fields are listed by hand: a member added to the class needs its own
  // entry here.
  static const StructType t(
      "DamageInfo", nullptr,
      {ENGINE_FIELD(DamageInfo, prior_hp_percent), ENGINE_FIELD(DamageInfo, new_hp_percent),
       ENGINE_FIELD(DamageInfo, self_inflicted), ENGINE_FIELD(DamageInfo, source),
       ENGINE_FIELD(DamageInfo, target), ENGINE_FIELD(DamageInfo, amount),
       ENGINE_FIELD(DamageInfo, crit), ENGINE_FIELD(DamageInfo, relic_id),
       ENGINE_FIELD(DamageInfo, direct_attack), ENGINE_FIELD(DamageInfo, killing_blow),
       ENGINE_FIELD(DamageInfo, scoreboard_source_info)},
      struct_factory<DamageInfo>);
  return t;
}

const StructType& DeflectionInfo::type_info() {
  static const StructType t(
      "DeflectionInfo", nullptr,
      {ENGINE_FIELD(DeflectionInfo, source), ENGINE_FIELD(DeflectionInfo, target),
       ENGINE_FIELD(DeflectionInfo, base_damage), ENGINE_FIELD(DeflectionInfo, damage_reduction),
       ENGINE_FIELD(DeflectionInfo, deflected_to_instance)},
      struct_factory<DeflectionInfo>);
  return t;
}

const StructType& MissInfo::type_info() {
  static const StructType t("MissInfo", nullptr,
                            {ENGINE_FIELD(MissInfo, source), ENGINE_FIELD(MissInfo, target),
                             ENGINE_FIELD(MissInfo, damage)},
                            struct_factory<MissInfo>);
  return t;
}

const StructType& EvasionInfo::type_info() {
  static const StructType t(
      "EvasionInfo", nullptr,
      {ENGINE_FIELD(EvasionInfo, source), ENGINE_FIELD(EvasionInfo, target),
       ENGINE_FIELD(EvasionInfo, damage_evaded), ENGINE_FIELD(EvasionInfo, direct_attack)},
      struct_factory<EvasionInfo>);
  return t;
}

const StructType& BlockInfo::type_info() {
  // This record names the hitting side attacker where the other four say source, so code that
  // reads fields by name must tell them apart.
  static const StructType t("BlockInfo", nullptr,
                            {ENGINE_FIELD(BlockInfo, attacker), ENGINE_FIELD(BlockInfo, target),
                             ENGINE_FIELD(BlockInfo, damage_amount)},
                            struct_factory<BlockInfo>);
  return t;
}

void combat_event_pools_resolve() {
  // The free list goes first and the handed-out list second. Both are plain Values, so the
  // compiler would accept them swapped.
  constructor_pool_resolve(DAMAGE_INFO_POOL, DAMAGE_INFO_TO_POOL);
  constructor_pool_resolve(HEAL_INFO_POOL, HEAL_INFO_TO_POOL);
  constructor_pool_resolve(DEFLECTION_INFO_POOL, DEFLECTION_INFO_TO_POOL);
  constructor_pool_resolve(EVASION_INFO_POOL, EVASION_INFO_TO_POOL);
  constructor_pool_resolve(MISS_INFO_POOL, MISS_INFO_TO_POOL);
  constructor_pool_resolve(BLOCK_INFO_POOL, BLOCK_INFO_TO_POOL);
  // Taunt records are recycled here too, as the last of the seven pools.
  constructor_pool_resolve(TAUNT_INFO_POOL, TAUNT_INFO_TO_POOL);
}

}  // namespace skirmada
