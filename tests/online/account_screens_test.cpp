// The add-e-mail and account-deletion screens from the real start-up against the stand-in
// service: the request each sends (one escaped path segment per value), what each answer shows
// and where it leads, the failures, and the way back to the user manager.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/core/log/echo.h"
#include "src/graphics/resolution.h"
#include "src/online/http_queries.h"
#include "src/online/o_http_controller.h"
#include "src/online/o_tandry_account_deletion.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_tl.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/online/online_fixture.h"
#include "tests/online/service_dialog.h"
#include "tests/ui_kit/toasts.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;
using skirmada::testing::toasts_clear;
using skirmada::testing::toasts_shown;

// Shows which characters are escaped: a slash becomes %2F, a question mark %3F, a space %20, a
// percent sign %25 and a hash %23, and the two UTF-8 bytes of an accented letter become %C3%A9.
// The at sign, plus, dot, underscore and hyphen stay as typed. The user id follows the same rule,
// so "u/1?2" becomes "u%2F1%3F2".
TEST(EmailAdderPath, TheAddressIsOneEscapedSegmentOfThePath) {
  struct Case {
    const char* user;
    const char* address;
    const char* path;
  };
  const std::vector<Case> cases = {
      {"u123", "first.last+tag_x-y@mail.example",
       "/api/auth/accounts/u123/emails/first.last+tag_x-y@mail.example"},
      {"u123", "a/b?c@x.io", "/api/auth/accounts/u123/emails/a%2Fb%3Fc@x.io"},
      {"u123", "a b%#@x.io", "/api/auth/accounts/u123/emails/a%20b%25%23@x.io"},
      {"u123", "\xC3\xA9@x.io", "/api/auth/accounts/u123/emails/%C3%A9@x.io"},
      {"u/1?2", "a@b.c", "/api/auth/accounts/u%2F1%3F2/emails/a@b.c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(tandry_email_adder_path(c.user, c.address), c.path) << c.address;
  }
  // The dots stay but the slashes around them are escaped, so the id remains one segment and
  // cannot be read as a step up to another path.
  EXPECT_EQ(tandry_account_deletion_path("u/../x"), "/api/auth/accounts/u%2F..%2Fx");
}

// The query is dropped as a whole, and the segment with the address is replaced whether its at
// sign is written plainly or as %40. A trailing slash survives, and a URL without a path or an
// address comes out unchanged.
TEST(AccountAddressLog, PathSegmentsHoldingAnAddressAreHiddenInTheLog) {
  struct Case {
    const char* url;
    const char* logged;
  };
  const std::vector<Case> cases = {
      {"https://a.b/c?token=x", "https://a.b/c"},
      {"https://a.b/api/auth/accounts/u1/emails/me@x.io",
       "https://a.b/api/auth/accounts/u1/emails/(address)"},
      {"http://127.0.0.1:9/api/auth/accounts/u1/emails/me%40x.io/",
       "http://127.0.0.1:9/api/auth/accounts/u1/emails/(address)/"},
      {"https://a.b", "https://a.b"},
      {"/api/version", "/api/version"},
  };
  for (const Case& c : cases) EXPECT_EQ(http_url_for_log(c.url), c.logged) << c.url;
}

// Gives the tests a started game with the fixture user signed in and a local service whose answers
// they choose. A test sets a route, creates the screen's object, presses its buttons and runs
// frames until the answer is in. It then checks four things: the body, the toasts, the log lines
// and the requests the service saw.
class AccountScreens : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    sign_in_fixture_user();
    // The user manager that each screen returns to counts no addresses here.
    service_->answer_route("GET", "/api/auth/accounts/u123/emails",
                           {200, {{"Content-Type", "application/json"}}, "{\"data\":1}"});
    // The echo switch is global, so its value is kept here and restored in TearDown. It is turned
    // on so that the log lines reach the sink, where logged() searches them.
    echo_was_ = ECHO_ENABLED;
    echo_enable();
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
  }
  void TearDown() override {
    // The sink captures this, so it is removed before the rest of the fixture is taken down.
    set_debug_message_sink({});
    ECHO_ENABLED = echo_was_;
    OnlineStartup::TearDown();
  }
  bool logged(const std::string& text) const {
    for (const std::string& line : lines_) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> toast_texts() const {
    std::vector<std::string> out;
    for (const auto& t : toasts_shown()) out.push_back(t.text);
    return out;
  }
  // Counts exact matches since the service started, so a test with several cases must compare with
  // an earlier count or with the total. The path is compared in its escaped form.
  size_t requests(const std::string& method, const std::string& path) const {
    size_t n = 0;
    for (const auto& s : service_->seen()) {
      if (s.method == method && s.path == path) ++n;
    }
    return n;
  }
  // A service that cannot be reached: every request fails without an answer.
  static void service_unreachable() {
    // Every base URL is replaced, so that no other entry in the list can still reach the local
    // service.
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(TANDRY_BASE_URLS)); ++i) {
      array_set(TANDRY_BASE_URLS, i, "http://127.0.0.1:1");
    }
  }
  // The id of the first registered button frame that draws the text.
  static std::string button(const std::string& text) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (tl_button_is_usable(Value(id)).is_undefined()) continue;
      const Value cells = tl_get_cells(Value(id));
      for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
        const Value r = cells.at(static_cast<int64_t>(i))["renderers"];
        // Only the first renderer of each direct cell is compared, so the text must be the first
        // thing its cell draws.
        if (r.is_array() && array_length(r) > 0 && r.at(0)["text"] == Value(text)) return id;
      }
    }
    return "";
  }
  // The texts of the instructions and buttons in the body, in order.
  static std::vector<std::string> body(const char* id) {
    std::vector<std::string> out;
    const Value cells = tl_get_cells(id);
    for (size_t i = 0; cells.is_array() && i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      const Value r = c["renderers"];
      // Checked by name before anything else, so the spinner is reported the same way whatever it
      // draws.
      if (string(c["name"]) == "Spinner") {
        out.push_back("(spinner)");
      } else if (r.is_array() && array_length(r) > 0 && r.at(0)["text"].is_string()) {
        out.push_back(r.at(0)["text"].str());
      } else if (string(c["name"]) == "Email Submission Input" || string(c["name"]) == "Padding") {
        out.push_back(string(c["name"]));
      } else {
        // A button draws nothing readable itself; its label is in the first renderer of its own
        // first cell.
        const Value inner = tl_get_cells(c["id"]);
        const Value t =
            inner.is_array() && array_length(inner) > 0 ? inner.at(0)["renderers"] : Value();
        out.push_back(t.is_array() && array_length(t) > 0 ? string(t.at(0)["text"]) : "?");
      }
    }
    return out;
  }

  std::vector<std::string> lines_;
  bool echo_was_ = false;
};

