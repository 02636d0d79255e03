/*
 * Drives the HTTP client end to end over loopback: a test sends a request as some instance, runs
 * frames until the answer arrives as an async event, and compares that event with what a small
 * scripted server saw. A listener object appends the events it gets to one global list, and the
 * fixture empties that list in its set-up and after each answer it hands back, so requests made
 * through it have to go one at a time. Tests that have two requests in flight read the list
 * themselves. Settings that outlive a test, such as the library name, the time-outs and the debug
 * sink, are put back in the tear-down.
 */
#include "engine/io/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <link.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/error.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "tests/engine/io/tiny_server.h"

using namespace engine;

namespace {

// The tests only ever talk to 127.0.0.1: keep any proxy of the environment out of the way.
const bool g_no_proxy = [] {
  ::setenv("no_proxy", "127.0.0.1", 1);
  ::setenv("NO_PROXY", "127.0.0.1", 1);
  // The initialiser runs with the other statics, before a test can make a request. Both spellings
  // are set because programs differ in which one they read.
  return true;
}();

// Whether libcurl is among the libraries of the process.
bool libcurl_loaded() {
  bool found = false;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* data) {
        // A substring match, so a versioned file such as /usr/lib/libcurl.so.4 counts. The leading
        // slash ties the match to the start of the file name.
        if (info->dlpi_name && std::strstr(info->dlpi_name, "/libcurl.so")) {
          *static_cast<bool*>(data) = true;
        }
        // Zero tells dl_iterate_phdr to go on with the next object. A match is kept in `found`, so
        // visiting the rest does no harm.
        return 0;
      },
      &found);
  return found;
}

// Before any test has run: the program does not load libcurl with itself.
const bool g_libcurl_at_start = libcurl_loaded();

using engine::testing::Clock;
using engine::testing::lower;
using engine::testing::Reply;
using engine::testing::Seen;
using engine::testing::TinyServer;

// A port on 127.0.0.1 that nothing listens on.
int closed_port() {
  // Binding to port 0 lets the kernel pick a free port, and getsockname reads which one it was.
  // The socket never listens and is closed here, so a connection to that port is refused rather
  // than left waiting.
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  // The kernel stores the port in network byte order; callers put it into a URL as a decimal
  // number, so it is turned back to host order.
  return ntohs(addr.sin_port);
}

// One delivered event: the id of the instance whose handler ran and the event's data as read
// inside that handler.
struct HttpEvent {
  Value receiver;
  Value data;
};
// Shared by the listeners of all tests in the process, which is why a leftover event would be
// taken for the answer to the next request.
std::vector<HttpEvent> g_events;

class o_http_listener : public Instance {
 public:
  void on_async_http() override { g_events.push_back({id.value(), async_load()}); }
};

// Registers the object on the first call and returns the same value from then on. The fixture
// calls it after every engine_reset, so when several tests share a process the value has to stay
// usable across resets.
Value listener_obj() {
  static const Value v = object_register<o_http_listener>("o_http_listener");
  return v;
}

