// The HTTP layer's log lines, read from the console with the "http" tag on: what a send writes,
// what each kind of engine report writes, the cookie, buffer and time-out lines, and the parse
// line for a body that has no buffer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_timestamps.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"

using namespace engine;
using namespace skirmada;
using engine::testing::Reply;
using engine::testing::Seen;
using skirmada::testing::DebugCapture;
using skirmada::testing::echo_messages;
using skirmada::testing::OnlineStartup;

namespace {

// Console echo on and the "http" tag on, as the controller sets it when echo is on; both are
// restored afterwards.
class HttpLines : public DebugCapture {
 public:
  // The tag is read in the initializer list, before the body overwrites it. Read any later, the
  // new value would be saved and the destructor would leave the tag changed for the tests that
  // follow.
  explicit HttpLines(bool on = true) : DebugCapture(on), tag_was_(tracelet_tag_enabled("http")) {
    tracelet_tag_set_enabled("http", on);
  }
  ~HttpLines() { tracelet_tag_set_enabled("http", tag_was_); }
  std::vector<std::string> messages() const { return echo_messages(lines); }

 private:
  Value tag_was_;
};

// Starts each test with the start-up run past the user transition and the HTTP controller at hand.
// The ASSERTs in SetUp matter: after a fatal failure there gtest skips the test body, so c_ isn't
// used while null.
class HttpLogLines : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
    c_ = http_controller();
    ASSERT_NE(c_, nullptr);
    tandry_timestamp_record("remote_config_skirmada");
  }
  void TearDown() override {
    engine::detail::http_reset();  // lets a silent server go
    OnlineStartup::TearDown();
  }
  // Borrowed from the running game and set in SetUp; the fixture doesn't delete it.
  o_http_controller* c_ = nullptr;
};

// Formats a number through the engine's own conversion, so that expected text matches ids and
// sizes as the log writes them: 12 gives "12", where std::to_string on a double would give
// "12.000000".
std::string num(double id) { return string(Value(id)); }

}  // namespace

// Sends one request for each method and compares the lines written during the send itself; no
// frame is run, so the test doesn't depend on an answer. The query value and the credential must
// be absent from the log, while the plain header stays readable.
TEST_F(HttpLogLines, ASendLogsItsMethodIdAddressHeadersAndBodyWithSecretsMasked) {
  engine::testing::TinyServer silent([](const Seen&) { return Reply{.silent = true}; }, 20000);
  const std::string base = silent.origin();
  struct Case {
    const char* method;
    const char* type;
    const char* body;
    std::vector<std::string> tail;  // the lines after "HTTP Sent" and the header map
  };
  // GET and DELETE expect no body line at all, while PATCH with an empty body still expects a bare
  // "   Body:" with no space after the colon. In the POST case just the token's value is replaced;
  // "a":1 stays as sent.
  const std::vector<Case> cases = {
      {"GET", "", "", {}},
      {"DELETE", "", "", {}},
      {"POST", "application/json", R"({"token":"t0k","a":1})",
       {R"(   Body: {"token":"<redacted>","a":1})"}},
      {"PATCH", "", "", {"   Body:"}},
  };
  for (const Case& k : cases) {
    // A fresh capture for each case, so got[0] is this send's first line and not one left by the
    // case before.
    HttpLines cap;
    // The extra headers are a flat list of name, value, name, value. The number 42 is expected in
    // the header map as the string "42".
    const double id = http_send_request(base + "/p/q?key=hush", k.method, k.type, k.body, "",
                                        array_of({"Tandry-Credentials", "user:secret", "X-N", 42}));
    ASSERT_GE(id, 0) << k.method;
    const auto got = cap.messages();
    // Two lines come with each send, so POST expects 3 and GET 2. This is an ASSERT because the
    // indexing below would run past the end of a shorter list.
    ASSERT_EQ(got.size(), 2 + k.tail.size()) << k.method;
    // The address without its query part.
    EXPECT_EQ(got[0], std::string("HTTP Sent ") + k.method + " Request with ID " + num(id) +
                          " to URL " + base + "/p/q");
    // rfind with position 0 can match at the very start only, which makes it a "starts with" test.
    // The rest of the map is checked by searching, so other headers and their order don't matter.
    EXPECT_EQ(got[1].rfind("   Header Map: {", 0), 0u) << got[1];
    EXPECT_NE(got[1].find(R"("Tandry-Credentials":"<redacted>")"), std::string::npos) << got[1];
    EXPECT_EQ(got[1].find("secret"), std::string::npos) << got[1];
    EXPECT_NE(got[1].find(R"("X-N":"42")"), std::string::npos) << got[1];
    for (size_t i = 0; i < k.tail.size(); ++i) EXPECT_EQ(got[2 + i], k.tail[i]) << k.method;
    // The request itself carries the credential in full.
    EXPECT_TRUE(http_request_exists(id));
  }
}

