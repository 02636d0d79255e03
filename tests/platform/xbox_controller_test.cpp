// The Xbox main user and its controller against the Xbox layer's stand-in and injected
// gamepads: the identity state, the account picker's request and answer, the step's checks, the
// identity change and its hand-over, privilege and profile answers, and the suspension.

#include "src/platform/o_xbox_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/gamepad.h"
#include "engine/input/input.h"
#include "engine/io/environment.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/object.h"
#include "engine/world/room.h"
#include "src/platform/device_users.h"
#include "src/platform/xbox_layer.h"
#include "src/platform/xbox_user_account.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/startup/registration_table.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/core/log/debug_capture.h"

using namespace engine;
using namespace skirmada;

namespace {

using Strings = std::vector<std::string>;

// The sign-in menu as far as the identity change reads it, for a build whose accounts screens
// do not register their own.
class XboxTestLoginMenu : public Instance {
 public:
  // Both defaults lie outside the one pair, screen 8 with method 7, that keeps the identity change
  // in the menu, so a menu left unconfigured does not hold the hand-over back.
  Value ui_state = 0;
  Value login_method = -1;
};

class XboxController : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset comes first because the registrations that follow must land in the engine the test
    // runs on; the object lookup below in turn needs those registrations.
    engine_reset();
    registration_table_run();
    // A menu object that is already registered under this name is kept. Either way menu() finds an
    // object of this name that has the two variables.
    if (!object_exists(object_get_index("o_tandry_login_menu"))) {
      object_register<XboxTestLoginMenu>("o_tandry_login_menu",
                                         {.vars = {ENGINE_VAR(XboxTestLoginMenu, ui_state),
                                                   ENGINE_VAR(XboxTestLoginMenu, login_method)}});
    }
    // Instances can only be placed once a room is running. The room's name matters too: the menu
    // test looks it up again to return here after a hand-over.
    game_start(room_register("rm_xbox_test", 640, 480));
    trellaneframes_unit_start();
    xbox_layer_stand_in(XboxStandIn{});
    // User 0 means no main user and pad -1 means no main pad. Tests that need an established
    // identity set both themselves.
    XBOX_MAIN_ID = 0;
    XBOX_MAIN_PAD = -1;
    XBOX_GAMERTAG_LOOKUP = struct_create();
    XBOX_PRIVILEGE_CHECK_RESULTS = struct_create();
    XBOX_PRIVILEGES_TO_CHECK = array_create(0);
    DEVICE_TARGET_USER = undefined;
  }
  void TearDown() override {
    xbox_layer_stand_in(std::nullopt);
    DEVICE_TARGET_USER = undefined;
    XBOX_MAIN_ID = 0;
    XBOX_MAIN_PAD = -1;
    engine_reset();
  }
  // The reference points into the live instance. A test that destroys the controller has to take a
  // new reference from create() and drop the old one.
  static o_xbox_controller& create() {
    const Value id = instance_create_depth(0, 0, 0, o_xbox_controller_object());
    return *instance_get<o_xbox_controller>(id);
  }
  // Gamepads in the given slots only (the others connected and gone again).
  static void pads_in(const std::vector<int>& slots) {
    // Pads take slots in the order they connect, so a high slot is reached by filling the ones
    // below it. For {2, 5} the highest is 5: six pads connect in slots 0 to 5, then 0, 1, 3 and 4
    // are disconnected. With no slots the highest is -1 and neither loop runs. A caller that needs
    // exact slots after earlier pads resets the input first.
    const int top = slots.empty() ? -1 : *std::max_element(slots.begin(), slots.end());
    for (int s = 0; s <= top; ++s) input_inject_gamepad_connect("Xbox Wireless Controller");
    for (int s = 0; s <= top; ++s) {
      if (std::find(slots.begin(), slots.end(), s) == slots.end()) {
        input_inject_gamepad_disconnect(s);
      }
    }
    // The frame also runs the step of a controller that already exists, which can make a request
    // of its own in state 1. Tests therefore usually call this before create().
    game_frame();
  }
  static Strings& calls() { return xbox_layer_stand_in_get()->calls; }
  static XboxStandIn& xbox() { return *xbox_layer_stand_in_get(); }
  // The echo lines' messages, each without echo's closing blank.
  static Strings messages(const skirmada::testing::DebugCapture& c) {
    Strings out;
    for (const std::string& l : c.lines) {
      std::string m = skirmada::testing::echo_message(l);
      while (!m.empty() && m.back() == ' ') m.pop_back();
      out.push_back(m);
    }
    return out;
  }
  // Posts the event to the instance and runs one frame to deliver it. The controller's step can
  // run in that frame as well, so when an answer establishes the identity, signed_in and pad_users
  // must already agree with it, or the step's check would begin another request.
  static void answer(const Value& c, Value event, AsyncKind kind = AsyncKind::Dialog) {
    async_post(c, kind, std::move(event));
    game_frame();
  }
  // The variables are set by name because the object may be the registered game menu or the small
  // test class; both answer to the same names.
  static Value menu(double ui_state, double method) {
    const Value m = instance_create_depth(0, 0, 0, object_get_index("o_tandry_login_menu"));
    variable_instance_set(m, "ui_state", ui_state);
    variable_instance_set(m, "login_method", method);
    return m;
  }
};

