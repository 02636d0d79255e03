// The HTTP controller from the real start-up, headless, against loopback servers: the outcome of
// each kind of answer, the service's signals, time-outs on the UI clock with the slow notice
// and connection recovery, the load balancer's cookie and the busy logo.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/hash.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/graphics/iphonex_insets.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_users.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/graphics/exact_screen.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using engine::testing::Reply;
using engine::testing::Seen;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_shown;

namespace {

bool toast_shown(const std::string& text) {
  for (const auto& t : toasts_shown()) {
    if (t.text == text) return true;
  }
  return false;
}

// A port nobody listens on: bound, then closed.
int closed_port() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

class HttpController : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // Past the transition, in the room the start-up leads to.
    ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
    c_ = http_controller();
    ASSERT_NE(c_, nullptr);
    // The main menu that follows the splash would fetch its configuration: held back by its
    // cool-down (the clock stands still), only the tests' own requests go out.
    tandry_timestamp_record("remote_config_skirmada");
  }
  // A callback that counts its calls and keeps the last code.
  Value counting_callback() {
    return method(undefined, [this](const Value&, Args a) {
      ++calls_;
      last_code_ = real(a[1]);
      return Value();
    });
  }
  double send(const std::string& url, const std::string& method = "GET") {
    return http_send_request(url, method, "", "", "", undefined, counting_callback());
  }
  bool until_called() {
    const int before = calls_;
    return frames_until([&] { return calls_ > before; });
  }
  HttpRequest* record(double id) { return struct_cast<HttpRequest>(http_request_get_struct(id)); }

  o_http_controller* c_ = nullptr;
  int calls_ = 0;
  double last_code_ = -1;
};

}  // namespace

TEST_F(HttpController, OneControllerLivesAcrossRoomsAtTheTopDepth) {
  const Value first = c_->id.value();
  EXPECT_EQ(instance_number(o_http_controller_object()), 1);
  EXPECT_EQ(c_->depth, -100000);  // made at depth 0; its create event puts it above the rest
  EXPECT_EQ(c_->timeout_message_seconds_trigger, Value(15));
  for (const char* name : {"rm_settings", "rm_mainmenu"}) {
    room_goto(room_get_index(name));
    game_frame();
    game_frame();
    EXPECT_EQ(instance_number(o_http_controller_object()), 1);
    EXPECT_EQ(http_controller()->id.value(), first);
  }
}

