#pragma once
// The trinket manager: the modal popup in which the player binds a won trinket to one of the
// roster's dude types for the rest of the run (asking first when that type already wields one),
// or throws it away when every listed type wields one. Whatever is settled, every popup closes
// and the victory chain moves on once. All its state lives in its frames.

#include "engine/core/value.h"

namespace skirmada {

// Builds the popup for the offered trinket and opens it on the popup stack.
void trinket_manager_spawn(const engine::Value& trinket_id);
// [the selection group "trinket_manager_dude_selection_group" with one dude cell per dude type
// of ROSTER_ORDER except "basic", the bind button container for the trinket].
engine::Value trinket_manager_dude_cells(const engine::Value& trinket_id);
// One dude cell: the type's icon, its name for the number of such dudes on the roster, and the
// icon frame of the trinket it wields now; a selectable button carrying `dude_type_id`.
engine::Value trinket_manager_dude_type_cell(const engine::Value& dude_type_id);
// The bind button container; the trinket id travels in the button's variables.
engine::Value trinket_manager_bind_button(const engine::Value& trinket_id);
// The destroy button container, or undefined while some listed dude type wields no trinket.
engine::Value trinket_manager_trash_button();
// The `dude_type_id` of the selected dude cell, or undefined when none is selected.
engine::Value trinket_manager_get_selected_dude_type();
// Registers the popup's texts under the sort key "trinket_manager_ui".
void init_trinket_manager_loctext();

}  // namespace skirmada
