#pragma once
// The collection screen's detail pane ("collections_ui_right_pane"): the collectible of the
// selected cell as one column of header, picture, description and statistics, rebuilt from
// scratch at every selection. A collectible not shown as discovered keeps its place but shows
// "???" and the undiscovered description.

#include "engine/core/value.h"

namespace skirmada {

// Destroys every cell of the detail pane.
void collection_ui_right_pane_clear();
// Empties the pane and adds the "Tooltip Frame" of the dude type, relic or trinket.
void collection_ui_spawn_tooltip(const engine::Value& collectible_id);
// The filigree header with the collectible's name, or "???" while it is not shown as discovered.
engine::Value collections_ui_tooltip_header(const engine::Value& collectible_id);
// The undiscovered text, a dude type's stats and synergies, or an item's clickable description.
engine::Value collections_ui_tooltip_description_frame(const engine::Value& collectible_id);
// A discovered dude type's stat rows at their defaults and its synergies below them.
engine::Value collectible_dude_description_frame(const engine::Value& dude_type_id);

}  // namespace skirmada
