#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and a port of the system's choice, for tests that talk
// to a server of their own: either a fixed list of replies (one connection each, in order, then
// it stops) or a handler that answers every request until the server is stopped or its time is
// up (kUntilStopped: until it is stopped, however long the test runs). Each reply closes its
// connection. A handler's reply may be put off: its connection waits on a thread of its own while
// the server goes on with the next ones.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

using Clock = std::chrono::steady_clock;

// A handler server's time that never runs out: it answers until it is stopped.
inline constexpr int kUntilStopped = -1;

inline int remaining_ms(Clock::time_point end) {
  if (end == Clock::time_point::max()) return std::numeric_limits<int>::max();
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(std::min<long long>(left, std::numeric_limits<int>::max()))
                  : 0;
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// What the server was sent.
struct Seen {
  std::string method;
  std::string path;
  std::map<std::string, std::string> headers;  // lower-case names
  std::string body;
};

// What it answers; a silent reply keeps the connection open without a word until the client
// gives up.
struct Reply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers = {};
  std::string body = "";
  bool silent = false;
  // When set (handler servers only), the reply is sent once this returns, and the connections
  // after it are answered meanwhile.
  std::function<void()> put_off = {};
};

class TinyServer {
 public:
  using Handler = std::function<Reply(const Seen&)>;

  explicit TinyServer(std::vector<Reply> replies, int timeout_ms = 5000)
      : replies_(std::move(replies)), end_(Clock::now() + std::chrono::milliseconds(timeout_ms)) {
    open();
  }
  // Answers every request with the handler (called on the server's thread) until stop(), or
  // until timeout_ms have passed when one is given.
  explicit TinyServer(Handler handler, int timeout_ms = kUntilStopped)
      : handler_(std::move(handler)),
        end_(timeout_ms == kUntilStopped ? Clock::time_point::max()
                                         : Clock::now() + std::chrono::milliseconds(timeout_ms)) {
    open();
  }
  // The owner of a put-off reply lets it go first.
  ~TinyServer() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : put_off_) t.join();
    ::close(listener_);
  }
  TinyServer(const TinyServer&) = delete;
  TinyServer& operator=(const TinyServer&) = delete;

  int port() const { return port_; }
  std::string origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string url(const std::string& path) const { return origin() + path; }
  // Waits for the server to stop (a handler server is stopped first); what it was sent.
  std::vector<Seen> finish() {
    if (handler_) stop_ = true;
    if (thread_.joinable()) thread_.join();
    return seen();
  }
  // What it was sent so far.
  std::vector<Seen> seen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seen_;
  }

 private:
  void open() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    bool ok = ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
              ::listen(listener_, 8) == 0;
    socklen_t len = sizeof addr;
    if (ok && ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) {
      port_ = ntohs(addr.sin_port);
    }
    thread_ = std::thread([this] { handler_ ? serve_handler() : serve(); });
  }

  // Accepts the next connection; -1 when the time is up or the server was stopped.
  int accept_next(bool stoppable) {
    for (;;) {
      int wait = remaining_ms(end_);
      if (wait <= 0 || (stoppable && stop_)) return -1;
      pollfd p{listener_, POLLIN, 0};
      int got = ::poll(&p, 1, stoppable ? std::min(wait, 20) : wait);
      if (got < 0) return -1;
      if (got == 0) {
        if (!stoppable) return -1;
        continue;
      }
      return ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    }
  }

  // Waits for the connection to have something to read (or be hung up): false when the time is
  // up or a handler server was stopped first.
  bool wait_readable(int conn) {
    for (;;) {
      const int wait = remaining_ms(end_);
      if (wait <= 0 || (handler_ && stop_)) return false;
      pollfd q{conn, POLLIN, 0};
      const int got = ::poll(&q, 1, handler_ ? std::min(wait, 20) : wait);
      if (got < 0) return false;
      if (got > 0) return true;
      if (!handler_) return false;
    }
  }

  void answer(int conn, const Reply& reply) {
    if (reply.silent) {
      // Wait for the client to hang up (or the time to run out).
      char c;
      while (wait_readable(conn) && ::recv(conn, &c, 1, 0) > 0) {
      }
      return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Answer\r\n";
    for (const auto& [k, v] : reply.headers) out += k + ": " + v + "\r\n";
    out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n" + reply.body;
    size_t sent = 0;
    while (sent < out.size()) {
      ssize_t n = ::send(conn, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<size_t>(n);
    }
  }

  void serve() {
    for (const Reply& reply : replies_) {
      int conn = accept_next(false);
      if (conn < 0) return;
      Seen s;
      if (read_request(conn, s)) record(s);
      answer(conn, reply);
      ::close(conn);
    }
  }

  void serve_handler() {
    for (;;) {
      int conn = accept_next(true);
      if (conn < 0) return;
      Seen s;
      if (read_request(conn, s)) {
        record(s);
        Reply reply = handler_(s);
        if (reply.put_off) {
          put_off_.emplace_back([this, conn, reply = std::move(reply)] {
            reply.put_off();
            answer(conn, reply);
            ::close(conn);
          });
          continue;
        }
        answer(conn, reply);
      }
      ::close(conn);
    }
  }

  void record(const Seen& s) {
    std::lock_guard<std::mutex> lock(mutex_);
    seen_.push_back(s);
  }

  bool read_some(int conn, std::string& in) {
    if (!wait_readable(conn)) return false;
    char buf[4096];
    ssize_t n = ::recv(conn, buf, sizeof buf, 0);
    if (n <= 0) return false;
    in.append(buf, static_cast<size_t>(n));
    return true;
  }

  bool read_request(int conn, Seen& s) {
    std::string in;
    size_t head_end;
    while ((head_end = in.find("\r\n\r\n")) == std::string::npos) {
      if (!read_some(conn, in)) return false;
    }
    std::string head = in.substr(0, head_end);
    size_t line_end = head.find("\r\n");
    std::string request_line = head.substr(0, line_end);
    size_t sp1 = request_line.find(' ');
    size_t sp2 = request_line.find(' ', sp1 + 1);
    s.method = request_line.substr(0, sp1);
    s.path = request_line.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = line_end == std::string::npos ? head.size() : line_end + 2;
    while (pos < head.size()) {
      size_t e = head.find("\r\n", pos);
      if (e == std::string::npos) e = head.size();
      std::string line = head.substr(pos, e - pos);
      size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string value = line.substr(colon + 1);
        while (!value.empty() && value.front() == ' ') value.erase(0, 1);
        s.headers[lower(line.substr(0, colon))] = value;
      }
      pos = e + 2;
    }
    size_t want = 0;
    if (auto it = s.headers.find("content-length"); it != s.headers.end()) {
      want = std::stoul(it->second);
    }
    s.body = in.substr(head_end + 4);
    while (s.body.size() < want) {
      std::string more;
      if (!read_some(conn, more)) return false;
      s.body += more;
    }
    return true;
  }

  std::vector<Reply> replies_;
  Handler handler_;
  Clock::time_point end_;
  std::atomic<bool> stop_{false};
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::vector<std::thread> put_off_;  // the server's thread only, then the destructor
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
};

}  // namespace engine::testing
