#pragma once
// The matchup list of the ranch screen, bottom right: a card per offered matchup with its
// payout, its FIGHT! button and a row per enemy type, after the boss fight's arena modifier
// panel on boss rounds, with a "ROUND" panel hanging off its left side. The enemy rows are also
// placed by the other screens that list the enemy types of a battle.
//
// Every builder returns a plain definition for the caller to parse; none keeps state. Colours
// are chosen by DARK_UI_MODE (and by the round having a boss) when a definition is built.

#include "engine/core/value.h"

namespace skirmada {

// Width of a card and of the arena modifier panel, size of enemy, trait and modifier icons, and
// height of a card's top row and of the modifier panel's header.
inline engine::Value MATCHUP_FRAME_WIDTH = 850;
inline engine::Value MATCHUP_FRAME_ICON_SIZE = 70;
inline engine::Value MATCHUP_FRAME_TOP_ROW_HEIGHT = 110;

// "matchup_selection_frame": the round panel ("ROUND" over WEEK) attached 20 px to its left,
// and the "Matchups Available" panel holding, on a boss round, the arena modifier panel, then
// a card per entry of MATCHUPS in order.
engine::Value matchups_frame();
// "gameplay sidebar right padding", 0.18 of the width of the right item sidebar's full columns
// by 5, keeping the list clear of them; undefined while no column is full.
engine::Value matchups_frame_right_padding();
// The card "Matchup " + week of one matchup: its payout, a FIGHT! button (usable while
// fight_button_usable(false) holds, deaf for 0.5 s after it is made, saying why not when
// refused, beginning the matchup otherwise) and a row per enemy type, the fewest first. Enemy
// types this build does not know are left out, with a log line.
engine::Value matchup_frame(const engine::Value& matchup);
// One enemy type of a battle: its icon, count and name (hoverable_enemy_frame), then its trait
// icons, padded round(10 x scale) (5 in the custom matchup editor). At the ranch or in battle
// with touch input, a type with traits makes the row itself the tap target, opening the
// enemy summary; otherwise the trait icons react themselves. width 0 and scale 1 by default.
engine::Value matchup_enemy_frame(const engine::Value& enemy_id, const engine::Value& enemy_count,
                                  const engine::Value& width = engine::undefined,
                                  const engine::Value& scale = engine::undefined);
// "Enemy Info Row": the icon (the editor's own icon at 80 in its room), the count, and the
// type's name for that count, which follows a change of language; sizes times scale (1 when
// undefined).
engine::Value hoverable_enemy_frame(const engine::Value& enemy_id, const engine::Value& count,
                                    const engine::Value& scale = engine::undefined);

}  // namespace skirmada
