#include "src/online/tandry_storage.h"

#include "src/online/tandry_files.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/io/file.h"
#include "engine/world/object.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_user_key.h"
#include "src/platform/platform_checks.h"

namespace skirmada {

using namespace engine;

namespace {

// Item ids and crate names become file names: letters, digits, "-" and "_" only.
bool safe_name(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

std::string strip_star(const Value& name) {
  std::string s = string(name);
  if (!s.empty() && s[0] == '*') s.erase(0, 1);
  return s;
}

Value crate_cache(const std::string& crate) {
  if (!is_struct(TANDRY_CRATE_METADATA)) TANDRY_CRATE_METADATA = struct_create();
  Value c = struct_get(TANDRY_CRATE_METADATA, crate);
  if (!is_struct(c)) {
    c = struct_create({{"names", struct_create()}, {"items", struct_create()}});
    struct_set(TANDRY_CRATE_METADATA, crate, c);
  }
  return c;
}

std::string body_path(const std::string& crate, const std::string& iid) {
  return tandry_storage_get_item_path(crate, iid);
}

// Stores the item's metadata (from a service answer) and its body; false when the answer names
// no usable item id.
bool store_item(const std::string& crate, const Value& meta, double body_buffer) {
  if (!is_struct(meta)) return false;
  const std::string iid = string(meta["iid"]);
  if (!safe_name(crate) || !safe_name(iid)) {
    echo("Refused a storage item with an unusable id.");
    return false;
  }
  auto record = struct_new<TandryCrateItemMetadata>();
  record->iid = iid;
  record->name = meta["name"].is_undefined() ? Value("") : meta["name"];
  record->etag = meta["etag"].is_undefined() ? Value("") : meta["etag"];
  record->map = meta["map"];
  record->hash = tandry_make_buffer_hash(body_buffer);
  if (!buffer_save(body_buffer, body_path(crate, iid))) return false;
  const Value cache = crate_cache(crate);
  struct_set(cache["items"], iid, Value(record));
  if (!string(record->name).empty()) struct_set(cache["names"], string(record->name), iid);
  return true;
}

Value spawn_request(const char* kind, const Value& crate, const Value& callback) {
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_storage_request_object());
  auto* r = instance_get<o_tandry_storage_request>(inst);
  r->kind = kind;
  r->crate = crate;
  r->callback = callback;
  return inst;
}

std::string crate_path(const Value& crate) { return "/api/storage/crates/" + uri_encode(crate); }

Value parameters_header(const Value& name, const Value& map) {
  Value p = struct_create();
  if (!string(name).empty()) struct_set(p, "name", name);
  if (!map.is_undefined()) struct_set(p, "map", map);
  return json_stringify(p);
}

}  // namespace

TandryCrateItemMetadata::TandryCrateItemMetadata() : Struct(type_info()) {}

const StructType& TandryCrateItemMetadata::type_info() {
  static const StructType t(
      "TandryCrateItemMetadata", nullptr,
      {ENGINE_FIELD(TandryCrateItemMetadata, iid), ENGINE_FIELD(TandryCrateItemMetadata, name),
       ENGINE_FIELD(TandryCrateItemMetadata, etag), ENGINE_FIELD(TandryCrateItemMetadata, hash),
       ENGINE_FIELD(TandryCrateItemMetadata, map)},
      struct_factory<TandryCrateItemMetadata>);
  return t;
}

void tandry_init_crates() {
  TANDRY_STAT_CHANGES = struct_create();
  TANDRY_SEARCH_CACHE = struct_create();
  TANDRY_CRATE_METADATA = struct_create();
  TANDRY_SEARCH_LOOKUP_TAGS = struct_create();
}

void tandry_storage_clear_stat_changes() { TANDRY_STAT_CHANGES = struct_create(); }

std::string tandry_storage_get_item_iid_by_name(const Value& crate, const Value& name) {
  const Value cache = crate_cache(string(crate));
  const Value iid = struct_get(cache["names"], strip_star(name));
  if (iid.is_undefined() || !is_struct(struct_get(cache["items"], string(iid)))) {
    // An item id the crate knows stands for itself.
    const std::string key = string(name);
    if (!key.empty() && key[0] != '*' && is_struct(struct_get(cache["items"], key))) return key;
    return "";
  }
  return string(iid);
}

Value tandry_storage_get_item_metadata(const Value& crate, const Value& iid_or_name) {
  const Value cache = crate_cache(string(crate));
  const std::string key = string(iid_or_name);
  Value meta = struct_get(cache["items"], key);
  if (is_struct(meta)) return meta;
  const std::string iid = tandry_storage_get_item_iid_by_name(crate, iid_or_name);
  return iid.empty() ? Value() : struct_get(cache["items"], iid);
}

double tandry_storage_load_item_body_sync(const Value& crate, const Value& iid) {
  auto* meta = struct_cast<TandryCrateItemMetadata>(tandry_storage_get_item_metadata(crate, iid));
  if (!meta) {
    echo("No metadata for storage item", iid);
    return -1;
  }
  const std::string c = string(crate), id = string(iid);
  if (!safe_name(c) || !safe_name(id)) return -1;
  const double b = buffer_load(body_path(c, id));
  if (b < 0) {
    echo("No stored body for storage item", iid);
    return -1;
  }
  if (tandry_make_buffer_hash(b) != string(meta->hash)) {
    echo("Stored body of storage item", iid, "does not match its hash.");
    buffer_delete(b);
    return -1;
  }
  return b;
}

std::string tandry_storage_get_crate_path(const Value& crate) {
  return tandry_get_file_directory(on_xbox() ? "TaSt/" : "Tandry/Crates/") + string(crate);
}

std::string tandry_storage_get_item_path(const Value& crate, const Value& iid) {
  std::string path = tandry_storage_get_crate_path(crate) + "/" + string(iid);
  std::erase(path, '*');
  return path;
}

std::string tandry_storage_get_metadata_filename(const Value& crate) {
  return tandry_storage_get_crate_path(crate) + "/metadata";
}

Value tandry_storage_get_crate_metadata(const Value& crate) { return crate_cache(string(crate)); }

void tandry_storage_cache_item_name(const Value& crate, const Value& iid, const Value& name) {
  struct_set(crate_cache(string(crate))["names"], strip_star(name), iid);
}

Value tandry_storage_restore_item_metadata(const Value& record) {
  if (!is_struct(record)) return undefined;
  auto meta = struct_new<TandryCrateItemMetadata>();
  for (const char* key : {"iid", "name", "etag", "hash"}) {
    const Value v = struct_get(record, key);
    if (v.is_string()) struct_set(Value(meta), key, v);
  }
  meta->map = struct_get(record, "map");
  return Value(meta);
}

void tandry_storage_save_metadata_cache(const Value& crate) {
  const Value items = tandry_storage_get_crate_metadata(crate)["items"];
  Value kept = struct_create();
  const Value ids = struct_get_names(items);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const std::string iid = string(ids.at(i));
    const Value record = struct_get(items, iid);
    if (is_struct(record) && !string(record["hash"]).empty() && !record["hash"].is_undefined()) {
      struct_set(kept, iid, record);
    }
  }
  tandry_write_to_file(tandry_storage_get_metadata_filename(crate), 6,
                       json_stringify(struct_create({{"item_metadata", kept}})));
}