TEST_F(AccountScreens, EachScreenFollowsAResolutionChangeToTheNewSafeWidthAndCentre) {
  struct Case {
    const char* root;
    Value (*object)();
  };
  const Case cases[] = {{"tandry_user_manager", &o_tandry_user_manager_object},
                        {"tandry_email_adder_ui", &o_tandry_email_adder_object},
                        {"tandry_account_deletion_ui", &o_tandry_account_deletion_object}};
  // The values from before the first change, put back after each case, because the resize below
  // writes the globals directly.
  const Value width = RESOLUTION_SAFE_WIDTH;
  const double height = GUIHEIGHT, x = GUI_XCENTER, y = GUI_YCENTER;
  const auto resize_to = [](double w, double h) {
    RESOLUTION_SAFE_WIDTH = w;
    GUIHEIGHT = h;
    // The centre is set 200 off half the width on purpose. At a width of 3000 it is 1700 and not
    // 1500, so a screen that works out its own centre instead of reading the global fails the
    // check.
    GUI_XCENTER = w / 2 + 200;
    GUI_YCENTER = h / 2;
    // Changing the globals alone moves nothing: the screens lay themselves out again on this
    // event, and the frames give them time to do so.
    tl_event_emit("resolution_change");
    game_frames(2);
  };
  const auto expect_root_at = [](const char* root, double w, double h) {
    const TrellaneBox& edge = *struct_cast<TrellaneBox>(tl_frame(Value(root))->edge);
    // One unit of tolerance leaves room for rounding in the layout.
    EXPECT_NEAR(real(edge.width), w, 1);
    EXPECT_NEAR(real(edge.height), h, 1);
    EXPECT_NEAR(real(edge.xcenter), w / 2 + 200, 1);
    EXPECT_NEAR(real(edge.ycenter), h / 2, 1);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root);
    instance_create(c.object());
    game_frames(2);
    resize_to(3000, 1800);
    expect_root_at(c.root, 3000, 1800);
    // Under the service's dialog, which may open over any of these screens: once it closes the
    // screen has the size it was given meanwhile.
    tandry_spawn_confirmation(
        undefined, "A question", undefined,
        array_of({Value(struct_new<TandryConfirmationButton>(loctext("rst_okay")))}));
    ASSERT_TRUE(tandry_confirmation_exists());
    // The second size differs from the first, so a screen that ignored the event while it was
    // covered would still be at 3000 by 1800 and fail below.
    resize_to(2600, 1500);
    ASSERT_TRUE(tl_button_execute(Value(testing::service_dialog_button_id(0))));
    game_frames(2);
    EXPECT_FALSE(tandry_confirmation_exists());
    expect_root_at(c.root, 2600, 1500);
    RESOLUTION_SAFE_WIDTH = width;
    GUIHEIGHT = height;
    GUI_XCENTER = x;
    GUI_YCENTER = y;
    // Clears both the screen and a user manager, so that the next case creates its screen alone.
    // In the first case the two are the same object.
    instance_destroy(c.object(), false);
    instance_destroy(o_tandry_user_manager_object());
  }
}

