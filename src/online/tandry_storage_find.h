#pragma once
// Lists the cached items of one crate by owner, collaborators and tags, from the local metadata
// cache only: nothing is sent and no body is read.

#include "engine/core/value.h"

namespace skirmada {

// The ids of the crate's cached items, in the cache's order, that have collaborators and:
// whose first collaborator is the user (any when the user is ""), among whose collaborators are
// all the given ones (a single id counts as a one-element list), and that carry every tag (or,
// with all_tags false, at least one; "-tag" holds for an item without the tag). An unknown crate
// gives an empty list (and an empty crate record).
engine::Value tandry_storage_find(const engine::Value& crate_id, const engine::Value& user_id = "",
                                  const engine::Value& collaborators = engine::undefined,
                                  const engine::Value& tags = engine::undefined,
                                  const engine::Value& all_tags = true);

}  // namespace skirmada
