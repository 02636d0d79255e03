// The wrappers from the real start-up at the main menu: a web page opens only while the service
// is reachable, and otherwise the player reads the offline message; the developer mode follows
// the signed-in user at every room start.
#include "src/startup/wrappers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/os.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/online/tandry_client.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/toasts.h"

namespace {

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

TEST(Wrappers, AWebPageOpensOnlyWhileTheServiceIsReachable) {
  OffscreenPlatform platform;
  ASSERT_NO_FATAL_FAILURE(
      t::started_screen_open(platform, 1280, 720, t::started_screen_without_splash));
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 600));
  std::vector<std::string> opened;
  url_open_set_launcher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  t::toasts_clear();
  struct Case {
    bool web_enabled, available, network, opens;
  };
  const Case cases[] = {
      {true, true, true, true},
      {false, true, true, false},  // the service's web functions are off
      {true, false, true, true},   // the service's own answer is not asked
      {true, true, false, false},  // no network at all
  };
  const Value saved_web = TANDRY_WEB_FUNCTION_ENABLED, saved_available = TANDRY_IS_AVAILABLE;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.web_enabled << c.available << c.network);
    TANDRY_WEB_FUNCTION_ENABLED = c.web_enabled;
    TANDRY_IS_AVAILABLE = c.available;
    engine::detail::os_set_network_stand_in(c.network);
    opened.clear();
    t::toasts_clear();
    game_frame();
    scr_open_url("https://example.com/help");
    game_frames(2);
    EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
    if (c.opens) {
      EXPECT_EQ(opened[0], "https://example.com/help");
    }
    const std::vector<t::Toast> toasts = t::toasts_shown();
    if (c.opens) {
      EXPECT_TRUE(toasts.empty());
    } else {
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0].text, loctext("offline_error"));
      EXPECT_NE(toasts[0].text, "offline_error");
      EXPECT_EQ(toasts[0].color, Value(3229183));  // a negative message
    }
  }
  TANDRY_WEB_FUNCTION_ENABLED = saved_web;
  TANDRY_IS_AVAILABLE = saved_available;
  engine::detail::os_set_network_stand_in(false);
  url_open_set_launcher({});

  // Nobody is signed in here: the next room start turns a stale developer mode off.
  DEVELOPER_MODE = true;
  goto_room(room_get_index("rm_mainmenu"));
  game_frames(2);
  EXPECT_EQ(DEVELOPER_MODE, Value(false));
  // A staff account signed in: the next room start turns it on; a player's account turns it
  // off again.
  ASSERT_TRUE(tandry_user_record_credentials("u_staff", "t1", "staff", "Staff", ""));
  ASSERT_TRUE(tandry_user_record_credentials("u_player", "t2", "player", "Player", ""));
  tandry_set_current_user("u_staff");
  goto_room(room_get_index("rm_mainmenu"));
  game_frames(2);
  EXPECT_EQ(DEVELOPER_MODE, Value(true));
  tandry_set_current_user("u_player");
  goto_room(room_get_index("rm_mainmenu"));
  game_frames(2);
  EXPECT_EQ(DEVELOPER_MODE, Value(false));
  tandry_set_current_user("");
  EXPECT_FALSE(standalone_config());
  close_game();
  game_frame();
  EXPECT_TRUE(game_ended());
  t::started_screen_close();
}

}  // namespace
