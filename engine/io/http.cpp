#include "engine/io/http.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"

namespace engine {

namespace {

constexpr long default_total_ms = 30000;
constexpr long default_connect_ms = 10000;
constexpr long max_redirects = 5;

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// libcurl is loaded by the first request rather than with the program: with its TLS, LDAP,
// Kerberos and SSH libraries it is about a quarter of the libraries the game would load before
// main(), and a game that never goes online needs none of them. The headers still give the types
// and constants; the functions come from dlsym, named here without their "curl_" prefix.
#define SKIRMADA_CURL_FUNCTIONS(X) \
  X(global_init)                   \
  X(easy_init)                     \
  X(easy_cleanup)                  \
  X(easy_setopt)                   \
  X(easy_getinfo)                  \
  X(slist_append)                  \
  X(slist_free_all)                \
  X(multi_init)                    \
  X(multi_cleanup)                 \
  X(multi_add_handle)              \
  X(multi_remove_handle)           \
  X(multi_perform)                 \
  X(multi_info_read)               \
  X(multi_poll)                    \
  X(multi_wakeup)

struct Curl {
#define SKIRMADA_CURL_MEMBER(name) decltype(&::curl_##name) name = nullptr;
  SKIRMADA_CURL_FUNCTIONS(SKIRMADA_CURL_MEMBER)
#undef SKIRMADA_CURL_MEMBER
};

// Loads libcurl from the shared library `soname` into `out` and initialises it; "" when that
// worked, else why not (out is then left as it was).
std::string load_curl(const std::string& soname, Curl& out) {
  void* lib = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* why = dlerror();
    return why ? why : "it cannot be opened";
  }
  Curl c;
  std::string missing;
#define SKIRMADA_CURL_RESOLVE(name)                                       \
  c.name = reinterpret_cast<decltype(c.name)>(dlsym(lib, "curl_" #name)); \
  if (!c.name && missing.empty()) missing = "curl_" #name;
  SKIRMADA_CURL_FUNCTIONS(SKIRMADA_CURL_RESOLVE)
#undef SKIRMADA_CURL_RESOLVE
  std::string why;
  if (!missing.empty()) {
    why = "it has no " + missing;
  } else if (c.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
    why = "curl_global_init failed";
  }
  if (!why.empty()) {
    dlclose(lib);
    return why;
  }
  out = c;  // the library stays loaded for the rest of the program
  return "";
}

struct Request {
  int64_t id = 0;
  uint64_t generation = 0;
  Value target;
  std::string url;          // as given: the answer names it
  std::string current_url;  // where the request goes now: url, or where a redirect led
  int redirects = 0;        // redirects followed so far
  size_t max_body = http_max_body;
  std::string method;
  std::vector<std::string> header_lines;  // "Name: value" or "Name;" for an empty value
  bool send_body = false;
  std::string body;
  double receive_buffer = -1;  // the buffer that receives the answer's body, or -1
  long total_ms = default_total_ms;
  long connect_ms = default_connect_ms;
};

struct Answer {
  int64_t id;
  uint64_t generation;
  Value target;
  std::string url;
  int status;  // 0 answered, -1 failed
  long http_status;
  std::string body;
  HeaderList headers;
  double receive_buffer;
  std::string note;  // a line for the debug output when the answer is reported, or ""
};

// A request the worker runs. Worker thread only.
struct Transfer {
  Request req;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string response;
  HeaderList response_headers;
  bool too_large = false;  // the answer's body would pass the request's bound
  char error[CURL_ERROR_SIZE] = {};

  Transfer() = default;
  Transfer(const Transfer&) = delete;
  ~Transfer();
};

struct State {
  std::mutex mutex;
  std::deque<Request> incoming;
  std::deque<Answer> done;
  size_t in_flight = 0;    // handed to the worker and not yet answered
  CURLM* multi = nullptr;  // made and freed by the main thread, used by the worker
  std::thread worker;
  bool stop = false;
  uint64_t generation = 0;
  int64_t next_id = 1;
  long total_ms = default_total_ms;
  long connect_ms = default_connect_ms;
  // The library, loaded under the mutex by the first request. The worker runs only while it is
  // loaded, and http_set_library changes it only after stopping the worker.
  std::string curl_library{detail::http_default_library};
  bool curl_tried = false;
  bool curl_ready = false;
  Curl curl;
};

State& state() {
  static State* s = new State();  // lives as long as the program
  return *s;
}

const Curl& curl() { return state().curl; }

Transfer::~Transfer() {
  if (easy) curl().easy_cleanup(easy);
  if (headers) curl().slist_free_all(headers);
}

// The event's data of a request: an answer without a body, or a failure (status -1).
Answer answer_to(const Request& r, int status, long http_status) {
  return Answer{r.id, r.generation, r.target,         r.url, status, http_status,
                {},   {},           r.receive_buffer, {}};
}

bool starts_with_nocase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

bool equals_nocase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && starts_with_nocase(a, b);
}

// A token character of RFC 9110 (methods and header names).
bool token_char(unsigned char c) {
  if (std::isalnum(c)) return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() &&
         (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
    s.remove_suffix(1);
  }
  return s;
}

size_t on_body(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  if (t->response.size() + len > t->req.max_body) {
    t->too_large = true;
    return 0;  // aborts the transfer
  }
  t->response.append(data, len);
  return len;
}

size_t on_header(char* data, size_t size, size_t n, void* user) {
  auto* t = static_cast<Transfer*>(user);
  size_t len = size * n;
  std::string_view line(data, len);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new answer (after a redirect, or a 100 Continue): only the last one's headers count.
    t->response_headers.clear();
  } else if (!line.empty() && (line.front() == ' ' || line.front() == '\t')) {
    if (!t->response_headers.empty()) {  // an obsolete folded continuation line
      t->response_headers.back().second += " ";
      t->response_headers.back().second += trim(line);
    }
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos && colon > 0) {
    std::string name(trim(line.substr(0, colon)));
    std::string value(trim(line.substr(colon + 1)));
    // An announced body beyond the bound is refused before any of it arrives.
    if (equals_nocase(name, "content-length") && t->req.method != "HEAD") {
      uint64_t announced = 0;
      auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), announced);
      if (ec == std::errc::result_out_of_range ||
          (ec == std::errc() && announced > t->req.max_body)) {
        t->too_large = true;
        return 0;
      }
    }
    t->response_headers.emplace_back(std::move(name), std::move(value));
  }
  return len;
}

