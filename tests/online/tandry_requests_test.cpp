// Requests of the client against the stand-in service: the header sets the sender builds, the
// signature the stand-in recomputes, compression of buffer bodies, refusals, and parsing.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/buffer.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "src/core/log/tracelet.h"
#include "src/online/http_queries.h"
#include "src/online/http_records.h"
#include "src/online/http_send.h"
#include "src/online/o_http_controller.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_item_download.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

// A hostile server on loopback: every request gets a JSON answer of `size` bytes, streamed from
// one small block so that the server itself holds next to nothing; with `announce` the size is
// sent as Content-Length, else the answer ends when the connection closes.
class FloodServer {
 public:
  FloodServer(size_t size, bool announce) : size_(size), announce_(announce) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    accepter_ = std::thread([this] { accept_all(); });
  }
  ~FloodServer() {
    stop_ = true;
    accepter_.join();
    for (std::thread& t : answering_) t.join();
    ::close(listener_);
  }
  FloodServer(const FloodServer&) = delete;
  FloodServer& operator=(const FloodServer&) = delete;
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requests() const { return requests_; }

 private:
  void accept_all() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      const int conn = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (conn < 0) continue;
      ++requests_;
      answering_.emplace_back([this, conn] { answer(conn); });
    }
  }
  void answer(int conn) {
    std::string head;
    char c;
    while (head.find("\r\n\r\n") == std::string::npos && ::recv(conn, &c, 1, 0) == 1) head += c;
    std::string out = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    if (announce_) out += "Content-Length: " + std::to_string(size_) + "\r\n";
    out += "Connection: close\r\n\r\n";
    const std::string block(64 << 10, ' ');
    bool ok = ::send(conn, out.data(), out.size(), MSG_NOSIGNAL) > 0;
    for (size_t sent = 0; ok && sent < size_ && !stop_;) {
      const ssize_t n =
          ::send(conn, block.data(), std::min(block.size(), size_ - sent), MSG_NOSIGNAL);
      ok = n > 0;
      if (ok) sent += static_cast<size_t>(n);
    }
    ::close(conn);
  }

  size_t size_;
  bool announce_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread accepter_;
  std::vector<std::thread> answering_;
};

// The process's peak resident memory so far, in bytes.
size_t peak_memory() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return static_cast<size_t>(u.ru_maxrss) * 1024;
}

class Requests : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  // Sends, waits for the answer and returns what the stand-in saw of it.
  engine::testing::Seen roundtrip(const std::function<double()>& send) {
    const size_t before = service_->seen().size();
    const double id = send();
    EXPECT_GE(id, 0);
    EXPECT_TRUE(frames_until(
        [&] { return service_->seen().size() > before && http_request_succeeded(id); }));
    http_parse_response(id);
    const auto seen = service_->seen();
    return seen.size() > before ? seen.back() : engine::testing::Seen{};
  }
  static double buffer_of(size_t size, bool compressible) {
    const double b = buffer_create(static_cast<double>(size), buffer_fixed, 1);
    std::mt19937 noise(7);
    for (size_t i = 0; i < size; ++i) {
      const uint8_t byte =
          compressible ? static_cast<uint8_t>('a' + i % 3) : static_cast<uint8_t>(noise() & 0xFF);
      buffer_poke(b, static_cast<double>(i), buffer_u8, byte);
    }
    return b;
  }
};

}  // namespace

TEST_F(Requests, TheAgentNamesTheGameOnSteamUnderLinux) {
  EXPECT_EQ(USER_AGENT,
            Value("Tandry App:skirmada/1.0.5-rc.3 Platform:Steam/Linux Access:Licensed"));
  // A release candidate draws between beta and production.
  EXPECT_TRUE(TANDRY_SERVER == Value(1) || TANDRY_SERVER == Value(2));
  EXPECT_EQ(instance_number(o_http_controller_object()), 1);
}

