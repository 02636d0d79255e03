#pragma once
// The frames that show a trinket: its tooltip card (name, wobbling icon, description and, on
// request, its collectible badge), used by the trinket chooser, the binding popup, the sidebar,
// the summaries and the collectibles; and the run summary's icon frames of a dude type and of
// the trinket it wears.

#include "engine/core/value.h"

namespace skirmada {

// The size in GUI pixels of the run summary's dude type icons.
inline engine::Value RUN_SUMMARY_ICON_SIZE = 140;

// The card "Trinket Tooltip Display" of the trinket, tagged "trinket_tooltip", carrying the
// idle bounce animator "reroll_bounce" (0.9 to 1 in a random 0.6 to 0.8 seconds). Every
// argument after the id may be undefined for its default: width FLYER_WIDTH, icon_height 450
// (scaled when above 1), scale 1, no collectible badge, with background (and its padding),
// tier TIER (the badge's; the description always shows TIER). Registers nothing; draws two
// engine random numbers (the icon's wobble phase, then the bounce's length).
engine::Value trinket_tooltip_frame(
    const engine::Value& trinket_id, const engine::Value& width = engine::undefined,
    const engine::Value& icon_height = engine::undefined,
    const engine::Value& scale = engine::undefined,
    const engine::Value& show_collectible_status = engine::undefined,
    const engine::Value& show_background = engine::undefined,
    const engine::Value& tier = engine::undefined);
// The dude type's square icon (size default RUN_SUMMARY_ICON_SIZE) with the number of the type's
// dudes on the roster in a strip at its foot; a click bounces it and opens the type's summary.
engine::Value run_summary_dude_frame(const engine::Value& dude_type_id,
                                     const engine::Value& size = engine::undefined);
// The button with the icon of the trinket bound to the dude type, or an empty slot. A click
// opens the trinket's summary, or, on the empty slot, the toast `trinket_not_bound`.
engine::Value run_summary_trinket_frame(const engine::Value& dude_type_id);

}  // namespace skirmada