bool start_transfer(CURLM* multi, std::unique_ptr<Transfer>& t) {
  const Curl& c = curl();
  t->easy = c.easy_init();
  if (!t->easy) return false;
  CURL* e = t->easy;
  const Request& r = t->req;
  c.easy_setopt(e, CURLOPT_URL, r.current_url.c_str());
  c.easy_setopt(e, CURLOPT_PRIVATE, t.get());
  c.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  c.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  c.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  // Redirects are followed here rather than by libcurl, which would carry every header of the
  // request to wherever the redirect points (see follow_redirect).
  c.easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
  c.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  c.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  c.easy_setopt(e, CURLOPT_HTTP_CONTENT_DECODING, 0L);
  c.easy_setopt(e, CURLOPT_TIMEOUT_MS, r.total_ms);
  c.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, r.connect_ms);
  c.easy_setopt(e, CURLOPT_WRITEFUNCTION, &on_body);
  c.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  c.easy_setopt(e, CURLOPT_HEADERFUNCTION, &on_header);
  c.easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  c.easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
  c.easy_setopt(e, CURLOPT_USERAGENT, "skirmada/" SKIRMADA_VERSION);
  for (const std::string& h : r.header_lines) t->headers = c.slist_append(t->headers, h.c_str());
  // No "Expect: 100-continue" round trip before a body.
  t->headers = c.slist_append(t->headers, "Expect:");
  c.easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
  if (r.method == "HEAD") {
    c.easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (r.method == "GET" && !r.send_body) {
    c.easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else {
    if (r.method == "POST") {
      c.easy_setopt(e, CURLOPT_POST, 1L);
    } else {
      c.easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (r.send_body || r.method == "POST") {
      c.easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
      c.easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
    }
  }
  return c.multi_add_handle(multi, e) == CURLM_OK;
}

// The address without its query and fragment, for the debug output.
std::string address_for_log(std::string_view url) {
  return std::string(url.substr(0, url.find_first_of("?#")));
}

Answer finish(Transfer& t, CURLcode rc) {
  long code = 0;
  if (t.easy) curl().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
  Answer a = answer_to(t.req, rc == CURLE_OK ? 0 : -1, code);
  if (t.too_large) {
    a.status = -1;
    a.note = "http_request :: the answer from " + address_for_log(t.req.current_url) +
             " is larger than " + std::to_string(t.req.max_body) + " bytes: refused";
  } else if (rc == CURLE_OK) {
    a.body = std::move(t.response);
    a.headers = std::move(t.response_headers);
  }
  return a;
}

// Scheme, host and port of an absolute address, in lower case, the port filled in for http and
// https; the scheme is "" when the address has none.
struct Origin {
  std::string scheme, host, port;
};

Origin origin_of(std::string_view url) {
  Origin o;
  const size_t sep = url.find("://");
  if (sep == std::string_view::npos) return o;
  auto lower = [](std::string_view s) {
    std::string out(s);
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
  };
  o.scheme = lower(url.substr(0, sep));
  std::string_view authority = url.substr(sep + 3);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  std::string_view host = authority, port;
  if (authority.starts_with('[')) {
    const size_t close = authority.find(']');
    host = authority.substr(0, close == std::string_view::npos ? authority.size() : close + 1);
    if (close != std::string_view::npos && close + 1 < authority.size() &&
        authority[close + 1] == ':') {
      port = authority.substr(close + 2);
    }
  } else if (size_t colon = authority.rfind(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon + 1);
  }
  o.host = lower(host);
  o.port = std::string(port);
  if (o.port.empty()) o.port = o.scheme == "https" ? "443" : o.scheme == "http" ? "80" : "";
  return o;
}

// What becomes of a redirect answer: the request that follows it, or why it is not followed.
// The request's own headers (which carry the caller's credentials and signatures) go only where
// the request was sent, or to the same host over https: another host, another port or a step
// down from https to http gets a request without them, and never a body. Only http and https
// are followed, at most max_redirects times.
std::optional<Request> follow_redirect(const Request& from, long code, std::string_view location,
                                       std::string& why) {
  if (from.redirects >= max_redirects) {
    why = "too many redirects";
    return std::nullopt;
  }
  const Origin a = origin_of(from.current_url);
  const Origin b = origin_of(location);
  if (b.scheme != "http" && b.scheme != "https") {
    why = "a redirect to an address that is not http or https";
    return std::nullopt;
  }
  if (a.scheme == "https" && b.scheme == "http") {
    why = "a redirect from https to http";
    return std::nullopt;
  }
  Request next = from;
  next.current_url = std::string(location);
  ++next.redirects;
  // 303 asks for a GET; a POST redirected by 301 or 302 becomes a GET as well.
  if (next.method != "HEAD" &&
      (code == 303 || ((code == 301 || code == 302) && next.method == "POST"))) {
    next.method = "GET";
    next.send_body = false;
    next.body.clear();
  }
  const bool same_place =
      a.host == b.host &&
      (a.scheme == b.scheme ? a.port == b.port
                            : a.scheme == "http" && a.port == "80" && b.port == "443");
  if (!same_place) {
    if (next.send_body) {
      why = "a redirect of a request with a body to another host";
      return std::nullopt;
    }
    next.header_lines.clear();
  }
  return next;
}

void worker_loop(CURLM* multi) {
  State& s = state();
  const Curl& c = s.curl;
  std::vector<std::unique_ptr<Transfer>> active;
  std::vector<Request> followed;  // redirects to start in the next round
  auto complete = [&](Transfer* t, CURLcode rc) {
    long code = 0;
    char* location = nullptr;
    if (t->easy && rc == CURLE_OK && !t->too_large) {
      c.easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &code);
      if (code == 301 || code == 302 || code == 303 || code == 307 || code == 308) {
        c.easy_getinfo(t->easy, CURLINFO_REDIRECT_URL, &location);
      }
    }
    std::string why;
    std::optional<Request> next;
    if (location && *location) next = follow_redirect(t->req, code, location, why);
    if (next) {
      if (t->easy) c.multi_remove_handle(multi, t->easy);
      followed.push_back(std::move(*next));
      std::erase_if(active, [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
      return;
    }
    Answer a = finish(*t, rc);
    if (!why.empty()) {
      a = answer_to(t->req, -1, code);
      a.note = "http_request :: " + why + " (from " + address_for_log(t->req.current_url) + " to " +
               address_for_log(location) + "): refused";
    }
    if (t->easy) c.multi_remove_handle(multi, t->easy);
    std::erase_if(active, [t](const std::unique_ptr<Transfer>& p) { return p.get() == t; });
    std::lock_guard lock(s.mutex);
    s.done.push_back(std::move(a));
    if (s.in_flight > 0) --s.in_flight;
  };
  for (;;) {
    std::deque<Request> fresh;
    {
      std::lock_guard lock(s.mutex);
      if (s.stop) break;
      fresh.swap(s.incoming);
    }
    for (Request& r : followed) fresh.push_back(std::move(r));
    followed.clear();
    for (Request& r : fresh) {
      auto t = std::make_unique<Transfer>();
      t->req = std::move(r);
      Transfer* raw = t.get();
      active.push_back(std::move(t));
      if (!start_transfer(multi, active.back())) complete(raw, CURLE_FAILED_INIT);
    }
    int running = 0;
    c.multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* m = c.multi_info_read(multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      c.easy_getinfo(m->easy_handle, CURLINFO_PRIVATE, &t);
      CURLcode rc = m->data.result;
      if (t) complete(t, rc);
    }
    c.multi_poll(multi, nullptr, 0, followed.empty() ? 1000 : 0, nullptr);
  }
  // Stopping: the requests still running are abandoned.
  for (auto& t : active) {
    if (t->easy) c.multi_remove_handle(multi, t->easy);
  }
  active.clear();
}

void stop_worker() {
  State& s = state();
  std::thread t;
  CURLM* multi = nullptr;
  {
    std::lock_guard lock(s.mutex);
    if (!s.worker.joinable()) return;
    s.stop = true;
    s.curl.multi_wakeup(s.multi);
    t = std::move(s.worker);
  }
  t.join();
  std::lock_guard lock(s.mutex);
  multi = s.multi;
  s.multi = nullptr;
  s.stop = false;
  s.incoming.clear();
  s.in_flight = 0;
  s.curl.multi_cleanup(multi);
}

struct ExitGuard {
  ~ExitGuard() { stop_worker(); }
};

void drop_stale(State& s) {
  std::lock_guard lock(s.mutex);
  ++s.generation;
  s.done.clear();
}

// Whether libcurl is loaded, loading it the first time; when that fails, `say` gets the line
// for the debug output (said once per attempt). Under the mutex.
bool curl_loaded(State& s, std::string& say) {
  if (!s.curl_tried) {
    s.curl_tried = true;
    std::string why = load_curl(s.curl_library, s.curl);
    s.curl_ready = why.empty();
    if (!s.curl_ready) {
      say = "http_request :: " + s.curl_library + " cannot be loaded (" + why +
            "): every HTTP request fails";
    }
  }
  return s.curl_ready;
}

void submit(Request r) {
  static ExitGuard guard;
  State& s = state();
  std::string say;
  {
    std::lock_guard lock(s.mutex);
    r.generation = s.generation;
    if (curl_loaded(s, say)) {
      r.total_ms = s.total_ms;
      r.connect_ms = s.connect_ms;
      s.incoming.push_back(std::move(r));
      ++s.in_flight;
      if (!s.worker.joinable()) {
        s.multi = s.curl.multi_init();
        s.worker = std::thread(worker_loop, s.multi);
      }
      s.curl.multi_wakeup(s.multi);
    } else {
      // Answered at once as a request that reached no server.
      s.done.push_back(answer_to(r, -1, 0));
    }
  }
  // Outside the lock: a debug sink may itself make a request.
  if (!say.empty()) show_debug_message(Value(say));
}

// The header lines of a ds_map, checked.
std::vector<std::string> header_lines(const Value& map) {
  std::vector<std::string> lines;
  if (!ds_exists(map, Value(ds_type_map))) return lines;
  Value keys = ds_map_keys_to_array(map);
  for (const Value& key : array_items(keys)) {
    std::string name = string(key);
    std::string value = string(ds_map_find_value(map, key));
    bool good_name = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
      return token_char(static_cast<unsigned char>(c));
    });
    bool good_value = std::none_of(value.begin(), value.end(),
                                   [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
    if (!good_name || !good_value) {
      show_debug_message(Value("http_request :: header \"" + name + "\" left out: it is not a " +
                               (good_name ? "valid value" : "valid name")));
      continue;
    }
    if (equals_nocase(name, "content-length")) continue;  // the engine sends the true length
    std::string_view v = trim(value);
    lines.push_back(v.empty() ? name + ";" : name + ": " + std::string(v));
  }
  return lines;
}

// Fills the request's body from the argument (see the top of http.h).
void take_body(Request& r, const Value& body) {
  if (body.is_string()) {
    r.body = body.str();
    r.send_body = !r.body.empty();
    return;
  }
  if (!body.is_numeric() || body.is_ref()) return;
  BufferObj* b = buffer_get(body.number());
  if (!b) return;
  const std::vector<uint8_t>& d = b->data;
  if (b->pos > 0) {
    r.body.assign(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(std::min(b->pos, d.size())));
    r.send_body = true;
  } else if (std::any_of(d.begin(), d.end(), [](uint8_t c) { return c != 0; })) {
    r.body.assign(d.begin(), d.end());
    r.send_body = true;
  } else {
    r.receive_buffer = body.number();
  }
}

}  // namespace

double http_request(StrArg url, StrArg method, const Value& header_map, const Value& body,
                    size_t max_body) {
  std::string_view u = url;
  if (!starts_with_nocase(u, "http://") && !starts_with_nocase(u, "https://")) return -1;
  std::string m(method.view());
  if (m.empty()) m = "GET";
  if (!std::all_of(m.begin(), m.end(),
                   [](char c) { return token_char(static_cast<unsigned char>(c)); })) {
    runtime_error("http_request :: \"" + m + "\" is not an HTTP method");
  }
  Request r;
  r.url = std::string(u);
  r.current_url = r.url;
  r.max_body = std::min(max_body, http_max_body);
  r.method = std::move(m);
  r.header_lines = header_lines(header_map);
  take_body(r, body);
  Instance* self = self_instance();
  r.target = self ? self->id.value() : Value(all);
  State& s = state();
  {
    std::lock_guard lock(s.mutex);
    r.id = s.next_id++;
  }
  double id = static_cast<double>(r.id);
  submit(std::move(r));
  return id;
}

double http_get(StrArg url) { return http_request(url.view(), "GET", Value(-1), Value("")); }

double http_post_string(StrArg url, StrArg body) {
  return http_request(url.view(), "POST", Value(-1), Value(body.view()));
}

void http_set_timeouts(double total_seconds, double connect_seconds) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  auto ms = [](double seconds, long fallback) {
    if (!(seconds > 0)) return fallback;
    return static_cast<long>(std::min(seconds, 86400.0) * 1000.0 + 0.5);
  };
  s.total_ms = ms(total_seconds, default_total_ms);
  s.connect_ms = ms(connect_seconds, default_connect_ms);
}

size_t http_pending() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.in_flight + s.done.size();
}

