// The user manager from the real start-up against the stand-in service: the list of users it
// builds with its alias requests and e-mail count, its screen for the guest and for a signed-in
// user, switching to another user, logging out through the dialog, the add-e-mail invitation,
// the hand-overs, and the account room that opens it from the saves screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/instances/instance_create.h"
#include "src/graphics/resolution.h"
#include "src/online/http_queries.h"
#include "src/online/o_tandry_account_deletion.h"
#include "src/online/o_tandry_email_adder.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/o_tandry_user_manager.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_aliases.h"
#include "src/online/tandry_back_actions.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_confirmation.h"
#include "src/online/tandry_login_menu.h"
#include "src/online/tandry_notices.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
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
#include "tests/online/service_screens.h"

namespace skirmada {
namespace {

using namespace engine;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

// Drives the user manager through the running program: a test sets the shared account globals and
// the service's answers, creates the manager or enters a room, lets frames pass, then reads back
// frames, globals and the requests the service saw. The signed-in user and the target user are
// globals that outlive a manager, so the looping tests set them again for each round where they
// matter. Answers are set before the manager is created, because creation can already send the
// e-mail count request. Loops that create the manager by hand also destroy it before the next
// round, as the helpers look at instance 0.
constexpr const char* kCountPath = "/api/auth/accounts/u123/emails";

class UserManagerScreen : public OnlineStartup {
 protected:
  // The base set-up has to run first, since start() relies on it. A failed assertion here keeps
  // the test body from running, so the tests can take a started program for granted.
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  // Writes the entry straight into the shared users struct and leaves the current and target user
  // alone, so a test can place other accounts beside whoever is signed in.
  static void store_user(const char* id) {
    struct_set(TANDRY_USERS, id, struct_create({{"token", "x-y"}, {"usertype", "player"}}));
  }
  // Looked up afresh on each call, so the helpers follow a manager that a test destroys and
  // creates again.
  static Value manager() { return instance_find(o_tandry_user_manager_object(), 0); }
  static o_tandry_user_manager* manager_instance() {
    return instance_get<o_tandry_user_manager>(manager());
  }
  // The ids in list order, with the guest as the empty string. Without a manager the result is an
  // empty vector, which differs from {""}, a list that holds just the guest.
  static std::vector<std::string> users() {
    std::vector<std::string> out;
    const o_tandry_user_manager* m = manager_instance();
    if (!m) return out;
    for (size_t i = 0; i < array_length(m->users_array); ++i) {
      out.push_back(string(m->users_array.at(static_cast<int64_t>(i))));
    }
    return out;
  }
  // The helper appends the frame's texts to the vector. Tests compare the whole sequence, so a
  // wrong order or an extra entry fails as surely as a missing one.
  static std::vector<std::string> list_texts() {
    std::vector<std::string> out;
    testing::service_frame_texts("tandry_user_manager_user_list", out);
    return out;
  }
  static std::string named(const std::string& name) { return testing::service_frame_named(name); }
  static std::string button_with_text(const std::string& text) {
    return testing::service_button_with_text(text);
  }
  // The service's answer to every e-mail count: the number of addresses on record.
  void answer_count(int n) {
    // A count of 1 goes out as {"data":1} with status 200. The route holds the id u123, so it
    // answers for the fixture user alone.
    service_->answer_route(
        "GET", kCountPath,
        {200, {{"Content-Type", "application/json"}}, "{\"data\":" + std::to_string(n) + "}"});
  }
  // Counts requests since the program started whose path begins with the alias route and has the
  // id somewhere in it. The match is on plain text, so u5 would also count a request for u55; ids
  // used together must not contain one another.
  size_t alias_requests_for(const std::string& id) const {
    size_t n = 0;
    for (const auto& s : service_->seen()) {
      // rfind with position 0 can match at the start alone, which makes it a prefix test; whatever
      // follows the prefix does not matter.
      if (s.path.rfind("/api/aliases/contexts/tandry/users", 0) == 0 &&
          s.path.find(id) != std::string::npos) {
        ++n;
      }
    }
    return n;
  }
  // A running total that is never reset: to detect a new request, take the number beforehand and
  // wait for it to grow.
  size_t count_requests() const {
    size_t n = 0;
    for (const auto& s : service_->seen()) {
      if (s.path.rfind(kCountPath, 0) == 0) ++n;
    }
    return n;
  }
};

TEST_F(UserManagerScreen, TheListHoldsTheCurrentUserTheOthersThenTheGuestOnce) {
  struct Case {
    const char* what;
    const char* current;
    std::vector<const char*> stored;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"nobody signed in", "", {}, {""}},
      {"the guest with two stored accounts", "", {"u5", "u7"}, {"", "u5", "u7"}},
      {"two stored, the second current", "u7", {"u5", "u7"}, {"u7", "u5", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Accounts stored by the previous case would otherwise show up in this one's list.
    tandry_users_clear();
    for (const char* id : c.stored) store_user(id);
    TANDRY_CURRENT_USER = c.current;
    // Target and current user are set together because creating the manager throws when they
    // differ.
    TANDRY_TARGET_USER = c.current;
    // Raised beforehand so that finding it false afterwards proves that creating the manager
    // clears it.
    TANDRY_RECENTLY_LOGGED_OUT = true;
    instance_create(o_tandry_user_manager_object());
    std::vector<std::string> expected = c.expected;
    // With two accounts the expected list is rebuilt from the stored order instead of taken from
    // the table. For u7 current among u5 and u7 it becomes u7, then u5, then the guest; with the
    // guest current the empty id comes first and is not repeated at the end.
    if (c.stored.size() == 2) {
      // The other stored accounts come in the order the credentials give them.
      const Value ids = tandry_get_logged_in_userids();
      expected.clear();
      if (std::string(c.current).empty()) expected.push_back("");
      if (!std::string(c.current).empty()) expected.push_back(c.current);
      for (size_t i = 0; i < array_length(ids); ++i) {
        const std::string id = string(ids.at(static_cast<int64_t>(i)));
        // The current user already heads the list, so it is skipped here to keep it from appearing
        // twice.
        if (id != c.current) expected.push_back(id);
      }
      if (!std::string(c.current).empty()) expected.push_back("");
    }
    EXPECT_EQ(users(), expected);
    EXPECT_FALSE(static_cast<bool>(TANDRY_RECENTLY_LOGGED_OUT));
    // Nobody signed in asks for no e-mail count.
    if (std::string(c.current).empty()) {
      // -1 is the value the field holds when no request is under way.
      EXPECT_EQ(manager_instance()->email_check_http_request, Value(-1));
    }
    // Destroying the manager must take its screen along, which the next line checks; it also
    // clears the way for the next case's manager.
    instance_destroy(o_tandry_user_manager_object());
    EXPECT_FALSE(tl_exists("tandry_user_manager"));
  }
}

TEST_F(UserManagerScreen, OnlyUncachedNamesAreAskedForAndACurrentUserOtherThanTheTargetFails) {
  store_user("u5");
  store_user("u7");
  // Cached before the manager exists, since the names to ask for depend on what the cache holds by
  // then.
  tandry_alias_cache("u5", "tandry", "Known Five");
  instance_create(o_tandry_user_manager_object());
  // Waiting for the request for u7 comes first: once it has been seen, a zero for u5 means that
  // the name was left out and not merely that nothing had been sent yet.
  ASSERT_TRUE(frames_until([this] { return alias_requests_for("u7") > 0; }));
  EXPECT_EQ(alias_requests_for("u5"), 0u);
  instance_destroy(o_tandry_user_manager_object());
  // The current user is unchanged, so target and current now disagree, and creation has to throw.
  TANDRY_TARGET_USER = "u5";
  EXPECT_ANY_THROW(instance_create(o_tandry_user_manager_object()));
  // Brings the two users back into agreement before the fixture is torn down.
  TANDRY_TARGET_USER = TANDRY_CURRENT_USER;
}

TEST_F(UserManagerScreen, WithoutAUserManagerTheScreenBuildsNothing) {
  // Called directly with no manager instance: it has to return without building a screen, and the
  // two content builders below give undefined.
  tandry_user_manager_spawn();
  EXPECT_FALSE(tl_exists("tandry_user_manager"));
  EXPECT_TRUE(_tandry_user_manager_user_list_contents().is_undefined());
  EXPECT_TRUE(_button_tandry_login().is_undefined());
  // The display text needs no manager: the empty id reads "Guest", and an id with no known name
  // gets an @ in front, even when no such account is stored.
  EXPECT_EQ(_tandry_user_manager_user_text_display(""), Value("Guest"));
  EXPECT_EQ(_tandry_user_manager_user_text_display("u9"), Value("@u9"));
}

TEST_F(UserManagerScreen, TheGuestSeesEveryStoredAccountAndOnlyTheLogInButton) {
  store_user("u5");
  instance_create(o_tandry_user_manager_object());
  game_frames(3);
  ASSERT_TRUE(tl_exists("tandry_user_manager"));
  // The full sequence also shows what is absent: a guest gets neither "Delete Account" nor the
  // e-mail invitation.
  EXPECT_EQ(list_texts(), (std::vector<std::string>{"Active User", "Guest", "Inactive Users", "@u5",
                                                    "Login New User"}));
  EXPECT_TRUE(named("Tandry Logout Button").empty());
  EXPECT_TRUE(named("Add Email Wrapper").empty());
  // The title logo, and the back button and help links around the body.
  EXPECT_FALSE(named("Back Button").empty());
  EXPECT_FALSE(named("Help Area").empty());
}

TEST_F(UserManagerScreen, ASignedInUserSeesTheIdTheGuestRowAndTheAccountButtons) {
  sign_in_fixture_user();
  // A name is cached on purpose: the active row must still show @u123 and not "Cached Name".
  tandry_alias_cache(kFixtureUser, "tandry", "Cached Name");
  answer_count(1);
  instance_create(o_tandry_user_manager_object());
  game_frames(3);
  // A debug build asks for an address even of a user who has one.
  std::vector<std::string> expected = {"Active User", "@u123",          "Inactive Users",
                                       "Guest",       "Login New User", "Delete Account"};
  // The invitation belongs right after the active user's row, so it goes in at index 2, between
  // "@u123" and "Inactive Users".
  if (debug_mode()) {
    expected.insert(expected.begin() + 2,
                    "Keep your Tandry account secure by adding an email address.");
  }
  EXPECT_EQ(list_texts(), expected);
  EXPECT_FALSE(named("Tandry Logout Button").empty());
  // The active user's row: the id and the log-out button side by side.
  const Value row = tl_get_cells("tandry_user_manager_user_list").at(1);
  EXPECT_EQ(array_length(tl_get_cells(row["id"])), 2u);
}

TEST_F(UserManagerScreen, ChoosingAnotherUserMakesItTheTargetAndStartsTheTransition) {
  sign_in_fixture_user();
  answer_count(1);
  instance_create(o_tandry_user_manager_object());
  game_frames(2);
  const std::string guest = button_with_text("Guest");
  ASSERT_FALSE(guest.empty());
  // The entry's text is white under the cursor and gold otherwise.
  const Value colour = tl_get_frame(Value(guest))["renderers"].at(0)["color"];
  const Value hovered[] = {struct_create({{"hover", true}})};
  const Value away[] = {struct_create({{"hover", false}})};
  EXPECT_EQ(method_call(colour, Args(hovered, 1)), Value(16777215));
  // 2203876 is 0x21A0E4; with blue in the high byte that is red 228, green 160 and blue 33, the
  // gold named above.
  EXPECT_EQ(method_call(colour, Args(away, 1)), Value(2203876));
  ASSERT_TRUE(tl_button_execute(Value(guest)));
  // The target changes within the button press itself, while the room change shows after the next
  // frame.
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  game_frames(1);
  EXPECT_EQ(room(), room_user_transition());
}

TEST_F(UserManagerScreen, LogOutAsksFirstNoKeepsTheUserAndYesLeavesAsTheGuest) {
  sign_in_fixture_user();
  answer_count(1);
  // Both globals start with values other than those expected later, so the checks after the press
  // show that the log-out button changed them.
  TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT = false;
  TANDRY_AUTO_LOGIN_METHOD = 4;
  instance_create(o_tandry_user_manager_object());
  game_frames(2);
  ASSERT_TRUE(tl_button_execute(Value(named("Tandry Logout Button"))));
  game_frames(2);
  ASSERT_TRUE(tandry_confirmation_exists());
  // These two change as soon as the log-out button is pressed, before the question has been
  // answered.
  EXPECT_TRUE(static_cast<bool>(TANDRY_SHOULD_PICK_PLATFORM_ACCOUNT));
  EXPECT_EQ(TANDRY_AUTO_LOGIN_METHOD, Value(-1));
  // The back input answers no: the dialog closes first and keeps the screen.
  EXPECT_FALSE(tandry_perform_back_action());
  // Button 0 is the refusal and button 1 the consent.
  ASSERT_TRUE(tl_button_execute(Value(testing::service_dialog_button_id(0))));
  game_frames(2);
  EXPECT_FALSE(tandry_confirmation_exists());
  EXPECT_TRUE(tandry_is_logged_in());
  EXPECT_TRUE(instance_exists(o_tandry_user_manager_object()));
  // Refusing keeps the user signed in but does not bring back the earlier method 4.
  EXPECT_EQ(TANDRY_AUTO_LOGIN_METHOD, Value(-1));
  // Yes: signed out, the guest the target, off to the user transition.
  ASSERT_TRUE(tl_button_execute(Value(named("Tandry Logout Button"))));
  game_frames(2);
  ASSERT_TRUE(tl_button_execute(Value(testing::service_dialog_button_id(1))));
  // The credentials are gone and the target is the guest directly after the press; the closed
  // dialog and the new room are checked after two more frames.
  EXPECT_FALSE(tandry_user_has_credentials(kFixtureUser));
  EXPECT_EQ(TANDRY_TARGET_USER, Value(""));
  game_frames(2);
  EXPECT_FALSE(tandry_confirmation_exists());
  EXPECT_EQ(room(), room_user_transition());
}

TEST_F(UserManagerScreen, TheAddEmailButtonWaitsForTheCountAndShowsOnlyWithoutAnAddress) {
  sign_in_fixture_user();
  TANDRY_EMAIL_RECENTLY_ADDED = false;
  struct Case {
    const char* what;
    int count;
    bool shown;
  };
  for (const Case& c : {Case{"no address on record", 0, true}, Case{"one address", 1, false}}) {
    SCOPED_TRACE(c.what);
    // Forgetting both the remembered count and the time of the last check makes the manager ask
    // again; the assertion on the request below confirms that it did.
    tandry_user_set_info(kFixtureUser, "emcount", -1);
    tandry_timestamp_delete("email_check_u123");
    answer_count(c.count);
    instance_create(o_tandry_user_manager_object());
    const Value request = manager_instance()->email_check_http_request;
    ASSERT_NE(request, Value(-1));
    // Once the request no longer exists its answer has been handled; the two frames after that let
    // the screen catch up.
    ASSERT_TRUE(frames_until([request] { return !http_request_exists(request); }));
    game_frames(2);
    // A debug build shows the button whatever the count is, so the expected value depends on the
    // build.
    EXPECT_EQ(tl_is_active(Value(named("Add Email Wrapper"))), c.shown || debug_mode());
    instance_destroy(o_tandry_user_manager_object());
  }
  // A count that gets no answer (the last one: the stand-in holds its connection) keeps the
  // button hidden.
  service_->answer_route("GET", kCountPath, {200, {}, "", true});
  tandry_user_set_info(kFixtureUser, "emcount", -1);
  tandry_timestamp_delete("email_check_u123");
  // The service has already seen the count requests of the two cases above, so the wait below
  // needs this starting number.
  const size_t before = count_requests();
  instance_create(o_tandry_user_manager_object());
  const Value pending = manager_instance()->email_check_http_request;
  ASSERT_NE(pending, Value(-1));
  ASSERT_TRUE(frames_until([this, before] { return count_requests() > before; }));
  game_frames(5);
  // The request must still be open here, or the hidden button would say nothing about an
  // unanswered count.
  ASSERT_TRUE(http_request_exists(pending));
  const std::string wrapper = named("Add Email Wrapper");
  // Hidden means present but inactive, so the wrapper has to be found before its state is checked.
  ASSERT_FALSE(wrapper.empty());
  EXPECT_FALSE(tl_is_active(Value(wrapper)));
  instance_destroy(o_tandry_user_manager_object());
}

TEST_F(UserManagerScreen, TheActionButtonsHandOverToTheirScreensAndBackComesHome) {
  sign_in_fixture_user();
  answer_count(1);
  struct Case {
    const char* text;
    const char* frame;
  };
  for (const Case& c : {Case{"Login New User", "tandry_login_menu"},
                        Case{"Delete Account", "tandry_account_deletion_ui"}}) {
    SCOPED_TRACE(c.text);
    instance_create(o_tandry_user_manager_object());
    game_frames(2);
    ASSERT_TRUE(tl_button_execute(Value(button_with_text(c.text))));
    game_frames(1);
    // The manager gives way to the screen it opens: both its instance and its frames are gone a
    // frame later.
    EXPECT_FALSE(instance_exists(o_tandry_user_manager_object()));
    EXPECT_FALSE(tl_exists("tandry_user_manager"));
    EXPECT_TRUE(tl_exists(c.frame));
    // Back closes that screen; the deletion screen brings the user manager back.
    EXPECT_TRUE(tandry_perform_back_action());
    EXPECT_FALSE(tl_exists(c.frame));
    // Clears the manager that the deletion screen brings back on the way out.
    instance_destroy(o_tandry_user_manager_object());
  }
}

TEST_F(UserManagerScreen, TheSavesScreensProfileButtonOpensTheUserManagerAndBackReturns) {
  sign_in_fixture_user();
  answer_count(1);
  room_goto(room_saves_manager());
  game_frames(3);
  // Found by its localised text, so the test does not depend on the wording of one language.
  const std::string swap = button_with_text(loctext("button_save_manager_swap_profile"));
  ASSERT_FALSE(swap.empty());
  ASSERT_TRUE(tl_button_execute(Value(swap)));
  game_frames(3);
  EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
  EXPECT_TRUE(instance_exists(o_tandry_user_manager_object()));
  EXPECT_TRUE(tl_exists("tandry_user_manager"));
  // Back with nothing changed goes back to the saves screen.
  EXPECT_TRUE(tandry_perform_back_action());
  game_frames(3);
  EXPECT_EQ(room(), room_saves_manager());
}

TEST_F(UserManagerScreen, TheAccountRoomOpensTheRightFirstScreen) {
  struct Case {
    const char* what;
    bool signed_in, request_email;
    int count;
    const char* frame;
  };
  // An address asked for matters only when somebody is signed in: the second row still opens the
  // log-in menu. With a user signed in, a count of 0 leads to the e-mail screen, while a count of
  // 1 leads to the user manager outside debug builds.
  const std::vector<Case> cases = {
      {"nobody on the device", false, false, 0, "tandry_login_menu"},
      {"nobody, an address asked for", false, true, 0, "tandry_login_menu"},
      {"signed in", true, false, 0, "tandry_user_manager"},
      // A debug build asks for an address even of a user who has one.
      {"signed in, with an address, one asked for", true, true, 1,
       debug_mode() ? "tandry_email_adder_ui" : "tandry_user_manager"},
      {"signed in, no address, one asked for", true, true, 0, "tandry_email_adder_ui"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tandry_users_clear();
    TANDRY_CURRENT_USER = "";
    TANDRY_TARGET_USER = "";
    if (c.signed_in) {
      sign_in_fixture_user();
      // The remembered count and the one the service gives are the same number, so the screen does
      // not depend on which of them is used.
      tandry_user_set_info(TANDRY_CURRENT_USER, "emcount", c.count);
    }
    TANDRY_EMAIL_RECENTLY_ADDED = false;
    answer_count(c.count);
    TANDRY_SHOULD_REQUEST_EMAIL = c.request_email;
    room_goto(room_get_index("rm_tandry_login"));
    game_frames(3);
    // The address count asked of the service comes back when the machine lets it, not within a
    // number of frames: the screen is judged once every answer is in and acted on.
    ASSERT_TRUE(frames_until([] { return engine::http_pending() == 0; }));
    game_frames(3);
    EXPECT_TRUE(tl_exists(c.frame));
    // The wish for an address is spent on entering the room, even when nobody is signed in and the
    // log-in menu opens instead.
    EXPECT_FALSE(static_cast<bool>(TANDRY_SHOULD_REQUEST_EMAIL));
    // Leaves the account room so that the next case enters it anew and its first screen is chosen
    // again.
    room_goto(room_saves_manager());
    game_frames(2);
  }
}

TEST_F(UserManagerScreen, TheAccountRoomWaitsForAnOpenDialogAndLeavesForTheChosenUser) {
  sign_in_fixture_user();
  answer_count(1);
  room_goto(room_get_index("rm_tandry_login"));
  game_frames(3);
  ASSERT_TRUE(instance_exists(o_tandry_user_manager_object()));
  // A dialog left open after the last screen went keeps the room until it closes.
  tandry_spawn_confirmation("", "A question", undefined, undefined);
  instance_destroy(o_tandry_user_manager_object());
  game_frames(3);
  EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
  tandry_confirmation_dismiss();
  game_frames(2);
  // The target still equals the current user, so the room leaves for the saves screen.
  EXPECT_EQ(room(), room_saves_manager());
  // Another user chosen while the screens were open: the user transition.
  room_goto(room_get_index("rm_tandry_login"));
  game_frames(3);
  ASSERT_TRUE(instance_exists(o_tandry_user_manager_object()));
  // The guest as target now differs from the signed-in u123, and that difference sends the room to
  // the user transition instead of the saves screen.
  TANDRY_TARGET_USER = "";
  instance_destroy(o_tandry_user_manager_object());
  game_frames(2);
  EXPECT_EQ(room(), room_user_transition());
}

}  // namespace
}  // namespace skirmada
