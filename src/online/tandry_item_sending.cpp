#include "src/online/tandry_item_sending.h"
#include "src/online/http_answer_max.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/core/buffers/buffer_utils.h"
#include "src/core/data/json_helpers.h"
#include "src/core/lists/exists.h"
#include "src/core/log/echo.h"
#include "src/online/http_query_string.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_hash.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

using namespace engine;

namespace {

Value list_or_array(const Value& v) {
  if (v.is_array()) return v;
  if (v.is_numeric() && real(v) >= 0 && ds_exists(v, ds_type_list)) {
    Value out = array_create(0);
    for (double i = 0; i < ds_list_size(v); ++i) array_push(out, ds_list_find_value(v, i));
    return out;
  }
  return undefined;
}

Value struct_or_json(const Value& v) {
  if (v.is_string() && !v.str().empty()) return json_parse_safe(v.str());
  if (is_struct(v)) return v;
  return undefined;
}

bool absent(const Value& v) { return !exists(v); }

// Removes undefined and null fields, descending into nested structs.
void remove_absent(const Value& record) {
  const Value names = struct_get_names(record);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const std::string name = string(names.at(i));
    const Value v = struct_get(record, name);
    if (absent(v)) {
      struct_remove(record, name);
    } else if (is_struct(v)) {
      remove_absent(v);
    }
  }
}

Value or_default(const Value& v, const Value& fallback) { return v.is_undefined() ? fallback : v; }

}  // namespace

Value tandry_storage_create_item_parameters(const Value& tags_in, const Value& collaborators_in,
                                            const Value& map_in, const Value& note_in,
                                            const Value& stats_in, const Value& records_in,
                                            const Value& name_in) {
  const Value tags = or_default(tags_in, -1), collaborators = or_default(collaborators_in, -1);
  const Value map = or_default(map_in, ""), note = or_default(note_in, "");
  const Value stats = or_default(stats_in, ""), records = or_default(records_in, "");
  const Value name = or_default(name_in, "");
  const bool name_ok = name.is_string() && !name.str().empty();
  const bool note_ok =
      note.is_string() && !note.str().empty() && string_byte_length(note.str()) < 256;
  Value record = struct_create({{"tags", list_or_array(tags)},
                                {"collaborators", list_or_array(collaborators)},
                                {"name", name_ok ? name : Value()},
                                {"note", note_ok ? note : Value()},
                                {"map", struct_or_json(map)},
                                {"setStats", struct_or_json(stats)},
                                {"setRecords", struct_or_json(records)}});
  remove_absent(record);
  return record;
}

std::string tandry_storage_item_parameters_header(const Value& parameters) {
  return base64_encode(json_stringify(parameters));
}

namespace {

// A new buffer of the contents that the request object owns: a text's bytes at position 0, or
// a copy of the caller's buffer with its size, bytes and read position.
double request_body(const Value& contents) {
  if (contents.is_string()) return string_to_buffer(contents.str());
  const double copy = buffer_duplicate(contents);
  buffer_seek(copy, buffer_seek_start, buffer_tell(real(contents)));
  return copy;
}

std::string items_path(const Value& crate_id) { return tandry_storage_crate_items_url(crate_id); }

// Whether the item's cool-down refuses a change now; sets the key on the object either way.
bool refused_by_cooldown(Value& timestamp_key, const Value& minutes, const Value& crate,
                         const Value& user, const Value& item_id) {
  if (!minutes.is_numeric() || real(minutes) <= 0) return false;
  timestamp_key = tandry_storage_item_cooldown_key(crate, user, item_id);
  // Compared with the engine's tolerance: five minutes of day fractions may read 4.9999999.
  if (real(minutes) - tandry_timestamp_get_minutes_passed(timestamp_key) > 0.00001) {
    echo("Too soon to update item. Wait for cooldown to pass.");
    return true;
  }
  return false;
}

}  // namespace

Value tandry_storage_send_item_creation(const Value& crate_id, const Value& user_in,
                                        const Value& contents, const Value& item_tags,
                                        const Value& item_collaborators, const Value& item_map,
                                        const Value& item_note, const Value& item_set_stats,
                                        const Value& item_set_records, const Value& item_name,
                                        const Value& content_type_in, const Value& callback) {
  const Value user_id = or_default(user_in, TANDRY_CURRENT_USER);
  const Value content_type = or_default(content_type_in, "application/octet-stream");
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_creator_object());
  auto* creator = instance_get<o_tandry_item_creator>(inst);
  if (!creator) return undefined;
  creator->sync_crate_id = crate_id;
  creator->sync_user_id = user_id;
  creator->created_item_contents = request_body(contents);
  creator->callback = callback;
  const Value parameters =
      tandry_storage_create_item_parameters(item_tags, item_collaborators, item_map, item_note,
                                            item_set_stats, item_set_records, item_name);
  echo("Full header for creation:", json_stringify(parameters));
  creator->http_id = tandry_http_request(
      items_path(crate_id), user_id, "POST", content_type, creator->created_item_contents, "",
      array_of({"tandry-item-parameters", tandry_storage_item_parameters_header(parameters)}),
      undefined, kHttpAnswerMaxItemRecord);
  return inst;
}

