#pragma once
// Flyer cards: a dude type shown as a "wanted" poster. flyer_dude_visual_frame builds the poster
// ("Flyer Visual": the "WANTED" heading, the type's plural name on a gold band, the bobbing dude
// with its star badge and family tags); flyer_dude_frame the whole card, the poster over a panel
// of the type's stats and synergies, tagged "flyer_dude_frame" with an elastic "refresh"
// animator that a reroll plays. Both return definitions and register nothing; colours follow
// DARK_UI_MODE when the definition is built.

#include "engine/core/value.h"

namespace skirmada {

// Card colours (engine colours, blue in the high byte), normal and dark mode.
inline constexpr double FLYER_GOLD = 2203876;
inline constexpr double FLYER_INK = 74, FLYER_INK_DARK = 263172;
inline constexpr double FLYER_PANEL = 2624925, FLYER_PANEL_DARK = 2565927;
inline constexpr double FLYER_STRIP = 458873, FLYER_STRIP_DARK = 1513239;

// The card: width defaults to FLYER_WIDTH, tier to TIER, show_counts to true; an undefined
// argument takes its default, an explicit false stays false.
engine::Value flyer_dude_frame(const engine::Value& dude_type_id,
                               const engine::Value& width = engine::undefined,
                               const engine::Value& tier = engine::undefined,
                               const engine::Value& show_counts = engine::undefined);
// The poster alone. The dude faces left or right at random and bobs with a random offset in
// [0, 20), both drawn from the engine's generator when the poster is built.
engine::Value flyer_dude_visual_frame(const engine::Value& dude_type_id,
                                      const engine::Value& tier = engine::undefined,
                                      const engine::Value& show_counts = engine::undefined);

}  // namespace skirmada
