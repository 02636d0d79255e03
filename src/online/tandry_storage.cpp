/*
 * Keeps storage crates in memory, as item metadata and a map from names to item ids, and ties them
 * to one metadata file and one body file per item on disk. Lookups accept a name or an id and go
 * through the crate's record, which is created on first use. A file_hash in the cached record
 * marks an item as downloaded: writing a body sets it, loading compares the body with it, and
 * purging removes record, name and file together. Bodies load either at once or through a loader
 * object that polls the read, then reports to a callback.
 */
#include "src/online/tandry_storage.h"

#include <algorithm>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/date.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/deep_equality.h"
#include "src/core/data/struct_clone_deep.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/files/async_manager_save.h"
#include "src/online/http_query_string.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_search_cache.h"
#include "src/online/tandry_secure_file.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

// Keys of a service answer's item that the cache never keeps.
constexpr const char* kDroppedKeys[] = {"_id",        "crateId",  "bytes",        "createdAgo",
                                        "updatedAgo", "mimetype", "content-type", "__v"};

// Undefined and the null pointer value both count as absent, so neither is turned into text or
// used as a name.
bool present(const Value& v) { return !v.is_undefined() && !(v.is_ptr() && v == pointer_null); }

std::string text_or_empty(const Value& v) { return present(v) ? string(v) : std::string(); }

Value array_or_empty(const Value& v) { return v.is_array() ? v : array_create(0); }

// The new keys first, then the old keys the new ones lack, each once.
Value united_keys(const Value& fresh, const Value& old) {
  // Keys are compared as text and keep their order: new b, a and old a, c give b, a, c.
  Value out = array_create(0);
  std::vector<std::string> seen;
  for (const Value& list : {fresh, old}) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(list)); ++i) {
      const Value key = list.at(i);
      const std::string text = string(key);
      if (std::find(seen.begin(), seen.end(), text) != seen.end()) continue;
      seen.push_back(text);
      array_push(out, key);
    }
  }
  return out;
}

}  // namespace

TandryCrate::TandryCrate() : Struct(type_info()) {
  names_to_item_ids = struct_create();
  item_metadata = struct_create();
}

TandryCrate::TandryCrate(const Value& id) : TandryCrate() { crate_id = id; }

const StructType& TandryCrate::type_info() {
  // A local static is built on the first call, so the type is ready whenever a constructor passes
  // it to Struct, whatever the start-up order of other globals.
  static const StructType t(
      "TandryCrate", nullptr,
      {ENGINE_FIELD(TandryCrate, crate_id), ENGINE_FIELD(TandryCrate, names_to_item_ids),
       ENGINE_FIELD(TandryCrate, item_metadata)},
      struct_factory<TandryCrate>);
  return t;
}

TandryCrateItemMetadata::TandryCrateItemMetadata() : Struct(type_info()) {
  fetch_time = date_current_datetime();
}

const StructType& TandryCrateItemMetadata::type_info() {
  using M = TandryCrateItemMetadata;
  static const StructType t(
      "TandryCrateItemMetadata", nullptr,
      {ENGINE_FIELD(M, itemId), ENGINE_FIELD(M, userId), ENGINE_FIELD(M, srch),
       ENGINE_FIELD(M, map), ENGINE_FIELD(M, store), ENGINE_FIELD(M, collaborators),
       ENGINE_FIELD(M, tags), ENGINE_FIELD(M, file_hash), ENGINE_FIELD(M, etag),
       ENGINE_FIELD(M, createdAt), ENGINE_FIELD(M, updatedAt), ENGINE_FIELD(M, name),
       ENGINE_FIELD(M, fetch_time)},
      struct_factory<M>);
  return t;
}

// Swaps in new maps in memory and writes no file, so metadata saved earlier stays on disk.
void tandry_init_crates() {
  TANDRY_STAT_CHANGES = struct_create();
  TANDRY_SEARCH_CACHE = struct_create();
  TANDRY_CRATE_METADATA = struct_create();
  TANDRY_SEARCH_LOOKUP_TAGS = struct_create();
}

