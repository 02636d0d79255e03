// The services this system lacks (video, Steam, consoles, mobile stores, deskhook) and the
// operating-system queries.

#include <SDL.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/graphics/video.h"
#include "engine/input/input.h"
#include "engine/io/os.h"
#include "engine/platform/apple_signin.h"
#include "engine/platform/deskhook.h"
#include "engine/platform/extension_interface.h"
#include "engine/platform/game_center.h"
#include "engine/platform/google_play.h"
#include "engine/platform/steam.h"
#include "engine/platform/switch.h"
#include "engine/platform/xbox.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"

using namespace engine;

namespace {

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { engine_reset(); }
  void TearDown() override {
    // The launcher a test sets captures that test's local variables by reference, so it must not
    // outlive the test. The deskhook binding and the paused flag are undone here too, so that the
    // next test doesn't start with them.
    url_open_set_launcher({});
    detail::deskhook_unbind();
    detail::os_set_paused(false);
    engine_reset();
  }
};

// Puts the type before the value, so that answers which print alike stay apart: false gives
// "bool:false" and zero gives "number:0", and a service that answers with the wrong type fails.
std::string text(const Value& v) { return typeof(v) + ":" + string(v); }
std::string text(double v) { return text(Value(v)); }
// Without this overload a bool would convert to double and read as a number. A bare char pointer
// would land here as well, since pointer to bool is a built-in conversion and std::string is not,
// so wrap literals in a Value or a std::string.
std::string text(bool v) { return text(Value(v)); }
std::string text(const std::string& v) { return text(Value(v)); }

// One row of the table: the label shown when the row fails, the call wrapped in a function so that
// it runs inside the checking loop, and its answer in the form text() gives.
struct Answer {
  const char* call;
  std::function<std::string()> ask;
  const char* expected;
};

void expect_answers(const std::vector<Answer>& answers) {
  for (const Answer& a : answers) {
    // The rows share one EXPECT_EQ, so the trace is what tells which call a failure belongs to.
    SCOPED_TRACE(a.call);
    EXPECT_EQ(a.ask(), a.expected);
  }
  EXPECT_EQ(async_pending(), 0u);  // and none of them posts an event
}

// Calls that do nothing, for every service: they must not throw, post or change anything.
void call_the_quiet_ones() {
  video_open("intro.mp4");
  video_pause();
  video_resume();
  video_close();
  steam_init();
  steam_update();
  steam_utils_enable_callbacks();
  steam_activate_overlay(ov_achievements);
  steam_activate_overlay_browser("https://store.example/developer");
  steam_timeline_set_game_mode(1);
  steam_timeline_add_event("steam_x", "game_end", "Game exited", 10, -1, 5, 2);
  steam_user_cancel_auth_ticket(Value(5));
  steam_shutdown();
  xboxone_suspend();
  switch_save_data_mount(Value(1));
  switch_save_data_commit();
  switch_save_data_unmount();
  switch_controller_support_set_defaults();
  switch_controller_support_set_singleplayer_only(true);
  switch_controller_support_set_player_max(1);
  switch_controller_support_set_permit_joycon_dual(true);
  switch_controller_support_set_show_explain_text(true);
  switch_controller_support_set_explain_text("Player 1 (Main)", 1);
  switch_controller_support_set_show_identification_colors(true);
  switch_controller_set_supported_styles(31);
  switch_controller_joycon_set_holdtype(1);
  switch_theme_set(3);
}

