/*
 * Looks requests up by id in the HTTP controller's requests struct and turns a finished one into
 * an HTTPResponse. The status is worked out on each call from the record's http_code and timer,
 * and the success and failure tests rest on it. Parsing ends by purging the request, so a caller
 * that needs the status or code reads it first.
 */
#include "src/online/http_queries.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/struct.h"
#include "src/core/data/json_helpers.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/o_http_controller.h"

namespace skirmada {

using namespace engine;

namespace {

std::string key_of(const Value& id) { return string(id); }

}  // namespace

bool http_request_exists(const Value& id) {
  o_http_controller* c = http_controller();
  return c && struct_exists(c->requests, key_of(id));
}

Value http_request_get_struct(const Value& id) {
  o_http_controller* c = http_controller();
  if (!c || !struct_exists(c->requests, key_of(id))) return -1;
  return struct_get(c->requests, key_of(id));
}

double http_request_get_status(const Value& id) {
  const Value record = http_request_get_struct(id);
  // The -1 of an unknown id casts to null, which gives the same -1 as a time-out.
  auto* r = struct_cast<HttpRequest>(record);
  if (!r) return -1;
  // The code is tested before the timer, so an answered request stays answered after its timer
  // runs below 0. Every positive code counts, 404 as much as 200. With code 0, a timer of exactly
  // 0 is still pending.
  if (real(r->http_code) > 0) return 0;
  if (real(r->timer) < 0) return -1;
  return 1;
}

Value http_request_get_response_code(const Value& id) {
  if (!http_controller()) return undefined;
  auto* r = struct_cast<HttpRequest>(http_request_get_struct(id));
  if (!r || r->http_code.is_undefined()) return 0;
  return r->http_code;
}

bool http_request_failed(const Value& id) {
  // http_send_request returns -1 for a refused send, so its result can be passed here unchecked.
  if (id == Value(-1)) return true;
  return http_request_get_status(id) == -1;
}

bool http_request_succeeded(const Value& id) {
  if (!http_controller()) return false;
  return http_request_get_status(id) == 0;
}

Value http_parse_response(const Value& id) {
  o_http_controller* c = http_controller();
  if (!c) return Value(struct_new<HTTPResponse>(0));
  if (!http_request_exists(id)) return Value(struct_new<HTTPResponse>(0, struct_create()));
  auto* r = struct_cast<HttpRequest>(http_request_get_struct(id));
  const Value raw = r ? r->response : Value();
  // No answer has been stored yet. The request is not purged on this path, so it can be parsed
  // again later.
  if (!is_struct(raw)) return Value(struct_new<HTTPResponse>(0, struct_create()));
  const Value code = r->http_code.is_undefined() ? Value(0) : r->http_code;
  const Value headers = raw["response_headers"];
  Value body = raw["result"].is_undefined() ? Value("") : raw["result"];
  const Value type_value = struct_get(headers, "content-type");
  // A missing header becomes "" rather than undefined, because HTTPResponse takes an undefined
  // type to mean that there was no answer.
  const Value content_type = type_value.is_undefined() ? Value("") : type_value;
  if (string(content_type) == "application/json") {
    // Malformed JSON leaves the answer without a body, not with an empty record.
    body = json_parse_or_undefined(string(body));
  } else if (!http_content_type_is_text(content_type)) {
    if (r->buffer.is_numeric() && real(r->buffer) >= 0 && buffer_exists(real(r->buffer))) {
      const double size = buffer_get_size(real(r->buffer));
      // The caller gets a copy of the download, rewound to its start, not the record's own buffer.
      // The copy's id also goes into parsed_buffers, so the controller can still find it once the
      // record is purged.
      const double copy = buffer_create(size, buffer_fixed, 1);
      buffer_copy(real(r->buffer), 0, size, copy, 0);
      buffer_seek(copy, buffer_seek_start, 0);
      array_push(c->parsed_buffers, copy);
      body = copy;
    } else {
      http_echo("Tried to get HTTP stuff from a buffer that doesn't exist.");
    }
  }
  const Value response(struct_new<HTTPResponse>(code, headers, content_type, body));
  c->http_purge_request(id);
  return response;
}

}  // namespace skirmada