// A refused address still gets the full set of send lines: the -1 that the caller receives is also
// the id shown in the first line.
TEST_F(HttpLogLines, AnAddressTheEngineRefusesIsLoggedWithItsBody) {
  HttpLines cap;
  EXPECT_EQ(http_send_request("ftp://127.0.0.1/up", "POST", "text/plain", "hello"), -1);
  const auto got = cap.messages();
  ASSERT_EQ(got.size(), 3u) << ::testing::PrintToString(got);
  EXPECT_EQ(got[0], "HTTP Sent POST Request with ID -1 to URL ftp://127.0.0.1/up");
  EXPECT_EQ(got[1].rfind("   Header Map: {", 0), 0u) << got[1];
  EXPECT_EQ(got[2], "   Body: hello");
}

// Both refusals return -1, so the caller can't tell them apart by the result; the log differs,
// with one line for the rate limit and none when offline.
TEST_F(HttpLogLines, ARefusedSendLogsOnlyWhenTheRateLimitHoldsIt) {
  const std::string url = "http://127.0.0.1:1/held?token=x";
  {
    HttpLines cap;
    // Put back to 0 before the next block, whose send could otherwise be held by the limit and
    // write that line. The check between is an EXPECT, so a failure still reaches the reset.
    c_->rate_limit_cooldown = 5;
    EXPECT_EQ(http_send_request(url), -1);
    c_->rate_limit_cooldown = 0;
    EXPECT_EQ(cap.messages(),
              std::vector<std::string>{"Surpassed rate limit. Cooling down. URL: "
                                       "http://127.0.0.1:1/held"});
  }
  {
    HttpLines cap;
    TANDRY_WEB_FUNCTION_ENABLED = false;  // offline
    EXPECT_EQ(http_send_request(url), -1);
    TANDRY_WEB_FUNCTION_ENABLED = true;
    EXPECT_TRUE(cap.messages().empty());
  }
  {
    // Logging off: the line helper says so and writes nothing.
    HttpLines cap;
    // The earlier state is kept and restored before the last check. That check looks at the raw
    // captured lines, not the filtered messages, so output of any form would fail it.
    const Value was = tracelet_enabled();
    tracelet_set_enabled(false);
    EXPECT_EQ(http_echo("a", 1), Value(false));
    tracelet_set_enabled(was);
    EXPECT_TRUE(cap.lines.empty());
  }
}