TEST_F(Requests, TheSenderBuildsTheHeaderSet) {
  struct Case {
    const char* what;
    const char* method;
    const char* type;
    Value body;
    std::vector<std::string> pairs;
    std::map<std::string, std::string> present;  // lower-case names
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"a GET with defaults",
       "GET",
       "",
       "",
       {},
       {{"tandry-agent", string(USER_AGENT)},
        {"accept", "application/json"},
        {"accept-encoding", "deflate"}},
       {"content-type", "tandry-signature"}},
      {"a GET keeps the caller's Accept-Encoding",
       "GET",
       "",
       "",
       {"Accept-Encoding", "gzip"},
       {{"accept-encoding", "gzip"}},
       {}},
      {"a POST of JSON without a body",
       "POST",
       "application/json",
       "",
       {},
       {{"content-type", "application/json"}},
       {"accept-encoding"}},
      {"a POST counts UTF-8 bytes",
       "POST",
       "text/plain",
       "h\xC3\xA9llo",
       {},
       {{"content-length", "6"}},
       {}},
      {"a numeric header value goes as its text",
       "POST",
       "text/plain",
       "x",
       {"X-Count", "42"},
       {{"x-count", "42"}, {"content-length", "1"}},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Value headers = array_create(0);
    for (size_t i = 0; i < c.pairs.size(); i += 2) {
      array_push(headers, c.pairs[i], c.pairs[i + 1] == "42" ? Value(42) : Value(c.pairs[i + 1]));
    }
    const auto seen = roundtrip([&] {
      return http_send_request(service_->origin() + "/api/version", c.method, c.type, c.body, "",
                               headers);
    });
    for (const auto& [name, value] : c.present) {
      ASSERT_TRUE(seen.headers.count(name)) << name;
      EXPECT_EQ(seen.headers.at(name), value) << name;
    }
    for (const auto& name : c.absent) EXPECT_FALSE(seen.headers.count(name)) << name;
  }
}

