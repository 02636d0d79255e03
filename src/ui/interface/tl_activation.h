#pragma once
// Destroying frames, and switching them between active and inactive.
//
// Deactivation has a memory: deactivating a frame records it as the deactivation host of every
// frame of its subtree that it switches off (those already inactive keep their own host), and
// activating it switches back on exactly the frames whose host it is. A frame is active exactly
// while its deactivation host is undefined.

#include "engine/core/value.h"

namespace skirmada {

// Destroys each registered frame (one id or an array, handled from the last) with its whole
// subtree, leaves first and the last sibling first. For each frame: it is deselected, its
// children destroyed, its on_destroy called with the frame (still attached and registered),
// and then it is detached, taken out of the draw order and the scrollers, its surface freed,
// its id removed from the registry and the change set, its takeover ended, its focus taken
// (without on_focus_end), its callbacks purged and its tags removed. Ids that name no frame
// (also those destroyed earlier in the same call) are skipped.
void tl_destroy(const engine::Value& ids);

// Switches each registered frame (one id or an array, from the last) to the state (default
// true) on behalf of the deactivation host (default: the frame itself), then its children in
// order with the same host. A frame already in the state is left alone with its subtree;
// activation updates the frame's visual first and then skips a frame held by another host.
// Handlers: on_activate then the refresh functions, or on_deactivate, before the children's.
void tl_set_active(const engine::Value& ids, const engine::Value& state = engine::undefined,
                   const engine::Value& host = engine::undefined);

// The frame's active flag (false when no frame has the id).
bool tl_is_active(const engine::Value& id);

}  // namespace skirmada
