// Where the end of a user transition leads, from the real start-up: into the game or to the
// sign-in room, with the flags that a logout, an unqualified user or a missing connection left.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/io/environment.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_users.h"
#include "src/platform/platform_checks.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "tests/online/online_fixture.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::OnlineStartup;

// Each case runs inside one started game: the test puts the globals in place, ends the transition,
// lets a frame pass and compares the room and flags. The platform type and privilege list are
// globals too, so they are put back before the base fixture tears down.
class FinishTransition : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  void TearDown() override {
    platform_set_os_type(undefined);
    XBOX_PRIVILEGES_TO_CHECK = array_create(0);
    OnlineStartup::TearDown();
  }
};

TEST_F(FinishTransition, EachSituationLeadsOneWayAndClearsItsFlags) {
  // The booleans up to offer are the situation to set up; room and the four after it are the
  // expected result. The text in what labels a failure.
  struct Case {
    const char* what;
    bool unqualified, offline, logged_out, auto_login, signed_in, swapping, lost, offer;
    const char* room;
    bool warning, pick, logged_out_after, auto_after;
  };
  // Some rows differ in one input to pin down its effect: with a signed-in user, lost alone turns
  // rm_mainmenu into rm_tandry_login, and for a guest offer alone does the reverse of dropping it.
  const std::vector<Case> cases = {
      {"unqualified with auto-login", true, false, false, true, true, false, false, true,
       "rm_mainmenu", true, true, false, false},
      {"offline after a logout", false, true, true, true, false, false, false, true, "rm_mainmenu",
       false, true, true, false},
      {"logged out, offered", false, false, true, false, false, false, false, true,
       "rm_tandry_login", false, false, false, false},
      {"logged out, not offered", false, false, true, false, false, false, false, false,
       "rm_mainmenu", false, false, false, false},
      {"auto-login, not offered", false, false, false, true, false, false, false, false,
       "rm_tandry_login", false, false, false, true},
      {"signed in", false, false, false, false, true, false, false, true, "rm_mainmenu", false,
       false, false, false},
      {"swapping", false, false, false, false, false, true, false, true, "rm_mainmenu", false,
       false, false, false},
      {"signed in, credentials lost", false, false, false, false, true, false, true, true,
       "rm_tandry_login", false, false, false, false},
      {"guest, offered", false, false, false, false, false, false, false, true, "rm_tandry_login",
       false, false, false, false},
      {"guest, not offered", false, false, false, false, false, false, false, false, "rm_mainmenu",
       false, false, false, false},
  };
  for (const Case& c : cases) {
    // Going back first keeps a case from passing on the room its predecessor reached: "signed in"
    // and "swapping" both expect rm_mainmenu.
    room_goto(room_user_transition());
    game_frame();
    platform_set_os_type(c.unqualified ? Value(os_xboxone) : Value(undefined));
    XBOX_PRIVILEGES_TO_CHECK = c.unqualified ? array_of({254}) : array_create(0);
    engine::detail::os_set_network_stand_in(!c.offline);
    if (c.signed_in) {
      sign_in_fixture_user();
    } else {
      // An earlier row may have signed a user in, so both the user list and the current name are
      // emptied.
      tandry_users_clear();
      TANDRY_CURRENT_USER = "";
    }
    // Starting from false means a true found afterwards was set during this case.
    WARNING_UNQUALIFIED_USER = false;
    TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = false;
    TANDRY_RECENTLY_LOGGED_OUT = c.logged_out;
    // Here 7 makes an auto-login pending and -1 leaves none.
    TANDRY_AUTO_LOGIN_METHOD = c.auto_login ? 7 : -1;
    TANDRY_SWAPPING_USERS = c.swapping;
    TANDRY_LOST_CREDENTIALS = c.lost;
    tandry_finish_user_transition(c.offer);
    // The room is compared after a frame, as the change is requested first and carried out later.
    game_frame();
    EXPECT_EQ(room_get_name(room()), c.room) << c.what;
    EXPECT_EQ(WARNING_UNQUALIFIED_USER, Value(c.warning)) << c.what;
    EXPECT_EQ(TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT, Value(c.pick)) << c.what;
    EXPECT_EQ(TANDRY_RECENTLY_LOGGED_OUT, Value(c.logged_out_after)) << c.what;
    EXPECT_EQ(tandry_is_auto_logging_in(), c.auto_after) << c.what;
    engine::detail::os_set_network_stand_in(true);
  }
  // TearDown does not reset these two.
  TANDRY_SWAPPING_USERS = false;
  TANDRY_LOST_CREDENTIALS = false;
}

}  // namespace
}  // namespace skirmada