TEST_F(XboxController, WithoutAControllerEveryOperationIsANoOp) {
  skirmada::testing::DebugCapture capture;
  EXPECT_FALSE(xbox_controller_change_state(0));
  EXPECT_FALSE(xbox_controller_change_state(1, "why"));
  EXPECT_FALSE(xbox_is_checking_identity());
  // A pad is connected so that the silence below comes from the absent controller and not from an
  // absent gamepad.
  pads_in({0});
  xbox_request_user_account("hello");
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(capture.lines.empty());
}

// A change returns true and writes one line only when the state really differs. The starting state
// -1 is neither checking (0) nor established (1), so the first change to 0 counts as a change.
TEST_F(XboxController, StateChangesAreLoggedOnceWithTheirMessage) {
  o_xbox_controller& c = create();
  EXPECT_EQ(c.state, Value(-1));
  EXPECT_EQ(c.identity_query_id, Value(-1));
  skirmada::testing::DebugCapture capture;
  EXPECT_TRUE(xbox_controller_change_state(0, "first"));
  EXPECT_TRUE(xbox_is_checking_identity());
  EXPECT_FALSE(xbox_controller_change_state(0, "again"));  // held already: nothing logged
  // Without a message the line ends after the state's name, with no "-- Message:" part.
  EXPECT_TRUE(xbox_controller_change_state(1));
  EXPECT_FALSE(xbox_is_checking_identity());
  EXPECT_EQ(messages(capture),
            (Strings{"Changed xbox controller state: Checking Identity -- Message:first",
                     "Changed xbox controller state: Identity Established"}));
}

// A request first enters state 0, then uses the main pad if it is connected, or else searches for
// another. Each case gives the pads, the main pad and the exact calls and lines that must follow.
TEST_F(XboxController, ARequestOpensOnePickerForTheMainPadOrAFoundOne) {
  struct Case {
    std::vector<int> pads;
    double main_pad;
    Strings picker;  // the calls made
    double state, query_id;
    Strings lines;
  };
  // In the second case main pad 0 is absent and pads 2 and 5 are present: the search settles on 2,
  // the lower slot, and the picker opens for it. In the last case there is nothing to find, so the
  // controller passes through state 0 to state 1 and its query id stays -1 because no picker was
  // opened.
  const Case cases[] = {
      {{0, 1},
       1,
       {"show_account_picker 1 0"},
       0,
       1,
       {"Changed xbox controller state: Checking Identity -- Message:go"}},
      {{2, 5},
       0,
       {"show_account_picker 2 0"},
       0,
       1,
       {"Changed xbox controller state: Checking Identity -- Message:go",
        "The main pad is no longer connected. Searching for a new pad to be main.",
        "Found a viable gamepad: 2"}},
      {{3},
       -1,
       {"show_account_picker 3 0"},
       0,
       1,
       {"Changed xbox controller state: Checking Identity -- Message:go",
        "The main pad is no longer connected. Searching for a new pad to be main.",
        "Found a viable gamepad: 3"}},
      {{},
       -1,
       {},
       1,
       -1,
       {"Changed xbox controller state: Checking Identity -- Message:go",
        "The main pad is no longer connected. Searching for a new pad to be main.",
        "Did not find any viable gamepad",
        "Changed xbox controller state: Identity Established -- Message:There are no gamepad "
        "connected. Cannot continue the request."}},
  };
  for (const Case& k : cases) {
    const std::string what = "main pad " + std::to_string(int(k.main_pad));
    // Without this the pads of the previous case would still hold their slots, and the next ones
    // would not land where the case expects them.
    engine::detail::input_reset();
    pads_in(k.pads);
    xbox_layer_stand_in(XboxStandIn{});
    instance_destroy(o_xbox_controller_object());
    o_xbox_controller& c = create();
    XBOX_MAIN_PAD = k.main_pad;
    skirmada::testing::DebugCapture capture;
    xbox_request_user_account("go");
    EXPECT_EQ(calls(), k.picker) << what;
    EXPECT_EQ(c.state, Value(k.state)) << what;
    EXPECT_EQ(c.identity_query_id, Value(k.query_id)) << what;
    EXPECT_EQ(messages(capture), k.lines) << what;
    EXPECT_EQ(XBOX_MAIN_PAD, Value(k.main_pad)) << what << ": the request leaves the main pad";
  }
  // A second request while the first is pending only says so.
  skirmada::testing::DebugCapture capture;
  // The last case leaves a controller in state 1 without a main user, so the step in this helper's
  // frame can already ask for an account. Whichever request comes first opens the picker; the
  // later ones add a busy line but no call, so exactly one call is expected.
  pads_in({0});
  xbox_request_user_account("go");
  xbox_request_user_account("again");
  EXPECT_EQ(calls(), Strings{"show_account_picker 0 0"});
  ASSERT_FALSE(capture.lines.empty());
  EXPECT_EQ(messages(capture).back(), "Game is checking identity currently.");
}

