/*
 * Asks the service for display names and feeds them into the alias cache.
 * tandry_send_alias_request creates a retriever and gives it a context and a request id; from
 * there the step handler takes over. While working it polls the request and collects the records
 * that carry an alias, on a later step it runs their waiting callbacks and caches them, and after
 * success or failure it runs the kill timer. Anonymous users get a generated name as soon as the
 * answer is read and skip the second stage. Waiting callbacks are kept in TANDRY_ALIAS_CALLBACKS
 * by context, then by user id.
 */
#include "src/online/o_tandry_alias_retriever.h"

#include <algorithm>
#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/core/patterns/event_emitter.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_random_aliases.h"

namespace skirmada {

using namespace engine;

namespace {

// Ids beyond this are not requested by the same call: of 70 ids, the first 64 are sent.
constexpr int64_t kMostIdsPerRequest = 64;

// Present and not null.
bool present(const Value& record, std::string_view key) {
  // Anything that is not a struct counts as lacking the key, so callers can probe odd records of
  // an answer without checking them first.
  if (!is_struct(record) || !struct_exists(record, key)) return false;
  const Value v = struct_get(record, key);
  // An absent value can take two forms, undefined and the null pointer, and both are ruled out
  // here.
  return !v.is_undefined() && !(v.is_ptr() && v == pointer_null);
}

Value field_or_undefined(const Value& record, std::string_view key) {
  return present(record, key) ? struct_get(record, key) : Value();
}

}  // namespace

void o_tandry_alias_retriever::on_create() {
  o_tandry_http_object::on_create();
  context = "";
  retrieved_aliases = array_create(0);
  alias_emitter = Value(struct_new<EventEmitter>());
}

void o_tandry_alias_retriever::tandry_alias_retriever_perform_callbacks(
    const Value& alias, const Value& user_id, const Value& alias_context) {
  if (!is_struct(TANDRY_ALIAS_CALLBACKS)) return;
  const Value per_user = struct_get(TANDRY_ALIAS_CALLBACKS, string(alias_context));
  if (!is_struct(per_user)) return;
  const Value callbacks = struct_get(per_user, string(user_id));
  if (!callbacks.is_array()) return;
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(callbacks)); ++i) {
    const Value callback = callbacks.at(i);
    if (callback.is_method()) callback(alias, user_id, alias_context);
  }
  // Dropped once the loop is done, so a second record for the same user in this context finds
  // nothing left to call.
  struct_remove(per_user, string(user_id));
}

