#include "src/online/o_http_controller.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_connectivity.h"

namespace skirmada {

using namespace engine;

Value o_http_controller_register() {
  return object_register<o_http_controller>(
      "o_http_controller", {.persistent = true,
                            .vars = {ENGINE_VAR(o_http_controller, requests),
                                     ENGINE_VAR(o_http_controller, request_id_strings),
                                     ENGINE_VAR(o_http_controller, http_cookies),
                                     ENGINE_VAR(o_http_controller, timeout_maxtime),
                                     ENGINE_VAR(o_http_controller, response_cleanup_time),
                                     ENGINE_VAR(o_http_controller, rate_limit_cooldown),
                                     ENGINE_VAR(o_http_controller, parsed_buffers)}});
}
Value o_http_controller_object() { return object_of<o_http_controller>(); }

o_http_controller* http_controller() {
  Value inst = instance_find(o_http_controller_object(), 0);
  return inst == Value(noone) ? nullptr : instance_get<o_http_controller>(inst);
}

void o_http_controller::on_create() {
  requests = struct_create();
  request_id_strings = array_create(0);
  http_cookies = struct_create();
  timeout_maxtime = 30;
  response_cleanup_time = 2;
  rate_limit_cooldown = 0;
  parsed_buffers = array_create(0);
  tracelet_tag_set_enabled("http", can_echo());
}

std::string o_http_controller::http_cookie_get_url_domain(StrArg url) {
  std::string rest = string_replace(url.view(), "https://", "");
  const size_t slash = rest.find('/');
  return slash == std::string::npos ? rest : rest.substr(0, slash);
}

void o_http_controller::http_purge_request(const Value& request_id) {
  const std::string key = string(request_id);
  Value record = struct_get(requests, key);
  if (auto* r = struct_cast<HttpRequest>(record)) {
    if (r->buffer.is_numeric() && buffer_exists(r->buffer.number())) {
      buffer_delete(r->buffer.number());
    }
  }
  array_delete_element(request_id_strings, Value(key));
  struct_remove(requests, key);
}

void http_struct_perform_callback(const Value& record) {
  auto* r = struct_cast<HttpRequest>(record);
  if (!r || r->callback.is_undefined()) return;
  const Value callback = r->callback;
  Value bound = method(record, callback);
  bound(r->request_id, r->http_code);
}

void o_http_controller::on_step() {
  // Body buffers handed out by parsing live until this step.
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(parsed_buffers)); ++i) {
    const Value b = parsed_buffers.at(i);
    if (b.is_numeric() && buffer_exists(b.number())) buffer_delete(b.number());
  }
  parsed_buffers = array_create(0);
  const double frame = 1.0 / room_speed();
  if (real(rate_limit_cooldown) > 0) {
    rate_limit_cooldown = std::max(0.0, real(rate_limit_cooldown) - frame);
  }
  // Walk a copy of the id list: clearing a record changes it.
  const Value ids = array_create(0);
  array_copy(ids, 0, request_id_strings, 0, array_length(request_id_strings));
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(ids)); ++i) {
    const Value key = ids.at(i);
    auto* r = struct_cast<HttpRequest>(struct_get(requests, string(key)));
    if (!r) continue;
    const bool answered = real(r->http_code) > 0;
    const bool was_pending = !answered && real(r->timer) >= 0;
    r->timer = real(r->timer) - frame;
    if (answered && real(r->timer) < 0) {
      http_purge_request(key);
    } else if (!answered && real(r->timer) < 0) {
      if (was_pending && r->is_tandry()) {
        echo("HTTP request timed out:", r->url);
        TANDRY_IS_AVAILABLE = false;
        tandry_spawn_connection_recovery();
      }
      // A timed-out record reports failed; it is forgotten once the clean-up time has passed
      // as well.
      if (real(r->timer) < -real(response_cleanup_time)) http_purge_request(key);
    }
  }
}

