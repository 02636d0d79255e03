// The sign-in menu from the real start-up, reached from the saves screen's sign-in button: its
// shell, the body by state, back and quit, the e-mail and account-linking screens, and the
// service keyboards.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/environment.h"
#include "engine/io/os.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/o_generic_keyboard.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_keyboards.h"
#include "src/online/tandry_login_email_ui.h"
#include "src/online/tandry_login_link_ui.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_users.h"
#include "src/platform/os_browser.h"
#include "src/platform/platform_checks.h"
#include "src/screens/mainmenu.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_focus.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_virtual_keyboard.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_clear;
using skirmada::testing::toasts_shown;

namespace {

// The text a frame's first text renderer shows (a method is called with the frame).
std::string frame_text(const Value& frame) {
  const Value renderers = frame["renderers"];
  if (!renderers.is_array()) return "";
  for (size_t i = 0; i < array_length(renderers); ++i) {
    const Value r = renderers.at(i);
    if (r.is_undefined() || !r.is_struct_value()) continue;
    Value t = r["text"];
    if (t.is_method()) t = method_call(t, {&frame, 1});
    if (t.is_string()) return string(t);
  }
  return "";
}

// Every frame in the subtree of the id (cells and attachments), depth first.
void walk(const Value& id, const std::function<void(const Value&)>& visit) {
  const Value frame = tl_get_frame(id);
  if (frame.is_undefined()) return;
  visit(frame);
  const Value cells = tl_get_cells(id);
  for (size_t i = 0; i < array_length(cells); ++i) walk(cells.at(i)["id"], visit);
  const Value children = tl_get_children(id);
  for (size_t i = array_length(children); i-- > 0;) {
    bool is_cell = false;
    for (size_t j = 0; j < array_length(cells); ++j)
      is_cell |= cells.at(j)["id"] == children.at(i)["id"];
    if (!is_cell) walk(children.at(i)["id"], visit);
  }
}

std::vector<std::string> texts_under(const Value& root);

// The id of the innermost button under the root whose frames show the text; "" when none.
std::string button_with_text(const Value& root, const std::string& text) {
  std::string found;
  walk(root, [&](const Value& f) {
    if (tl_button_is_usable(f["id"]).is_undefined()) return;
    for (const std::string& t : texts_under(f["id"])) {
      if (t == text) found = string(f["id"]);
    }
  });
  return found;
}

std::vector<std::string> texts_under(const Value& root) {
  std::vector<std::string> out;
  walk(root, [&](const Value& f) {
    const std::string t = frame_text(f);
    if (!t.empty()) out.push_back(t);
  });
  return out;
}

// The texts and buttons of every top-level frame but the sign-in menu: the open dialog's.
std::vector<Value> dialog_roots() {
  std::vector<Value> out;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (id != "tandry_login_menu" && !tl_has_parent(Value(id))) out.push_back(Value(id));
  }
  return out;
}
std::vector<std::string> dialog_texts() {
  std::vector<std::string> out;
  for (const Value& root : dialog_roots()) {
    for (const std::string& t : texts_under(root)) out.push_back(t);
  }
  return out;
}
std::string dialog_button(const std::string& text) {
  for (const Value& root : dialog_roots()) {
    const std::string id = button_with_text(root, text);
    if (!id.empty()) return id;
  }
  return "";
}

bool contains(const std::vector<std::string>& list, const std::string& text) {
  for (const std::string& s : list) {
    if (s == text) return true;
  }
  return false;
}

class SignInMenuShell : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // The player's way in: the saves screen's "Sign in" button.
    room_goto(room_get_index("rm_saves_manager"));
    game_frames(3);
    const std::string sign_in =
        button_with_text("saves_manager_ui", loctext("button_save_manager_sign_in"));
    ASSERT_FALSE(sign_in.empty());
    ASSERT_TRUE(tl_button_execute(Value(sign_in)));
    game_frames(3);
    ASSERT_EQ(room(), room_get_index("rm_tandry_login"));
    ASSERT_NE(menu(), nullptr);
  }
  void TearDown() override {
    tl_virtual_keyboard_set_state(false);
    LOCTEXT->current_language = 0;
    ACCOUNT_LINKING_URL = "";
    PLATFORM_TEST_MODE = 0;
    OnlineStartup::TearDown();
  }
  static o_tandry_login_menu* menu() {
    o_tandry_login_menu* found = nullptr;
    with<o_tandry_login_menu>(o_tandry_login_menu_object(), [&](o_tandry_login_menu& m) {
      found = &m;
      return false;
    });
    return found;
  }
  static void set_state(double state) { tandry_login_menu_set_ui_state(state); }
  static std::string body_name() {
    const Value cells = tl_get_cells("tandry_login_menu_body");
    if (array_length(cells) == 0) return "";
    EXPECT_EQ(array_length(cells), 1u);
    return string(cells.at(0)["name"]);
  }
  static std::vector<std::string> body_texts() { return texts_under("tandry_login_menu_body"); }
};

}  // namespace

