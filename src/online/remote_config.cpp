#include "src/online/remote_config.h"

#include "engine/core/struct.h"

namespace skirmada {

using namespace engine;

void remote_config_refresh(const Value& /*id*/, const Value& /*cooldown_minutes*/,
                           const Value& /*callback*/) {
  ++REMOTE_CONFIG_REFRESH_CALLS;
  // The client makes no requests yet: offline the configuration stays as it is and the callback
  // waits for a reply that never comes.
}

Value remote_config_get_value(const Value& id, const Value& key, const Value& fallback) {
  if (!REMOTE_CONFIGS.is_struct_value() || !id.is_string() || !key.is_string()) return fallback;
  const Value entry = struct_get(REMOTE_CONFIGS, id.str());
  if (!entry.is_struct_value()) return fallback;
  const Value config = struct_get(entry, "config");
  if (!config.is_struct_value() || !struct_exists(config, key.str())) return fallback;
  return struct_get(config, key.str());
}

}  // namespace skirmada
