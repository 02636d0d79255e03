#pragma once
// Signed service requests: a service path on the chosen server, with the headers every service
// request carries, large buffer bodies compressed, and the user's credentials as a signature
// over the request (or, while signing is off, as the plain token).

#include <cstddef>
#include <string>

#include "engine/core/value.h"
#include "src/online/http_answer_max.h"

namespace skirmada {

// The chosen server's origin.
std::string tandry_get_base_url();
// The request id, or -1 when nothing was sent. The caller's header array grows in place.
double tandry_http_request(const engine::Value& path, const engine::Value& user_id = "",
                           const engine::Value& http_method = "GET",
                           const engine::Value& content_type = "",
                           const engine::Value& http_body = "",
                           const engine::Value& req_message = "",
                           const engine::Value& header_keyvalues_array = engine::undefined,
                           const engine::Value& callback = engine::undefined,
                           size_t max_body = kHttpAnswerMaxDefault);
// Appends "Tandry-Signature" (signing on, a token with "-") or "Tandry-Credentials" (signing
// off, a token) for a user with credentials; nothing otherwise.
void _tandry_http_append_signature(const engine::Value& headers, const engine::Value& body,
                                   const engine::Value& method, const engine::Value& user_id);

}  // namespace skirmada
