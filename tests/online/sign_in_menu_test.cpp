// The sign-in menu from the real start-up against the stand-in service: the way a player reaches
// it, the method chooser and its buttons, the nonce logins by e-mail and in the browser, the
// platform logins over their stand-in controllers, the login answer, the new-account prompt and
// the waiting block, the back action, the developer column and the account screens' room.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/debug.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/io/os.h"
#include "engine/platform/credential_store.h"
#include "engine/world/async.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/core/log/tracelet.h"
#include "src/core/log/vantor_internal.h"
#include "src/online/http_query_string.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_login_manager.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_failures.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_http_request.h"
#include "src/online/tandry_login_chooser.h"
#include "src/online/tandry_login_jump_to.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_login_methods.h"
#include "src/online/tandry_staff_credentials.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/device_users.h"
#include "src/platform/o_steam_controller.h"
#include "src/platform/o_xbox_controller.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/platform/steam_layer.h"
#include "src/platform/switch_openid.h"
#include "src/platform/xbox_user_account.h"
#include "src/startup/dev_config.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"
#include "tests/online/service_dialog.h"
#include "tests/ui_kit/confirmation_dialog.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using engine::testing::Reply;
using skirmada::testing::OnlineStartup;

namespace {

// Stands in the console's identity check: the Xbox controller in its checking state, or idle.
void xbox_identity_check(bool running) {
  // Reuses a controller that exists and creates one otherwise, so a call with false ends the check
  // that an earlier call with true began, on the same instance. State 0 stands for the running
  // check and -1 for idle.
  Value c = instance_find(o_xbox_controller_object(), 0);
  if (!instance_exists(c)) c = instance_create(0, 0, o_xbox_controller_object());
  instance_get<o_xbox_controller>(c)->state = running ? 0 : -1;
}

// The tests otherwise run as the system they are on, where the chooser offers e-mail alone; this
// type gives them a desktop with more methods.
constexpr double kWindowsOs = 0;
// The headers of the JSON answers. The content type matters: the menu refuses a poll answer of
// another type before it reads the body.
const std::vector<std::pair<std::string, std::string>> kJson = {
    {"Content-Type", "application/json"}};

class SignInMenu : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    // Set after start(), so lines_ holds no line of the launch itself. Echo is switched on because
    // the tests compare the menu's own log lines.
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
    ECHO_ENABLED = true;
    http_tag_was_ = tracelet_tag_enabled("http");
  }
  void TearDown() override {
    // The sink writes to lines_ through this, so it is removed first. The rest puts back globals
    // that tests here change, such as the system type, the console users and the pending automatic
    // login, so that one test's choice does not reach the next.
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    tracelet_tag_set_enabled("http", http_tag_was_);
    dev_config_stand_in(std::nullopt);
    steam_layer_stand_in(std::nullopt);
    DEVICE_CURRENT_USER = undefined;
    DEVICE_TARGET_USER = undefined;
    XBOX_MAIN_ID = 0;
    TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
    tandry_clear_auto_login_method();
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    BUILD_CONFIGURATION = "steam";
    OnlineStartup::TearDown();
  }

  // The account room as the saves screen's sign-in button opens it; the sign-in menu it holds.
  o_tandry_login_menu* open_menu() {
    // The room change and the first screen need frames to happen, hence the two frames. The result
    // is null when the room opens another screen, as it does for a signed-in user, so callers
    // check it.
    room_goto(room_get_index("rm_tandry_login"));
    game_frames(2);
    return menu();
  }
  static o_tandry_login_menu* menu() {
    // Looked up anew on each call, because the instance may have ended or been replaced since the
    // last frame. A null result means that there is no menu.
    return instance_get<o_tandry_login_menu>(instance_find(o_tandry_login_menu_object(), 0));
  }
  // Runs frames until the condition holds (at most 60 s of real time).
  static bool until(const std::function<bool()>& done) { return frames_until(done); }
  static bool in_state(double s) {
    // Without a menu the answer is false, so waiting for a state after the menu has ended times
    // out instead of reading through a null pointer.
    const o_tandry_login_menu* m = menu();
    return m && m->ui_state == Value(s);
  }

  // The frames with the name, in creation order.
  static std::vector<std::string> named(const std::string& name) {
    std::vector<std::string> out;
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) out.push_back(id);
    }
    return out;
  }
  // The button showing the text; "" when none.
  static std::string button_showing(const std::string& text) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      // Frames that are not usable buttons are passed over, so a plain label or a disabled button
      // with the same text is not returned.
      if (tl_button_is_usable(Value(id)).is_undefined()) continue;
      if (text_of(id) == text) return id;
    }
    return "";
  }
  static std::string first_named(const std::string& name) {
    // Gives an empty id when no frame has the name; tests that need the frame see that as a failed
    // press or lookup.
    const auto ids = named(name);
    return ids.empty() ? std::string() : ids.front();
  }
  // The text of the frame's first text renderer.
  // The first text a frame shows: its own, else its cells' (a service button keeps its label
  // in a cell).
  static std::string text_of(const std::string& id) {
    const Value renderers = tl_get_frame(Value(id))["renderers"];
    for (const Value& r : array_items(renderers)) {
      // An entry of the renderers may be undefined, as the backdrop of the Apple button is, so its
      // type is checked before its text is read.
      const Value text = r.is_struct_value() ? r.get("text") : Value();
      if (text.is_string()) return string(text);
    }
    const Value cells = tl_get_cells(Value(id));
    for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
      // Goes down into the cells in order and stops at the first one with a text, so a deeper text
      // in an early cell wins over a text in a later cell.
      const std::string t = text_of(string(cells.at(static_cast<int64_t>(i))["id"]));
      if (!t.empty()) return t;
    }
    return "";
  }
  // The ids of the body's cells' cells: the parts of the body's one screen.
  static std::vector<std::string> body_parts() {
    std::vector<std::string> out;
    const Value cells = tl_get_cells("tandry_login_menu_body");
    // More or fewer than one screen in the body gives an empty list, so the size checks in the
    // tests also fail when an old screen was left beside the new one.
    if (array_length(cells) != 1) return out;
    for (const Value& c : array_items(tl_get_cells(cells.at(0)["id"]))) {
      out.push_back(string(c["id"]));
    }
    return out;
  }

  bool logged_anywhere(const std::string& text) const {
    // Looks for the text anywhere in a line, among the lines kept since the last lines_.clear().
    // It is also used the other way round, to show that a secret was not written.
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
  }
  // Gives "METHOD path" with the query, for paths that start with the prefix, over the whole test.
  // "/api/auth/nonces" therefore finds both the request for a nonce and the polls of it.
  std::vector<std::string> requests(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& s : service_->seen()) {
      if (s.path.rfind(prefix, 0) == 0) out.push_back(s.method + " " + s.path);
    }
    return out;
  }
  static bool toast_shown(const std::string& text) {
    // The text must match in full, so "Login failed..." does not pass for the same message with a
    // "Code 30: " in front.
    for (const auto& t : skirmada::testing::toasts_shown()) {
      if (t.text == text) return true;
    }
    return false;
  }

  std::vector<std::string> lines_;
  // The HTTP tag as the launch left it: on where echo is on from the start (a debug build).
  engine::Value http_tag_was_;
};

// --- Reaching the menu, and the chooser ------------------------------------------------------

TEST_F(SignInMenu, TheSavesScreensSignInButtonOpensTheChooserInTheAccountRoom) {
  room_goto(room_get_index("rm_mainmenu"));
  game_frames(3);
  // A confirmation that is open over the main menu is closed first, so that it does not stand in
  // the way of the button.
  skd_confirmation_dismiss();
  ASSERT_TRUE(tl_button_execute(Value(first_named("Mainmenu Saves Button"))));
  ASSERT_TRUE(until([] { return room() == room_saves_manager(); }));
  game_frames(2);
  std::string sign_in;
  // Several buttons share the name "Button", so the right one is told by its text.
  for (const std::string& id : named("Button")) {
    if (text_of(id) == "Sign In") sign_in = id;
  }
  ASSERT_FALSE(sign_in.empty());
  ASSERT_TRUE(tl_button_execute(Value(sign_in)));
  ASSERT_TRUE(until([] { return room() == room_get_index("rm_tandry_login"); }));
  game_frames(2);
  EXPECT_TRUE(instance_exists(o_tandry_login_manager_object()));
  ASSERT_NE(menu(), nullptr);  // nobody has signed in on this device
  EXPECT_EQ(menu()->ui_state, Value(0));
  // Signing is off while nobody is logged in; the e-mail login test sees it on again once a user
  // is recorded.
  EXPECT_FALSE(static_cast<bool>(REQUEST_SIGNING_ACTIVE));
  ASSERT_EQ(named("Login Method Chooser").size(), 1u);
  EXPECT_EQ(text_of(first_named("Sign-in Header")), "Sign in to Tandry with:");
  // On this system (Linux) no row is registered: e-mail alone.
  EXPECT_EQ(tl_get_cells(Value(first_named("Buttons Row"))).is_array()
                ? array_length(tl_get_cells(Value(first_named("Buttons Row"))))
                : 0u,
            1u);
  EXPECT_TRUE(logged_anywhere("Had no login methods for platform. Defaulting to email."));
}

