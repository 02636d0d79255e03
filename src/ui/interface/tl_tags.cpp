/*
 * Answers which frames carry given tags in two ways. A search over all frames reads the per-tag id
 * lists in the shared TRELLANEFRAMES registry, while a search below given frames walks their
 * children and asks each one. tl_tag_execute and tl_destroy_tagged run the first search to its end
 * and then act on the resulting array from back to front. The tag lists themselves are only read
 * here.
 */
#include "src/ui/interface/tl_tags.h"

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_detail.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"

namespace skirmada {

using namespace engine;
using tl_detail::flag_or;

namespace {

// Whether a registered frame carries the tags (tl_has_tag after its look-up).
bool carries(const Trellane& frame, const Value& tags, bool every) {
  if (tags.is_string()) return frame._has_tag(tags);
  if (!tags.is_array()) show_error("Incorrect tag type: " + string(tags), true);
  double found = 0;
  for (const Value& tag : array_items(tags)) {
    if (frame._has_tag(tag)) {
      ++found;
    } else if (every) {
      // With every, the first missing tag settles it. A frame with tags a and b asked for [a, c]
      // fails at c, but passes without every because a was counted.
      return false;
    }
  }
  // An empty array counts nothing and so is not carried, even with every.
  return found > 0;
}

// The ids of one tag's list, in list order; with active_only the inactive frames left out.
Value tag_search_one(const Value& tag, bool active_only) {
  // The ids are copied out of the index's live list, so callers may delete from the result or
  // change frames while walking it.
  const Value found = array_create(0);
  if (!TRELLANEFRAMES) return found;
  const Value index = TRELLANEFRAMES->tags;
  if (!ds_exists(index, ds_type_map) || !ds_map_exists(index, tag)) return found;
  const Value list = ds_map_find_value(index, tag);
  const double size = ds_list_size(list);
  for (double i = 0; i < size; ++i) {
    const Value id = ds_list_find_value(list, i);
    if (active_only && !tl_is_active(id)) continue;
    array_push(found, id);
  }
  return found;
}

// The children walk shared by the tagged and the untagged query: a child is listed when
// carrying the tags is what `wanted` says.
void collect_children(const Trellane& frame, const Value& tags, bool every, bool active_only,
                      bool recursive, bool wanted, const Value& result) {
  for (double i = 0; i < frame.num_children.number(); ++i) {
    const Trellane* child = struct_cast<Trellane>(array_get(frame.children, i));
    if (!child) continue;
    if (active_only && !tl_detail::truth(child->active)) continue;
    // Whether the child is listed has no bearing on the descent below. With wanted false, every
    // true lists a child lacking at least one tag, and every false a child lacking all of them.
    if (carries(*child, tags, every) == wanted) array_push(result, child->id);
    if (recursive) collect_children(*child, tags, every, active_only, true, wanted, result);
  }
}

Value children_ids(const Value& frame_ids, const Value& tags, const Value& match_all,
                   const Value& active_only, const Value& recursive, const Value& result,
                   bool wanted) {
  const Value out = result.is_undefined() ? array_create(0) : result;
  const bool every = flag_or(match_all, true);
  const bool active = flag_or(active_only, true);
  const bool deep = flag_or(recursive, false);
  const Value ids = to_array(frame_ids);
  const double n = array_length(ids);
  // In a recursive walk, a frame that lies below two of the given ids is listed twice.
  for (double i = 0; i < n; ++i) {
    const Value id = array_get(ids, i);
    if (!tl_exists(id)) continue;
    if (const Trellane* frame = tl_frame(id))
      collect_children(*frame, tags, every, active, deep, wanted, out);
  }
  return out;
}

// The search's ids from its last to its first, each handed to the visitor.
template <class Visit>
void execute(const Value& tag_or_tags, const Value& match_all, const Value& active_only,
             Visit visit) {
  // The search is complete before the first visit, so an id is still handed over when an earlier
  // visit has made its frame inactive or destroyed it.
  const Value ids = tl_tag_search(tag_or_tags, match_all, active_only);
  for (double i = array_length(ids) - 1; i >= 0; --i) visit(array_get(ids, i));
}

}  // namespace

Value tl_has_tag(const Value& id, const Value& tags, const Value& all) {
  const Trellane* frame = tl_frame(id);
  if (!frame) return false;
  return carries(*frame, tags, flag_or(all, true));
}

Value tl_tag_search(const Value& tag_or_tags, const Value& match_all, const Value& active_only) {
  const Value tags = to_array(tag_or_tags);
  assert(!array_empty(tags));
  const bool every = flag_or(match_all, true);
  const bool active = flag_or(active_only, true);
  // With one tag both matching modes agree, so match_all is not consulted.
  if (array_length(tags) == 1) return tag_search_one(tags.at(0), active);
  if (every) {
    const Value found = tag_search_one(tags.at(0), active);
    // Runs backwards because a deletion shifts the later elements down. With [4, 7, 9] and 7
    // lacking a tag, index 1 is deleted after 9 was checked and before 4 is, leaving [4, 9].
    for (double i = array_length(found) - 1; i >= 0; --i) {
      if (!static_cast<bool>(tl_has_tag(array_get(found, i), tags, true)))
        array_delete(found, i, 1);
    }
    return found;
  }
  const Value found = array_create(0);
  // The array grows in tag order: the lists [3, 5] and [5, 8] give [3, 5, 8].
  for (const Value& tag : array_items(tags)) array_merge_unique(found, tag_search_one(tag, active));
  return found;
}

bool tl_tag_exists(const Value& tag, const Value& active_only) {
  if (!TRELLANEFRAMES) return false;
  const Value index = TRELLANEFRAMES->tags;
  if (!ds_exists(index, ds_type_map) || !ds_map_exists(index, tag)) return false;
  // Without active_only, the tag's key in the index is enough and its list is not read.
  if (!flag_or(active_only, true)) return true;
  const Value list = ds_map_find_value(index, tag);
  for (double i = ds_list_size(list) - 1; i >= 0; --i) {
    if (tl_is_active(ds_list_find_value(list, i))) return true;
  }
  return false;
}

Value tl_get_tagged_children_ids(const Value& frame_ids, const Value& tag_or_tags,
                                 const Value& match_all, const Value& active_only,
                                 const Value& recursive, const Value& result) {
  return children_ids(frame_ids, tag_or_tags, match_all, active_only, recursive, result, true);
}

Value tl_get_untagged_children_ids(const Value& frame_ids, const Value& tag_or_tags,
                                   const Value& match_all, const Value& active_only,
                                   const Value& recursive, const Value& result) {
  return children_ids(frame_ids, tag_or_tags, match_all, active_only, recursive, result, false);
}

void tl_tag_execute(const Value& tag_or_tags, const Value& function, const Value& match_all,
                    const Value& active_only) {
  execute(tag_or_tags, match_all, active_only, [&](const Value& id) { function(id); });
}

void tl_destroy_tagged(const Value& tag_or_tags, const Value& match_all, const Value& active_only) {
  const Value tags = tag_or_tags.is_undefined() ? array_create(0) : tag_or_tags;
  execute(tags, match_all, active_only, [](const Value& id) { tl_destroy(id); });
}

}  // namespace skirmada