// Polls `done` between frames, since a network answer takes real time and not a known number of
// frames. A condition that already holds returns true without running a frame.
bool frames_until(const std::function<bool()>& done, int timeout_ms = 8000) {
  auto end = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    // The deadline is looked at only after `done` has failed, so a condition met by the very last
    // frame still counts as success.
    if (Clock::now() > end) return false;
    game_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Runs `f` with `inst` as the current instance, which is how a request learns whom to answer. The
// callback's result travels out through `out`. It stays -1 if `f` is not run, the same value a
// refused request returns, so the id check in `answer_of` catches both.
template <class F>
double as(const Value& inst, F&& f) {
  double out = -1;
  detail::run_as(instance_get(inst), [&] { out = f(); });
  return out;
}

// A header map holding the pairs (the test destroys it after the call, as callers do).
double header_map(std::vector<std::pair<std::string, std::string>> pairs) {
  double m = ds_map_create();
  for (auto& [k, v] : pairs) ds_map_set(m, Value(k), Value(v));
  return m;
}

// Two listeners of the same object exist in every test, so that an answer delivered to the wrong
// instance shows up as a wrong receiver instead of passing unnoticed.
class Http : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    g_events.clear();
    listener_obj();
    room_register("rm_http", 640, 480);
    game_start();
    a_ = instance_create_depth(0, 0, 0, listener_obj());
    b_ = instance_create_depth(0, 0, 0, listener_obj());
  }
  void TearDown() override {
    // Some tests install a sink that holds a local vector by reference. That vector is gone once
    // the test body has ended, so the sink is removed before the calls below can write a line to
    // it.
    set_debug_message_sink({});
    detail::http_set_library("");
    // Takes back the short time-outs that the failure test sets, which would otherwise cut off
    // requests of later tests in the same process.
    http_set_timeouts(0, 0);
    detail::http_reset();
    engine_reset();
  }
  // The one event of a request, which must have gone to `a_`.
  Value answer_of(double id) {
    // A negative id means that the request was refused and no event will follow.
    EXPECT_GE(id, 0);
    EXPECT_TRUE(frames_until([] { return !g_events.empty(); }));
    // Three more frames after the first event give a second delivery of the same answer the chance
    // to appear, which the size check then reports.
    game_frames(3);
    EXPECT_EQ(g_events.size(), 1u);
    // EXPECT does not stop the test, so an empty struct is returned here to keep the index below
    // in range. The caller's own checks then fail on missing fields.
    if (g_events.empty()) return struct_create();
    EXPECT_TRUE(g_events[0].receiver == a_);
    Value data = g_events[0].data;
    EXPECT_EQ(real(data["id"]), id);
    // Without this the next call would see the old event at once and return it as the answer to a
    // different request.
    g_events.clear();
    return data;
  }

  Value a_, b_;
};

}  // namespace

