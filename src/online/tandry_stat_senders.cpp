/*
 * Turns statistic changes into PATCH requests and folds the answers back into the pending map and
 * the metadata cache. The batch sender composes and sends everything in on_create, noting which
 * item keys went out per crate; on_step then polls the requests, applies each answer once and
 * saves the user file when none is left open. The single-stat sender is created blank and filled
 * in by tandry_storage_send_single_stat, which also starts its request. Both measure their
 * cool-downs with named timestamps, recorded at sending for a batch but after a successful answer
 * for a single stat.
 */
#include "src/online/tandry_stat_senders.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_stat_changes.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

using namespace engine;

namespace {

// Most item updates one batch request carries.
constexpr int64_t kBatchLimit = 32;

// Ends in a slash so that callers can append an item id or "@batch/stats": crate "c1" gives
// "/api/storage/crates/c1/items/".
std::string items_path(const Value& crate) { return tandry_storage_crate_items_url(crate) + "/"; }

bool is_empty_record(const Value& v) { return !is_struct(v) || struct_names_count(v) == 0; }

// Fewer than the minutes since the named timestamp (never recorded counts as long ago),
// compared with the engine's tolerance.
bool too_soon(const Value& key, double minutes) {
  // For a cool-down of 1 minute, 0.4 minutes passed leaves 0.6 and is too soon; 0.999995 passed
  // leaves 0.000005, within the tolerance, and is not.
  return minutes - tandry_timestamp_get_minutes_passed(key) > 0.00001;
}

}  // namespace

// The result refers to the pending structs themselves, so it is meant to be turned into text, not
// edited. A kind is copied when its struct exists, even an empty one: an item recorded with just a
// change of +2 also carries an empty "setStats" and "submitRecords".
Value _tandry_stat_changes_to_web_struct(const Value& crate, const Value& item_key) {
  const Value out = struct_create();
  if (!is_struct(TANDRY_STAT_CHANGES)) return out;
  const Value per_crate = struct_get(TANDRY_STAT_CHANGES, string(crate));
  const Value pending = is_struct(per_crate) ? struct_get(per_crate, string(item_key)) : Value();
  if (!is_struct(pending)) return out;
  if (struct_exists(pending, "stat_set")) struct_set(out, "setStats", pending["stat_set"]);
  if (struct_exists(pending, "stats")) struct_set(out, "changeStats", pending["stats"]);
  if (struct_exists(pending, "records")) struct_set(out, "submitRecords", pending["records"]);
  if (struct_names_count(out) == 0) return out;
  const std::string key = string(item_key);
  if (!key.empty() && key[0] == '*') {
    struct_set(out, "name", key.substr(1));
  } else {
    struct_set(out, "itemId", key);
  }
  return out;
}

// --- The batch sender ------------------------------------------------------------------------

void o_tandry_stat_sender::on_create() {
  o_tandry_http_object::on_create();
  echo("Preparing to send Tandry stats.");
  stats_http_ids = struct_create();
  stats_sent = struct_create();
  stats_updated = struct_create();
  kill_timer = 0;
  status = TANDRY_STATUS_WORKING;
  sent_for_user = string(TANDRY_CURRENT_USER);
  // The key holds the user, so one user's cool-down does not hold back another's.
  // tandry_storage_send_cached_stats builds the same key to clear it, and the two must stay alike.
  timestamp_key = sent_for_user + "stats";
  if (too_soon(timestamp_key, 1)) {
    echo("Not sending stats. TOO SOON!");
    // Leaves the timestamp untouched, so a refused attempt does not lengthen the wait.
    instance_destroy(id.value());
    return;
  }
  if (is_empty_record(TANDRY_STAT_CHANGES)) {
    echo("Stat sender had no stats to send.");
    instance_destroy(id.value());
    return;
  }
  const Value crates = struct_get_names(TANDRY_STAT_CHANGES);
  for (int64_t c = 0; c < static_cast<int64_t>(array_length(crates)); ++c) {
    const Value crate = crates.at(c);
    const Value sent = array_create(0);
    // The array goes into stats_sent while still empty; the pushes below must reach this same
    // array, because error positions in the answer are looked up in it later.
    struct_set(stats_sent, string(crate), sent);
    const Value updates = array_create(0);
    const Value per_crate = struct_get(TANDRY_STAT_CHANGES, string(crate));
    const Value keys = is_struct(per_crate) ? struct_get_names(per_crate) : array_create(0);
    // Keys beyond the limit stay pending for a later send.
    for (int64_t k = 0; k < static_cast<int64_t>(array_length(keys)) &&
                        static_cast<int64_t>(array_length(updates)) < kBatchLimit;
         ++k) {
      // Only reads the pending map. The changes stay there until an answer names the item, so a
      // request that gets lost takes none of them with it.
      const Value update = _tandry_stat_changes_to_web_struct(crate, keys.at(k));
      // A skipped key enters neither array, so position n in `sent` names the item at position n
      // in `updates`.
      if (is_empty_record(update)) continue;
      array_push(updates, update);
      array_push(sent, keys.at(k));
    }
    const std::string body = json_stringify(struct_create({{"updates", updates}}));
    // Sent even when no item gave an update.
    struct_set(stats_http_ids, string(crate),
               tandry_http_request(items_path(crate) + "@batch/stats", TANDRY_CURRENT_USER, "PATCH",
                                   "application/json", body));
  }
  // The cool-down runs from the sending, whatever the answers.
  tandry_timestamp_record(timestamp_key);
}