// The row of buttons is built from the methods the platform offers: on Windows the browser (1) and
// e-mail (0), with Steam (3) in front when Steam is running. The second half checks the button
// definitions by themselves, without a menu.
TEST_F(SignInMenu, TheChoosersButtonsFollowThePlatformsMethodsAndAppleHasNoBackdrop) {
  platform_set_os_type(kWindowsOs);
  struct Case {
    bool steam;
    std::vector<double> ids;
  } cases[] = {{true, {3, 1, 0}}, {false, {1, 0}}};
  for (const Case& c : cases) {
    SteamStandIn steam;
    steam.initialised = c.steam;
    steam_layer_stand_in(steam);
    ASSERT_NE(open_menu(), nullptr);
    tandry_login_method_chooser_spawn();  // twice in a row: still one chooser
    ASSERT_EQ(named("Login Method Chooser").size(), 1u) << c.steam;
    const Value row = tl_get_cells(Value(first_named("Buttons Row")));
    ASSERT_EQ(array_length(row), c.ids.size()) << c.steam;
    for (size_t i = 0; i < c.ids.size(); ++i) {
      // The method number is read from the button's format variables, so the check covers the
      // order of the buttons and not just their count.
      const Value format = row.at(static_cast<int64_t>(i))["properties"];
      EXPECT_EQ(format["variables"]["login_method"], Value(c.ids[i])) << c.steam << " " << i;
    }
    // The menu must be gone before the next case, so that the next open_menu builds its row from
    // the new Steam state.
    instance_destroy(o_tandry_login_menu_object());
    game_frames(2);
  }
  // The definitions themselves.
  for (double m : {0.0, 1.0, 2.0, 3.0, 4.0, 6.0, 7.0}) {
    const Value d = button_tandry_login_method(m);
    EXPECT_EQ(d["size"], Value(320)) << m;
    // Method 6, Apple, fills its button without padding. Its renderers still count two, but the
    // first is undefined, so the sprite stays at index 1 for all methods.
    EXPECT_EQ(d["padding"], Value(m == 6 ? 0 : 0.1)) << m;
    const Value r = d["renderers"];
    ASSERT_EQ(array_length(r), 2u);
    EXPECT_EQ(r.at(0).is_undefined(), m == 6) << m;
    EXPECT_EQ(r.at(1)["sprite"], TANDRY_LOGIN_SPRITES.at(static_cast<int64_t>(m))) << m;
    EXPECT_EQ(d["format"]["variables"]["login_method"], Value(m));
    EXPECT_EQ(d["format"]["sound"], Value("sfx_ui_click"));
  }
}

// Pressing the browser button opens a question first, and the method is stored when the player
// agrees. The other buttons store theirs at once, but need a network. Both systems run the same
// steps and differ in the note about the default HTML viewer, shown on Windows and not on Linux.
TEST_F(SignInMenu, TheBrowserButtonAsksFirstAndOpenStoresTheMethodEvenOffline) {
  struct Case {
    double os;
    bool note;
  } cases[] = {{kWindowsOs, true}, {6, false}};
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    o_tandry_login_menu* m = open_menu();
    ASSERT_NE(m, nullptr);
    tandry_login_method_pressed(1);
    ASSERT_TRUE(tandry_confirmation_exists());
    std::string body;
    for (const std::string& t : skirmada::testing::service_dialog_texts()) {
      if (t.rfind("To log in to Tandry", 0) == 0) body = t;
    }
    // The position must be 0: the sentence opens the text, and on Windows the note follows it. If
    // no text matched, body is empty and find gives npos, which fails here too.
    EXPECT_EQ(body.find("To log in to Tandry with your Google Account, we need to open your web "
                        "browser."),
              0u)
        << body;
    EXPECT_EQ(body.find("Note: Your default HTML viewer") != std::string::npos, c.note) << c.os;
    // "Nevermind." closes it and changes nothing.
    ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::service_dialog_button_id(0))));
    game_frames(1);
    EXPECT_FALSE(tandry_confirmation_exists());
    EXPECT_EQ(m->login_method, Value(-1));
    // "Open my browser!" stores the method with the network down.
    tandry_login_method_pressed(1);
    // The network goes down while the question is open, so the press of "Open my browser!" is the
    // one that is tested offline.
    engine::detail::os_set_network_stand_in(false);
    ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::service_dialog_button_id(1))));
    EXPECT_EQ(m->login_method, Value(1));
    EXPECT_FALSE(tandry_confirmation_exists());
    // Any other button offline: the offline message, the method stays unchosen.
    m->login_method = -1;
    tandry_login_method_pressed(0);
    EXPECT_EQ(m->login_method, Value(-1));
    engine::detail::os_set_network_stand_in(true);
    tandry_login_method_pressed(0);
    EXPECT_EQ(m->login_method, Value(0));
    // State 2 is the e-mail screen. The method stays 0 although 3 is asked for, which keeps a late
    // press from changing a login under way.
    m->ui_state = 2;  // a press outside the chooser is ignored
    m->do_set_login_method(3);
    EXPECT_EQ(m->login_method, Value(0));
    instance_destroy(o_tandry_login_menu_object());
    game_frames(2);
  }
}

// The menu's lines of a nonce login among the messages, the headers line without its headers,
// with repeats in a row written once.
std::vector<std::string> nonce_login_lines(const std::vector<std::string>& lines) {
  // The openings of the lines that count. Lines from elsewhere in the game are dropped, so a new
  // menu line must be added here before the expected lists can hold it.
  static const char* const kOwn[] = {
      "Submitting email address", "Opening URL:",     "Attempting to confirm",
      "HTTP REQUEST FAILED.",     "Body wasn't json", "LOGIN CONFIRM SUCCESS",
      "  Response code:",         "  Body:",          "Got a 412",
      "Attempting to finalize",   "   Missing",       "  Login failed",
      "  Login success!",         "Tandry users:",    "Resetting tandry login menu."};
  std::vector<std::string> out;
  for (std::string m : skirmada::testing::echo_messages(lines)) {
    // The headers vary from run to run, so the line is cut to its opening; m is a copy, and the
    // captured lines stay whole.
    if (m.starts_with("  Headers:")) m = "  Headers:";
    const bool own =
        m == "  Headers:" || std::any_of(std::begin(kOwn), std::end(kOwn),
                                         [&](const char* o) { return m.starts_with(o); });
    // Drops a line that equals the one before it. A later repeat stays: two polls with the same
    // answer give the same block of lines twice, because other lines stand between.
    if (own && (out.empty() || out.back() != m)) out.push_back(m);
  }
  return out;
}

// --- The nonce logins -------------------------------------------------------------------------

TEST_F(SignInMenu, AnEmailLoginPollsUntilConfirmedAndRecordsTheUserWithoutLeakingSecrets) {
  // The service's answers are logged under the HTTP tag: no secret may reach that log either.
  tracelet_tag_set_enabled("http", true);
  // The service hands out the nonce, takes the request for the mail, and answers 412 to the polls
  // until the player has confirmed.
  service_->answer_route("POST", "/api/auth/nonces", {200, kJson, R"({"data":"n0nce-77"})"});
  service_->answer_route("GET", "/login/email", {200, kJson, "{}"});
  service_->answer_route("DELETE", "/api/auth/nonces/n0nce-77", {412, kJson, "{}"});
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  tandry_login_method_pressed(0);
  ASSERT_TRUE(until([] { return in_state(2); }));
  EXPECT_EQ(text_of(first_named("Instructions Text")),
            "Input your email address to get an access link sent to your inbox.");
  // A refused address leaves the e-mail screen, with the address kept.
  m->do_submit_email_address_for_login("nobody-at-all");
  EXPECT_EQ(m->ui_state, Value(2));
  EXPECT_EQ(m->user_email_address, Value("nobody-at-all"));
  // A well-formed address moves the menu to state 3 at once, where it waits for the nonce. State
  // 4, the polling, follows when the answer with the nonce has come in.
  m->do_submit_email_address_for_login("pat.player@example.org");
  EXPECT_EQ(m->ui_state, Value(3));
  ASSERT_TRUE(until([] { return in_state(4); }));
  // The waiting block of the e-mail login: its help line above the spinner.
  const auto parts = body_parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(text_of(parts[0]),
            "Sending login confirmation email. Check your email inbox for a login link!");
  EXPECT_EQ(string(tl_get_frame(Value(parts[1]))["name"]), "Spinner");
  // Two polls answered 412, then the login.
  ASSERT_TRUE(until([this] { return requests("/api/auth/nonces/").size() >= 2; }));
  service_->answer_route(
      "DELETE", "/api/auth/nonces/n0nce-77",
      {200, kJson,
       R"({"data":{"userId":"u777","token":"tk-9f8e7d-SECRET","alias":"Zed","qlidx":42}})"});
  ASSERT_TRUE(until([] { return !instance_exists(o_tandry_login_menu_object()); }));
  EXPECT_EQ(requests("/api/auth/nonces"),
            (std::vector<std::string>{"POST /api/auth/nonces",
                                      "DELETE /api/auth/nonces/n0nce-77?onlyIfPayload=true",
                                      "DELETE /api/auth/nonces/n0nce-77?onlyIfPayload=true",
                                      "DELETE /api/auth/nonces/n0nce-77?onlyIfPayload=true"}));
  // The "@" of the address is escaped as "%40", and the nonce goes with the address so that the
  // link in the mail confirms this login.
  EXPECT_EQ(
      requests("/login/email"),
      (std::vector<std::string>{"GET /login/email?email=pat.player%40example.org&nonce=n0nce-77"}));
  // Nobody is signed in during a login, so none of its requests may carry a signature or
  // credentials.
  for (const auto& s : service_->seen()) {
    EXPECT_EQ(s.headers.count("tandry-signature"), 0u) << s.path;
    EXPECT_EQ(s.headers.count("tandry-credentials"), 0u) << s.path;
  }
  EXPECT_EQ(TANDRY_TARGET_USER, Value("u777"));
  EXPECT_EQ(tandry_user_get_info("u777", "token"), Value("tk-9f8e7d-SECRET"));
  // The answer had no "usertype", so "authenticated" is filled in. The number 42 is kept as the
  // text "42".
  EXPECT_EQ(tandry_user_get_info("u777", "usertype"), Value("authenticated"));
  EXPECT_EQ(tandry_user_get_info("u777", "qlidx"), Value("42"));
  EXPECT_TRUE(logged_anywhere("  Login success!"));
  EXPECT_TRUE(logged_anywhere("Got a 412. Still waiting for response!"));
  EXPECT_TRUE(logged_anywhere("Submitting email address for login: p***@example.org"));
  // The token, the part of the address before the "@" and the nonce. On a failure the function in
  // the message lists the lines that hold the secret, since the plain result would not say where
  // it was written.
  for (const char* secret : {"tk-9f8e7d-SECRET", "pat.player", "n0nce-77"}) {
    EXPECT_FALSE(logged_anywhere(secret)) << secret << [&] {
      std::string o;
      for (auto& l : lines_)
        if (l.find(secret) != std::string::npos) o += l + "\n";
      return o;
    }();
  }
  // The address masked, each poll's answer, then the verdict, with no token written.
  const std::vector<std::string> poll_412 = {"Attempting to confirm login.",
                                             "LOGIN CONFIRM SUCCESS",
                                             "  Response code: 412",
                                             "  Headers:",
                                             "  Body: {}",
                                             "Got a 412. Still waiting for response!"};
  // The full list is 1 line for the address, 2 polls of 6 lines with a 412, and 8 lines for the
  // third poll and its verdict: 21 lines.
  std::vector<std::string> expected = {"Submitting email address for login: p***@example.org"};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), poll_412.begin(), poll_412.end());
  for (const char* line :
       {"Attempting to confirm login.", "LOGIN CONFIRM SUCCESS", "  Response code: 200",
        "  Headers:",
        R"(  Body: {"data":{"userId":"u777","token":"<hidden>","alias":"Zed","qlidx":42}})",
        "Attempting to finalize Tandry login.", "  Login success!",
        R"(Tandry users: {"u777":{"token":"<hidden>","usertype":"authenticated","alias":"Zed",)"
        R"("userId":"u777","qlidx":"42"}})"}) {
    expected.push_back(line);
  }
  EXPECT_EQ(nonce_login_lines(lines_), expected);
  // A user other than the current one: the room goes on to the user transition.
  ASSERT_TRUE(until([] { return room() == room_user_transition(); }));
  // With the new user recorded, requests are signed again.
  EXPECT_TRUE(static_cast<bool>(REQUEST_SIGNING_ACTIVE));
}