// Runs a table of exchanges, each against a server of its own that has a single reply. A case
// checks both directions: what the server received and what the event handed to the game.
TEST_F(Http, RequestsCarryMethodPathHeadersAndBodyAndAnswersComeBack) {
  struct Case {
    const char* what;
    std::function<double(const TinyServer&)> send;
    Reply reply;
    // Headers are compared as a subset: others that the client adds by itself are ignored, unless
    // `absent_headers` names them.
    Seen expect;  // headers: those that must be there (lower-case names)
    std::vector<std::string> absent_headers;
    double http_status;
    std::string result;
    std::vector<std::pair<std::string, std::string>> reply_headers;  // as the event gives them
  };
  std::vector<Case> cases = {
      {"GET with headers from a map",
       [](const TinyServer& s) {
         // The map is destroyed as soon as http_request returns and before a frame has run, so the
         // request must have taken its headers by then. X-Empty has to reach the server with an
         // empty value; libcurl drops a header written as a name and a bare colon, so this case
         // needs its other notation.
         double m =
             header_map({{"X-Test", "abc"}, {"Accept-Encoding", "deflate"}, {"X-Empty", ""}});
         double id = http_request(s.url("/hello?x=1"), "GET", Value(m), Value(""));
         ds_map_destroy(m);
         return id;
       },
       {200,
        {{"X-Reply", "yes"},
         {"Content-Type", "text/plain; charset=utf-8"},
         {"X-Multi", "a"},
         {"X-Multi", "b"}},
        "hi there"},
       {"GET",
        "/hello?x=1",
        {{"x-test", "abc"}, {"accept-encoding", "deflate"}, {"x-empty", ""}},
        ""},
       {"content-length", "expect"},
       200,
       "hi there",
       {{"X-Reply", "yes"}, {"Content-Type", "text/plain; charset=utf-8"}, {"X-Multi", "a, b"}}},
      {"http_get",
       [](const TinyServer& s) { return http_get(s.url("/plain")); },
       {200, {}, "plain"},
       {"GET", "/plain", {}, ""},
       {"content-length", "content-type"},
       200,
       "plain",
       {}},
      {"http_post_string",
       [](const TinyServer& s) { return http_post_string(s.url("/submit"), "a=1&b=2"); },
       {201, {}, "made"},
       {"POST",
        "/submit",
        {{"content-length", "7"}, {"content-type", "application/x-www-form-urlencoded"}},
        "a=1&b=2"},
       {"expect"},
       201,
       "made",
       {}},
      {"PUT with a UTF-8 body and a wrong Content-Length of the caller's",
       [](const TinyServer& s) {
         // The body is 10 bytes long, because é takes two in UTF-8. The server has to see 10 and
         // not the caller's 999, or it would wait for bytes that never come.
         double m = header_map({{"Content-Type", "application/json"}, {"Content-Length", "999"}});
         double id = http_request(s.url("/items/7"), "PUT", Value(m), Value("{\"n\":\"é\"}"));
         ds_map_destroy(m);
         return id;
       },
       {200, {}, "{}"},
       {"PUT",
        "/items/7",
        {{"content-length", "10"}, {"content-type", "application/json"}},
        "{\"n\":\"é\"}"},
       {},
       200,
       "{}",
       {}},
      {"DELETE without a body, answered 404",
       [](const TinyServer& s) { return http_request(s.url("/gone"), "DELETE", Value(-1), ""); },
       {404, {}, "not here"},
       {"DELETE", "/gone", {}, ""},
       {"content-length"},
       404,
       "not here",
       {}},
      {"a header whose value would start another header is left out",
       [](const TinyServer& s) {
         // X-Bad carries a line break in its value and "Bad Name" a space in its name. Only these
         // two are dropped: the request itself still goes out, with X-Good in it.
         double m = header_map({{"X-Good", "1"}, {"X-Bad", "a\r\nX-Evil: 1"}, {"Bad Name", "2"}});
         double id = http_request(s.url("/h"), "GET", Value(m), Value(""));
         ds_map_destroy(m);
         return id;
       },
       {204, {}, ""},
       {"GET", "/h", {{"x-good", "1"}}, ""},
       {"x-bad", "x-evil", "bad name"},
       204,
       "",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TinyServer server({c.reply});
    // The sender gets the server as an argument because the port, and so the URL, is known only
    // once the server exists.
    double id = as(a_, [&] { return c.send(server); });
    Value data = answer_of(id);
    std::vector<Seen> seen = server.finish();
    // ASSERT, because the checks below index the first entry.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, c.expect.method);
    EXPECT_EQ(seen[0].path, c.expect.path);
    EXPECT_EQ(seen[0].body, c.expect.body);
    for (const auto& [k, v] : c.expect.headers) {
      auto it = seen[0].headers.find(k);
      ASSERT_NE(it, seen[0].headers.end()) << k;
      EXPECT_EQ(it->second, v) << k;
    }
    for (const auto& k : c.absent_headers) EXPECT_EQ(seen[0].headers.count(k), 0u) << k;

    // `status` tells whether an exchange took place, not whether the server was pleased: the
    // DELETE case gets status 0 together with http_status 404.
    EXPECT_TRUE(data["status"] == Value(0));
    EXPECT_EQ(real(data["http_status"]), c.http_status);
    EXPECT_EQ(string(data["result"]), c.result);
    EXPECT_EQ(string(data["url"]), server.url(c.expect.path));
    Value headers = data["response_headers"];
    ASSERT_TRUE(headers.is_struct_value());
    // A header that the server repeats arrives as one entry, its values joined: X-Multi sent as a
    // and then b is read as "a, b".
    for (const auto& [k, v] : c.reply_headers) EXPECT_EQ(string(headers[k]), v) << k;
    // No case lists this header in its reply; the test server adds it by itself.
    EXPECT_EQ(string(headers["Connection"]), "close");
  }
}

TEST_F(Http, BufferBodiesAreSentOrReceiveTheAnswer) {
  // Written bytes (before the position) are the body, not the buffer's spare room.
  double written = buffer_create(1, buffer_grow, 1);
  // Five writes leave the position at 5, and that position decides how much is sent. The zero and
  // the 0xFF show that the body is treated as bytes and not as text.
  for (int c : {0x01, 0x00, 0xFF, int('z'), int('q')}) buffer_write(written, buffer_u8, c);
  // A buffer holding data at position 0 sends all of it.
  double holding = buffer_create_from_bytes({'a', 0, 'b'});
  // A new buffer receives the body.
  double download = buffer_create(128, buffer_grow, 1);
  // The length is given because the literal holds zero bytes; without it the string would end at
  // the first one and be empty.
  std::string binary("\x00\x01\x02zz\x00", 6);

  // The replies are handed out in order, so each request below is answered before the next one is
  // sent.
  TinyServer server({{200, {}, "ok1"}, {200, {}, "ok2"}, {200, {}, binary}});
  double id1 = as(a_, [&] { return http_request(server.url("/w"), "POST", -1, written); });
  Value d1 = answer_of(id1);
  double id2 = as(a_, [&] { return http_request(server.url("/h"), "POST", -1, holding); });
  Value d2 = answer_of(id2);
  double id3 = as(a_, [&] { return http_request(server.url("/d"), "GET", -1, download); });
  // No frame has run since the request, so this holds however fast the server replies.
  EXPECT_EQ(buffer_get_size(download), 128);  // untouched until the answer is delivered
  Value d3 = answer_of(id3);
  std::vector<Seen> seen = server.finish();

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].body, std::string("\x01\x00\xFFzq", 5));
  EXPECT_EQ(seen[1].body, std::string("a\0b", 3));
  EXPECT_EQ(seen[2].method, "GET");
  // The buffer of a GET is only a destination: none of its 128 bytes are sent.
  EXPECT_EQ(seen[2].body, "");
  EXPECT_EQ(string(d1["result"]), "ok1");
  EXPECT_EQ(string(d2["result"]), "ok2");
  // With a buffer as destination the result is the number of bytes received, here 6, and not the
  // text.
  ASSERT_TRUE(d3["result"].is_numeric());
  EXPECT_EQ(real(d3["result"]), 6);
  // The whole vector is compared, so the buffer must have shrunk from 128 bytes to 6, with nothing
  // of its old content behind the answer.
  EXPECT_EQ(*buffer_data(download), std::vector<uint8_t>(binary.begin(), binary.end()));
  EXPECT_EQ(buffer_tell(download), 0);
  // The sent buffers are left as they were.
  EXPECT_EQ(buffer_tell(written), 5);
  EXPECT_EQ(buffer_get_size(holding), 3);
}