namespace {

// Applies one crate's batch answer: confirmed items lose their pending changes and have their
// cached record refreshed (keeping our file_hash and etag); refused ones are dropped.
void apply_batch_answer(o_tandry_stat_sender& sender, const Value& crate,
                        const HTTPResponse& answer) {
  // An answer of another type, such as an HTML error page, changes nothing here, and the crate's
  // items stay pending.
  if (string(answer.content_type) != "application/json") return;
  const Value body = answer.body;
  if (!sender.stats_updated[string(crate)].is_array()) {
    struct_set(sender.stats_updated, string(crate), array_create(0));
  }
  const Value updated = struct_get(sender.stats_updated, string(crate));
  if (can_echo()) {
    echo("Stat sending response from server:");
    echo(body.is_undefined() ? std::string() : json_stringify(body));
  }
  if (!is_struct(body) || struct_names_count(body) == 0) return;
  // The pending changes in memory are the current user's; those of the user the batch went out
  // for stay in that user's file until the next send.
  const bool same_user = sender.sent_for_user == string(TANDRY_CURRENT_USER);
  const Value data = body["data"];
  if (data.is_array()) {
    int changed = 0;
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(data)); ++i) {
      const Value item = data.at(i);
      if (!is_struct(item)) continue;
      const Value iid = item["itemId"];
      if (same_user) {
        if (struct_exists(item, "name") && item["name"].is_string()) {
          // An item sent by name has its changes pending under "*" and that name, while the answer
          // also gives its real id. Both keys are cleared, or the changes under the name would be
          // sent again.
          tandry_storage_nuke_stats(crate, "*" + item["name"].str());
        }
        tandry_storage_nuke_stats(crate, iid);
      }
      // From here on the current user does not matter: the confirmed id and the cached metadata
      // are updated even when the pending map was left alone.
      array_push(updated, iid);
      const Value cached = tandry_storage_get_item_metadata(crate, iid);
      // Caching replaces the old record and would carry over only file_hash of these two by
      // itself, so without this copy the etag of the stored body would be lost.
      for (const char* key : {"file_hash", "etag"}) {
        if (struct_exists(cached, key)) struct_set(item, key, struct_get(cached, key));
      }
      // Saving is switched off per item because the one save after the loop covers them; a full
      // batch of 32 could otherwise write the same file 32 times.
      if (tandry_storage_cache_item_metadata(crate, iid, item, false)) ++changed;
    }
    if (changed > 0) tandry_storage_save_metadata_cache(crate);
  }
  const Value errors = body["errors"];
  if (errors.is_array() && same_user) {
    const Value sent = struct_get(sender.stats_sent, string(crate));
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(errors)); ++i) {
      // The service reports positions, not ids: with keys a, b and c sent, the number 1 stands for
      // b.
      const Value at = errors.at(i);
      if (!at.is_numeric() || !sent.is_array() || real(at) < 0 ||
          real(at) >= static_cast<double>(array_length(sent))) {
        continue;  // a position outside what was sent names no item
      }
      const Value key = sent.at(static_cast<int64_t>(real(at)));
      echo("Got an error for item id", key);
      // Left in the map, a refused change would go out again with a later batch.
      tandry_storage_nuke_stats(crate, key);
    }
  }
}

}  // namespace

