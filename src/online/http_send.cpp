/*
 * Carries a request from the caller's arguments to the engine and leaves an HttpRequest in the
 * controller's requests struct, where the query functions find it by id. A send first passes the
 * online, argument and rate-limit checks, then builds a temporary header map, and registers the
 * record only after the engine has given an id. The header and body texts logged on the way go
 * through masking helpers that work on copies, so what is sent is unchanged.
 */
#include "src/online/http_send.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/ds_json.h"
#include "engine/core/error.h"
#include "engine/core/json.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/io/http.h"
#include "engine/world/instance.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/assertions.h"
#include "src/core/log/tracelet.h"
#include "src/online/http_records.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_client.h"

namespace skirmada {

using namespace engine;

namespace {

bool accepted_body_type(const std::string& type) {
  // The match is exact: "application/json; charset=utf-8" is not accepted.
  return type == "application/octet-stream" || type == "application/json" || type == "text/plain";
}

// Headers whose values never reach a log.
constexpr const char* kCredentialHeaders[] = {"Tandry-Credentials", "server-credentials"};

bool is_credential_header(const std::string& name) {
  for (const char* secret : kCredentialHeaders) {
    // Header names ignore letter case in HTTP, so both sides are lowered.
    if (string_lower(name) == string_lower(secret)) return true;
  }
  return false;
}

}  // namespace

std::string http_log_mask(StrArg text) {
  // One pass over the text: at each quote, a credential field's name (any letter case), a colon
  // and a string value; the value's text is replaced by the mask. An unclosed value is masked to
  // the end. Every character is looked at a bounded number of times, whatever the value's length.
  static constexpr std::string_view kCredentialFields[] = {
      "token", "password", "credentials", "devtoken", "tandry-credentials", "server-credentials"};
  const std::string_view in = text.view();
  const size_t n = in.size();
  auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
  };
  // The length of the credential name that starts at `at` and is closed by a quote, or 0.
  auto field_at = [&](size_t at) -> size_t {
    for (std::string_view name : kCredentialFields) {
      // The name must be followed by a quote inside the text. This makes "token" match only as the
      // whole rest of a quoted name, not as the start of "tokens".
      if (at + name.size() >= n || in[at + name.size()] != '"') continue;
      bool same = true;
      for (size_t k = 0; k < name.size() && same; ++k) {
        // Only the input is lowered, so the names in kCredentialFields must be written in lower
        // case.
        same = std::tolower(static_cast<unsigned char>(in[at + k])) == name[k];
      }
      if (same) return name.size();
    }
    return 0;
  };
  std::string out;
  out.reserve(n);
  size_t copied = 0;  // in[copied, i) is still to be copied
  size_t i = 0;
  while (i < n) {
    if (in[i] != '"') {
      ++i;
      continue;
    }
    const size_t name_len = field_at(i + 1);
    if (name_len == 0) {
      ++i;
      continue;
    }
    size_t j = i + 1 + name_len + 1;  // past the name's closing quote
    while (j < n && is_space(in[j])) ++j;
    if (j >= n || in[j] != ':') {
      i += 1 + name_len;  // the name's closing quote may open the next candidate
      continue;
    }
    ++j;
    while (j < n && is_space(in[j])) ++j;
    if (j >= n || in[j] != '"') {
      // The value is no string and is left as it is. The scan resumes at its first character, so
      // the fields inside an object are still examined: in {"credentials":{"token":"x"}} the inner
      // token is masked.
      i = j;
      continue;
    }
    // The value: up to its closing quote, a backslash escaping the character after it.
    size_t k = j + 1;
    while (k < n && in[k] != '"') k += in[k] == '\\' ? 2 : 1;
    // Copies the untouched text before the name, then writes name and mask in its place. Spaces
    // around the colon are dropped: {"Token" : "a\"b"} becomes {"Token":"********"}, the escaped
    // quote not ending the value.
    out.append(in.substr(copied, i - copied));
    out += '"';
    out.append(in.substr(i + 1, name_len));
    out += "\":\"********\"";
    // The minimum is needed for an unclosed value, where k is n, or n + 1 after a final backslash;
    // substr would throw for a start beyond n.
    i = copied = std::min(k + 1, n);
  }
  out.append(in.substr(copied));
  return out;
}

