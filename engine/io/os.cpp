#include "engine/io/os.h"

#include <SDL.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <thread>

#include "engine/core/ds.h"
#include "engine/io/environment.h"

namespace engine {

namespace {

std::atomic<bool> g_paused{false};
std::atomic<bool> g_powersave{true};
// The tests' stand-in answer of os_is_network_connected: -1 none, 0 not connected, 1 connected.
std::atomic<int> g_network_stand_in{-1};

std::mutex g_launcher_mutex;
std::function<bool(const std::vector<std::string>&)> g_launcher;

// KEY=value lines; the value may be quoted.
std::string os_release_value(const std::string& text, std::string_view key) {
  // The key must start the line and be followed directly by '=', so "ID" skips both ID_LIKE=debian
  // and VERSION_ID=12. The first matching line wins; without one the result is empty.
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    std::string_view line(text.data() + pos, end - pos);
    pos = end + 1;
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') {
      continue;
    }
    std::string_view v = line.substr(key.size() + 1);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
      v = v.substr(1, v.size() - 2);
    }
    std::string out;
    // A backslash is dropped and the character after it kept; one at the very end has nothing to
    // escape and stays.
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] == '\\' && i + 1 < v.size()) ++i;
      out += v[i];
    }
    return out;
  }
  return {};
}

std::string read_file(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return text;
}

bool debugger_attached() {
  // TracerPid is 0 while no process traces this one. The 10 skips the label itself, and atoi
  // passes over the tab before the number.
  const std::string status = read_file("/proc/self/status");
  size_t at = status.find("TracerPid:");
  if (at == std::string::npos) return false;
  return std::atoi(status.c_str() + at + 10) != 0;
}

// An empty value leaves its key out of the map.
void set_text(double map, const char* key, const std::string& value) {
  if (!value.empty()) ds_map_set(Value(map), Value(key), Value(value));
}

// Starts xdg-open detached from the game: the child it forks at once exits, so the browser's
// process belongs to init and never becomes the game's zombie. True when xdg-open started.
bool launch_detached(const std::vector<std::string>& args) {
  // Built before the fork, because allocating is not async-signal-safe. The pointers lead into
  // args, which outlives their use, and execvp needs the closing null.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int report[2];  // the exec error, if any; closed on a successful exec
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // Only async-signal-safe calls from here on.
    close(report[0]);
    if (fork() != 0) _exit(0);
    // A session of its own keeps the terminal's signals to the game, such as Ctrl+C, away from the
    // browser.
    setsid();
    int null = open("/dev/null", O_RDONLY);
    if (null >= 0) dup2(null, STDIN_FILENO);
    execvp(argv[0], argv.data());
    int err = errno;
    ssize_t ignored = write(report[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  // The parent's copy of the write end must be closed before the read below, which would otherwise
  // never see end of file.
  close(report[1]);
  int status = 0;
  // Reaps the first child, which exits straight after its own fork, so the wait is short. A signal
  // merely restarts it.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  int err = 0;
  ssize_t n;
  do {
    n = read(report[0], &err, sizeof err);
  } while (n < 0 && errno == EINTR);
  close(report[0]);
  return n == 0;
}

}  // namespace

double os_get_info() {
  double map = ds_map_create();
  const std::string release = read_file("/etc/os-release");
  std::string name = os_release_value(release, "PRETTY_NAME");
  if (name.empty()) name = os_release_value(release, "NAME");
  set_text(map, "os_name", name);
  set_text(map, "os_id", os_release_value(release, "ID"));
  set_text(map, "os_version_id", os_release_value(release, "VERSION_ID"));
  utsname u{};
  if (uname(&u) == 0) {
    set_text(map, "kernel_name", u.sysname);
    set_text(map, "kernel_release", u.release);
    set_text(map, "kernel_version", u.version);
    set_text(map, "machine", u.machine);
  }
  ds_map_set(Value(map), Value("cpu_count"),
             Value(static_cast<double>(std::thread::hardware_concurrency())));
  long pages = sysconf(_SC_PHYS_PAGES), page_size = sysconf(_SC_PAGESIZE);
  // sysconf gives -1 for what it cannot tell, and the key is then left out. The product is taken
  // in doubles: 4194304 pages of 4096 bytes give 17179869184.
  if (pages > 0 && page_size > 0) {
    ds_map_set(Value(map), Value("physical_memory"),
               Value(static_cast<double>(pages) * static_cast<double>(page_size)));
  }
  ds_map_set(Value(map), Value("is_debugging"), Value(debugger_attached()));
  set_text(map, "desktop", environment_get_variable("XDG_CURRENT_DESKTOP"));
  set_text(map, "session_type", environment_get_variable("XDG_SESSION_TYPE"));
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (const char* driver = SDL_GetCurrentVideoDriver()) set_text(map, "video_driver", driver);
  }
  return map;
}

