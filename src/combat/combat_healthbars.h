#pragma once
// The battle's health-bar column "combat_healthbars" in the top-left corner of the HUD: the dude
// panel (one block per roster type, class counters, summon counters), the combat timer and the
// enemy panel (fewest first: a single bar, vertical bars or a counter bar), with the dynamic
// icons beside it. The size globals are recomputed once per battle, just before the panels are
// built; COMBATANT_TYPE_HP_CHANGED tells a type's vertical bars to re-sort.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Size globals in GUI pixels, start-up values until the first battle builds its column.
inline engine::Value COMBAT_HEALTHBARS_HEIGHT = 100;
inline engine::Value SINGLE_HEALTHBAR_HEIGHT = 70;
inline engine::Value COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE = 20;
inline engine::Value COMBAT_HEALTHBAR_VERTICAL_WIDTH = 20;
inline engine::Value COMBAT_HEALTHBAR_VERTICAL_GAP = 4;
inline engine::Value COMBAT_HEALTHBAR_SINGLE_WIDTH = 356;
// Combatant type id -> true: a fighter of the type changed its hit points, temporary hit points
// or pending healing since the type's vertical bars were last sorted. Never cleared as a whole.
inline engine::Value COMBATANT_TYPE_HP_CHANGED = engine::struct_create();

// Undefined while HEALTH_BARS_VISIBLE is false; otherwise recomputes the sizes and returns the
// column definition.
engine::Value combat_healthbars_frame();
// Height 100 (120 in the large interface), width 20 (22); on a GUI wider than 1.05 x the safe
// width both x 1.15, rounded; the horizontal bar 0.7 x the height and as wide as fifteen
// unshrunk bars with their gaps; then, when some roster type has more than 25 (20) dudes, the
// vertical width shrinks so that the largest type's bars take the width of 25 (20).
void combat_healthbars_refresh_sizes();
// Marks the type of the combatant's record in COMBATANT_TYPE_HP_CHANGED; nothing for an unknown
// combatant.
void combatant_set_hp_changed(const engine::Value& combatant_id);
// Lets a dude created during the fight join the dude panel: a new block at the panel's end for a
// type without one (a counter for a temporary type), else one more bar, starting empty, in the
// type's vertical block (never for a temporary dude). Nothing outside the battle room or
// without a column.
void dude_add_to_healthbars(const engine::Value& dude_id);
// Recounts the chefs' burgers and the explorers' canteen sips (totals and capacities) over the
// dudes whose fighters stand.
void healthbar_specials_refresh();

// Builders of the column's cells and blocks (plain definitions, not yet parsed).
engine::Value _zuvov_healthbars_frame();
engine::Value _enemies_healthbars_frame();
// A square icon cell of the type's sprite; with a dude type id a button that opens the
// inspector on a standing dude of the type, the one opened last first.
engine::Value _combat_healthbar_icon_frame(const engine::Value& icon,
                                           const engine::Value& dude_type_id = engine::undefined);
// The block "dude_type_healthbars_<type>" of one vertical bar per fighter (friendly: true when
// undefined).
engine::Value _vertical_healthbars_frame(const engine::Value& combatant_type,
                                         const engine::Value& icon,
                                         const engine::Value& combatant_structs,
                                         const engine::Value& friendly = engine::undefined);
// A lone fighter's wide bar, and a crowd's bar of standing over starting count (friendly: false
// when undefined; the crowd must not be empty).
engine::Value _single_horizontal_healthbar_frame(const engine::Value& combatant_type,
                                                 const engine::Value& icon,
                                                 const engine::Value& combatant_struct,
                                                 const engine::Value& friendly = engine::undefined);
engine::Value _counter_horizontal_healthbar_frame(
    const engine::Value& combatant_type, const engine::Value& icon,
    const engine::Value& combatant_structs, const engine::Value& friendly = engine::undefined);
// The block "dude_type_healthbars_<type>" of a dude type shown as active over roster count.
engine::Value _dude_counter_healthbar_frame(const engine::Value& dude_type_id);
// The class counters under the explorer, hacker and chef blocks; undefined when the class was
// not on the team at the battle's start.
engine::Value explorer_canteen_sips_frame();
engine::Value hacker_exploit_frame();
engine::Value chef_burger_frame();

}  // namespace skirmada
