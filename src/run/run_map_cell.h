#pragma once
// One round of the run map's strip. The current round and those to come show the icon of the
// first kind of round that holds for them (a boss, a reward, a visitor or a visitor's return),
// or a smaller empty square when they bring nothing; past rounds are low empty bars. A cell
// keeps its round's title, description, icon and tint in its `properties`, opens the round's
// tooltip on hover and, enlarged, as a popup on a click, and carries its visitor's tag so that
// the visitor can flash it.

#include "engine/core/value.h"

namespace skirmada {

// The cream of the current round's border, of an ordinary boss icon and of a flash.
inline constexpr double RUN_MAP_CREAM = 13887992;

// The definition of the cell of the round, from the run state of the moment: `size` [big, big]
// with an icon, [small, small] without, [small, 20] for a past round (big =
// RANCH_TOP_BAR_HEIGHT - 40, small = round(big x 0.59)); `properties` round_number, hover_text,
// hover_sprite (-1 for none), round_title, is_boss, tooltip_id, flash (0) and sprite_color; the
// "pulse" animator; the background, then the icon drawn in a tint that a flash turns cream.
engine::Value run_map_cell(const engine::Value& round);

}  // namespace skirmada