TEST_F(Http, RedirectsAreFollowedAndOnlyTheLastAnswerCounts) {
  TinyServer server({{302, {{"Location", "/final"}, {"X-First", "1"}}, "moved"},
                     {200, {{"X-Final", "1"}}, "arrived"}});
  double id = as(a_, [&] { return http_get(server.url("/start")); });
  // No frame has run yet, so seeing both requests here means that the transfer and its redirect go
  // on without the game loop.
  std::vector<Seen> seen = server.finish();
  // Answered or not, nothing is delivered outside a frame.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(g_events.empty());
  Value data = answer_of(id);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].path, "/final");
  EXPECT_EQ(real(data["http_status"]), 200);
  EXPECT_EQ(string(data["result"]), "arrived");
  EXPECT_EQ(string(data["response_headers"]["X-Final"]), "1");
  // Headers of the intermediate 302 must not be mixed into those of the final answer.
  EXPECT_TRUE(data["response_headers"]["X-First"].is_undefined());
  EXPECT_TRUE(data["response_headers"]["Location"].is_undefined());
}

TEST_F(Http, RedirectsCarryTheRequestsHeadersOnlyToTheServerThatWasAsked) {
  // Two servers on loopback: the one asked, and another one its redirects point at.
  TinyServer other([](const Seen&) { return Reply{200, {}, "other"}; });
  // The handler below refers to this string from the server, so it is declared first and outlives
  // `asked`.
  const std::string elsewhere = other.url("/landing");
  TinyServer asked([&](const Seen& s) {
    if (s.path == "/away") return Reply{302, {{"Location", elsewhere}}};
    // A 307 asks the client to repeat the same method and body at the new address, whereas the 303
    // below asks for a GET.
    if (s.path == "/away-post") return Reply{307, {{"Location", elsewhere}}};
    if (s.path == "/away-303") return Reply{303, {{"Location", elsewhere}}};
    if (s.path == "/near") return Reply{301, {{"Location", "/here"}}};
    if (s.path == "/loop") return Reply{302, {{"Location", "/loop"}}};
    if (s.path == "/ftp") return Reply{302, {{"Location", "ftp://127.0.0.1/x"}}};
    return Reply{200, {}, "asked"};
  });
  const double headers =
      header_map({{"Tandry-Credentials", "Tandry s3cr3t"}, {"Tandry-Signature", "sig"}});
  // Waits for the answer before it returns, so the lists of both servers are settled when the
  // checks after a call read them.
  auto send = [&](const std::string& path, const std::string& method, const std::string& body) {
    return answer_of(
        as(a_, [&] { return http_request(asked.url(path), method, Value(headers), Value(body)); }));
  };
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });

  // Another server: reached without the request's headers.
  Value away = send("/away", "GET", "");
  EXPECT_EQ(real(away["status"]), 0);
  EXPECT_EQ(string(away["result"]), "other");
  EXPECT_EQ(string(away["url"]), asked.url("/away"));
  ASSERT_EQ(other.seen().size(), 1u);
  EXPECT_EQ(other.seen()[0].path, "/landing");
  EXPECT_FALSE(other.seen()[0].headers.count("tandry-credentials"));
  EXPECT_FALSE(other.seen()[0].headers.count("tandry-signature"));
  // A 303 of a POST: a GET there, without body or headers.
  Value seen_other = send("/away-303", "POST", "password=1");
  EXPECT_EQ(string(seen_other["result"]), "other");
  ASSERT_EQ(other.seen().size(), 2u);
  EXPECT_EQ(other.seen()[1].method, "GET");
  EXPECT_EQ(other.seen()[1].body, "");
  EXPECT_FALSE(other.seen()[1].headers.count("tandry-credentials"));
  // A body is never carried to another server: the request fails, with a line that says why.
  Value post = send("/away-post", "POST", "password=1");
  EXPECT_EQ(real(post["status"]), -1);
  // The count is still the 2 of the requests before, so the other server was not contacted at all.
  EXPECT_EQ(other.seen().size(), 2u);
  // The same server: the headers go along.
  Value near = send("/near", "GET", "");
  EXPECT_EQ(string(near["result"]), "asked");
  const auto seen = asked.seen();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back().path, "/here");
  EXPECT_EQ(seen.back().headers.at("tandry-credentials"), "Tandry s3cr3t");
  // Endless and non-http redirects end as failures.
  EXPECT_EQ(real(send("/loop", "GET", "")["status"]), -1);
  EXPECT_EQ(real(send("/ftp", "GET", "")["status"]), -1);
  set_debug_message_sink({});
  ds_map_destroy(headers);
  std::string log;
  for (const std::string& l : lines) log += l + "\n";
  EXPECT_NE(log.find("a redirect of a request with a body to another host"), std::string::npos)
      << log;
  EXPECT_NE(log.find("too many redirects"), std::string::npos) << log;
  EXPECT_NE(log.find("not http or https"), std::string::npos) << log;
  // The failing requests carried the credentials too, so the lines that explain the failures must
  // not quote them.
  EXPECT_EQ(log.find("s3cr3t"), std::string::npos) << log;
}