// Each request made while one is pending writes the busy line once and changes nothing; once
// the pending one has finished, the next request is a new one and is not called busy. With echo
// off the busy requests are as quiet as they are idle.
TEST_F(XboxController, ARequestWhileOneIsPendingIsOnlyLoggedAsBusy) {
  const std::string busy = "Game is checking identity currently.";
  for (const bool echo_on : {true, false}) {
    SCOPED_TRACE(echo_on);
    xbox_layer_stand_in(XboxStandIn{});
    instance_destroy(o_xbox_controller_object());
    pads_in({0});
    o_xbox_controller& c = create();
    XBOX_MAIN_PAD = 0;
    xbox_request_user_account("first");
    ASSERT_EQ(c.state, Value(0));
    // Kept to show that the busy requests do not replace the id the pending picker's answer will
    // be matched against.
    const Value query = c.identity_query_id;
    skirmada::testing::DebugCapture capture(echo_on);
    xbox_request_user_account("second");
    xbox_request_user_account("third");
    // Only the log depends on echo. The checks of calls, state and query id below hold for both
    // passes.
    EXPECT_EQ(messages(capture), echo_on ? (Strings{busy, busy}) : Strings{});
    EXPECT_EQ(calls(), Strings{"show_account_picker 0 0"});
    EXPECT_EQ(c.state, Value(0));
    EXPECT_EQ(c.identity_query_id, query);
    // The pending request ends; the next one opens a picker of its own.
    xbox_controller_change_state(1, "done");
    capture.lines.clear();
    xbox_request_user_account("fourth");
    const Strings renewed{"Changed xbox controller state: Checking Identity -- Message:fourth"};
    EXPECT_EQ(messages(capture), echo_on ? renewed : Strings{});
    // The call list was not cleared, so it holds the picker of the first request and that of the
    // fourth, with nothing from the two between them.
    EXPECT_EQ(calls(), (Strings{"show_account_picker 0 0", "show_account_picker 0 0"}));
  }
}

