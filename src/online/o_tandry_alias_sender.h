#pragma once
// Changing the signed-in user's display name and avatar in one alias context: the request goes
// out with the user's credentials, and a sender object writes the new values into the alias
// cache once the service confirms the change for the same user and context.

#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

class o_tandry_alias_sender : public o_tandry_http_object {
 public:
  engine::Value alias_to_send = "";
  engine::Value context_to_send = "";
  engine::Value avatar_to_send = "";
  void on_create() override;
  void on_step() override;
};

// The sender, or noone: offline (after the offline notice), with an empty context, or with
// neither a name nor an avatar to send.
engine::Value tandry_send_alias_set(const engine::Value& context, const engine::Value& alias = "",
                                    const engine::Value& avatar_id = "",
                                    const engine::Value& cannot_update = false,
                                    const engine::Value& game_safe = true);

void o_tandry_alias_sender_register();
engine::Value o_tandry_alias_sender_object();

}  // namespace skirmada
