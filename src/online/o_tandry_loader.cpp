#include "src/online/o_tandry_loader.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_operation.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/run/save_checks.h"
#include "src/run/save_files.h"

namespace skirmada {

using namespace engine;

namespace {

// The record under the key, or a new empty record when it is missing, null or no record.
Value record_or_empty(const Value& data, StrArg key) {
  const Value v = struct_get(data, key.view());
  return is_struct(v) ? v : struct_create();
}

// The most entries the client keeps of each kind: far beyond what any player's files hold.
constexpr double kClientEntriesMax = 100000;

// Why the text of a client file cannot be applied at all, or "": too large to be the client's,
// not JSON, or not a JSON object (the same checks the save files get, src/run/save_checks.h).
// An empty object is applied: each member is absent and takes its default. A member of another
// kind than the client keeps there, or with more entries than it keeps, is taken out of `data`
// with a line naming the file: it reads as absent too, and the other members are applied.
std::string client_file_problem(std::string_view file, std::string_view json_text, Value& data,
                                const std::vector<std::pair<const char*, SaveValueKind>>& members) {
  if (static_cast<double>(json_text.size()) > SAVE_FILE_BYTES_MAX) {
    return "it holds " + std::to_string(json_text.size()) + " bytes, more than the client writes";
  }
  data = json_parse_safe(std::string(json_text));
  if (data.is_struct_value() && struct_names_count(data) == 0 && !json_text.empty()) {
    // Text that is no JSON parses as an empty object too, and holds nothing to apply.
    try {
      json_parse(std::string(json_text));
    } catch (const EngineThrow&) {
      return "it is cut short or not JSON";
    }
  } else if (std::string why = save_content_refusal(data, json_text.empty()); !why.empty()) {
    return why;
  }
  for (const auto& [key, kind] : members) {
    SaveShape shape(data);
    shape.may(key, kind).at_most(key, save_count(struct_get(data, key)), kClientEntriesMax);
    if (shape.ok()) continue;
    echo(std::string(file) + ": " + shape.reason() + "; its default is used.");
    struct_remove(data, key);
  }
  return "";
}

void log_client_refusal(std::string_view file, const std::string& why) {
  echo(std::string(file) + " refused: " + why + ". Nothing applied.");
}

}  // namespace

namespace {

// Restores one crate's records from its verified metadata body: the saved records replace the
// crate's, the names map is rebuilt from their names and search keys do not outlive a restart.
void apply_crate_metadata(const std::string& crate, const std::string& json_text) {
  Value data;
  const std::string file = "The metadata file of crate " + crate;
  const std::string why =
      client_file_problem(file, json_text, data, {{"item_metadata", SaveValueKind::record}});
  if (!why.empty()) {
    log_client_refusal(file, why);
    return;
  }
  const Value record = tandry_storage_get_crate_metadata(crate);
  const Value stored = struct_get(data, "item_metadata");
  const Value items = struct_create();
  if (stored.is_struct_value()) {
    const Value ids = struct_get_names(stored);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
      const std::string iid = string(ids.at(i));
      const Value item = struct_get(stored, iid);
      if (!tandry_storage_id_is_safe(iid) || !item.is_struct_value()) {
        echo("Refused a cached storage item with an unsafe id or no record:", iid);
        continue;
      }
      if (struct_exists(item, "srch")) struct_remove(item, "srch");
      struct_set(items, iid, item);
    }
  }
  struct_set(record, "item_metadata", items);
  const Value ids = struct_get_names(items);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const std::string iid = string(ids.at(i));
    const Value name = struct_get(struct_get(items, iid), "name");
    if (name.is_string() && !name.str().empty()) tandry_storage_cache_item_name(crate, iid, name);
  }
}

}  // namespace