Value tandry_storage_send_item_update(const Value& crate_id, const Value& user_in,
                                      const Value& item, const Value& contents,
                                      const Value& cooldown_in, const Value& force_in,
                                      const Value& item_tags, const Value& item_collaborators,
                                      const Value& item_map, const Value& item_note,
                                      const Value& permissions_override,
                                      const Value& content_type_in, const Value& upsert,
                                      const Value& callback) {
  const Value user_id = or_default(user_in, TANDRY_CURRENT_USER);
  const Value cooldown_minutes = or_default(cooldown_in, 0);
  const bool should_force = static_cast<bool>(or_default(force_in, false));
  const Value content_type = or_default(content_type_in, "application/octet-stream");
  if (!is_online()) return Value(-4);
  if (contents.is_undefined() || contents == Value(-1)) return Value(-4);
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_updater_object());
  auto* updater = instance_get<o_tandry_item_updater>(inst);
  if (!updater) return Value(-4);
  const std::string item_id = tandry_storage_get_item_iid_by_name(crate_id, item);
  updater->sync_crate_id = crate_id;
  updater->sync_user_id = user_id;
  updater->sync_tandry_item_id = item_id;
  updater->item_contents = request_body(contents);
  updater->cooldown_minutes = cooldown_minutes;
  updater->should_force = should_force;
  updater->callback = callback;
  updater->old_etag =
      should_force ? std::string("*") : tandry_storage_get_item_etag(crate_id, item_id);
  const Value parameters =
      tandry_storage_create_item_parameters(item_tags, item_collaborators, item_map, item_note);
  echo("Preparing to send item update:", crate_id, ":", item_id, "with etag", updater->old_etag);
  if (refused_by_cooldown(updater->timestamp_key, cooldown_minutes, crate_id, user_id, item_id)) {
    updater->status = Value::int64(10);
    return inst;
  }
  const Value query = struct_create(
      {{"permissionsOverride",
        static_cast<bool>(or_default(permissions_override, false)) ? Value("true") : Value()},
       {"upsert", static_cast<bool>(or_default(upsert, false)) ? Value("true") : Value()}});
  const std::string path =
      items_path(crate_id) + "/" + item_id + "?" + struct_to_query_parameters(query);
  if (!should_force) {
    const Value record = tandry_storage_get_item_metadata(crate_id, item_id);
    bool failed = false;
    with(inst, [&] {
      if (struct_names_count(record) == 0) {
        tandry_object_set_failure(908);
        failed = true;
      } else if (!struct_exists(record, "file_hash")) {
        tandry_object_set_failure(907);
        failed = true;
      }
    });
    if (failed) return inst;
    if (string(record["file_hash"]) == tandry_make_buffer_hash(updater->item_contents)) {
      updater->status = Value::int64(7);
      echo("   This file has not changed. Aborting update!");
      return inst;
    }
  }
  updater->update_http_id =
      tandry_http_request(path, user_id, "PUT", content_type, updater->item_contents, "",
                          array_of({"If-Match", updater->old_etag, "tandry-item-parameters",
                                    tandry_storage_item_parameters_header(parameters)}),
                          undefined, kHttpAnswerMaxItemRecord);
  updater->status = Value::int64(9);
  return inst;
}

Value tandry_storage_send_item_metadata_update(const Value& crate_id, const Value& user_in,
                                               const Value& item_id, const Value& cooldown_minutes,
                                               const Value& item_tags,
                                               const Value& item_collaborators,
                                               const Value& item_map, const Value& item_note,
                                               const Value& permissions_override,
                                               const Value& callback) {
  const Value user_id = or_default(user_in, TANDRY_CURRENT_USER);
  if (!is_online()) return Value(-4);
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_item_metadata_updater_object());
  auto* updater = instance_get<o_tandry_item_metadata_updater>(inst);
  if (!updater) return Value(-4);
  updater->sync_crate_id = crate_id;
  updater->sync_user_id = user_id;
  updater->sync_tandry_item_id = item_id;
  updater->cooldown_minutes = cooldown_minutes.is_numeric() ? cooldown_minutes : Value(0);
  updater->callback = callback;
  const Value parameters =
      tandry_storage_create_item_parameters(item_tags, item_collaborators, item_map, item_note);
  const std::string body = json_stringify(parameters);
  echo("Preparing to send item metadata update:", crate_id, ":", item_id, "...", body);
  if (refused_by_cooldown(updater->timestamp_key, cooldown_minutes, crate_id, user_id, item_id)) {
    updater->status = Value::int64(10);
    return inst;
  }
  std::string path = items_path(crate_id) + "/" + string(item_id) + "/metadata";
  if (static_cast<bool>(or_default(permissions_override, false))) {
    path += "?permissionsOverride=true";
  }
  updater->update_http_id = tandry_http_request(path, user_id, "PUT", "application/json", body, "",
                                                undefined, undefined, kHttpAnswerMaxItemRecord);
  updater->status = Value::int64(9);
  return inst;
}

}  // namespace skirmada