namespace detail {

void http_shutdown() { stop_worker(); }

void http_set_library(std::string_view soname) {
  stop_worker();
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.curl_library = soname.empty() ? std::string(http_default_library) : std::string(soname);
  s.curl_tried = false;
  s.curl_ready = false;
}

void http_reset() {
  stop_worker();
  drop_stale(state());
}

void http_dispatch() {
  State& s = state();
  std::deque<Answer> done;
  uint64_t generation;
  {
    std::lock_guard lock(s.mutex);
    done.swap(s.done);
    generation = s.generation;
  }
  for (Answer& a : done) {
    if (a.generation != generation) continue;
    if (!a.note.empty()) show_debug_message(Value(a.note));
    Value headers = struct_create();
    Struct& h = headers.struct_ref();
    for (auto& [name, value] : a.headers) {
      int32_t hash = variable_get_hash(name);
      if (Value* old = h.find(hash)) {
        h.set(hash, Value(string(*old) + ", " + value));
      } else {
        h.set(hash, Value(value));
      }
    }
    Value result;
    if (a.status != 0) {
      result = Value("");
    } else if (a.receive_buffer >= 0) {
      double n = static_cast<double>(a.body.size());
      if (BufferObj* b = buffer_get(a.receive_buffer)) {
        b->data.assign(a.body.begin(), a.body.end());
        b->pos = 0;
      }
      result = Value(n);
    } else {
      result = Value(std::move(a.body));
    }
    Value payload = struct_create({{"id", Value(static_cast<double>(a.id))},
                                   {"status", Value(a.status)},
                                   {"http_status", Value(static_cast<double>(a.http_status))},
                                   {"result", result},
                                   {"response_headers", headers},
                                   {"url", Value(a.url)}});
    async_post(a.target, AsyncKind::Http, std::move(payload));
  }
}

}  // namespace detail

}  // namespace engine