TEST_F(HttpController, EachKindOfAnswerEndsAsItsTableSays) {
  const std::string deflated_json = [] {
    const auto bytes = zlib_compress(text_bytes("{\"packed\":7}"));
    return std::string(bytes.begin(), bytes.end());
  }();
  engine::testing::TinyServer server([&](const Seen& s) -> Reply {
    if (s.path == "/json")
      return {200, {{"Content-Type", "application/json; charset=utf-8"}}, "{\"a\":1}"};
    if (s.path == "/malformed") return {200, {{"Content-Type", "application/json"}}, "{\"a\":"};
    if (s.path == "/deflated")
      return {200,
              {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}},
              deflated_json};
    if (s.path == "/broken")
      return {200, {{"Content-Type", "application/json"}, {"Content-Encoding", "deflate"}}, "zz"};
    if (s.path == "/304") return {304, {}, ""};
    if (s.path == "/401") return {401, {{"Content-Type", "application/json"}}, "{}"};
    if (s.path == "/429") return {429, {{"Content-Type", "text/plain"}}, "slow"};
    if (s.path == "/api/dummy/429") return {429, {{"Content-Type", "text/plain"}}, "slow"};
    if (s.path == "/462") return {462, {{"Content-Type", "text/plain"}}, "old"};
    if (s.path == "/api/dummy/462") return {462, {{"Content-Type", "text/plain"}}, "old"};
    if (s.path == "/503") return {503, {{"Content-Type", "text/plain"}}, "down"};
    if (s.path == "/api/version") return {200, {{"Content-Type", "application/json"}}, "{}"};
    return {404, {}, ""};
  });
  const std::string base = server.origin();  // a service address: the domain is 127.0.0.1

  // JSON with a character set: complete, the type cut before ";", the body parsed.
  double id = send(base + "/json");
  ASSERT_TRUE(until_called());
  EXPECT_EQ(last_code_, 200);
  ASSERT_TRUE(http_request_succeeded(id));
  Value r = http_parse_response(id);
  EXPECT_EQ(r["content_type"], Value("application/json"));
  EXPECT_EQ(r["body"]["a"], Value(1));
  EXPECT_FALSE(http_request_exists(id));

  // JSON that does not parse: a success without a body, not an empty record.
  id = send(base + "/malformed");
  ASSERT_TRUE(until_called());
  r = http_parse_response(id);
  EXPECT_TRUE(static_cast<bool>(r["success"]));
  EXPECT_EQ(r["content_type"], Value("application/json"));
  EXPECT_TRUE(r["body"].is_undefined());

  // Deflated JSON received into a GET buffer: inflated, its text becomes the body.
  id = send(base + "/deflated");
  ASSERT_TRUE(until_called());
  r = http_parse_response(id);
  EXPECT_EQ(r["body"]["packed"], Value(7));

  // A compressed body that does not inflate ends the request as failed.
  id = send(base + "/broken");
  ASSERT_TRUE(until_called());
  EXPECT_EQ(last_code_, 0);
  EXPECT_FALSE(http_request_exists(id));
  EXPECT_TRUE(http_request_failed(id));

  // 304: complete with an empty body, read as plain text.
  id = send(base + "/304");
  ASSERT_TRUE(until_called());
  r = http_parse_response(id);
  EXPECT_EQ(r["http_code"], Value(304));
  EXPECT_EQ(r["content_type"], Value("text/plain"));
  EXPECT_EQ(r["body"], Value(""));

  // 401 with a user signed in: every account forgotten, one message, never twice.
  sign_in_fixture_user();
  id = send(base + "/401");
  ASSERT_TRUE(until_called());
  EXPECT_FALSE(tandry_is_logged_in());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(skirmada::testing::kFixtureUser));
  EXPECT_TRUE(static_cast<bool>(TANDRY_LOST_CREDENTIALS));
  EXPECT_TRUE(toast_shown(tandry_get_text("credentials_expired")));
  skirmada::testing::toasts_clear();
  sign_in_fixture_user();
  send(base + "/401");
  ASSERT_TRUE(until_called());
  EXPECT_FALSE(tandry_is_logged_in());
  EXPECT_FALSE(toast_shown(tandry_get_text("credentials_expired")));

  // 429 from the test endpoint pauses nothing; from anywhere else every send for 30 seconds.
  send(base + "/api/dummy/429");
  ASSERT_TRUE(until_called());
  EXPECT_EQ(c_->rate_limit_cooldown, Value(0));
  send(base + "/429");
  ASSERT_TRUE(until_called());
  EXPECT_GT(real(c_->rate_limit_cooldown), 29.9);
  EXPECT_EQ(send(base + "/json"), -1);
  game_frames(30 * 60);
  EXPECT_EQ(c_->rate_limit_cooldown, Value(0));

  // 462 from the test endpoint: no signal; from the service: out of date, ended as failed.
  id = send(base + "/api/dummy/462");
  ASSERT_TRUE(until_called());
  EXPECT_FALSE(static_cast<bool>(TANDRY_IS_OUT_OF_DATE));
  EXPECT_TRUE(http_request_exists(id));

  // 503 answered: connection recovery starts for the service.
  send(base + "/503");
  ASSERT_TRUE(until_called());
  EXPECT_EQ(last_code_, 503);
  EXPECT_TRUE(instance_exists(o_tandry_connection_recovery_object()));
  EXPECT_FALSE(static_cast<bool>(TANDRY_IS_AVAILABLE));
  // It pings the version endpoint at once and ends on its answer.
  ASSERT_TRUE(frames_until([] { return static_cast<bool>(TANDRY_IS_AVAILABLE); }));
  game_frame();
  EXPECT_FALSE(instance_exists(o_tandry_connection_recovery_object()));
  EXPECT_TRUE(toast_shown(tandry_get_text("tandry_reconnected")));

  id = send(base + "/462");
  ASSERT_TRUE(until_called());
  EXPECT_EQ(last_code_, 0);
  EXPECT_FALSE(http_request_exists(id));
  EXPECT_TRUE(static_cast<bool>(TANDRY_IS_OUT_OF_DATE));
  EXPECT_FALSE(static_cast<bool>(TANDRY_IS_AVAILABLE));
  EXPECT_TRUE(toast_shown(tandry_get_text("tandry_out_of_date")));
  EXPECT_EQ(tandry_http_request("/json"), -1);  // out of date: nothing more is sent
}

