#pragma once
// Crate searches: a crate name and a record of search terms become a search URL
// ("/api/storage/crates/<crate>/items?<terms>", each term's name and value encoded by the
// client's table), and a search URL becomes an o_tandry_item_searcher, answered from the search
// cache within the cool-down, when the caller prefers a stored page, or when offline.
//
// The callback is called once, from the searcher's step, never from inside these functions:
// (status 7 or 8, results, ids downloaded, count, using cache).

#include "engine/core/value.h"

namespace skirmada {

// Joins an array `tags` of the terms into one text with "," (in the caller's record), builds the
// URL and sends it. Terms that are no record fail the assertion "Search terms must be a struct."
engine::Value tandry_storage_send_search(const engine::Value& crate,
                                         const engine::Value& use_cache = false,
                                         const engine::Value& cooldown_minutes = 0,
                                         const engine::Value& download_all = false,
                                         const engine::Value& lookup_tag = "",
                                         const engine::Value& terms = engine::undefined,
                                         const engine::Value& callback = engine::undefined);
// The searcher's instance id, or -4 when the page had to come from the cache, there was none and
// the client is offline (the searcher is destroyed, the callback never called).
engine::Value tandry_storage_send_url_search(const engine::Value& url,
                                             const engine::Value& use_cache = false,
                                             const engine::Value& cooldown_minutes = 0,
                                             const engine::Value& download_all = false,
                                             const engine::Value& lookup_tag = "",
                                             const engine::Value& callback = engine::undefined);

}  // namespace skirmada
