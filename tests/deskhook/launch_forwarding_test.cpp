// Single-instance launch forwarding between processes: this test program is the first instance
// and starts itself again as the later ones, which hand over their command lines through the
// pipe and end; the event the first instance posts, its window brought to the front, and the
// messages that do not arrive.

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "deskhook/deskhook.h"
#include "engine/io/file.h"
#include "tests/deskhook/deskhook_fixture.h"

extern char** environ;

using namespace engine;
using namespace deskhook;
using namespace deskhook::testing;

namespace {

using Lines = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// The identifier this program listens for, and its pipe.
const char* const identifier = "skirmada_tests";
const std::u16string pipe = u"\\\\.\\pipe\\SingleInstance_skirmada_tests_Pipe";

const char* const first = "This is the first instance. \n";
const char* const starting = "Starting the pipe thread. \n";
const char* const running = "Another instance is already running. \n";
const char* const exiting = "Exiting the app. \n";
const char* const received = "Received arguments from another instance.\n";

// The named objects of this test's processes, beside the game folder they share (which each test
// begins empty): the first instance listens from its first test to its end, and the later ones
// that it starts find its pipe by its process.
std::string object_folder() {
  const pid_t first = std::getenv("DESKHOOK_LAUNCH_CHILD") ? ::getppid() : ::getpid();
  const std::filesystem::path game = std::filesystem::path(engine::game_save_id()).parent_path();
  return (game.parent_path() / ("deskhook_objects_" + std::to_string(first))).string();
}

// What a started instance did: how it ended, the console texts it wrote and the results of the
// calls that returned.
struct Instance {
  bool exited = false;
  int code = -1;
  Lines console;
  Lines results;
  std::string output;
};

// The texts between the markers, in order.
Lines between(const std::string& text, const std::string& open, const std::string& close) {
  Lines out;
  for (size_t at = text.find(open); at != std::string::npos; at = text.find(open, at)) {
    at += open.size();
    const size_t end = text.find(close, at);
    if (end == std::string::npos) break;
    out.push_back(text.substr(at, end - at));
    at = end + close.size();
  }
  return out;
}

// Starts this program as another instance with the arguments and settings, and waits (at most
// 30 seconds) for it to end.
Instance start_instance(const Lines& arguments, const Lines& settings) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::vector<std::string> argv_text = {self};
  argv_text.insert(argv_text.end(), arguments.begin(), arguments.end());
  std::vector<std::string> env_text = {"GTEST_FILTER=LaunchInstance.*", "DESKHOOK_LAUNCH_CHILD=1"};
  env_text.insert(env_text.end(), settings.begin(), settings.end());
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "GTEST_", 6) != 0) env_text.push_back(*e);
  }
  std::vector<char*> argv, envp;
  for (std::string& a : argv_text) argv.push_back(a.data());
  for (std::string& e : env_text) envp.push_back(e.data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);
  Instance out;
  int fds[2];
  if (::pipe(fds) != 0) return out;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return out;
  }
  const auto deadline = Clock::now() + std::chrono::seconds(30);
  char buffer[4096];
  while (Clock::now() < deadline) {
    pollfd p{fds[0], POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) continue;
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    out.output.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  pid_t ended = 0;
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (ended != pid) {
    ::kill(pid, SIGKILL);  // it hangs: reported as not exited
    ::waitpid(pid, &status, 0);
    return out;
  }
  out.exited = WIFEXITED(status);
  out.code = out.exited ? WEXITSTATUS(status) : -1;
  out.console = between(out.output, "[console]", "[/console]");
  out.results = between(out.output, "[result]", "[/result]");
  return out;
}

// Waits (at most 10 seconds) until the condition holds.
template <class Condition>
bool wait_for(Condition condition) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The game window that comes to the front, and another one in the foreground before it.
int game_window = 0, other_window = 0;

class LaunchForwarding : public DeskhookTest {
 protected:
  void SetUp() override {
    DeskhookTest::SetUp();
    stand_in::set_object_folder(object_folder());
    stand_in::register_window(&game_window, nullptr);
    stand_in::register_window(&other_window, nullptr);
    stand_in::set_window_state(&game_window, {"game", 12, false});
    stand_in::set_window_state(&other_window, {"other", 7, false});
    stand_in::set_foreground(&other_window);
    extension();
    take_console();
    // The first instance is this process, from its first call on; it listens until it ends.
    static const Lines first_call = [this] {
      listening = call("deskhook_start_listening_for_launch_args",
                       {identifier, Value::pointer(&game_window)});
      return take_console();
    }();
    first_console = first_call;
    ASSERT_TRUE(wait_for([] { return stand_in::named_pipe_waiting(pipe); }));
    take_console();
  }

