#pragma once
// The collectible picture panel: a collectible shown large, as the collection screen's detail
// pane and the dude summary card show it. A dude type stands animated on a disc with its family
// badges and its state badge ("Dude Sprite"); a relic or trinket floats as its icon on a disc
// with the state badge ("Icon Tooltip Frame"). What is not shown as discovered is drawn
// through the undiscovered shader of the UI mode. The builder returns a definition and
// registers nothing; the pose and phase are drawn anew each time it builds.

#include "engine/core/value.h"

namespace skirmada {

// Panel colours (engine colours, red in the low byte), dark mode first.
inline constexpr double PICTURE_PANEL_DARK = 0x171717, PICTURE_PANEL_LIGHT = 0x070079;
inline constexpr double PICTURE_DISC_DARK = 0x040404, PICTURE_DISC_LIGHT = 0x00004A;
inline constexpr double PICTURE_TRINKET_PANEL = 0x554044;   // #444055
inline constexpr double PICTURE_TRINKET_BORDER = 0x2E2224;  // #24222E

// locked (default false) changes nothing; height (default 0, fill) sizes the dude panel only;
// tier (default TIER) is that of the badges; always_discovered (default false) draws a dude
// type discovered whatever its state; show_run_details (default false) is the family badges'
// click flag and, in the ranch or battle room, adds the dude type's equipment.
engine::Value collection_ui_tooltip_visual_frame(
    const engine::Value& collectible_id, const engine::Value& locked = engine::undefined,
    const engine::Value& height = engine::undefined, const engine::Value& tier = engine::undefined,
    const engine::Value& always_discovered = engine::undefined,
    const engine::Value& show_run_details = engine::undefined);

}  // namespace skirmada