bool os_is_paused() { return g_paused.load(); }

bool os_is_network_connected(bool /*attempt_connection*/) {
  if (int stand_in = g_network_stand_in.load(); stand_in >= 0) return stand_in == 1;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = detail::network_connected(list);
  freeifaddrs(list);
  return up;
}

// The choice is stored first because os_apply_powersave reads it back; before SDL's video runs,
// storing is all that happens.
void os_powersave_enable(bool enable) {
  g_powersave.store(enable);
  detail::os_apply_powersave();
}

bool os_powersave_enabled() { return g_powersave.load(); }

bool url_open(StrArg url) {
  if (!detail::url_open_allowed(url.view())) {
    show_debug_message(Value("url_open :: refused to open \"" + std::string(url.view()) + "\""));
    return false;
  }
  // The address is one element of the argument vector, so characters such as & or ; in it are not
  // split or interpreted on the way to xdg-open.
  std::vector<std::string> argv{"xdg-open", std::string(url.view())};
  std::function<bool(const std::vector<std::string>&)> launcher;
  {
    // Copied under the lock and called after it is released, so a launcher may itself call
    // url_open_set_launcher without a deadlock.
    std::lock_guard lock(g_launcher_mutex);
    launcher = g_launcher;
  }
  return launcher ? launcher(argv) : launch_detached(argv);
}

void url_open_set_launcher(std::function<bool(const std::vector<std::string>& argv)> launcher) {
  std::lock_guard lock(g_launcher_mutex);
  g_launcher = std::move(launcher);
}

namespace detail {

void os_set_network_stand_in(std::optional<bool> connected) {
  g_network_stand_in.store(connected ? (*connected ? 1 : 0) : -1);
}

void os_set_paused(bool paused) { g_paused.store(paused); }

bool url_open_allowed(std::string_view url) {
  auto starts_with_scheme = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      char c = url[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != scheme[i]) return false;
    }
    return true;
  };
  if (!starts_with_scheme("http://") && !starts_with_scheme("https://")) return false;
  // Read as unsigned char, so that UTF-8 bytes from 0x80 up pass instead of turning negative and
  // falling under 0x20.
  for (unsigned char c : url) {
    if (c <= 0x20 || c == 0x7F) return false;  // spaces and control characters
  }
  return true;
}

bool network_connected(const ifaddrs* list) {
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // getifaddrs lists an interface once per address, and an entry may have none. Entries of other
    // families, such as link-layer ones, don't count as a connection.
    if (!i->ifa_addr) continue;
    const unsigned flags = i->ifa_flags;
    if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
    const int family = i->ifa_addr->sa_family;
    if (family == AF_INET || family == AF_INET6) return true;
  }
  return false;
}

void os_apply_powersave() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (g_powersave.load()) {
    SDL_EnableScreenSaver();
  } else {
    SDL_DisableScreenSaver();
  }
}

}  // namespace detail

}  // namespace engine
