#include "src/online/o_http_controller.h"

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/method.h"
#include "engine/core/strings.h"
#include "engine/core/struct.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/core/data/array_basics.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/iphonex_insets.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_texts.h"
#include "src/screens/skd_infostream.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/video_is_playing.h"

namespace skirmada {

using namespace engine;

Value o_http_controller_register() {
  // Its GUI drawing comes after every other instance's.
  return object_register<o_http_controller>(
      "o_http_controller", {.depth = -100000,
                            .persistent = true,
                            .vars = {ENGINE_VAR(o_http_controller, spinner_visible),
                                     ENGINE_VAR(o_http_controller, http_cookies),
                                     ENGINE_VAR(o_http_controller, requests),
                                     ENGINE_VAR(o_http_controller, request_id_strings),
                                     ENGINE_VAR(o_http_controller, timeout_maxtime),
                                     ENGINE_VAR(o_http_controller, timeout_message_wait_time),
                                     ENGINE_VAR(o_http_controller, timeout_message_seconds_trigger),
                                     ENGINE_VAR(o_http_controller, response_cleanup_time),
                                     ENGINE_VAR(o_http_controller, parsed_buffers),
                                     ENGINE_VAR(o_http_controller, rate_limit_cooldown),
                                     ENGINE_VAR(o_http_controller, visual_timer)}});
}
Value o_http_controller_object() { return object_of<o_http_controller>(); }

o_http_controller* http_controller() {
  Value inst = instance_find(o_http_controller_object(), 0);
  return inst == Value(noone) ? nullptr : instance_get<o_http_controller>(inst);
}

std::string http_url_for_log(StrArg url) {
  const std::string_view u = url.view();
  return std::string(u.substr(0, u.find('?')));
}

bool http_url_is_service(StrArg url) {
  if (url_is_tandry(url.view())) return true;
  // The local development server: its host and port.
  const std::string local = o_http_controller::http_cookie_get_url_domain(
      string_replace(tandry_config().base_urls[3], "http://", ""));
  return !local.empty() && url.view().find(local) != std::string_view::npos;
}

void o_http_controller::on_create() {
  spinner_visible = true;
  http_cookies = struct_create();
  requests = struct_create();
  request_id_strings = array_create(0);
  timeout_maxtime = 30;
  timeout_message_wait_time = 15;
  timeout_message_seconds_trigger = real(timeout_maxtime) - real(timeout_message_wait_time);
  response_cleanup_time = 2;
  parsed_buffers = array_create(0);
  rate_limit_cooldown = 0;
  visual_timer = 0;
  tracelet_tag_set_enabled("http", can_echo());
}

std::string o_http_controller::http_cookie_get_url_domain(StrArg url) {
  std::string rest(url.view());
  if (const size_t at = rest.find("https://"); at != std::string::npos) rest.erase(at, 8);
  const size_t slash = rest.find('/');
  return slash == std::string::npos ? rest : rest.substr(0, slash);
}

void o_http_controller::http_purge_request(const Value& request_id) {
  const std::string key = string(request_id);
  if (auto* r = struct_cast<HttpRequest>(struct_get(requests, key))) {
    if (r->buffer.is_numeric() && buffer_exists(r->buffer.number())) {
      buffer_delete(r->buffer.number());
    }
  }
  array_delete_element(request_id_strings, Value(key));
  if (struct_exists(requests, key)) struct_remove(requests, key);
}

void o_http_controller::http_parse_cookies(StrArg url, const Value& headers) {
  if (url.view().empty()) return;
  http_echo("Checking cookies for url:", http_url_for_log(url.view()));
  http_echo("   Header map:", http_header_record_log_text(headers));
  const Value raw = is_struct(headers) ? struct_get(headers, "set-cookie") : Value();
  std::string cookie = raw.is_undefined() ? "" : string(raw);
  if (cookie.find("AWSELB=") == std::string::npos) return;
  if (const size_t semi = cookie.find(';'); semi != std::string::npos) cookie.resize(semi);
  const std::string domain = http_cookie_get_url_domain(url.view());
  http_echo("   Logging cookie for URL", domain, ":", cookie);
  const Value stored = struct_get(http_cookies, domain);
  if (stored.is_array()) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(stored)); ++i) {
      if (string(stored.at(i)) == cookie) {
        http_echo("   Cookie was already present. DOING NOTHING!");
        return;
      }
    }
  }
  struct_set(http_cookies, domain, array_of({cookie}));
}

void o_http_controller::http_struct_perform_callback(const Value& record) {
  auto* r = struct_cast<HttpRequest>(record);
  if (!r || r->callback.is_undefined()) return;
  Value bound = method(record, r->callback);
  bound(r->request_id, r->http_code);
}

void o_http_controller::on_step() {
  // 1-2.
  const double frame = 1.0 / room_speed();
  rate_limit_cooldown = std::max(0.0, real(rate_limit_cooldown) - frame);
  // 3. From the last registered request to the first; purging only removes entries at or
  // after the current index.
  const double seconds = TRELLANEFRAMES ? real(TRELLANEFRAMES->seconds_delta) : frame;
  const double trigger = real(timeout_message_seconds_trigger);
  for (int64_t i = static_cast<int64_t>(array_length(request_id_strings)) - 1; i >= 0; --i) {
    if (i >= static_cast<int64_t>(array_length(request_id_strings))) continue;
    const Value key = request_id_strings.at(i);
    auto* r = struct_cast<HttpRequest>(struct_get(requests, string(key)));
    if (!r) {
      array_delete(request_id_strings, static_cast<double>(i), 1);
      continue;
    }
    const double before = real(r->timer);
    const double after = before - seconds;
    bool purge = false;
    if (real(r->http_code) <= 0) {
      const bool slow = after < trigger && before >= trigger;
      const bool expired = after < 0 && before >= 0;
      if (r->is_tandry()) {
        if (slow) {
          if (!instance_exists(o_tandry_connection_recovery_object()) &&
              static_cast<bool>(TANDRY["show_connection_recovery_message"])) {
            tandry_show_message(tandry_get_text("tandry_slow"), -1);
          }
        } else if (expired) {
          echo("Http request timed out.", http_url_for_log(string(r->url)));
          tandry_spawn_connection_recovery();
        }
      }
    } else {
      purge = before <= 0;
    }
    r->timer = after;
    if (purge) http_purge_request(key);
  }
  // 4.
  if (array_length(parsed_buffers) > 0) {
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(parsed_buffers)); ++i) {
      const Value b = parsed_buffers.at(i);
      if (b.is_numeric() && buffer_exists(b.number())) buffer_delete(b.number());
    }
    parsed_buffers = array_create(0);
  }
}

void o_http_controller::on_draw_gui() {
  if (!static_cast<bool>(spinner_visible)) return;
  font_set(FONT_REGULAR, 2, 1);
  constexpr double size = 64, margin = 30;
  if (array_length(request_id_strings) > 0) {
    visual_timer = 1;
  } else {
    visual_timer = std::max(0.0, real(visual_timer) - 1.0 / room_speed());
  }
  if (real(visual_timer) > 0 && room() != room_get_index("rm_battle") && !video_is_playing()) {
    tandry_draw_logo(gui_right_mod() - size / 2 - margin, size / 2 + margin, size,
                     real(visual_timer) * 2.5, true);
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
  http_parse_cookies(string(r->url), headers);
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
