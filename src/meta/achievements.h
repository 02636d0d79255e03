#pragma once
// The game's achievements: the start-up registry with the implemented ids and the team
// achievements, the trackers that combat and content code fill during a battle, and the checks
// that turn a battle's end, the roster's stats, the best runs, a lost run and the collection into
// achievement progress. Checks only raise progress.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/meta/achievement_progress.h"

namespace skirmada {

// Team achievement id -> its five dude type ids.
inline engine::Value ACHIEVEMENT_TEAMS = engine::struct_create();

// The trackers. The battle's end adds the summed ones to progress and sets them back to 0 while
// their achievement is incomplete; nothing lowers the highest ones.
inline engine::Value JUGGLER_MOST_HITS = 0;
inline engine::Value LIFESTEAL_INCREMENTED = 0;
inline engine::Value ATTACKS_DEFLECTED = 0;
inline engine::Value TEMP_HEALTH_GENERATED = 0;
inline engine::Value TEMP_HEALTH_PER_BATTLE = 0;
inline engine::Value HIGHEST_EVASION = 0;
inline engine::Value HIGHEST_CLEAVE = 0;
inline engine::Value HIGHEST_CRIT_DAMAGE = 0;
inline engine::Value HIGHEST_CRIT_CHANCE = 0;
inline engine::Value HIGHEST_ATTACK_SPEED = 0;
inline engine::Value HIGHEST_REVENANT = 0;
inline engine::Value HIGHEST_DUDE_HEIGHT = 0;
inline engine::Value HIGHEST_REGENERATION = 0;
inline engine::Value HIGHEST_BUNGA = 0;
inline engine::Value HIGHEST_LOKIS_ARM = 0;
inline engine::Value HIGHEST_BAD_CREDIT = 0;
// Combatant id of a knocked-out dude -> the skeletons raised from him in this battle.
inline engine::Value DEBONE_TALLY = engine::struct_create();
// The largest count of DEBONE_TALLY at the last check.
inline engine::Value DEBONE_MAX = 0;

// Reads "achievements/achievements.json" into the definitions (none, logged, when the file is
// missing or broken), marks the implemented ids and sets up the four teams. The last content
// registry of the start-up.
void init_skd_achievements();

// At every battle's end, once, with whether the dudes won: the battle's trackers, the scoreboard
// and the base stats on every end, the round's achievements on a victory, the run's on the
// victory of the tier's winning round.
void combat_ending_check_achievements(bool victory = true);
// The scoreboard's achievements of the battle that has ended.
void scoreboard_ending_achievement_check(bool victory);
// The highest maximum hit points and regeneration of the roster's dude types.
void base_stat_achievements_refresh();
// The tier completions of the best run at the head of each tier's list.
void best_runs_check_achievements();
// A lost run that took two scavenger offers or more.
void achievements_check_loss();
// The eight collection achievements, recomputed from the first tier's collectible records.
void collectibles_check_achievements();

}  // namespace skirmada
