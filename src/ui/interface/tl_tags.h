#pragma once
// Asking frames for their tags through their ids.
//
// A tag argument is one tag string or an array of them. With several tags, match_all (default
// true) asks for frames that carry every one, false for frames that carry at least one; with
// active_only (default true) inactive frames do not count.

#include "engine/core/value.h"

namespace skirmada {

// A single tag: whether the frame carries it. An array: with all (default true) whether every
// tag is carried, else whether at least one is (false for an empty array). Any other tag value
// ends the game ("Incorrect tag type: " and the value). False when no frame has the id, whatever
// the tags; activity plays no part.
engine::Value tl_has_tag(const engine::Value& id, const engine::Value& tags,
                         const engine::Value& all = engine::undefined);

// The ids of the frames that carry the tag, in the order they took it; empty when none does.
// Several tags: with match_all the frames of the first tag that carry every tag (the others
// tested whatever the activity), otherwise each tag's frames in turn without repeats. An empty
// array of tags fails the assertion ("Error: Assertion failed.").
engine::Value tl_tag_search(const engine::Value& tag_or_tags,
                            const engine::Value& match_all = engine::undefined,
                            const engine::Value& active_only = engine::undefined);
// Whether a frame carries the tag: with active_only (default true) an active one; a frame of the
// tag's list is looked at from the one that took it last.
bool tl_tag_exists(const engine::Value& tag, const engine::Value& active_only = engine::undefined);

// Appends to result (default a new array) and returns it: for each registered frame of frame_ids
// (one id or an array, in order; the frames themselves never listed), the ids of its children
// that carry the tags, in children order. With active_only an inactive child is skipped with its
// whole subtree; with recursive (default false) each child's own descendants follow it, depth
// first. Nothing already in result is removed or merged.
engine::Value tl_get_tagged_children_ids(const engine::Value& frame_ids,
                                         const engine::Value& tag_or_tags,
                                         const engine::Value& match_all = engine::undefined,
                                         const engine::Value& active_only = engine::undefined,
                                         const engine::Value& recursive = engine::undefined,
                                         const engine::Value& result = engine::undefined);
// The same for the children that do not carry the tags (with match_all: lack at least one).
engine::Value tl_get_untagged_children_ids(const engine::Value& frame_ids,
                                           const engine::Value& tag_or_tags,
                                           const engine::Value& match_all = engine::undefined,
                                           const engine::Value& active_only = engine::undefined,
                                           const engine::Value& recursive = engine::undefined,
                                           const engine::Value& result = engine::undefined);

// Calls the function with each id that tl_tag_search gives, from its last to its first (for one
// tag, the frame that took it last first). The walk is over the search's own array, so a
// function that destroys frames does not disturb it.
void tl_tag_execute(const engine::Value& tag_or_tags, const engine::Value& function,
                    const engine::Value& match_all = engine::undefined,
                    const engine::Value& active_only = engine::undefined);
// tl_destroy of each of those ids, in the same order. The tags default to an empty array, which
// fails the search's assertion.
void tl_destroy_tagged(const engine::Value& tag_or_tags = engine::undefined,
                       const engine::Value& match_all = engine::undefined,
                       const engine::Value& active_only = engine::undefined);

}  // namespace skirmada
