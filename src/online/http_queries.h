#pragma once
// Questions about a request by its id, and the one-time parse of its answer.

#include "engine/core/value.h"

namespace skirmada {

bool http_request_exists(const engine::Value& id);
// The HttpRequest record, or -1.
engine::Value http_request_get_struct(const engine::Value& id);
// 1 pending, 0 answered, -1 timed out, absent or no controller.
double http_request_get_status(const engine::Value& id);
// The record's http_code (0 when absent); undefined without a controller.
engine::Value http_request_get_response_code(const engine::Value& id);
bool http_request_failed(const engine::Value& id);
bool http_request_succeeded(const engine::Value& id);
// An HTTPResponse; clears the request away when it had an answer.
engine::Value http_parse_response(const engine::Value& id);

}  // namespace skirmada