TEST_F(PlatformTest, AbsentServicesAnswerHarmlessly) {
  // These run before the table and no frame is played in between, so an event posted by one of
  // them would still be waiting when expect_answers() counts the pending ones.
  call_the_quiet_ones();
  // Kept apart from the quiet calls because it does have an effect: the volume is remembered
  // without a video, and the table reads 0.25 back.
  video_set_volume(0.25);
  // The expected type matters as much as the value. User ids are "int64:0" while plain counts are
  // "number:0", a lone "string:" is an empty text, and calls that would have returned a request
  // number give -1.
  expect_answers({
      {"video_get_status", [] { return text(video_get_status()); }, "number:0"},
      {"video_draw", [] { return text(video_draw()); }, "array:[ -1,-1 ]"},
      {"video_get_position", [] { return text(video_get_position()); }, "number:0"},
      {"video_get_duration", [] { return text(video_get_duration()); }, "number:0"},
      {"video_get_format", [] { return text(video_get_format()); }, "number:0"},
      {"video_get_volume", [] { return text(video_get_volume()); }, "number:0.25"},
      {"steam_initialised", [] { return text(steam_initialised()); }, "bool:false"},
      {"steam_stats_ready", [] { return text(steam_stats_ready()); }, "bool:false"},
      {"steam_set_stat_int", [] { return text(steam_set_stat_int("stat_version_dev_use", 2)); },
       "bool:false"},
      {"steam_get_stat_int", [] { return text(steam_get_stat_int("stat_version_dev_use")); },
       "number:0"},
      {"steam_get_achievement", [] { return text(steam_get_achievement("a")); }, "bool:false"},
      {"steam_set_achievement", [] { return text(steam_set_achievement("a")); }, "bool:false"},
      {"steam_clear_achievement", [] { return text(steam_clear_achievement("a")); }, "bool:false"},
      {"steam_reset_all_stats_achievements",
       [] { return text(steam_reset_all_stats_achievements()); }, "bool:false"},
      {"steam_is_overlay_activated", [] { return text(steam_is_overlay_activated()); },
       "bool:false"},
      {"steam_is_screenshot_requested", [] { return text(steam_is_screenshot_requested()); },
       "bool:false"},
      {"steam_send_screenshot",
       [] { return text(steam_send_screenshot("Screenshots/a.png", 1920, 1080)); }, "bool:false"},
      {"steam_input_get_controller_for_gamepad_index",
       [] { return text(steam_input_get_controller_for_gamepad_index(0)); }, "number:0"},
      {"steam_input_get_input_type_for_handle",
       [] { return text(steam_input_get_input_type_for_handle(Value(0))); }, "number:0"},
      {"steam_show_floating_gamepad_text_input",
       [] { return text(steam_show_floating_gamepad_text_input(0, 0, 0, 0, 0)); }, "bool:false"},
      {"steam_dismiss_floating_gamepad_text_input",
       [] { return text(steam_dismiss_floating_gamepad_text_input()); }, "bool:false"},
      {"steam_utils_get_steam_ui_language",
       [] { return text(steam_utils_get_steam_ui_language()); }, "string:"},
      {"steam_utils_is_steam_in_big_picture_mode",
       [] { return text(steam_utils_is_steam_in_big_picture_mode()); }, "bool:false"},
      {"steam_utils_is_steam_running_on_steam_deck",
       [] { return text(steam_utils_is_steam_running_on_steam_deck()); }, "bool:false"},
      {"steam_utils_get_current_battery_power",
       [] { return text(steam_utils_get_current_battery_power()); }, "number:255"},
      {"steam_get_user_steam_id", [] { return text(steam_get_user_steam_id()); }, "int64:0"},
      {"xboxone_check_privilege", [] { return text(xboxone_check_privilege(Value(1), 254, true)); },
       "number:-1"},
      {"xboxone_show_account_picker", [] { return text(xboxone_show_account_picker(0, 0)); },
       "number:-1"},
      {"xboxone_user_for_pad", [] { return text(xboxone_user_for_pad(0)); }, "int64:0"},
      {"xboxone_user_is_signed_in", [] { return text(xboxone_user_is_signed_in(Value(1))); },
       "bool:false"},
      {"xboxone_is_suspending", [] { return text(xboxone_is_suspending()); }, "bool:false"},
      {"switch_accounts_select_account",
       [] { return text(switch_accounts_select_account(true, false, false)); }, "number:-1"},
      {"switch_accounts_is_user_open", [] { return text(switch_accounts_is_user_open(Value(1))); },
       "bool:false"},
      {"switch_accounts_login_user", [] { return text(switch_accounts_login_user(Value(1))); },
       "bool:false"},
      {"switch_user_is_qualified", [] { return text(switch_user_is_qualified(true)); },
       "bool:false"},
      {"switch_accounts_get_handle", [] { return text(switch_accounts_get_handle(Value(1))); },
       "number:0"},
      {"switch_controller_support_show", [] { return text(switch_controller_support_show()); },
       "number:0"},
      {"switch_exit_signal_listen", [] { return text(switch_exit_signal_listen()); }, "string:"},
      {"switch_exit_signal_received", [] { return text(switch_exit_signal_received()); },
       "bool:false"},
      {"switch_exit_signal_complete", [] { return text(switch_exit_signal_complete()); },
       "string:"},
      {"switch_network_check", [] { return text(switch_network_check()); }, "bool:false"},
      {"switch_openid_authorise",
       [] { return text(switch_openid_authorise(0, "user.email openid", "s", "n")); }, "string:"},
      {"google_play_services_init", [] { return text(google_play_services_init()); }, "number:0"},
      {"inappupdate_request_info", [] { return text(inappupdate_request_info()); }, "string:"},
      {"inappupdate_info_is_valid", [] { return text(inappupdate_info_is_valid()); }, "number:0"},
      {"inappupdate_available_version_code",
       [] { return text(inappupdate_available_version_code()); }, "number:0"},
      {"inappupdate_package_name", [] { return text(inappupdate_package_name()); }, "string:"},
      {"inappupdate_update_priority", [] { return text(inappupdate_update_priority()); },
       "number:0"},
      {"inappupdate_UpdateAvailability", [] { return text(inappupdate_UpdateAvailability()); },
       "number:0"},
      {"inappupdate_IsUpdateTypeAllowed",
       [] { return text(inappupdate_IsUpdateTypeAllowed(inappupdate_IMMEDIATE)); }, "number:0"},
      {"inappupdate_show_update_flow",
       [] { return text(inappupdate_show_update_flow(inappupdate_IMMEDIATE)); }, "string:"},
      {"google_play_games_is_authenticated",
       [] { return text(google_play_games_is_authenticated()); }, "number:0"},
      {"google_play_games_sign_in", [] { return text(google_play_games_sign_in()); }, "number:0"},
      {"google_play_games_show_achievements",
       [] { return text(google_play_games_show_achievements()); }, "number:0"},
      {"google_play_games_set_achievement_steps",
       [] { return text(google_play_games_set_achievement_steps("a", 50)); }, "number:0"},
      {"google_play_games_commit_and_close",
       [] { return text(google_play_games_commit_and_close("{}")); }, "number:0"},
      {"google_play_games_commit_new", [] { return text(google_play_games_commit_new("{}")); },
       "number:0"},
      {"google_signin_show", [] { return text(google_signin_show()); }, "string:"},
      {"google_signin_sign_out", [] { return text(google_signin_sign_out()); }, "string:"},
      {"game_center_local_player_is_authenticated",
       [] { return text(game_center_local_player_is_authenticated()); }, "number:0"},
      {"game_center_local_player_authenticate",
       [] { return text(game_center_local_player_authenticate()); }, "number:0"},
      {"game_center_present_view", [] { return text(game_center_present_view()); }, "number:0"},
      {"game_center_show_achievements", [] { return text(game_center_show_achievements(1)); },
       "number:0"},
      {"game_center_report_achievement",
       [] { return text(game_center_report_achievement("a", 50, true)); }, "number:0"},
      {"game_center_reset_achievements", [] { return text(game_center_reset_achievements()); },
       "number:0"},
      {"apple_signin_add_scope", [] { return text(apple_signin_add_scope("\"email\"")); },
       "number:0"},
      {"apple_signin_authorise", [] { return text(apple_signin_authorise()); }, "number:0"},
      {"apple_signin_get_credential_state",
       [] { return text(apple_signin_get_credential_state("user")); }, "number:0"},
  });
}