// --- The e-mail adder ------------------------------------------------------------------------

class EmailAdderScreen : public AccountScreens {
 protected:
  // Null once the adder has gone, which several tests use as the sign that the screen was left.
  static o_tandry_email_adder* adder() {
    return instance_get<o_tandry_email_adder>(instance_find(o_tandry_email_adder_object(), 0));
  }
  // Writes the address where the submission reads it, past the keyboard and the box's renderers.
  // The way through the renderer has its own test further down.
  static void type(const std::string& address) {
    struct_set(tl_get_frame("tandry_email_adder_textbox")["properties"], "email_address",
               Value(address));
  }
  // Looks the button up anew each time, because the body, and the button with it, is replaced when
  // the state changes.
  static void submit() { ASSERT_TRUE(tl_button_execute(Value(button("Submit")))); }
  // Covers this one address only. A request for another address needs a route of its own.
  void answer(int status) {
    service_->answer_route("PUT", "/api/auth/accounts/u123/emails/me@mail.example",
                           {status, {{"Content-Type", "application/json"}}, "{}"});
  }
  // Runs until the adder has an answer to work on, or has gone.
  static bool answered() {
    // Call it only after a submission: before one the state is not the sending state, so it
    // returns at once without waiting for anything. The null check comes first because a failed
    // request removes the adder.
    return frames_until([] { return !adder() || real(adder()->state) != kEmailAdderSending; });
  }
};

// Answers 200 and 409 have a reason of their own, and the two other codes share the general
// message. One adder goes through all four cases, which also shows that each failure leaves it
// ready for another try.
TEST_F(EmailAdderScreen, EveryAnswerButAcceptanceShowsItsReasonAndComesBackToAnEmptyBox) {
  struct Case {
    int status;
    const char* message;
  };
  const std::vector<Case> cases = {
      {200, "You already have this email address on your account!"},
      {409, "This email address is already being used by another Tandry account."},
      {400, "Failed to send email. Check for typos and try again!"},
      {500, "Failed to send email. Check for typos and try again!"},
  };
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  EXPECT_EQ(body("tandry_email_adder_body"),
            (std::vector<std::string>{"Input your email address to add it to your Tandry account.",
                                      "Email Submission Input", "Padding"}));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    toasts_clear();
    answer(c.status);
    // The service keeps its list of requests across the cases, so each case is measured against
    // the count before it: exactly one more is expected.
    const size_t before = requests("PUT", "/api/auth/accounts/u123/emails/me@mail.example");
    type("me@mail.example");
    submit();
    EXPECT_EQ(adder()->state, Value(kEmailAdderSending));
    EXPECT_EQ(adder()->user_email_address, Value("me@mail.example"));
    // The sending state is set at once, but the body is read a frame later, after it has been
    // rebuilt.
    game_frames(1);
    EXPECT_EQ(body("tandry_email_adder_body"),
              (std::vector<std::string>{"Attempting to add email address...", "(spinner)"}));
    // A second submission while sending sends nothing new.
    adder()->submit_email_address_for_addition("other@mail.example");
    ASSERT_TRUE(answered());
    ASSERT_NE(adder(), nullptr);
    EXPECT_EQ(adder()->state, Value(kEmailAdderInput));
    // -1 means that no request is in flight.
    EXPECT_EQ(adder()->sending_http_id, Value(-1));
    EXPECT_EQ(toast_texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(requests("PUT", "/api/auth/accounts/u123/emails/me@mail.example"), before + 1);
    EXPECT_EQ(requests("PUT", "/api/auth/accounts/u123/emails/other@mail.example"), 0u);
    // The input body again, with an empty box.
    EXPECT_EQ(tl_get_frame("tandry_email_adder_textbox")["properties"]["email_address"], Value(""));
  }
  // None of the four answers accepted the address, so the flag that marks a newly added one must
  // still be off.
  EXPECT_FALSE(static_cast<bool>(TANDRY_EMAIL_RECENTLY_ADDED));
  // The requests were logged, the address in none of the lines.
  EXPECT_TRUE(logged("/emails/(address)"));
  // Goes through each captured line, since one with the plain address would be enough to give it
  // away.
  for (const std::string& line : lines_)
    EXPECT_EQ(line.find("me@mail.example"), std::string::npos) << line;
}