void tandry_storage_clear_stat_changes() { TANDRY_STAT_CHANGES = struct_create(); }

// Crate and item ids become parts of file paths, so separators, colons, control characters and
// ".." are refused. The double dot is looked for anywhere: "a.b" passes, "a..b" does not. An id
// that is a number rather than a string is refused too.
bool tandry_storage_id_is_safe(const Value& id) {
  if (!id.is_string()) return false;
  const std::string& s = id.str();
  if (s.empty() || s.find("..") != std::string::npos) return false;
  for (const char c : s) {
    // Where char is signed, the bytes of non-ASCII text are negative and would fall below 0x20;
    // the unsigned value lets them through.
    const auto u = static_cast<unsigned char>(c);
    if (c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7f) return false;
  }
  return true;
}

// --- Crate records and names ---------------------------------------------------------------

Value tandry_storage_get_crate_metadata(const Value& crate) {
  // Even a plain lookup adds a missing crate to TANDRY_CRATE_METADATA. Code that needs to know
  // whether a crate is new has to test for it before calling this.
  if (!is_struct(TANDRY_CRATE_METADATA)) TANDRY_CRATE_METADATA = struct_create();
  const std::string key = string(crate);
  Value record = struct_get(TANDRY_CRATE_METADATA, key);
  if (!is_struct(record)) {
    record = Value(struct_new<TandryCrate>(Value(key)));
    struct_set(TANDRY_CRATE_METADATA, key, record);
  }
  // A record restored from a file may lack a map; every reader may rely on both.
  if (!is_struct(record["names_to_item_ids"]))
    struct_set(record, "names_to_item_ids", struct_create());
  if (!is_struct(record["item_metadata"])) struct_set(record, "item_metadata", struct_create());
  return record;
}

std::string _tandry_crate_item_name_cleanup(const Value& name) {
  std::string s = text_or_empty(name);
  // Removes one star at most, so "*castle" and "castle" share a key in the name map, while
  // "**castle" becomes "*castle".
  if (!s.empty() && s[0] == '*') s.erase(0, 1);
  return s;
}

// An existing entry for the name is overwritten, so a name leads to the item it was cached for
// last.
void tandry_storage_cache_item_name(const Value& crate, const Value& item_id, const Value& name) {
  struct_set(tandry_storage_get_crate_metadata(crate)["names_to_item_ids"],
             _tandry_crate_item_name_cleanup(name), item_id);
}

void tandry_storage_purge_item_name(const Value& crate, const Value& name) {
  const Value names = tandry_storage_get_crate_metadata(crate)["names_to_item_ids"];
  const std::string key = _tandry_crate_item_name_cleanup(name);
  if (struct_exists(names, key)) struct_remove(names, key);
}

// Tries the argument as a name first and as an item id second. With "castle" mapped to "a1" and
// metadata for "a1", the arguments "*castle", "castle" and "a1" all give "a1". An unknown item
// gives an empty text, which callers test for.
std::string tandry_storage_get_item_iid_by_name(const Value& crate, const Value& item) {
  const std::string key = _tandry_crate_item_name_cleanup(item);
  const Value record = tandry_storage_get_crate_metadata(crate);
  const Value mapped = struct_get(record["names_to_item_ids"], key);
  if (present(mapped)) return string(mapped);
  if (struct_exists(record["item_metadata"], key)) return key;
  return "";
}

// For a known item this is the cached struct itself, so editing it edits the cache. For an unknown
// one it is a new struct that the cache does not hold, and edits to it are lost unless it is
// cached afterwards.
Value tandry_storage_get_item_metadata(const Value& crate, const Value& item) {
  const std::string iid = tandry_storage_get_item_iid_by_name(crate, item);
  const Value found = struct_get(tandry_storage_get_crate_metadata(crate)["item_metadata"], iid);
  return is_struct(found) ? found : struct_create();
}