// Requests that the game waits on get Steam's answer for a system without Steam.
class o_pt_steam : public Instance {
 public:
  std::vector<std::string> got;
  // Writes one line per event, starting with its type. The two types the test waits for get their
  // own field added, so "ticket_response:0" carries the ticket handle; another type would appear
  // as its bare name and fail the comparison.
  void on_async_steam() override {
    Value m = async_load();
    std::string line = string(m["event_type"]);
    if (m["event_type"] == Value("ticket_response")) line += ":" + string(m["auth_ticket_handle"]);
    if (m["event_type"] == Value("steam_input_configuration_loaded")) {
      line += ":" + string(m["uses_steam_gamepad_api"]);
    }
    got.push_back(line);
  }
};

TEST_F(PlatformTest, SteamRequestsThatAreWaitedOnFailAtOnce) {
  // Registered once for the process, since the static outlives the test, while the room below is
  // registered each time the test runs.
  static const Value obj = object_register<o_pt_steam>("o_pt_steam");
  room_register("rm_platform", 640, 480);
  game_start();
  // The instance belongs to the engine; the pointer is good until the reset in TearDown().
  auto* listener = instance_get<o_pt_steam>(instance_create_depth(0, 0, 0, obj));
  // Both requests report failure directly, yet each must also post its event, or a game that waits
  // for the event would wait forever.
  EXPECT_FALSE(steam_input_init(false));
  EXPECT_EQ(steam_user_get_auth_session_ticket(), -1);
  game_frame();
  // The events arrive in a single frame and in the order of the requests. The ticket event carries
  // handle 0, although the call itself returned -1.
  EXPECT_EQ(listener->got, (std::vector<std::string>{"steam_input_configuration_loaded:false",
                                                     "ticket_response:0"}));
}