std::string http_header_record_log_text(const Value& headers) {
  if (!is_struct(headers)) return "{}";
  // The mask goes into a copy, since the caller's record must keep its real values.
  Value copy = struct_create();
  const Value names = struct_get_names(headers);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const std::string name = string(names.at(i));
    struct_set(copy, name,
               is_credential_header(name) ? Value("********") : struct_get(headers, name));
  }
  return json_stringify(copy);
}

std::string http_header_map_log_text(const Value& header_map) {
  const double copy = ds_map_create();
  const Value keys = ds_map_keys_to_array(header_map);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(keys)); ++i) {
    const Value key = keys.at(i);
    Value value = ds_map_find_value(header_map, key);
    if (is_credential_header(string(key))) value = "********";
    ds_map_set(copy, key, value);
  }
  // The text must be taken before the copy is destroyed. Engine maps live until they are destroyed
  // explicitly, so leaving that out would leak one map per call.
  std::string text = json_encode(copy);
  ds_map_destroy(copy);
  return text;
}

double http_send_request(const Value& url_in, const Value& method_in, const Value& type_in,
                         const Value& body_in, const Value& message_in, const Value& headers_in,
                         const Value& callback, size_t max_body) {
  // 1. Defaults.
  const std::string url = string(url_in);
  // The declared defaults cover only arguments left out; an undefined that is passed on, for
  // instance from an options record, is replaced here.
  const std::string method = method_in.is_undefined() ? "GET" : string(method_in);
  const std::string content_type = type_in.is_undefined() ? "" : string(type_in);
  const Value body = body_in.is_undefined() ? Value("") : body_in;
  const Value message = message_in.is_undefined() ? Value("") : message_in;
  const Value headers = headers_in.is_undefined() ? array_create(0) : headers_in;
  // 2.
  if (!is_online(false)) return -1;
  // 3.
  o_http_controller* c = http_controller();
  // Being offline has already returned -1, so a missing controller while online is treated as a
  // programming error, not as a refused send.
  if (!c) runtime_error("No HTTP controller.");
  // 4-5.
  const bool allows_body = method != "GET" && method != "DELETE";
  // A GET or DELETE must come with an empty content type and an empty string as its body.
  assert(allows_body || (content_type.empty() && body.is_string() && body.str().empty()), "Method",
         method, "does not allow a body");
  assert(!method.empty(), "You must specify an HTTP method.");
  assert(headers.is_array(), "Headers must be a key value array.");
  // An unpaired last name has no value to send: refused like the other malformed calls.
  assert(static_cast<int64_t>(array_length(headers)) % 2 == 0,
         "Headers must be a key value array.");
  // 6.
  if (real(c->rate_limit_cooldown) > 0) {
    // Refused before the map and the download buffer exist, so there is nothing to release.
    http_echo("Surpassed rate limit. Cooling down. URL:", http_url_for_log(string(url)));
    return -1;
  }
  // 7.
  const double map = ds_map_create();
  ds_map_set(map, "tandry-agent", USER_AGENT);
  ds_map_set(map, "accept", "application/json");
  if (!content_type.empty()) ds_map_set(map, "Content-Type", content_type);
  // A body that is not a string is taken as a buffer id, so it always counts as content, even when
  // the buffer is empty.
  if (!body.is_string() || !body.str().empty()) {
    if (!accepted_body_type(content_type)) {
      // The error leaves the function, so the map has to be released first.
      ds_map_destroy(map);
      runtime_error("Cannot send content of type: " + content_type);
    }
    // The length is in bytes, not characters: a UTF-8 "é" counts as 2.
    const double length =
        body.is_string() ? string_byte_length(body.str()) : buffer_get_size(real(body));
    ds_map_set(map, "Content-Length", length);
  }
  // 8.
  for (int64_t i = 0; i + 1 < static_cast<int64_t>(array_length(headers)); i += 2) {
    // Runs after the defaults, so a caller's pair replaces a default of the same name, such as
    // "accept".
    ds_map_replace(map, headers.at(i), headers.at(i + 1));
  }
  // 9.
  const Value keys = ds_map_keys_to_array(map);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(keys)); ++i) {
    // Makes every value text, including the numeric Content-Length and whatever types the caller
    // passed.
    ds_map_set(map, keys.at(i), string(ds_map_find_value(map, keys.at(i))));
  }
  // 10.
  const std::string domain = o_http_controller::http_cookie_get_url_domain(url);
  const Value cookies = struct_get(c->http_cookies, domain);
  // Only the cookies kept for this address's domain are sent. They are set after the caller's
  // pairs and so replace a "Cookie" given there; kept entries "a=1" and "b=2" go out as "a=1;
  // b=2".
  if (cookies.is_array()) ds_map_set(map, "Cookie", array_join(cookies, "; "));
  // 11.
  double buffer = -1;
  Value send_body = body;
  if (method == "GET") {
    // A GET has no body, so the body argument carries the buffer that receives the download. It
    // starts at 128 bytes and grows. Its id is kept in the record, from which http_parse_response
    // copies the data.
    buffer = buffer_create(128, buffer_grow, 1);
    buffer_seek(buffer, buffer_seek_start, 0);
    send_body = buffer;
    // A caller's own Accept-Encoding is left in place.
    if (!ds_map_exists(map, "Accept-Encoding")) ds_map_set(map, "Accept-Encoding", "deflate");
  }
  // 12. The controller is the caller, so that the answer reaches its HTTP event.
  double request_id = -1;
  with(c->id.value(),
       [&] { request_id = http_request(url, method, Value(map), send_body, max_body); });
  // 13-14.
  http_echo("HTTP Sent", method, "Request with ID", request_id, "to URL", http_url_for_log(url));
  if (real(tracelet_enabled()) != 0) http_echo("   Header Map:", http_header_map_log_text(map));
  // Kept until here because the log line above still reads it. Both ways out below come after this
  // point, so neither leaks the map.
  ds_map_destroy(map);
  // 17, ahead of registering: a refused address still shows what was to be sent.
  if (allows_body)
    http_echo("   Body:", body.is_string() ? Value(http_log_mask(body.str())) : body);
  if (request_id < 0) {
    // The engine refused the address: no event will follow, so nothing is registered.
    if (buffer >= 0) buffer_delete(buffer);
    return -1;
  }
  // 15-16.
  auto record = struct_new<HttpRequest>();
  record->request_id = request_id;
  record->message = message;
  record->url = url;
  // An undefined response and the code 0 below mark the request as unanswered: http_parse_response
  // looks for a struct, and http_request_get_status for a positive code.
  record->response = undefined;
  record->buffer = buffer;
  record->http_code = 0;
  record->callback = callback;
  record->max_body = static_cast<double>(max_body);
  // The key is the id's engine text, formed in the same way as key_of in the query functions; if
  // the two differed, no request would be found.
  const std::string key = string(Value(request_id));
  struct_set(c->requests, key, Value(record));
  array_push(c->request_id_strings, key);
  return request_id;
}

