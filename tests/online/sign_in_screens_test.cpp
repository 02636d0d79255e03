// The sign-in screens drawn in a window from the real start-up, reached as a player reaches them
// (main menu, saves screen, "Sign In"), against the stand-in service on a desktop with Steam:
// the method chooser, the new-account prompt of a Steam account new to the service, and the
// waiting block while the account is created. Each is saved as a PNG file under
// skirmada_sign_in_screens in the temporary directory.

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/http.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_login_chooser.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_users.h"
#include "src/platform/o_steam_controller.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/online/client_at_stand_in.h"
#include "tests/online/stand_in_service.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using engine::testing::Reply;

namespace {

constexpr const char* kFolder = "skirmada_sign_in_screens";

class SignInScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    service_ = std::make_unique<skirmada::testing::StandInService>();
    saved_ = skirmada::testing::client_at_stand_in(*service_);
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
    ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(
        platform_, 1280, 720, skirmada::testing::started_screen_without_splash));
    // As the screen tour does: the game's own sizing on a display with room to spare.
    skirmada::testing::exact_screen_end();
    resolution_set(1280, 820);
    SteamStandIn steam;
    steam.initialised = true;
    steam.ticket_handle = 3;
    steam.ticket_bytes = {0x5e, 0xa7};
    steam_layer_stand_in(steam);
    BUILD_CONFIGURATION = "steam";
  }
  void TearDown() override {
    set_debug_message_sink({});
    steam_layer_stand_in(std::nullopt);
    platform_set_os_type(undefined);
    skirmada::testing::started_screen_close();
    engine::detail::os_set_network_stand_in(false);
    engine::detail::http_reset();
    tandry_config() = saved_;
    service_.reset();
  }
  // Frames with real time for the HTTP worker, until done (at most 30 s).
  static bool frames_until(const std::function<bool()>& done) {
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      game_frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static std::string with_text(const std::string& name, const std::string& text) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      const Value f = struct_get(TRELLANEFRAMES->frames, id);
      if (string(f["name"]) != name) continue;
      for (const Value& r : array_items(f["renderers"])) {
        if (r.is_struct_value() && r.get("text") == Value(text)) return id;
      }
    }
    return "";
  }
  static std::string named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
    }
    return "";
  }
  static o_tandry_login_menu* menu() {
    return instance_get<o_tandry_login_menu>(instance_find(o_tandry_login_menu_object(), 0));
  }
  void picture(const std::string& name) {
    game_frames(30);  // past the fade from black and the pop-ins
    EXPECT_TRUE(skirmada::testing::started_screen_save(kFolder, name));
    for (const std::string& l : lines_) {
      EXPECT_EQ(l.find("fallback is drawn"), std::string::npos) << name << ": " << l;
    }
  }

  engine::OffscreenPlatform platform_;
  std::unique_ptr<skirmada::testing::StandInService> service_;
  TandryConfig saved_;
  std::vector<std::string> lines_;
};

TEST_F(SignInScreens, TheChooserTheNewAccountPromptAndTheWaitingBlock) {
  ASSERT_TRUE(frames_until([] { return room() == room_get_index("rm_mainmenu"); }));
  game_frames(30);
  skd_confirmation_dismiss();
  ASSERT_TRUE(tl_button_execute(Value(named("Mainmenu Saves Button"))));
  ASSERT_TRUE(frames_until([] { return room() == room_saves_manager(); }));
  game_frames(5);
  const std::string sign_in = with_text("Button", "Sign In");
  ASSERT_FALSE(sign_in.empty());
  // A Windows desktop with Steam running: the chooser offers Steam, Google and e-mail.
  platform_set_os_type(0);
  ASSERT_TRUE(tl_button_execute(Value(sign_in)));
  ASSERT_TRUE(frames_until([] { return menu() != nullptr; }));
  const Value row = tl_get_cells(Value(named("Buttons Row")));
  ASSERT_EQ(array_length(row), 3u);
  picture("chooser.png");

  // Steam: the service does not know this Steam account yet.
  service_->answer_route(
      "GET", "/login/app/steam",
      {202,
       {{"Content-Type", "application/json"}, {"Location", "/login/app/steam/new"}},
       R"({"data":{}})"});
  ASSERT_TRUE(tl_button_execute(row.at(0)["id"]));
  ASSERT_TRUE(frames_until([] { return menu() && menu()->ui_state == Value(6); }));
  picture("new_account.png");

  // Creating the account: the answer keeps the menu waiting.
  service_->answer_route("GET", "/login/app/steam/new", {200, {}, "", true});
  const Value buttons = tl_get_cells(Value(named("Buttons")));
  ASSERT_EQ(array_length(buttons), 2u);
  ASSERT_TRUE(tl_button_execute(buttons.at(0)["id"]));
  ASSERT_EQ(menu()->ui_state, Value(7));
  EXPECT_FALSE(with_text("Instructions Text", "Validating credentials...").empty());
  picture("waiting.png");
}

