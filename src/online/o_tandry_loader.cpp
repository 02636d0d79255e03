#include "src/online/o_tandry_loader.h"

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/data/json_helpers.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_load.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"

namespace skirmada {

using namespace engine;

namespace {

// The record under the key, or a new empty record when it is missing, null or no record.
Value record_or_empty(const Value& data, StrArg key) {
  const Value v = struct_get(data, key.view());
  return is_struct(v) ? v : struct_create();
}

// The verified body line of a finished read, or nothing (echoed) when the read is pending.
bool finished_body(const Value& loaded, std::string& body) {
  auto* r = struct_cast<TandryLoadedSecureFile>(loaded);
  if (!r || static_cast<bool>(r->pending)) return false;
  body.clear();
  if (static_cast<bool>(r->valid) && array_length(r->body) > 0) body = string(r->body.at(0));
  return true;
}

}  // namespace

bool tandry_master_apply(StrArg json_text) {
  if (json_text.view().empty()) return false;
  const Value data = json_parse_safe(std::string(json_text.view()));
  if (!is_struct(data)) {
    echo("The master file holds no record. Nothing applied.");
    return false;
  }
  TANDRY_ANNOUNCEMENTS = record_or_empty(data, "announcements");
  TANDRY_SEARCH_LOOKUP_TAGS = record_or_empty(data, "lookups");
  TANDRY_ALIASES = record_or_empty(data, "aliases");
  TANDRY_USERS = record_or_empty(data, "users");
  TANDRY_TIMESTAMPS = record_or_empty(data, "timestamps0");
  // Tokens come back from the secret store; a token written into the file stays when the
  // store has none.
  const Value ids = struct_get_names(TANDRY_USERS);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const std::string id = string(ids.at(i));
    const Value record = struct_get(TANDRY_USERS, id);
    if (!is_struct(record)) {
      struct_remove(TANDRY_USERS, id);
      continue;
    }
    const std::string token = tandry_credential_get_token(id);
    if (!token.empty()) struct_set(record, "token", token);
  }
  const std::string dev = tandry_credential_get_dev_token();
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
  return true;
}

bool tandry_user_file_apply(StrArg json_text) {
  const Value data = json_parse_safe(std::string(json_text.view()));
  if (!is_struct(data)) return false;
  TELEMETRY_BATCHES = record_or_empty(data, "telemetry");
  TANDRY_STAT_CHANGES = record_or_empty(data, "stat_changes");
  return true;
}

Value o_tandry_loader_register() {
  return object_register<o_tandry_loader>(
      "o_tandry_loader", {.persistent = true, .vars = {ENGINE_VAR(o_tandry_loader, load_id)}});
}
Value o_tandry_loader_object() { return object_of<o_tandry_loader>(); }
Value o_tandry_user_loader_register() {
  return object_register<o_tandry_user_loader>(
      "o_tandry_user_loader",
      {.persistent = true, .vars = {ENGINE_VAR(o_tandry_user_loader, load_id)}});
}
Value o_tandry_user_loader_object() { return object_of<o_tandry_user_loader>(); }

void o_tandry_loader::on_create() {
  tandry_purge_master_data_in_ram();
  load_id = async_manager_load(TANDRY_MASTER_FILE, true);
}

void o_tandry_loader::on_step() {
  std::string body;
  if (real(load_id) < 0) {
    // No file to load: the data stays as the purge left it.
    tandry_set_current_user("");
    tandry_set_target_user("");
    instance_destroy(id.value());
    return;
  }
  if (!finished_body(tandry_read_string_async(load_id), body)) return;
  echo("Loaded master file! Verifying contents.");
  if (!tandry_master_apply(body)) {
    tandry_set_current_user("");
    tandry_set_target_user("");
  }
  instance_destroy(id.value());
}

void o_tandry_user_loader::on_create() {
  load_id = async_manager_load(tandry_get_user_filename(TANDRY_CURRENT_USER), true);
}

void o_tandry_user_loader::on_step() {
  std::string body;
  if (real(load_id) >= 0 && !finished_body(tandry_read_string_async(load_id), body)) return;
  if (!tandry_user_file_apply(body)) {
    TELEMETRY_BATCHES = struct_create();
    TANDRY_STAT_CHANGES = struct_create();
  }
  instance_destroy(id.value());
}

}  // namespace skirmada
