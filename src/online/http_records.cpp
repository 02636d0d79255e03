/*
 * Gives the HTTP layer's three records their starting values and the type tables that list their
 * fields by name. http_send_request creates and fills an HttpRequest, and http_parse_response
 * builds an HTTPResponse from it. Also tests whether an address belongs to the configured domain.
 */
#include "src/online/http_records.h"

#include "engine/core/array.h"
#include "engine/core/strings.h"
#include "src/online/http_answer_max.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_config.h"

namespace skirmada {

using namespace engine;

bool url_is_tandry(StrArg url) {
  const std::string& domain = tandry_config().domain;
  // With no domain configured, no address counts as the service's.
  return !domain.empty() && string_count(domain, url.view()) > 0;
}

HttpRequest::HttpRequest() : Struct(type_info()) {
  o_http_controller* c = http_controller();
  // Read once, here: a later change of timeout_maxtime does not reach records that already exist.
  timer = c ? c->timeout_maxtime : Value(30);
  max_body = static_cast<double>(kHttpAnswerMaxDefault);
}

const StructType& HttpRequest::type_info() {
  // Built on the first call and shared by all records of the type. signed_user and signed_token
  // are left out, so the table does not expose them.
  static const StructType t(
      "HttpRequest", nullptr,
      {ENGINE_FIELD(HttpRequest, request_id), ENGINE_FIELD(HttpRequest, url),
       ENGINE_FIELD(HttpRequest, timer), ENGINE_FIELD(HttpRequest, message),
       ENGINE_FIELD(HttpRequest, response), ENGINE_FIELD(HttpRequest, buffer),
       ENGINE_FIELD(HttpRequest, http_code), ENGINE_FIELD(HttpRequest, callback),
       ENGINE_FIELD(HttpRequest, max_body)},
      struct_factory<HttpRequest>);
  return t;
}

// A new record has no url yet; the type test makes that answer false.
bool HttpRequest::is_tandry() const { return url.is_string() && url_is_tandry(url.str()); }

bool HttpRequest::is_tandry_dummy() const {
  return is_tandry() && string_count("/api/dummy/", url.str()) > 0;
}

HttpRequestOptions::HttpRequestOptions() : Struct(type_info()) {
  // Each record gets its own array, so adding a header to one does not change another.
  header_keyvalues_array = array_create(0);
}

const StructType& HttpRequestOptions::type_info() {
  static const StructType t(
      "HttpRequestOptions", nullptr,
      {ENGINE_FIELD(HttpRequestOptions, url), ENGINE_FIELD(HttpRequestOptions, http_method),
       ENGINE_FIELD(HttpRequestOptions, content_type), ENGINE_FIELD(HttpRequestOptions, http_body),
       ENGINE_FIELD(HttpRequestOptions, req_message),
       ENGINE_FIELD(HttpRequestOptions, header_keyvalues_array),
       ENGINE_FIELD(HttpRequestOptions, callback)},
      struct_factory<HttpRequestOptions>);
  return t;
}

HTTPResponse::HTTPResponse() : Struct(type_info()) {}

HTTPResponse::HTTPResponse(const Value& code, const Value& response_headers, const Value& type,
                           const Value& decoded_body)
    : HTTPResponse() {
  headers = response_headers;
  http_code = code;
  content_type = type;
  body = decoded_body;
  // Depends on the type alone, not on the code: an answer with code 500 and a type, even an empty
  // one, is a success here. Callers that care must look at http_code.
  success = !type.is_undefined();
}

const StructType& HTTPResponse::type_info() {
  static const StructType t(
      "HTTPResponse", nullptr,
      {ENGINE_FIELD(HTTPResponse, headers), ENGINE_FIELD(HTTPResponse, http_code),
       ENGINE_FIELD(HTTPResponse, content_type), ENGINE_FIELD(HTTPResponse, body),
       ENGINE_FIELD(HTTPResponse, success)},
      struct_factory<HTTPResponse>);
  return t;
}

}  // namespace skirmada
