#pragma once
// The targeting mode: aiming a targetable consumable at a point of the arena floor. One global
// mode names the consumable being aimed; one aim point follows the cursor (bounded around the
// dudes for the Burner Phone); the area test finds the fighters inside a squashed circle of the
// 2.5D floor; the drawing entry points hand over to the aimed consumable's own hooks.

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/core/geometry/vec2.h"

namespace skirmada {

// The id of the consumable being aimed, or undefined while no mode is on.
inline engine::Value CONSUMABLE_TARGETING_MODE;
// The aim point in room coordinates: one object for the program, overwritten in place.
inline engine::Value CONSUMABLE_TARGETING_POS = engine::Value(engine::struct_new<Vec2>(0, 0));
// The vertical squash of every targeting area.
inline engine::Value CONSUMABLE_TARGETING_PERSPECTIVE = 0.6;

// For a targetable consumable: aim point (0, 0), the dude inspector closed, the mode set, its
// `targeting_start`, then the targeting panel. Anything else changes nothing.
void consumable_targeting_set(const engine::Value& consumable_id);
// Moves the aim point; while the Burner Phone is aimed, clamped into the box of every dude
// fighter's position widened by 3000 on every side (unclamped while no dude fighter exists).
void consumable_targeting_set_pos(const engine::Value& x, const engine::Value& y);
// With a mode on, the aimed consumable's `targeting_variables` become a new empty record; the
// panel goes in any case, and the mode is off.
void consumable_targeting_clear();
bool consumable_targeting_active();
// The ids of every fighter (o_combatant and its children, in instance order) inside the ellipse
// of half-axes radius and radius x CONSUMABLE_TARGETING_PERSPECTIVE around (x, y), border
// included, for which the filter (when given) called with the id returns true. The filter is
// called once for each fighter in range.
engine::Value consumable_targeting_get_combatant_instances_in_radius(
    const engine::Value& x, const engine::Value& y, const engine::Value& radius,
    const engine::Value& filter = engine::undefined);
// Draws the targeting area of the radius around the aim point: a filled ellipse in the colour at
// the alpha (the draw alpha back to 1 afterwards), or with a sprite the quarter ring four times
// mirrored, scaled onto the half-axes, tinted and at the alpha. With gui the centre goes to the
// interface and the radius is scaled by GUI_VIEW_RATIO. Colour by default 2883781, 4276545 in
// dark mode; alpha 0.5; sprite -1 (none).
void consumable_targeting_draw_ground_radius(const engine::Value& radius,
                                             const engine::Value& color = engine::undefined,
                                             const engine::Value& alpha = engine::undefined,
                                             const engine::Value& gui = engine::undefined,
                                             const engine::Value& sprite = engine::undefined);
// While aiming and the cursor is over no interface frame: the aimed consumable's
// `targeting_draw_ground`.
void consumable_targeting_draw_ground();
// While aiming: the aimed consumable's `targeting_gui_overlay`.
void consumable_targeting_draw_gui_overlay();

}  // namespace skirmada
