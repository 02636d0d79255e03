#pragma once
// Fetching the display names the alias cache has queued: one request per context for at most
// 64 of its ids, and one retriever object per request, which caches each name of the answer
// (anonymous users get a made-up one), calls the callbacks waiting for each user, announces
// "aliases_updated" on its emitter, saves the master file and ends.

#include "engine/core/value.h"
#include "src/online/tandry_failures.h"

namespace skirmada {

class o_tandry_alias_retriever : public o_tandry_http_object {
 public:
  engine::Value context = "";
  // Copies of the answer's records that carry an alias, waiting to be cached.
  engine::Value retrieved_aliases;
  // An EventEmitter: "aliases_updated" once every record of the answer is cached.
  engine::Value alias_emitter;
  void on_create() override;
  void on_step() override;
  // Calls every callback waiting for the user in the context with (alias, user id, context),
  // first to last, then drops them.
  void tandry_alias_retriever_perform_callbacks(const engine::Value& alias,
                                                const engine::Value& user_id,
                                                const engine::Value& alias_context);
};

// Logs "Sending full alias request." and sends one request per queued context, in the order of
// the queue's keys: a retriever or noone for each.
engine::Value tandry_send_alias_request_all();
// A retriever whose request asks for the first 64 ids (one id may be given alone), or noone
// when there are none or the service is not reachable.
engine::Value tandry_send_alias_request(const engine::Value& user_ids,
                                        const engine::Value& context = "tandry");

void o_tandry_alias_retriever_register();
engine::Value o_tandry_alias_retriever_object();

}  // namespace skirmada