TEST_F(Requests, SignedRequestsAreVerifiedByTheStandIn) {
  sign_in_fixture_user();
  struct Case {
    const char* what;
    const char* method;
    size_t buffer_size;  // 0: a text body
    const char* text;
    bool signing;
    const char* token;
    std::string verdict;
    bool deflated;
  };
  const std::vector<Case> cases = {
      {"a text POST", "POST", 0, "{\"a\":1}", true, skirmada::testing::kFixtureToken, "valid",
       false},
      {"an empty GET", "GET", 0, "", true, skirmada::testing::kFixtureToken, "valid", false},
      {"PATCH is signed lower-cased", "PATCH", 0, "x", true, skirmada::testing::kFixtureToken,
       "valid", false},
      {"256 bytes stay as they are", "POST", 256, "", true, skirmada::testing::kFixtureToken,
       "valid", false},
      {"257 compressible bytes go deflated", "POST", 257, "", true,
       skirmada::testing::kFixtureToken, "valid", true},
      {"a token without a dash sends no credential", "POST", 0, "x", true, "nodash", "absent",
       false},
      {"plain mode sends the token", "POST", 0, "x", false, skirmada::testing::kFixtureToken,
       "absent", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct_set(struct_get(TANDRY_USERS, skirmada::testing::kFixtureUser), "token", c.token);
    REQUEST_SIGNING_ACTIVE = c.signing;
    const double buffer = c.buffer_size ? buffer_of(c.buffer_size, true) : -1;
    Value headers = array_create(0);
    const auto seen = roundtrip([&] {
      return tandry_http_request("/api/version", skirmada::testing::kFixtureUser, c.method,
                                 c.buffer_size || std::string(c.text).size() ? "text/plain" : "",
                                 buffer >= 0 ? Value(buffer) : Value(c.text), "", headers);
    });
    EXPECT_EQ(service_->verdicts().back(), c.verdict);
    EXPECT_EQ(seen.headers.count("content-encoding") == 1, c.deflated);
    EXPECT_EQ(seen.headers.count("tandry-credentials") == 1, !c.signing);
    if (!c.signing) {
      EXPECT_EQ(seen.headers.at("tandry-credentials"),
                std::string("Tandry ") + skirmada::testing::kFixtureToken);
    }
    // The layer's pairs were appended to the caller's array.
    EXPECT_EQ(headers.at(0), Value("Locale"));
    if (buffer >= 0) {
      EXPECT_TRUE(buffer_exists(buffer));  // the caller's buffer stays the caller's
      buffer_delete(buffer);
    }
  }
  REQUEST_SIGNING_ACTIVE = true;
}

TEST_F(Requests, A300BytePutArrivesDeflatedWithTheChecksumOfTheCompressedBytes) {
  sign_in_fixture_user();
  const double buffer = buffer_of(300, true);
  const auto seen = roundtrip([&] {
    return tandry_http_request("/api/version", skirmada::testing::kFixtureUser, "PUT",
                               "application/octet-stream", buffer);
  });
  ASSERT_EQ(seen.headers.at("content-encoding"), "deflate");
  EXPECT_LT(seen.body.size(), 300u);
  EXPECT_EQ(std::stoul(seen.headers.at("content-length")), seen.body.size());
  const auto inflated = zlib_decompress(text_bytes(seen.body));
  ASSERT_TRUE(inflated.has_value());
  EXPECT_EQ(inflated->size(), 300u);
  const std::string sig = seen.headers.at("tandry-signature");
  const Value payload = json_parse(base64_decode(sig.substr(0, sig.rfind(':'))));
  EXPECT_EQ(payload["checksum"], Value(md5_string_utf8(seen.body)));
  EXPECT_EQ(service_->verdicts().back(), "valid");
  buffer_delete(buffer);
}

TEST_F(Requests, IncompressibleBodiesAndTextBodiesAreSentAsTheyAre) {
  sign_in_fixture_user();
  const double noise = buffer_of(4000, false);
  auto seen = roundtrip([&] {
    return tandry_http_request("/api/version", skirmada::testing::kFixtureUser, "POST",
                               "application/octet-stream", noise);
  });
  EXPECT_FALSE(seen.headers.count("content-encoding"));
  EXPECT_EQ(seen.body.size(), 4000u);
  buffer_delete(noise);
  seen = roundtrip([&] {
    return tandry_http_request("/api/version", skirmada::testing::kFixtureUser, "POST",
                               "text/plain", std::string(10000, 'a'));
  });
  EXPECT_FALSE(seen.headers.count("content-encoding"));
  EXPECT_EQ(service_->verdicts().back(), "valid");
}

TEST_F(Requests, TheCompressionOfABufferBodyIsLoggedWithItsSizes) {
  sign_in_fixture_user();
  struct Case {
    const char* name;
    const char* method;
    size_t size;  // 0: a text body
    bool compressible;
    std::vector<std::string> lines;  // "#" stands for the compressed size
  };
  const std::vector<Case> cases = {
      {"smaller", "PUT", 300, true,
       {"Compressing buffer to send. Original size: 300",
        "   Compressed size: # ... This is smaller. We're sending this!"}},
      {"bigger", "POST", 4000, false,
       {"Compressing buffer to send. Original size: 4000",
        "  Not sending compressed buffer, because the compressed buffer is bigger than the "
        "original."}},
      {"256 bytes", "POST", 256, true, {}},
      {"text", "POST", 0, true, {}},
  };
  const bool tag_was = static_cast<bool>(tracelet_tag_enabled("http"));
  for (const Case& c : cases) {
    const double buffer = c.size ? buffer_of(c.size, c.compressible) : -1;
    const Value body = c.size ? Value(buffer) : Value(std::string(1000, 'a'));
    std::vector<std::string> got;
    {
      skirmada::testing::DebugCapture cap;
      tracelet_tag_set_enabled("http", true);
      const double id = tandry_http_request("/api/version", skirmada::testing::kFixtureUser,
                                            c.method, "application/octet-stream", body);
      tracelet_tag_set_enabled("http", tag_was);
      EXPECT_GE(id, 0) << c.name;
      for (const std::string& m : skirmada::testing::echo_messages(cap.lines)) {
        if (m.find("ompress") != std::string::npos) got.push_back(m);
      }
    }
    ASSERT_EQ(got.size(), c.lines.size()) << c.name << ::testing::PrintToString(got);
    for (size_t i = 0; i < got.size(); ++i) {
      std::string want = c.lines[i];
      if (const size_t at = want.find('#'); at != std::string::npos) {
        std::string number;
        EXPECT_TRUE(skirmada::testing::is_framed_number(got[i], want.substr(0, at),
                                                        want.substr(at + 1), false, &number))
            << got[i];
        EXPECT_LT(std::stod(number.empty() ? "0" : number), 300);
      } else {
        EXPECT_EQ(got[i], want) << c.name;
      }
    }
    if (buffer >= 0) buffer_delete(buffer);
  }
}

TEST_F(Requests, TheDevelopmentTokenIsSentOnlyToTheDevelopmentServer) {
  TANDRY_DEV_SERVER_TOKEN = "ZGV2OnB3";
  TANDRY_SERVER = 0;
  Value headers = array_create(0);
  auto seen = roundtrip(
      [&] { return tandry_http_request("/api/version", "", "GET", "", "", "", headers); });
  EXPECT_EQ(seen.headers.at("server-credentials"), "ZGV2OnB3");
  EXPECT_EQ(headers.at(0), Value("server-credentials"));
  TANDRY_SERVER = 3;
  TANDRY_BASE_URLS = array_of({"", "", "", service_->origin()});
  seen = roundtrip([&] { return tandry_http_request("/api/version"); });
  EXPECT_FALSE(seen.headers.count("server-credentials"));
}

TEST_F(Requests, CredentialHeadersAreMaskedInTheLogButSentInFull) {
  const double map = ds_map_create();
  ds_map_set(map, "Tandry-Credentials", "Tandry login7-s3cr3t");
  ds_map_set(map, "server-credentials", "ZGV2OnB3");
  ds_map_set(map, "Locale", "en-US");
  const std::string logged = http_header_map_log_text(map);
  ds_map_destroy(map);
  EXPECT_EQ(logged.find("s3cr3t"), std::string::npos);
  EXPECT_EQ(logged.find("ZGV2OnB3"), std::string::npos);
  EXPECT_NE(logged.find("en-US"), std::string::npos);
}

TEST_F(Requests, RefusedRequestsRegisterNothing) {
  o_http_controller* c = http_controller();
  ASSERT_NE(c, nullptr);
  // An address the engine refuses: no event follows, so no record may wait for one.
  EXPECT_EQ(http_send_request("ftp://example/x", "POST", "text/plain", "x"), -1);
  EXPECT_EQ(array_length(c->request_id_strings), 0);
  EXPECT_TRUE(http_request_failed(-1));
  // Offline: -1 and nothing stored.
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(http_send_request(service_->origin() + "/api/version"), -1);
  engine::detail::os_set_network_stand_in(true);
  // Rate-limited.
  c->rate_limit_cooldown = 5;
  EXPECT_EQ(http_send_request(service_->origin() + "/api/version"), -1);
  c->rate_limit_cooldown = 0;
  EXPECT_EQ(array_length(c->request_id_strings), 0);
  // Out of date: nothing appended to the caller's headers.
  TANDRY_IS_OUT_OF_DATE = true;
  Value headers = array_create(0);
  EXPECT_EQ(tandry_http_request("/api/version", "", "GET", "", "", "", headers), -1);
  EXPECT_EQ(array_length(headers), 0);
  TANDRY_IS_OUT_OF_DATE = false;
}

TEST_F(Requests, ParsingAnswersOnceAndThenTheIdIsGone) {
  const double id = http_send_request(service_->origin() + "/api/version");
  EXPECT_EQ(http_request_get_status(id), 1);  // pending
  Value early = http_parse_response(id);
  EXPECT_FALSE(static_cast<bool>(early["success"]));
  EXPECT_TRUE(http_request_exists(id));
  ASSERT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
  Value response = http_parse_response(id);
  EXPECT_TRUE(static_cast<bool>(response["success"]));
  EXPECT_EQ(response["http_code"], Value(200));
  EXPECT_TRUE(is_struct(response["body"]));
  Value again = http_parse_response(id);
  EXPECT_FALSE(static_cast<bool>(again["success"]));
  EXPECT_TRUE(http_request_failed(id));
  EXPECT_EQ(http_request_get_response_code(id), Value(0));
  // A 404 is an answer like any other.
  const double missing = http_send_request(service_->origin() + "/nothing");
  ASSERT_TRUE(frames_until([&] { return http_request_succeeded(missing); }));
  EXPECT_EQ(http_parse_response(missing)["http_code"], Value(404));
}

TEST_F(Requests, TheControllerKeepsCookiesDecodesAnswersAndCoolsDownAfter429) {
  using engine::testing::Reply;
  engine::testing::TinyServer server(std::vector<Reply>{
      {200,
       {{"Set-Cookie", "AWSELB=abc; Path=/"}, {"Content-Type", "application/json; charset=utf-8"}},
       "{\"ok\":true}"},
      {200, {{"Content-Type", "image/png"}}, std::string("\x89PNG\x00\x01", 6)},
      {429, {{"Content-Type", "text/plain"}}, "slow down"}});
  const std::string base = server.url("");
  auto answer = [&](double id) {
    EXPECT_TRUE(frames_until([&] { return http_request_succeeded(id); }));
    return http_parse_response(id);
  };
  // JSON with a charset parameter is parsed as JSON; the cookie is kept for the domain.
  Value first = answer(http_send_request(base + "/a"));
  EXPECT_EQ(first["content_type"], Value("application/json"));
  EXPECT_EQ(first["body"]["ok"], Value(true));
  // A binary answer to a GET is a buffer copy of the bytes, and the cookie goes along.
  Value second = answer(http_send_request(base + "/b"));
  ASSERT_TRUE(second["body"].is_numeric());
  EXPECT_EQ(buffer_get_size(real(second["body"])), 6);
  EXPECT_EQ(real(buffer_peek(real(second["body"]), 0, buffer_u8)), 0x89);
  game_frame();  // the controller's next step deletes the handed-out buffer
  EXPECT_FALSE(buffer_exists(real(second["body"])));
  Value third = answer(http_send_request(base + "/c"));
  EXPECT_EQ(third["http_code"], Value(429));
  EXPECT_GT(real(http_controller()->rate_limit_cooldown), 29);
  const auto seen = server.finish();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].headers.count("cookie"));
  EXPECT_EQ(seen[1].headers.at("cookie"), "AWSELB=abc");
  EXPECT_EQ(http_send_request(base + "/d"), -1);  // cooling down
}

