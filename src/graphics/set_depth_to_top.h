#pragma once
// Keeping modal windows in front of everything: the always-on-top list and the call that moves
// an instance in front of every unlisted instance and re-stacks the listed ones in front of it.

#include "engine/core/value.h"

namespace skirmada {

// An engine list of instance ids, the most recently added first, each at most once. The common
// start-up sets it to a new empty list (ds_list_create) before the depth tables are built; only
// set_depth_to_top writes it. Entries of destroyed instances stay until the next
// set_depth_to_top removes them.
inline engine::Value ALWAYS_ON_TOP;

// With add true (missing means false), inserts the caller's id at the front of ALWAYS_ON_TOP
// unless it is listed already. Then the caller's depth becomes the smallest of its own depth and
// every active unlisted instance's depth minus 1 (the caller counts, when unlisted), and the
// listed instances that still exist are given depths from that depth - 10001 (the last entry)
// down to that depth - 10000 - n (the first); the entries of destroyed instances are deleted.
void set_depth_to_top(const engine::Value& add = false);

}  // namespace skirmada