TEST_F(SignInMenuShell, TheShellHasItsLogoBodyBottomTextHelpLinksAndBackAndQuit) {
  const Value root = tl_get_frame("tandry_login_menu");
  ASSERT_FALSE(root.is_undefined());
  const Value cells = tl_get_cells("tandry_login_menu");
  ASSERT_EQ(array_length(cells), 3u);
  // The title logo: 30 % of the safe height, the title sprite of the language.
  EXPECT_EQ(cells.at(0)["size"].at(1), Value(real(RESOLUTION_SAFE_HEIGHT) * 0.3));
  EXPECT_EQ(cells.at(0)["renderers"].at(0)["sprite"], title_sprite_get());
  EXPECT_EQ(string(cells.at(1)["id"]), "tandry_login_menu_body");
  // The bottom frame: the service logo, then one gold cell per line of the notice.
  const Value bottom = cells.at(2);
  EXPECT_EQ(string(bottom["name"]), "Tandry Bottom Text Frame");
  const Value text_frame = tl_get_cells(bottom["id"]).at(1);
  EXPECT_EQ(string(text_frame["name"]), "Tandry Bottom Text Frame");
  const Value lines = tl_get_cells(text_frame["id"]);
  ASSERT_EQ(array_length(lines), 3u);
  EXPECT_EQ(frame_text(lines.at(0)), "Skirmada is powered by Tandry, our web technology.");
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines.at(i)["renderers"].at(0)["color"], Value(2203876));
    EXPECT_NEAR(real(lines.at(i)["renderers"].at(0)["scale"]),
                font_get_scale_for_pt(real(TANDRY_FONT_PT) * 0.7), 1e-9);
  }
  // Help links top right (a desktop opens a browser) and back and quit top left.
  const Value help = tl_get_frame("tandry_help_area");
  ASSERT_FALSE(help.is_undefined());
  EXPECT_EQ(string(help["name"]), "Help Area");
  EXPECT_EQ(texts_under("tandry_help_area"),
            (std::vector<std::string>{"Give Feedback", "Terms", "Privacy", "Help"}));
  const Value back = tl_get_cells("tandry_login_back_container");
  ASSERT_EQ(array_length(back), 2u);
  EXPECT_EQ(string(back.at(0)["name"]), "Back Button");
  EXPECT_EQ(string(back.at(1)["id"]), "button_tandry_quit");
  // A second attach is refused; the first state's body is the method chooser.
  tandry_spawn_login_back("tandry_login_menu");
  tandry_spawn_login_back(undefined);
  EXPECT_EQ(array_length(tl_get_children("tandry_login_menu")), 5u);  // 3 cells, help area, back
  EXPECT_EQ(body_name(), "Login Method Chooser");
  // A second build while the screen stands changes nothing.
  const Value root_before = tl_get_frame("tandry_login_menu");
  tandry_login_menu_spawn();
  EXPECT_EQ(tl_get_frame("tandry_login_menu"), root_before);
  EXPECT_EQ(array_length(tl_get_cells("tandry_login_menu_body")), 1u);
}

TEST_F(SignInMenuShell, WithoutABrowserOrAWayToQuitOnlyTheBackButtonStands) {
  platform_set_os_type(engine::os_switch);
  ASSERT_FALSE(os_has_browser());
  ASSERT_FALSE(os_can_exit_game());
  tandry_login_menu_despawn();
  tandry_login_menu_spawn();
  EXPECT_FALSE(tl_exists("tandry_help_area"));
  const Value back = tl_get_cells("tandry_login_back_container");
  ASSERT_EQ(array_length(back), 1u);
  EXPECT_EQ(string(back.at(0)["name"]), "Back Button");
  EXPECT_EQ(body_name(), "Login Method Chooser");
  // No browser: the linking screen keeps only the proceed button.
  set_state(5);
  EXPECT_TRUE(button_with_text("tandry_login_menu_body", "Take me there!").empty());
  EXPECT_FALSE(button_with_text("tandry_login_menu_body", "I have linked my accounts!").empty());
  platform_set_os_type(undefined);
}

