#pragma once
// Display names of service users, cached per context in TANDRY_ALIASES (context -> user id ->
// alias record), with the queue of ids to fetch (TANDRY_ALIASES_TO_GET, context -> ids) and the
// callbacks waiting for them (TANDRY_ALIAS_CALLBACKS). Lookups never wait: they answer what the
// cache holds, or the user id, or the guest text for the empty id, and queue what is missing.
// The fetching itself is not part of the client yet: queued ids wait in the queue.

#include <string>

#include "engine/core/value.h"

namespace skirmada {

// The name to show now for the user in the context; a user without a cached name is queued for
// retrieval (the callback, when given, waits for it).
std::string tandry_alias_get_cached(const engine::Value& user_id,
                                    const engine::Value& context = "tandry",
                                    const engine::Value& callback = engine::undefined);
// Empties the cache, the queue and the callbacks.
void tandry_alias_clear_cache();
// Asks the service for the queued names. Until retrieval exists the queue is kept as it is.
void tandry_send_alias_request_all();

}  // namespace skirmada
