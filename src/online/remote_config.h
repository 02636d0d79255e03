#pragma once
// Remote configurations and telemetry sending as the game sees them while the service client
// sends no requests: REMOTE_CONFIGS holds the configurations received (id -> reply body with its
// `config` struct), the refresh keeps its cool-down and calls back, and nothing is sent.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Configuration id -> the reply body {id, config} last received for it.
inline engine::Value REMOTE_CONFIGS = engine::struct_create();
// False at start-up; telemetry events are recorded only while it and TELEMETRY_ENABLED hold.
inline engine::Value TELEMETRY_ALLOWED = false;
// How many refreshes were asked for, skipped ones included.
inline int REMOTE_CONFIG_REFRESH_CALLS = 0;

// Asks the service for the configuration `id`, at most once per `cooldown_minutes`. Offline no
// request is made and the callback is not called.
void remote_config_refresh(const engine::Value& id, const engine::Value& cooldown_minutes,
                           const engine::Value& callback = engine::undefined);
// The value under key in the stored configuration's `config`, or the default when any step of
// that path is missing.
engine::Value remote_config_get_value(const engine::Value& id, const engine::Value& key,
                                      const engine::Value& fallback = engine::undefined);

}  // namespace skirmada