void o_http_controller::on_async_http() {
  const Value load = async_load();
  const std::string key = string(load["id"]);
  Value record = struct_get(requests, key);
  auto* r = struct_cast<HttpRequest>(record);
  if (!r) return;
  const Value status = load["status"];
  if (status.is_numeric() && real(status) > 0) return;  // still downloading
  double code = load["http_status"].is_numeric() ? real(load["http_status"]) : 0;
  if (code <= 0) code = 800;
  r->http_code = code;
  if (!status.is_numeric() || real(status) < 0) {
    // A failed transfer: the code only; the timer keeps running.
    if (r->is_tandry()) {
      TANDRY_IS_AVAILABLE = false;
      tandry_spawn_connection_recovery();
    }
    http_struct_perform_callback(record);
    return;
  }
  // Response headers with lower-case names; the content type without its parameters.
  Value headers = struct_create();
  const Value raw = load["response_headers"];
  if (is_struct(raw)) {
    const Value names = struct_get_names(raw);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      const std::string name = string(names.at(i));
      struct_set(headers, string_lower(name), struct_get(raw, name));
    }
  }
  std::string content_type = string(struct_get(headers, "content-type"));
  if (struct_get(headers, "content-type").is_undefined()) content_type = "";
  if (const size_t semi = content_type.find(';'); semi != std::string::npos) {
    content_type = string_trim(content_type.substr(0, semi));
  }
  if (code == 304) content_type = "text/plain";
  if (!content_type.empty() || code == 304) struct_set(headers, "content-type", content_type);
  // Cookies of the answer, by domain.
  const Value set_cookie = struct_get(headers, "set-cookie");
  if (set_cookie.is_string()) {
    const std::string domain = http_cookie_get_url_domain(string(r->url));
    Value jar = struct_get(http_cookies, domain);
    if (!jar.is_array()) {
      jar = array_create(0);
      struct_set(http_cookies, domain, jar);
    }
    const Value pieces = string_split(set_cookie.str(), ", ");
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(pieces)); ++i) {
      std::string cookie = string(pieces.at(i));
      if (const size_t semi = cookie.find(';'); semi != std::string::npos) {
        cookie = cookie.substr(0, semi);
      }
      const size_t eq = cookie.find('=');
      if (eq == std::string::npos || eq == 0) continue;
      const std::string name = cookie.substr(0, eq + 1);
      for (int64_t k = static_cast<int64_t>(array_length(jar)) - 1; k >= 0; --k) {
        if (string_starts_with(string(jar.at(k)), name))
          array_delete(jar, static_cast<double>(k), 1);
      }
      array_push(jar, cookie);
    }
  }
  std::string result = load["result"].is_string() ? load["result"].str() : "";
  if (r->buffer.is_numeric() && real(r->buffer) >= 0 && buffer_exists(real(r->buffer))) {
    const std::string encoding = string(struct_get(headers, "content-encoding"));
    if (encoding == "deflate" || encoding == "gms-deflate") {
      const double inflated = buffer_decompress(real(r->buffer));
      if (inflated >= 0) {
        buffer_delete(real(r->buffer));
        r->buffer = inflated;
      }
    }
    if (http_content_type_is_text(content_type)) {
      const double b = real(r->buffer);
      const std::vector<uint8_t>& bytes = *buffer_data(b);
      result.assign(bytes.begin(), bytes.end());
    } else {
      result = "";
    }
  }
  r->response = struct_create({{"response_headers", headers}, {"result", result}});
  r->timer = response_cleanup_time;
  if (code == 429 && !r->is_tandry_dummy()) rate_limit_cooldown = 30;
  if (code == 462 && r->is_tandry()) TANDRY_IS_OUT_OF_DATE = true;
  if (r->is_tandry()) TANDRY_IS_AVAILABLE = true;
  http_struct_perform_callback(record);
}

}  // namespace skirmada