void tandry_storage_save_metadata_cache_all() {
  tandry_save_master();
  if (!is_struct(TANDRY_CRATE_METADATA)) return;
  const Value crates = struct_get_names(TANDRY_CRATE_METADATA);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(crates)); ++i) {
    tandry_storage_save_metadata_cache(crates.at(i));
  }
}

Value tandry_storage_send_item_download(const Value& crate, const Value& iid_or_name,
                                        const Value& callback) {
  const Value inst = spawn_request("download", crate, callback);
  auto* r = instance_get<o_tandry_storage_request>(inst);
  const std::string key = string(iid_or_name);
  Value headers = array_create(0);
  std::string path = crate_path(crate);
  if (!key.empty() && key[0] == '*') {
    r->item_name = strip_star(iid_or_name);
    path += "/named/" + uri_encode(r->item_name);
  } else {
    r->item_id = key;
    path += "/items/" + uri_encode(iid_or_name);
  }
  path += "?download=true";
  if (auto* meta = struct_cast<TandryCrateItemMetadata>(
          tandry_storage_get_item_metadata(crate, iid_or_name))) {
    if (!string(meta->etag).empty()) array_push(headers, "If-None-Match", meta->etag);
  }
  r->http_id = tandry_http_request(path, TANDRY_CURRENT_USER, "GET", "", "", "", headers);
  return inst;
}

Value tandry_storage_send_item_creation(const Value& crate, const Value& user_id, const Value& body,
                                        const Value& map, const Value& name,
                                        const Value& callback) {
  const Value inst = spawn_request("create", crate, callback);
  auto* r = instance_get<o_tandry_storage_request>(inst);
  r->item_name = name;
  r->sent_body = body;
  Value headers = array_of({"tandry-item-parameters", parameters_header(name, map)});
  const double b = string_to_buffer(string(body));
  r->http_id = tandry_http_request(crate_path(crate) + "/items", user_id, "POST",
                                   "application/octet-stream", b, "", headers);
  buffer_delete(b);
  return inst;
}

