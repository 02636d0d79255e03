#pragma once
// The pooled records that describe one combat event to content code: a landed hit (DamageInfo),
// a deflection, a miss, an evasion and a block. The code that resolves the event takes a record
// with constructor_get_pooled from the kind's free list into its handed-out list, fills every
// field before any hook sees it, and the record stays valid until the pools are recycled, once
// a frame, by combat_event_pools_resolve. Free lists are used last in, first out; every record
// ever built sits in exactly one of its two lists, so none is ever freed.

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One resolved hit, filled by take_damage.
class DamageInfo : public engine::Struct {
 public:
  engine::Value prior_hp_percent = 1;
  engine::Value new_hp_percent = 1;
  engine::Value self_inflicted = false;
  engine::Value source = -4;
  engine::Value target = -4;
  engine::Value amount = 0;
  engine::Value crit = false;
  engine::Value relic_id;
  engine::Value direct_attack = false;
  engine::Value killing_blow = false;
  engine::Value scoreboard_source_info;

  DamageInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// One deflection: the share damage_reduction of base_damage is removed, the rest goes to
// deflected_to_instance.
class DeflectionInfo : public engine::Struct {
 public:
  engine::Value source = -4;
  engine::Value target = -4;
  engine::Value base_damage = 0;
  engine::Value damage_reduction = 0.5;
  engine::Value deflected_to_instance = -4;

  DeflectionInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// An attack that missed.
class MissInfo : public engine::Struct {
 public:
  engine::Value source = -4;
  engine::Value target = -4;
  engine::Value damage = 0;

  MissInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// A hit that the target evaded.
class EvasionInfo : public engine::Struct {
 public:
  engine::Value source = -4;
  engine::Value target = -4;
  engine::Value damage_evaded = 0;
  engine::Value direct_attack = false;

  EvasionInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// An attack that was blocked, by the target itself or by a spartan on its behalf.
class BlockInfo : public engine::Struct {
 public:
  engine::Value attacker = -4;
  engine::Value target = -4;
  engine::Value damage_amount = 0;

  BlockInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// The free and handed-out lists of each record kind, made when the program loads.
inline engine::Value DAMAGE_INFO_POOL = engine::ds_list_create();
inline engine::Value DAMAGE_INFO_TO_POOL = engine::ds_list_create();
inline engine::Value DEFLECTION_INFO_POOL = engine::ds_list_create();
inline engine::Value DEFLECTION_INFO_TO_POOL = engine::ds_list_create();
inline engine::Value MISS_INFO_POOL = engine::ds_list_create();
inline engine::Value MISS_INFO_TO_POOL = engine::ds_list_create();
inline engine::Value EVASION_INFO_POOL = engine::ds_list_create();
inline engine::Value EVASION_INFO_TO_POOL = engine::ds_list_create();
inline engine::Value BLOCK_INFO_POOL = engine::ds_list_create();
inline engine::Value BLOCK_INFO_TO_POOL = engine::ds_list_create();
// The allies that a deflection may hand its damage to, refilled by every deflection.
inline engine::Value DEFLECTION_TARGETS = engine::ds_list_create();

// Makes every handed-out record free again, in the battle's fixed order: damage, heal,
// deflection, evasion, miss, block records (taunts, applied buffs and lifesteal records come
// next, with their own units).
void combat_event_pools_resolve();

}  // namespace skirmada
