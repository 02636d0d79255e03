#pragma once
// The in-memory cache of storage search answers. A search is keyed by the MD5 of its request path
// with its query (the search key); TANDRY_SEARCH_CACHE holds key -> the answer as taken in, with
// `crate_id` added and, for item searches, `data` reduced to the found items' ids. Every item a
// cached search found carries the keys of the searches that found it in its cached record
// ("srch"); an item whose last such search is forgotten is forgotten too, unless its body is
// stored. A search's age is the RAM-only timestamp "tandry_srch_" + key. Lookup tags
// (TANDRY_SEARCH_LOOKUP_TAGS, kept in the master file) file search keys under a caller's name.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// md5_string_unicode_safe of the path.
std::string tandry_search_key(const engine::Value& path);
// "tandry_srch_" + key.
std::string tandry_search_timestamp_name(const engine::Value& key);

bool tandry_storage_search_has_cache(const engine::Value& path);
// The cached record itself (not a copy), or undefined.
engine::Value tandry_storage_load_cached_search(const engine::Value& path);
// Stores a copy of the answer snapshot under the path's key. For an item search (counting false)
// each item of the snapshot's `data` (the snapshot's own records, changed in place) takes the
// stored body's file_hash and etag when its body is stored, and the key in its "srch"; it is then
// cached as the item's metadata, and the crate's metadata file is saved once when any record
// changed. Last, the search timestamp is recorded (RAM only).
void tandry_storage_cache_search_results(const engine::Value& path, const engine::Value& snapshot,
                                         const engine::Value& crate_id,
                                         const engine::Value& counting = false);
// Minutes since the search was cached: its timestamp, else its record's `timestamp` (0 when
// absent), else 1000000.
double tandry_storage_get_search_minutes_passed(const engine::Value& key);
// Forgets one search: its timestamp always; its record and the items' back-references when the
// record exists and has `data` (false otherwise). Saves nothing.
bool tandry_storage_purge_search_cache_specific(const engine::Value& key);
// Forgets every search at least the hours old (1 by default); saves the metadata caches and the
// master file when it forgot any.
void tandry_storage_purge_search_cache_oldest(const engine::Value& hours = 1);
// Drops the key from the item's "srch"; an item left without searches and without a stored body
// is purged (not saved).
void tandry_storage_remove_search_from_item_metadata(const engine::Value& crate_id,
                                                     const engine::Value& item_id,
                                                     const engine::Value& key);
// Files the key under the tag, once, and saves the master file.
void tandry_search_save_lookup_tag(const engine::Value& tag, const engine::Value& key);
// Removes the tag and saves the master file.
void tandry_search_delete_lookup_tag(const engine::Value& tag);
// Forgets every search filed under the tag (last first), with any timestamp named by the bare
// key, then the tag. Nothing for a tag that is not filed.
void tandry_search_purge_lookup_tag_searches(const engine::Value& tag);

}  // namespace skirmada