TEST_F(SignInMenuShell, AResolutionChangeResizesAndCentresTheRoot) {
  const double old_height = GUIHEIGHT;
  GUIHEIGHT = 1800;
  GUI_YCENTER = 900;
  tl_event_emit("resolution_change", undefined);
  game_frames(1);
  const Value edge = tl_get_box("tandry_login_menu");
  EXPECT_DOUBLE_EQ(real(edge["height"]), 1800);
  EXPECT_DOUBLE_EQ(real(edge["ycenter"]), 900);
  EXPECT_DOUBLE_EQ(real(edge["width"]), real(RESOLUTION_SAFE_WIDTH));
  // And under the quit question: once it closes the menu has the new height, centred.
  ASSERT_TRUE(tl_button_execute("button_tandry_quit"));
  ASSERT_TRUE(tandry_confirmation_exists());
  GUIHEIGHT = 1600;
  GUI_YCENTER = 800;
  tl_event_emit("resolution_change", undefined);
  game_frames(2);
  tandry_confirmation_dismiss();
  game_frames(2);
  const Value after = tl_get_box("tandry_login_menu");
  EXPECT_DOUBLE_EQ(real(after["height"]), 1600);
  EXPECT_DOUBLE_EQ(real(after["ycenter"]), 800);
  GUIHEIGHT = old_height;
  GUI_YCENTER = old_height / 2;
}

TEST_F(SignInMenuShell, EachStateShowsItsBody) {
  struct Case {
    double state;
    std::string body;
    std::string text;  // one text the body shows, "" for none
  };
  const std::vector<Case> cases = {
      {2, "Login with Email UI", "Submit"},
      {1, "", ""},
      {5, "New Account UI", "I have linked my accounts!"},
      {3, "", ""},
      {6, "New Account UI", "Create New Tandry Account"},
      {4, "Tandry Login Spinner", ""},
      {7, "Tandry Login Spinner", ""},
      {8, "Tandry Login Spinner", ""},
      {9, "Tandry Login Spinner", ""},
      {0, "Login Method Chooser", "Sign in to Tandry with:"},
      {42, "", ""},
      {2.5, "", ""},
  };
  for (const Case& c : cases) {
    set_state(c.state);
    EXPECT_EQ(menu()->ui_state, Value(c.state));
    EXPECT_EQ(body_name(), c.body) << c.state;
    if (!c.text.empty()) {
      EXPECT_TRUE(contains(body_texts(), c.text)) << c.state;
    }
    // The shell stays whatever the body.
    EXPECT_TRUE(tl_exists("tandry_help_area")) << c.state;
    EXPECT_TRUE(tl_exists("tandry_login_back_container")) << c.state;
  }
}

TEST_F(SignInMenuShell, EnteringAStateResetsWhatItStartsWithout) {
  o_tandry_login_menu& m = *menu();
  const auto fill = [&] {
    m.login_method = 3;
    m.nonce = "n0nce";
    m.nonce_http_id = 11;
    m.login_http_id = 12;
    m.nonce_consume_http_id = 13;
    m.user_email_address = "kim@example.org";
    m.confirmation_attempts = 4;
    m.confirmation_timer = 2.5;
  };
  fill();
  set_state(2);
  EXPECT_EQ(m.login_method, Value(3));
  EXPECT_EQ(m.nonce, Value(""));
  EXPECT_EQ(m.nonce_http_id, Value(-1));
  EXPECT_EQ(m.login_http_id, Value(-1));
  EXPECT_EQ(m.nonce_consume_http_id, Value(13));
  EXPECT_EQ(m.user_email_address, Value(""));
  EXPECT_EQ(m.confirmation_attempts, Value(4));
  EXPECT_EQ(m.confirmation_timer, Value(2.5));

  fill();
  set_state(0);
  EXPECT_EQ(m.login_method, Value(-1));
  EXPECT_EQ(m.nonce, Value(""));
  EXPECT_EQ(m.nonce_http_id, Value(-1));
  EXPECT_EQ(m.login_http_id, Value(-1));
  EXPECT_EQ(m.nonce_consume_http_id, Value(-1));
  EXPECT_EQ(m.user_email_address, Value(""));
  EXPECT_EQ(m.confirmation_attempts, Value(0));
  EXPECT_EQ(m.confirmation_timer, Value(-1));

  // Any other state keeps every field; the current state changes nothing, not even the body.
  fill();
  set_state(6);
  EXPECT_EQ(m.nonce, Value("n0nce"));
  EXPECT_EQ(m.nonce_consume_http_id, Value(13));
  const Value body_before = tl_get_cells("tandry_login_menu_body").at(0)["id"];
  set_state(6);
  EXPECT_EQ(m.nonce, Value("n0nce"));
  EXPECT_EQ(tl_get_cells("tandry_login_menu_body").at(0)["id"], body_before);
}

