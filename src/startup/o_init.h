#pragma once
// o_init: the start-up object. It stands in the game's first room (no code creates it) and its
// create event runs the whole start-up once, within the first frame: the global state, the
// common start-up (init_qlory), the input actions, the input and particle objects, the seed,
// the collector budget, the cursor, the game speed and the build version, the arena and the
// depth tables, every content registry in its fixed order, the online client, the persistent
// controller, and the change to the user-transition room.

#include <string_view>
#include <vector>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_init : public engine::Instance {
 public:
  void on_create() override;
};

// One content registry call of the start-up.
struct StartupRegistryCall {
  std::string_view name;
  void (*call)();
};
// The 31 registry calls, in the order the start-up makes them. Each is logged under the
// Tracelet tag "startup" as it is made.
const std::vector<StartupRegistryCall>& startup_registry_calls();

engine::Value o_init_register();
engine::Value o_init_object();

// The start-up room, which places o_init, and the user-transition room the start-up changes to
// (-1 while unregistered).
engine::Value room_startup();
engine::Value room_user_transition();

}  // namespace skirmada