// The browser login needs no address: choosing method 1 asks for a nonce and then opens the
// service's page with it. The nonce must be in the opened address but hidden in the log.
TEST_F(SignInMenu, TheBrowserLoginOpensTheServicesGooglePageWithTheNonce) {
  // The service's answers are logged under the HTTP tag: no secret may reach that log either.
  tracelet_tag_set_enabled("http", true);
  service_->answer_route("POST", "/api/auth/nonces", {200, kJson, R"({"data":"gn-5"})"});
  std::vector<std::string> opened;
  // The launcher refers to the local list, so it is taken away again right after the page has
  // opened, while the list still exists.
  url_open_set_launcher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.back());
    return true;
  });
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  m->do_set_login_method(1);
  // State 4 comes after the nonce has arrived and the page was opened, so opened is complete by
  // then.
  ASSERT_TRUE(until([] { return in_state(4); }));
  url_open_set_launcher({});
  ASSERT_EQ(opened.size(), 1u);
  // The user agent is escaped because it goes into a query, and the nonce comes last.
  EXPECT_EQ(opened[0], tandry_get_base_url() + "/login/google?" +
                           tandry_language_get_query_parameter() +
                           "&user-agent=" + uri_encode(USER_AGENT) + "&nonce=gn-5");
  // Help line, the default-viewer note and the spinner.
  const auto parts = body_parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(text_of(parts[0]), "Check your web browser for a link to sign in via Google.");
  EXPECT_EQ(text_of(parts[1]), "Note: Your default HTML viewer should be set to your browser.");
  EXPECT_FALSE(logged_anywhere("gn-5"));
  // The page is named with its nonce masked: the nonce is what finishes the login.
  std::string url = tandry_get_base_url() + "/login/google?" +
                    tandry_language_get_query_parameter() +
                    "&user-agent=" + uri_encode(USER_AGENT) + "&nonce=<hidden>";
  // A debug build's echo writes every "%" of a line as "*".
  if (debug_mode()) std::replace(url.begin(), url.end(), '%', '*');
  EXPECT_EQ(nonce_login_lines(lines_), (std::vector<std::string>{"Opening URL: " + url}));
}

// Counts the frames between polls without any service: the nonce is made up, the state is set by
// hand, and the test plays the part of the answer by clearing the request id.
TEST_F(SignInMenu, ThePollFollowsItsIntervalsAndGivesUpAfterThirtyPolls) {
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  m->nonce = "pq";
  tandry_login_menu_set_ui_state(4);
  m->confirmation_timer = -1;
  // Every poll is taken as answered 412 in the frame it goes out.
  std::vector<int> gaps;
  int frames = 0;
  // The frame count starts again at each poll, so the limit of 9000 holds for one gap. It ends the
  // loop should the menu stop polling without leaving state 4.
  while (m->ui_state == Value(4) && frames < 9000) {
    game_frame();
    ++frames;
    // An id other than -1 means that a poll went out in this frame. Putting it back to -1 tells
    // the menu that nothing is pending, so the next interval begins at once and the network adds
    // no delay to the gaps.
    if (m->nonce_consume_http_id != Value(-1)) {
      gaps.push_back(frames);
      frames = 0;
      m->nonce_consume_http_id = -1;
    }
  }
  // The first wait is 120 frames. After it the gaps start at 90 and grow by 30 up to a cap of 240:
  // 90, 120, 150, 180, 210, 240, 240.
  const std::vector<int> first = {120, 90, 120, 150, 180, 210, 240, 240};
  ASSERT_EQ(gaps.size(), 30u);
  EXPECT_EQ(std::vector<int>(gaps.begin(), gaps.begin() + 8), first);
  EXPECT_EQ(gaps.back(), 240);
  EXPECT_EQ(frames, 240);  // the 31st interval fails the wait, without a 31st poll
  // Giving up is an ordinary failure: the menu goes back to the chooser and stays open for another
  // try.
  EXPECT_EQ(m->ui_state, Value(0));
  EXPECT_TRUE(toast_shown("You did not confirm your login before timeout."));
}

// Each way a poll can fail has its own code in the toast, and all of them lead back to the chooser
// with the method and the developer token cleared. The last part covers a failure one step
// earlier, when the nonce itself cannot be had.
TEST_F(SignInMenu, PollAndNonceFailuresShowTheirCodesAndReset) {
  struct Case {
    Reply reply;
    std::string toast;
    std::vector<std::string> lines;  // the menu's lines of the attempt
  };
  const std::string submitted = "Submitting email address for login: s***@example.net";
  // A status other than 200 or 412 gives code 30, an answer that is not JSON gives 31, and a login
  // without a token gives 29. The lines show how far each got: the HTML answer stops before the
  // response code is written, while the one without a token reaches the final login.
  const Case cases[] = {
      {{500, kJson, "{}"},
       "Code 30: Login failed. Could not communicate with Tandry.",
       {submitted, "Attempting to confirm login.", "LOGIN CONFIRM SUCCESS", "  Response code: 500",
        "  Headers:", "  Body: {}", "Resetting tandry login menu."}},
      {{200, {{"Content-Type", "text/html"}}, "<p>"},
       "Code 31: Login failed. Could not communicate with Tandry.",
       {submitted, "Attempting to confirm login.", "Body wasn't json. FAILED",
        "Resetting tandry login menu."}},
      {{200, kJson, R"({"data":{"userId":"u9"}})"},
       "Code 29: Login failed. Could not communicate with Tandry.",
       {submitted, "Attempting to confirm login.", "LOGIN CONFIRM SUCCESS", "  Response code: 200",
        "  Headers:", R"(  Body: {"data":{"userId":"u9"}})", "Attempting to finalize Tandry login.",
        "  Login failed -- missing auth token and/or user type.", "Resetting tandry login menu."}},
  };
  service_->answer_route("POST", "/api/auth/nonces", {200, kJson, R"({"data":"x1"})"});
  for (const Case& c : cases) {
    service_->answer_route("DELETE", "/api/auth/nonces/x1", c.reply);
    o_tandry_login_menu* m = open_menu();
    ASSERT_NE(m, nullptr);
    // Toasts and lines of the case before are removed, so that the wait below cannot be met by an
    // old message and the comparison sees one attempt alone.
    skirmada::testing::toasts_clear();
    lines_.clear();
    // A made-up value that the reset must clear; without it the check for an empty token below
    // would pass by itself.
    TANDRY_DEV_SERVER_TOKEN = "dev:pw";
    m->do_set_login_method(0);
    ASSERT_TRUE(until([] { return in_state(2); }));
    m->do_submit_email_address_for_login("sam@example.net");
    ASSERT_TRUE(until([] { return in_state(4); }));
    ASSERT_TRUE(until([&c] { return toast_shown(c.toast); })) << c.toast;
    // The toast and the reset's line need not fall into the same frame, so two more frames pass
    // before the lines are compared.
    game_frames(2);
    EXPECT_EQ(nonce_login_lines(lines_), c.lines);
    EXPECT_EQ(m->ui_state, Value(0));
    EXPECT_EQ(m->login_method, Value(-1));
    EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(""));
    instance_destroy(o_tandry_login_menu_object());
    game_frames(2);
  }
  // A nonce answer that is not JSON: the toast, state 0, and the failure log on a desktop.
  platform_set_os_type(kWindowsOs);
  service_->answer_route("POST", "/api/auth/nonces", {503, {{"Content-Type", "text/plain"}}, "x"});
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  skirmada::testing::toasts_clear();
  m->do_set_login_method(1);
  // The menu starts in state 0, so the test first waits for state 3. Waiting for 0 alone would
  // succeed before the request was sent.
  ASSERT_TRUE(until([] { return in_state(3); }));
  ASSERT_TRUE(until([] { return in_state(0); }));
  EXPECT_TRUE(toast_shown("Login failed. Could not communicate with Tandry."));
  ASSERT_TRUE(file_exists(kTandryLoginFailLog));
  const double f = file_text_open_read(kTandryLoginFailLog);
  // The first line of the log is the content type of the refused answer, which tells what kind of
  // page came back instead of JSON.
  EXPECT_EQ(file_text_read_string(f), "text/plain");
  file_text_close(f);
}