TEST_F(SignInMenuShell, BackStepsTheMenuBackByState) {
  struct Case {
    double state;
    bool attempted_link;
    bool jumped;
    double after;
  };
  const std::vector<Case> cases = {
      {5, false, false, 6}, {5, true, false, 0},  {2, false, false, 0},  {6, false, false, 0},
      {4, false, false, 0}, {7, false, false, 0}, {9, false, false, 0},  {1, false, false, 0},
      {3, false, false, 0}, {8, false, false, 0}, {12, false, false, 0}, {5, false, true, 0},
      {2, false, true, 0},
  };
  for (const Case& c : cases) {
    set_state(c.state);
    menu()->attempted_link = c.attempted_link;
    menu()->jumped_to_interface = c.jumped;
    tandry_perform_back_action();
    ASSERT_NE(menu(), nullptr) << c.state;
    EXPECT_EQ(menu()->ui_state, Value(c.after)) << c.state << " " << c.attempted_link;
    EXPECT_FALSE(static_cast<bool>(menu()->jumped_to_interface));
    EXPECT_FALSE(tandry_confirmation_exists());
    menu()->attempted_link = false;
  }
}

TEST_F(SignInMenuShell, BackOnTheEmailScreenOnSwitchAlsoClosesTheMenu) {
  PLATFORM_TEST_MODE = 6;
  ASSERT_TRUE(on_switch());
  set_state(2);
  tandry_perform_back_action();
  EXPECT_EQ(menu(), nullptr);
  EXPECT_FALSE(tl_exists("tandry_login_menu"));
}

TEST_F(SignInMenuShell, BackOnTheFirstScreenOffersTheGuestChoiceOnlineWithNoUser) {
  tandry_perform_back_action();
  ASSERT_TRUE(tandry_confirmation_exists());
  ASSERT_NE(menu(), nullptr);
  EXPECT_TRUE(
      contains(dialog_texts(), "Without logging in, your save won't be backed up on our servers."));
  // Back again while the dialog is open does nothing.
  tandry_perform_back_action();
  EXPECT_NE(menu(), nullptr);
  // "I'll play offline!" stands before "I'll log in!".
  game_frames(2);
  const std::string offline = dialog_button("I'll play offline!");
  const std::string login = dialog_button("I'll log in!");
  ASSERT_FALSE(offline.empty());
  ASSERT_FALSE(login.empty());
  EXPECT_LT(real(tl_get_box(Value(offline))["left"]), real(tl_get_box(Value(login))["left"]));
  EXPECT_EQ(tl_get_frame(Value(offline))["input_action"], Value(-1));
  EXPECT_EQ(tl_get_frame(Value(login))["input_action"], Value(-1));
  // "I'll log in!" closes only the dialog.
  ASSERT_TRUE(tl_button_execute(Value(login)));
  game_frames(1);
  EXPECT_FALSE(tandry_confirmation_exists());
  ASSERT_NE(menu(), nullptr);
  // "I'll play offline!" closes the menu and the dialog, and the room goes on.
  tandry_perform_back_action();
  ASSERT_TRUE(tl_button_execute(Value(dialog_button("I'll play offline!"))));
  EXPECT_EQ(menu(), nullptr);
  EXPECT_FALSE(tandry_confirmation_exists());
  game_frames(3);
  EXPECT_EQ(room(), room_get_index("rm_saves_manager"));
}

TEST_F(SignInMenuShell, BackOnTheFirstScreenClosesAtOnceOfflineOrWithATargetUser) {
  for (const bool offline : {true, false}) {
    if (offline) {
      engine::detail::os_set_network_stand_in(false);
    } else {
      engine::detail::os_set_network_stand_in(true);
      TANDRY_TARGET_USER = "u9";
    }
    ASSERT_NE(menu(), nullptr);
    tandry_perform_back_action();
    EXPECT_FALSE(tandry_confirmation_exists()) << offline;
    EXPECT_EQ(menu(), nullptr) << offline;
    // A new menu for the second round.
    instance_create_depth(0, 0, 0, o_tandry_login_menu_object());
  }
  TANDRY_TARGET_USER = "";
}

