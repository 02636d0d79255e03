/*
 * Turns search terms into a URL and a URL into a searcher instance that carries the search on. The
 * terms version only builds the URL and passes it to the URL version, so both share the same cache
 * and cool-down rules. The URL version fills in the searcher, then decides whether a stored page
 * can answer; if so, it loads the page into the searcher and marks it as answered. The results
 * reach the caller through the searcher, not through the return value, which is only an instance
 * id.
 */
#include "src/online/tandry_crate_searching.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/clone.h"
#include "src/core/log/assertions.h"
#include "src/core/log/echo.h"
#include "src/online/http_query_string.h"
#include "src/online/o_tandry_item_searcher.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_search_cache.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"
#include "src/online/url_parsing.h"

namespace skirmada {

using namespace engine;

namespace {

// Undefined and the null pointer both count as "not given", so callers may pass either for an
// argument they leave out.
bool present(const Value& v) { return !v.is_undefined() && !(v.is_ptr() && v == pointer_null); }

Value or_default(const Value& v, const Value& fallback) { return present(v) ? v : fallback; }

// Tests for presence first, so a missing value reads as false without being converted.
bool truth(const Value& v) { return present(v) && static_cast<bool>(v); }

constexpr const char* kCratesPrefix = "/api/storage/crates/";

// The text after the first "/api/storage/crates/" (or the whole URL without one) up to the next
// "/", decoded: the crate's name as the path carries it encoded.
std::string crate_of(const std::string& url) {
  // "/api/storage/crates/my%20crate/items?limit=5" is cut to "my%20crate" and decoded to "my
  // crate". Cutting comes before decoding, so an encoded slash within the name does not end it
  // early. Without a further "/" the whole rest is taken.
  std::string rest = url;
  const size_t at = rest.find(kCratesPrefix);
  if (at != std::string::npos) rest.erase(at, std::string(kCratesPrefix).size());
  return uri_decode_path_segment(Value(rest.substr(0, rest.find('/'))));
}

}  // namespace

Value tandry_storage_send_search(const Value& crate, const Value& use_cache,
                                 const Value& cooldown_minutes, const Value& download_all,
                                 const Value& lookup_tag, const Value& terms_in,
                                 const Value& callback) {
  // 1-2.
  const Value terms = or_default(terms_in, struct_create());
  // Missing terms have become an empty struct by now, so this fails only for a value that was
  // given and is no struct.
  assert(terms.is_struct_value(), "Search terms must be a struct.");
  // 3.
  const Value tags = struct_get(terms, "tags");
  // ["a", "b"] becomes "a,b". The record then holds a text, so sending the same record again skips
  // this step and gives the same URL.
  if (tags.is_array()) struct_set(terms, "tags", array_join(tags, Value(",")));
  // 4.
  const std::string url =
      tandry_storage_crate_items_url(crate) + "?" + struct_to_query_parameters(terms);
  // 5.
  return tandry_storage_send_url_search(url, use_cache, cooldown_minutes, download_all, lookup_tag,
                                        callback);
}

Value tandry_storage_send_url_search(const Value& url_in, const Value& use_cache_in,
                                     const Value& cooldown_in, const Value& download_all_in,
                                     const Value& lookup_tag_in, const Value& callback) {
  // 1.
  const std::string url = string(url_in);
  const bool prefer_cache = truth(use_cache_in);
  const double cooldown = present(cooldown_in) ? real(cooldown_in) : 0.0;
  const bool download_all = truth(download_all_in);
  const std::string lookup_tag = present(lookup_tag_in) ? string(lookup_tag_in) : std::string();
  // Read once before the searcher is set up, so the search is tied to the user who was current
  // when it was sent.
  const Value user = TANDRY_CURRENT_USER;
  // 2.
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_searcher_object());
  // Gives -4, the same id as a failed offline search, when no searcher could be obtained.
  if (!instance_get<o_tandry_item_searcher>(inst)) return Value(-4);
  // The rest runs in the scope of the new searcher, whose lines name it.
  Value found = inst;
  with<o_tandry_item_searcher>(inst, [&](o_tandry_item_searcher& searcher) {
    o_tandry_item_searcher* const s = &searcher;
    // 3-5.
    s->sync_crate_id = crate_of(url);
    s->search_lookup_tag = lookup_tag;
    s->url_to_search = url;
    s->callback = present(callback) ? callback : Value();
    s->download_all = download_all;
    s->sync_user_id = user;
    // One key, derived from the URL, serves the cool-down, the lookup tag and the searcher's own
    // record, so the three refer to the same search.
    const std::string key = tandry_search_key(url);
    s->cooldown_key = key;
    // 6.
    echo("Sending URL search:", url);
    // 7.
    s->url_object = url_to_object(url);
    // The settings are read back from the URL instead of passed along, so a ready-made URL and one
    // built from terms are treated alike.
    const Value query = s->url_object["query"];
    s->counting = or_default(struct_get(query, "count"), false);
    s->sort_field = or_default(struct_get(query, "sort"), "createdAt");
    s->limit_number = or_default(struct_get(query, "limit"), 0);
    // 8.
    if (!lookup_tag.empty()) tandry_search_save_lookup_tag(lookup_tag, key);
    // 9.
    bool from_cache = false;
    bool on_cooldown = false;
    // With a cool-down of 5 and a last search 3 minutes ago the cache is used; after 6 minutes it
    // is not. A cool-down of 0 skips the test. Only this case sets on_cooldown, not a preferred
    // cache or a lost connection.
    if (cooldown > 0 && Value(tandry_storage_get_search_minutes_passed(key)) < Value(cooldown)) {
      from_cache = true;
      on_cooldown = true;
    }
    if (prefer_cache && tandry_storage_search_has_cache(url)) from_cache = true;
    if (!is_online()) from_cache = true;
    // 10.
    if (from_cache) {
      const Value page = tandry_storage_load_cached_search(url);
      if (present(page)) {
        // The loop below replaces and deletes entries, so it must work on a clone; otherwise the
        // stored page would lose its ids.
        s->search_result_struct = clone(page);
        const Value copy = s->search_result_struct;
        if (struct_exists(copy, "data")) {
          const Value data = copy["data"];
          // A counting search stores a number in data, an ordinary one a list of item ids, so the
          // two are read differently. A count that is no number becomes 0.
          if (tandry_search_query_truth(s->counting)) {
            s->count_received = data.is_numeric() ? real(data) : 0.0;
          } else if (data.is_array()) {
            s->search_results_array = data;
            // Runs from the end because deleting shifts the later entries down. With [a, b, c] and
            // no metadata for b, c is replaced, b is deleted, and a is still at index 0.
            for (int64_t i = static_cast<int64_t>(array_length(data)) - 1; i >= 0; --i) {
              const Value meta = tandry_storage_get_item_metadata(s->sync_crate_id, data.at(i));
              // An empty struct means that nothing is known about the item, so its id is dropped
              // and not shown as a blank result.
              if (array_length(struct_get_names(meta)) == 0) {
                array_delete(data, static_cast<double>(i), 1);
                echo("Item metadata was missing from search results. Could not pull from cache!");
              } else {
                array_set(data, static_cast<double>(i), meta);
              }
            }
          }
        }
        s->next_page_token = or_default(copy["next_page_token"], "");
        s->next_page_url = or_default(copy["next_page_url"], "");
        // Set only when a page was loaded. If none was found while online, the status stays as
        // created and the searcher is returned without a cached answer.
        s->status = Value::int64(7);
        s->using_cache = true;
        s->on_cooldown = on_cooldown;
      } else if (!is_online()) {
        echo("Attempted to load cached search results but found none. No connection. DYING!");
        // Offline and without a page there is nothing to wait for. The id is replaced as well,
        // because the destroyed instance must not be handed to the caller.
        instance_destroy(inst);
        found = Value(-4);
      }
    }
  });
  return found;
}

}  // namespace skirmada
