/*
 * Turns a service path into a sent request: it settles the defaults, adds the common headers,
 * compresses the body where that helps, signs the result and hands it to http_send_request. The
 * order matters, because the signature covers the header names, the header values and the body
 * exactly as they are sent. Afterwards the request's record is told which user and token it went
 * out with.
 */
#include "src/online/tandry_http_request.h"

#include <cmath>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/error.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "src/core/log/assertions.h"
#include "src/core/text/generate_consonumeric_string.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_users.h"
#include "src/startup/game_globals.h"
#include "src/text/languages.h"

namespace skirmada {

using namespace engine;

namespace {

bool buffer_value_exists(const Value& v) { return v.is_numeric() && buffer_exists(v.number()); }

}  // namespace

std::string tandry_get_base_url() {
  return string(array_get(TANDRY_BASE_URLS, std::floor(real(TANDRY_SERVER))));
}

double tandry_http_request(const Value& path, const Value& user_id_in, const Value& method_in,
                           const Value& type_in, const Value& body_in, const Value& message_in,
                           const Value& headers_in, const Value& callback, size_t max_body) {
  const Value user_id = user_id_in.is_undefined() ? Value("") : user_id_in;
  const Value method = method_in.is_undefined() ? Value("GET") : method_in;
  const Value content_type = type_in.is_undefined() ? Value("") : type_in;
  Value body = body_in.is_undefined() ? Value("") : body_in;
  const Value message = message_in.is_undefined() ? Value("") : message_in;
  // A given array is extended in place, so a caller that reuses one for a second request would
  // send Locale and the other headers twice.
  const Value headers = headers_in.is_undefined() ? array_create(0) : headers_in;
  // Leaves before any header is added and without calling the callback. The item request objects
  // turn this -1 into failure 904.
  if (static_cast<bool>(TANDRY_IS_OUT_OF_DATE) || !static_cast<bool>(TANDRY_WEB_FUNCTION_ENABLED)) {
    return -1;
  }
  const std::string url = tandry_get_base_url() + string(path);
  assert(headers.is_array(), "Headers array missing.");
  // The development token goes out only while server 0 is chosen.
  if (TANDRY_SERVER == Value(0) && !string(TANDRY_DEV_SERVER_TOKEN).empty()) {
    array_push(headers, "server-credentials", TANDRY_DEV_SERVER_TOKEN);
  }
  array_push(headers, "Locale", language_get_region_code());
  array_push(headers, "Tandry-Telemetry-Playtime", std::floor(real(MINUTES_PLAYED)));
  if (!string(TANDRY_COHORT_STRING).empty()) {
    array_push(headers, "Tandry-Telemetry-Cohort", TANDRY_COHORT_STRING);
  }
  // Compression of large buffer bodies.
  double compressed = -1;
  // Buffers made here, to be freed once the request is handed over.
  Value deletions = array_create(0);
  double size = 0;
  if (!body.is_string()) {
    if (!buffer_value_exists(body))
      runtime_error("Attempted to send HTTP data that has no content.");
    size = buffer_get_size(body.number());
    const std::string m = string(method);
    // A body of 256 bytes or less is sent as it is, and so is the body of a GET or DELETE.
    if (size > 256 && m != "GET" && m != "DELETE") {
      compressed = buffer_compress(body.number(), 0, size);
      if (compressed >= 0) array_push(deletions, compressed);
    }
  }
  if (compressed >= 0) {
    http_echo("Compressing buffer to send. Original size:", size);
    const double packed = buffer_get_size(compressed);
    // Only a real gain counts: 1000 bytes packed to 400 replace the body, while 1000 packed to
    // 1000 leave the original in place without the Content-Encoding header.
    if (packed < buffer_get_size(body.number())) {
      http_echo("   Compressed size:", packed, "... This is smaller. We're sending this!");
      body = compressed;
      array_push(headers, "Content-Encoding", "deflate");
    } else {
      http_echo(
          "  Not sending compressed buffer, because the compressed buffer is bigger than the "
          "original.");
    }
  }
  // Must stay after every array_push above and after the compression. A header added later would
  // not be covered, and the checksum would be that of another body.
  _tandry_http_append_signature(headers, body, method, user_id);
  const double id =
      http_send_request(url, method, content_type, body, message, headers, callback, max_body);
  // The token is noted as it is now, so the record still names the one used if the user gets
  // another while the request runs.
  if (id >= 0 && tandry_user_has_credentials(user_id)) {
    if (auto* record = struct_cast<HttpRequest>(http_request_get_struct(id))) {
      record->signed_user = string(user_id);
      record->signed_token = string(tandry_user_get_info(user_id, "token"));
    }
  }
  // Freed only after http_send_request has returned, because body may be the compressed buffer
  // itself.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(deletions)); ++i) {
    buffer_delete(real(deletions.at(i)));
  }
  return id;
}

// While signing is on, the token is split at "-": of "abc-def", the login id "abc" travels
// readable in the payload and the secret "def" enters only the digest chain.
void _tandry_http_append_signature(const Value& headers, const Value& body, const Value& method,
                                   const Value& user_id) {
  if (!tandry_user_has_credentials(user_id)) return;
  const std::string token = string(tandry_user_get_info(user_id, "token"));
  if (!static_cast<bool>(REQUEST_SIGNING_ACTIVE)) {
    if (token.empty()) return;
    array_push(headers, "Tandry-Credentials", "Tandry " + token);
    return;
  }
  if (string_count("-", token) == 0) return;
  const Value parts = string_split(token, "-");
  const Value login_id = parts.at(0);
  const std::string secret = string(parts.at(1));
  Value names = array_create(0);
  // The array alternates names and values, so {"If-Match", "*", "Locale", "en"} gives the names
  // If-Match and Locale here and the values "*" and "en" to the chain. The count is taken before
  // the signature header is added, which therefore does not cover itself.
  const int64_t n = static_cast<int64_t>(array_length(headers));
  for (int64_t i = 0; i < n; i += 2) array_push(names, headers.at(i));
  std::string body_hash;
  if (body.is_string()) {
    if (!body.str().empty()) body_hash = md5_string_utf8(body.str());
  } else if (buffer_value_exists(body)) {
    const double b = body.number();
    body_hash = buffer_md5(b, 0, buffer_get_size(b));
  }
  Value payload = struct_create(
      {{"loginId", login_id}, {"requestId", generate_consonumeric_string(12)}, {"headers", names}});
  if (!body_hash.empty()) struct_set(payload, "checksum", body_hash);
  // Written to text once, so that the digest and the header below use the same characters.
  const std::string payload_json = json_stringify(payload);
  // The chain: method, secret, payload, each header value, body hash (even when empty).
  std::string chain;
  // Each step digests the previous digest plus the new part, so changing the order of the steps
  // changes the signature.
  auto step = [&chain](std::string_view part) {
    chain = md5_string_utf8(chain + std::string(part));
  };
  step(string_lower(string(method)));
  step(secret);
  step(payload_json);
  for (int64_t i = 1; i < n; i += 2) step(string(headers.at(i)));
  step(body_hash);
  array_push(headers, "Tandry-Signature",
             base64_encode(payload_json) + ":" + md5_string_utf8(chain));
}

}  // namespace skirmada
