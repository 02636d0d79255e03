#pragma once
// Destroying frames, and switching them between active and inactive.

#include "engine/core/value.h"

namespace skirmada {

// Destroys each registered frame (one id or an array, the last first) with its subtree, leaves
// first: deselects it, destroys its children, calls on_destroy, detaches it, takes it out of the
// draw order and the scrollers, frees its surface, removes it from the registry and the change
// set, ends its takeover, takes its focus (without on_focus_end) and purges its callbacks and
// tags.
void tl_destroy(const engine::Value& ids);
// Destroys every cell frame of the frame (nothing for an id without a frame).
void tl_destroy_cells(const engine::Value& id);

// Switches each registered frame (one id or an array, the last first) and its subtree to the
// state (default true) on behalf of a deactivation host (default: the frame itself).
// Deactivating records the host on every frame it switches off; activating switches on only the
// frames that carry the host.
void tl_set_active(const engine::Value& ids, const engine::Value& state = engine::undefined,
                   const engine::Value& host = engine::undefined);

}  // namespace skirmada