TEST_F(Requests, CredentialsGoOnlyToTheServerThatWasAskedWhateverARedirectSays) {
  // Two servers on loopback: the service's address, whose answers point elsewhere, and another.
  engine::testing::TinyServer other([](const engine::testing::Seen&) {
    return engine::testing::Reply{200, {{"Content-Type", "application/json"}}, "{}"};
  });
  const std::string elsewhere = other.url("/landing");
  engine::testing::TinyServer service([&](const engine::testing::Seen& s) {
    if (s.path == "/api/version") return engine::testing::Reply{302, {{"Location", elsewhere}}};
    if (s.path == "/api/same") return engine::testing::Reply{307, {{"Location", "/api/here"}}};
    if (s.path == "/api/post") return engine::testing::Reply{307, {{"Location", elsewhere}}};
    return engine::testing::Reply{200, {{"Content-Type", "application/json"}}, "{}"};
  });
  const Value base_urls = TANDRY_BASE_URLS;
  TANDRY_BASE_URLS = array_of({service.origin(), service.origin(), service.origin()});
  TANDRY_DEV_SERVER_TOKEN = "dev-secret";
  sign_in_fixture_user();
  const char* secret_headers[] = {"tandry-credentials", "tandry-signature", "server-credentials"};
  for (const bool signing : {false, true}) {
    SCOPED_TRACE(signing ? "signed" : "plain token");
    REQUEST_SIGNING_ACTIVE = signing;
    const size_t other_before = other.seen().size();
    const size_t service_before = service.seen().size();
    // A redirect to another server is followed without the client's headers.
    const double id = tandry_http_request("/api/version", skirmada::testing::kFixtureUser);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(
        frames_until([&] { return http_request_succeeded(id) || http_request_failed(id); }));
    ASSERT_EQ(other.seen().size(), other_before + 1);
    const engine::testing::Seen landed = other.seen().back();
    EXPECT_EQ(landed.path, "/landing");
    for (const char* name : secret_headers) EXPECT_FALSE(landed.headers.count(name)) << name;
    EXPECT_FALSE(landed.headers.count("locale"));
    // A redirect on the same server keeps them.
    const double same = tandry_http_request("/api/same", skirmada::testing::kFixtureUser);
    ASSERT_TRUE(frames_until([&] { return http_request_succeeded(same); }));
    const auto seen = service.seen();
    ASSERT_GE(seen.size(), service_before + 3);
    EXPECT_EQ(seen.back().path, "/api/here");
    EXPECT_TRUE(seen.back().headers.count(signing ? "tandry-signature" : "tandry-credentials"));
    // A body never goes to another server: the request fails there and then.
    const double post = tandry_http_request("/api/post", skirmada::testing::kFixtureUser, "POST",
                                            "application/json", "{\"a\":1}");
    ASSERT_TRUE(frames_until([&] { return http_request_failed(post); }));
    EXPECT_EQ(other.seen().size(), other_before + 1);
  }
  REQUEST_SIGNING_ACTIVE = true;
  TANDRY_DEV_SERVER_TOKEN = "";
  TANDRY_BASE_URLS = base_urls;
}

