#pragma once
// o_http_controller: the one HTTP controller of the client, created by the client's start-up
// and alive for the whole run. Every request of the HTTP layer is registered with it under the
// request id's decimal text. Its step counts the unanswered requests' time-outs on the UI clock
// (the slow-connection notice at 15 seconds left, connection recovery when a service request
// times out), drops answered records about two seconds after their answer, frees the body
// buffers handed out by parsing and counts the rate-limit pause down. Its HTTP event records
// each answer (status, lower-case headers, the service's signals, the load balancer's cookie,
// an inflated body) and calls the request's callback. Its GUI drawing shows the service's logo
// at the top right while requests are registered.

#include <string>

#include "engine/core/value.h"
#include "engine/world/instance.h"

namespace skirmada {

class o_http_controller : public engine::Instance {
 public:
  engine::Value spinner_visible = true;
  engine::Value http_cookies;        // domain -> array holding the load balancer's cookie
  engine::Value requests;            // request id text -> HttpRequest
  engine::Value request_id_strings;  // the id texts in registration order
  engine::Value timeout_maxtime = 30;
  engine::Value timeout_message_wait_time = 15;
  engine::Value timeout_message_seconds_trigger = 15;
  engine::Value response_cleanup_time = 2;
  engine::Value parsed_buffers;
  engine::Value rate_limit_cooldown = 0;
  engine::Value visual_timer = 0;

  void on_create() override;
  void on_step() override;
  void on_draw_gui() override;
  void on_async_http() override;

  // The address without its first "https://", cut before the first "/" that remains.
  static std::string http_cookie_get_url_domain(engine::StrArg url);
  // Deletes the record's buffer (when it exists) and forgets the request; an unknown id does no
  // harm.
  void http_purge_request(const engine::Value& request_id);
  // Keeps the "AWSELB=" cookie of an answer (headers with lower-case names) for the URL's domain.
  void http_parse_cookies(engine::StrArg url, const engine::Value& headers);
  // Calls the record's callback (when it has one) with (request_id, http_code), the record as self.
  void http_struct_perform_callback(const engine::Value& record);
};

// The controller instance, or nullptr when there is none.
o_http_controller* http_controller();
// The address as logged: without its query part, with every path segment that holds an e-mail
// address ("@" or its escape "%40") shown as "(address)" and without the nonce of a sign-in
// poll; an address kept from the log (see http_url_keep_from_log) as its scheme and host alone,
// followed by "/(hidden)".
std::string http_url_for_log(engine::StrArg url);
// The body of a reply as the log shows it: masked as every logged body is; the reply that hands
// out a new sign-in nonce shows none of it, since the nonce is what finishes the login.
std::string http_response_body_for_log(engine::StrArg url, engine::StrArg body);
// From now on requests to this address (or below it) are logged without its path: for an address
// that is itself a secret, such as a webhook. An empty address is ignored.
void http_url_keep_from_log(engine::StrArg url);
// Whether an address belongs to the service for the answer's signals: the service's domain, or
// the host and port of the local development server.
bool http_url_is_service(engine::StrArg url);

engine::Value o_http_controller_register();
engine::Value o_http_controller_object();

}  // namespace skirmada