Value tandry_storage_send_item_update(const Value& crate, const Value& user_id,
                                      const Value& iid_or_name, const Value& body,
                                      const Value& /*cooldown_minutes*/, const Value& force,
                                      const Value& map, const Value& callback) {
  const Value inst = spawn_request("update", crate, callback);
  auto* r = instance_get<o_tandry_storage_request>(inst);
  r->sent_body = body;
  const std::string key = string(iid_or_name);
  const std::string iid =
      !key.empty() && key[0] == '*' ? tandry_storage_get_item_iid_by_name(crate, iid_or_name) : key;
  r->item_id = iid;
  if (iid.empty()) {
    r->outcome = 14;
    return inst;
  }
  auto* meta = struct_cast<TandryCrateItemMetadata>(tandry_storage_get_item_metadata(crate, iid));
  const double b = string_to_buffer(string(body));
  if (meta && tandry_make_buffer_hash(b) == string(meta->hash)) {
    buffer_delete(b);
    r->outcome = 7;  // nothing new to send
    return inst;
  }
  Value headers = array_of({"tandry-item-parameters", parameters_header("", map)});
  if (!static_cast<bool>(force) && meta && !string(meta->etag).empty()) {
    array_push(headers, "If-Match", meta->etag);
  }
  r->http_id = tandry_http_request(crate_path(crate) + "/items/" + uri_encode(iid), user_id, "PUT",
                                   "application/octet-stream", b, "", headers);
  buffer_delete(b);
  return inst;
}

Value o_tandry_storage_request_register() {
  return object_register<o_tandry_storage_request, o_tandry_http_object>(
      "o_tandry_storage_request", {.persistent = true,
                                   .vars = {ENGINE_VAR(o_tandry_storage_request, kind),
                                            ENGINE_VAR(o_tandry_storage_request, crate),
                                            ENGINE_VAR(o_tandry_storage_request, item_name),
                                            ENGINE_VAR(o_tandry_storage_request, item_id),
                                            ENGINE_VAR(o_tandry_storage_request, outcome)}});
}
Value o_tandry_storage_request_object() { return object_of<o_tandry_storage_request>(); }

void o_tandry_storage_request::on_clean_up() {
  if (real(downloaded_contents) >= 0 && buffer_exists(real(downloaded_contents))) {
    buffer_delete(real(downloaded_contents));
  }
  downloaded_contents = -1;
}

void o_tandry_storage_request::on_step() {
  if (static_cast<bool>(called_back)) {
    tandry_run_kill_timer();
    return;
  }
  if (real(outcome) < 0) {
    if (http_request_succeeded(http_id)) {
      const Value response = http_parse_response(http_id);
      auto* resp = struct_cast<HTTPResponse>(response);
      const double code = real(resp->http_code);
      const std::string c = string(crate);
      if (string(kind) == "download") {
        if (code == 200) {
          const Value meta = json_parse_safe(struct_get(resp->headers, "tandry-item"));
          double b = -1;
          if (resp->body.is_string()) {
            b = string_to_buffer(resp->body.str());
          } else if (resp->body.is_numeric()) {
            b = buffer_create(buffer_get_size(real(resp->body)), buffer_fixed, 1);
            buffer_copy(real(resp->body), 0, buffer_get_size(real(resp->body)), b, 0);
          }
          outcome = b >= 0 && store_item(c, meta, b) ? 7 : 8;
          if (outcome == Value(7)) {
            downloaded_contents = b;  // handed to the callback, freed at the clean-up
          } else if (b >= 0) {
            buffer_delete(b);
          }
        } else {
          outcome = code == 304 ? 1 : code == 404 ? 14 : 8;
        }
      } else if (code == 200 || code == 201) {
        const double b = string_to_buffer(string(sent_body));
        const bool stored = store_item(c, resp->body, b);
        buffer_delete(b);
        if (stored) item_id = resp->body["iid"];
        outcome = stored ? 7 : 8;
      } else {
        outcome = code == 404 ? 14 : code == 412 ? 11 : 8;
      }
    } else if (http_request_failed(http_id)) {
      tandry_object_set_failure(903);
      outcome = 8;
    } else {
      return;  // waiting
    }
  }
  called_back = true;
  status = outcome == Value(8) ? Value::int64(8) : Value::int64(7);
  if (!callback.is_undefined()) {
    const Value cb = callback;
    if (string(kind) == "create") {
      cb(outcome, item_id);
    } else if (string(kind) == "download") {
      cb(outcome, downloaded_contents);
    } else {
      cb(outcome);
    }
  }
}

}  // namespace skirmada