// The service rejects the credentials (401) while the address is sent: every stored credential
// is forgotten, and leaving the screen leads to the user transition, as a logout from the user
// manager does, not to a user manager for an account that is no longer signed in.
TEST_F(EmailAdderScreen, LeavingAfterTheCredentialsWereRejectedLeadsToTheUserTransition) {
  answer(401);
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  type("me@mail.example");
  submit();
  ASSERT_TRUE(answered());
  // Checked before leaving, so that the transition below can be put down to the lost sign-in. With
  // the sign-in intact, back leads to the user manager.
  ASSERT_NE(TANDRY_CURRENT_USER, TANDRY_TARGET_USER);  // the credentials were forgotten
  tandry_perform_back_action();
  ASSERT_TRUE(frames_until([] { return room() == room_user_transition(); }));
  EXPECT_EQ(instance_number(o_tandry_user_manager_object()), 0);
}

// On 202 the adder does not leave by itself. It empties its body, opens the dialog and stays in
// its verification state until the dialog is closed, and only then gives way to the user manager.
TEST_F(EmailAdderScreen, AcceptanceShowsTheVerificationAndClosingItReturnsToTheUserManager) {
  answer(202);
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  type("me@mail.example");
  submit();
  ASSERT_TRUE(answered());
  ASSERT_NE(adder(), nullptr);
  EXPECT_EQ(adder()->state, Value(kEmailAdderVerificationSent));
  // The flag alone already makes the game stop asking for an address, although the player has yet
  // to follow the mail.
  EXPECT_TRUE(static_cast<bool>(TANDRY_EMAIL_RECENTLY_ADDED));
  EXPECT_FALSE(tandry_user_needs_email_address());
  ASSERT_TRUE(tandry_confirmation_exists());
  EXPECT_TRUE(toasts_shown().empty());
  // The logo, the bottom text and the back button stay over an empty body.
  EXPECT_TRUE(tl_exists("tandry_email_adder_ui"));
  EXPECT_EQ(array_length(tl_get_cells("tandry_email_adder_body")), 0u);
  // Back does nothing while the dialog is open; the adder waits for it.
  EXPECT_FALSE(tandry_perform_back_action());
  // Some frames pass with the dialog open to show that the adder really waits for it and does not
  // leave after a delay.
  game_frames(3);
  ASSERT_NE(adder(), nullptr);
  EXPECT_FALSE(instance_exists(o_tandry_user_manager_object()));
  ASSERT_TRUE(tl_button_execute(Value(testing::service_dialog_button_id(0))));  // "Okay"
  // The adder notices the closed dialog in its own step, so it needs frames to leave.
  game_frames(2);
  EXPECT_EQ(adder(), nullptr);
  EXPECT_FALSE(tl_exists("tandry_email_adder_ui"));
  EXPECT_TRUE(instance_exists(o_tandry_user_manager_object()));
  EXPECT_TRUE(tl_exists("tandry_user_manager"));
}

