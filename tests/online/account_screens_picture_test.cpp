// The account screens as a player reaches them, on an offscreen window from the real start-up:
// the main menu's saves button, the saves screen's profile button, then the user manager, its
// log-out dialog, the add-e-mail screen and the account-deletion screen, each saved as a PNG in
// skirmada_account_screens/ with no sprite falling back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_save.h"
#include "src/graphics/resolution.h"
#include "src/online/o_tandry_account_deletion.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/online/service_dialog.h"

namespace skirmada {
namespace {

using namespace engine;
namespace t = skirmada::testing;

// Runs each test on a started game drawn offscreen and watches the debug log for sprites that fell
// back. Tests put accounts in place through the globals, then click their way on, and shot() takes
// the picture and fails if a fallback was reported since the previous one. The account globals
// outlive a test, so TearDown has to put them back.
class AccountScreensPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    // The sink is set only once the screen is open, so it hears what is logged from here on. It
    // captures this, so it must be gone before the fixture is.
    set_debug_message_sink([this](const std::string& line) {
      if (line.find("fallback is drawn") != std::string::npos) fallbacks_.push_back(line);
    });
  }
  void TearDown() override {
    set_debug_message_sink({});
    t::started_screen_close();
    // The next launch in this process starts as the guest again.
    TANDRY_CURRENT_USER = "";
    TANDRY_TARGET_USER = "";
    tandry_users_clear();
  }
  // Writes the account record straight into the table, with no request to the service. It only
  // stores the account: a test that wants a signed-in player must also set the current and the
  // target user.
  static void sign_in(const char* id) {
    struct_set(TANDRY_USERS, id, struct_create({{"token", "x-y"}, {"usertype", "player"}}));
  }
  // The first registered frame with the name, or "".
  static std::string named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
    }
    return "";
  }
  // The first button frame one of whose cells (or itself) draws the text.
  static std::string button(const std::string& text) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      // An undefined answer marks a frame that is not a button, while true or false both mean one,
      // so a disabled button is found too.
      if (tl_button_is_usable(Value(id)).is_undefined()) continue;
      // The frame itself is looked at first and then its direct cells. A text nested deeper than
      // that is not found.
      std::vector<Value> frames = {tl_get_frame(Value(id))};
      const Value cells = tl_get_cells(Value(id));
      for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
        frames.push_back(cells.at(static_cast<int64_t>(i)));
      }
      for (const Value& f : frames) {
        const Value r = f["renderers"];
        for (size_t k = 0; r.is_array() && k < array_length(r); ++k) {
          if (r.at(static_cast<int64_t>(k))["text"] == Value(text)) return id;
        }
      }
    }
    return "";
  }
  void shot(const char* name) {
    // The frames let the screen settle and give a missing sprite the chance to be drawn and
    // reported. front() is evaluated only when the check fails, so it is not called on an empty
    // list.
    game_frames(30);
    EXPECT_TRUE(fallbacks_.empty()) << fallbacks_.front();
    // Emptied so that a fallback in one picture is not counted against the next.
    fallbacks_.clear();
    EXPECT_TRUE(t::started_screen_save("skirmada_account_screens", name));
  }

  OffscreenPlatform platform_;
  std::vector<std::string> fallbacks_;
};