TEST_F(Http, FailuresAreReportedWithStatusMinusOne) {
  // Nothing listens: the connection is refused.
  double refused = as(a_, [&] {
    return http_get("http://127.0.0.1:" + std::to_string(closed_port()) + "/nobody");
  });
  Value data = answer_of(refused);
  EXPECT_TRUE(data["status"] == Value(-1));
  // No reply line was received, so there is no code to report and the field is 0. The struct of
  // headers exists all the same, so a script can index it without a check.
  EXPECT_EQ(real(data["http_status"]), 0);
  EXPECT_EQ(string(data["result"]), "");
  EXPECT_TRUE(data["response_headers"].is_struct_value());

  // A server that never answers: the time-out ends the request.
  http_set_timeouts(0.3, 0.3);
  TinyServer silent({{.silent = true}}, 4000);
  auto start = Clock::now();
  double slow = as(a_, [&] { return http_get(silent.url("/wait")); });
  Value late = answer_of(slow);
  EXPECT_TRUE(late["status"] == Value(-1));
  // The limit is ten times the time-out, which leaves room for a slow machine and still fails if
  // the time-out is not applied.
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
  // The request did reach the server, so the failure comes from waiting for the reply and not from
  // connecting.
  EXPECT_EQ(silent.finish().size(), 1u);
}

TEST_F(Http, AddressesThatAreNotHttpAreRefusedAtOnce) {
  for (const char* url : {"ftp://127.0.0.1/file", "file:///etc/passwd", "127.0.0.1:80/x", "",
                          "httpx://127.0.0.1/", "gopher://127.0.0.1/"}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(http_request(url, "GET", -1, ""), -1);
  }
  EXPECT_EQ(http_get("mailto:someone"), -1);
  EXPECT_EQ(http_post_string("//127.0.0.1/x", "a"), -1);
  EXPECT_EQ(http_pending(), 0u);
  // A method with spaces and a line break could write request lines of its own. It is an error
  // thrown at the caller, unlike a bad address, which returns -1.
  EXPECT_THROW(http_request("http://127.0.0.1/", "GET /x HTTP/1.1\r\n", -1, ""), EngineError);
  // A refused request gives no event either: the return value is the only sign of it.
  game_frames(3);
  EXPECT_TRUE(g_events.empty());
}

