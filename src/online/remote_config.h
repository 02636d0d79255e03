#pragma once
// Remote configurations: named records the service keeps for the client, fetched at most once
// per cool-down and held in memory for the run (REMOTE_CONFIGS, never saved), read with a
// default for whatever is not stored. The game's own record is "skirmada"; the main menu
// refreshes it every 10 minutes and reads its values in the refresh callback.

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

// Configuration id -> the last accepted answer body {id, config, ...} of that id.
inline engine::Value REMOTE_CONFIGS = engine::struct_create();
// False at start-up; telemetry events are recorded only while it and TELEMETRY_ENABLED hold.
inline engine::Value TELEMETRY_ALLOWED = false;
// How many refreshes were asked for, skipped ones included.
inline int REMOTE_CONFIG_REFRESH_CALLS = 0;

// The shape and defaults of the game's configuration.
class RemoteConfig : public engine::Struct {
 public:
  engine::Value id;
  engine::Value config;
  RemoteConfig();
  static const engine::StructType& type_info();
};

// Fetches "/api/remote-configs/{id}" unless one of the same id was sent fewer than
// `cooldown_minutes` ago or the client is offline; then nothing happens and the callback is not
// called. Otherwise the callback runs, without arguments, after the answer was handled,
// whatever it was. Any answer first removes the stored configuration; only a status 200 whose
// body is a struct with this `id` and a struct `config` is stored again.
void remote_config_refresh(const engine::Value& id, const engine::Value& cooldown_minutes,
                           const engine::Value& callback = engine::undefined);
// The value under key in the stored configuration's `config`, or the default when any step of
// that path is missing.
engine::Value remote_config_get_value(const engine::Value& id, const engine::Value& key,
                                      const engine::Value& fallback = engine::undefined);
// Forgets the stored configuration of the id, if any.
void remote_config_clear(const engine::Value& id);

}  // namespace skirmada