// --- The platform logins ----------------------------------------------------------------------

struct PlatformCase {
  // Also the key into the table of expected lines, so a new case needs an entry there under the
  // same name; at() throws without one.
  const char* name;
  // The number of the login method. The cases use 2 for Google Play, 3 for Steam, 4 for Nintendo,
  // 6 for Apple and 7 for Xbox.
  double method;
  std::function<void()> prepare;           // the platform's stand-in, before the press
  std::function<void()> platform_answers;  // what the platform answers while the menu waits
  std::string path;                        // the login request, "" for none
  // Sent for the path without its query, and not used when path is empty.
  Reply reply;
  std::string outcome;  // "signed in", "new account", or the toast of the failure
};

// The menu's lines of a platform attempt among the messages, with repeats in a row written once.
std::vector<std::string> platform_attempt_lines(const std::vector<std::string>& lines) {
  // The entry of four blanks catches the service's answers, which are written as five blanks, the
  // status and the body. The verdict "   Login data refused" has three blanks and needs its own
  // entry.
  static const char* const kOwn[] = {"This should not happen!",
                                     "Retrieved steam",
                                     "Still waiting for",
                                     "Logging in",
                                     "Google Sign In login",
                                     "Successfully logged in to",
                                     "Siwa login",
                                     "Obtained a",
                                     "Requesting to Tandry",
                                     "Completed waiting for",
                                     "    ",
                                     "Got a 202",
                                     "Attempting to finalize",
                                     "  Login success!",
                                     "  Login failed",
                                     "   Login data refused",
                                     "Tandry users:",
                                     "Login menu handling",
                                     "Resetting tandry login menu."};
  std::vector<std::string> out;
  for (const std::string& m : skirmada::testing::echo_messages(lines)) {
    for (const char* own : kOwn) {
      if (m.starts_with(own)) {
        // A wait writes its line in each step, so the number of repeats depends on timing. Keeping
        // one of them makes the list the same on a slow and a fast machine.
        if (out.empty() || out.back() != m) out.push_back(m);
        break;
      }
    }
  }
  return out;
}