TEST_F(XboxController, TheStepChecksTheMainUserOnlyOnceTheIdentityIsEstablished) {
  pads_in({0, 1});
  o_xbox_controller& c = create();
  // Not started, then checking: the step tests nothing.
  game_frames(2);
  // Set directly instead of through a request, which would have put a picker call in the list that
  // must stay empty.
  c.state = 0;
  game_frames(2);
  EXPECT_TRUE(calls().empty());
  struct Case {
    double main_id, main_pad;
    std::vector<std::string> signed_in;
    Value pad_user;
    const char* message;  // of the request made; nullptr: none
  };
  // Each of the first four rows breaks one condition and leaves the others in order. In the first
  // row the pad's user 9 also differs from main user 0, yet the missing id must be reported and no
  // account switch begun. In the fourth the pad's user 0 differs from 9 as well, but 0 is nobody
  // and does not become the main user. The last row breaks nothing.
  const Case cases[] = {
      {0, 0, {"9"}, 9, "Missing main user ID."},
      {9, -1, {"9"}, 9, "Main user does not have an active pad"},
      {9, 0, {}, 9, "Main user is not signed in."},
      {9, 0, {"9"}, 0, "Current pad user is not signed-in."},
      {9, 0, {"9"}, 9, nullptr},
  };
  for (const Case& k : cases) {
    const std::string what = std::string(k.message ? k.message : "all well");
    xbox_layer_stand_in(XboxStandIn{});
    // The signed-in ids are text, while pad_users maps a slot to the id as a value; user 9 appears
    // here in both forms.
    xbox().signed_in = {k.signed_in.begin(), k.signed_in.end()};
    xbox().pad_users = {{0, k.pad_user}};
    XBOX_MAIN_ID = k.main_id;
    XBOX_MAIN_PAD = k.main_pad;
    // The previous case left the controller checking, and in state 0 the step would test nothing.
    c.state = 1;
    skirmada::testing::DebugCapture capture;
    game_frame();
    if (k.message) {
      ASSERT_FALSE(capture.lines.empty()) << what;
      // Only the first line is compared, because the request may write more after it: with main
      // pad -1 it also logs the search for a pad.
      EXPECT_EQ(
          messages(capture)[0],
          std::string("Changed xbox controller state: Checking Identity -- Message:") + k.message)
          << what;
      EXPECT_EQ(c.state, Value(0)) << what;
      // The single call is the account picker the failed check led to.
      ASSERT_EQ(calls().size(), 1u) << what;
    } else {
      EXPECT_TRUE(capture.lines.empty()) << what;
      EXPECT_EQ(c.state, Value(1)) << what;
      EXPECT_TRUE(calls().empty()) << what;
    }
  }
  // No pending room (-1) after all the cases: a failed check asks for the account again but does
  // not begin a user transition.
  EXPECT_EQ(engine::detail::room_pending(), -1);
}

TEST_F(XboxController, AnotherUserOnTheMainPadBecomesTheMainUserAndTheSwitchBegins) {
  pads_in({0});
  o_xbox_controller& c = create();
  c.state = 1;
  XBOX_MAIN_ID = 9;
  XBOX_MAIN_PAD = 0;
  // Users 9 and 12 are both signed in, so the main user passes the sign-in check and the only
  // thing left for the step to notice is that pad 0 now belongs to 12.
  xbox().signed_in = {"9", "12"};
  xbox().pad_users = {{0, Value(12)}};
  skirmada::testing::DebugCapture capture;
  game_frame();  // the step sees it, the room changes at the frame's end
  EXPECT_EQ(XBOX_MAIN_ID, Value(12));
  EXPECT_EQ(DEVICE_TARGET_USER, Value(12));
  EXPECT_EQ(c.state, Value(1));
  EXPECT_TRUE(calls().empty());  // no picker
  EXPECT_EQ(room(), room_user_transition());
  EXPECT_EQ(messages(capture)[0], "Player switched xbox account");
}

// The menu keeps the change to itself only when screen and method both match: 8 with 7. Changing
// either one, as the other two cases do, brings the room change back. The main user, target user
// and state are updated in all three.
TEST_F(XboxController, TheSignInMenuInTheXboxSignInKeepsTheIdentityChangeToItself) {
  struct Case {
    double ui_state, method;
    bool hands_over;
  };
  const Case cases[] = {{8, 7, false}, {8, 3, true}, {4, 7, true}};
  for (const Case& k : cases) {
    const std::string what =
        std::to_string(int(k.ui_state)) + " method " + std::to_string(int(k.method));
    // Controller and menu are both removed so that each case has one of each, and no menu of an
    // earlier case can answer for this one.
    instance_destroy(o_xbox_controller_object());
    instance_destroy(object_get_index("o_tandry_login_menu"));
    o_xbox_controller& c = create();
    menu(k.ui_state, k.method);
    xbox_uwp_handle_identity_change(31);
    EXPECT_EQ(XBOX_MAIN_ID, Value(31)) << what;
    EXPECT_EQ(DEVICE_TARGET_USER, Value(31)) << what;
    EXPECT_EQ(c.state, Value(1)) << what;
    // The pending room is read before any frame runs, while the change is still only requested; -1
    // stands for no request.
    EXPECT_EQ(engine::detail::room_pending(),
              k.hands_over ? int64_t(real(room_user_transition())) : -1)
        << what;
    // Carries out a requested transition first, then goes back to the test room and carries that
    // out too, so the next case starts in the same room with nothing pending.
    engine::detail::room_change_pending();
    room_goto(room_get_index("rm_xbox_test"));
    engine::detail::room_change_pending();
  }
}