TEST_F(HttpController, AClosedPortFailsFastAndStartsRecoveryForTheServiceOnly) {
  const std::string other = "http://localhost:" + std::to_string(closed_port()) + "/x";
  double id = send(other);
  ASSERT_TRUE(until_called());
  EXPECT_EQ(last_code_, 0);
  EXPECT_FALSE(http_request_exists(id));
  EXPECT_TRUE(http_request_failed(id));
  EXPECT_FALSE(instance_exists(o_tandry_connection_recovery_object()));
  id = send("http://127.0.0.1:" + std::to_string(closed_port()) + "/x");
  ASSERT_TRUE(until_called());
  EXPECT_EQ(last_code_, 0);
  EXPECT_TRUE(instance_exists(o_tandry_connection_recovery_object()));
}

TEST_F(HttpController, EventsWithoutAStatusOrReportedFailedAreEndedByTheirCode) {
  // The engine's reports, posted as the HTTP worker would.
  auto post = [&](double id, const Value& status, const Value& http_status) {
    Value load = struct_create({{"id", id}, {"result", ""}, {"url", "x"}});
    if (!status.is_undefined()) struct_set(load, "status", status);
    if (!http_status.is_undefined()) struct_set(load, "http_status", http_status);
    async_post(c_->id.value(), AsyncKind::Http, load);
    game_frame();
  };
  engine::testing::TinyServer silent([](const Seen&) { return Reply{.silent = true}; }, 20000);
  const std::string url = silent.url("/wait");
  // No "http_status": 800, ended at once.
  double id = send(url);
  post(id, 0, undefined);
  EXPECT_EQ(last_code_, 800);
  EXPECT_FALSE(http_request_exists(id));
  // A 204 the engine reports as failed still completes.
  id = send(url);
  post(id, -1, 204);
  EXPECT_EQ(last_code_, 204);
  EXPECT_TRUE(http_request_succeeded(id));
  // Progress reports change nothing.
  id = send(url);
  const int before = calls_;
  post(id, 1, 200);
  EXPECT_EQ(calls_, before);
  EXPECT_EQ(record(id)->http_code, Value(0));
  // Terms: the first version seen raises no flag, another one does.
  TANDRY_TERMS_MOST_RECENT_VERSION = "";
  TANDRY_TERMS_HAVE_CHANGED = false;
  auto with_terms = [&](const char* version) {
    const double rid = send(url);
    async_post(c_->id.value(), AsyncKind::Http,
               struct_create({{"id", rid},
                              {"status", 0},
                              {"http_status", 200},
                              {"result", ""},
                              {"response_headers", struct_create({{"Version-Terms", version}})}}));
    game_frame();
  };
  with_terms("t1");
  EXPECT_EQ(TANDRY_TERMS_MOST_RECENT_VERSION, Value("t1"));
  EXPECT_FALSE(static_cast<bool>(TANDRY_TERMS_HAVE_CHANGED));
  with_terms("t1");
  EXPECT_FALSE(static_cast<bool>(TANDRY_TERMS_HAVE_CHANGED));
  with_terms("t2");
  EXPECT_TRUE(static_cast<bool>(TANDRY_TERMS_HAVE_CHANGED));
  engine::detail::http_reset();  // lets the silent server go
}

