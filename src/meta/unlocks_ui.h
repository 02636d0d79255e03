#pragma once
// The unlocks screen "MY UNLOCKS": a popup whose left panel lists every step of the collection
// that unlocks rewards (the discoveries, then each tier's silver and gold stars) as selectable
// progress bars, and whose right panel "unlocks_ui_right" describes the selected step: its
// title, how it is earned, its progress, the count to the next reward and every reward of the
// step. The unlock popup announces one reward newly reached.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// Opens the screen in the popup layer on the bar of the state (default "discovered") and tier
// (default 1); a step without a bar selects nothing and leaves the right panel empty.
void unlocks_ui_spawn(const engine::Value& collectible_state = engine::undefined,
                      const engine::Value& tier = engine::undefined);
// The left panel: the discoveries container, then one container per tier of TIER_INFO.
engine::Value _unlocks_ui_left_panel();
// A container around the cells (its header first, then its bars).
engine::Value _unlocks_ui_left_panel_container(const engine::Value& cells);
// "unlock_selector_" + state + "_" + tier.
std::string _unlocks_ui_selectable_tlid(const engine::Value& state, const engine::Value& tier);
// The selectable bar of one step; selecting it fills the right panel with that step.
engine::Value _unlocks_ui_selectable_bar(const engine::Value& state, const engine::Value& tier);
// The empty right panel "unlocks_ui_right".
engine::Value _unlocks_ui_right_panel();
// Replaces the cells of "unlocks_ui_right" by the description of the step.
void unlocks_ui_spawn_tooltip(const engine::Value& state, const engine::Value& tier);

// Announces one newly unlocked reward (an unlock table record) in a popup that only its button
// closes: "Reward Unlocked!", the reward's name, its icon bobbing over a disc, how it was
// reached, and one of four cheers to close it.
void unlock_popup_spawn(const engine::Value& item);

}  // namespace skirmada
