#pragma once
// The records of the HTTP layer: HttpRequest, the HTTP controller's bookkeeping of one request
// handed to the engine; HttpRequestOptions, the named arguments of a send; HTTPResponse, what a
// caller gets when it parses the answer of a request.

#include <string>

#include "engine/core/struct.h"
#include "engine/core/value.h"

namespace skirmada {

class HttpRequest : public engine::Struct {
 public:
  engine::Value request_id;
  engine::Value url;
  engine::Value timer;  // seconds; the controller's time-out at construction
  engine::Value message;
  engine::Value response;  // {response_headers, result} once a completed answer arrived
  engine::Value buffer;    // a GET's download buffer, else -1
  engine::Value http_code = 0;
  engine::Value callback;
  // The most bytes its answer's body may hold, inflated or not (http_answer_max.h).
  engine::Value max_body;
  // The account whose credentials signed a service request, and the token it was signed with
  // ("" for a request sent without credentials). Kept here only, not a field of the record.
  std::string signed_user;
  std::string signed_token;

  // Reads the time-out of the HTTP controller (30 seconds without one).
  HttpRequest();
  static const engine::StructType& type_info();

  // Whether the address contains the service's web domain anywhere.
  bool is_tandry() const;
  // A service address of its test endpoints ("/api/dummy/").
  bool is_tandry_dummy() const;
};

class HttpRequestOptions : public engine::Struct {
 public:
  engine::Value url = "";
  engine::Value http_method = "GET";
  engine::Value content_type = "application/json";
  engine::Value http_body = "";
  engine::Value req_message = "";
  engine::Value header_keyvalues_array;
  engine::Value callback;

  HttpRequestOptions();
  static const engine::StructType& type_info();
};

class HTTPResponse : public engine::Struct {
 public:
  engine::Value headers;
  engine::Value http_code;
  engine::Value content_type;
  engine::Value body;
  engine::Value success = false;

  HTTPResponse();
  // success is true exactly when a content type (an answer) is given.
  HTTPResponse(const engine::Value& code, const engine::Value& response_headers = engine::undefined,
               const engine::Value& type = engine::undefined,
               const engine::Value& decoded_body = engine::undefined);
  static const engine::StructType& type_info();
};

// Whether the address names the service: it contains the configured domain.
bool url_is_tandry(engine::StrArg url);

}  // namespace skirmada
