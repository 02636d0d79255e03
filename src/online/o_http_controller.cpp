/*
 * Follows each registered HTTP request from waiting to disposal, and turns the engine's HTTP
 * events into finished records. The event fills a record and calls its callback; the step ages the
 * record's timer and purges it later, so a completed answer outlives its callback, while a failed
 * one is purged right after it. The table of records and the list of ids must change together,
 * since the step walks the list and looks each id up in the table. Answers from the service also
 * update global state about the account, terms, privacy and availability.
 */
#include "src/online/o_http_controller.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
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
#include "src/online/http_answer_max.h"
#include "src/online/http_query_string.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_draw_logo.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_users.h"
#include "src/startup/o_init.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/video_is_playing.h"
#include "src/ui_kit/skd_infostream.h"

namespace skirmada {

using namespace engine;

// Persistence carries the instance through room changes, so a request sent in one room can still
// be answered in the next.
Value o_http_controller_register() {
  return object_register<o_http_controller>(
      "o_http_controller", {.persistent = true,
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

namespace {

// The event map as logged: its JSON text, its URL as logged.
std::string async_load_log_text(const Value& load) {
  // Works on a copy so that the event map itself keeps its real address. Entries other than the
  // URL are copied unchanged, which is why both callers pass the text through http_log_mask.
  Value copy = struct_create();
  const Value names = struct_get_names(load);
  for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
    const std::string name = string(names.at(i));
    Value v = struct_get(load, name);
    if (name == "url") v = http_url_for_log(string(v));
    struct_set(copy, name, v);
  }
  return json_stringify(copy);
}

}  // namespace

namespace {

// The list is built on first use, so registering an address does not depend on the order of static
// initialisation. Entries stay for the whole run.
std::vector<std::string>& urls_kept_from_log() {
  static std::vector<std::string> kept;
  return kept;
}

}  // namespace

void http_url_keep_from_log(StrArg url) {
  const std::string u(url.view());
  // An empty entry would count as a prefix of every address and hide them all.
  if (u.empty()) return;
  auto& kept = urls_kept_from_log();
  if (std::find(kept.begin(), kept.end(), u) == kept.end()) kept.push_back(u);
}

// Kept addresses are tested first, since they must lose their whole path; others lose only the
// query and single segments. For example "host/u/a%40b/items?k=1" becomes
// "host/u/(address)/items".
std::string http_url_for_log(StrArg url) {
  const std::string_view whole = url.view();
  for (const std::string& secret : urls_kept_from_log()) {
    // A prefix match, so addresses below a kept one are hidden too. An address shorter than the
    // kept one gives a shorter substring and does not match.
    if (whole.substr(0, secret.size()) != secret) continue;
    const size_t scheme = whole.find("://");
    // The search begins after "://", whose own slashes would otherwise end the host. Without any
    // delimiter the result is npos and the whole text counts as the host.
    const size_t host_end =
        whole.find_first_of("/?#", scheme == std::string_view::npos ? 0 : scheme + 3);
    return std::string(whole.substr(0, host_end)) + "/(hidden)";
  }
  // The query goes first, so a slash or "@" inside it cannot be taken for part of the path.
  const std::string_view u = whole.substr(0, whole.find('?'));
  // The scheme and host ("https://host") stay as they are.
  const size_t scheme = u.find("://");
  const size_t path = u.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
  if (path == std::string_view::npos) return std::string(u);
  std::string out(u.substr(0, path));
  size_t at = path;
  // Here at is the index of the slash before the current segment. Empty segments are copied as
  // well, so a doubled or trailing slash survives: "h/b/" comes out as "h/b/".
  while (at < u.size()) {
    const size_t next = u.find('/', at + 1);
    const std::string_view segment =
        u.substr(at + 1, (next == std::string_view::npos ? u.size() : next) - at - 1);
    const bool address = segment.find('@') != std::string_view::npos ||
                         segment.find("%40") != std::string_view::npos;
    out += '/';
    out += address ? std::string_view("(address)") : segment;
    if (next == std::string_view::npos) break;
    at = next;
  }
  // A sign-in nonce travels in the path of its poll.
  constexpr std::string_view nonces = "/api/auth/nonces/";
  const size_t nonce = out.find(nonces);
  // Everything after the prefix is replaced, further segments included. A path that ends with the
  // prefix carries no nonce and stays as it is.
  if (nonce != std::string::npos && nonce + nonces.size() < out.size()) {
    out = out.substr(0, nonce + nonces.size()) + "<hidden>";
  }
  return out;
}

std::string http_response_body_for_log(StrArg url, StrArg body) {
  constexpr std::string_view nonces = "/api/auth/nonces";
  const std::string_view u = url.view();
  const std::string_view path = u.substr(0, u.find_first_of("?#"));
  // Compares the end of the path once query and fragment are cut: "/api/auth/nonces?x=1" matches,
  // "/api/auth/nonces/abc" does not. The size test comes first because the unsigned subtraction
  // would wrap on a shorter path.
  if (path.size() >= nonces.size() && path.substr(path.size() - nonces.size()) == nonces) {
    return "<hidden>";
  }
  return http_log_mask(std::string(body.view()));
}

bool http_url_is_service(StrArg url) {
  if (url_is_tandry(url.view())) return true;
  // The local development server: its host and port.
  const std::string local = o_http_controller::http_cookie_get_url_domain(
      string_replace(tandry_config().base_urls[3], "http://", ""));
  // The empty test is needed because an empty string is found in every address.
  return !local.empty() && url.view().find(local) != std::string_view::npos;
}

void o_http_controller::on_create() {
  // Made at depth 0, it draws its GUI after (above) every other instance's; the drawn pointer,
  // drawn at the end of the GUI pass, stays above its busy logo.
  depth = -100000;
  spinner_visible = true;
  http_cookies = struct_create();
  requests = struct_create();
  request_id_strings = array_create(0);
  timeout_maxtime = 30;
  timeout_message_wait_time = 15;
  // Timers count down, so the waiting time is turned into time left: 30 - 15 = 15 seconds.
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
    // The record owns its buffer, so whoever needs the bytes after the purge must have copied
    // them. The field may hold no number or a buffer that is already gone, hence both tests.
    if (r->buffer.is_numeric() && buffer_exists(r->buffer.number())) {
      buffer_delete(r->buffer.number());
    }
  }
  // The list holds ids as text, so the key is compared as text too. Removing only the table entry
  // would leave an id that still counts as a running request for the logo.
  array_delete_element(request_id_strings, Value(key));
  if (struct_exists(requests, key)) struct_remove(requests, key);
}

void o_http_controller::http_parse_cookies(StrArg url, const Value& headers) {
  if (url.view().empty()) return;
  http_echo("Checking cookies for url:", http_url_for_log(url.view()));
  http_echo("   Header map:", http_header_record_log_text(headers));
  const Value raw = is_struct(headers) ? struct_get(headers, "set-cookie") : Value();
  std::string cookie = raw.is_undefined() ? "" : string(raw);
  // An answer without this cookie leaves the stored one for its domain untouched.
  if (cookie.find("AWSELB=") == std::string::npos) return;
  // Only the name and value are kept, without the attributes: "AWSELB=abc; PATH=/" becomes
  // "AWSELB=abc".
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
  // A changed cookie replaces the whole array, so a domain holds one cookie at a time.
  struct_set(http_cookies, domain, array_of({cookie}));
}

void o_http_controller::http_struct_perform_callback(const Value& record) {
  auto* r = struct_cast<HttpRequest>(record);
  if (!r || r->callback.is_undefined()) return;
  // The callback reads the answer from the record it is bound to, so the response must be set
  // before this call.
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
    // The length is read again on each pass, so an index beyond the end of a list that shrank
    // meanwhile is skipped.
    if (i >= static_cast<int64_t>(array_length(request_id_strings))) continue;
    const Value key = request_id_strings.at(i);
    auto* r = struct_cast<HttpRequest>(struct_get(requests, string(key)));
    // An id without a record can never be answered or expire, and would keep the logo on screen.
    if (!r) {
      array_delete(request_id_strings, static_cast<double>(i), 1);
      continue;
    }
    const double before = real(r->timer);
    const double after = before - seconds;
    bool purge = false;
    // A code of zero or less means unanswered. Such a request is not purged here even after it
    // expires, so a late answer still finds its record and callback.
    if (real(r->http_code) <= 0) {
      // Each test holds only in the step that crosses the limit, so it fires once. With a trigger
      // of 15, going from 15.01 to 14.99 is slow; the next step starts below 15 and is not.
      const bool slow = after < trigger && before >= trigger;
      const bool expired = after < 0 && before >= 0;
      // The address is tested only at a crossing: most steps cross nothing.
      if ((slow || expired) && r->is_tandry()) {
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
      // Testing the value before this step's subtraction keeps the record for one more step after
      // its timer runs out.
      purge = before <= 0;
    }
    // Stored before the purge, because the purge takes the record out of the table and r must not
    // be used after it.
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
  // Answered records stay in the list until they are purged, so the logo also covers that time.
  // The timer is then let down from 1 to 0 over one second.
  if (array_length(request_id_strings) > 0) {
    visual_timer = 1;
  } else {
    visual_timer = std::max(0.0, real(visual_timer) - 1.0 / room_speed());
  }
  if (real(visual_timer) > 0 && room() != room_get_index("rm_battle") && !video_is_playing()) {
    // With size 64 and margin 30 both offsets are 62. The scaled timer runs from 2.5 down to 0 and
    // passes 1 when visual_timer reaches 0.4.
    tandry_draw_logo(gui_right_mod() - size / 2 - margin, size / 2 + margin, size,
                     real(visual_timer) * 2.5, true);
  }
}

// The local status steers the rest: 1 is progress, -1 is failure and 0 is completion, and some
// HTTP codes overrule what the engine reported. Once past the progress check, every path calls the
// callback exactly once.
void o_http_controller::on_async_http() {
  const Value load = async_load();
  // 1.
  const std::string key = string(load["id"]);
  const Value record = struct_get(requests, key);
  auto* r = struct_cast<HttpRequest>(record);
  // An id that is not in the table, for instance one purged earlier, is ignored.
  if (!r) return;
  const std::string prefix = "Response " + key + ":";
  // 2.
  const std::string url = string(r->url);
  const bool service = http_url_is_service(url);
  // Answers below "/api/dummy/" change no global state: they cannot sign the account out, start
  // connection recovery or set the rate-limit pause.
  const bool test = service && url.find("/api/dummy/") != std::string::npos;
  const bool signals = service && !test;
  // 3.
  const double http_status = load["http_status"].is_numeric() ? real(load["http_status"]) : 800;
  double status = load["status"].is_numeric() ? real(load["status"]) : -1;
  // 4.
  if (status == 1) {
    http_echo(prefix, "Received communication from http request ID", key,
              ". Still downloading (status 1).");
    // Returns before http_code is set, so the request still counts as unanswered and its time-out
    // keeps running.
    return;
  }
  // 5-6.
  r->http_code = http_status;
  Value headers = struct_create();
  const Value raw = load["response_headers"];
  if (is_struct(raw)) {
    const Value names = struct_get_names(raw);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      const std::string name = string(names.at(i));
      // Header names are case-insensitive in HTTP, and the lookups below use lower case. If two
      // names differ only in case, the later one wins.
      struct_set(headers, string_lower(name), struct_get(raw, name));
    }
  }
  // 7.
  if (signals) {
    // Setting status to -1 sends this answer down the failure path, so its callback receives 0 and
    // not 462.
    if (http_status == 462) {
      tandry_show_message(tandry_get_text("tandry_out_of_date"), -1);
      TANDRY_IS_OUT_OF_DATE = true;
      TANDRY_IS_AVAILABLE = false;
      status = -1;
    }
    // A missing header takes the version already known, so it never counts as a change. The first
    // version seen is stored without raising the flag: from empty to "3" is silent, from "3" to
    // "4" sets it.
    const Value terms_header = struct_get(headers, "version-terms");
    const Value privacy_header = struct_get(headers, "version-privacy");
    const std::string terms = terms_header.is_undefined() ? string(TANDRY_TERMS_MOST_RECENT_VERSION)
                                                          : string(terms_header);
    const std::string privacy = privacy_header.is_undefined()
                                    ? string(TANDRY_PRIVACY_MOST_RECENT_VERSION)
                                    : string(privacy_header);
    if (string(TANDRY_TERMS_MOST_RECENT_VERSION) != terms) {
      if (!string(TANDRY_TERMS_MOST_RECENT_VERSION).empty()) TANDRY_TERMS_HAVE_CHANGED = true;
      TANDRY_TERMS_MOST_RECENT_VERSION = terms;
    }
    if (string(TANDRY_PRIVACY_MOST_RECENT_VERSION) != privacy) {
      if (!string(TANDRY_PRIVACY_MOST_RECENT_VERSION).empty()) TANDRY_PRIVACY_HAS_CHANGED = true;
      TANDRY_PRIVACY_MOST_RECENT_VERSION = privacy;
    }
  }
  // 8.
  if (http_status == 204 || http_status == 304) status = 0;
  // 9.
  auto fail = [&] {
    // The code is zeroed before the callback, which receives it as the sign of failure. The purge
    // comes last because the callback still needs the record and its buffer.
    r->http_code = 0;
    http_struct_perform_callback(record);
    http_purge_request(key);
  };
  if (status == -1) {
    if (can_echo()) {
      echo(prefix, "Critical failure in HTTP object.");
      echo("   async_load:", http_log_mask(async_load_log_text(load)));
      echo("   Headers:", http_header_record_log_text(raw));
    }
    if ((http_status >= 502 || http_status == 0) && signals) tandry_spawn_connection_recovery();
    fail();
    return;
  }
  // 10.
  if (http_status == 800) {
    if (can_echo()) {
      http_echo(prefix, "Undefined http status. Contents of async_load:");
      http_echo(http_log_mask(async_load_log_text(load)));
      if (is_struct(raw)) http_echo("  Headers:", http_header_record_log_text(raw));
    }
    http_struct_perform_callback(record);
    http_purge_request(key);
    return;
  }
  // 11-12.
  Value body = load["result"].is_undefined() ? Value("") : load["result"];
  if (can_echo()) {
    echo(prefix, "Received HTTP Status", http_status, "from URL", http_url_for_log(url));
    http_echo(prefix, "   Response headers:", http_header_record_log_text(headers));
    http_echo(prefix, "   Result:",
              body.is_string() ? Value(http_response_body_for_log(url, body.str())) : body);
  }
  // 13.
  http_parse_cookies(url, headers);
  // 14.
  bool complete = false;
  if (status > 0) {
    http_echo("HTTP stuff currently downloading. Not doing anything else.");
  } else if (status < 0) {
    echo("HTTP attempt failed somehow.");
  } else {
    const Value type_value = struct_get(headers, "content-type");
    std::string content_type = type_value.is_undefined() ? "" : string(type_value);
    if (const size_t semi = content_type.find(';'); semi != std::string::npos) {
      // "text/html; charset=utf-8" becomes "text/html". The short form is written back, so readers
      // of the stored response see it as well.
      content_type.resize(semi);
      struct_set(headers, "content-type", content_type);
    }
    // A body received into the buffer is its size: 0 bytes are no body.
    const bool has_body =
        body.is_string() ? !body.str().empty() : !(body.is_numeric() && real(body) == 0);
    if (!has_body) body = "";
    if (has_body) {
      // A numeric body means that the bytes are in the request's own buffer, provided it still
      // exists.
      const bool in_buffer = body.is_numeric() && r->buffer.is_numeric() && real(r->buffer) >= 0 &&
                             buffer_exists(real(r->buffer));
      if (in_buffer) {
        const Value enc = struct_get(headers, "content-encoding");
        const std::string encoding = enc.is_undefined() ? "" : string(enc);
        if (encoding == "deflate" || encoding == "gms-deflate") {
          const double old_size = buffer_get_size(real(r->buffer));
          http_echo("  Buffer is compressed. Compressed size:", old_size);
          // Inflated no further than the request's bound: a small stream can stand for an
          // enormous body.
          const size_t bound = r->max_body.is_numeric() && real(r->max_body) > 0
                                   ? static_cast<size_t>(real(r->max_body))
                                   : kHttpAnswerMaxDefault;
          const std::vector<uint8_t>* packed = buffer_data(real(r->buffer));
          auto bytes = packed ? zlib_decompress(*packed, bound) : std::nullopt;
          if (!bytes) {
            // Nothing readable arrived: the request ends as failed.
            echo(prefix, "Buffer decompression failed: the body is damaged or would inflate past",
                 static_cast<double>(bound), "bytes.");
            // The purge inside fail also deletes the compressed buffer.
            fail();
            return;
          }
          const double inflated = buffer_create_from_bytes(std::move(*bytes), buffer_fixed, 1);
          // The packed pointer refers to this buffer's bytes, so it may go only after inflation.
          // The record then owns the new buffer, which the purge will free.
          buffer_delete(real(r->buffer));
          r->buffer = inflated;
          http_echo("  Decompressed buffer from size", old_size, "to", buffer_get_size(inflated));
        }
        if (http_content_type_is_text(content_type)) {
          const std::vector<uint8_t>& bytes = *buffer_data(real(r->buffer));
          // Text ends at the first zero byte, or at the end of the buffer if there is none. For
          // text types the string replaces the numeric body; other types keep the number, and
          // their bytes stay in the buffer.
          const auto zero = std::find(bytes.begin(), bytes.end(), uint8_t{0});
          const std::string text(bytes.begin(), zero);
          body = text;
          if (bytes.size() <= 2000) {
            http_echo(prefix, "Data received in buffer:", http_log_mask(text));
          }
        }
      }
      http_echo(prefix, "Successfully retrieved HTTP data.");
    } else {
      http_echo("Had no body. This content was received successfully!");
    }
    complete = true;
  }
  // 15.
  if (complete) {
    // A late answer to credentials this device has given up since (the account signed out, or
    // signed in again with new ones) says nothing of the credentials it holds now.
    const bool given_up =
        !r->signed_token.empty() &&
        string(tandry_user_get_info(Value(r->signed_user), "token")) != r->signed_token;
    if (http_status == 401 && signals && given_up) {
      echo(prefix, "Received a 401 error.");
      echo("The credentials were already given up. Keeping the others.");
    } else if (http_status == 401 && signals) {
      echo(prefix, "Received a 401 error.");
      echo("Credentials expired.");
      // Read before the credentials are wiped, since afterwards the account would no longer count
      // as signed in.
      const bool was_signed_in = tandry_is_logged_in();
      tandry_nuke_all_credentials();
      // The flag lets only the first of several 401 answers show the message.
      if (!static_cast<bool>(TANDRY_LOST_CREDENTIALS)) {
        TANDRY_LOST_CREDENTIALS = true;
        if (was_signed_in && room() != room_user_transition()) {
          tandry_show_message(tandry_get_text("credentials_expired"), -1);
        }
      }
    }
    // Applies to answers from any host, not just the service. The step counts the 30 seconds down.
    if (http_status == 429 && !test) rate_limit_cooldown = 30;
    if ((http_status >= 502 || http_status == 0) && signals) tandry_spawn_connection_recovery();
    if (http_status == 304) struct_set(headers, "content-type", "text/plain");
    r->response = struct_create({{"response_headers", headers}, {"result", body}});
    // Restarts the countdown from the answer, whatever was left of the time-out, so the response
    // and buffer stay readable for a while after the callback.
    r->timer = response_cleanup_time;
  }
  // 16.
  http_struct_perform_callback(record);
}

}  // namespace skirmada
