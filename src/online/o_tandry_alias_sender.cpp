#include "src/online/o_tandry_alias_sender.h"

#include <string>

#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "src/core/log/echo.h"
#include "src/online/http_queries.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_http_request.h"

namespace skirmada {

using namespace engine;

namespace {

bool empty_text(const Value& v) { return v.is_undefined() || (v.is_string() && v.str().empty()); }

Value text_or_empty(const Value& record, std::string_view key) {
  if (!is_struct(record) || !struct_exists(record, key)) return "";
  const Value v = struct_get(record, key);
  return v.is_undefined() || (v.is_ptr() && v == pointer_null) ? Value("") : v;
}

}  // namespace

void o_tandry_alias_sender::on_create() {
  o_tandry_http_object::on_create();
  alias_to_send = "";
  context_to_send = "";
  avatar_to_send = "";
}

void o_tandry_alias_sender::on_step() {
  if (status == TANDRY_STATUS_WORKING) {
    if (http_id == Value(-1)) {
      tandry_object_set_failure(904);
      return;
    }
    if (http_request_succeeded(http_id)) {
      const Value response = http_parse_response(http_id);
      const auto* answer = struct_cast<HTTPResponse>(response);
      const double code = answer ? real(answer->http_code) : 0;
      if (code == 409) {
        echo("Alias cannot be changed.");
        tandry_object_set_failure(409);
      } else if (code == 423) {
        echo("Alias change is cooling down.");
        tandry_object_set_failure(423);
      } else if (code >= 200 && code <= 300) {
        if (!answer->content_type.is_string() ||
            string(answer->content_type) != "application/json") {
          tandry_object_set_failure(901);
          return;
        }
        echo("Successfully received output from alias server send:");
        echo(answer->body);
        const Value data = is_struct(answer->body) ? struct_get(answer->body, "data") : Value();
        if (!is_struct(data)) {
          tandry_object_set_failure(900);
          return;
        }
        if (text_or_empty(data, "userId") == TANDRY_CURRENT_USER &&
            text_or_empty(data, "context") == context_to_send) {
          tandry_alias_cache(TANDRY_CURRENT_USER, context_to_send, alias_to_send, avatar_to_send);
          status = TANDRY_STATUS_SUCCEEDED;
        } else {
          tandry_object_set_failure(900);
        }
      } else {
        tandry_object_set_failure(902);
      }
      return;
    }
    if (http_request_failed(http_id)) tandry_object_set_failure(903);
    return;
  }
  if (status == TANDRY_STATUS_SUCCEEDED) {
    tandry_run_kill_timer("Alias sender succeeded.");
  } else if (status == TANDRY_STATUS_FAILED) {
    tandry_run_kill_timer("Alias sender failed.");
  }
}

Value tandry_send_alias_set(const Value& context, const Value& alias_in, const Value& avatar_in,
                            const Value& cannot_update, const Value& game_safe_in) {
  const Value alias = alias_in.is_undefined() ? Value("") : alias_in;
  const Value avatar = avatar_in.is_undefined() ? Value("") : avatar_in;
  const bool game_safe = game_safe_in.is_undefined() || static_cast<bool>(game_safe_in);
  if (!is_online()) {
    tandry_handle_offline_status();
    return noone;
  }
  if ((empty_text(alias) && empty_text(avatar)) || empty_text(context)) return noone;
  const Value inst = instance_create_depth(0, 0, 0, o_tandry_alias_sender_object());
  auto* s = instance_get<o_tandry_alias_sender>(inst);
  if (!s) return noone;
  s->alias_to_send = alias;
  s->context_to_send = context;
  s->avatar_to_send = avatar;
  s->status = TANDRY_STATUS_WORKING;
  const Value body = struct_create();
  if (!empty_text(alias)) struct_set(body, "alias", alias);
  if (!empty_text(avatar)) struct_set(body, "avatarId", avatar);
  if (!cannot_update.is_undefined() && static_cast<bool>(cannot_update)) {
    struct_set(body, "cannotUpdate", true);
  }
  if (game_safe) struct_set(body, "gameSafe", true);
  const std::string path =
      "/api/aliases/contexts/" + uri_encode(context) + "/users/" + uri_encode(TANDRY_CURRENT_USER);
  s->http_id = tandry_http_request(Value(path), TANDRY_CURRENT_USER, "PUT", "application/json",
                                   Value(json_stringify(body)));
  return inst;
}

Value o_tandry_alias_sender_object() { return object_of<o_tandry_alias_sender>(); }

void o_tandry_alias_sender_register() {
  using S = o_tandry_alias_sender;
  object_register<S, o_tandry_http_object>(
      "o_tandry_alias_sender",
      {.persistent = true,
       .vars = {ENGINE_VAR(S, alias_to_send), ENGINE_VAR(S, context_to_send),
                ENGINE_VAR(S, avatar_to_send)}});
}

}  // namespace skirmada
