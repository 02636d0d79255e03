/*
 * Fetches named configuration records from the service and keeps the latest good answer of each in
 * REMOTE_CONFIGS, keyed by its id. A refresh sends the request and its handler replaces the stored
 * record later, so a reader may get the fallback until the answer arrives. Reading and clearing
 * both accept a store that is not a struct.
 */
#include "src/online/remote_config.h"

#include <string>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "src/core/data/paths.h"
#include "src/core/log/echo.h"
#include "src/online/http_answer_max.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"

namespace skirmada {

using namespace engine;

RemoteConfig::RemoteConfig() : Struct(type_info()) {
  id = "skirmada";
  config = struct_create({{"telemetry_rate_public", 1},
                          {"telemetry_rate_authenticated", 1},
                          {"min_online_version", "0.0.0-rc.0"}});
}

const StructType& RemoteConfig::type_info() {
  static const StructType t("RemoteConfig", nullptr,
                            {ENGINE_FIELD(RemoteConfig, id), ENGINE_FIELD(RemoteConfig, config)},
                            struct_factory<RemoteConfig>);
  return t;
}

void remote_config_refresh(const Value& id, const Value& cooldown_minutes, const Value& callback) {
  ++REMOTE_CONFIG_REFRESH_CALLS;
  const std::string timestamp = "remote_config_" + string(id);
  if (tandry_timestamp_on_cooldown(timestamp, cooldown_minutes)) return;
  if (!is_online()) return;
  // Recorded when the request is sent, not when it is answered, so a failed request also uses up
  // the cooldown. Being offline returns earlier and leaves the cooldown unstarted.
  tandry_timestamp_record(timestamp, true);
  const Value config_id = id;
  const Value handler = function_value([config_id, callback](const Value&, Args args) {
    // The old record goes before the status is looked at: after a failed or malformed answer,
    // readers get their fallback and not an outdated value.
    remote_config_clear(config_id);
    echo("Heard back from config refresh.");
    if (arg(args, 1) == Value(200)) {
      const Value response = http_parse_response(arg(args, 0));
      const auto* r = struct_cast<HTTPResponse>(response);
      const Value body = r ? r->body : Value();
      if (r && static_cast<bool>(r->success) && is_struct(body) && body["id"] == config_id &&
          is_struct(body["config"])) {
        // Stored only when the body names the id asked for and carries a config struct, which is
        // the shape the lookup below walks through.
        struct_set(REMOTE_CONFIGS, string(config_id), variable_clone(body));
        echo("Added remote config:", body);
      }
    }
    // Called after any answer, good or bad, but not when the cooldown or being offline stopped the
    // refresh, so a caller must not wait for it unconditionally.
    if (!callback.is_undefined()) method_call(callback, Args());
    return Value();
  });
  tandry_http_request(string(Value("/api/remote-configs/{0}"), id), TANDRY_CURRENT_USER, "GET",
                      undefined, undefined, undefined, undefined, handler, kHttpAnswerMaxRecord);
}

Value remote_config_get_value(const Value& id, const Value& key, const Value& fallback) {
  if (!is_struct(REMOTE_CONFIGS)) return fallback;
  // The key names one member of `config`; it is never split into a longer path.
  return get_path_value(REMOTE_CONFIGS, array_of({Value(string(id)), "config", Value(string(key))}),
                        fallback);
}

void remote_config_clear(const Value& id) {
  if (is_struct(REMOTE_CONFIGS) && struct_exists(REMOTE_CONFIGS, string(id))) {
    struct_remove(REMOTE_CONFIGS, string(id));
  }
}

}  // namespace skirmada