  // A later instance with these arguments: it ends once it has sent them, and the first
  // instance has handled them once its next pipe instance is made.
  Instance hand_over(const Lines& arguments, bool sends = true) {
    const int made = stand_in::named_pipe_instances(pipe);
    Instance later =
        start_instance(arguments, {std::string("DESKHOOK_LAUNCH_IDENTIFIER=") + identifier});
    if (sends) {
      EXPECT_TRUE(wait_for([made] {
        return stand_in::named_pipe_instances(pipe) > made && stand_in::named_pipe_waiting(pipe);
      }));
    }
    return later;
  }

  static inline Value listening;
  Lines first_console;
};

// Run only as an instance that the tests below start: the listener's call (DESKHOOK_LAUNCH_CALLS
// times) with the identifier given, its console texts and results written out with markers.
TEST(LaunchInstance, CallsTheListener) {
  const char* const given = std::getenv("DESKHOOK_LAUNCH_IDENTIFIER");
  if (!std::getenv("DESKHOOK_LAUNCH_CHILD") || !given) GTEST_SKIP() << "run by the tests below";
  engine::engine_reset();
  if (!std::getenv("DESKHOOK_LAUNCH_NO_FOLDER")) stand_in::set_object_folder(object_folder());
  const int extension = engine::extension_load("libdeskhook.so");
  engine::set_debug_message_sink([](const std::string& text) {
    std::printf("[console]%s[/console]", text.c_str());
    std::fflush(stdout);
  });
  const ExtensionCall listen =
      engine::extension_function(extension, "deskhook_start_listening_for_launch_args", 2);
  ASSERT_TRUE(listen);
  const char* const calls = std::getenv("DESKHOOK_LAUNCH_CALLS");
  for (int i = 0; i < (calls ? std::atoi(calls) : 1); ++i) {
    const Value result = engine::extension_call(listen, {given, Value::pointer(nullptr)});
    std::printf("[result]%s[/result]", engine::string(result).c_str());
    std::fflush(stdout);
  }
}

TEST_F(LaunchForwarding, ALaterInstanceHandsItsArgumentsToTheFirstAndEnds) {
  EXPECT_EQ(listening, Value(1));
  EXPECT_EQ(first_console, (Lines{first, starting}));
  const Instance later = hand_over({"skirmada://join?id=7", "--windowed"});
  ASSERT_TRUE(later.exited) << later.output;
  EXPECT_EQ(later.code, 0);
  EXPECT_EQ(later.console, (Lines{running, exiting}));
  EXPECT_TRUE(later.results.empty()) << "the call returned";
  EXPECT_EQ(take_console(), Lines{received});
  EXPECT_EQ(next_events(), Lines{"event_type=another_instance_launched "
                                 "arguments=skirmada://join?id=7 --windowed"});
  EXPECT_EQ(stand_in::foreground(), &game_window);
}

TEST_F(LaunchForwarding, ArgumentsArriveJoinedByBlanksAndLongOnesAreDropped) {
  struct Case {
    const char* what;
    Lines arguments;
    bool sends;
    Lines events;
  };
  const std::string whole(4095, 'w'), over(4096, 'o');
  const Case cases[] = {
      {"one argument with a blank, unquoted",
       {"a b"},
       true,
       {"event_type=another_instance_launched arguments=a b"}},
      {"the same as two", {"a", "b"}, true, {"event_type=another_instance_launched arguments=a b"}},
      {"an empty argument keeps its blanks",
       {"x", "", "y"},
       true,
       {"event_type=another_instance_launched arguments=x  y"}},
      {"other letters as UTF-8",
       {"sk\xC3\xA4rm://\xE2\x82\xAC", "\xF0\x9F\x8E\xB2"},
       true,
       {"event_type=another_instance_launched arguments=sk\xC3\xA4rm://\xE2\x82\xAC "
        "\xF0\x9F\x8E\xB2"}},
      {"8190 bytes arrive whole",
       {whole},
       true,
       {"event_type=another_instance_launched arguments=" + whole}},
      {"8192 bytes are dropped", {over}, true, {}},
      {"no arguments send nothing", {}, false, {}},
  };
  for (const Case& c : cases) {
    stand_in::set_foreground(&other_window);
    const Instance later = hand_over(c.arguments, c.sends);
    ASSERT_TRUE(later.exited) << c.what << later.output;
    EXPECT_EQ(later.code, 0) << c.what;
    EXPECT_EQ(later.console, (Lines{running, exiting})) << c.what;
    EXPECT_EQ(next_events(), c.events) << c.what;
    EXPECT_EQ(take_console(), c.events.empty() ? Lines{} : Lines{received}) << c.what;
    // Only a message received brings the window forward.
    EXPECT_EQ(stand_in::foreground(), c.events.empty() ? &other_window : &game_window) << c.what;
  }
}

