#pragma once
// The framework's debugging aids, for a developer looking at the registry while the game runs:
// frames' child counts and paths, a status listing of every registered frame, a marker over a
// frame's box, and the callback and active-frame counts. Nothing in the game calls them.

#include "engine/core/value.h"

namespace skirmada {

// The frame's num_children; undefined when no frame has the id.
engine::Value trellane_count_children(const engine::Value& id);
// The ids from the frame's root down to it, joined by "/"; the id alone for a frame without a
// parent.
engine::Value trellane_get_path(const engine::Value& id);
// On the console: a heading, the number of registered frames, one line per frame with its
// position, path and child count, and a divider.
void trellaneframes_echo_status();
// A marker (o_trellane_marker) over the frame's box (default "edge") for timer seconds (default
// 0.25), in the colour (default green, 65280), outlined (default) or filled; nothing when no
// frame has the id.
void tl_spawn_marker(const engine::Value& id, const engine::Value& timer = engine::undefined,
                     const engine::Value& color = engine::undefined,
                     const engine::Value& outline = engine::undefined,
                     const engine::Value& box = engine::undefined);

// The callbacks registered under every event name together.
double tl_get_num_callbacks();
// The largest number of callbacks under one event name; 0 when there is none.
double tl_get_most_callbacks_for_category();
// On the console, between a heading and a closing line: each event name with at least min_count
// (default 1) callbacks and its count, the largest first.
void tl_debug_output_callback_counts(const engine::Value& min_count = engine::undefined);
// The active frames of every active tree: each active top-level frame and its active
// descendants.
double tl_get_num_active_frames();
// The active frames below the frame; an inactive child and its subtree do not count.
double _tl_get_num_active_children(const engine::Value& frame);

}  // namespace skirmada
