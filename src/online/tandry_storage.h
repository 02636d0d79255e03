#pragma once
// The local cache of the cloud item storage: one record per crate met (its names map and the
// cached metadata record of each item), the merge of a service answer's item into its cached
// record, the crate folders with one metadata file per crate, the item bodies on disk with their
// integrity hash, their loads (at once or through o_tandry_item_loader) and the purges.
//
// Crate and item arguments: a crate id, and an item id or an item name (one leading "*" allowed;
// names are tried before ids) unless the argument says item id. Lookups never fail: an unknown
// crate is created empty, an unknown item gives an empty record or "".

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

inline engine::Value TANDRY_STAT_CHANGES;
inline engine::Value TANDRY_SEARCH_CACHE;
// Crate id -> TandryCrate.
inline engine::Value TANDRY_CRATE_METADATA;
inline engine::Value TANDRY_SEARCH_LOOKUP_TAGS;

class TandryCrate : public engine::Struct {
 public:
  engine::Value crate_id = "";
  engine::Value names_to_item_ids;  // item name -> item id
  engine::Value item_metadata;      // item id -> cached item record
  TandryCrate();
  explicit TandryCrate(const engine::Value& id);
  static const engine::StructType& type_info();
};

// The cached record of one item. Cached records are deep copies of service answers (plain
// structs holding exactly the answer's keys); the constructor only gives the field list, every
// field unset but fetch_time, the current date-time.
class TandryCrateItemMetadata : public engine::Struct {
 public:
  engine::Value itemId, userId, srch, map, store, collaborators, tags, file_hash, etag, createdAt,
      updatedAt, name, fetch_time;
  TandryCrateItemMetadata();
  static const engine::StructType& type_info();
};

// Replaces the four storage globals by new empty structs.
void tandry_init_crates();
void tandry_storage_clear_stat_changes();

// Whether an id from outside may name a file below a crate folder: not empty, and without "/",
// "\", "..", ":" or control characters.
bool tandry_storage_id_is_safe(const engine::Value& id);

// --- Crate records and names ---------------------------------------------------------------
engine::Value tandry_storage_get_crate_metadata(const engine::Value& crate);
// The name without one leading "*".
std::string _tandry_crate_item_name_cleanup(const engine::Value& name);
void tandry_storage_cache_item_name(const engine::Value& crate, const engine::Value& item_id,
                                    const engine::Value& name);
void tandry_storage_purge_item_name(const engine::Value& crate, const engine::Value& name);
// A mapped name's item id, else a cached item id as it is, else "".
std::string tandry_storage_get_item_iid_by_name(const engine::Value& crate,
                                                const engine::Value& item);
// The cached record, or a new empty struct that is stored nowhere.
engine::Value tandry_storage_get_item_metadata(const engine::Value& crate,
                                               const engine::Value& item);
engine::Value tandry_storage_get_item_metadata_specific(const engine::Value& crate,
                                                        const engine::Value& item,
                                                        const engine::Value& key,
                                                        const engine::Value& fallback = "");
std::string tandry_storage_get_item_name(const engine::Value& crate, const engine::Value& item);
// The record's etag, only for a body stored on disk and a record with a file_hash; else "".
std::string tandry_storage_get_item_etag(const engine::Value& crate, const engine::Value& item);
// A tag with a leading "-" holds when the item lacks the tag without it.
bool tandry_storage_item_has_tag(const engine::Value& crate, const engine::Value& item,
                                 const engine::Value& tag);
bool tandry_storage_item_has_tags(const engine::Value& crate, const engine::Value& item,
                                  const engine::Value& tags,
                                  const engine::Value& all_required = true);
// Merges an item of a service answer into the crate's cache; true when the record changed. The
// caller's struct is never changed. An unsafe item or crate id, or an item that is no record,
// is refused (logged; nothing stored, false).
bool tandry_storage_cache_item_metadata(const engine::Value& crate, const engine::Value& item_id,
                                        const engine::Value& item,
                                        const engine::Value& save = true);

// --- Paths and metadata files ----------------------------------------------------------------
// The crate's folder: "Tandry/Crates/" ("TaSt/" on Xbox) in the server's folder, then the crate.
std::string tandry_storage_get_crate_path(const engine::Value& crate);
// The service's path of the crate's items: "/api/storage/crates/", the crate's name as one
// encoded path segment, and "/items". No crate name changes what a request's path addresses.
std::string tandry_storage_crate_items_url(const engine::Value& crate);
// The item's body file in the crate's folder, every "*" removed.
std::string tandry_storage_get_item_path(const engine::Value& crate, const engine::Value& item_id);
// The crate's metadata file: its folder followed by "/metadata".
std::string tandry_storage_get_metadata_filename(const engine::Value& crate);
// Queues the crate's metadata file (cool-down 6 s): {"item_metadata": the records with a
// non-empty file_hash}.
void tandry_storage_save_metadata_cache(const engine::Value& crate);
// The master file, then every crate's metadata file.
void tandry_storage_save_metadata_cache_all();
// Forgets every cached storage search one by one (tandry_search_cache.h), then saves the
// metadata caches and the master file.
void tandry_storage_purge_search_cache_all();
engine::Value tandry_storage_assemble_list_of_crates();
bool tandry_storage_item_body_exists(const engine::Value& crate, const engine::Value& item);
bool tandry_storage_item_is_downloaded(const engine::Value& crate, const engine::Value& item_id);

// --- Item bodies -----------------------------------------------------------------------------
// Stores the contents (text, or a buffer that stays the caller's) as the item's body and caches
// the record with the body's file_hash. False (nothing written) for an unsafe id.
bool tandry_storage_write_item(const engine::Value& crate, const engine::Value& item_id,
                               const engine::Value& contents, const engine::Value& metadata);
bool tandry_storage_verify_item_body(const engine::Value& crate, const engine::Value& item_id,
                                     const engine::Value& buffer);
// A new buffer with the verified body (the caller frees it), or undefined.
engine::Value tandry_storage_load_item_body_sync(const engine::Value& crate,
                                                 const engine::Value& item_id);
// The loader's instance id; it calls back (status 7 or 8, buffer, item id) once.
engine::Value tandry_storage_load_item_body(const engine::Value& crate,
                                            const engine::Value& item_id,
                                            const engine::Value& callback = engine::undefined);

// --- Purges ----------------------------------------------------------------------------------
// Forgets the item here: its name, its record and its body file; saves the crate's metadata
// file unless save is false. An item given as "*" + name is the item that name maps to.
void tandry_storage_purge_item(const engine::Value& crate, const engine::Value& item_id,
                               const engine::Value& save = true);
// Keeps the `keep` most recently fetched items among the downloaded ones (purge_downloads) or
// among the others; false, with nothing purged or saved, when there are fewer candidates.
bool tandry_storage_purge_oldest_items(const engine::Value& crate, const engine::Value& keep = 0,
                                       const engine::Value& purge_downloads = false,
                                       const engine::Value& save = true);
void tandry_storage_purge_all();

// Reads one stored item body through the file manager and checks it; a mismatch purges the item.
class o_tandry_item_loader : public o_tandry_http_object {
 public:
  engine::Value async_id = -1;
  engine::Value loaded_buffer = -1;
  engine::Value crate_id = "";
  engine::Value item_id = "";
  engine::Value filename = "";
  engine::Value callback_performed = false;
  engine::Value callback;
  void on_create() override;
  void on_step() override;
  void on_clean_up() override;
};

engine::Value o_tandry_item_loader_register();
engine::Value o_tandry_item_loader_object();

}  // namespace skirmada