Value tandry_storage_get_item_metadata_specific(const Value& crate, const Value& item,
                                                const Value& key, const Value& fallback) {
  const Value record = tandry_storage_get_item_metadata(crate, item);
  const std::string k = string(key);
  // A key that exists but is undefined counts as missing, whereas a null is returned as it stands;
  // callers that want text pass the result through text_or_empty.
  if (!struct_exists(record, k) || struct_get(record, k).is_undefined()) {
    return fallback.is_undefined() ? Value("") : fallback;
  }
  return struct_get(record, k);
}

std::string tandry_storage_get_item_name(const Value& crate, const Value& item) {
  return text_or_empty(tandry_storage_get_item_metadata_specific(crate, item, "name"));
}

std::string tandry_storage_get_item_etag(const Value& crate, const Value& item) {
  const std::string iid = tandry_storage_get_item_iid_by_name(crate, item);
  // With an etag, an HTTP server can answer that nothing changed and leave out the body. One is
  // therefore given only while the body file and its hash are present to be used instead.
  if (!tandry_storage_item_body_exists(crate, iid)) return "";
  const Value record = tandry_storage_get_item_metadata(crate, iid);
  if (!struct_exists(record, "file_hash")) return "";
  return text_or_empty(record["etag"]);
}

bool tandry_storage_item_has_tag(const Value& crate, const Value& item, const Value& tag) {
  const Value tags = array_or_empty(tandry_storage_get_item_metadata(crate, item)["tags"]);
  const std::string t = string(tag);
  // A leading "-" asks for absence: "-pvp" holds for an item without the tag "pvp", and so also
  // for an item the cache does not know.
  const bool negative = !t.empty() && t[0] == '-';
  const std::string wanted = negative ? t.substr(1) : t;
  bool found = false;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(tags)) && !found; ++i) {
    found = tags.at(i).is_string() && tags.at(i).str() == wanted;
  }
  return negative ? !found : found;
}

bool tandry_storage_item_has_tags(const Value& crate, const Value& item, const Value& tags_in,
                                  const Value& all_required_in) {
  if (tags_in.is_undefined()) return true;
  const bool all = all_required_in.is_undefined() || static_cast<bool>(all_required_in);
  const Value tags = tags_in.is_array() ? tags_in : array_of({tags_in});
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(tags)); ++i) {
    const bool holds = tandry_storage_item_has_tag(crate, item, tags.at(i));
    if (!all && holds) return true;
    if (all && !holds) return false;
  }
  // Reached when no tag settled the matter early: every tag held, or none did. An empty list
  // therefore gives true when all are required and false when one is enough.
  return all;
}