// Runs one attempt per case with the same steps: prepare the platform, open the menu, begin the
// login, let the platform answer, then compare the outcome, the log lines and the login requests.
// The cases cover the platform's own failures, which send no request, and the service's answers,
// which follow a request.
TEST_F(SignInMenu, PlatformLoginsSendTheirCredentialAndHandleEveryAnswer) {
  const Reply ok = {200, kJson, R"({"data":{"userId":"p1","token":"ptok-1","usertype":"player"}})"};
  // A 202 means that the platform account is unknown to the service. Its Location is the address
  // that would create the account, and the menu keeps it for the prompt.
  const Reply created = {202,
                         {{"Content-Type", "application/json"}, {"Location", "/login/app/new?k=9"}},
                         R"({"data":{}})"};
  const std::string fail = ": Login failed. Could not communicate with Tandry.";
  // Gives back a function to run later, so the arguments are captured by value. The ticket counts
  // as requested through its handle; whether it has been answered and which bytes it holds are set
  // apart, which allows both a missing answer and an answer with no bytes.
  auto steam = [](bool answered, std::vector<uint8_t> bytes) {
    return [answered, bytes] {
      platform_set_os_type(kWindowsOs);
      SteamStandIn s;
      s.initialised = true;
      s.ticket_handle = 5;
      s.ticket_bytes = bytes;
      s.ticket_answered = answered;
      steam_layer_stand_in(s);
      // The Steam controller is not destroyed after a case as the Google and Apple ones are, so a
      // second one must not be created.
      if (!instance_exists(o_steam_controller_object())) {
        instance_create_depth(0, 0, 0, o_steam_controller_object());
      }
    };
  };
  // Writes the result into the controller, as the platform would after its sign-in. It runs as
  // platform_answers, when the menu is already waiting.
  auto google = [](bool success, const char* token) {
    return [success, token] {
      with<o_google_controller>(o_google_controller_object(), [&](o_google_controller& g) {
        g.google_sign_in_result_available = true;
        g.google_sign_in_success = success;
        g.google_sign_in_token = token;
        return true;
      });
    };
  };
  auto make_google = [] { instance_create_depth(0, 0, 0, o_google_controller_object()); };
  auto make_apple = [] { instance_create_depth(0, 0, 0, o_apple_controller_object()); };
  // State 100 is used for a finished sign-in and 103 for a failed one; the token is read after
  // success.
  auto apple = [](double state, const char* token) {
    return [state, token] {
      with<o_apple_controller>(o_apple_controller_object(), [&](o_apple_controller& a) {
        a.siwa_state = state;
        a.siwa_token = token;
        return true;
      });
    };
  };
  // The service's answers are written under the HTTP tag.
  const Value http_tag_was = tracelet_tag_enabled("http");
  tracelet_tag_set_enabled("http", true);
  // The paths show the encoding of each credential. The Steam bytes ab, 01 and ff become "ab01ff",
  // two hex digits per byte, so the zero of 01 is kept. The Google token "g.t/k+=" becomes
  // "g.t%2Fk%2B%3D", with the dot left alone. Cases with an empty path must send no login request.
  // The 202 cases need a Location on the same host and a "data" entry; a missing or foreign
  // Location gives code 23, missing data gives code 24.
  const std::vector<PlatformCase> cases = {
      {"steam", 3, steam(true, {0xab, 0x01, 0xff}), nullptr, "/login/app/steam?ticket=ab01ff", ok,
       "signed in"},
      {"steam without an answer", 3, steam(false, {0xab}), nullptr, "", {}, "Code 7" + fail},
      {"steam with a failed ticket",
       3,
       steam(true, {}),
       nullptr,
       "",
       {},
       "Could not retrieve Steam session data. Try rebooting the game!"},
      {"google play", 2, make_google, google(true, "g.t/k+="),
       "/login/app/google?auth=g.t%2Fk%2B%3D", created, "new account"},
      {"google play failed", 2, make_google, google(false, ""), "", {}, "Code 8" + fail},
      {"google play timed out", 2, make_google, nullptr, "", {}, "Code 9" + fail},
      {"apple", 6, make_apple, apple(100, "ap.tok"), "/login/app/apple?auth=ap.tok", ok,
       "signed in"},
      {"apple failed", 6, make_apple, apple(103, ""), "", {}, "Code 10" + fail},
      {"apple timed out", 6, make_apple, nullptr, "", {}, "Code 11" + fail},
      {"xbox", 7,
       [] {
         // Not asked to pick an account, the login goes straight on with the main Xbox id. What is
         // sent is the MD5 of the id's text, not the id.
         TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = false;
         XBOX_MAIN_ID = 2533274;
       },
       nullptr, "/login/app/xbox?auth=" + md5_string_utf8("2533274"), ok, "signed in"},
      // Off the Switch its extension answers no authorisation; the Switch shows no code.
      {"nintendo without two parts",
       4,
       [] { PLATFORM_TEST_MODE = 6; },
       nullptr,
       "",
       {},
       "Login failed. Could not communicate with Tandry."},
      {"a 202 without location",
       2,
       make_google,
       google(true, "t"),
       "/login/app/google?auth=t",
       {202, kJson, R"({"data":{}})"},
       "Code 23" + fail},
      {"a 202 to another host",
       2,
       make_google,
       google(true, "t"),
       "/login/app/google?auth=t",
       {202,
        {{"Content-Type", "application/json"}, {"Location", "//evil.example/x"}},
        R"({"data":{}})"},
       "Code 23" + fail},
      {"a 202 without data",
       2,
       make_google,
       google(true, "t"),
       "/login/app/google?auth=t",
       {202, {{"Content-Type", "application/json"}, {"Location", "/n"}}, "{}"},
       "Code 24" + fail},
      {"a 200 without token",
       2,
       make_google,
       google(true, "t"),
       "/login/app/google?auth=t",
       {200, kJson, R"({"data":{"userId":"p1"}})"},
       "Code 25" + fail},
      {"a 200 with a bad token",
       2,
       make_google,
       google(true, "t"),
       "/login/app/google?auth=t",
       {200, kJson, "{\"data\":{\"userId\":\"p1\",\"token\":\"a\\nb\"}}"},
       "Code 25" + fail},
      {"a 500",
       2,
       make_google,
       google(true, "t"),
       "/login/app/google?auth=t",
       {500, kJson, "{}"},
       "Code 26" + fail},
  };
  // The menu's lines of each attempt, each once in a row (a wait writes its line every step): the
  // platform's own sign-in, the request, the answer under the HTTP tag without its token, and
  // the login's verdict.
  using Lines = std::vector<std::string>;
  // Puts lists of lines one after another, so that the parts shared by many cases are written once
  // and a changed message is corrected in one place.
  const auto join = [](std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  };
  const Lines reset = {"Resetting tandry login menu."};
  // The token is masked in both places it could show: as "<redacted>" in the service's answer and
  // as "<hidden>" in the users' record.
  const Lines signed_in = {
      "Completed waiting for oauth_waiting",
      R"(     200 {"data":{"userId":"p1","token":"<redacted>","usertype":"player"}})",
      "Attempting to finalize Tandry login.", "  Login success!",
      R"(Tandry users: {"p1":{"token":"<hidden>","usertype":"player","alias":"","userId":"p1"}})"};
  const Lines google_waits = {"Logging in through Google Play Games Service",
                              "Still waiting for Google Sign In to resolve."};
  // The lines of a Google login up to the service's answer. The cases that differ in the answer
  // alone start with these and add their own ending.
  const Lines google_sends =
      join({google_waits,
            {"Successfully logged in to Google Sign In", "Obtained a Google Sign In token.",
             "Requesting to Tandry for Google Sign In.", "Completed waiting for oauth_waiting"}});
  const Lines apple_waits = {"Logging in through Sign In with Apple",
                             "Still waiting for Siwa to resolve."};
  // The lines also fix the order of the checks. A Steam ticket without bytes still writes
  // "Retrieved" before the reset, and a 202 writes "new account" before its Location and data are
  // looked at, so the refused ones have that line too.
  const std::map<std::string, Lines> lines_of = {
      {"steam", join({{"Retrieved steam session token. Proceed!"}, signed_in})},
      {"steam without an answer", join({{"Still waiting for steam session token"}, reset})},
      {"steam with a failed ticket", join({{"Retrieved steam session token. Proceed!"}, reset})},
      {"google play",
       join({google_sends, {R"(     202 {"data":{}})", "Got a 202. This is a new account!"}})},
      {"google play failed", join({google_waits, {"Google Sign In login failed."}, reset})},
      {"google play timed out", join({google_waits, {"Google Sign In login timed out."}, reset})},
      {"apple", join({apple_waits,
                      {"Successfully logged in to Siwa", "Obtained a Sign In with Apple token.",
                       "Requesting to Tandry for SIWA login."},
                      signed_in})},
      {"apple failed", join({apple_waits, {"Siwa login failed."}, reset})},
      {"apple timed out", join({apple_waits, {"Siwa login timed out."}, reset})},
      // Not asked to pick an account: no wait for the console's sign-in.
      {"xbox", signed_in},
      {"nintendo without two parts", reset},
      {"a 202 without location",
       join({google_sends,
             {R"(     202 {"data":{}})", "Got a 202. This is a new account!"},
             reset})},
      {"a 202 to another host",
       join({google_sends,
             {R"(     202 {"data":{}})", "Got a 202. This is a new account!"},
             reset})},
      {"a 202 without data",
       join({google_sends, {"     202 {}", "Got a 202. This is a new account!"}, reset})},
      {"a 200 without token",
       join({google_sends,
             {R"(     200 {"data":{"userId":"p1"}})", "Attempting to finalize Tandry login.",
              "  Login failed -- missing auth token and/or user type."},
             reset})},
      {"a 200 with a bad token",
       join({google_sends,
             {R"(     200 {"data":{"userId":"p1","token":"<redacted>"}})",
              "Attempting to finalize Tandry login.", "   Login data refused: malformed token."},
             reset})},
      {"a 500", join({google_sends, {"     500 {}"}, reset})},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.prepare) c.prepare();
    if (!c.path.empty()) {
      // The route is registered without the query, while the full path with the query is compared
      // at the end of the case.
      service_->answer_route("GET", c.path.substr(0, c.path.find('?')), c.reply);
    }
    // The service keeps the requests of earlier cases, so the position is noted and just the later
    // ones are compared.
    const size_t seen_before = service_->seen().size();
    o_tandry_login_menu* m = open_menu();
    ASSERT_NE(m, nullptr);
    skirmada::testing::toasts_clear();
    lines_.clear();
    m->do_attempt_login_begin(c.method);
    // Gives the menu time to enter its wait, so that the platform's answer arrives during the wait
    // as it does for a player.
    game_frames(3);
    if (c.platform_answers) c.platform_answers();
    if (c.outcome == "signed in") {
      ASSERT_TRUE(until([] { return !instance_exists(o_tandry_login_menu_object()); }));
      EXPECT_EQ(TANDRY_TARGET_USER, Value("p1"));
      // The token is in the users' record by now, but must not have reached the log, not even
      // through the HTTP tag.
      EXPECT_FALSE(logged_anywhere("ptok-1"));
    } else if (c.outcome == "new account") {
      ASSERT_TRUE(until([] { return in_state(6); }));
      EXPECT_EQ(m->new_account_url, Value("/login/app/new?k=9"));
      EXPECT_TRUE(logged_anywhere("Got a 202. This is a new account!"));
    } else if (c.outcome == "offline") {
      // The offline notice, and the reset one step later.
      game_frames(3);
      ASSERT_NE(menu(), nullptr);
      EXPECT_TRUE(logged_anywhere("Resetting tandry login menu."));
    } else {
      ASSERT_TRUE(until([&c] { return toast_shown(c.outcome); })) << c.outcome;
      // The reset may follow the toast by a frame, so the state and the method are read two frames
      // later.
      game_frames(2);
      ASSERT_NE(menu(), nullptr);
      EXPECT_EQ(menu()->ui_state, Value(0));
      EXPECT_EQ(menu()->login_method, Value(-1));
    }
    EXPECT_EQ(platform_attempt_lines(lines_), lines_of.at(c.name));
    std::vector<std::string> sent;
    const auto seen = service_->seen();
    for (size_t i = seen_before; i < seen.size(); ++i) {
      if (seen[i].path.rfind("/login/app/", 0) == 0) sent.push_back(seen[i].path);
    }
    // An empty path stands for an empty list: a platform failure must end the attempt before the
    // service is asked.
    EXPECT_EQ(sent, c.path.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.path});
    // Clear the stand-ins for the next case.
    instance_destroy(o_tandry_login_menu_object());
    instance_destroy(o_google_controller_object());
    instance_destroy(o_apple_controller_object());
    steam_layer_stand_in(std::nullopt);
    switch_openid_stand_in(std::nullopt);
    SWITCH_CAN_USE_INTERNET = true;
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    // The recorded user is forgotten so that the next case starts signed out and gets the sign-in
    // menu again. Going to the saves screen lets the next open_menu enter the account room afresh.
    TANDRY_TARGET_USER = TANDRY_CURRENT_USER;
    tandry_users_clear();
    room_goto(room_saves_manager());
    game_frames(2);
  }
  tracelet_tag_set_enabled("http", http_tag_was);
}

// On the console the login may have to wait until the player has picked an account. If the picked
// user is the one in use, the login goes on in the menu; if it is another one, the menu hands over
// to the user transition and leaves the Xbox login pending.
TEST_F(SignInMenu, TheXboxLoginWaitsForTheConsoleUserAndHandsAnIdentityChangeOn) {
  constexpr double kXboxOneOs = 15;
  const Reply ok = {200, kJson, R"({"data":{"userId":"x1","token":"xt","usertype":"player"}})"};
  service_->answer_route("GET", "/login/app/xbox", ok);
  platform_set_os_type(kXboxOneOs);
  XBOX_MAIN_ID = 900;
  // The current and the target user are the same here, so the first half has no change of
  // identity.
  DEVICE_CURRENT_USER = 900;
  DEVICE_TARGET_USER = 900;
  TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = true;
  xbox_identity_check(true);
  // The login's own lines, without the service's answers (logged under the HTTP tag).
  tracelet_tag_set_enabled("http", false);
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  lines_.clear();
  m->do_attempt_login_begin(7);
  game_frames(10);
  EXPECT_EQ(m->ui_state, Value(8));  // asked to pick: waits while the identity is checked
  EXPECT_TRUE(static_cast<bool>(TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT));
  // Ending the check is what lets the login go on; nothing else is changed between the wait and
  // the request.
  xbox_identity_check(false);
  ASSERT_TRUE(until([] { return !instance_exists(o_tandry_login_menu_object()); }));
  EXPECT_EQ(requests("/login/app/xbox"),
            (std::vector<std::string>{"GET /login/app/xbox?auth=" + md5_string_utf8("900")}));
  EXPECT_EQ(TANDRY_TARGET_USER, Value("x1"));
  // The wait's line every step it waits, then the answer's lines.
  EXPECT_EQ(platform_attempt_lines(lines_),
            (std::vector<std::string>{
                "Logging in to Tandry with Xbox account", "Attempting to finalize Tandry login.",
                "  Login success!",
                R"(Tandry users: {"x1":{"token":"<hidden>","usertype":"player","alias":"",)"
                R"("userId":"x1"}})"}));
  // Another console user than the one in use: the user transition, with the Xbox login pending.
  TANDRY_TARGET_USER = TANDRY_CURRENT_USER;
  tandry_users_clear();
  room_goto(room_saves_manager());
  game_frames(2);
  m = open_menu();
  ASSERT_NE(m, nullptr);
  // The target 901 now differs from the current user 900, which the login takes as a change of
  // identity.
  DEVICE_TARGET_USER = 901;
  lines_.clear();
  m->do_attempt_login_begin(7);
  ASSERT_TRUE(until([] { return room() == room_user_transition(); }));
  EXPECT_EQ(platform_attempt_lines(lines_),
            (std::vector<std::string>{"Logging in to Tandry with Xbox account",
                                      "Login menu handling xbox identity change"}));
  // The method survives the room change in this global, so the login can go on for the new console
  // user. The test clears it afterwards, or the next menu would start a login by itself.
  EXPECT_EQ(TANDRY_AUTO_LOGIN_METHOD, Value(7));
  EXPECT_TRUE(logged_anywhere("Login menu handling xbox identity change"));
  tandry_clear_auto_login_method();
}