TEST_F(SignInMenuShell, QuitAsksBeforeLeavingForTheExitRoom) {
  ASSERT_TRUE(tl_button_execute("button_tandry_quit"));
  ASSERT_TRUE(tandry_confirmation_exists());
  bool titled = false;
  for (std::string t : dialog_texts()) {
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    titled |= t == "EXIT GAME?";
  }
  EXPECT_TRUE(titled);
  game_frames(2);
  const std::string no = dialog_button("Nevermind!");
  const std::string yes = dialog_button("I quit!");
  ASSERT_FALSE(no.empty());
  ASSERT_FALSE(yes.empty());
  EXPECT_LT(real(tl_get_box(Value(no))["left"]), real(tl_get_box(Value(yes))["left"]));
  // "Nevermind!" answers the back input and closes the question; "I quit!" has no input.
  EXPECT_EQ(tl_get_frame(Value(no))["input_action"], Value("back"));
  EXPECT_EQ(tl_get_frame(Value(yes))["input_action"], Value(-1));
  ASSERT_TRUE(tl_button_execute(Value(no)));
  EXPECT_FALSE(tandry_confirmation_exists());
  EXPECT_EQ(room(), room_get_index("rm_tandry_login"));

  ASSERT_TRUE(tl_button_execute("button_tandry_quit"));
  ASSERT_TRUE(tl_button_execute(Value(dialog_button("I quit!"))));
  EXPECT_FALSE(tandry_confirmation_exists());
  ASSERT_TRUE(game_run_until([] { return room() == tandry_exit_room(); }, 30));
  EXPECT_EQ(tandry_exit_room(), room_get_index("rm_save_and_exit"));
}

TEST_F(SignInMenuShell, TheEmailScreenFocusesItsBoxAndSubmitsTheAddress) {
  // The way a player goes: the chooser's e-mail button.
  std::string email;  // the e-mail method's button: an icon without text
  walk("tandry_login_menu_body", [&](const Value& f) {
    const Value format = f["properties"];
    if (!format.is_struct_value() || !format["variables"].is_struct_value()) return;
    if (format["variables"]["login_method"] == Value(0)) email = string(f["id"]);
  });
  ASSERT_FALSE(email.empty());
  ASSERT_TRUE(tl_button_execute(Value(email)));
  game_frames(2);
  ASSERT_EQ(menu()->ui_state, Value(2));
  EXPECT_EQ(body_name(), "Login with Email UI");
  EXPECT_TRUE(tl_has_focus("tandry_email_login_textbox"));
  EXPECT_TRUE(
      contains(body_texts(), "Input your email address to get an access link sent to your inbox."));
  const Value box = tl_get_frame("tandry_email_login_textbox");
  EXPECT_EQ(box["renderers"].at(1)["keyboard_type"], Value(3));

  struct Case {
    std::string address;
    double state;
    std::string toast;
  };
  const Value refused = tandry_email_refused_domains();
  const std::vector<Case> cases = {
      {"", 2, "Invalid email address."},
      {"kim@example", 2, "Invalid email address."},
      {"kim.example.org", 2, "Invalid email address."},
      {"kim@mail." + string(refused.at(1)), 2,
       "Please use an email address from a different provider."},
      {"kim@example.org", 3, ""},
  };
  for (const Case& c : cases) {
    toasts_clear();
    struct_set(tl_get_frame("tandry_email_login_textbox")["properties"], "email_address",
               c.address);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(tl_button_execute(Value(button_with_text("tandry_login_menu_body", "Submit"))));
    const std::string out =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(menu()->ui_state, Value(c.state)) << c.address;
    if (!c.address.empty()) {
      EXPECT_EQ(out.find(c.address), std::string::npos) << out;
    }
    const auto shown = toasts_shown();
    if (c.toast.empty()) {
      EXPECT_TRUE(shown.empty());
      EXPECT_EQ(body_name(), "");  // the nonce request shows no body
    } else {
      ASSERT_EQ(shown.size(), 1u) << c.address;
      EXPECT_EQ(shown[0].text, c.toast);
      // The screen stays with the text.
      EXPECT_EQ(tl_get_frame("tandry_email_login_textbox")["properties"]["email_address"],
                Value(c.address));
    }
  }
}

