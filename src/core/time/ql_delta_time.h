#pragma once
// The frame time base: the clocks every timer of the game advances by.
//
// Real time: SECONDS_SINCE_UPDATE is the last frame's length in seconds, at most 0.05, and
// GAME_SECONDS_PASSED its running sum. Interface animation, sounds and whatever must not slow
// down advance by it.
// Gameplay time: SLOMO_SECONDS is the same seconds times the gameplay speed SPD, and
// SLOMO_SECONDS_PASSED its running sum. Every battle timer advances by it, so that slow motion,
// fast-forward and pause act on the whole battle at once.
// GRAVITY_PER_FRAME is the change of vertical speed in this frame under GRAVITY, on the slowed
// clock: a thrown body hangs in the air during slow motion and stops while SPD is 0.
//
// Below 20 frames per second the game runs slower than the wall clock instead of jumping ahead.
// The running sums are never reset. SPD and GRAVITY belong to their owners (the battle, ranch
// and menu set SPD; start-up sets GRAVITY); the time base only reads them.

#include "engine/core/value.h"

namespace skirmada {

// Start values: what code running before the first frame's update sees.
inline engine::Value SECONDS_SINCE_UPDATE = 1;
inline engine::Value GAME_SECONDS_PASSED = 0;
inline engine::Value SLOMO_SECONDS_PASSED = 0;
inline engine::Value SLOMO_SECONDS = 1;
inline engine::Value SPD = 1;
inline engine::Value GRAVITY_PER_FRAME = 1;
// Distance per second squared along the height axis; start-up raises it to 15000.
inline engine::Value GRAVITY = 1400;

// Recomputes the clocks from the engine's delta_time and the SPD of this moment.
void ql_delta_update();
// What the persistent controller calls once per frame, in its begin step.
void update_delta();

}  // namespace skirmada