bool tandry_master_apply(StrArg json_text, Value* crates) {
  if (crates != nullptr) *crates = array_create(0);
  if (json_text.view().empty()) return false;
  Value data;
  const std::string file = "The master file " + string(TANDRY_MASTER_FILE);
  const std::string why = client_file_problem(file, json_text.view(), data,
                                              {{"announcements", SaveValueKind::record},
                                               {"lookups", SaveValueKind::record},
                                               {"aliases", SaveValueKind::record},
                                               {"crates", SaveValueKind::array},
                                               {"cur_user", SaveValueKind::string},
                                               {"terms_v", SaveValueKind::string},
                                               {"privacy_v", SaveValueKind::string},
                                               {"users", SaveValueKind::record},
                                               {"timestamps0", SaveValueKind::record},
                                               {"devtoken", SaveValueKind::string}});
  if (!why.empty()) {
    log_client_refusal(file, why);
    return false;
  }
  TANDRY_ANNOUNCEMENTS = record_or_empty(data, "announcements");
  TANDRY_SEARCH_LOOKUP_TAGS = record_or_empty(data, "lookups");
  TANDRY_ALIASES = record_or_empty(data, "aliases");
  TANDRY_USERS = record_or_empty(data, "users");
  TANDRY_TIMESTAMPS = record_or_empty(data, "timestamps0");
  // Tokens come back from the secret store; a token written into the file stays when the
  // store has none.
  const auto stored = tandry_credential_get_all();
  auto stored_secret = [&stored](const std::string& entry) {
    auto it = stored.find(entry);
    return it == stored.end() ? std::string() : it->second;
  };
  const Value ids = struct_get_names(TANDRY_USERS);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const std::string id = string(ids.at(i));
    const Value record = struct_get(TANDRY_USERS, id);
    if (!is_struct(record)) {
      struct_remove(TANDRY_USERS, id);
      continue;
    }
    const std::string token = stored_secret(tandry_credential_entry_token(id));
    if (!token.empty()) struct_set(record, "token", token);
  }
  const std::string dev = stored_secret(tandry_credential_entry_dev_token());
  if (!dev.empty()) {
    TANDRY_DEV_SERVER_TOKEN = dev;
  } else if (struct_get(data, "devtoken").is_string()) {
    TANDRY_DEV_SERVER_TOKEN = struct_get(data, "devtoken");
  }
  if (struct_get(data, "terms_v").is_string()) {
    TANDRY_TERMS_MOST_RECENT_VERSION = struct_get(data, "terms_v");
  }
  if (struct_get(data, "privacy_v").is_string()) {
    TANDRY_PRIVACY_MOST_RECENT_VERSION = struct_get(data, "privacy_v");
  }
  tandry_timestamps_purge_all(true, false);
  const Value cur = struct_get(data, "cur_user");
  const std::string current = cur.is_string() ? cur.str() : "";
  tandry_set_current_user(tandry_user_has_credentials(current) ? Value(current) : Value(""));
  tandry_set_target_user(TANDRY_CURRENT_USER);
  if (crates != nullptr && struct_get(data, "crates").is_array()) {
    *crates = struct_get(data, "crates");
  }
  return true;
}

void tandry_user_file_apply(StrArg json_text) {
  Value data;
  const std::string why = client_file_problem(
      "The user file", json_text.view(), data,
      {{"telemetry", SaveValueKind::record}, {"stat_changes", SaveValueKind::record}});
  if (!why.empty()) {
    // An empty text is no file at all: the user starts empty without a word.
    if (!json_text.view().empty()) log_client_refusal("The user file", why);
    data = struct_create();
  }
  TELEMETRY_BATCHES = record_or_empty(data, "telemetry");
  TANDRY_STAT_CHANGES = record_or_empty(data, "stat_changes");
}

Value o_tandry_loader_register() {
  return object_register<o_tandry_loader>(
      "o_tandry_loader", {.persistent = true,
                          .vars = {ENGINE_VAR(o_tandry_loader, master_async_id),
                                   ENGINE_VAR(o_tandry_loader, crate_ids),
                                   ENGINE_VAR(o_tandry_loader, crate_metadata_async_ids),
                                   ENGINE_VAR(o_tandry_loader, load_cooldown)}});
}
Value o_tandry_loader_object() { return object_of<o_tandry_loader>(); }
Value o_tandry_user_loader_register() {
  return object_register<o_tandry_user_loader>(
      "o_tandry_user_loader",
      {.persistent = true, .vars = {ENGINE_VAR(o_tandry_user_loader, user_file_async_id)}});
}
Value o_tandry_user_loader_object() { return object_of<o_tandry_user_loader>(); }