bool tandry_storage_cache_item_metadata(const Value& crate, const Value& item_id, const Value& item,
                                        const Value& save_in) {
  // Checked before anything is touched, since the crate id becomes a folder and the item id a file
  // name inside it.
  if (!tandry_storage_id_is_safe(crate) || !tandry_storage_id_is_safe(item_id)) {
    echo("Refused to cache a storage item with an unsafe id:", crate, item_id);
    return false;
  }
  if (!item.is_struct_value()) {
    echo("Refused to cache a storage item that is no record, in crate", crate, ":", item_id);
    return false;
  }
  const bool save = save_in.is_undefined() || static_cast<bool>(save_in);
  // 1-2.
  const bool crate_is_new =
      !is_struct(TANDRY_CRATE_METADATA) || !struct_exists(TANDRY_CRATE_METADATA, string(crate));
  // Works on a copy, so that dropping and adding keys below leaves the caller's struct as it was.
  const Value fresh = struct_clone_deep(item);
  // 3-4.
  for (const char* key : kDroppedKeys) {
    // Removed before the comparison, so a difference in one of these keys does not count as a
    // change.
    if (struct_exists(fresh, key)) struct_remove(fresh, key);
  }
  const Value records = fresh["records"];
  if (records.is_struct_value()) {
    const Value names = struct_get_names(records);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      const Value entries = struct_get(records, string(names.at(i)));
      if (!entries.is_array()) continue;
      for (int64_t e = 0; e < static_cast<int64_t>(array_length(entries)); ++e) {
        const Value entry = entries.at(e);
        if (entry.is_struct_value() && struct_exists(entry, "createdAt")) {
          // Only the entries inside "records" lose their createdAt; the item's own is kept.
          struct_remove(entry, "createdAt");
        }
      }
    }
  }
  // 5. A copy of the old record, so that removing its keys below leaves the cache as it is.
  const Value old = struct_clone_deep(tandry_storage_get_item_metadata(crate, item_id));
  // 6.
  bool downloaded = false;
  if (struct_exists(fresh, "file_hash")) {
    downloaded = true;
  } else {
    // An item without a file_hash takes over the cached one. Otherwise a plain metadata refresh
    // would make a downloaded item look as if it were not, and the next save would leave it out of
    // the file.
    const std::string old_hash = text_or_empty(old["file_hash"]);
    if (!old_hash.empty()) {
      struct_set(fresh, "file_hash", old_hash);
      downloaded = true;
    }
  }
  // 7.
  if (present(fresh["name"])) tandry_storage_cache_item_name(crate, item_id, fresh["name"]);
  // 8-9.
  for (const Value& r : {fresh, old}) {
    // The fetch time differs from one call to the next and would make every refresh look like a
    // change.
    if (struct_exists(r, "fetch_time")) struct_remove(r, "fetch_time");
  }
  // Read before both lists are removed below. Keys are united rather than replaced, so a new
  // answer with key b for an item cached with key a leaves b and a.
  const Value keys = united_keys(array_or_empty(fresh["srch"]), array_or_empty(old["srch"]));
  for (const Value& r : {fresh, old}) {
    if (struct_exists(r, "srch")) struct_remove(r, "srch");
  }
  // 10.
  const bool changed = !structs_are_equal(old, fresh);
  // 11-13.
  date_set_timezone(timezone_utc);
  // Taken with the time zone just set to UTC, the zone that tandry_storage_purge_oldest_items also
  // sets before it works with these times.
  struct_set(fresh, "fetch_time", date_current_datetime());
  if (array_length(keys) > 0) struct_set(fresh, "srch", keys);
  struct_set(tandry_storage_get_crate_metadata(crate)["item_metadata"], string(item_id), fresh);
  // 14-16.
  if (save && downloaded && changed) {
    // Limited to downloaded items because tandry_storage_save_metadata_cache writes no others; for
    // the rest the file would come out unchanged.
    echo("This is a downloaded item and we changed the metadata. Saving!");
    tandry_storage_save_metadata_cache(crate);
  }
  // The flag was read before the first lookup, which adds a missing crate and would have made it
  // look known.
  if (crate_is_new) tandry_save_master();
  return changed;
}

// --- Paths and metadata files ----------------------------------------------------------------

std::string tandry_storage_get_crate_path(const Value& crate) {
  return tandry_get_file_directory(on_xbox() ? "TaSt/" : "Tandry/Crates/") + string(crate);
}

std::string tandry_storage_crate_items_url(const Value& crate) {
  return "/api/storage/crates/" + uri_encode_path_segment(crate) + "/items";
}

std::string tandry_storage_get_item_path(const Value& crate, const Value& item_id) {
  std::string path = tandry_storage_get_crate_path(crate) + "/" + string(item_id);
  // A star cannot stand in a Windows file name. It is taken out of the whole path, so the id
  // "*map" ends in "/map".
  std::erase(path, '*');
  return path;
}

std::string tandry_storage_get_metadata_filename(const Value& crate) {
  return tandry_storage_get_crate_path(crate) + "/metadata";
}