TEST_F(Requests, FourLargeAnswersAtOnceAreRefusedAndTheirMemoryStaysBounded) {
  // Far beyond what any request of the client may receive, streamed without a length.
  constexpr size_t kAnswer = size_t{96} << 20;
  FloodServer flood(kAnswer, false);
  const Value base_urls = TANDRY_BASE_URLS;
  TANDRY_BASE_URLS = array_of({flood.origin(), flood.origin(), flood.origin()});
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  const size_t before = peak_memory();
  std::vector<double> ids;
  for (int i = 0; i < 4; ++i) {
    ids.push_back(
        tandry_http_request("/api/storage/crates/skd-saves/items?page=" + std::to_string(i)));
    ASSERT_GE(ids.back(), 0);
  }
  ASSERT_TRUE(frames_until([&] {
    for (double id : ids) {
      if (!http_request_failed(id) && !http_request_succeeded(id)) return false;
    }
    return true;
  }));
  const size_t grown = peak_memory() - std::min(before, peak_memory());
  set_debug_message_sink({});
  TANDRY_BASE_URLS = base_urls;
  for (double id : ids) EXPECT_TRUE(http_request_failed(id)) << id;
  EXPECT_EQ(flood.requests(), 4);
  // Four answers of 96 MiB held at once would have grown the program by far more.
  EXPECT_LT(grown, size_t{96} << 20) << grown;
  int refusals = 0;
  for (const std::string& line : lines) {
    refusals += line.find("is larger than") != std::string::npos &&
                line.find(": refused") != std::string::npos;
  }
  EXPECT_EQ(refusals, 4);
}