TEST_F(XboxController, ThePickersAnswerIsAppliedOnlyForItsOwnRequest) {
  pads_in({0, 1});
  o_xbox_controller& c = create();
  const Value id = c.id.value();
  XBOX_MAIN_ID = 9;
  XBOX_MAIN_PAD = 0;
  DEVICE_TARGET_USER = 9;
  xbox().signed_in = {"9"};
  // User 9 holds both pads, so the step stays quiet whichever of them an answer makes the main
  // pad.
  xbox().pad_users = {{0, Value(9)}, {1, Value(9)}};
  xbox_request_user_account("go");
  ASSERT_EQ(c.identity_query_id, Value(1));
  // Another request's answer changes nothing.
  answer(id, struct_create({{"id", 5}, {"user", 44}, {"pad_index", 1}}));
  EXPECT_EQ(c.state, Value(0));
  EXPECT_EQ(XBOX_MAIN_ID, Value(9));
  // No account chosen: the picker again at once.
  answer(id, struct_create({{"id", 1}, {"user", 0}, {"pad_index", 1}}));
  EXPECT_EQ(c.state, Value(0));
  EXPECT_EQ(c.identity_query_id, Value(2));
  EXPECT_EQ(calls(), (Strings{"show_account_picker 0 0", "show_account_picker 0 0"}));
  // The main user again, with pad 1: only the pad changes, logged once.
  {
    skirmada::testing::DebugCapture capture;
    answer(id, struct_create({{"id", 2}, {"user", 9}, {"pad_index", 1}}));
    EXPECT_EQ(XBOX_MAIN_PAD, Value(1));
    EXPECT_EQ(XBOX_MAIN_ID, Value(9));
    EXPECT_EQ(DEVICE_TARGET_USER, Value(9));
    EXPECT_EQ(c.state, Value(1));
    EXPECT_EQ(messages(capture), Strings{"Changed xbox controller state: Identity Established "
                                         "-- Message:Not changing user. Already logged in!"});
  }
  EXPECT_EQ(engine::detail::room_pending(), -1);
  // A user without a pad: a connected pad is taken; none connected leaves the main pad.
  c.state = 0;
  c.identity_query_id = 3;
  // The answer carries no pad, so a connected one is looked for: the main pad goes from 1 to 0,
  // although pad 1 is connected as well.
  answer(id, struct_create({{"id", 3}, {"user", 9}}));
  EXPECT_EQ(XBOX_MAIN_PAD, Value(0));
  c.state = 0;
  c.identity_query_id = 4;
  // State 0 is set before this frame, so the step does not react to the vanished pads and request
  // 4 is still pending when its answer arrives.
  engine::detail::input_reset();
  game_frame();
  {
    skirmada::testing::DebugCapture capture;
    answer(id, struct_create({{"id", 4}, {"user", 9}, {"pad_index", -1}}));
    EXPECT_EQ(XBOX_MAIN_PAD, Value(0));
    const Strings m = messages(capture);
    // The line is searched for among all of them because the answer also logs other things. A pad
    // index of -1 is handled like the missing one above, but now the search finds nothing and main
    // pad 0 stays.
    EXPECT_NE(std::find(m.begin(), m.end(), "No gamepad is connected. Retry"), m.end());
  }
}

TEST_F(XboxController, ANewUserFromThePickerBecomesTheMainUser) {
  pads_in({0, 1});
  o_xbox_controller& c = create();
  xbox_request_user_account("go");
  xbox().signed_in = {"70"};
  xbox().pad_users = {{1, Value(70)}};
  answer(c.id.value(), struct_create({{"id", 1}, {"user", 70}, {"pad_index", 1}}));
  EXPECT_EQ(XBOX_MAIN_ID, Value(70));
  EXPECT_EQ(XBOX_MAIN_PAD, Value(1));
  EXPECT_EQ(DEVICE_TARGET_USER, Value(70));
  EXPECT_EQ(c.state, Value(1));
  // The answer's own frame also carries out the room change, so the transition room is already the
  // current one here.
  EXPECT_EQ(room(), room_user_transition());
}

