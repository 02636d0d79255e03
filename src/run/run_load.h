#pragma once
// Loading the run save and continuing the saved run.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Clears the run, then restores the user's run save (TANDRY_CURRENT_USER when undefined): the
// main file, or its backup when the main file has no content or fails to restore. A save that
// cannot be restored leaves a cleared run (TIER and GAME_MODE keep what the file gave them);
// so does a saved run without a conscious dude. Writes nothing.
//
// A file the run cannot come back from is refused (logged, kept beside as a dated copy, the
// backup tried; save_checks.h): one cut short or not an object, one missing "week", "cash" or
// "zuvov", one holding a value of a kind the restore cannot use, or counts past what the game
// writes (run_save_refusal). The tier of its "rank" and its game mode stand all the same. Two
// keys the run can rebuild are never a reason: a relic order or a set of collectible changes
// that holds no list, or an empty one, is rebuilt from the owned relics and the tiers.
void load_progress(const engine::Value& user = engine::undefined);
// Why a parsed run save is refused before anything past its tier and game mode is restored, ""
// when its shape holds: the required keys and their kinds, a round from 1 to SAVE_ROUND_MAX, at
// most the largest roster, offer, matchup, roster order and relic set the game makes
// (save_limits.h).
std::string run_save_refusal(const engine::Value& data);
// The play button: loads the run save and goes on to the ranch when the saved run is past round
// 1 and has a dude with hit points left; otherwise opens the new-run modal.
void play_game();

}  // namespace skirmada