// Feeds hand-made engine reports to the controller, one per case, and compares the lines each one
// writes. A real request is sent first for its id, and the silent server keeps a real answer from
// mixing with the posted one.
TEST_F(HttpLogLines, EachKindOfEngineReportWritesItsLinesInOrder) {
  engine::testing::TinyServer silent([](const Seen&) { return Reply{.silent = true}; }, 20000);
  const std::string url = silent.url("/w");
  const std::string shown = silent.origin() + "/w";
  struct Case {
    const char* name;
    // Absence needs undefined because 0 is a meaningful status: it is the value used by the
    // "complete" case.
    Value status;       // undefined: absent
    Value http_status;  // undefined: absent
    const char* result;
    Value headers;  // undefined: absent
    // "P" stands for the event's prefix ("Response <id>:"); a line ending in "*" is compared
    // up to the star.
    std::vector<std::string> lines;
  };
  // The mixed-case name is deliberate input: the answered and cookie lines expect it in lower
  // case, while the "no status, headers" case expects it spelled as it was given.
  const Value json = struct_create({{"Content-Type", "application/json; charset=utf-8"}});
  const std::vector<std::string> answered = {
      "P Received HTTP Status 200 from URL " + shown,
      R"(P    Response headers: {"content-type":"application/json; charset=utf-8"})",
  };
  // Joins two lists of lines. The head is taken by value, so answered and cookies can be reused by
  // several cases without growing. The "complete" case, for example, comes to 2 + 1 + 2 + 1 = 6
  // lines.
  auto with = [](std::vector<std::string> head, std::vector<std::string> tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const std::vector<std::string> cookies = {
      "Checking cookies for url: " + shown,
      R"(   Header map: {"content-type":"application/json; charset=utf-8"})"};
  // Longer than the 2000 bytes at which text from a buffer stops being logged; a report's own
  // result is expected whole.
  const std::string long_body(2500, 'x');
  // An expected line's first '#' is replaced by the request id, and a leading "P " or a final "*"
  // is read as a marker, so a new case can't use these as literal text.
  const std::vector<Case> cases = {
      {"progress", 1, 200, "", json,
       {"P Received communication from http request ID # . Still downloading (status 1)."}},
      {"complete", 0, 200, R"({"a":1,"token":"tk"})", json,
       with(with(answered, {R"(P    Result: {"a":1,"token":"<redacted>"})"}),
            with(cookies, {"P Successfully retrieved HTTP data."}))},
      {"empty body", 0, 200, "", json,
       with(with(answered, {"P    Result:"}),
            with(cookies, {"Had no body. This content was received successfully!"}))},
      {"still downloading", 2, 200, "x", json,
       with(with(answered, {"P    Result: x"}),
            with(cookies, {"HTTP stuff currently downloading. Not doing anything else."}))},
      {"a long body, logged whole", 2, 200, long_body.c_str(), json,
       with(with(answered, {"P    Result: " + long_body}),
            with(cookies, {"HTTP stuff currently downloading. Not doing anything else."}))},
      {"failed somehow", -2, 200, "x", json,
       with(with(answered, {"P    Result: x"}), with(cookies, {"HTTP attempt failed somehow."}))},
      {"critical failure", -1, 500, "", undefined,
       {"P Critical failure in HTTP object.", "   async_load: {*", "   Headers: {}"}},
      {"no status", 0, undefined, "", undefined,
       {"P Undefined http status. Contents of async_load:", "{*"}},
      {"no status, headers", 0, undefined, "", json,
       {"P Undefined http status. Contents of async_load:", "{*",
        R"(  Headers: {"Content-Type":"application/json; charset=utf-8"})"}},
  };
  for (const Case& k : cases) {
    const double id = http_send_request(url);
    ASSERT_GE(id, 0);
    Value load = struct_create({{"id", id}, {"result", k.result}, {"url", url}});
    // An undefined field is left out of the map altogether, so the handler meets a missing key and
    // not a key holding undefined.
    if (!k.status.is_undefined()) struct_set(load, "status", k.status);
    if (!k.http_status.is_undefined()) struct_set(load, "http_status", k.http_status);
    if (!k.headers.is_undefined()) struct_set(load, "response_headers", k.headers);
    // Opened after the send, which keeps the send's own lines out of the comparison.
    HttpLines cap;
    async_post(c_->id.value(), AsyncKind::Http, load);
    game_frame();
    const auto got = cap.messages();
    const std::string prefix = "Response " + num(id) + ":";
    ASSERT_EQ(got.size(), k.lines.size()) << k.name << "\n" << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) {
      std::string want = k.lines[i];
      // substr(1) drops the P but keeps the spaces after it. With id 7, "P    Result: x" becomes
      // "Response 7:    Result: x".
      if (want.rfind("P ", 0) == 0) want = prefix + want.substr(1);
      if (const size_t at = want.find('#'); at != std::string::npos) want.replace(at, 1, num(id));
      if (!want.empty() && want.back() == '*') {
        want.pop_back();
        EXPECT_EQ(got[i].substr(0, want.size()), want) << k.name;
      } else {
        EXPECT_EQ(got[i], want) << k.name;
      }
    }
    // got was copied before this call, so lines written by the parsing aren't compared.
    http_parse_response(id);
  }
  // A failure's event map is logged with the whole of its body.
  {
    const double id = http_send_request(url);
    HttpLines cap;
    async_post(c_->id.value(), AsyncKind::Http,
               struct_create(
                   {{"id", id}, {"status", -1}, {"http_status", 500}, {"result", long_body}}));
    game_frame();
    bool whole = false;
    for (const std::string& line : cap.messages()) {
      // The quotes on both sides of the body are part of the search: a body cut short, or with a
      // mark added at the cut, wouldn't match.
      whole |= line.rfind("   async_load: {", 0) == 0 &&
               line.find("\"" + long_body + "\"") != std::string::npos;
    }
    EXPECT_TRUE(whole) << ::testing::PrintToString(cap.messages());
  }
  // With console echo off, none of the console lines of a report are written.
  {
    const double id = http_send_request(url);
    // The same status and HTTP status as the "critical failure" case, which writes three lines
    // with echo on, so the silence here comes from the switch.
    HttpLines cap(false);
    async_post(c_->id.value(), AsyncKind::Http,
               struct_create({{"id", id}, {"status", -1}, {"http_status", 500}, {"result", ""}}));
    game_frame();
    EXPECT_TRUE(cap.messages().empty()) << ::testing::PrintToString(cap.messages());
  }
}