TEST_F(AccountScreensPicture, FromTheSavesScreenToEachAccountScreen) {
  sign_in("u5");
  sign_in("u123");
  // With u123 as the current user the saves screen offers the button to swap the profile; the
  // guest test below finds a sign-in button instead.
  TANDRY_CURRENT_USER = "u123";
  TANDRY_TARGET_USER = "u123";
  tandry_save_master(true);
  async_manager_force_save_all();
  ASSERT_NO_FATAL_FAILURE(t::click(Value(named("Mainmenu Saves Button"))));
  // The room change takes some frames. The limit of 120 turns a change that does not come into a
  // failure instead of an endless wait.
  ASSERT_TRUE(game_run_until([] { return room() == room_saves_manager(); }, 120));
  game_frames(20);
  const std::string swap = button(loctext("button_save_manager_swap_profile"));
  ASSERT_FALSE(swap.empty());
  ASSERT_NO_FATAL_FAILURE(t::click(Value(swap)));
  ASSERT_TRUE(game_run_until([] { return tl_exists("tandry_user_manager"); }, 120));
  shot("user_manager.png");
  // The help links stand inside the screen, on its right.
  const Trellane* help_area = tl_frame(Value(named("Help Area")));
  ASSERT_NE(help_area, nullptr);
  const TrellaneBox& help = *struct_cast<TrellaneBox>(help_area->edge);
  EXPECT_LE(real(help.right), GUIWIDTH);
  EXPECT_LE(real(help.bottom), GUIHEIGHT);
  EXPECT_GT(real(help.left), GUI_XCENTER);
  ASSERT_NO_FATAL_FAILURE(t::click(Value(named("Tandry Logout Button"))));
  ASSERT_TRUE(tandry_confirmation_exists());
  shot("user_manager_logout.png");
  // Answering "No" keeps u123 signed in, which the add-e-mail and deletion steps below rely on.
  ASSERT_NO_FATAL_FAILURE(t::click(Value(t::service_dialog_button_id(0))));  // "No"
  ASSERT_FALSE(tandry_confirmation_exists());

  const std::string add = button(loctext("rst_email_secure_user_page"));
  ASSERT_FALSE(add.empty());
  ASSERT_NO_FATAL_FAILURE(t::click(Value(add)));
  ASSERT_TRUE(tl_exists("tandry_email_adder_ui"));
  shot("add_email.png");
  ASSERT_TRUE(tandry_perform_back_action());
  game_frames(5);
  ASSERT_TRUE(tl_exists("tandry_user_manager"));

  // The button belongs to the user manager that came back, so it is looked up by its text only
  // after that screen is known to exist.
  ASSERT_NO_FATAL_FAILURE(t::click(Value(button(loctext("rst_account_delete_button")))));
  ASSERT_TRUE(tl_exists("tandry_account_deletion_ui"));
  shot("account_deletion.png");
  ASSERT_TRUE(tandry_perform_back_action());
  game_frames(5);
}

// Both accounts are stored but neither is made current, so the player is still the guest when the
// saves screen opens.
TEST_F(AccountScreensPicture, TheGuestsSignInButtonShowsTheStoredAccounts) {
  sign_in("u5");
  sign_in("u123");
  tandry_save_master(true);
  async_manager_force_save_all();
  ASSERT_NO_FATAL_FAILURE(t::click(Value(named("Mainmenu Saves Button"))));
  ASSERT_TRUE(game_run_until([] { return room() == room_saves_manager(); }, 120));
  game_frames(20);
  const std::string sign_in_button = button(loctext("button_save_manager_sign_in"));
  ASSERT_FALSE(sign_in_button.empty());
  ASSERT_NO_FATAL_FAILURE(t::click(Value(sign_in_button)));
  ASSERT_TRUE(game_run_until([] { return tl_exists("tandry_user_manager"); }, 120));
  EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
  shot("user_manager_guest.png");
}

TEST_F(AccountScreensPicture, TheMainMenusAccountButtonOpensTheUserManager) {
  sign_in("u123");
  TANDRY_CURRENT_USER = "u123";
  TANDRY_TARGET_USER = "u123";
  room_goto(room_get_index("rm_mainmenu"));
  // Waits for the button and not for the room, because the game already stands in the main menu
  // after start-up and a check of the room could pass too early.
  ASSERT_TRUE(game_run_until([] { return !named("Mainmenu Account Button").empty(); }, 120));
  game_frames(20);
  ASSERT_NO_FATAL_FAILURE(t::click(Value(named("Mainmenu Account Button"))));
  ASSERT_TRUE(game_run_until([] { return tl_exists("tandry_user_manager"); }, 120));
  EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
}

}  // namespace
}  // namespace skirmada