TEST_F(XboxController, PrivilegeAndProfileAnswersAreRecorded) {
  o_xbox_controller& c = create();
  const Value id = c.id.value();
  auto privilege = [&](double p, double result) {
    answer(id,
           struct_create(
               {{"event_type", "check_privilege_result"}, {"privilege", p}, {"result", result}}),
           AsyncKind::System);
  };
  // Result 0 means the privilege is held; the others tried, 1 and 3, are recorded as false. The
  // number becomes a text key, so 254 is found under "254".
  privilege(254, 0);
  privilege(255, 3);
  EXPECT_EQ(XBOX_PRIVILEGE_CHECK_RESULTS["254"], Value(true));
  EXPECT_EQ(XBOX_PRIVILEGE_CHECK_RESULTS["255"], Value(false));
  privilege(254, 1);  // a second answer replaces the first
  EXPECT_EQ(XBOX_PRIVILEGE_CHECK_RESULTS["254"], Value(false));
  // The event type decides, not the fields: this one has a privilege and a result of 0 but must
  // not add a third entry.
  answer(id, struct_create({{"event_type", "other"}, {"privilege", 9}, {"result", 0}}),
         AsyncKind::System);
  EXPECT_EQ(struct_names_count(XBOX_PRIVILEGE_CHECK_RESULTS), 2);

  auto profile = [&](const Value& user, const Value& name) {
    answer(id,
           struct_create({{"event_type", "user_profile_result"},
                          {"userid_string", user},
                          {"game_display_name", name}}),
           AsyncKind::Social);
  };
  // Three answers that must leave no entry: user "0", an empty name, and an id given as a number
  // where text is required.
  profile("0", "Nobody");
  profile("77", "");
  profile(77, "Number");
  EXPECT_EQ(struct_names_count(XBOX_GAMERTAG_LOOKUP), 0);
  profile("77", "Rider");
  // A later name for the same user replaces the earlier one, so the count stays at one.
  profile("77", "Rider Two");
  EXPECT_EQ(XBOX_GAMERTAG_LOOKUP["77"], Value("Rider Two"));
  EXPECT_EQ(struct_names_count(XBOX_GAMERTAG_LOOKUP), 1);
}

// Suspension does not wait for an identity: it must go through before the check has started (-1),
// during it (0) and after it (1).
TEST_F(XboxController, TheConsoleMaySuspendInEveryState) {
  o_xbox_controller& c = create();
  xbox().suspending = true;
  for (double s : {-1, 0, 1}) {
    calls().clear();
    c.state = s;
    // The main user, its pad and the signed-in list agree, so in state 1 the step has no reason to
    // open a picker and "suspend" is the only call.
    XBOX_MAIN_ID = 5;
    XBOX_MAIN_PAD = 0;
    xbox().signed_in = {"5"};
    xbox().pad_users = {{0, Value(5)}};
    game_frame();
    EXPECT_EQ(calls(), Strings{"suspend"}) << s;
  }
  xbox().suspending = false;
  calls().clear();
  // The controller is still in state 1 with a matching user, so an empty list shows that the
  // suspend call came from the flag alone.
  game_frame();
  EXPECT_TRUE(calls().empty());
}

TEST_F(XboxController, TheViewButtonPrintsTheMainUserInDebugBuilds) {
  pads_in({0, 1});
  create();
  XBOX_MAIN_ID = 5;
  XBOX_MAIN_PAD = 0;
  skirmada::testing::DebugCapture capture;
  // Pressed on pad 1 while the main pad is 0, so the printed "current pad" can be told apart from
  // the main one.
  input_inject_gamepad_button(1, gp_select, true);
  game_frame();
  const Strings expected =
      debug_mode() ? Strings{"XBOX_MAIN_ID 5", "XBOX_MAIN_PAD 0", "current pad: 1"} : Strings{};
  EXPECT_EQ(messages(capture), expected);
}

TEST_F(XboxController, PrivilegesToCheckAreAppendedInOrder) {
  xbox_init_privileges_to_check(254, 247);
  // The function takes any number of ids and adds them behind those of earlier calls; it does not
  // start the list afresh.
  xbox_init_privileges_to_check(199);
  // Compared as text, which checks the contents and their order whether or not the two are the
  // same array.
  EXPECT_EQ(string(XBOX_PRIVILEGES_TO_CHECK), string(array_of({254, 247, 199})));
}

}  // namespace