void o_tandry_stat_sender::on_step() {
  if (status != TANDRY_STATUS_WORKING) {
    tandry_run_kill_timer();
    return;
  }
  // Without this check the loop below would find no open request and report success.
  if (is_empty_record(stats_http_ids)) {
    tandry_object_set_failure(900);
    return;
  }
  bool all_done = true;
  const Value crates = struct_get_names(stats_http_ids);
  for (int64_t c = 0; c < static_cast<int64_t>(array_length(crates)); ++c) {
    const std::string crate = string(crates.at(c));
    const Value request = struct_get(stats_http_ids, crate);
    // Besides a handled request, this passes over one that could not be started, whose id is -1
    // from the beginning; that crate's changes stay pending.
    if (request == Value(-1)) continue;
    // Cleared even if the request ends in this very step, so the sender finishes one step after
    // the last answer was handled.
    all_done = false;
    if (http_request_succeeded(request)) {
      echo("Stat HTTP request success for HTTP ID", request);
      const Value response = http_parse_response(request);
      if (const auto* answer = struct_cast<HTTPResponse>(response)) {
        apply_batch_answer(*this, crate, *answer);
      }
      // Marked as handled even when the response could not be read as an HTTPResponse, so an
      // answer is never applied twice and the sender cannot wait on it for ever.
      struct_set(stats_http_ids, crate, -1);
    } else if (http_request_failed(request)) {
      // The crate's changes stay pending for a later send.
      echo(" HTTP request failed.");
      struct_set(stats_http_ids, crate, -1);
    }
  }
  if (all_done) {
    echo("All crate requests finished.");
    // The answers changed the pending map in memory only; this single save brings the user's file
    // in line. The status that follows means that the requests have ended, not that each was
    // accepted.
    tandry_save_user();
    status = TANDRY_STATUS_SUCCEEDED;
  }
}

Value tandry_storage_send_cached_stats(const Value& force) {
  if (!force.is_undefined() && static_cast<bool>(force)) {
    // Has to come before the instance is created, because on_create checks the timestamp at once.
    tandry_timestamp_delete(string(TANDRY_CURRENT_USER) + "stats");
  }
  return instance_create_depth(0, 0, 0, o_tandry_stat_sender_object());
}

// --- Direct sends ----------------------------------------------------------------------------

double tandry_storage_send_stats(const Value& crate, const Value& item_id, Args triples) {
  // These triples never enter TANDRY_STAT_CHANGES, so a send that fails is not picked up by a
  // later batch; the caller has to repeat it.
  if (!is_online()) return -1;
  const Value changes = struct_create(), records = struct_create();
  // A later triple of the same name replaces the earlier one.
  for (size_t i = 0; i + 3 <= triples.size(); i += 3) {
    const std::string name = string(triples[i + 1]);
    // Nothing is added up here: "stats", "wins", 1 followed by "stats", "wins", 2 sends 2, where
    // recording the same triples would leave 3 pending.
    struct_set(string(triples[i]) == "records" ? records : changes, name, triples[i + 2]);
  }
  const std::string body =
      json_stringify(struct_create({{"changeStats", changes}, {"submitRecords", records}}));
  return tandry_http_request(items_path(crate) + string(item_id) + "/stats", TANDRY_CURRENT_USER,
                             "PATCH", "application/json", body);
}

// --- The single-stat sender ------------------------------------------------------------------

void o_tandry_single_stat_sender::on_create() {
  o_tandry_http_object::on_create();
  the_crate_id = "";
  the_item_id = "";
  the_stat_name = "";
  timestamp_key = "";
  // Means that no request exists, which on_step treats as a failure. Whoever creates the sender
  // must therefore store a request id before its next step.
  stat_send_http_id = -1;
  cooldown = 0;
  stat_type_sent = "stats";
  stat_value_sent = 0;
  stat_value_received = 0;
  status = TANDRY_STATUS_WORKING;
}

void o_tandry_single_stat_sender::on_step() {
  if (status != TANDRY_STATUS_WORKING) {
    tandry_run_kill_timer();
    return;
  }
  // Nothing was sent (the client is out of date or its web functions are off): like every
  // other request object without a request, this one fails rather than waiting for ever.
  if (stat_send_http_id == Value(-1)) {
    tandry_object_set_failure(904);
    return;
  }
  if (http_request_succeeded(stat_send_http_id)) {
    const Value response = http_parse_response(stat_send_http_id);
    const auto* answer = struct_cast<HTTPResponse>(response);
    // The 0 for a missing answer is never judged as a code, since the check below returns first.
    const double code = answer ? real(answer->http_code) : 0;
    // The type is checked before the code, so a 500 with an HTML page ends as 901 and a 500 with
    // JSON as 902.
    if (!answer || string(answer->content_type) != "application/json") {
      tandry_object_set_failure(901);
      return;
    }
    if (code < 200 || code > 299) {
      tandry_object_set_failure(902);
      return;
    }
    const Value data = is_struct(answer->body) ? answer->body["data"] : Value();
    // A missing or null "data" counts as 0; anything else is kept as the service sent it.
    stat_value_received =
        data.is_undefined() || (data.is_ptr() && data == pointer_null) ? Value(0) : data;
    echo("Stat value received:", stat_value_received);
    const Value record = tandry_storage_get_item_metadata(the_crate_id, the_item_id);
    // The metadata lookup gives a new empty struct for an unknown item, so the value is written
    // only where a "stats" record already exists.
    if (!is_empty_record(record) && is_struct(record["stats"])) {
      struct_set(record["stats"], string(the_stat_name), stat_value_received);
    }
    tandry_storage_cache_item_metadata(the_crate_id, the_item_id, record);
    // The stat's cool-down starts only with a successful send.
    tandry_timestamp_record(timestamp_key);
    status = TANDRY_STATUS_SUCCEEDED;
  } else if (http_request_failed(stat_send_http_id)) {
    tandry_object_set_failure(903);
  }
}

