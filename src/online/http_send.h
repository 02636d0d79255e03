#pragma once
// Sending HTTP requests: the one place where the game hands a request to the engine. Refuses
// while offline or rate-limited, builds the header map (agent, accept, content headers, the
// caller's pairs, the domain's cookies, Accept-Encoding on GET), gives a GET its download
// buffer, sends with the HTTP controller as the caller, and registers an HttpRequest.

#include <cstddef>

#include "engine/core/value.h"
#include "src/online/http_answer_max.h"

namespace skirmada {

// The request id, or -1 when the request was refused or the engine did not accept it (nothing
// is registered for -1). max_body bounds the answer's body (and the body a compressed answer
// inflates to): a larger answer fails the request with a log line. Each request names the most
// its kind of answer can hold (http_answer_max.h).
double http_send_request(const engine::Value& url, const engine::Value& http_method = "GET",
                         const engine::Value& content_type = "",
                         const engine::Value& http_body = "", const engine::Value& req_message = "",
                         const engine::Value& header_keyvalues_array = engine::undefined,
                         const engine::Value& callback = engine::undefined,
                         size_t max_body = kHttpAnswerMaxDefault);
// The same from an HttpRequestOptions record (or any struct, copied over fresh defaults).
double http_send_request_with_options(const engine::Value& options = engine::undefined);
// Logs the parts under the "http" tag; false when logging is off.
engine::Value http_echo(engine::Args parts);
template <class... A>
engine::Value http_echo(const A&... parts) {
  const engine::Value values[] = {engine::Value(parts)..., engine::Value()};
  return http_echo(engine::Args(values, sizeof...(parts)));
}
// Forgets every kept cookie.
void http_cookies_purge();
// The header map's JSON text as logged: credential headers masked.
std::string http_header_map_log_text(const engine::Value& header_map);
// The same for a header record (a struct of names to values).
std::string http_header_record_log_text(const engine::Value& headers);
// A text as logged: the values of credential fields ("token", "password", "credentials" and
// the credential headers) in JSON text masked.
std::string http_log_mask(engine::StrArg text);

}  // namespace skirmada