TEST_F(Http, AnswersGoToTheInstanceThatAskedAndAreDroppedWhenItIsGone) {
  // Both requests are in flight together, so either may get either reply. The checks compare ids
  // and receivers and leave the texts alone.
  TinyServer server({{200, {}, "for c"}, {200, {}, "for b"}});
  Value c = instance_create_depth(0, 0, 0, listener_obj());
  double for_c = as(c, [&] { return http_get(server.url("/c")); });
  instance_destroy(c);
  double for_b = as(b_, [&] { return http_get(server.url("/b")); });
  ASSERT_TRUE(frames_until([] { return !g_events.empty(); }));
  server.finish();
  // The first event may arrive while the other request is still running. Only when nothing is
  // pending can the missing event for `c` be called dropped rather than late.
  ASSERT_TRUE(frames_until([] { return http_pending() == 0; }));
  game_frames(3);
  ASSERT_EQ(g_events.size(), 1u);
  EXPECT_TRUE(g_events[0].receiver == b_);
  EXPECT_EQ(real(g_events[0].data["id"]), for_b);
  EXPECT_NE(for_b, for_c);
}

TEST_F(Http, LibcurlIsLoadedByTheFirstRequest) {
  EXPECT_FALSE(g_libcurl_at_start);
  // Run alone (as CTest runs each test), no request has been made yet in this process: starting
  // the engine, running frames and refusing an address that is not HTTP load nothing.
  if (!libcurl_loaded()) {
    game_frames(3);
    EXPECT_EQ(http_get("ftp://127.0.0.1/file"), -1);
    EXPECT_FALSE(libcurl_loaded());
  }
  TinyServer server({{200, {}, "loaded"}});
  double id = as(a_, [&] { return http_get(server.url("/first")); });
  // Checked before a frame runs, so the library has to be loaded within the call to http_get
  // itself.
  EXPECT_TRUE(libcurl_loaded());
  Value data = answer_of(id);
  EXPECT_TRUE(data["status"] == Value(0));
  EXPECT_EQ(string(data["result"]), "loaded");
  server.finish();
}

TEST_F(Http, WithoutLibcurlEveryRequestFailsAndTheDebugOutputSaysSoOnce) {
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  // A name that no installed library should have, so that loading fails on a machine with libcurl
  // too.
  detail::http_set_library("libcurl-absent.so.0");
  double download = buffer_create(16, buffer_grow, 1);
  const std::string url = "http://127.0.0.1:" + std::to_string(closed_port()) + "/x";
  struct Case {
    const char* what;
    std::function<double()> send;
  };
  std::vector<Case> cases = {
      {"GET", [&] { return http_get(url); }},
      {"POST", [&] { return http_post_string(url, "a=1"); }},
      {"GET into a buffer", [&] { return http_request(url, "GET", -1, download); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Unlike a refused address, a request without the library still gets an id, which `answer_of`
    // insists on, and reports its failure through the event.
    double id = as(a_, c.send);
    Value data = answer_of(id);
    EXPECT_TRUE(data["status"] == Value(-1));
    EXPECT_EQ(real(data["http_status"]), 0);
    EXPECT_EQ(string(data["result"]), "");
    EXPECT_TRUE(data["response_headers"].is_struct_value());
    EXPECT_EQ(string(data["url"]), url);
  }
  EXPECT_EQ(http_pending(), 0u);
  // A failed download leaves the destination as it was, at 16 bytes.
  EXPECT_EQ(buffer_get_size(download), 16);
  // Three requests failed, but only the first of them may write the line.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("libcurl-absent.so.0 cannot be loaded"), std::string::npos) << lines[0];

  // With the library back, requests are answered again.
  detail::http_set_library("");
  TinyServer server({{200, {}, "back"}});
  double id = as(a_, [&] { return http_get(server.url("/again")); });
  Value data = answer_of(id);
  EXPECT_TRUE(data["status"] == Value(0));
  EXPECT_EQ(string(data["result"]), "back");
  server.finish();
  EXPECT_EQ(lines.size(), 1u);
}