TEST_F(LaunchForwarding, TheWindowComesToTheFrontAsTheSystemAllows) {
  const Lines placed = {"SetWindowPos game top 0 0 0 0 0x43", "EnableWindow game 1",
                        "SetActiveWindow game", "SetFocus game"};
  const auto with = [](Lines head, const Lines& tail) {
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  struct Case {
    const char* what;
    bool front_foreground, minimised, registered;
    int refusals;
    Lines calls;
  };
  const Case cases[] = {
      {"already in front", true, false, true, 0, {}},
      {"no window any more", false, false, false, 0, {}},
      {"in front at the first try", false, false, true, 0,
       with(with({"AttachThreadInput 7 self attach", "SetForegroundWindow game"}, placed),
            {"AttachThreadInput 7 self detach"})},
      {"minimised: restored first", false, true, true, 0,
       with(with({"AttachThreadInput 7 self attach", "ShowWindow game 9",
                  "SetForegroundWindow game"},
                 placed),
            {"AttachThreadInput 7 self detach"})},
      {"refused once: an Alt press and again", false, false, true, 1,
       with(with({"AttachThreadInput 7 self attach", "SetForegroundWindow game refused",
                  "keybd_event 0x12 0 1", "keybd_event 0x12 0 3", "SetForegroundWindow game"},
                 placed),
            {"AttachThreadInput 7 self detach"})},
      {"refused twice: the foreground window minimised", false, false, true, 2,
       with(
           with({"AttachThreadInput 7 self attach", "SetForegroundWindow game refused",
                 "keybd_event 0x12 0 1", "keybd_event 0x12 0 3", "SetForegroundWindow game refused",
                 "ShowWindow other 6", "SetForegroundWindow game"},
                placed),
           {"AttachThreadInput 7 self detach"})},
  };
  for (const Case& c : cases) {
    stand_in::reset();
    if (c.registered) {
      stand_in::register_window(&game_window, nullptr);
      stand_in::set_window_state(&game_window, {"game", 12, c.minimised});
    }
    stand_in::register_window(&other_window, nullptr);
    stand_in::set_window_state(&other_window, {"other", 7, false});
    stand_in::set_foreground(c.front_foreground ? &game_window : &other_window);
    stand_in::refuse_foreground(c.refusals);
    const Instance later = hand_over({c.what});
    ASSERT_TRUE(later.exited) << c.what;
    EXPECT_EQ(stand_in::window_calls(), c.calls) << c.what;
    EXPECT_EQ(next_events().size(), 1u) << c.what;
    if (c.registered) {
      EXPECT_EQ(stand_in::foreground(), &game_window) << c.what;
      EXPECT_FALSE(stand_in::window_state(&game_window).minimised) << c.what;
    }
  }
}

TEST_F(LaunchForwarding, CallsThatDoNotListen) {
  // A value that is no text; another identifier while the pipe thread serves this one.
  EXPECT_EQ(call("deskhook_start_listening_for_launch_args", {5, Value::pointer(&game_window)}),
            Value(0));
  EXPECT_EQ(
      call("deskhook_start_listening_for_launch_args", {"another", Value::pointer(&game_window)}),
      Value(0));
  EXPECT_TRUE(take_console().empty());
  // This process still listens for its own.
  const Instance later = hand_over({"still"});
  EXPECT_EQ(next_events(), Lines{"event_type=another_instance_launched arguments=still"});

  struct Case {
    const char* what;
    std::string identifier;
    Lines settings;
    Lines console, results;
  };
  const Case cases[] = {
      // A second call with the same identifier in a first instance finds its own mutex and ends
      // the process: its pipe thread, waiting for a client, is ended and joined on the way.
      {"a second call in the first instance",
       "twice",
       {"DESKHOOK_LAUNCH_CALLS=2"},
       {first, starting, running, exiting},
       {"1"}},
      {"a desktop without named objects",
       "alone",
       {"DESKHOOK_LAUNCH_NO_FOLDER=1"},
       {"Failed to create mutex. \n"},
       {"0"}},
      {"an identifier of 226 bytes fits the names",
       std::string(226, 'i'),
       {},
       {first, starting},
       {"1"}},
      {"one of 227 does not", std::string(227, 'i'), {}, {}, {"0"}},
  };
  for (const Case& c : cases) {
    Lines settings = c.settings;
    settings.push_back("DESKHOOK_LAUNCH_IDENTIFIER=" + c.identifier);
    const Instance instance = start_instance({}, settings);
    ASSERT_TRUE(instance.exited) << c.what << "\n" << instance.output;
    EXPECT_EQ(instance.code, 0) << c.what;
    EXPECT_EQ(instance.console, c.console) << c.what;
    EXPECT_EQ(instance.results, c.results) << c.what;
  }
}

}  // namespace
