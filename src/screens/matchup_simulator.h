#pragma once
// The matchup simulator: a developer screen that shows, for one tier and every ordinary round
// from 1 to 98, how often each enemy type takes part in the matchups the game's own matchup
// generation produces, as one bar per matchup type split into the enemy types' shares, each in
// the enemy type's colour, beside a legend of the tier's enemy types. Reached from the main
// menu in developer mode through a tier chooser.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The left-to-right order of the matchup type columns.
inline engine::Value MATCHUP_SIMULATOR_TYPE_ORDER =
    engine::array_of({"brawl", "swarm", "double", "triple", "entourage"});

// How many matchups of each matchup type one round row generates.
inline constexpr int MATCHUP_SIMULATOR_SAMPLES = 200;

// Writes the simulator colour of every enemy type onto its record: a generator of a fixed seed
// indexed by the type's place in ANIMAL_TYPE_IDS, so the colours are the same on every call.
void matchup_simulator_assign_colors();
// The table's header row: "Round", then one label per matchup type, in the column order.
engine::Value matchup_simulator_header_row();
// One round's row: the round number, then per matchup type (in the column order) one bar per
// enemy type found in 200 generated matchups of that type for the round and tier, as wide as
// its share of the type's tally. An undefined tier is handed on: the run's tier.
engine::Value _matchup_simulator_round_cell(const engine::Value& round,
                                            const engine::Value& tier = engine::undefined);
// Gives every enemy type its simulator colour (the same on every call), then builds the screen
// for the tier and opens it as a popup.
void matchup_simulator_spawn(const engine::Value& tier = engine::undefined);
// The popup screen definition itself, as matchup_simulator_spawn opens it.
engine::Value matchup_simulator_frame(const engine::Value& tier = engine::undefined);
// The tier chooser: "Choose Tier to Simulate" over one button per tier; a button closes every
// popup and opens the simulator for its tier.
void matchup_simulator_spawn_selector();
// The tier chooser's panel definition.
engine::Value matchup_simulator_selector_frame();

}  // namespace skirmada