// --- deskhook ---------------------------------------------------------------------------------

// A fake deskhook in the extension-function form.
const YYRunnerInterface* g_fake_runner = nullptr;
// fake_klid and fake_touch use the stored record without a null check, so binding has to run this
// before either is called.
extern "C" void fake_deskhook_init(const YYRunnerInterface* record, uint64_t) {
  g_fake_runner = record;
}
extern "C" void fake_wine(RValue& result, CInstance*, CInstance*, int, RValue*) {
  result.kind = RValueKind::real;
  result.real = 1;
}
extern "C" void fake_klid(RValue& result, CInstance*, CInstance*, int, RValue*) {
  // A text result is made through the record's own function, which leaves the engine in charge of
  // the string's memory.
  g_fake_runner->YYCreateString(&result, "0000040C");
}
void* g_touch_window = nullptr;
extern "C" void fake_touch(RValue& result, CInstance*, CInstance*, int, RValue* args) {
  // Stores what the getter makes of the argument, so the test sees the address just as a native
  // library would receive it.
  g_touch_window = g_fake_runner->YYGetPtr(args, 0);
  result.kind = RValueKind::real;
  result.real = 1;
}

TEST_F(PlatformTest, DeskhookAnswersAsAbsentWithoutItsLibrary) {
  // An empty resolver settles that there is no library, so the answers below come without a
  // search. Unbinding, further down, is different: after it the wrappers look for the library
  // themselves.
  detail::deskhook_bind({});
  EXPECT_FALSE(deskhook_loaded());
  EXPECT_FALSE(deskhook_is_running_under_wine());
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");
  EXPECT_EQ(deskhook_start_listening_for_touch_input(pointer_null), 0);

  // Loading reports whether the library could be opened, deskhook_loaded() whether deskhook's
  // functions were found in it. This path fails both; libm below passes the first and fails the
  // second.
  EXPECT_FALSE(detail::deskhook_load("/nonexistent/libdeskhook.so"));
  EXPECT_FALSE(deskhook_loaded());
  // A library without deskhook's functions binds nothing.
  ASSERT_TRUE(detail::deskhook_load("libm.so.6"));
  EXPECT_FALSE(deskhook_loaded());
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "");

  // libdeskhook.so lies beside the game, not beside this program: the search finds none.
  detail::deskhook_unbind();
  EXPECT_FALSE(deskhook_loaded());
  EXPECT_FALSE(deskhook_is_running_under_wine());
}

TEST_F(PlatformTest, DeskhookFunctionsAreBoundByName) {
  // The lambda takes the place of the library's symbol lookup. The initialiser is found under the
  // same name as for any extension, and the other names are those of the wrappers called below.
  detail::deskhook_bind([](const char* name) -> void* {
    std::string n = name;
    if (n == "YYExtensionInitialise") return reinterpret_cast<void*>(&fake_deskhook_init);
    if (n == "deskhook_is_running_under_wine") return reinterpret_cast<void*>(&fake_wine);
    if (n == "deskhook_get_current_keyboard_klid") return reinterpret_cast<void*>(&fake_klid);
    if (n == "deskhook_start_listening_for_touch_input") {
      return reinterpret_cast<void*>(&fake_touch);
    }
    return nullptr;
  });
  EXPECT_TRUE(deskhook_loaded());
  EXPECT_TRUE(deskhook_is_running_under_wine());
  EXPECT_EQ(deskhook_get_current_keyboard_klid(), "0000040C");
  // Only the address of this variable is used, as a window handle that can be recognised.
  int window = 0;
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value::pointer(&window)), 1);
  EXPECT_EQ(g_touch_window, &window);
  // The number 12 doesn't stop the call: the fake still runs and answers 1, but the getter hands
  // it null, which replaces the address stored by the call before.
  EXPECT_EQ(deskhook_start_listening_for_touch_input(Value(12)), 1);
  EXPECT_EQ(g_touch_window, nullptr);  // a value that is no pointer passes none
}