// Writes the item records that have a file_hash and nothing else: the name map is not in the file,
// and metadata of items not downloaded lasts only as long as memory. With nothing to keep, an
// empty record is still written, so purged items disappear from the file.
void tandry_storage_save_metadata_cache(const Value& crate) {
  const std::string path = tandry_storage_get_metadata_filename(crate);
  const Value items = tandry_storage_get_crate_metadata(crate)["item_metadata"];
  const Value kept = struct_create();
  const Value ids = struct_get_names(items);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const std::string iid = string(ids.at(i));
    const Value record = struct_get(items, iid);
    if (is_struct(record) && !text_or_empty(record["file_hash"]).empty()) {
      struct_set(kept, iid, record);
    }
  }
  tandry_write_to_file(path, 6, json_stringify(struct_create({{"item_metadata", kept}})));
}

void tandry_storage_save_metadata_cache_all() {
  tandry_save_master();
  const Value crates = tandry_storage_assemble_list_of_crates();
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(crates)); ++i) {
    tandry_storage_save_metadata_cache(crates.at(i));
  }
}

Value tandry_storage_assemble_list_of_crates() {
  return is_struct(TANDRY_CRATE_METADATA) ? struct_get_names(TANDRY_CRATE_METADATA)
                                          : array_create(0);
}

bool tandry_storage_item_body_exists(const Value& crate, const Value& item) {
  const std::string iid = tandry_storage_get_item_iid_by_name(crate, item);
  // An item the cache cannot resolve has no body as far as callers are concerned, even if a file
  // of that name lies in the folder.
  if (iid.empty()) return false;
  return async_manager_file_exists(tandry_storage_get_item_path(crate, iid));
}

// Goes by the recorded hash alone and does not look at the disk, unlike
// tandry_storage_item_body_exists.
bool tandry_storage_item_is_downloaded(const Value& crate, const Value& item_id) {
  return !text_or_empty(tandry_storage_get_item_metadata_specific(crate, item_id, "file_hash"))
              .empty();
}

// --- Item bodies -----------------------------------------------------------------------------

bool tandry_storage_write_item(const Value& crate, const Value& item_id, const Value& contents,
                               const Value& metadata) {
  if (!tandry_storage_id_is_safe(crate) || !tandry_storage_id_is_safe(item_id)) {
    echo("Refused to store the body of a storage item with an unsafe id:", crate, item_id);
    return false;
  }
  const std::string path = tandry_storage_get_item_path(crate, item_id);
  echo("Tandry storage writing item:", path);
  // Stays -1 unless a buffer is created here from a string. Only such a buffer is deleted at the
  // end; one passed in remains the caller's.
  double made = -1;
  Value body = contents;
  if (contents.is_string()) {
    made = string_to_buffer(contents.str());
    body = made;
  }
  std::string hash;
  if (body.is_numeric() && buffer_exists(real(body))) {
    async_manager_save_buffer(body, path);
    // Taken from the same buffer that is saved, so that tandry_storage_verify_item_body finds a
    // match when the file is loaded again.
    hash = tandry_make_buffer_hash(body);
  } else {
    show_error("Buffer for file contents ceased to exist.", true);
    return false;
  }
  // Also writes the hash into the caller's own struct, replacing a file_hash it may have brought
  // along.
  if (metadata.is_struct_value()) struct_set(metadata, "file_hash", hash);
  const Value record = metadata.is_struct_value() ? metadata : struct_create({{"file_hash", hash}});
  tandry_storage_cache_item_metadata(crate, item_id, record);
  if (made >= 0) buffer_delete(made);
  return true;
}

bool tandry_storage_verify_item_body(const Value& crate, const Value& item_id,
                                     const Value& buffer) {
  // Compares the hash kept in the item's metadata with one computed from the loaded bytes, so a
  // file altered or cut short on disk is not accepted.
  const std::string expected =
      text_or_empty(tandry_storage_get_item_metadata(crate, item_id)["file_hash"]);
  return expected == tandry_make_buffer_hash(buffer);
}