TEST_F(HttpController, ASilentServiceBringsTheSlowNoticeAt15SecondsAndRecoveryAt30) {
  std::atomic<bool> answer = false;
  engine::testing::TinyServer server([](const Seen&) { return Reply{.silent = true}; });
  // Recovery pings a server of its own: down (503) until told to answer.
  engine::testing::TinyServer pinged([&](const Seen&) -> Reply {
    if (answer) return {404, {{"Content-Type", "text/plain"}}, "no"};
    return {503, {{"Content-Type", "text/plain"}}, "down"};
  });
  TANDRY_BASE_URLS = array_of({pinged.origin(), pinged.origin(), pinged.origin(), pinged.origin()});
  const double id = send(server.url("/slow"));
  const std::string slow = tandry_get_text("tandry_slow");
  // The UI clock runs at the fixed headless frame time.
  const double frame = real(TRELLANEFRAMES->seconds_delta);
  ASSERT_GT(frame, 0);
  const int to_15 = static_cast<int>(15 / frame);
  game_frames(to_15 - 3);
  EXPECT_FALSE(toast_shown(slow));
  game_frames(6);
  EXPECT_TRUE(toast_shown(slow));
  EXPECT_FALSE(instance_exists(o_tandry_connection_recovery_object()));
  game_frames(to_15 - 6);
  EXPECT_FALSE(instance_exists(o_tandry_connection_recovery_object()));
  game_frames(6);
  EXPECT_TRUE(instance_exists(o_tandry_connection_recovery_object()));
  EXPECT_TRUE(toast_shown(tandry_get_text("tandry_unavailable")));
  EXPECT_TRUE(http_request_failed(id));
  EXPECT_TRUE(http_request_exists(id));  // a timed-out request stays until its owner purges it
  // The first ping went out at once and was answered 503: recovery goes on, 20 seconds later the
  // next ping's answer below 502 ends it.
  auto* recovery = instance_get<o_tandry_connection_recovery>(
      instance_find(o_tandry_connection_recovery_object(), 0));
  ASSERT_NE(recovery, nullptr);
  ASSERT_TRUE(frames_until([&] { return recovery->http_id == Value(-1); }));
  EXPECT_TRUE(instance_exists(o_tandry_connection_recovery_object()));
  EXPECT_FALSE(static_cast<bool>(TANDRY_IS_AVAILABLE));
  answer = true;
  ASSERT_TRUE(frames_until([] { return !instance_exists(o_tandry_connection_recovery_object()); }));
  EXPECT_TRUE(static_cast<bool>(TANDRY_IS_AVAILABLE));
  EXPECT_TRUE(toast_shown(tandry_get_text("tandry_reconnected")));
  engine::detail::http_reset();
}

TEST_F(HttpController, AClockJumpAcrossBothMarksShowsOnlyTheSlowNotice) {
  auto r = struct_new<HttpRequest>();
  r->request_id = 999999;
  r->url = "http://127.0.0.1:1/jump";
  r->timer = 30;
  r->buffer = -1;
  struct_set(c_->requests, "999999", Value(r));
  array_push(c_->request_id_strings, "999999");
  TRELLANEFRAMES->seconds_delta = 31;
  c_->on_step();
  EXPECT_TRUE(toast_shown(tandry_get_text("tandry_slow")));
  EXPECT_FALSE(instance_exists(o_tandry_connection_recovery_object()));
  TRELLANEFRAMES->seconds_delta = 1;
  c_->on_step();
  EXPECT_FALSE(instance_exists(o_tandry_connection_recovery_object()));
  // An answered record goes on the first step that starts with its timer at or below 0.
  r->http_code = 200;
  r->timer = 0.5;
  c_->on_step();
  EXPECT_TRUE(struct_exists(c_->requests, "999999"));
  c_->on_step();
  EXPECT_FALSE(struct_exists(c_->requests, "999999"));
  // Purging twice, or an id never registered, does no harm.
  c_->http_purge_request(999999);
  c_->http_purge_request("nope");
  // A lingering id text without a record is dropped.
  array_push(c_->request_id_strings, "123");
  c_->on_step();
  EXPECT_EQ(array_length(c_->request_id_strings), 0);
}