TEST_F(SignInMenu, AnAutomaticLoginStartsOnceAndOddStatesEndTheMenu) {
  // Set before the menu opens, since the menu takes it from the global and goes to the e-mail
  // screen without a press.
  TANDRY_AUTO_LOGIN_METHOD = 0;
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(until([] { return in_state(2); }));
  // The value is used up at once. If it stayed, going back to the chooser would start the same
  // login again.
  EXPECT_EQ(TANDRY_AUTO_LOGIN_METHOD, Value(-1));
  EXPECT_TRUE(tandry_login_perform_back_action());  // back to the chooser; nothing restarts
  game_frames(5);
  EXPECT_EQ(m->ui_state, Value(0));
  EXPECT_EQ(m->login_method, Value(-1));
  // The Steam ticket wait off a Steam system: code 6 (the Switch shows no code).
  platform_set_os_type(21);
  skirmada::testing::toasts_clear();
  m->login_method = 3;
  tandry_login_menu_set_ui_state(10);
  game_frames(1);
  EXPECT_TRUE(toast_shown("Login failed. Could not communicate with Tandry."));
  EXPECT_TRUE(logged_anywhere("This should not happen!"));
  EXPECT_EQ(m->ui_state, Value(0));
  platform_set_os_type(undefined);
  // Credentials refused while a user is signed in: the user transition.
  sign_in_fixture_user();
  // Stands in for the service refusing the stored credentials. With a user signed in the menu does
  // not ask again itself but leaves through the user transition.
  TANDRY_LOST_CREDENTIALS = true;
  game_frames(1);
  EXPECT_TRUE(toast_shown("Your Tandry login credentials have expired. Please log back in."));
  ASSERT_TRUE(until([] { return room() == room_user_transition(); }));
  // Cleared while the transition is running, so that the expired login is not reported a second
  // time.
  TANDRY_LOST_CREDENTIALS = false;
  ASSERT_TRUE(until([] { return room() != room_user_transition(); }));
  // A state outside 0 to 10 ends the menu.
  tandry_users_clear();
  TANDRY_CURRENT_USER = "";
  TANDRY_TARGET_USER = "";
  m = open_menu();
  ASSERT_NE(m, nullptr);
  m->ui_state = 11;
  game_frames(1);
  EXPECT_FALSE(instance_exists(o_tandry_login_menu_object()));
}

// On the developer server the menu asks for that server's credentials in a dialog when it is
// created. Just the answer with the dialog's own id is taken, and it is kept as Base64.
TEST_F(SignInMenu, TheDeveloperServerCredentialsAreAskedForAndKeptEncoded) {
  const Value server = TANDRY_SERVER;
  const bool headless = vantor_headless;
  TANDRY_SERVER = 0;
  TANDRY_DEV_SERVER_TOKEN = "";
  // The dialog is not asked for in a headless run, so the flag is off while the menu is created
  // and goes back right after.
  vantor_headless = false;
  o_tandry_login_menu* m = open_menu();
  vantor_headless = headless;
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->dev_token_query_id, Value(-1));
  async_post(m->id.value(), AsyncKind::Dialog,
             struct_create({{"id", Value(42424242)}, {"status", true}, {"result", "x:y"}}));
  game_frames(1);
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(""));  // another dialog's answer
  // The answer carries the id the menu remembered, so "dev:pw" is taken and stored encoded.
  async_post(
      m->id.value(), AsyncKind::Dialog,
      struct_create({{"id", m->dev_token_query_id}, {"status", true}, {"result", "dev:pw"}}));
  game_frames(1);
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(base64_encode("dev:pw")));
  TANDRY_DEV_SERVER_TOKEN = "";
  TANDRY_SERVER = server;
}

// A failed login clears the developer token, so the next attempt has to get it again: from the
// stored staff credentials when there are any, otherwise through a new dialog. Without this the
// second attempt would reach the server with no credentials.
TEST_F(SignInMenu, AnAttemptAfterAFailureTakesTheDeveloperServerCredentialsAgain) {
  const Value server = TANDRY_SERVER;
  const bool headless = vantor_headless;
  TANDRY_SERVER = 0;
  TANDRY_DEV_SERVER_TOKEN = "";
  const std::string token = base64_encode("dev:pw");
  // The name "dev" and the credential "pw" are joined as "dev:pw" and encoded, which gives the
  // same text as token above.
  tandry_staff_credentials_store(
      R"({"tandry_dev_server_user_name":"dev","tandry_dev_server_cred":"pw"})");
  service_->answer_route("POST", "/api/auth/nonces", {200, kJson, R"({"data":"d1"})"});
  // The poll always fails, so each attempt ends in a reset that clears the token.
  service_->answer_route("DELETE", "/api/auth/nonces/d1", {500, kJson, "{}"});
  // The credentials are taken when a step or the menu's creation runs as a windowed game does.
  const auto windowed = [&](const std::function<void()>& f) {
    vantor_headless = false;
    f();
    vantor_headless = headless;
  };
  o_tandry_login_menu* m = nullptr;
  windowed([&] { m = open_menu(); });
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(token));
  // Two attempts, each failing at its poll: each one's nonce request carries the credentials.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    // Choosing the method and the step after it run as in a windowed game, which is where the
    // second attempt takes the credentials again. The rest of the attempt runs headless.
    windowed([&] {
      m->do_set_login_method(0);
      game_frame();
    });
    ASSERT_TRUE(until([] { return in_state(2); }));
    m->do_submit_email_address_for_login("dev@example.net");
    ASSERT_TRUE(until([] { return in_state(4); }));
    ASSERT_TRUE(until([] { return in_state(0); }));
    EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(""));
  }
  std::vector<std::string> sent;
  for (const auto& s : service_->seen()) {
    // The path must match exactly, because the polls start with the same text and would add
    // entries to the list.
    if (s.path != "/api/auth/nonces") continue;
    auto h = s.headers.find("server-credentials");
    sent.push_back(h == s.headers.end() ? "none" : h->second);
  }
  EXPECT_EQ(sent, (std::vector<std::string>{token, token}));
  instance_destroy(o_tandry_login_menu_object());
  game_frames(2);

  // Without the staff credentials a dialog asks; once it was answered (here cancelled) the next
  // attempt asks again.
  credential_store_remove(kStaffCredentialsEntry);
  windowed([&] { m = open_menu(); });
  ASSERT_NE(m, nullptr);
  const Value first = m->dev_token_query_id;
  ASSERT_NE(first, Value(-1));
  // A status of false is a cancelled dialog: no token is stored, but the question counts as
  // answered.
  async_post(m->id.value(), AsyncKind::Dialog,
             struct_create({{"id", first}, {"status", false}, {"result", ""}}));
  game_frames(1);
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(""));
  windowed([&] {
    m->do_set_login_method(0);
    game_frame();
  });
  EXPECT_NE(m->dev_token_query_id, Value(-1));
  // A new id shows that a second dialog was opened, and not that the old one was still remembered.
  EXPECT_NE(m->dev_token_query_id, first);
  TANDRY_DEV_SERVER_TOKEN = "";
  TANDRY_SERVER = server;
}

// The prompt after a 202 offers two ways: create the account, which sends the address from the
// 202, or link an existing one, which can be left again without losing the prompt. The state is
// set by hand, so no platform login is needed.
TEST_F(SignInMenu, TheNewAccountPromptCreatesTheAccountOrGoesToLinkingAndBack) {
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  m->login_method = 3;
  m->new_account_url = "/login/app/new?k=3";
  // A made-up request id. It must still be 77 after the visit to the linking screen and must have
  // changed once the account is created.
  m->login_http_id = 77;
  tandry_login_menu_set_ui_state(6);
  auto parts = body_parts();
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(text_of(parts[0]),
            "You are about to create a Tandry account, which will allow you to back up your save "
            "in the Tandry cloud and move it between devices.");
  // The second part holds the two buttons, "create" at 0 and "link" at 1.
  const Value buttons = tl_get_cells(Value(parts[1]));
  ASSERT_EQ(array_length(buttons), 2u);
  // Link: the account-linking screen, the sign-in request kept.
  ASSERT_TRUE(tl_button_execute(buttons.at(1)["id"]));
  EXPECT_EQ(m->ui_state, Value(5));
  EXPECT_EQ(m->login_http_id, Value(77));
  // Back from linking before any attempt: the prompt again; twice in a row builds one prompt.
  EXPECT_TRUE(tandry_login_perform_back_action());
  EXPECT_EQ(m->ui_state, Value(6));
  // Entering the same state twice must replace the screen and not add a second one.
  tandry_login_menu_set_ui_state(6);
  EXPECT_EQ(named("New Account UI").size(), 1u);
  // Create: the new address as the login request, the waiting block.
  service_->answer_route("GET", "/login/app/new",
                         {200, kJson, R"({"data":{"userId":"n1","token":"nt","usertype":"x"}})"});
  // The parts are read again because the prompt was rebuilt, and the ids in parts and buttons
  // belong to the earlier frames.
  const Value create = tl_get_cells(Value(body_parts()[1])).at(0)["id"];
  ASSERT_TRUE(tl_button_execute(create));
  EXPECT_EQ(m->ui_state, Value(7));
  EXPECT_NE(m->login_http_id, Value(77));
  EXPECT_EQ(text_of(body_parts()[0]), "Validating credentials...");
  ASSERT_TRUE(until([] { return !instance_exists(o_tandry_login_menu_object()); }));
  // The request is new_account_url as it stood, query included.
  EXPECT_EQ(requests("/login/app/new"), (std::vector<std::string>{"GET /login/app/new?k=3"}));
  EXPECT_EQ(TANDRY_TARGET_USER, Value("n1"));
}

