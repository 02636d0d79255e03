#pragma once
// What the collection screen's left pane lists: the trinket section, then one section per relic
// group that stands on its own (each family with its classes' blocks below a separator, the
// promoter's relics, the universal relics) in the order of their first shown relic; the
// discoveries bar; and the group a collectible belongs to.

#include "engine/core/value.h"

namespace skirmada {

// Appends the trinket section and the group sections to "collections_ui_left_pane".
void collections_ui_populate();
// The frame with the discoveries bar, tier 1's count with this run's.
engine::Value collections_ui_discoveries_frame();
// "trinkets" for a trinket, a relic's first group (undefined without groups), a dude type's own
// id, undefined for an id in no registry.
engine::Value collectible_get_group_id(const engine::Value& id);
// Appends the section "collection_group_" + group of the relic's first group, unless it stands.
void collections_ui_spawn_section(const engine::Value& relic_id);
// The block "<group>_relics_container" of the group's shown relics in rows of
// COLLECTIONS_UI_RELICS_PER_ROW (a dude type group's dude cell first), or undefined without one.
engine::Value collections_ui_group_relics(const engine::Value& group_id);
// Appends "collection_group_trinkets" with every listed trinket, unless it stands or none is.
void collections_ui_spawn_trinkets();

}  // namespace skirmada