Value tandry_storage_send_single_stat(const Value& crate, const Value& item_id,
                                      const Value& stat_name, const Value& kind, const Value& value,
                                      const Value& permissions_override,
                                      const Value& cooldown_minutes) {
  // Created before the cool-down check, which uses the key stored on the sender, so a refusal has
  // to destroy the instance again.
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_single_stat_sender_object());
  auto* sender = instance_get<o_tandry_single_stat_sender>(inst);
  if (!sender) return Value(-4);
  sender->the_crate_id = crate;
  sender->the_item_id = item_id;
  sender->the_stat_name = stat_name;
  sender->stat_type_sent = kind;
  sender->stat_value_sent = value;
  echo("Preparing to send Tandry single stat:", crate, item_id, stat_name, kind, value);
  // Every send names its stat's timestamp, so a send without a cool-down still starts one for
  // a later send that has one.
  sender->timestamp_key =
      "singlestat_" + string(crate) + "_" + string(item_id) + "_" + string(stat_name);
  if (!cooldown_minutes.is_undefined()) {
    sender->cooldown = cooldown_minutes;
    // With a cool-down of 5 minutes and the last success 2 minutes ago, 3 remain and the send is
    // refused. A cool-down that is no number is stored but not enforced.
    if (cooldown_minutes.is_numeric() && too_soon(sender->timestamp_key, real(cooldown_minutes))) {
      echo("Cooldown is not ready yet for single stat sender.");
      instance_destroy(inst);
      return Value(-4);
    }
  }
  std::string path = items_path(crate) + string(item_id) + "/stats/" + string(stat_name);
  if (!permissions_override.is_undefined() && static_cast<bool>(permissions_override)) {
    path += "?permissionsOverride=true";
  }
  // The kind must be "stats" or "stat_set"; with any other the body stays empty.
  const Value body = struct_create();
  if (string(kind) == "stats") {
    struct_set(body, "changeStat", value);
  } else if (string(kind) == "stat_set") {
    struct_set(body, "setStat", value);
  }
  sender->stat_send_http_id = tandry_http_request(path, TANDRY_CURRENT_USER, "PATCH",
                                                  "application/json", json_stringify(body));
  return inst;
}

// --- Registration ----------------------------------------------------------------------------

Value o_tandry_single_stat_sender_object() { return object_of<o_tandry_single_stat_sender>(); }
Value o_tandry_stat_sender_object() { return object_of<o_tandry_stat_sender>(); }

// Belongs before the creation of either sender, whose objects the two functions above look up by
// type.
void tandry_stat_senders_register() {
  using S = o_tandry_single_stat_sender;
  object_register<S, o_tandry_http_object>(
      "o_tandry_single_stat_sender",
      {.persistent = true,
       .vars = {ENGINE_VAR(S, the_crate_id), ENGINE_VAR(S, the_item_id),
                ENGINE_VAR(S, the_stat_name), ENGINE_VAR(S, timestamp_key),
                ENGINE_VAR(S, stat_send_http_id), ENGINE_VAR(S, cooldown),
                ENGINE_VAR(S, stat_type_sent), ENGINE_VAR(S, stat_value_sent),
                ENGINE_VAR(S, stat_value_received)}});
  using B = o_tandry_stat_sender;
  object_register<B, o_tandry_http_object>(
      "o_tandry_stat_sender",
      {.persistent = true,
       .vars = {ENGINE_VAR(B, stats_http_ids), ENGINE_VAR(B, stats_sent),
                ENGINE_VAR(B, stats_updated), ENGINE_VAR(B, timestamp_key)}});
}

}  // namespace skirmada
