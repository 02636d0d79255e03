#pragma once
// The tier selector's layout and its dude icons: one dude type in one tier, locked, undiscovered
// or discovered, explaining itself when pressed.

#include "engine/core/value.h"

namespace skirmada {

inline engine::Value TIER_SELECTOR_ICON_SIZE = 150;
inline engine::Value TIER_SELECTOR_PADDING = 20;
inline engine::Value TIER_SELECTOR_CELLS_GAP = 10;
inline engine::Value TIER_SELECTOR_NUM_DUDE_ROWS = 7;
// Room for the rows of icons, their gaps and the padding: 1150.
inline engine::Value TIER_SELECTOR_BODY_HEIGHT =
    TIER_SELECTOR_NUM_DUDE_ROWS * TIER_SELECTOR_ICON_SIZE +
    (TIER_SELECTOR_NUM_DUDE_ROWS - engine::Value(1)) * TIER_SELECTOR_CELLS_GAP +
    engine::Value(2) * TIER_SELECTOR_PADDING;

// The type's icon button, size square. Unlocked when the game mode allows the type and, above
// tier 1, the tier does; a locked one shows the lock on the tier cell colour, an unlocked one its
// icon on its collectible colour in the tier, through the undiscovered shader unless
// discovered. Pressed: why it is locked or undiscovered (a toast), else its summary for the tier.
engine::Value tier_frame_dude_icon(const engine::Value& type_id, const engine::Value& size,
                                   const engine::Value& tier,
                                   const engine::Value& available_in_game_mode);

}  // namespace skirmada