TEST_F(SignInMenuShell, EnterSubmitsAndALateClickFindsNoBox) {
  set_state(2);
  struct_set(tl_get_frame("tandry_email_login_textbox")["properties"], "email_address",
             "kim@example.org");
  const std::string submit = button_with_text("tandry_login_menu_body", "Submit");
  // A click queues the action; the menu leaves the screen before it runs.
  tl_button_click(Value(submit), false);
  set_state(0);
  game_frames(12);
  EXPECT_EQ(menu()->ui_state, Value(0));
  EXPECT_EQ(menu()->user_email_address, Value(""));
  // Enter clicks the button, and the action runs after the click's delay.
  set_state(2);
  game_frames(2);
  // Typed into the focused box, not committed before Enter.
  input_inject_text("kim@example.org");
  game_frames(2);
  EXPECT_EQ(tl_get_frame("tandry_email_login_textbox")["properties"]["email_address"], Value(""));
  input_inject_key_down(vk_enter);
  game_frames(1);
  input_inject_key_up(vk_enter);
  ASSERT_TRUE(game_run_until([] { return menu()->ui_state == Value(3); }, 30));
  EXPECT_EQ(menu()->user_email_address, Value("kim@example.org"));
}

TEST_F(SignInMenuShell, TheInstructionsCarryTheChinaMailNoticeOnlyInChinese) {
  const std::string base = "Input your email address to get an access link sent to your inbox.";
  for (const double language : {0.0, 1.0, 7.0, 8.0, 9.0, 10.0, 11.0}) {
    LOCTEXT->current_language = language;
    const std::string text = string(tandry_login_email_instructions());
    const bool chinese = language == 8 || language == 11;
    EXPECT_EQ(text.find("\n\xE5\xA6\x82\xE6\x9E\x9C") != std::string::npos, chinese) << language;
    if (chinese) {
      EXPECT_EQ(text.back(), '\x82');  // ends on the full stop
    }
  }
}

TEST_F(SignInMenuShell, ThePanelRisesAboveAKeyboardAndTheHelpLinksGo) {
  struct Case {
    Value keyboard;
    double panel, centre, offset;
  };
  const double h = GUIHEIGHT;
  const std::vector<Case> cases = {
      {Value(), 400, 540, -200},
      {Value(h - 1080 + 432), 400, 540, -200},  // GUIHEIGHT 1080, K 432: -192, stays at -200
      {Value(h - 1080 + 600), 400, 540, -360},  // K 600: rises by 160
      {Value(h), 300, 1080, -1330},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(tandry_login_email_panel_offset(c.keyboard, c.panel, c.centre), c.offset);
  }
  set_state(2);
  game_frames(2);
  const Value panel = tl_get_children(tl_get_cells("tandry_login_menu_body").at(0)["id"]).at(0);
  EXPECT_EQ(string(panel["name"]), "Movable Email Attachment");
  EXPECT_EQ(panel["offset"].at(1), Value(-200));
  EXPECT_TRUE(tl_is_active("tandry_help_area"));
  // A keyboard shown for another field (this desktop's text box would dismiss it).
  tl_unset_focus("tandry_email_login_textbox");
  game_frames(2);
  tl_virtual_keyboard_set_state(true);
  game_frames(3);
  EXPECT_TRUE(tl_is_active("tandry_help_area"));  // not before 0.1 s
  game_frames(9);
  ASSERT_TRUE(tl_virtual_keyboard_showing());
  EXPECT_FALSE(tl_is_active("tandry_help_area"));
  EXPECT_LE(real(tl_get_frame(panel["id"])["offset"].at(1)), -200);
  tl_virtual_keyboard_set_state(false);
  game_frames(12);
  EXPECT_TRUE(tl_is_active("tandry_help_area"));
  EXPECT_EQ(tl_get_frame(panel["id"])["offset"].at(1), Value(-200));
}

