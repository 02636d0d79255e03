/*
 * Keeps search answers and the cached item records pointing at each other. Caching a search swaps
 * the items in its record for their ids and writes the search key into each item's "srch"; purging
 * walks the ids back and takes the key out again, which may drop the item. Both directions must
 * change together, or items outlive their searches. Age is kept apart from the record, as a named
 * timestamp, and decides what the purge by age removes. Lookup tags are a second index from a
 * caller's name to search keys, written to the master file on change.
 */
#include "src/online/tandry_search_cache.h"

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/math.h"
#include "engine/core/struct.h"
#include "src/core/data/array_basics.h"
#include "src/core/data/clone.h"
#include "src/core/data/struct_inherit.h"
#include "src/core/log/echo.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"

namespace skirmada {

using namespace engine;

namespace {

// Undefined and the null pointer both count as no value. Zero, false and an empty string are
// present, so callers that mind an empty string test for it themselves.
bool present(const Value& v) { return !v.is_undefined() && !(v.is_ptr() && v == pointer_null); }

Value search_cache() {
  // Created on first use, so callers need no set-up call. The struct is shared, not copied:
  // setting or removing a field on the returned value changes the global cache.
  if (!is_struct(TANDRY_SEARCH_CACHE)) TANDRY_SEARCH_CACHE = struct_create();
  return TANDRY_SEARCH_CACHE;
}

Value lookup_tags() {
  if (!is_struct(TANDRY_SEARCH_LOOKUP_TAGS)) TANDRY_SEARCH_LOOKUP_TAGS = struct_create();
  return TANDRY_SEARCH_LOOKUP_TAGS;
}

Value cached_record(const std::string& key) {
  const Value cache = search_cache();
  return struct_exists(cache, key) ? struct_get(cache, key) : Value();
}

}  // namespace

std::string tandry_search_key(const Value& path) { return md5_string_unicode_safe(string(path)); }

std::string tandry_search_timestamp_name(const Value& key) { return "tandry_srch_" + string(key); }

bool tandry_storage_search_has_cache(const Value& path) {
  return struct_exists(search_cache(), tandry_search_key(path));
}

Value tandry_storage_load_cached_search(const Value& path) {
  return cached_record(tandry_search_key(path));
}

void tandry_storage_cache_search_results(const Value& path, const Value& snapshot,
                                         const Value& crate_id, const Value& counting_in) {
  // 1.
  const Value record = clone(snapshot);
  // An answer that is no struct caches nothing and records no timestamp, so an earlier answer
  // under the same path stays as it was.
  if (!record.is_struct_value()) return;
  struct_set(record, "crate_id", crate_id);
  const std::string key = tandry_search_key(path);
  const bool counting = present(counting_in) && static_cast<bool>(counting_in);
  // 2.
  const Value items = snapshot.is_struct_value() ? struct_get(snapshot, "data") : Value();
  // A counting answer skips this block: its data stays as received and no item learns of the
  // search.
  if (struct_exists(snapshot, "data") && !counting) {
    const Value ids = array_create(0);
    int changes = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length_safe(items)); ++i) {
      const Value item = items.at(i);
      // Only item records can be cached and carry back-references.
      if (!item.is_struct_value()) {
        echo("Skipped a search result that is no item record:", item);
        continue;
      }
      const Value iid = item["itemId"];
      array_push(ids, iid);
      const Value cached = tandry_storage_get_item_metadata(crate_id, iid);
      // The fresh search record is about to be cached as the item's metadata, so what describes
      // the stored body has to be carried over from the old record first.
      if (tandry_storage_item_body_exists(crate_id, iid)) {
        if (struct_exists(cached, "file_hash")) struct_set(item, "file_hash", cached["file_hash"]);
        if (struct_exists(cached, "etag")) struct_set(item, "etag", cached["etag"]);
      }
      // The list is copied before the key is added; pushing onto the cached array itself would
      // alter the old record before the new one is handed over.
      const Value srch =
          cached["srch"].is_array() ? array_clone_shallow(cached["srch"]) : array_create(0);
      // Caching the same path again finds its key already in the list and adds no second one, so a
      // single removal is enough later.
      array_push_unique(srch, Value(key));
      struct_set(item, "srch", srch);
      if (tandry_storage_cache_item_metadata(crate_id, iid, item, false)) ++changes;
    }
    if (changes > 0) tandry_storage_save_metadata_cache(crate_id);
    // Only the record's field is replaced. The caller's snapshot keeps its full item records, now
    // with "srch" set.
    struct_set(record, "data", ids);
  }
  // 3-4.
  struct_set(search_cache(), key, record);
  tandry_timestamp_record(tandry_search_timestamp_name(key));
}