// A staff account adding a second user: main menu, saves screen, its profile button, the user
// manager's sign-in of a new user. The chooser then shows the "Jump To..." column in its
// lower-left corner, one button for each of four states; "Email" jumps to the e-mail entry,
// which hides the column, and the menu's back action brings both back.
TEST_F(SignInScreens, AStaffAccountSeesTheJumpToColumnOnTheChooserOnly) {
  tandry_user_record_credentials("staff9", "tok-staff9", "staff", "Staff", "");
  tandry_set_current_user("staff9");
  tandry_set_target_user("staff9");
  ASSERT_TRUE(frames_until([] { return room() == room_get_index("rm_mainmenu"); }));
  game_frames(30);
  skd_confirmation_dismiss();
  ASSERT_TRUE(tandry_user_is_staff());
  ASSERT_TRUE(tl_button_execute(Value(named("Mainmenu Saves Button"))));
  ASSERT_TRUE(frames_until([] { return room() == room_saves_manager(); }));
  game_frames(5);
  const std::string swap = with_text("Button", loctext("button_save_manager_swap_profile"));
  ASSERT_FALSE(swap.empty());
  ASSERT_TRUE(tl_button_execute(Value(swap)));
  ASSERT_TRUE(frames_until([] { return tl_exists("tandry_user_manager"); }));
  game_frames(5);
  // The service's text buttons keep their label in a cell.
  std::string add;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    for (const Value& c : array_items(tl_get_cells(Value(id)))) {
      for (const Value& r : array_items(c["renderers"])) {
        if (r.is_struct_value() && r.get("text") == Value(loctext("rst_login_new_user"))) add = id;
      }
    }
  }
  ASSERT_FALSE(add.empty());
  ASSERT_TRUE(tl_button_execute(Value(add)));
  ASSERT_TRUE(frames_until([] { return menu() != nullptr && tl_exists("tandry_login_menu"); }));
  skd_confirmation_dismiss();  // the development server's credentials, if asked for
  game_frames(2);
  ASSERT_EQ(menu()->ui_state, Value(0));
  ASSERT_TRUE(tl_exists("jump_to_interface_container"));
  picture("chooser_jump_to.png");
  // The column's lower-left corner on the menu's (inside its padding), its label above the four
  // buttons.
  const auto edge = [](const Value& id) { return struct_cast<TrellaneBox>(tl_frame(id)->edge); };
  const TrellaneBox* column = edge("jump_to_interface_container");
  const TrellaneBox* root = struct_cast<TrellaneBox>(tl_frame("tandry_login_menu")->canvas);
  EXPECT_NEAR(real(column->left), real(root->left), 1);
  EXPECT_NEAR(real(column->bottom), real(root->bottom), 1);
  EXPECT_NEAR(real(column->width), 480, 1);
  const Value cells = tl_get_cells("jump_to_interface_container");
  ASSERT_EQ(array_length(cells), 5u);
  double above = -1e9;
  for (const Value& c : array_items(cells)) {
    const double top = real(edge(c["id"])->top);
    EXPECT_GT(top, above);
    above = top;
  }
  ASSERT_TRUE(tl_button_execute(cells.at(4)["id"]));  // "Email"
  EXPECT_EQ(menu()->ui_state, Value(2));
  EXPECT_EQ(menu()->login_method, Value(6));
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(tl_get_frame("jump_to_interface_container")["active"]));
  picture("email_after_jump.png");
  ASSERT_TRUE(tandry_login_perform_back_action());
  game_frames(2);
  EXPECT_EQ(menu()->ui_state, Value(0));
  EXPECT_TRUE(static_cast<bool>(tl_get_frame("jump_to_interface_container")["active"]));
  tandry_users_clear();
  tandry_set_current_user("");
  tandry_set_target_user("");
}

}  // namespace
