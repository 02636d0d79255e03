#pragma once
// What the battle object draws over the battlefield in GUI coordinates, every frame of the
// battle room: the aimed consumable's overlay, the fighters' hitboxes while the developer
// setting shows them, and the letterbox bars of a kill shot.

namespace skirmada {

class o_gameplay;

// Hitbox outlines: a black under-stroke and a green stroke on top.
inline constexpr double HITBOX_UNDER_COLOR = 0;
inline constexpr double HITBOX_COLOR = 65280;
inline constexpr double HITBOX_UNDER_WIDTH = 9;
inline constexpr double HITBOX_WIDTH = 5;
// Kill-shot bars: RGB (197, 0, 44), dark interface RGB (65, 65, 65); after combat they darken to
// RGB (74, 0, 0), dark interface RGB (4, 4, 4).
inline constexpr double KILL_SHOT_BARS_COLOR = 2883781;
inline constexpr double KILL_SHOT_BARS_COLOR_DARK = 4276545;
inline constexpr double KILL_SHOT_BARS_AFTER_COLOR = 74;
inline constexpr double KILL_SHOT_BARS_AFTER_COLOR_DARK = 263172;

// In this order: the consumable targeting overlay; with DEBUG_HITBOXES_SHOWN, the outline of
// every live fighter's box (twice its radius wide, its height tall, raised by its z) converted
// to GUI coordinates; then, while KILL_SHOT holds, the two bars. The bars' clock runs on the UI
// clock (full speed in slow motion) and restarts whenever no kill shot plays; their height
// springs with an elastic ease to an eighth of GUIHEIGHT in one second and stays there. Outside
// combat the bars blend towards the after-combat colour over cinematic_bars_transition_maxtime,
// a darkening that never goes back within the battle.
void gameplay_overlay_draw_gui(o_gameplay& gameplay);

// The bars' height for the seconds they have been shown.
double kill_shot_bar_height(double seconds);

}  // namespace skirmada