TEST_F(EmailAdderScreen, ARefusedAddressNeverLeavesTheGameAndKeepsTheTypedText) {
  struct Case {
    std::string address;
    const char* message;
  };
  // The first three fail on their form: nothing typed, no at sign, and no dot in the domain. The
  // last is well formed but its domain is refused. That domain is read from the game's own list,
  // so the case still holds when the list changes.
  const std::vector<Case> cases = {
      {"", "Invalid email address."},
      {"me-at-mail.example", "Invalid email address."},
      {"me@mailexample", "Invalid email address."},
      {"x@" + string(tandry_email_refused_domains().at(0)),
       "Please use an email address from a different provider."},
  };
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    toasts_clear();
    type(c.address);
    submit();
    game_frames(2);
    // The state stays at input, so the box is not rebuilt and the player can correct the text.
    // After an answer from the service, by contrast, the box comes back empty.
    EXPECT_EQ(adder()->state, Value(kEmailAdderInput));
    EXPECT_EQ(toast_texts(), std::vector<std::string>{c.message});
    EXPECT_EQ(tl_get_frame("tandry_email_adder_textbox")["properties"]["email_address"],
              Value(c.address));
  }
  // Looks at the whole list of requests and not at one path, since an address that is badly formed
  // could have been sent to any path.
  for (const auto& s : service_->seen()) EXPECT_NE(s.method, "PUT") << s.path;
  // Setting the state it has already changes nothing: the typed text stays.
  tandry_email_adder_set_state(kEmailAdderInput);
  EXPECT_EQ(tl_get_frame("tandry_email_adder_textbox")["properties"]["email_address"],
            Value(cases.back().address));
}

TEST_F(EmailAdderScreen, NoAnswerShowsTheFailureAndLeavesAndBackWhileSendingLeavesAtOnce) {
  service_unreachable();
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  type("me@mail.example");
  submit();
  ASSERT_TRUE(frames_until([] { return !adder(); }));
  // The client's own notice of the lost connection comes first.
  ASSERT_FALSE(toast_texts().empty());
  // Only the last toast is compared, because the client's own notice stands before it.
  EXPECT_EQ(toast_texts().back(), "Something went wrong. Try again later!");
  EXPECT_FALSE(tl_exists("tandry_email_adder_ui"));
  EXPECT_TRUE(instance_exists(o_tandry_user_manager_object()));
  // Removed so that the check after the back action below can only be met by a user manager which
  // that action created.
  instance_destroy(o_tandry_user_manager_object());
  // Back while sending: the adder goes at once and its request's answer is never read.
  toasts_clear();
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  type("me@mail.example");
  submit();
  // One frame gets the request under way, so that back is pressed while it is still pending.
  game_frames(1);
  EXPECT_TRUE(tandry_perform_back_action());
  EXPECT_EQ(adder(), nullptr);
  EXPECT_TRUE(instance_exists(o_tandry_user_manager_object()));
  // Time enough for the abandoned request to fail. With the adder gone nothing may react to it, so
  // no toast is expected.
  game_frames(30);
  EXPECT_TRUE(toasts_shown().empty());
}

TEST_F(EmailAdderScreen, EnterSubmitsLikeTheButtonAndDoesNothingWhileSending) {
  answer(409);
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  type("me@mail.example");
  // The key is held for exactly one frame and then released, so that the second press further down
  // counts as a new one.
  input_inject_key_down(vk_enter);
  game_frame();
  input_inject_key_up(vk_enter);
  // Waits for the sending state so that the second Enter surely falls into it and not into the
  // input state.
  ASSERT_TRUE(frames_until([] { return adder()->state == Value(kEmailAdderSending); }));
  EXPECT_EQ(adder()->user_email_address, Value("me@mail.example"));
  input_inject_key_down(vk_enter);
  game_frame();
  input_inject_key_up(vk_enter);
  ASSERT_TRUE(answered());
  // While sending there is no button: the second Enter sent nothing more.
  EXPECT_EQ(requests("PUT", "/api/auth/accounts/u123/emails/me@mail.example"), 1u);
}

