#pragma once
// The unlocks screen: the rewards that collection counts unlock, per collectible state and
// tier. For now it opens as a popup "unlocks_ui" headed "MY UNLOCKS" with the subsection of the
// state and tier it was opened at and one reward row per reward of that subsection; the bars of
// every subsection to choose from and the count to the next reward come with the full screen.

#include "engine/core/value.h"

namespace skirmada {

// Opens the screen in the popup layer with the bar of the state (default "discovered") and the
// tier (default 1) selected; the popup's root frame carries both in its properties
// {state, tier}.
void unlocks_ui_spawn(const engine::Value& collectible_state = engine::undefined,
                      const engine::Value& tier = engine::undefined);
// Announces one newly unlocked reward (an unlock table record) in a popup tooltip, which stays
// on POPUP_TOOLTIP_STACK until it is closed: "Reward Unlocked!" over the reward's kind and
// value.
void unlock_popup_spawn(const engine::Value& item);

}  // namespace skirmada
