#pragma once
// Paging of crate searches: the service's page token out of an answer's `next` link, and the
// client's own next-page URL, which keeps every term of the search and adds a range filter that
// starts at the last item's value of the sort field, with the last item's id as tie-breaker.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The `nextPageToken` query value of the URL (decoded), or "".
std::string tandry_storage_get_search_page_token(const engine::Value& url);
// The URL of the page after the one whose last item is given, or "" when the item has no itemId
// or, sorted by a date, no value for it. Reads the calling searcher's sort_field ("createdAt"
// outside a searcher) and, for an undefined path, its url_to_search. Sorted by "createdAt" or
// "updatedAt" the filter goes into "dates" ("<" down, ">" up with a leading "-"); sorted by
// anything else into "stats" ("<=" / ">=", the item's stat, 0 when missing). An existing filter
// of the field is replaced in place, else the filter is appended.
std::string tandry_search_get_next_page_url(const engine::Value& path,
                                            const engine::Value& last_item);
// A stat value as a filter writes it: rounded to six decimals, trailing zeros and a bare point
// removed, always "." and no thousands separators, whatever the language.
std::string tandry_search_filter_number(double value);

}  // namespace skirmada