TEST_F(HttpLogLines, AnExpiredServiceLoginLogsTheErrorAfterTheAnswer) {
  engine::testing::TinyServer server(
      [](const Seen&) { return Reply{401, {{"Content-Type", "application/json"}}, "{}"}; });
  const double id = http_send_request(server.url("/me"), "POST", "application/json", "{}");
  HttpLines cap;
  // A 401 counts as succeeded for this call, so the wait ends on it; the error shows in the lines
  // that follow the success line.
  ASSERT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
  const auto got = cap.messages();
  const std::string prefix = "Response " + num(id) + ":";
  const auto at = std::find(got.begin(), got.end(), prefix + " Successfully retrieved HTTP data.");
  // The success line and the two lines after it must fit within got, since at[1] and at[2] are
  // read next.
  ASSERT_LE(at + 3, got.end()) << ::testing::PrintToString(got);
  EXPECT_EQ(at[1], prefix + " Received a 401 error.");
  EXPECT_EQ(at[2], "Credentials expired.");
}

// Calls the cookie parser directly, with no server. The four calls write 3, 4, 2 and 0 lines. The
// "Logging cookie" line comes on both of the first two calls; what the second adds is the "already
// present" line. Paths /a and /b differ, yet the second is found present under the same host. The
// logged cookie ends at the semicolon, and the third call's cookie has another name and gets no
// such line.
TEST_F(HttpLogLines, TheLoadBalancersCookieIsLoggedOnceAndThenFoundPresent) {
  const Value headers = struct_create({{"set-cookie", "AWSELB=abc; Path=/"}});
  HttpLines cap;
  c_->http_parse_cookies("https://svc.example/a?x=1", headers);
  c_->http_parse_cookies("https://svc.example/b", headers);
  c_->http_parse_cookies("https://svc.example/c", struct_create({{"set-cookie", "id=1"}}));
  c_->http_parse_cookies("", headers);  // no address: nothing at all
  // The cookie's value is a secret of its own: masked in the header map.
  const std::string map = R"(   Header map: {"set-cookie":"<redacted>"})";
  EXPECT_EQ(cap.messages(), (std::vector<std::string>{
                                "Checking cookies for url: https://svc.example/a",
                                map,
                                "   Logging cookie for URL svc.example : AWSELB=abc",
                                "Checking cookies for url: https://svc.example/b",
                                map,
                                "   Logging cookie for URL svc.example : AWSELB=abc",
                                "   Cookie was already present. DOING NOTHING!",
                                "Checking cookies for url: https://svc.example/c",
                                map,
                            }));
}

