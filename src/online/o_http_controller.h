#pragma once
// o_http_controller: the one HTTP controller of the client, created by the client's start-up
// and alive for the whole run. Every request of the HTTP layer is registered with it under the
// request id's decimal text; its HTTP event stores each final answer in the request's record
// and calls the record's callback; its step counts the records' timers down, clears answered
// records nobody parsed, deletes the body buffers handed out by parsing, and counts the rate
// limit down.

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_http_controller : public engine::Instance {
 public:
  engine::Value requests;            // request id text -> HttpRequest
  engine::Value request_id_strings;  // the id texts in send order
  engine::Value http_cookies;        // domain -> array of "name=value"
  engine::Value timeout_maxtime = 30;
  engine::Value response_cleanup_time = 2;
  engine::Value rate_limit_cooldown = 0;
  engine::Value parsed_buffers;

  void on_create() override;
  void on_step() override;
  void on_async_http() override;

  // The address without its first "https://", cut before the first "/" that remains.
  static std::string http_cookie_get_url_domain(engine::StrArg url);
  // Deletes the record's buffer (when it exists) and forgets the request.
  void http_purge_request(const engine::Value& request_id);
};

// Calls the record's callback (when it has one) with (request_id, http_code), the record as self.
void http_struct_perform_callback(const engine::Value& record);

// The controller instance, or nullptr when there is none.
o_http_controller* http_controller();

engine::Value o_http_controller_register();
engine::Value o_http_controller_object();

}  // namespace skirmada