// A device that summons its keyboard for the focused e-mail box: the help links go, and come
// back once the keyboard has gone, also when the e-mail screen is left with the keyboard up.
TEST_F(SignInMenuShell, TheHelpLinksComeBackWhenTheEmailScreenIsLeftWithItsKeyboardUp) {
  platform_set_os_type(engine::os_android);
  for (const char* how : {"back", "enter"}) {
    SCOPED_TRACE(how);
    set_state(0);
    game_frames(2);
    ASSERT_TRUE(tl_is_active("tandry_help_area"));
    set_state(2);
    game_frames(15);
    ASSERT_TRUE(tl_virtual_keyboard_showing());
    ASSERT_FALSE(tl_is_active("tandry_help_area"));
    if (std::string(how) == "back") {
      tandry_perform_back_action();
    } else {
      input_inject_text("kim@example.org");
      game_frames(2);
      input_inject_key_down(vk_enter);
      game_frames(1);
      input_inject_key_up(vk_enter);
    }
    game_frames(15);
    ASSERT_NE(menu()->ui_state, Value(2));
    EXPECT_FALSE(tl_virtual_keyboard_showing());
    EXPECT_TRUE(tl_is_active("tandry_help_area"));
  }
  platform_set_os_type(undefined);
}

TEST_F(SignInMenuShell, TheLinkingScreenShowsWhereToLinkAndNotesTheAttempt) {
  tandry_config().domain = "tandry.example.org";
  struct Case {
    std::string segment, shown, opened;
  };
  const std::vector<Case> cases = {
      {"steam", "tandry.example.org/connect/steam", "https://tandry.example.org/connect/steam"},
      {"", "tandry.example.org/account", "https://tandry.example.org/connect/"},
      {"xbox", "tandry.example.org/connect/xbox", "https://tandry.example.org/connect/xbox"},
  };
  for (const Case& c : cases) {
    ACCOUNT_LINKING_URL = c.segment;
    EXPECT_EQ(tandry_login_link_shown_address(), c.shown);
    EXPECT_EQ(tandry_login_link_open_address(), c.opened);
  }
  ACCOUNT_LINKING_URL = "steam";
  // From the new-account screen's link button.
  set_state(6);
  ASSERT_TRUE(tl_button_execute(
      Value(button_with_text("tandry_login_menu_body", "Wait! I already have a Tandry account!"))));
  ASSERT_EQ(menu()->ui_state, Value(5));
  EXPECT_EQ(body_texts(),
            (std::vector<std::string>{"To connect to your existing Tandry account, visit "
                                      "tandry.example.org/connect/steam",
                                      "Take me there!", "I have linked my accounts!"}));
  ASSERT_TRUE(tl_button_execute(
      Value(button_with_text("tandry_login_menu_body", "I have linked my accounts!"))));
  EXPECT_EQ(menu()->ui_state, Value(0));
  EXPECT_TRUE(static_cast<bool>(menu()->attempted_link));
  EXPECT_EQ(body_name(), "Login Method Chooser");
  // Back on the screen after the attempt: the retry notice stands first.
  set_state(5);
  const std::vector<std::string> texts = body_texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], "Whoops! It looks like you haven't linked your accounts yet.");
  EXPECT_EQ(texts.size(), 4u);
}

namespace {

class ServiceKeyboards : public SignInMenuShell {
 protected:
  static o_generic_keyboard& board(const Value& id) {
    return *instance_get<o_generic_keyboard>(id);
  }
  // Keys per row of layout 0, a special key counted once.
  static std::vector<int> keys_per_row(const Value& layouts) {
    std::vector<int> out;
    const Value rows = layouts.at(0);
    for (size_t r = 0; r < array_length(rows); ++r) {
      const std::string row = string(rows.at(r));
      int n = 0;
      for (size_t i = 0; i < row.size();) {
        if (row[i] == '~') {
          i += 2;
        } else {
          const unsigned char c = static_cast<unsigned char>(row[i]);
          i += c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        }
        ++n;
      }
      out.push_back(n);
    }
    return out;
  }
};

}  // namespace

TEST_F(ServiceKeyboards, EachLanguageHasItsLayoutsAndRowSizes) {
  struct Case {
    Value code;
    size_t layouts;
    std::vector<int> rows;
  };
  const std::vector<Case> cases = {
      {"pl", 4, {13, 13, 12, 12, 3}},    {"ru", 4, {13, 14, 12, 12, 3}},
      {"cs", 4, {13, 14, 12, 12, 3}},    {"es", 3, {13, 14, 11, 12, 3}},
      {"fr", 3, {13, 13, 13, 13, 3}},    {"de", 3, {12, 14, 12, 12, 3}},
      {"PL", 2, {13, 12, 12, 12, 1}},    {"en", 2, {13, 12, 12, 12, 1}},
      {Value(), 2, {13, 12, 12, 12, 1}},
  };
  for (const Case& c : cases) {
    const Value sets = tandry_keyboard_language_layouts(c.code);
    ASSERT_EQ(array_length(sets), c.layouts);
    EXPECT_EQ(keys_per_row(sets), c.rows);
    // Every layout keeps the key count of each row.
    for (size_t l = 1; l < c.layouts; ++l) {
      const Value one = array_of({sets.at(l)});
      EXPECT_EQ(keys_per_row(one), c.rows) << l;
    }
  }
  EXPECT_EQ(keys_per_row(tandry_keyboard_email_layouts()), (std::vector<int>{13, 12, 12, 12, 3}));
  EXPECT_EQ(string(tandry_keyboard_language_layouts("pl").at(2).at(1)), "~tqwęrtyuióp[]");
  EXPECT_EQ(string(tandry_keyboard_email_layouts().at(1).at(2)), "~cASDFGHJKL:\"");
}

