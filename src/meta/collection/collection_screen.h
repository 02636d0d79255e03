#pragma once
// The collection screen in its room: a scrolling left pane (header, discoveries, the tier row
// and the star bars of the current tier, then the sections of every collectible) and the
// detail pane at its right, filled when a cell is selected. A tier button makes its tier the
// current one and builds the screen again for it.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Fades in from black, makes sure of the drawn cursor and builds the screen; leaving the room
// destroys it.
class o_collections : public engine::Instance {
 public:
  void on_create() override;
  void on_room_end() override;
};

engine::Value o_collections_register();

// Builds and registers "collections_ui" for TIER, then fills its left pane.
void collections_ui_spawn();
// Destroys "collections_ui" with everything in it.
void collections_ui_despawn();
// One button per tier once some dude type holds a silver star in tier 1, else undefined.
engine::Value collections_ui_tier_selection_row();
// The tier's button: highlighted while it is TIER; a click on another tier switches to it.
engine::Value collections_ui_tier_button(const engine::Value& tier);

}  // namespace skirmada