// On success the caller receives the buffer and has to delete it; every failure gives undefined. A
// mismatched hash leaves file and metadata in place here, whereas the loader object purges the
// item.
Value tandry_storage_load_item_body_sync(const Value& crate, const Value& item_id) {
  const std::string path = tandry_storage_get_item_path(crate, item_id);
  echo("Synchronously loading Tandry item body in crate", crate, "with item ID", item_id);
  const Value record = tandry_storage_get_crate_metadata(crate);
  // The id is tested first, so the disk is not asked about a path built from a refused one.
  if (!tandry_storage_id_is_safe(item_id) || !async_manager_file_exists(path)) {
    echo("  Tried to load item", item_id, "in crate", crate, ", but item doesn't exist.");
    return undefined;
  }
  // Without a record there is no hash to compare the body with.
  if (!is_struct(struct_get(record["item_metadata"], string(item_id)))) {
    echo("  Item", item_id, "in crate", crate, "has no metadata. We can't load it.");
    return undefined;
  }
  const Value buffer = async_manager_load_sync(path);
  if (tandry_storage_verify_item_body(crate, item_id, buffer)) return buffer;
  echo("Item", item_id, "in crate", crate, "has a mismatched file hash. We can't load it.");
  if (buffer.is_numeric() && real(buffer) >= 0 && buffer_exists(real(buffer))) {
    buffer_delete(real(buffer));
  }
  return undefined;
}

Value tandry_storage_load_item_body(const Value& crate, const Value& item_id,
                                    const Value& callback) {
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_loader_object());
  auto* loader = instance_get<o_tandry_item_loader>(inst);
  if (!loader) return Value(-4);
  loader->crate_id = crate;
  loader->item_id = item_id;
  // Anything but a method leaves the empty callback from on_create in place.
  if (callback.is_method()) loader->callback = callback;
  loader->filename = tandry_storage_get_item_path(crate, item_id);
  echo("Loading Tandry item body in crate", crate, "with item ID", item_id);
  const Value record = tandry_storage_get_crate_metadata(crate);
  if (!tandry_storage_id_is_safe(item_id) || !async_manager_file_exists(loader->filename)) {
    echo("Tried to load item", item_id, "in crate", crate, ", but item doesn't exist.");
    // The loader is returned even though nothing will be read. Its next step sees the failed
    // status and runs the callback, so the caller handles early and late failures in the same way.
    loader->status = Value::int64(8);
  } else if (!is_struct(struct_get(record["item_metadata"], string(item_id)))) {
    echo("Item", item_id, "in crate", crate, "has no metadata. We can't load it.");
    loader->status = Value::int64(8);
  } else {
    loader->async_id = async_manager_load(loader->filename);
  }
  return inst;
}

// --- Purges ----------------------------------------------------------------------------------

void tandry_storage_purge_item(const Value& crate, const Value& item_id, const Value& save) {
  const Value record = tandry_storage_get_crate_metadata(crate);
  echo("Purging item", item_id, "in crate", crate);
  // "*" + name stands for the item that the name maps to here: that item goes under its id, and
  // the name with it. A name that maps to nothing leaves no record or file to remove.
  const std::string given = string(item_id);
  const bool by_name = item_id.is_string() && !given.empty() && given[0] == '*';
  const std::string iid = by_name ? tandry_storage_get_item_iid_by_name(crate, item_id) : given;
  // Comes after the id was resolved, because the lookup by name needs this entry.
  if (by_name) tandry_storage_purge_item_name(crate, item_id);
  const Value meta = by_name ? struct_get(record["item_metadata"], iid)
                             : tandry_storage_get_item_metadata(crate, item_id);
  // The name is read from the metadata before the record is removed below; it may differ from the
  // one the caller gave.
  if (is_struct(meta) && present(meta["name"])) tandry_storage_purge_item_name(crate, meta["name"]);
  if (struct_exists(record["item_metadata"], iid)) struct_remove(record["item_metadata"], iid);
  // An id that could leave the crate folder names no file of ours.
  if (tandry_storage_id_is_safe(by_name ? Value(iid) : item_id)) {
    async_manager_delete_file(tandry_storage_get_item_path(crate, iid));
  }
  // Callers that purge many items pass false and save once themselves.
  if (save.is_undefined() || static_cast<bool>(save)) tandry_storage_save_metadata_cache(crate);
}