double tandry_storage_get_search_minutes_passed(const Value& key) {
  const std::string name = tandry_search_timestamp_name(key);
  if (tandry_timestamp_exists(name)) return tandry_timestamp_get_minutes_passed(name);
  const Value record = cached_record(string(key));
  if (record.is_struct_value()) {
    const Value t = record["timestamp"];
    // The zone is set before the current time is read, so that both ends of the span are in UTC;
    // it stays set afterwards. A record without a numeric timestamp is measured from day 0 and
    // therefore looks very old.
    date_set_timezone(timezone_utc);
    return date_minute_span(t.is_numeric() ? real(t) : 0.0, date_current_datetime());
  }
  // About 694 days, so a search nothing is known about counts as expired under any shorter limit.
  return 1000000;
}

bool tandry_storage_purge_search_cache_specific(const Value& key_in) {
  const std::string key = string(key_in);
  // 1.
  tandry_timestamp_delete(tandry_search_timestamp_name(key));
  // 2.
  const Value record = cached_record(key);
  // The timestamp is already gone at this point, even when the answer is false.
  if (!record.is_struct_value() || !struct_exists(record, "data")) return false;
  // 3.
  const Value crate = record["crate_id"];
  const std::string crate_id = present(crate) ? string(crate) : std::string();
  const Value data = record["data"];
  if (!crate_id.empty() && data.is_array()) {
    // The ids exist only in the record, so the items are cleaned up before the record is removed.
    // Entries that are not strings are no item ids and are passed over.
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(data)); ++i) {
      if (data.at(i).is_string()) {
        tandry_storage_remove_search_from_item_metadata(crate_id, data.at(i), key);
      }
    }
  }
  // 4.
  struct_remove(search_cache(), key);
  echo("Purged search:", key);
  return true;
}

void tandry_storage_purge_search_cache_oldest(const Value& hours_in) {
  const double hours = present(hours_in) ? real(hours_in) : 1.0;
  // The names are collected before the loop, so removing searches from the cache inside it does
  // not shift the positions still to be visited.
  const Value keys = struct_get_names(search_cache());
  int purged = 0;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(keys)); ++i) {
    const Value key = keys.at(i);
    // The limit is inclusive: with 1.5 hours, a search exactly 90 minutes old is purged and one of
    // 89 minutes stays.
    if (Value(tandry_storage_get_search_minutes_passed(key)) >= Value(hours * 60)) {
      tandry_storage_purge_search_cache_specific(key);
      ++purged;
    }
  }
  if (purged > 0) tandry_storage_save_metadata_cache_all();
}

void tandry_storage_remove_search_from_item_metadata(const Value& crate_id, const Value& item_id,
                                                     const Value& key) {
  // 1.
  const Value meta = tandry_storage_get_item_metadata(crate_id, item_id);
  if (array_length(struct_get_names(meta)) == 0) return;
  const bool stored = tandry_storage_item_body_exists(crate_id, item_id);
  // 2.
  const Value srch = meta["srch"];
  if (srch.is_array()) {
    // With "srch" holding keys a and b, removing a leaves b and the record is cached again. With a
    // alone the list becomes empty, and the item is purged unless its body is stored.
    array_delete_element(srch, key);
    if (array_length(srch) == 0) {
      if (!stored) tandry_storage_purge_item(crate_id, item_id, false);
    } else {
      tandry_storage_cache_item_metadata(crate_id, item_id, meta, false);
    }
    return;
  }
  // 3.
  if (!stored) tandry_storage_purge_item(crate_id, item_id, false);
}

void tandry_search_save_lookup_tag(const Value& tag, const Value& key) {
  struct_array_push(lookup_tags(), tag, key, true);
  tandry_save_master();
}

void tandry_search_delete_lookup_tag(const Value& tag) {
  const std::string name = string(tag);
  if (struct_exists(lookup_tags(), name)) struct_remove(lookup_tags(), name);
  tandry_save_master();
}

void tandry_search_purge_lookup_tag_searches(const Value& tag) {
  const std::string name = string(tag);
  if (!struct_exists(lookup_tags(), name)) return;
  const Value keys = struct_get(lookup_tags(), name);
  for (int64_t i = static_cast<int64_t>(array_length_safe(keys)) - 1; i >= 0; --i) {
    const Value key = keys.at(i);
    tandry_storage_purge_search_cache_specific(key);
    // This is the timestamp named by the key alone. The one with the "tandry_srch_" prefix went
    // with the purge above.
    tandry_timestamp_delete(key);
  }
  // The tag goes last because its entry supplies the keys for the loop; the master file is thus
  // saved once, not for each search.
  tandry_search_delete_lookup_tag(tag);
}

}  // namespace skirmada