TEST_F(HttpController, OnlyTheLoadBalancersCookieIsKeptPerHost) {
  const Value headers = struct_create({{"set-cookie", "AWSELB=abc; Path=/; HttpOnly"}});
  c_->http_parse_cookies("https://svc.example:8443/api/x?q=1", headers);
  ASSERT_TRUE(struct_get(c_->http_cookies, "svc.example:8443").is_array());
  EXPECT_EQ(array_length(struct_get(c_->http_cookies, "svc.example:8443")), 1);
  EXPECT_EQ(struct_get(c_->http_cookies, "svc.example:8443").at(0), Value("AWSELB=abc"));
  c_->http_parse_cookies("https://svc.example:8443/other", headers);
  EXPECT_EQ(array_length(struct_get(c_->http_cookies, "svc.example:8443")), 1);
  c_->http_parse_cookies("https://svc.example:8443/",
                         struct_create({{"set-cookie", "AWSELB=new"}}));
  EXPECT_EQ(struct_get(c_->http_cookies, "svc.example:8443").at(0), Value("AWSELB=new"));
  c_->http_parse_cookies("https://svc.example:8443/", struct_create({{"set-cookie", "id=1"}}));
  EXPECT_EQ(struct_get(c_->http_cookies, "svc.example:8443").at(0), Value("AWSELB=new"));
  // Only "https://" is removed: other schemes share one entry.
  EXPECT_EQ(o_http_controller::http_cookie_get_url_domain("http://a.b/c"), "http:");
  EXPECT_EQ(o_http_controller::http_cookie_get_url_domain("https://a.b"), "a.b");
  EXPECT_EQ(http_url_for_log("https://a.b/c?token=x"), "https://a.b/c");
  EXPECT_EQ(http_url_for_log("https://a.b/api/auth/nonces/n0-1?onlyIfPayload=true"),
            "https://a.b/api/auth/nonces/<hidden>");
  EXPECT_EQ(http_url_for_log("https://a.b/api/auth/nonces"), "https://a.b/api/auth/nonces");
}

TEST_F(HttpController, LoggedTextsMaskCredentials) {
  const std::string body = R"({"token":"s3cr3t-value","alias":"Kim","password":"pw"})";
  const std::string masked = http_log_mask(body);
  EXPECT_EQ(masked.find("s3cr3t"), std::string::npos);
  EXPECT_EQ(masked.find("\"pw\""), std::string::npos);
  EXPECT_NE(masked.find("Kim"), std::string::npos);
  const std::string headers = http_header_record_log_text(
      struct_create({{"Tandry-Credentials", "abc:def"}, {"accept", "json"}}));
  EXPECT_EQ(headers.find("abc:def"), std::string::npos);
  EXPECT_NE(headers.find("json"), std::string::npos);
}

TEST_F(HttpController, LogMaskingCoversEveryFormOfACredentialField) {
  struct Case {
    std::string text, masked;
  };
  const Case cases[] = {
      {R"({"Token" : "a\"b\\", "n":1})", R"({"Token":"********", "n":1})"},
      {R"(["token", "x"])", R"(["token", "x"])"},
      {R"({"token":7,"password":"p"})", R"({"token":7,"password":"********"})"},
      {R"({"xtoken":"keep","credentials":"c"})", R"({"xtoken":"keep","credentials":"********"})"},
      {"{\"server-credentials\":\t\n\"sc\"}", R"({"server-credentials":"********"})"},
      // A value cut short (a log line cut at its length) is masked to the end.
      {R"({"a":"b","devtoken":"half)", R"({"a":"b","devtoken":"********")"},
      {R"("""token":"t")", R"("""token":"********")"},
  };
  for (const Case& c : cases) EXPECT_EQ(http_log_mask(c.text), c.masked) << c.text;
}

