/*
 * Builds the address of the next result page from the last item of the current one. The sort field
 * picks the item's value, the value becomes a range filter, and the filter is merged into the
 * query of the parsed path before the URL is put together again. An empty string means that no
 * next page can be formed, so callers have to test for it. The calling instance matters: sort
 * field and fallback path come from it when it is a searcher.
 */
#include "src/online/tandry_search_paging.h"

#include <charconv>
#include <cmath>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/self_scope.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/struct_nested.h"
#include "src/core/log/echo.h"
#include "src/online/o_tandry_item_searcher.h"
#include "src/online/url_parsing.h"

namespace skirmada {

using namespace engine;

namespace {

bool present(const Value& v) { return !v.is_undefined() && !(v.is_ptr() && v == pointer_null); }

}  // namespace

// Fixed notation keeps exponents out of the filter. 12.5 is written as 12.500000 and trimmed to
// 12.5.
std::string tandry_search_filter_number(double value) {
  double v = engine::round(value * 1e6) / 1e6;
  if (v == 0) v = 0;  // no "-0"
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 6);
  std::string text(buffer, result.ptr);
  while (!text.empty() && text.back() == '0') text.pop_back();
  // The point stops the trimming of zeros before it reaches the whole part: 100.000000 becomes
  // "100." and then 100, not 1.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string tandry_storage_get_search_page_token(const Value& url) {
  echo("Parsing page token out of url:", url);
  const Value token = struct_get(url_to_object(string(url))["query"], "nextPageToken");
  return present(token) ? string(token) : std::string();
}

std::string tandry_search_get_next_page_url(const Value& path_in, const Value& last_item) {
  const auto* searcher =
      self_instance_as<o_tandry_item_searcher>("tandry_search_get_next_page_url");
  // 1.
  if (!last_item.is_struct_value()) return "";
  const Value item_id = last_item["itemId"];
  if (!present(item_id)) return "";
  // 2.
  std::string field = searcher ? string(searcher->sort_field) : std::string("createdAt");
  bool upward = false;
  // The sign only gives the direction and must come off before the name is used to look up the
  // value and to write the filter.
  if (!field.empty() && field[0] == '-') {
    field.erase(0, 1);
    upward = true;
  }
  // 3-5.
  const bool dates = field == "createdAt" || field == "updatedAt";
  std::string value_text;
  if (dates) {
    const Value value = struct_get(last_item, field);
    if (!present(value)) return "";
    value_text = string(value);
  } else {
    const Value stat = struct_struct_get(last_item, "stats", Value(field));
    value_text = tandry_search_filter_number(stat.is_numeric() ? real(stat) : 0.0);
  }
  // 6-7.
  const Value path = present(path_in) || !searcher ? path_in : searcher->url_to_search;
  const Value object = url_to_object(string(path));
  const Value query = object["query"];
  struct_set(query, "tiebreakerItemId", string(item_id));
  // 8.
  const char* op = dates ? (upward ? ">" : "<") : (upward ? ">=" : "<=");
  // A last stat of 12.5 under "-likes" gives likes>=12.5, and under "likes" gives likes<=12.5. The
  // stat bounds include the value itself, so items that tie with the last one still match.
  const std::string filter = field + op + value_text;
  // 9.
  const char* category = dates ? "dates" : "stats";
  // From the second page on, the bound of the previous page is already in this list:
  // likes<=40,plays>=3 becomes likes<=25,plays>=3 instead of growing by an entry per page.
  if (struct_exists(query, category)) {
    const Value entries = string_split(string(struct_get(query, category)), ",");
    bool replaced = false;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(entries)); ++i) {
      if (string(entries.at(i)).rfind(field, 0) == 0) {
        array_set(entries, static_cast<double>(i), Value(filter));
        replaced = true;
      }
    }
    if (!replaced) array_push(entries, Value(filter));
    struct_set(query, category, array_join(entries, Value(",")));
  } else {
    struct_set(query, category, filter);
  }
  // 10.
  return url_from_object(object);
}

}  // namespace skirmada
