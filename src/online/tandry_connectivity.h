#pragma once
// Connectivity: the test every online feature makes before sending (is_online, declared with
// the client), the stricter gate of one request, the message of an operation that found the
// game offline, and the connection recovery that waits for the service to answer again.

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

// Signed in (when asked), online and not on the named cool-down; the reason goes to the echo.
bool tandry_can_perform_request(const engine::Value& cooldown_name = "",
                                const engine::Value& cooldown_minutes = "",
                                const engine::Value& requires_login = true);
// Shows why the game is offline (outside the Switch, when TANDRY allows it); true only on the
// Switch when the user can go online now and should retry.
bool tandry_handle_offline_status();
// One o_tandry_connection_recovery, unless one exists.
void tandry_spawn_connection_recovery();

// Exists while the service is considered unreachable: marks it so, then asks it for its version
// every 20 seconds (counted in the capped frame time, held at 0 while the device is offline)
// until an answer below 502 comes back; then the service is available again and it ends.
class o_tandry_connection_recovery : public engine::Instance {
 public:
  engine::Value ping_timer = 0;
  engine::Value http_id = -1;
  void on_create() override;
  void on_step() override;
};

engine::Value o_tandry_connection_recovery_register();
engine::Value o_tandry_connection_recovery_object();

}  // namespace skirmada