TEST_F(HttpController, AMegabyteSecretIsMaskedInTheLoggedAnswer) {
  // Deep inside a regular expression's backtracking such a value overflowed the stack.
  const std::string secret(1 << 20, 'k');
  const std::string body = R"({"data":{"token":")" + secret + R"(","alias":"Kim"}})";
  const std::string masked = http_log_mask(body);
  EXPECT_EQ(masked, R"({"data":{"token":"********","alias":"Kim"}})");
  // Escapes all the way: every second character a backslash.
  std::string escaped;
  for (int i = 0; i < (1 << 19); ++i) escaped += "\\\"";
  EXPECT_EQ(http_log_mask(R"({"password":")" + escaped + R"("})"), R"({"password":"********"})");
  // The controller logs the answer with HTTP logging on.
  const bool echo_was = ECHO_ENABLED;
  echo_enable();
  tracelet_tag_set_enabled("http", true);
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  engine::testing::TinyServer server({Reply{200, {{"Content-Type", "application/json"}}, body}});
  const double id = http_send_request(server.url("/big"), "POST", "application/json", "{}");
  ASSERT_GE(id, 0);
  ASSERT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
  const Value response = http_parse_response(id);
  auto* r = struct_cast<HTTPResponse>(response);
  ASSERT_NE(r, nullptr);
  // The answer itself keeps the secret.
  EXPECT_TRUE(string(r->body["data"]["token"]) == secret);
  set_debug_message_sink({});
  tracelet_tag_set_enabled("http", false);
  ECHO_ENABLED = echo_was;
  bool logged = false;
  for (const std::string& line : lines) {
    EXPECT_TRUE(line.find("kkkkkkkk") == std::string::npos) << line.substr(0, 300);
    logged = logged || line.find("Result: {\"data\":{\"token\":") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// The real start-up drawn offscreen at 1280 x 720, past the studio splash (which covers the whole
// screen while it plays) on the settings screen once its fade-in is over, with one request
// registered with the controller so that its busy logo shows.
class HttpBusyLogo : public ::testing::Test {
 protected:
  void SetUp() override {
    skirmada::testing::fresh_launch();
    ASSERT_TRUE(platform_.open(1280, 720));
    game_set_platform(&platform_);
    ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
    ASSERT_TRUE(game_run_until([] { return room() != room_user_transition(); }, 300));
    skirmada::testing::exact_screen(1280, 720);
    room_goto(room_get_index("rm_settings"));
    ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_settings"); }, 10));
    for (int i = 0; i < 120; ++i) game_frame();
    c = http_controller();
    ASSERT_NE(c, nullptr);
    request_ = struct_new<HttpRequest>();
    request_->url = "http://127.0.0.1:1/busy";
    request_->buffer = -1;
    request_->timer = 1000;
    busy();
  }
  void TearDown() override {
    file_set_save_area("");
    skirmada::testing::exact_screen_end();
    game_set_platform(nullptr);
    engine_reset();
    render_close();
  }
  // The one request registered with the controller.
  void busy() {
    c->requests = struct_create();
    c->request_id_strings = array_create(0);
    struct_set(c->requests, "777777", Value(request_));
    array_push(c->request_id_strings, "777777");
  }
  // The logo's centre, 30 pixels in from the top right corner.
  static double cx() { return gui_right_mod() - 32 - 30; }
  static double cy() { return 32 + 30; }

  OffscreenPlatform platform_;
  Ref<HttpRequest> request_;
  o_http_controller* c = nullptr;
};

// The controller draws the busy logo after every other instance's GUI drawing; the drawn pointer
// draws in the last GUI pass, so it stays above the logo.
TEST_F(HttpBusyLogo, TheDrawnPointerStaysAboveIt) {
  EXPECT_EQ(c->depth, -100000);
  skd_cursor_spawn();
  // The pixels around the logo's centre, with the logo shown or not and the pointer's tip on
  // the centre or far from it (moved there, so that it shows).
  auto shot = [&](bool logo, bool pointer) {
    c->spinner_visible = logo;
    input_inject_mouse_move_gui(0, pointer ? cx() : 100, pointer ? cy() : 600);
    game_frame();
    game_frame();
    std::vector<uint32_t> px;
    for (double y = cy() - 40; y <= cy() + 40; y += 2) {
      for (double x = cx() - 40; x <= cx() + 40; x += 2) {
        px.push_back(skirmada::testing::gui_pixel(x, y));
      }
    }
    return px;
  };
  const auto neither = shot(false, false);
  const auto pointer_only = shot(false, true);
  const auto logo_only = shot(true, false);
  const auto both = shot(true, true);
  size_t pointer_pixels = 0, under_logo = 0, pointer_on_top = 0;
  for (size_t i = 0; i < neither.size(); ++i) {
    if (pointer_only[i] == neither[i]) continue;
    ++pointer_pixels;
    if (logo_only[i] != neither[i]) ++under_logo;
    if (both[i] == pointer_only[i]) ++pointer_on_top;
  }
  ASSERT_GT(pointer_pixels, 20u);
  EXPECT_GT(under_logo, pointer_pixels / 2) << under_logo;  // the pointer lies over the logo
  EXPECT_GE(pointer_on_top * 10, pointer_pixels * 9) << pointer_on_top << " of " << pointer_pixels;
}

TEST_F(HttpBusyLogo, ShowsAtTheTopRightWhileARequestIsRegisteredAndNotInBattle) {
  game_frame();
  const auto dir = std::filesystem::temp_directory_path() / "skirmada_online";
  std::filesystem::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("http_busy_logo.png"));
  std::printf("picture: %s\n", (dir / "http_busy_logo.png").string().c_str());
  const uint32_t with_logo = skirmada::testing::gui_pixel(cx(), cy());
  // In the battle room the logo is not drawn although the timer runs.
  c->visual_timer = 0;
  c->spinner_visible = false;
  game_frame();
  const uint32_t without = skirmada::testing::gui_pixel(cx(), cy());
  EXPECT_NE(with_logo, without);
  c->spinner_visible = true;
  room_goto(room_get_index("rm_battle"));
  game_frame();
  game_frame();
  busy();
  game_frame();
  EXPECT_EQ(c->visual_timer, Value(1));
  EXPECT_TRUE(screen_save("http_busy_logo_battle.png"));
}

namespace {

// While the studio splash plays, straight after the user transition whose requests keep the
// logo up, a registered request's busy logo is drawn over the splash's full-screen fill.
TEST(HttpBusyLogoOverTheSplash, ARegisteredRequestsLogoShowsOverTheStudioSplash) {
  skirmada::testing::fresh_launch();
  OffscreenPlatform platform;
  ASSERT_TRUE(platform.open(1280, 720));
  game_set_platform(&platform);
  ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  ASSERT_TRUE(game_run_until([] { return room() != room_user_transition(); }, 300));
  ASSERT_EQ(room(), room_get_index("rm_qlory_splash"));
  skirmada::testing::exact_screen(1280, 720);
  o_http_controller* c = http_controller();
  ASSERT_NE(c, nullptr);
  Ref<HttpRequest> request = struct_new<HttpRequest>();
  request->url = "http://127.0.0.1:1/busy";
  request->buffer = -1;
  request->timer = 1000;
  c->requests = struct_create();
  c->request_id_strings = array_create(0);
  struct_set(c->requests, "777777", Value(request));
  array_push(c->request_id_strings, "777777");
  const double cx = gui_right_mod() - 32 - 30, cy = 32 + 30;
  const auto around = [&] {
    std::vector<uint32_t> px;
    for (double y = cy - 24; y <= cy + 24; y += 4) {
      for (double x = cx - 24; x <= cx + 24; x += 4) {
        px.push_back(skirmada::testing::gui_pixel(x, y));
      }
    }
    return px;
  };
  c->spinner_visible = false;
  game_frame();
  const auto off = around();
  c->spinner_visible = true;
  c->visual_timer = 1;
  game_frame();
  const auto on = around();
  ASSERT_EQ(room(), room_get_index("rm_qlory_splash"));
  size_t changed = 0;
  for (size_t i = 0; i < on.size(); ++i) changed += on[i] != off[i] ? 1 : 0;
  EXPECT_GT(changed, 10u) << "the splash covers the busy logo";
  skirmada::testing::exact_screen_end();
  game_set_platform(nullptr);
  engine_reset();
  render_close();
}

}  // namespace