// The player's claim to have linked the accounts is remembered in attempted_link. If the service
// still answers 202 after that, the menu shows the linking screen with a hint in place of the
// prompt for a new account.
TEST_F(SignInMenu, AfterTheLinkIsReportedDoneTheNextNewAccountAnswerShowsTheRetry) {
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  m->login_method = 3;
  tandry_login_menu_set_ui_state(5);
  const auto parts = body_parts();
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(text_of(parts[0]).rfind("To connect to your existing Tandry account, visit ", 0), 0u);
  const std::string linked = button_showing("I have linked my accounts!");
  ASSERT_FALSE(linked.empty());
  ASSERT_TRUE(tl_button_execute(Value(linked)));
  // The button goes back to the chooser and does not retry the login; the player has to choose the
  // method again.
  EXPECT_EQ(m->ui_state, Value(0));
  EXPECT_TRUE(static_cast<bool>(m->attempted_link));
  game_frames(5);
  EXPECT_EQ(m->login_method, Value(-1));  // nothing restarts by itself
  // The platform sign-in answered 202 again: the linking screen with the retry text.
  service_->answer_route(
      "GET", "/login/app/google",
      {202, {{"Content-Type", "application/json"}, {"Location", "/n2"}}, R"({"data":{}})"});
  m->login_method = 2;
  // The request is made by hand and its id given to the menu, whose state 7 waits for the answer
  // to that id.
  m->login_http_id = tandry_http_request("/login/app/google?auth=t");
  tandry_login_menu_set_ui_state(7);
  // State 5 and not 6, although the answer is the same kind of 202 that opens the prompt:
  // attempted_link makes the difference.
  ASSERT_TRUE(until([] { return in_state(5); }));
  EXPECT_EQ(text_of(body_parts()[0]),
            "Whoops! It looks like you haven't linked your accounts yet.");
  EXPECT_EQ(m->new_account_url, Value("/n2"));
  EXPECT_TRUE(tandry_login_perform_back_action());  // back after an attempt: a reset
  EXPECT_EQ(m->ui_state, Value(0));
  // The reset forgets the attempt, so a later 202 would be treated as a first one.
  EXPECT_FALSE(static_cast<bool>(m->attempted_link));
}

// --- The login answer -------------------------------------------------------------------------