void o_tandry_loader::on_create() {
  tandry_purge_master_data_in_ram();
  load_cooldown = 0.1;
  crate_ids = array_create(0);
  crate_metadata_async_ids = struct_create();
  master_async_id = async_manager_load(TANDRY_MASTER_FILE, true);
}

void o_tandry_loader::on_step() {
  // A. The master file, once.
  if (real(master_async_id) != -1) {
    const Value read = tandry_read_string_async(master_async_id);
    auto* file = struct_cast<TandryLoadedSecureFile>(read);
    if (file && !static_cast<bool>(file->pending)) {
      echo("Loaded master file! Verifying contents.");
      const std::string body = static_cast<bool>(file->valid) && array_length(file->body) > 0
                                   ? string(file->body.at(0))
                                   : "";
      Value crates;
      if (!body.empty() && tandry_master_apply(body, &crates)) {
        for (int64_t i = 0; i < static_cast<int64_t>(array_length(crates)); ++i) {
          const std::string crate = string(crates.at(i));
          if (!tandry_storage_id_is_safe(crate)) {
            echo("Refused a crate with an unusable id.");
            continue;
          }
          array_push(crate_ids, crate);
          struct_set(crate_metadata_async_ids, crate,
                     async_manager_load(tandry_storage_get_metadata_filename(crate), true));
        }
        async_manager_purge_operation(master_async_id);
      }
    }
  }
  // B. The crates' metadata, from the last to the first.
  for (int64_t i = static_cast<int64_t>(array_length(crate_ids)) - 1; i >= 0; --i) {
    const std::string crate = string(crate_ids.at(i));
    if (!struct_exists(crate_metadata_async_ids, crate)) continue;
    const Value load = struct_get(crate_metadata_async_ids, crate);
    if (real(load) < 0) continue;
    const Value status = async_manager_get_status(load);
    if (status == Value(1)) {
      const Value file = tandry_read_file_string(async_manager_get_loaded_string(load),
                                                 async_manager_get_operation_filepath(load), true);
      echo("Successfully loaded crate ID", crate);
      if (static_cast<bool>(file["valid"]) && array_length(file["body"]) > 0 &&
          !string(file["body"].at(0)).empty()) {
        apply_crate_metadata(crate, string(file["body"].at(0)));
      }
    } else if (status != Value(0)) {
      continue;
    }
    array_delete(crate_ids, static_cast<double>(i), 1);
    struct_remove(crate_metadata_async_ids, crate);
    async_manager_purge_operation(load);
  }
  // C. The end, once the file manager has been idle for 0.1 seconds.
  if (!async_manager_is_loading()) {
    load_cooldown = real(load_cooldown) - 1.0 / room_speed();
    if (real(load_cooldown) <= 0.00001) instance_destroy(id.value());
  } else {
    load_cooldown = 0.1;
  }
}

void o_tandry_user_loader::on_create() {
  tandry_purge_user_data_in_ram();
  echo_heading("Loading user:", TANDRY_CURRENT_USER);
  user_file_async_id = async_manager_load(tandry_get_user_filename(TANDRY_CURRENT_USER), true);
}

void o_tandry_user_loader::on_step() {
  if (real(user_file_async_id) != -1) {
    const Value read = tandry_read_string_async(user_file_async_id);
    auto* file = struct_cast<TandryLoadedSecureFile>(read);
    if (file && !static_cast<bool>(file->pending) && static_cast<bool>(file->valid)) {
      tandry_user_file_apply(array_length(file->body) > 0 ? string(file->body.at(0)) : "");
    }
  }
  if (!async_manager_is_loading()) instance_destroy(id.value());
}

}  // namespace skirmada
