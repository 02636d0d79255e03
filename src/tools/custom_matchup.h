#pragma once
// The custom battles of the sandbox editor: one battle composed by hand, held in CUSTOM_MATCHUP,
// stored in the custom battle file and exchanged as the same JSON text through the clipboard,
// placed on the run's difficulty curve by its estimates, and fought through the ordinary battle
// controller with CUSTOM_MATCHUP_MODE on.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// One hand-composed battle. Maps are structs keyed by the content registries' ids.
class CustomMatchup : public engine::Struct {
 public:
  engine::Value tier = 1;
  engine::Value zuvov;               // dude type id -> count
  engine::Value dude_type_trinkets;  // dude type id -> trinket id
  engine::Value trinket_dude_types;  // trinket id -> dude type id
  engine::Value food;                // food id -> eaten-food record
  engine::Value food_ids;            // in the order added
  engine::Value relics;              // relic id -> 1
  engine::Value enemies;             // enemy type id -> count (a boss fight's while one is chosen)
  engine::Value non_boss_enemies;    // the hand-picked enemies, put aside for a boss fight
  engine::Value boss_fight_id = "";
  engine::Value consumables;  // consumable id -> count
  engine::Value difficulty_score = 0;
  engine::Value cash = 100;
  engine::Value estimated_round = 0;
  engine::Value estimated_dude_count = 0;
  engine::Value estimated_relic_count = 0;
  engine::Value arena_modifiers;  // active arena modifier ids
  engine::Value relic_order;      // owned relics in acquisition order
  engine::Value roster_order;     // dude type ids in roster order

  CustomMatchup();
  static const engine::StructType& type_info();
};

// True in a custom battle of the sandbox editor; turned off only by the main menu's play and
// new-run buttons and by confirming the new-run prompt.
inline engine::Value CUSTOM_MATCHUP_MODE = false;
// The editor's battle: a fresh record at start-up, replaced whole by a parse or a reset.
inline engine::Value CUSTOM_MATCHUP = engine::Value(engine::struct_new<CustomMatchup>());
// Whether the custom battle file has been read since the program started: from then on the
// record in memory is the master copy, which a later user transition keeps.
inline bool CUSTOM_MATCHUP_FILE_READ = false;
// The custom battle file, in the save area.
inline constexpr const char* CUSTOM_MATCHUP_FILENAME = "DevTools/custom_matchup.json";
// The side of the editor's square icon frames and the height of its slider popup, in pixels.
inline constexpr double CUSTOM_MATCHUP_ICON_SIZE = 105;
// The largest counts the editor's inputs set: dudes of a type, enemies of a type picked by hand
// (a boss fight's may be more), consumables of a type, and the cash.
inline constexpr double CUSTOM_MATCHUP_DUDES_MAX = 100;
inline constexpr double CUSTOM_MATCHUP_ENEMIES_MAX = 1000;
inline constexpr double CUSTOM_MATCHUP_CONSUMABLES_MAX = 100;
inline constexpr double CUSTOM_MATCHUP_CASH_MAX = 100000;

// Lookups on CUSTOM_MATCHUP: false or 0 when there is no record.
bool custom_matchup_has_arenamod(const engine::Value& arena_modifier_id);
double custom_matchup_get_num_zuvov(const engine::Value& dude_type_id);
double custom_matchup_get_num_enemies(const engine::Value& enemy_type_id);
double custom_matchup_get_num_consumable(const engine::Value& consumable_id);
// Sets a dude type's count, keeping roster_order in step: a type joins it when it first gets
// dudes; at 0 or less the type leaves zuvov, roster_order and its trinket pair (its food stays).
// Neither refreshes the estimates nor saves.
void custom_matchup_set_dude_count(const engine::Value& dude_type_id, const engine::Value& count);
// Chooses a boss fight (its enemies replace the hand-picked ones, which are put aside) or, with
// "", clears it (the hand-picked enemies come back); then refreshes and saves. The fight already
// chosen, or clearing when none is, does nothing.
void custom_matchup_set_boss_fight(const engine::Value& boss_fight_id);
// Whether the battle has a dude type and an enemy type (entries of count 0 count too).
bool custom_matchup_fightable();

// Writes CUSTOM_MATCHUP to the custom battle file as one line of compact JSON.
void custom_matchup_save();
// Reads the custom battle file from the disk, when there is one, through the checked loader of the
// save files and parses it into CUSTOM_MATCHUP (a load right after a save reads what was saved); a
// damaged file, or one that is no battle of the editor, is refused (logged and set aside) and
// CUSTOM_MATCHUP stays as it was.
void custom_matchup_load();
// Replaces CUSTOM_MATCHUP by a fresh record with the value's top-level keys copied on (unknown
// keys kept), the ids that name nothing of the game and the trinket pairs that only one of the
// two trinket maps lists dropped (each logged), an empty relic_order
// rebuilt from relics, the dude types with dudes appended to roster_order, and the estimates
// refreshed. False, with nothing changed and the reason in `refusal` when given, for a value
// that is no battle of the editor: undefined, no object, a member of another kind, a number
// that is not finite or out of its range, or more dudes or enemies of a type than the editor
// composes.
bool custom_matchup_parse(const engine::Value& parsed, std::string* refusal = nullptr);
// The most enemies of one type a battle of the editor holds: what the enemy count input sets,
// or more in a boss fight of the boss fight table.
double custom_matchup_enemies_per_type_max();

// Recomputes the difficulty score (count times difficulty index over the enemies), the round it
// corresponds to (the boss fight's round while one is chosen), and the dude and relic counts a
// run usually has by that round.
void custom_matchup_refresh_difficulty();
// floor(round × 1.15) in double precision.
double round_get_estimated_dude_count(const engine::Value& round);
// One per free relic round and two per merchant round from round 1 to the round.
double round_get_estimated_relic_count(const engine::Value& round);

// Turns CUSTOM_MATCHUP into the state of a run (deep copies) and enters the battle room with
// CUSTOM_MATCHUP_MODE on; nothing when it is not fightable.
void custom_matchup_begin();
// Puts the battle of the current run on the clipboard as a custom matchup's text and says so.
void current_round_to_custom_matchup_clipboard();

}  // namespace skirmada