TEST_F(Requests, AnAnswerLargerThanItsKindCanBeIsRefusedWithALogLine) {
  // A download names the bound of a crate item; an announced length beyond it is refused
  // before the body arrives.
  FloodServer flood(kHttpAnswerMaxCrateItem + 1, true);
  const Value base_urls = TANDRY_BASE_URLS;
  TANDRY_BASE_URLS = array_of({flood.origin(), flood.origin(), flood.origin()});
  sign_in_fixture_user();
  std::vector<std::string> lines;
  set_debug_message_sink([&](const std::string& line) { lines.push_back(line); });
  int outcome = 0;
  tandry_storage_send_item_download("skd-saves", "item1",
                                    method(undefined, [&](const Value&, Args a) {
                                      outcome = static_cast<int>(real(a[0]));
                                      return Value();
                                    }));
  ASSERT_TRUE(frames_until([&] { return outcome != 0; }));
  set_debug_message_sink({});
  TANDRY_BASE_URLS = base_urls;
  EXPECT_EQ(outcome, 8);
  bool logged = false;
  for (const std::string& line : lines) {
    logged = logged || line.find("is larger than " + std::to_string(kHttpAnswerMaxCrateItem) +
                                 " bytes: refused") != std::string::npos;
  }
  EXPECT_TRUE(logged);
}

