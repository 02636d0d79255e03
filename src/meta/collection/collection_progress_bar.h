#pragma once
// The collection progress bar: how many collectibles of one state ("discovered",
// "silver_star" or "gold_star") the player holds against a maximum, with a marker at the count
// of every reward that the state unlocks in the tier. Clicking it opens the unlocks screen at
// that state and tier. The factory only builds a definition; callers place and parse it.
//
// The outer frame's properties {current, maximum, state, tier} are read at every draw and
// click, so a screen moves a registered bar by setting current (or maximum) there.

#include "engine/core/value.h"

namespace skirmada {

// Colours of the bar (engine colours, red in the low byte) apart from the caller's bar colour.
inline constexpr double PROGRESS_BAR_TRACK_DARK = 0x040404;   // #040404
inline constexpr double PROGRESS_BAR_TRACK_LIGHT = 0x00004A;  // #4A0000
inline constexpr double PROGRESS_BAR_CREAM = 0xD3E9F8;        // #F8E9D3
inline constexpr double PROGRESS_BAR_HOVER_DARK = 0x272727;   // #272727
inline constexpr double PROGRESS_BAR_HOVER_LIGHT = 0x280D9D;  // #9D0D28
inline constexpr double PROGRESS_BAR_UNREACHED_TINT = 0x969696;

// The definition: a row of the label (a fifth of the width, right-aligned), the bar "Progress
// Bar" (bar_height high, the rest of the width) and the count "current/maximum" (a fifth,
// left-aligned). show_label_and_count (default true) false leaves the bar alone in the row;
// include_icons (default true) false draws the markers' lines without icons or cash amounts;
// interactive (default true) false drops the hover plate and the click but keeps the bounce.
engine::Value collections_ui_progress_bar(
    const engine::Value& bar_id, const engine::Value& collectible_state, const engine::Value& tier,
    const engine::Value& label_text, const engine::Value& current, const engine::Value& maximum,
    const engine::Value& bar_color, const engine::Value& show_label_and_count = engine::undefined,
    const engine::Value& bar_height = engine::undefined,
    const engine::Value& include_icons = engine::undefined,
    const engine::Value& interactive = engine::undefined);

// The position of the value along the bar, 0 to 1: (value / maximum) clamped to 0..1, raised
// to 0.9. The fill and every marker go through it, so the fill meets a marker exactly at its
// count. A maximum of 0 or below answers 0 (logged once).
double collection_ui_progress_bar_proportion(double value, double maximum);

}  // namespace skirmada
