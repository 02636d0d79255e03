#pragma once
// The square cells of the collection screen's left pane: a relic, a trinket or a dude type on a
// rounded background of its state colour in the current tier, its icon drawn through the
// undiscovered shader while it is not shown as discovered. Selecting a cell shows its
// collectible in the detail pane; a dude cell then also says one of its two voice lines.
// Each builder returns a definition and registers nothing.

#include "engine/core/value.h"

namespace skirmada {

// "collection_relic_" + id, a square of the size.
engine::Value collections_ui_relic_frame(const engine::Value& relic_id, const engine::Value& size);
// "collection_trinket_" + id, a square of the size.
engine::Value collections_ui_trinket_frame(const engine::Value& trinket_id,
                                           const engine::Value& size);
// The dude type's cell, COLLECTIONS_UI_RELIC_ICON_SIZE square, with no id of its own.
engine::Value collections_ui_dude_frame(const engine::Value& dude_type_id);

}  // namespace skirmada