// Calls that break the senders' rules: each stops with its words, and nothing is sent or
// registered.
TEST_F(Requests, MalformedSendsStopWithTheirWordsAndSendNothing) {
  o_http_controller* c = http_controller();
  ASSERT_NE(c, nullptr);
  const std::string url = service_->origin() + "/api/version";
  const double buffer = buffer_create(4, buffer_fixed, 1);
  const size_t seen_before = service_->seen().size();
  auto nothing_sent = [&](const char* what) {
    EXPECT_EQ(array_length(c->request_id_strings), 0) << what;
    EXPECT_EQ(service_->seen().size(), seen_before) << what;
  };

  struct SendCase {
    const char* what;
    Value method, type, body, headers;
    std::string error;
  };
  const SendCase sends[] = {
      {"a GET with a text body", "GET", "", "x", undefined, "Method GET does not allow a body "},
      {"a GET with a buffer body", "GET", "", buffer, undefined,
       "Method GET does not allow a body "},
      {"a DELETE with a content type", "DELETE", "application/json", "", undefined,
       "Method DELETE does not allow a body "},
      {"an empty method", "", "text/plain", "x", undefined, "You must specify an HTTP method. "},
      {"headers that are no array", "POST", "text/plain", "x", "Accept",
       "Headers must be a key value array. "},
      {"a header name without its value", "POST", "text/plain", "x", array_of({"X-One"}),
       "Headers must be a key value array. "},
      {"a body of another content type", "POST", "text/html", "<p>", undefined,
       "Cannot send content of type: text/html"},
      {"a body without a content type", "PUT", "", "x", undefined, "Cannot send content of type: "},
  };
  for (const SendCase& s : sends) {
    EXPECT_EQ(skirmada::testing::error_of(
                  [&] { http_send_request(url, s.method, s.type, s.body, "", s.headers); }),
              s.error)
        << s.what;
    nothing_sent(s.what);
  }

  struct SignedCase {
    const char* what;
    Value body, headers;
    std::string error;
  };
  const SignedCase signed_sends[] = {
      {"headers that are no array", "x", "Locale", "Headers array missing. "},
      {"a number that is no buffer", 987654, undefined,
       "Attempted to send HTTP data that has no content."},
      {"an array as the body", array_of({1, 2}), undefined,
       "Attempted to send HTTP data that has no content."},
  };
  for (const SignedCase& s : signed_sends) {
    EXPECT_EQ(skirmada::testing::error_of([&] {
                tandry_http_request("/api/version", "", "POST", "text/plain", s.body, "",
                                    s.headers);
              }),
              s.error)
        << s.what;
    nothing_sent(s.what);
  }
  buffer_delete(buffer);

  // Last, as it leaves the game without its controller.
  instance_destroy(c->id.value());
  ASSERT_EQ(http_controller(), nullptr);
  EXPECT_EQ(skirmada::testing::error_of([&] { http_send_request(url); }), "No HTTP controller.");
}