// Handles one kind per call, either downloaded items or those not downloaded, and `keep` counts
// that kind alone. Returns false, without saving, when there are fewer candidates than `keep`.
bool tandry_storage_purge_oldest_items(const Value& crate, const Value& keep_in,
                                       const Value& purge_downloads_in, const Value& save) {
  const double keep = keep_in.is_undefined() ? 0 : real(keep_in);
  const bool purge_downloads =
      !purge_downloads_in.is_undefined() && static_cast<bool>(purge_downloads_in);
  echo("Purging oldest items from crate", crate, "keeping", keep, "items. Purging downloads?",
       purge_downloads);
  // A list of the ids taken beforehand, so the purges below can remove records without disturbing
  // a walk over them.
  const Value ids = struct_get_names(tandry_storage_get_crate_metadata(crate)["item_metadata"]);
  date_set_timezone(timezone_utc);
  struct Candidate {
    Value item_id;
    double fetch_time;
  };
  std::vector<Candidate> candidates;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value iid = ids.at(i);
    if (tandry_storage_item_is_downloaded(crate, iid) != purge_downloads) continue;
    // An item without a fetch time is treated as fetched just now, which puts it among the last to
    // go.
    const Value t = tandry_storage_get_item_metadata_specific(crate, iid, "fetch_time",
                                                              date_current_datetime());
    candidates.push_back({iid, t.is_numeric() ? real(t) : date_current_datetime()});
  }
  // With 3 candidates and 5 to keep the call ends here. With 5 and 5 it goes on, purges nothing,
  // but still saves and returns true.
  if (static_cast<double>(candidates.size()) < keep) {
    echo("We have fewer downloaded items than we want to keep. Not purging anything.");
    return false;
  }
  // Sorts the newest to the front. With nothing to keep every candidate goes, so the order does
  // not matter.
  if (keep > 0) {
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.fetch_time > b.fetch_time; });
  }
  // Walks back from the oldest: with 5 candidates and 2 to keep, positions 4, 3 and 2 are purged
  // and the two newest stay.
  for (auto i = static_cast<int64_t>(candidates.size()) - 1; i >= static_cast<int64_t>(keep); --i) {
    tandry_storage_purge_item(crate, candidates[static_cast<size_t>(i)].item_id, false);
  }
  if (save.is_undefined() || static_cast<bool>(save)) tandry_storage_save_metadata_cache(crate);
  return true;
}

void tandry_storage_purge_all() {
  const Value crates = tandry_storage_assemble_list_of_crates();
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(crates)); ++i) {
    // Two passes are needed because each handles one kind of item. The crate records themselves
    // remain, with their items removed.
    tandry_storage_purge_oldest_items(crates.at(i), 0, true);
    tandry_storage_purge_oldest_items(crates.at(i), 0, false);
  }
}

// --- The item loader -------------------------------------------------------------------------

Value o_tandry_item_loader_register() {
  return object_register<o_tandry_item_loader, o_tandry_http_object>(
      "o_tandry_item_loader", {.persistent = true,
                               .vars = {ENGINE_VAR(o_tandry_item_loader, async_id),
                                        ENGINE_VAR(o_tandry_item_loader, loaded_buffer),
                                        ENGINE_VAR(o_tandry_item_loader, crate_id),
                                        ENGINE_VAR(o_tandry_item_loader, item_id),
                                        ENGINE_VAR(o_tandry_item_loader, filename),
                                        ENGINE_VAR(o_tandry_item_loader, callback_performed),
                                        ENGINE_VAR(o_tandry_item_loader, callback)}});
}
Value o_tandry_item_loader_object() { return object_of<o_tandry_item_loader>(); }