double http_send_request_with_options(const Value& options) {
  auto fresh = struct_new<HttpRequestOptions>();
  // Refers to the same object as fresh, so fields set by name through it are the ones read in the
  // call below.
  const Value record(fresh);
  if (is_struct(options)) {
    const Value names = struct_get_names(options);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      const std::string name = string(names.at(i));
      // A field that is present but undefined also overwrites its default; http_send_request then
      // puts in its own.
      struct_set(record, name, struct_get(options, name));
    }
  }
  // Passes no max_body, so these requests are held to kHttpAnswerMaxDefault, 4 << 20 = 4194304
  // bytes. A larger answer needs a direct call of http_send_request.
  return http_send_request(fresh->url, fresh->http_method, fresh->content_type, fresh->http_body,
                           fresh->req_message, fresh->header_keyvalues_array, fresh->callback);
}

Value http_echo(Args parts) {
  // Tested first, so no list is built while logging is off. The caller's arguments are evaluated
  // all the same, including any masking done for them.
  if (!static_cast<bool>(tracelet_enabled())) return false;
  Value list = array_create(static_cast<double>(parts.size()), "");
  for (size_t i = 0; i < parts.size(); ++i) array_set(list, static_cast<double>(i), parts[i]);
  tracelet("http", list);
  return undefined;
}

void http_cookies_purge() {
  // Does nothing without a controller. Putting in a new empty struct drops the cookies of all
  // domains at once.
  if (o_http_controller* c = http_controller()) c->http_cookies = struct_create();
}

}  // namespace skirmada
