#pragma once
// Selection groups and directional navigation through frame ids.

#include "engine/core/value.h"

namespace skirmada {

// The frame owning the selection group of the frame: its selection_group_owner, else the frame
// itself when it roots a group, else undefined.
engine::Value tl_get_selection_group_owner_frame(const engine::Value& id);
// The selected frame of the frame's group, or undefined.
engine::Value tl_get_group_selected_frame(const engine::Value& id);
// The id of that frame, or undefined.
engine::Value tl_get_group_selected_id(const engine::Value& id);
// False when no frame has the id; otherwise whether the frame is selected afterwards.
engine::Value tl_select(const engine::Value& id,
                        const engine::Value& even_if_inactive = engine::undefined);
// The frame's selected flag; false when no frame has the id.
bool tl_is_selected(const engine::Value& id);
// Whether the frame was selected and is no longer; undefined when no frame has the id.
engine::Value tl_deselect(const engine::Value& id);
// The id navigation chose from any frame of a group, or undefined.
engine::Value tl_select_next(const engine::Value& id);
engine::Value tl_select_previous(const engine::Value& id);

}  // namespace skirmada