TEST_F(SignInMenu, TheLoginAnswerIsCheckedBeforeAnythingIsRecorded) {
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  tandry_user_set_info("q1", "qlidx", "old");
  // One login answer and what it must leave behind. A missing "usertype" is filled in as
  // "authenticated", while an empty one refuses the login. A "qlidx" of 7 is stored as "7", and
  // without one the old value stays. The refused rows have no usertype or qlidx to compare, so
  // theirs are null.
  struct Case {
    const char* json;
    bool accepted;
    const char* usertype;
    const char* qlidx;
    // The alias is cached apart from the login: with a valid user id and a proper alias it is kept
    // even if the token is missing or refused. An alias with control characters is not cached, but
    // does not stop the login.
    bool alias_cached;
  } cases[] = {
      {R"({"userId":"q1","token":"t1","usertype":"player","alias":"Q","qlidx":7})", true, "player",
       "7", true},
      {R"({"userId":"q1","token":"t2"})", true, "authenticated", "old", false},
      {R"({"userId":"q1","alias":"NoToken"})", false, nullptr, nullptr, true},
      {R"({"token":"t3"})", false, nullptr, nullptr, false},
      {R"({"userId":null,"token":"t3"})", false, nullptr, nullptr, false},
      {R"({"userId":"../q1","token":"t3"})", false, nullptr, nullptr, false},
      {R"({"userId":"q1","token":["t"],"alias":"A"})", false, nullptr, nullptr, true},
      {R"({"userId":"q1","token":"t\u0001x","alias":"A"})", false, nullptr, nullptr, true},
      // An alias that is no display name is left out; the login stands.
      {R"({"userId":"q1","token":"t5","alias":"bad\u0007"})", true, "authenticated", "old", false},
      {R"({"userId":"q1","token":"t6","alias":"A\tB"})", true, "authenticated", "old", false},
      {R"({"userId":"q1","token":"t4","usertype":"","alias":"E"})", false, nullptr, nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Each case starts from the same state, so no earlier row can help a later one. The "qlidx" is
    // recorded again because clearing the users removed it.
    tandry_users_clear();
    tandry_user_set_info("q1", "qlidx", "old");
    tandry_alias_clear_cache();
    TANDRY_TARGET_USER = "";
    // The flag and the probe timestamp are set so that a success can be seen clearing both, and a
    // refusal can be seen leaving the timestamp in place.
    TANDRY_LOST_CREDENTIALS = true;
    tandry_timestamp_record("probe_cooldown");
    m->login_succeeded = false;
    const bool accepted = m->do_attempt_final_login(json_parse(c.json));
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(static_cast<bool>(m->login_succeeded), c.accepted);
    EXPECT_EQ(tandry_alias_exists_in_cache("q1", "tandry"), c.alias_cached);
    if (c.accepted) {
      EXPECT_EQ(TANDRY_TARGET_USER, Value("q1"));
      EXPECT_EQ(tandry_user_get_info("q1", "usertype"), Value(c.usertype));
      EXPECT_EQ(tandry_user_get_info("q1", "qlidx"), Value(c.qlidx));
      EXPECT_FALSE(static_cast<bool>(TANDRY_LOST_CREDENTIALS));
      EXPECT_FALSE(tandry_timestamp_exists("probe_cooldown"));
    } else {
      // A refused answer must leave no trace of a user: no target and no token.
      EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
      EXPECT_EQ(tandry_user_get_info("q1", "token"), Value(""));
      EXPECT_TRUE(tandry_timestamp_exists("probe_cooldown"));
    }
  }
  EXPECT_FALSE(m->do_attempt_final_login(undefined));
  EXPECT_TRUE(logged_anywhere("   Missing data. Can't log in."));
  EXPECT_TRUE(logged_anywhere("   Missing userID. Can't log in."));
  EXPECT_TRUE(logged_anywhere("  Login failed -- missing auth token and/or user type."));
  // The quotes make the search look for the token as it would stand in logged JSON, so a chance
  // "t1" inside another word does not count.
  EXPECT_FALSE(logged_anywhere("\"t1\""));
}

// The login answer's lines: the opening line, then one verdict; the users' records follow a
// success, without their tokens.
TEST_F(SignInMenu, TheLoginAnswerWritesOneVerdictAfterItsOpeningLine) {
  o_tandry_login_menu* m = open_menu();
  ASSERT_NE(m, nullptr);
  const std::string opening = "Attempting to finalize Tandry login.";
  struct Case {
    // The same table holds the case without any data, passed on below as undefined.
    const char* json;  // nullptr: no data
    std::vector<std::string> verdict;
  };
  const Case cases[] = {
      {nullptr, {"   Missing data. Can't log in."}},
      {R"({"token":"t3"})", {"   Missing userID. Can't log in."}},
      {R"({"userId":null,"token":"t3"})", {"   Missing userID. Can't log in."}},
      {R"({"userId":"q1","alias":"NoToken"})",
       {"  Login failed -- missing auth token and/or user type."}},
      {R"({"userId":"q1","token":"t4","usertype":""})",
       {"  Login failed -- missing auth token and/or user type."}},
      {R"({"userId":"q1","token":"tok-77"})",
       {"  Login success!",
        R"(Tandry users: {"q1":{"token":"<hidden>","usertype":"authenticated","alias":"",)"
        R"("userId":"q1"}})"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json ? c.json : "no data");
    tandry_users_clear();
    lines_.clear();
    m->do_attempt_final_login(c.json ? json_parse(c.json) : undefined);
    std::vector<std::string> expected = {opening};
    expected.insert(expected.end(), c.verdict.begin(), c.verdict.end());
    // The comparison is exact, so a refusal with two verdicts, or with a users' record after it,
    // would fail.
    EXPECT_EQ(nonce_login_lines(lines_), expected);
    EXPECT_FALSE(logged_anywhere("tok-77"));
  }
}

// --- Back, the developer column, the account room ---------------------------------------------

TEST_F(SignInMenu, TheBackActionStepsTheMenuBackByState) {
  // A menu position, the flags that change the way back, and the state expected after it. In the
  // chooser the target decides: with nobody targeted the guest question opens and the menu stays,
  // with "u5" targeted the menu ends. From linking, the way leads to the prompt (6) before an
  // attempt and to the chooser (0) after one.
  struct Case {
    const char* name;
    double state;
    bool attempted_link, jumped;
    const char* target;
    double state_after;  // -1: the menu is gone
    bool guest_dialog;
  } cases[] = {
      {"chooser, nobody targeted", 0, false, false, "", 0, true},
      {"chooser, a user targeted", 0, false, false, "u5", -1, false},
      {"e-mail entry", 2, false, false, "", 0, false},
      {"linking before an attempt", 5, false, false, "", 6, false},
      {"linking after an attempt", 5, true, false, "", 0, false},
      {"new account", 6, false, false, "", 0, false},
      {"after a jump", 6, false, true, "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    o_tandry_login_menu* m = open_menu();
    ASSERT_NE(m, nullptr);
    // The state is written directly and not through tandry_login_menu_set_ui_state, since the back
    // action is tested on the fields and no frame runs before it.
    m->ui_state = c.state;
    m->attempted_link = c.attempted_link;
    m->jumped_to_interface = c.jumped;
    TANDRY_TARGET_USER = c.target;
    EXPECT_TRUE(tandry_login_perform_back_action());
    // Checked for all the cases, so a question that opens from a state other than the chooser
    // would be noticed as well.
    EXPECT_EQ(tandry_confirmation_exists(), c.guest_dialog);
    if (c.state_after < 0) {
      EXPECT_FALSE(instance_exists(o_tandry_login_menu_object()));
    } else {
      ASSERT_NE(menu(), nullptr);
      EXPECT_EQ(menu()->ui_state, Value(c.state_after));
    }
    if (c.guest_dialog) {
      // "Continue offline" ends the menu and the dialog; the room then goes back to the saves.
      const std::string offline = skirmada::testing::service_dialog_button_id(0);
      ASSERT_TRUE(tl_button_execute(Value(offline)));
      EXPECT_FALSE(instance_exists(o_tandry_login_menu_object()));
      EXPECT_FALSE(tandry_confirmation_exists());
      ASSERT_TRUE(until([] { return room() == room_saves_manager(); }));
    }
    // Undoes the case's target, and closes what may still be open, so that the next open_menu
    // starts from the saves screen.
    TANDRY_TARGET_USER = TANDRY_CURRENT_USER;
    instance_destroy(o_tandry_login_menu_object());
    skd_confirmation_dismiss();
    room_goto(room_saves_manager());
    game_frames(2);
  }
}

// The column lets developers and staff open a screen of the menu directly. It is built when the
// menu is created, is active in the chooser alone, and its jumps are marked so that going back
// resets the menu.
TEST_F(SignInMenu, TheJumpToColumnIsForDevelopersAndStaffAndShowsOnTheChooserOnly) {
  ASSERT_NE(open_menu(), nullptr);
  EXPECT_FALSE(tl_exists("jump_to_interface_container"));  // shipped build, not staff
  instance_destroy(o_tandry_login_menu_object());
  game_frames(2);
  // From here on the build counts as a developer's, which is what makes the column appear for the
  // next menu.
  dev_config_stand_in(true);
  const Value server = TANDRY_SERVER;
  TANDRY_SERVER = 1;  // not the developer server: no credentials dialog
  o_tandry_login_menu* m = open_menu();
  TANDRY_SERVER = server;
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(tl_exists("jump_to_interface_container"));
  tandry_login_spawn_jump_to_interface_buttons();  // a second call builds nothing
  const Value cells = tl_get_cells("jump_to_interface_container");
  // The title and four buttons; the title takes index 0, so "Email" is at 4.
  ASSERT_EQ(array_length(cells), 5u);
  std::vector<std::string> texts;
  for (const Value& c : array_items(cells)) texts.push_back(text_of(string(c["id"])));
  EXPECT_EQ(texts, (std::vector<std::string>{"Jump To...", "Awaiting Confirmation", "New Account",
                                             "Link Account", "Email"}));
  game_frames(1);
  EXPECT_TRUE(static_cast<bool>(tl_get_frame("jump_to_interface_container")["active"]));
  ASSERT_TRUE(tl_button_execute(cells.at(4)["id"]));  // "Email"
  EXPECT_EQ(m->ui_state, Value(2));
  // The jump also sets a login method, here 6, because the screens expect one to be chosen.
  EXPECT_EQ(m->login_method, Value(6));
  EXPECT_TRUE(static_cast<bool>(m->jumped_to_interface));
  EXPECT_TRUE(toast_shown("Jumped to interface: Email"));
  game_frames(1);
  // The column still exists but is switched off a frame after the chooser was left, and on again
  // after the return to it.
  EXPECT_FALSE(static_cast<bool>(tl_get_frame("jump_to_interface_container")["active"]));
  EXPECT_TRUE(tandry_login_perform_back_action());  // after a jump: reset
  game_frames(1);
  EXPECT_EQ(m->ui_state, Value(0));
  EXPECT_TRUE(static_cast<bool>(tl_get_frame("jump_to_interface_container")["active"]));
}

// Which screen comes first depends on whether someone is signed in, whether an address was asked
// for and whether the user has one. The room then stays as long as one of its screens or a service
// dialog is open, and returns to the saves when all are gone.
TEST_F(SignInMenu, TheAccountRoomOpensTheRightFirstScreenAndLeavesWhenTheyAreGone) {
  struct Case {
    const char* name;
    bool should_request_email, signed_in, emailless;
    // A function and not an object id, so the object is looked up while the test runs.
    std::function<Value()> first;
  } cases[] = {
      {"nobody, asked for e-mail", true, false, false, o_tandry_login_menu_object},
      // A debug build asks for an address even of a user who has one.
      {"signed in with an address, asked", true, true, false,
       debug_mode() ? o_tandry_email_adder_object : o_tandry_user_manager_object},
      {"signed in without an address, asked", true, true, true, o_tandry_email_adder_object},
      {"signed in, not asked", false, true, true, o_tandry_user_manager_object},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tandry_users_clear();
    TANDRY_CURRENT_USER = "";
    TANDRY_TARGET_USER = "";
    if (c.signed_in) {
      sign_in_fixture_user();
      // "emcount" is the user's number of addresses: 0 is what makes the request for an address
      // apply in a release build.
      tandry_user_set_info(skirmada::testing::kFixtureUser, "emcount", c.emailless ? 0 : 2);
    }
    TANDRY_SHOULD_REQUEST_EMAIL = c.should_request_email;
    room_goto(room_get_index("rm_tandry_login"));
    game_frames(2);
    // The request holds for one visit; the room clears it so that the next visit does not ask
    // again.
    EXPECT_FALSE(static_cast<bool>(TANDRY_SHOULD_REQUEST_EMAIL));
    EXPECT_TRUE(instance_exists(c.first()));
    // The three screens exclude each other, so the two that were not expected must be absent.
    for (const Value& o : {o_tandry_login_menu_object(), o_tandry_user_manager_object(),
                           o_tandry_email_adder_object()}) {
      if (o != c.first()) {
        EXPECT_FALSE(instance_exists(o));
      }
    }
    // An open service dialog keeps the room after the screen is gone.
    tandry_spawn_confirmation("Wait", "", undefined, undefined);
    instance_destroy(c.first());
    game_frames(3);
    EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
    if (c.first() == o_tandry_email_adder_object()) {
      // The adder brings the user manager back when it goes.
      ASSERT_TRUE(instance_exists(o_tandry_user_manager_object()));
      // The user manager is a screen too, so it has to go as well before the dialog alone is shown
      // to hold the room.
      instance_destroy(o_tandry_user_manager_object());
      game_frames(3);
      EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
    }
    // The dialog was the last thing that kept the room, so it now leaves by itself.
    tandry_confirmation_dismiss();
    ASSERT_TRUE(until([] { return room() != room_get_index("rm_tandry_login"); }));
    EXPECT_EQ(room(), room_saves_manager());  // nobody new was chosen
  }
}

// A lost network ends the menu in whatever screen it shows. A signed-in user is then back at the
// user manager, which the menu had replaced, instead of in an empty room.
TEST_F(SignInMenu, GoingOfflineEndsTheMenuAndBringsTheUserManagerBackForSignedInUsers) {
  sign_in_fixture_user();
  room_goto(room_get_index("rm_tandry_login"));
  game_frames(2);
  ASSERT_TRUE(instance_exists(o_tandry_user_manager_object()));
  // The user manager's sign-in button opens the menu, which takes the user manager away.
  instance_create_depth(0, 0, 0, o_tandry_login_menu_object());
  EXPECT_FALSE(instance_exists(o_tandry_user_manager_object()));
  ASSERT_NE(menu(), nullptr);
  // The prompt for a new account, so the check is made away from the chooser.
  tandry_login_menu_set_ui_state(6);
  // A made-up token: ending the menu this way must clear it just as a reset does.
  TANDRY_DEV_SERVER_TOKEN = "a:b";
  engine::detail::os_set_network_stand_in(false);
  game_frames(1);
  EXPECT_FALSE(instance_exists(o_tandry_login_menu_object()));
  EXPECT_TRUE(instance_exists(o_tandry_user_manager_object()));
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(""));
  // The frames must go with the instance, or the menu would stay on screen over the user manager.
  EXPECT_FALSE(tl_exists("tandry_login_menu"));
  engine::detail::os_set_network_stand_in(true);
}

}  // namespace