// --- The operating system ------------------------------------------------------------------------

TEST_F(PlatformTest, UrlOpenOpensOnlyWebAddresses) {
  std::vector<std::vector<std::string>> launched;
  // Records the command instead of starting it. Returning true stands for a successful start, so a
  // false from url_open() in the cases below means that the address itself was refused.
  url_open_set_launcher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  struct Case {
    const char* url;
    bool opened;
  };
  // Shell characters are accepted, because the address travels as a single argument, and the
  // scheme may be in capitals. Refused are a scheme with nothing after it, other schemes, a text
  // without a scheme, an option, the empty text, and addresses holding a space, a line feed or the
  // delete character.
  const std::vector<Case> cases = {
      {"https://example.com/page?a=1&b=$(rm${IFS}-rf${IFS}~);x`id`", true},
      {"http://example.com", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"https://", false},
      {"ftp://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--version", false},
      {"https://example.com/\x7F", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Each case must see its own launches alone, or a refused address would fail because of an
    // accepted one before it.
    launched.clear();
    EXPECT_EQ(url_open(c.url), c.opened);
    if (c.opened) {
      // Exactly one launch with two arguments, the address unchanged: the one in capitals is
      // passed on in capitals.
      EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", c.url}}));
    } else {
      // A refused address must be stopped before the launcher is called, not merely reported as
      // failed.
      EXPECT_TRUE(launched.empty());
    }
  }
}

// The real launcher, with a stand-in xdg-open first on the path that records its arguments.
TEST_F(PlatformTest, UrlOpenStartsXdgOpenWithoutAShell) {
  namespace fs = std::filesystem;
  // The process number keeps test programs that run at the same time out of each other's
  // directory.
  fs::path dir = fs::temp_directory_path() / ("skirmada_url_" + std::to_string(getpid()));
  fs::create_directories(dir);
  fs::path out = dir / "args";
  {
    // The stream lives in its own block, so the script is completely written and closed before
    // anything runs it.
    std::ofstream script(dir / "xdg-open");
    // The script writes its argument count and first argument to a temporary name and then renames
    // the file, so the loop below finds either no file or a finished one. It calls mv by its full
    // path because PATH will hold nothing but this directory.
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << out.string() << ".tmp'\n/bin/mv '"
           << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  // A file made by a stream has no execute permission, and without it the search along PATH would
  // pass the script over.
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const char* old = std::getenv("PATH");
  // Copied at once, because the pointer from getenv() may no longer hold the old value after
  // setenv().
  std::string saved = old ? old : "";
  setenv("PATH", dir.c_str(), 1);
  // A shell would cut this address at the semicolon and the ampersand and replace the parts in $(
  // ) and backquotes. Getting it back whole shows that no shell read it.
  const std::string url = "https://example.com/?q=a;b&c=$(touch${IFS}pwned)`touch${IFS}pwned`";
  bool opened = url_open(url);
  std::string got;
  // url_open() doesn't wait for the program it starts, so the result is polled for: up to 200
  // rounds of 10 ms, about two seconds, ending early once a line has been read. While the file is
  // missing, the read leaves the text empty.
  for (int i = 0; i < 200 && got.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::getline(in, got);
  }
  // Without xdg-open on the path the call reports that nothing was opened.
  fs::path empty = dir / "empty";
  fs::create_directories(empty);
  setenv("PATH", empty.c_str(), 1);
  bool missing = url_open("https://example.com");
  // PATH belongs to the whole process, so it is put back before the checks and the tests that
  // follow.
  setenv("PATH", saved.c_str(), 1);
  EXPECT_TRUE(opened);
  // The 1 is the argument count: the address arrived as one argument, byte for byte.
  EXPECT_EQ(got, "1|" + url);
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_FALSE(missing);
  fs::remove_all(dir);
}

TEST_F(PlatformTest, NetworkIsUpWhenAnInterfaceBesidesLoopbackRuns) {
  sockaddr_in v4{};
  v4.sin_family = AF_INET;
  sockaddr_in6 v6{};
  v6.sin6_family = AF_INET6;
  // A link-level address, which an interface can have without any IP address; it must not count as
  // being connected.
  sockaddr packet{};
  packet.sa_family = AF_PACKET;
  auto iface = [](unsigned flags, sockaddr* addr) {
    ifaddrs i{};
    i.ifa_flags = flags;
    i.ifa_addr = addr;
    return i;
  };
  // Both flags are needed: the "down" case has IFF_UP without IFF_RUNNING, an interface that is
  // switched on but has no working link.
  const unsigned up = IFF_UP | IFF_RUNNING;
  struct Case {
    const char* name;
    std::vector<ifaddrs> list;
    bool connected;
  };
  // The "no address" case starts with a null address, which getifaddrs() may report, so the check
  // has to test the pointer before it reads the family. The "ethernet" case puts loopback first,
  // so the search must go on past an entry that doesn't count.
  std::vector<Case> cases = {
      {"nothing", {}, false},
      {"loopback only", {iface(up | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4))}, false},
      {"down", {iface(IFF_UP, reinterpret_cast<sockaddr*>(&v4))}, false},
      {"no address", {iface(up, nullptr), iface(up, &packet)}, false},
      {"ethernet",
       {iface(up | IFF_LOOPBACK, reinterpret_cast<sockaddr*>(&v4)),
        iface(up, reinterpret_cast<sockaddr*>(&v4))},
       true},
      {"IPv6 only", {iface(up, reinterpret_cast<sockaddr*>(&v6))}, true},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The links are set here, after the vectors have reached their final place, because copying
    // the cases into the list moves the elements to new addresses. Writing i + 1 < size keeps the
    // empty list out of the loop, where size - 1 would wrap around. The last entry keeps the null
    // link it was made with.
    for (size_t i = 0; i + 1 < c.list.size(); ++i) c.list[i].ifa_next = &c.list[i + 1];
    EXPECT_EQ(detail::network_connected(c.list.empty() ? nullptr : c.list.data()), c.connected);
  }
  // The live answer comes from the same test (the test programs' own stand-in set aside).
  detail::os_set_network_stand_in(std::nullopt);
  ifaddrs* live = nullptr;
  ASSERT_EQ(getifaddrs(&live), 0);
  // Compared with the check's own verdict on the live list rather than with a fixed answer, so the
  // test passes on machines with and without a network.
  EXPECT_EQ(os_is_network_connected(true), detail::network_connected(live));
  freeifaddrs(live);
  detail::os_set_network_stand_in(false);
}

TEST_F(PlatformTest, OsInfoIsAMapOfWhatLinuxTells) {
  double map = os_get_info();
  ASSERT_TRUE(ds_exists(map, ds_type_map));
  EXPECT_EQ(ds_map_find_value(map, "kernel_name"), Value("Linux"));
  EXPECT_GE(ds_map_find_value(map, "cpu_count").number(), 1);
  EXPECT_GT(ds_map_find_value(map, "physical_memory").number(), 0);
  // Only the type is checked, since the value depends on how the test program was started.
  EXPECT_TRUE(ds_map_find_value(map, "is_debugging").is_bool());
  EXPECT_FALSE(ds_map_exists(map, "custom_runtime_version"));
  // Names that would identify the player or the machine must stay out of the map.
  for (const char* private_key : {"hostname", "user", "username"}) {
    EXPECT_FALSE(ds_map_exists(map, private_key));
  }
  // The caller destroys the map. The next call has to give a different id even though this one has
  // just been freed.
  ds_map_destroy(map);
  EXPECT_NE(os_get_info(), map);  // a new map every time
}

TEST_F(PlatformTest, PausedFollowsTheSystemsBackgroundEvents) {
  EXPECT_FALSE(os_is_paused());
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERBACKGROUND;
  // The event goes straight to the engine's handler, so the test needs neither a window nor SDL's
  // event queue.
  input_handle_sdl_event(e);
  EXPECT_TRUE(os_is_paused());
  e.type = SDL_APP_DIDENTERFOREGROUND;
  input_handle_sdl_event(e);
  EXPECT_FALSE(os_is_paused());
  // Both settings are tried, so a getter that gives a fixed answer fails whichever value it starts
  // with.
  os_powersave_enable(false);
  EXPECT_FALSE(os_powersave_enabled());
  os_powersave_enable(true);
  EXPECT_TRUE(os_powersave_enabled());
}

}  // namespace
