#pragma once
// The ensemble ("custom") mode: up to five flyers pre-posted before the run, the slots open to
// them, which dude types may be chosen per tier, and the screen on which the player chooses
// them. The selection being edited is ENSEMBLE_FLYERS_TO_POST (flyers.h); the last selection of
// each tier is ENSEMBLE_FLYERS_CACHE_BY_TIER (game_modes.h), kept in the global save.

#include "engine/core/array.h"
#include "engine/core/value.h"

namespace skirmada {

// The gap in GUI pixels between the cells of the ensemble grid and of the team row.
inline engine::Value ENSEMBLE_MODE_CELL_GAP = 10;
// The inner padding in GUI pixels of the ensemble screen's panels.
inline engine::Value ENSEMBLE_MODE_INTERIOR_PADDING = 20;
// The flyers the ensemble mode lets the player pre-post before any slot reward: 5 when the game
// loads, one less for every flyer-slot reward built.
inline engine::Value ENSEMBLE_STARTING_FLYERS = 5;
// The unlock table's flyer-slot rewards, in the order they were built (each appends itself).
inline engine::Value ENSEMBLE_FLYER_UNLOCKS = engine::array_create(0);
// The slots open on the ensemble screen, counted each time it opens.
inline engine::Value ENSEMBLE_FLYERS_NUM_UNLOCKED = 0;
// The side in GUI pixels of a grid cell and of a team slot.
inline engine::Value ENSEMBLE_MODE_ICON_SIZE = 180;

// Gives the globals above and the selection and pre-posted flyers of flyers.h their
// values at the start of a launch, before the registries are built.
void ensemble_mode_globals_reset();

// ENSEMBLE_STARTING_FLYERS plus one for every unlocked reward of ENSEMBLE_FLYER_UNLOCKS (this
// run's counts included).
double ensemble_flyers_get_unlocked();

// Whether the ensemble mode is unlocked: the discovered collectibles reach its required
// discoveries.
bool ensemble_mode_is_available();

// Whether the dude type may be pre-posted for a run of the tier: discovered (this run's
// discoveries included) and available in the tier.
bool dude_is_selectable_in_ensemble_mode(const engine::Value& dude_type_id,
                                         const engine::Value& tier);

// Opens the ensemble screen "ensemble_mode_popup" as a popup for a run of the tier (1 to 3): the
// open slots are counted, the selection becomes a copy of the tier's last one, and the team row
// stores the selection into the tier's cache and rebuilds its five slots on every
// "ensemble_flyers_changed".
void ensemble_mode_spawn_selector(const engine::Value& tier);

}  // namespace skirmada