void o_tandry_alias_retriever::on_step() {
  if (status == TANDRY_STATUS_WORKING) {
    // A request the request layer refused to send never answers: the retriever stays idle.
    if (http_id == Value(-1)) return;
    if (http_request_succeeded(http_id)) {
      const Value response = http_parse_response(http_id);
      const auto* answer = struct_cast<HTTPResponse>(response);
      // The comparison is exact: a content_type with anything after application/json, such as a
      // charset, also ends in failure 901.
      if (!answer || !answer->content_type.is_string() ||
          string(answer->content_type) != "application/json") {
        echo("Got the wrong content type back.");
        tandry_object_set_failure(901);
        return;
      }
      if (can_echo()) echo("Aliases retrieved:", answer->body);
      // A missing or malformed list is treated as empty, so the retriever still runs through to
      // success, just without names to cache.
      const Value data_field = field_or_undefined(answer->body, "data");
      const Value data = data_field.is_array() ? data_field : array_create(0);
      bool save = false;
      for (int64_t i = 0; i < static_cast<int64_t>(array_length(data)); ++i) {
        const Value record = data.at(i);
        const Value user_id = field_or_undefined(record, "userId");
        // An alias takes precedence over the anonymous entry, and a record with neither is passed
        // over.
        if (present(record, "alias")) {
          array_push(retrieved_aliases, variable_clone(record));
          if (can_echo()) echo(user_id, ":", struct_get(record, "alias"));
        } else if (present(record, "anonymous")) {
          if (can_echo()) {
            echo("User", user_id, "is anonymous. Generating a random alias for them.");
          }
          tandry_alias_cache(user_id, context, Value(tandry_generate_random_alias()), "", false,
                             false, 0);
          save = true;
        }
      }
      // One save after the loop covers all the generated names, instead of one save per user.
      if (save) tandry_save_master();
      status = TANDRY_STATUS_PROCESSING;
      return;
    }
    if (http_request_failed(http_id)) {
      tandry_object_set_failure(903);
      echo("Failed to retrieve usernames.");
    }
    return;
  }
  if (status == TANDRY_STATUS_PROCESSING) {
    // Runs backwards because each record is deleted once handled, and deleting entry i would shift
    // the later ones. Three records are handled as 2, 1, 0.
    for (int64_t i = static_cast<int64_t>(array_length(retrieved_aliases)) - 1; i >= 0; --i) {
      const Value record = retrieved_aliases.at(i);
      const Value alias = struct_get(record, "alias");
      const Value user_id = field_or_undefined(record, "userId");
      // Callbacks run before the name is cached, so they should use the alias passed to them and
      // not look it up in the cache.
      tandry_alias_retriever_perform_callbacks(alias, user_id, context);
      echo("Caching alias for context", context, ":", record);
      tandry_alias_cache(user_id, context, alias, field_or_undefined(record, "avatarId"),
                         field_or_undefined(record, "whitelisted"),
                         field_or_undefined(record, "suspended"),
                         field_or_undefined(record, "reports"));
      array_delete(retrieved_aliases, i, 1);
    }
    // Emitted after the loop, so that listeners find the whole batch in the cache; an empty answer
    // is announced as well.
    if (auto* emitter = struct_cast<EventEmitter>(alias_emitter)) emitter->emit("aliases_updated");
    status = TANDRY_STATUS_SUCCEEDED;
    tandry_save_master();
    return;
  }
  if (status == TANDRY_STATUS_FAILED) {
    tandry_run_kill_timer("Tandry alias retriever failed.");
  } else if (status == TANDRY_STATUS_SUCCEEDED) {
    tandry_run_kill_timer("Tandry alias retriever succeeded.");
  }
}

Value tandry_send_alias_request(const Value& user_ids_in, const Value& context) {
  const Value user_ids = user_ids_in.is_array() ? user_ids_in : array_of({user_ids_in});
  // Checked before anything is created, so that no retriever is left idle when there is nothing to
  // ask or no connection.
  if (array_length(user_ids) == 0 || !is_online()) return noone;
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_alias_retriever_object());
  auto* r = instance_get<o_tandry_alias_retriever>(inst);
  if (!r) return noone;
  echo("Spawning alias retriever.");
  // Assigned after creation, because on_create resets the context.
  r->context = context;
  std::string ids;
  const int64_t count =
      std::min<int64_t>(static_cast<int64_t>(array_length(user_ids)), kMostIdsPerRequest);
  // The commas are added unescaped as separators: ids 7, 8 and 9 give userIds=7,8,9.
  for (int64_t i = 0; i < count; ++i) {
    if (i > 0) ids += ',';
    // Ids and the context come from outside (service answers, the cache): escaped, so that they
    // stay values of this one path and query.
    ids += uri_encode(user_ids.at(i));
  }
  const std::string path = "/api/aliases/contexts/" + uri_encode(context) + "/users?userIds=" + ids;
  r->http_id = tandry_http_request(Value(path));
  return inst;
}

Value tandry_send_alias_request_all() {
  echo("Sending full alias request.");
  Value out = array_create(0);
  if (!is_struct(TANDRY_ALIASES_TO_GET)) return out;
  for (const std::string& context : struct_get_names_list(TANDRY_ALIASES_TO_GET)) {
    // A context that sent nothing still adds its noone, so the results line up with the queue's
    // keys. The queue itself is not emptied here.
    array_push(
        out, tandry_send_alias_request(struct_get(TANDRY_ALIASES_TO_GET, context), Value(context)));
  }
  return out;
}

Value o_tandry_alias_retriever_object() { return object_of<o_tandry_alias_retriever>(); }

void o_tandry_alias_retriever_register() {
  using R = o_tandry_alias_retriever;
  // Persistent, so that a room change does not end a retriever whose request is still out.
  object_register<R, o_tandry_http_object>(
      "o_tandry_alias_retriever",
      {.persistent = true,
       .vars = {ENGINE_VAR(R, context), ENGINE_VAR(R, retrieved_aliases),
                ENGINE_VAR(R, alias_emitter)}});
}

}  // namespace skirmada