TEST_F(EmailAdderScreen, TypingGoesIntoTheBoxAndAnAddressWithSlashOrQuestionMarkStaysOneSegment) {
  service_->answer_route("PUT", "/api/auth/accounts/u123/emails/a%2Fb%3Fc@x.io",
                         {409, {{"Content-Type", "application/json"}}, "{}"});
  instance_create(o_tandry_email_adder_object());
  game_frames(2);
  // The box's text renderer commits the edited text into the box's own record.
  const Value box = tl_get_frame("tandry_email_adder_textbox");
  // The text renderer is the second in the box's list. Its set_text takes the new text and the
  // box, and is called here as it would be after an edit.
  const Value set_text = box["renderers"].at(1)["set_text"];
  const Value args[] = {Value("a/b?c@x.io"), box};
  method_call(set_text, Args(args, 2));
  EXPECT_EQ(box["properties"]["email_address"], Value("a/b?c@x.io"));
  submit();
  ASSERT_TRUE(answered());
  // The service sees the path still escaped, so the slash in the address has not split it into two
  // segments, nor has the question mark started a query.
  EXPECT_EQ(requests("PUT", "/api/auth/accounts/u123/emails/a%2Fb%3Fc@x.io"), 1u);
  EXPECT_EQ(toast_texts(),
            std::vector<std::string>{
                "This email address is already being used by another Tandry account."});
}

// --- The account deletion ----------------------------------------------------------------------

class AccountDeletionScreen : public AccountScreens {
 protected:
  // Null when no deletion screen exists. The answered() below reads it without a check, so it may
  // be used only while the screen is open.
  static o_tandry_account_deletion* deletion() {
    return instance_get<o_tandry_account_deletion>(
        instance_find(o_tandry_account_deletion_object(), 0));
  }
  void answer(int status) {
    service_->answer_route("DELETE", "/api/auth/accounts/u123", {status, {}, ""});
  }
  // Finds the button by its full label, which only the explanation page carries, so it fails on
  // the other pages.
  static void confirm() {
    ASSERT_TRUE(tl_button_execute(Value(button("Yes, permanently delete my Tandry account."))));
  }
  // Unlike the adder, this screen does not leave when a request fails: it goes back to the
  // explanation page, so leaving the waiting state is the only sign needed.
  static bool answered() {
    return frames_until([] { return real(deletion()->ui_state) != kDeletionWaiting; });
  }
  // The page a deletion starts from and also returns to after an error, so it is expected both
  // before and after in the failing cases.
  static const std::vector<std::string>& explanation() {
    static const std::vector<std::string> texts = {
        "Your progress on this and any other games using this Tandry account, along with any "
        "other data and records stored on this account, will be permanently deleted. Are you "
        "sure you want to delete your Tandry account?",
        "Yes, permanently delete my Tandry account.", "Learn More"};
    return texts;
  }
};