TEST_F(HttpLogLines, ACompressedDownloadLogsItsSizesAndAShortTextBody) {
  // The compressed bytes are made at run time and their size is measured below, so the expected
  // lines don't depend on how well zlib packs. The plain text {"packed":7} is 12 bytes, hence the
  // fixed "to 12".
  const std::string packed_json = [] {
    const auto bytes = zlib_compress(text_bytes(R"({"packed":7})"));
    return std::string(bytes.begin(), bytes.end());
  }();
  // One byte over the 2000 limit, so the test sits right at the edge.
  const std::string long_text(2001, 'a');
  engine::testing::TinyServer server([&](const Seen& s) -> Reply {
    if (s.path == "/packed")
      return {200,
              {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}},
              packed_json};
    return {200, {{"Content-Type", "text/plain"}}, long_text};
  });
  {
    const double id = http_send_request(server.url("/packed"));
    HttpLines cap;
    ASSERT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
    const auto got = cap.messages();
    const std::string prefix = "Response " + num(id) + ":";
    const std::string size = num(static_cast<double>(packed_json.size()));
    const std::vector<std::string> want = {
        "  Buffer is compressed. Compressed size: " + size,
        "  Decompressed buffer from size " + size + " to 12",
        prefix + R"( Data received in buffer: {"packed":7})",
        prefix + " Successfully retrieved HTTP data.",
    };
    // Guards the end() - 4 below. Just the last four lines are compared, which leaves the answer
    // and cookie lines before them free.
    ASSERT_GE(got.size(), want.size()) << ::testing::PrintToString(got);
    EXPECT_EQ(std::vector<std::string>(got.end() - 4, got.end()), want);
  }
  {
    // Over 2000 bytes in the buffer: the text becomes the body but is not logged.
    const double id = http_send_request(server.url("/long"));
    HttpLines cap;
    ASSERT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
    const auto got = cap.messages();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back(), "Response " + num(id) + ": Successfully retrieved HTTP data.");
    for (const std::string& line : got) {
      EXPECT_EQ(line.find("Data received in buffer"), std::string::npos) << line;
    }
    // Leaving the text out of the log must not shorten it for the caller: all 2001 characters come
    // back.
    EXPECT_EQ(string(http_parse_response(id)["body"]), long_text);
  }
}

TEST_F(HttpLogLines, AServiceRequestThatTimesOutIsLoggedWithoutItsQuery) {
  // A request built by hand, with no traffic behind it, so that its timer can be driven exactly.
  // It is entered both in the requests struct and in the list of id strings, the two places the
  // controller keeps it.
  auto r = struct_new<HttpRequest>();
  r->request_id = 999998;
  r->url = "http://127.0.0.1:1/late?token=x";
  r->timer = 0.5;
  r->buffer = -1;
  struct_set(c_->requests, "999998", Value(r));
  array_push(c_->request_id_strings, "999998");
  HttpLines cap;
  // The frame time is set by hand: 0.5 - 0.25 leaves 0.25, then a step of 1 takes it to -0.75,
  // which is the crossing that logs. The third step starts below 0 and must add nothing.
  TRELLANEFRAMES->seconds_delta = 0.25;
  c_->on_step();  // 0.25 left: nothing
  EXPECT_TRUE(cap.messages().empty());
  TRELLANEFRAMES->seconds_delta = 1;
  c_->on_step();  // crosses 0
  c_->on_step();  // below 0 already: not again
  const auto got = cap.messages();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got[0], "Http request timed out. http://127.0.0.1:1/late");
  // Other lines may follow the time-out, so the check counts copies of this one instead of fixing
  // the total.
  EXPECT_EQ(std::count(got.begin(), got.end(), got[0]), 1);
  c_->http_purge_request(999998);
}

// The missing buffer costs a log line but not the data: the body still comes back as "raw".
TEST_F(HttpLogLines, ABinaryAnswerWithoutABufferLogsOneLineWhenParsed) {
  engine::testing::TinyServer server([](const Seen&) {
    return Reply{200, {{"Content-Type", "application/octet-stream"}}, "raw"};
  });
  const double id = http_send_request(server.url("/bin"), "POST", "text/plain", "x");
  ASSERT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
  // Opened once the answer has arrived, so the single line expected can come from the parse alone.
  HttpLines cap;
  const Value response = http_parse_response(id);
  EXPECT_EQ(response["body"], Value("raw"));
  EXPECT_EQ(cap.messages(), std::vector<std::string>{
                                "Tried to get HTTP stuff from a buffer that doesn't exist."});
}