TEST_F(ServiceKeyboards, TheEmailKeyboardHasTheServiceStyleAndRefusesForeignKeys) {
  const Value id = tandry_spawn_email_keyboard();
  o_generic_keyboard& k = board(id);
  EXPECT_DOUBLE_EQ(real(k.height), GUIHEIGHT * 0.4);
  EXPECT_DOUBLE_EQ(real(k.width), GUIWIDTH - 100);
  EXPECT_EQ(k.max_length, Value(140));
  EXPECT_EQ(k.textcolor, Value(16777215));
  EXPECT_EQ(k.dropshadow, Value(0));
  EXPECT_EQ(k.text_flashcolor, Value(16776960));
  EXPECT_EQ(k.key_sprite, Value(-1));
  EXPECT_EQ(k.bg_color, Value(0));
  EXPECT_EQ(k.bg_alpha, TANDRY_BUTTON_BACKDROP_ALPHA);
  EXPECT_EQ(k.bg_flashcolor, Value(5574349));
  EXPECT_EQ(k.bordercolor, Value(-1));
  EXPECT_TRUE(static_cast<bool>(k.only_allow_current_keys));
  EXPECT_FALSE(k.sound.is_undefined());
  // Typed on a physical keyboard: "é" is on no key, "|" is refused, the rest stays.
  keyboard_string_set("k|m\xC3\xA9@x.com");
  game_frames(2);
  EXPECT_EQ(string(board(id).input), "km@x.com");
  instance_destroy(id);

  const Value lang = tandry_spawn_keyboard_lang("fr", 500);
  EXPECT_FALSE(static_cast<bool>(board(lang).only_allow_current_keys));
  EXPECT_EQ(board(lang).height, Value(500));
  keyboard_string_set("k|m\xC3\xA9");
  game_frames(2);
  EXPECT_EQ(string(board(lang).input), "km\xC3\xA9");
  keyboard_string_set(std::string(150, 'a'));
  game_frames(2);
  EXPECT_EQ(string(board(lang).input).size(), 140u);
  instance_destroy(lang);

  // Without refused characters nothing is refused but what no key offers.
  const Value plain = tandry_spawn_keyboard(array_of({array_of({"a|b"})}), 300, 10);
  keyboard_string_set("a|b");
  game_frames(2);
  EXPECT_EQ(string(board(plain).input), "a|b");
}

TEST_F(SignInMenuShell, TheBackInputPressesTheBackButton) {
  const auto press = [](double key) {
    input_inject_key_down(key);
    game_frames(1);
    input_inject_key_up(key);
    game_frames(15);
  };
  const auto escape = [&] { press(vk_escape); };
  set_state(6);
  game_frames(2);
  escape();
  EXPECT_EQ(menu()->ui_state, Value(0));
  // On the e-mail screen Backspace, the back input's second key, only deletes what was typed;
  // the first Escape ends the typing in the focused box and leaves the screen standing, the next
  // steps back.
  set_state(2);
  game_frames(2);
  ASSERT_TRUE(tl_has_focus("tandry_email_login_textbox"));
  input_inject_text("kim@example.orgx");
  game_frames(2);
  press(vk_backspace);
  EXPECT_EQ(menu()->ui_state, Value(2));
  escape();
  EXPECT_FALSE(tl_has_focus("tandry_email_login_textbox"));
  EXPECT_EQ(menu()->ui_state, Value(2));
  EXPECT_EQ(tl_get_frame("tandry_email_login_textbox")["properties"]["email_address"],
            Value("kim@example.org"));
  escape();
  EXPECT_EQ(menu()->ui_state, Value(0));
}