// Sets up a loader that is waiting but has no read yet; tandry_storage_load_item_body fills in the
// ids, the path and the operation before the first step.
void o_tandry_item_loader::on_create() {
  o_tandry_http_object::on_create();
  status = Value::int64(6);
  async_id = -1;
  loaded_buffer = -1;
  kill_timer = 0;
  crate_id = "";
  item_id = "";
  filename = "";
  callback_performed = false;
  callback = function_value([](const Value&, Args) { return Value(); });
}

void o_tandry_item_loader::on_step() {
  if (status == Value(6)) {
    // No read was started, so there is nothing to wait for; the callback follows in the next step.
    if (async_id == Value(-1)) {
      status = Value::int64(8);
      return;
    }
    const Value op = async_manager_get_status(async_id);
    if (op == ASYNC_OPERATION_STATUS::SUCCEEDED) {
      loaded_buffer = async_manager_get_loaded_buffer(async_id, true);
      if (tandry_storage_verify_item_body(crate_id, item_id, loaded_buffer)) {
        echo("Tandry item loader succeeded.");
        status = Value::int64(7);
      } else {
        echo("Item reading failed security check. Nuking all traces.");
        // Removes the cached record, its name and the file, so the item no longer counts as
        // downloaded and the bad body is not tried again.
        tandry_storage_purge_item(crate_id, item_id);
        status = Value::int64(8);
      }
    } else if (op == ASYNC_OPERATION_STATUS::FAILED || op == ASYNC_OPERATION_STATUS::NOT_FOUND) {
      status = Value::int64(8);
    } else {
      return;  // still reading
    }
    // Reached after success and failure alike. The buffer must have been fetched above before the
    // operation is forgotten.
    async_manager_purge_operation(async_id);
    return;
  }
  if (status == Value(7) || status == Value(8)) {
    if (!static_cast<bool>(callback_performed)) {
      // Set before the call, so the callback runs once although this branch is entered on each
      // step until the kill timer ends the loader.
      callback_performed = true;
      // A local copy keeps the running method in place if the callback assigns a new one to the
      // field.
      const Value cb = callback;
      // The callback has to look at the status first: after a hash mismatch it is 8, yet the
      // buffer passed along is the one that failed the check.
      if (cb.is_method()) cb(status, loaded_buffer, item_id);
    }
    tandry_run_kill_timer();
  }
}

// The loader owns the loaded buffer and deletes it when it goes, so a callback that needs the
// bytes for longer must copy them.
void o_tandry_item_loader::on_clean_up() {
  if (loaded_buffer.is_numeric() && real(loaded_buffer) >= 0 &&
      buffer_exists(real(loaded_buffer))) {
    buffer_delete(real(loaded_buffer));
  }
  loaded_buffer = -1;
}

void tandry_storage_purge_search_cache_all() {
  if (!is_struct(TANDRY_SEARCH_CACHE)) TANDRY_SEARCH_CACHE = struct_create();
  // The keys are listed beforehand, so purging one search may change the map during the loop.
  const Value keys = struct_get_names(TANDRY_SEARCH_CACHE);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(keys)); ++i) {
    tandry_storage_purge_search_cache_specific(keys.at(i));
  }
  // A record without `data` (the searcher never stores one) has no items to release, and is
  // forgotten with the rest.
  TANDRY_SEARCH_CACHE = struct_create();
  // Comes after the loop so that the files reflect the cache as the purges left it.
  tandry_storage_save_metadata_cache_all();
  tandry_save_master();
  echo("Purged entire Tandry storage search cache.");
}

}  // namespace skirmada