// Only 204 and 202 count as accepted. Even 200 is an error here: it returns to the explanation
// with its number in the toast, as 404 and 500 do.
TEST_F(AccountDeletionScreen, TheTwoAcceptedAnswersEachHaveTheirPageAndEveryOtherOneAnError) {
  struct Case {
    int status;
    double state;
    std::vector<std::string> body;
    const char* line;
    const char* toast;
  };
  const std::vector<Case> cases = {
      {204,
       kDeletionDeleted,
       {"Your Tandry account has been deleted.", "Okay"},
       "Got a 204. Account is deleted!",
       nullptr},
      {202,
       kDeletionEmailPending,
       {"For your security your Tandry account will not be deleted until you follow the "
        "confirmation steps sent to your email. If you do not want to delete your Tandry "
        "account, no action is required.",
        "Okay"},
       "Got a 202. Still need email confirmation!",
       nullptr},
      {200, kDeletionExplanation, explanation(), nullptr,
       "Code 200: Something went wrong. Try again later!"},
      {404, kDeletionExplanation, explanation(), nullptr,
       "Code 404: Something went wrong. Try again later!"},
      {500, kDeletionExplanation, explanation(), nullptr,
       "Code 500: Something went wrong. Try again later!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    toasts_clear();
    // Cleared so that logged() can only find a line from this case.
    lines_.clear();
    answer(c.status);
    instance_create(o_tandry_account_deletion_object());
    game_frames(2);
    EXPECT_EQ(body("tandry_account_deletion_body"), explanation());
    confirm();
    // The waiting page at once; it has no confirm button to press twice.
    EXPECT_EQ(body("tandry_account_deletion_body"),
              (std::vector<std::string>{"Validating credentials...", "(spinner)"}));
    EXPECT_TRUE(toasts_shown().empty());
    ASSERT_TRUE(answered());
    EXPECT_EQ(deletion()->ui_state, Value(c.state));
    EXPECT_EQ(body("tandry_account_deletion_body"), c.body);
    // Only the accepted answers have a log line to look for; the others are recognised by their
    // toast.
    if (c.line) {
      EXPECT_TRUE(logged(c.line));
    }
    EXPECT_EQ(toast_texts(),
              c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    // The screen is still there after each answer. It is removed so that the next case starts from
    // the explanation page and deletion() finds the new instance.
    instance_destroy(o_tandry_account_deletion_object(), false);
  }
  // One request for each case in total, so no page sent a second one.
  EXPECT_EQ(requests("DELETE", "/api/auth/accounts/u123"), cases.size());
}

// Code 28 stands for waiting that began without a request to wait for, and code 27 for a request
// that ended without an answer. Both return to the explanation page, from which the player can try
// again.
TEST_F(AccountDeletionScreen, NoRequestIdIsCode28AndNoAnswerIsCode27) {
  instance_create(o_tandry_account_deletion_object());
  game_frames(1);
  tandry_account_deletion_set_ui_state(kDeletionWaiting);  // with no request id
  game_frames(1);
  EXPECT_EQ(deletion()->ui_state, Value(kDeletionExplanation));
  EXPECT_EQ(toast_texts(),
            std::vector<std::string>{"Code 28: Something went wrong. Try again later!"});
  toasts_clear();
  service_unreachable();
  confirm();
  ASSERT_TRUE(answered());
  // The list is checked first because back() on an empty one is undefined.
  ASSERT_FALSE(toast_texts().empty());
  EXPECT_EQ(toast_texts().back(), "Code 27: Something went wrong. Try again later!");
  EXPECT_EQ(body("tandry_account_deletion_body"), explanation());
  // A client whose web functions are off refuses to send: that too is a failed request.
  toasts_clear();
  TANDRY_WEB_FUNCTION_ENABLED = false;
  confirm();
  // The result is kept and the switch turned on again before the assertion, since a failed
  // assertion ends the test at once and would leave the global off for the tests after it.
  const bool came_back = answered();
  TANDRY_WEB_FUNCTION_ENABLED = true;
  ASSERT_TRUE(came_back);
  // The whole list is compared this time: nothing was sent, so the client adds no notice of a lost
  // connection.
  EXPECT_EQ(toast_texts(),
            std::vector<std::string>{"Code 27: Something went wrong. Try again later!"});
  EXPECT_EQ(body("tandry_account_deletion_body"), explanation());
}

TEST_F(AccountDeletionScreen, OkaySignsOutIntoTheTransitionAndBackReturnsToTheUserManager) {
  answer(202);
  instance_create(o_tandry_account_deletion_object());
  game_frames(2);
  // Back: the user manager comes back in its place.
  EXPECT_TRUE(tandry_perform_back_action());
  EXPECT_FALSE(tl_exists("tandry_account_deletion_ui"));
  EXPECT_TRUE(tl_exists("tandry_user_manager"));
  // Removed so that the last check of this test, that no user manager exists, is not met by the
  // one which back created.
  instance_destroy(o_tandry_user_manager_object());
  instance_create(o_tandry_account_deletion_object());
  game_frames(2);
  confirm();
  ASSERT_TRUE(answered());
  // Setting the state it has already leaves the page as it is.
  const Value okay = tl_get_cells("tandry_account_deletion_body").at(1)["id"];
  tandry_account_deletion_set_ui_state(kDeletionEmailPending);
  EXPECT_EQ(tl_get_cells("tandry_account_deletion_body").at(1)["id"], okay);
  // Okay on the e-mail page signs out although the account stays until the mail is followed.
  ASSERT_TRUE(tl_button_execute(okay));
  // The credentials are gone as soon as the button is pressed, while the change of room takes the
  // frames that follow.
  EXPECT_FALSE(tandry_user_has_credentials(kFixtureUser));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  game_frames(2);
  EXPECT_EQ(room(), room_user_transition());
  EXPECT_FALSE(tl_exists("tandry_account_deletion_ui"));
  // Okay leads to the transition room and not back to the user manager, which would have no
  // signed-in account to show.
  EXPECT_FALSE(instance_exists(o_tandry_user_manager_object()));
}

}  // namespace
}  // namespace skirmada
