#pragma once
// Taunts: a hostile fighter is locked onto the taunter for some seconds unless it resists (its
// taunt resistance; under "arenamod_careless" a quarter of all taunts fail first). Each
// successful taunt is announced with a pooled TauntInfo and marks both fighters.

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One taunt: who taunted (its id) and who was taunted.
class TauntInfo : public engine::Struct {
 public:
  engine::Value taunter = -4;
  engine::Value taunted = -4;

  TauntInfo() : Struct(type_info()) {}
  static const engine::StructType& type_info();
};

// Free and handed-out TauntInfo records; the battle recycles them each frame after the block
// records.
inline engine::Value TAUNT_INFO_POOL = engine::ds_list_create();
inline engine::Value TAUNT_INFO_TO_POOL = engine::ds_list_create();

// The one-second speed buff that taunting abilities put on the fighters they taunted.
inline engine::Value TAUNT_SPEED_BUFF =
    engine::struct_create({{"id", "taunt_speed"},
                           {"stack_max", 1},
                           {"duration", 1},
                           {"stats", engine::struct_create({{"speed", 1}})}});

// Tries one taunt; true when the taunted fighter is now locked onto the taunter. Callbacks hear
// "on_taunt_<taunter type>" (and "on_taunt_dude" for a dude taunter) before the lock is set; the
// taunter's mark shows for half a second, the taunted mark for `duration` unless it was already
// locked onto a live target.
bool taunt_enemy(const engine::Value& taunter, const engine::Value& taunted,
                 const engine::Value& duration);
// On the current fighter: taunts up to max_enemies living hostiles whose edge lies within range
// of its own, nearest first (farthest first when asked), fighters already locked last (left out
// with skip_locked when their lock is live). The fighters taunted, in order.
engine::Value taunt_enemies_in_range(const engine::Value& range, const engine::Value& max_enemies,
                                     const engine::Value& duration,
                                     const engine::Value& farthest_first = engine::undefined,
                                     const engine::Value& skip_locked = engine::undefined);

}  // namespace skirmada
