#pragma once
// Cloud item storage of the client, as far as the cloud saves use it: item metadata cached by
// crate (name -> item id, item id -> metadata with the body's digest, version tag and `map`),
// item bodies stored below the client's folder, and the download, creation and update of an
// item through request objects that call back once with an outcome number (1 not modified,
// 7 success, 8 failed, 11 version tag mismatch, 14 item missing).
//
// Service paths: GET /api/storage/crates/{crate}/items/{iid} or .../named/{name}
// (?download=true, If-None-Match); POST /api/storage/crates/{crate}/items; PUT
// /api/storage/crates/{crate}/items/{iid} (If-Match unless forced). Item parameters travel as
// JSON in "tandry-item-parameters"; the answers carry the item's metadata as JSON (the body of
// a creation or update, the "tandry-item" header of a download).

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

inline engine::Value TANDRY_STAT_CHANGES;
inline engine::Value TANDRY_SEARCH_CACHE;
// Crate -> {names: name -> item id, items: item id -> TandryCrateItemMetadata}.
inline engine::Value TANDRY_CRATE_METADATA;
inline engine::Value TANDRY_SEARCH_LOOKUP_TAGS;

class TandryCrateItemMetadata : public engine::Struct {
 public:
  engine::Value iid = "";
  engine::Value name = "";
  engine::Value etag = "";
  engine::Value hash = "";
  engine::Value map;
  TandryCrateItemMetadata();
  static const engine::StructType& type_info();
};

void tandry_init_crates();
void tandry_storage_clear_stat_changes();
// The cached item id of the name (one leading "*" dropped) when its metadata is cached too;
// otherwise "".
std::string tandry_storage_get_item_iid_by_name(const engine::Value& crate,
                                                const engine::Value& name);
// The cached metadata of an item id or name; undefined when none.
engine::Value tandry_storage_get_item_metadata(const engine::Value& crate,
                                               const engine::Value& iid_or_name);
// The stored body of the item, checked against its metadata's digest: a new buffer the caller
// deletes, or -1 (logged) when there is none or it does not match.
double tandry_storage_load_item_body_sync(const engine::Value& crate, const engine::Value& iid);
// The crate's folder: "Tandry/Crates/" ("TaSt/" on Xbox) in the server's folder, then the crate.
std::string tandry_storage_get_crate_path(const engine::Value& crate);
// The item's body file in the crate's folder, every "*" removed.
std::string tandry_storage_get_item_path(const engine::Value& crate, const engine::Value& iid);
// The crate's metadata file: its folder followed by "/metadata".
std::string tandry_storage_get_metadata_filename(const engine::Value& crate);
// The crate's cache record, created and registered when missing.
engine::Value tandry_storage_get_crate_metadata(const engine::Value& crate);
// Maps the name (one leading "*" dropped) to the item id in the crate's names map.
void tandry_storage_cache_item_name(const engine::Value& crate, const engine::Value& iid,
                                    const engine::Value& name);
// A metadata record as read back from a metadata file (a plain record), or undefined.
engine::Value tandry_storage_restore_item_metadata(const engine::Value& record);
// Queues the crate's metadata file (cool-down 6 s): {"item_metadata": the records with a stored
// body's digest}.
void tandry_storage_save_metadata_cache(const engine::Value& crate);
// The master file (with its cool-down), then every crate's metadata file.
void tandry_storage_save_metadata_cache_all();

// Starts the download of an item ("*" + name for a name); calls back (outcome, the new body as a
// buffer that lives until the request object ends, or -1).
engine::Value tandry_storage_send_item_download(const engine::Value& crate,
                                                const engine::Value& iid_or_name,
                                                const engine::Value& callback);
// Creates an item of the user; calls back (outcome, new item id).
engine::Value tandry_storage_send_item_creation(const engine::Value& crate,
                                                const engine::Value& user_id,
                                                const engine::Value& body, const engine::Value& map,
                                                const engine::Value& name,
                                                const engine::Value& callback);
// Replaces an item's body and map (forced: whatever version the server holds); a body whose
// digest equals the stored one is not sent and reported as success. Calls back (outcome).
engine::Value tandry_storage_send_item_update(
    const engine::Value& crate, const engine::Value& user_id, const engine::Value& iid_or_name,
    const engine::Value& body, const engine::Value& cooldown_minutes, const engine::Value& force,
    const engine::Value& map, const engine::Value& callback);

// One storage request: polls its HTTP request, stores what the answer brings, calls back once
// and ends through its kill timer.
class o_tandry_storage_request : public o_tandry_http_object {
 public:
  engine::Value kind = "";  // "download", "create", "update"
  engine::Value crate = "";
  engine::Value item_name = "";
  engine::Value item_id = "";
  engine::Value sent_body = "";
  engine::Value callback;
  engine::Value outcome = -1;
  engine::Value called_back = false;
  // A download's new body (a buffer this object frees), -1 otherwise.
  engine::Value downloaded_contents = -1;
  void on_step() override;
  void on_clean_up() override;
};

engine::Value o_tandry_storage_request_register();
engine::Value o_tandry_storage_request_object();

}  // namespace skirmada
