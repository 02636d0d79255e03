#pragma once
// Boss fights: the hand-designed fights of the boss rounds, each scaled once to the round it is
// designed for, and the run's choice of a fight and one arena modifier for every boss round,
// made ahead of time and kept for the run. The scripted boss enemy types that have not come yet
// register nothing in the places where the enemy and trait tables call them.

#include <string>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/battle/bosses/the_goat.h"
#include "src/battle/bosses/vevizodaz.h"

namespace skirmada {

class Matchup;

inline engine::Value BOSS_FIGHTS = engine::struct_create();             // id -> BossFightInfo
inline engine::Value BOSS_FIGHT_IDS = engine::array_create(0);          // in definition order
inline engine::Value BOSS_FIGHTS_FOR_ROUNDS = engine::struct_create();  // round key -> BossFight
// The act of the final boss fights; kept as it starts, nothing reads it.
inline engine::Value BOSS_FIGHTS_FINAL_ACT = 5;

class BossFightInfo : public engine::Struct {
 public:
  engine::Value tiers;
  engine::Value id;
  engine::Value banned_modifiers;
  engine::Value enemies_base;  // type id, count (undefined: filled from the budget), ...
  engine::Value week;
  engine::Value difficulty_boost = 1;
  engine::Value difficulty_score = 0;
  engine::Value enemies;  // type id -> count

  BossFightInfo();
  // Scales its enemies, then registers the fight under its id (which must be new).
  BossFightInfo(const engine::Value& fight_id, const engine::Value& props);
  static const engine::StructType& type_info();
  // Fixed counts as given; the budget left by them is shared out evenly among the pairs without
  // a count (at least one enemy each). Types the enemy table lacks are skipped with a warning.
  void enemies_populate();
};

class BossFight : public engine::Struct {
 public:
  engine::Value id;
  engine::Value arena_modifiers;

  BossFight();
  // The choice of the fight, with its arena modifier rolled.
  explicit BossFight(const engine::Value& fight_id);
  static const engine::StructType& type_info();
};

// Registers the 70 boss fights: several per boss round of the acts (the last two reserved to
// higher tiers), one at round 100 and one per tier for every round from 101 to 138.
void init_bosses();
// The fight with the id, or undefined.
engine::Value boss_fight_get(const engine::Value& id);
// One arena modifier id drawn from those the fight does not ban (empty when all are banned).
engine::Value boss_get_random_arena_modifiers(const engine::Value& fight_id);
// The decimal digits of a round number, the key of BOSS_FIGHTS_FOR_ROUNDS.
std::string boss_round_key(const engine::Value& round);
// Chooses among the tier's fights designed for the round (else the tier's latest, with a
// warning) and stores a new BossFight under the round key.
void boss_fight_generate_for_round(const engine::Value& round,
                                   const engine::Value& tier = engine::undefined);
// The stored choice of the round (WEEK), dropping one whose fight is unknown and generating a
// missing one unless generate is false.
engine::Value boss_fight_get_for_round(const engine::Value& round = engine::undefined,
                                       const engine::Value& tier = engine::undefined,
                                       const engine::Value& generate = engine::undefined);
// Chooses the fights of the boss rounds 20 to 100 and 101 to the tier's gold-star round.
void boss_fights_refresh();
// The boss matchup of a boss round: kind "boss" with copies of the round's fight's enemies and
// arena modifiers; returns the copied enemies.
engine::Value boss_matchup_generate(Matchup& matchup);

// The boss enemy types: the Vevizodaz with its segment (init_vevizodaz) and the Vozezer (before
// the larger table); the G.O.A.T. (init_the_goat) comes between the first twelve base types and
// the rest. The Vevizodaz's trait (init_vevizodaz_traits) comes in the middle of the trait table.
void init_the_vozezer();

}  // namespace skirmada
