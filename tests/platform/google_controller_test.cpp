// The Google Play controller against the Google Play layer's stand-in: its start-up, the in-app
// update check and the declined version kept through the file manager, the Play Games sign-in,
// Google Sign-In's id token, the diagnostics and the saved-game commits; and, from the real
// start-up of an Android build, Google Sign-In offered as a login method only with the
// controller.

#include "src/platform/o_google_controller.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/ds.h"
#include "engine/core/struct.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/world/async.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/vantor_internal.h"
#include "src/files/async_manager_delete.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/files/o_async_manager.h"
#include "src/online/tandry_login_methods.h"
#include "src/platform/google_play_layer.h"
#include "src/platform/platform_checks.h"
#include "src/startup/registration_table.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;

namespace {

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

// The lines as printed: echo lines by their message (without echo's closing blank), console
// lines whole.
Strings printed(const skirmada::testing::DebugCapture& c) {
  // Both kinds of line lose their trailing blanks here, so a console line that ends in an empty
  // value loses its last blank too. That is why the update test expects "AvailableVersionCode:"
  // with nothing after the colon when the version is empty.
  Strings out;
  for (const std::string& l : c.lines) {
    std::string m;
    if (!skirmada::testing::split_echo_line(l, nullptr, nullptr, &m)) m = l;
    while (!m.empty() && m.back() == ' ') m.pop_back();
    out.push_back(m);
  }
  return out;
}

class GoogleController : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_reset();
    // The process id keeps test processes that run side by side out of each other's save areas.
    // The directory is removed first because a leftover version file would change whether the
    // update prompt appears.
    dir_ = fs::temp_directory_path() / ("skirmada_google_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    file_set_save_area(dir_.string());
    registration_table_run();
    game_start(room_register("rm_google_test", 64, 64));
    instance_create_depth(0, 0, 0, o_async_manager_object());
    google_play_layer_stand_in(GooglePlayStandIn{});
    // A headless run skips the update request, so the flag is cleared here for the tests that
    // expect the request.
    vantor_headless = false;
  }
  void TearDown() override {
    google_play_layer_stand_in(std::nullopt);
    platform_set_os_type(undefined);
    PLATFORM_TEST_MODE = 0;
    vantor_headless = false;
    engine_reset();
    file_set_save_area("");
    fs::remove_all(dir_);
  }
  static GooglePlayStandIn& google() { return *google_play_layer_stand_in_get(); }
  static Strings& calls() { return google().calls; }
  // A controller on an Android device; its creation's calls are cleared.
  static o_google_controller& spawn() {
    // The system type must be set first, since nothing is created off Android. The reference
    // returned below belongs to the first instance found and ends with that instance, so tests
    // that want a fresh controller destroy the old one before calling this again.
    platform_set_os_type(os_android);
    google_spawn_controller();
    auto* c = instance_get<o_google_controller>(instance_find(o_google_controller_object(), 0));
    calls().clear();
    return *c;
  }
  // Posts the event and runs one frame, so the controller has handled it when this returns and the
  // caller can check the result at once.
  static void answer(Value event) {
    async_post(Value(all), AsyncKind::Social, std::move(event));
    game_frame();
  }
  static void update_info(bool success = true) {
    answer(struct_create({{"type", "inappupdate_request_info"}, {"success", success}}));
  }
  fs::path dir_;
};

TEST_F(GoogleController, OnlyAGooglePlayBuildWhoseServicesStartGetsTheController) {
  // Not Android: nothing is asked.
  google_spawn_controller();
  EXPECT_TRUE(calls().empty());
  // Android whose services do not start.
  platform_set_os_type(os_android);
  google().services_usable = false;
  {
    skirmada::testing::DebugCapture capture;
    google_spawn_controller();
    EXPECT_EQ(printed(capture), (Strings{"Initializing Google Play result: 0",
                                         "Google controller initialization failed."}));
  }
  EXPECT_EQ(instance_number(o_google_controller_object()), 0);
  // With no controller the questions answer empty or false, and starting a sign-in or showing
  // achievements does nothing. The call list, which still holds just the one services_init, proves
  // the latter.
  EXPECT_EQ(google_sign_in_get_token(), Value(""));
  EXPECT_FALSE(google_sign_in_succeeded());
  EXPECT_FALSE(google_sign_in_result_is_available());
  EXPECT_FALSE(google_gpgs_is_signed_in());
  google_sign_in_start();
  google_gpgs_show_achievements();
  EXPECT_EQ(calls(), Strings{"services_init"});
  google_sign_in_log_out();  // still signs out on the Google Play build
  EXPECT_EQ(calls().back(), "signin_sign_out");
  // The platform test mode counts, as for the rest of the game: emulated Android, no extension.
  platform_set_os_type(os_linux);
  // With the system set to Linux, mode 4 alone makes the game count as Android, so the services
  // are asked to start. They are still set to fail here, so no controller appears.
  PLATFORM_TEST_MODE = 4;
  calls().clear();
  google_spawn_controller();
  EXPECT_EQ(calls(), Strings{"services_init"});
  EXPECT_EQ(instance_number(o_google_controller_object()), 0);
  PLATFORM_TEST_MODE = 0;
  calls().clear();
  // With the mode back at 0 this is plain Linux, where logging out must not reach the extension.
  google_sign_in_log_out();
  EXPECT_TRUE(calls().empty());
  // Started: one controller, which asks for the update information.
  platform_set_os_type(os_android);
  google().services_usable = true;
  google_spawn_controller();
  // A second call starts the services again but finds the existing controller and keeps it. The
  // expected calls show this: two services_init, but one update request, made by the single
  // creation.
  google_spawn_controller();
  EXPECT_EQ(instance_number(o_google_controller_object()), 1);
  EXPECT_EQ(calls(), (Strings{"services_init", "inappupdate_request_info", "services_init"}));
  const auto* c = instance_get<o_google_controller>(instance_find(o_google_controller_object(), 0));
  EXPECT_EQ(c->can_check_gpgs_sign_in, Value(true));
  EXPECT_EQ(c->google_sign_in_token, Value(""));
}

TEST_F(GoogleController, AHeadlessTestRunMakesNoUpdateRequest) {
  vantor_headless = true;
  spawn();
  platform_set_os_type(os_android);
  // spawn() clears the calls made during creation, and those are what this test is about. So the
  // controller is destroyed and created again by hand with the list left intact.
  instance_destroy(o_google_controller_object());
  calls().clear();
  google_spawn_controller();
  EXPECT_EQ(calls(), Strings{"services_init"});
}

TEST_F(GoogleController, TheUpdateInformationPromptsOnlyForANewImmediateUpdate) {
  // One answer to the update request and what should follow. The refusing rows mostly differ from
  // the "new" row in a single condition, so the verdict line shows which check stopped the prompt.
  struct Case {
    const char* what;
    bool success, valid;
    double availability;
    bool immediate;
    Value version;
    const char* declined;  // the file's content; nullptr: no file
    const char* verdict;   // the last console line; nullptr: none
    bool prompt;
  };
  // To reach the prompt a row needs success, valid information, availability 2, an allowed
  // immediate update and a version that differs from the declined one. For example, 57 with "57"
  // on file is refused, while 58 with "57" on file prompts. An empty code with no file counts as
  // already dismissed.
  const Case cases[] = {
      {"failed", false, true, 2, true, 57, nullptr, nullptr, false},
      {"not valid", true, false, 2, true, 57, nullptr, "Could not check update availability",
       false},
      {"none available", true, true, 1, true, 57, nullptr,
       "Checked and there are no updates available.", false},
      {"not immediate", true, true, 2, false, 57, nullptr,
       "The update is not able to be triggered from inside the app.", false},
      {"new", true, true, 2, true, 57, nullptr,
       "User has not dismissed this version update before. Need to show user the update prompt. "
       "Not prompting GPGS sign-in for now.",
       true},
      {"empty code", true, true, 2, true, "", nullptr,
       "User has dismissed this version update before. Will not prompt for update", false},
      {"declined before", true, true, 2, true, 57, "57",
       "User has dismissed this version update before. Will not prompt for update", false},
      {"declined an older one", true, true, 2, true, 58, "57",
       "User has not dismissed this version update before. Need to show user the update prompt. "
       "Not prompting GPGS sign-in for now.",
       true},
  };
  for (const Case& k : cases) {
    // The rows share one engine and one save area, so the previous row's controller and version
    // file must go before the next row starts.
    instance_destroy(o_google_controller_object());
    if (k.declined) {
      async_manager_save_string(k.declined, kGoogleVersionCodeHistoryFile, 0);
    } else {
      async_manager_delete_file(kGoogleVersionCodeHistoryFile);
    }
    o_google_controller& c = spawn();
    google().update_info_valid = k.valid;
    google().update_availability = k.availability;
    google().immediate_update_allowed = k.immediate;
    google().available_version_code = k.version;
    // With echo off the event's own map is not printed, so the capture holds just the console
    // lines. The "failed" row relies on this when it expects no line at all.
    skirmada::testing::DebugCapture capture(false);
    update_info(k.success);
    const Strings lines = printed(capture);
    if (k.verdict) {
      ASSERT_FALSE(lines.empty()) << k.what;
      EXPECT_EQ(lines.back(), k.verdict) << k.what;
    } else {
      EXPECT_TRUE(lines.empty()) << k.what;
    }
    // Valid information prints six detail lines and then at least the verdict, hence seven. The
    // "not valid" row stops before the details, and the "failed" row prints nothing.
    if (k.valid && k.success) {
      ASSERT_GE(lines.size(), 7u) << k.what;
      EXPECT_EQ(Strings(lines.begin(), lines.begin() + 6),
                (Strings{k.version == Value("") ? "AvailableVersionCode:"
                                                : "AvailableVersionCode: " + string(k.version),
                         "PackageName: com.example.game", "Priority: 0",
                         "inappupdate_UpdateAvailability(): " + string(Value(k.availability)),
                         std::string("inappupdate_IsUpdateTypeAllowed(inappupdate_IMMEDIATE): ") +
                             (k.immediate ? "1" : "0"),
                         "inappupdate_IsUpdateTypeAllowed(inappupdate_FLEXIBLE): 0"}))
          << k.what;
    }
    // A row leads to exactly one call: the update flow when it prompts, otherwise the silent Play
    // Games check. Even a failed or invalid answer goes on to that check, so a missing update
    // service does not block the sign-in.
    EXPECT_EQ(calls(), k.prompt ? Strings{"inappupdate_show_update_flow 1"}
                                : Strings{"gpgs_is_authenticated"})
        << k.what;
    // The flag is the opposite of the prompt: while the update prompt is up, the Play Games check
    // is held back.
    EXPECT_EQ(c.can_check_gpgs_sign_in, Value(!k.prompt)) << k.what;
  }
}

TEST_F(GoogleController, ADeclinedUpdateIsRecordedAndNotPromptedAgain) {
  o_google_controller& c = spawn();
  google().update_availability = 2;
  google().immediate_update_allowed = true;
  google().available_version_code = 57;
  update_info();
  // The prompt is now open and holds back the Play Games check. The two answers below start from
  // this state.
  ASSERT_EQ(c.can_check_gpgs_sign_in, Value(false));
  // Accepted: the app is to update and restart; no Play Games check.
  calls().clear();
  // A result of -1 is the accepting answer and 0 the declining one. Accepting leaves the flag
  // false and writes no version file.
  answer(struct_create({{"type", "inappupdate_show"}, {"result", -1}}));
  EXPECT_TRUE(calls().empty());
  EXPECT_EQ(c.can_check_gpgs_sign_in, Value(false));
  EXPECT_FALSE(async_manager_file_exists(kGoogleVersionCodeHistoryFile));
  // Declined: the version is kept and the Play Games check starts.
  {
    skirmada::testing::DebugCapture capture;
    answer(struct_create({{"type", "inappupdate_show"}, {"result", 0}}));
    // Echo is on in this capture, so entry 0 is the event's own map and the console message comes
    // second.
    EXPECT_EQ(printed(capture)[1],
              "User chose to not download  the update. Record this version so we don't "
              "re-prompt user in the future");
  }
  EXPECT_EQ(calls(), Strings{"gpgs_is_authenticated"});
  EXPECT_EQ(c.can_check_gpgs_sign_in, Value(true));
  // The available code was the number 57 but it is kept as the text "57". The restart at the end
  // of this test shows that the two still match when compared.
  EXPECT_EQ(async_manager_load_sync(kGoogleVersionCodeHistoryFile, true), Value("57"));
  // The file manager writes it within its short wait.
  for (int i = 0; i < 300 && !file_exists("default/google_version_code_history.txt"); ++i) {
    game_frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(file_exists("default/google_version_code_history.txt"));
  // A later start with version 57 available does not prompt.
  instance_destroy(o_google_controller_object());
  spawn();
  update_info();
  EXPECT_EQ(calls(), Strings{"gpgs_is_authenticated"});
}

TEST_F(GoogleController, PlayGamesSignsInSilentlyFirstAndInteractivelyOnceAtATime) {
  o_google_controller& c = spawn();
  // Answers the silent check. Both flags must be true to count as signed in: success without
  // authentication and authentication without success are both treated as not signed in.
  auto authenticated = [](bool success, bool is) {
    answer(struct_create({{"type", "GooglePlayServices_IsAuthenticated"},
                          {"success", success},
                          {"isAuthenticated", is}}));
  };
  // Answers the interactive request, which is what ends the processing state, whether or not the
  // player signed in.
  auto signed_in = [](bool success, bool is) {
    answer(struct_create(
        {{"type", "GooglePlayServices_SignIn"}, {"success", success}, {"isAuthenticated", is}}));
  };
  skirmada::testing::DebugCapture capture;
  authenticated(true, false);
  // The first answer has already opened a sign-in request, so this one finds it pending and just
  // waits. Without that guard the player could get a second sign-in window.
  authenticated(false, true);
  EXPECT_EQ(calls(), Strings{"gpgs_sign_in"});  // one request only
  Strings lines;                                // without the echo of each event's map
  for (const std::string& l : printed(capture)) {
    if (l.rfind("{", 0) != 0) lines.push_back(l);
  }
  EXPECT_EQ(lines, (Strings{"GPGS not signed in.", "Attempting to sign in", "GPGS not signed in.",
                            "Waiting for sign in attempt to resolve"}));
  EXPECT_EQ(c.gpgs_is_processing_signing_in, Value(true));
  signed_in(true, false);  // failed: not retried
  EXPECT_EQ(c.gpgs_is_processing_signing_in, Value(false));
  EXPECT_FALSE(google_gpgs_is_signed_in());
  EXPECT_EQ(calls().size(), 1u);
  // The failed attempt cleared the processing flag, so a new negative check is free to open a
  // second request, and the call count goes from 1 to 2.
  authenticated(true, false);  // a later check may ask again
  EXPECT_EQ(calls().size(), 2u);
  signed_in(true, true);
  EXPECT_TRUE(google_gpgs_is_signed_in());
  EXPECT_EQ(c.gpgs_is_processing_signing_in, Value(false));
  google_gpgs_show_achievements();
  EXPECT_EQ(calls().back(), "gpgs_show_achievements");
  // A fresh controller signed in by the silent check.
  instance_destroy(o_google_controller_object());
  spawn();
  // A positive silent check signs the player in directly, so no interactive request is made and
  // the call list stays empty.
  authenticated(true, true);
  EXPECT_TRUE(google_gpgs_is_signed_in());
  EXPECT_TRUE(calls().empty());
}

TEST_F(GoogleController, GoogleSignInHandsItsIdTokenToTheCallerAndNeverPrintsIt) {
  o_google_controller& c = spawn();
  const std::string token = "eyJ-google-id-token-123";
  skirmada::testing::DebugCapture capture;  // echo on: every event map is printed
  google_sign_in_start();
  EXPECT_EQ(calls(), Strings{"signin_show"});
  EXPECT_EQ(c.google_sign_in_active, Value(true));
  // Starting a sign-in does not produce a result by itself. A caller polls this until the answer
  // arrives and only then asks whether it succeeded.
  EXPECT_FALSE(google_sign_in_result_is_available());
  answer(struct_create({{"type", "GoogleSignIn_Show"}, {"success", true}, {"idToken", token}}));
  EXPECT_TRUE(google_sign_in_result_is_available());
  EXPECT_TRUE(google_sign_in_succeeded());
  EXPECT_EQ(google_sign_in_get_token(), Value(token));
  // A failure after the success keeps the old token, but says it failed.
  google_sign_in_start();
  EXPECT_FALSE(google_sign_in_result_is_available());
  answer(struct_create({{"type", "GoogleSignIn_Show"}, {"success", false}}));
  EXPECT_TRUE(google_sign_in_result_is_available());
  EXPECT_FALSE(google_sign_in_succeeded());
  EXPECT_EQ(google_sign_in_get_token(), Value(token));
  // The caller resets once it has the token; a sign-out answer clears it too, at any time.
  google_sign_in_reset();
  EXPECT_EQ(google_sign_in_get_token(), Value(""));
  EXPECT_FALSE(google_sign_in_result_is_available());
  // No sign-in was started after the reset, yet the answer is still taken. The sign-out answer
  // after it then has a token to clear.
  answer(struct_create({{"type", "GoogleSignIn_Show"}, {"success", true}, {"idToken", token}}));
  answer(struct_create({{"type", "GoogleSignIn_SignOut"}}));
  EXPECT_EQ(google_sign_in_get_token(), Value(""));
  EXPECT_FALSE(google_sign_in_succeeded());
  EXPECT_FALSE(google_sign_in_result_is_available());
  google_sign_in_disable();
  EXPECT_EQ(c.google_sign_in_active, Value(false));
  // Signing out of the Google Play build asks the extension and resets at once.
  answer(struct_create({{"type", "GoogleSignIn_Show"}, {"success", true}, {"idToken", token}}));
  // The token is gone right after this call, with no frame run and no answer posted, so the reset
  // does not wait for the extension.
  google_sign_in_log_out();
  EXPECT_EQ(calls().back(), "signin_sign_out");
  EXPECT_EQ(google_sign_in_get_token(), Value(""));
  const Strings lines = printed(capture);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Google Sign In Failed"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Logged out of google"), lines.end());
  // Reads the raw captured lines, not the trimmed ones, and echo was on throughout. Three answers
  // carried the token, so an event map printed unfiltered would fail here.
  for (const std::string& l : capture.lines) {
    EXPECT_EQ(l.find(token), std::string::npos) << l;
  }
}

TEST_F(GoogleController, TheDiagnosticsPrintOnlyWithEchoAndOtherAnswersChangeNothing) {
  o_google_controller& c = spawn();
  // The achievement data arrives as JSON text inside the event. It holds two records named "b",
  // with steps 2 and 3, around one named "a", so both the sorting by name and the order of equal
  // names can be seen.
  const Value status = struct_create(
      {{"type", "GooglePlayServices_Achievements_GetStatus"},
       {"success", true},
       {"data", R"([{"name":"b","steps":2},{"name":"a","steps":1},{"name":"b","steps":3}])"}});
  {
    skirmada::testing::DebugCapture quiet(false);
    answer(status);
    answer(struct_create({{"type", "GooglePlayServices_Achievements_SetSteps"}}));
    EXPECT_TRUE(quiet.lines.empty());
  }
  skirmada::testing::DebugCapture capture;
  answer(status);
  Strings records;
  for (const std::string& l : printed(capture)) {
    // The event's own map also starts with a brace and contains "steps" inside its data, but it
    // has a "type" key as well. Leaving out lines with "type" keeps just the printed records.
    if (l.rfind("{", 0) == 0 && l.find("steps") != std::string::npos &&
        l.find("type") == std::string::npos) {
      records.push_back(l);
    }
  }
  ASSERT_EQ(records.size(), 3u);
  // Sorted by name, the records come out as a with 1, b with 2, b with 3. A sort that did not keep
  // equal names in order could swap the last two.
  EXPECT_NE(records[0].find("\"a\""), std::string::npos);
  EXPECT_NE(records[1].find("2"), std::string::npos);  // equal names keep their order
  EXPECT_NE(records[2].find("3"), std::string::npos);
  capture.lines.clear();
  // The type shares its beginning with known sign-in events and reports success, so this shows
  // that the whole name must match before any state changes.
  answer(struct_create({{"type", "GoogleSignIn_Unknown"}, {"success", true}}));
  EXPECT_EQ(capture.lines.size(), 1u);  // only the event's own line
  EXPECT_EQ(c.google_sign_in_result_available, Value(false));
  EXPECT_EQ(c.gpgs_signed_in, Value(false));
  EXPECT_TRUE(calls().empty());
}

TEST_F(GoogleController, SavedGameCommitsSendTheirRecordWithItsDefaults) {
  google().commit_result = 7;
  // These functions work without a controller and return whatever the layer's commit returns, here
  // 7. Arguments left out are still sent: the texts as empty strings and both numbers as -4.
  EXPECT_EQ(GooglePlayServices_SavedGames_CommitAndClose("slot"), 7);
  EXPECT_EQ(GooglePlayServices_SavedGames_CommitNew("slot2", "d", "x", "c.png", 1200, 50), 7);
  EXPECT_EQ(calls(), (Strings{"gpgs_commit_and_close "
                              R"({"name":"slot","desc":"","data":"","coverImagePath":"",)"
                              R"("playedTimeMillis":-4,"progressValue":-4})",
                              "gpgs_commit_new "
                              R"({"name":"slot2","desc":"d","data":"x","coverImagePath":"c.png",)"
                              R"("playedTimeMillis":1200,"progressValue":50})"}));
}

// An Android build from its real start-up: the common start-up creates the controller when the
// services start, and only then does the service client offer Google Sign-In (method 2).
TEST(GoogleStartUp, GoogleSignInIsOfferedOnlyWithTheController) {
  // Runs the whole start-up twice, once with services that start and once without, so everything
  // set for the first round is undone at the end of the loop body.
  for (bool usable : {true, false}) {
    OffscreenPlatform platform;
    ASSERT_NO_FATAL_FAILURE(skirmada::testing::started_screen_open(platform, 480, 270, [&] {
      skirmada::testing::started_screen_without_splash();
      platform_set_os_type(os_android);
      BUILD_CONFIGURATION = "google";
      GooglePlayStandIn g;
      g.services_usable = usable;
      google_play_layer_stand_in(g);
    }));
    EXPECT_EQ(instance_number(o_google_controller_object()), usable ? 1 : 0) << usable;
    const double methods = tandry_get_login_methods();
    // ds_list_find_index returns -1 when the value is absent, so an index of 0 or more means the
    // method is offered. The list belongs to the caller, which destroys it below.
    EXPECT_EQ(ds_list_find_index(methods, 2) >= 0, usable) << usable;
    ds_list_destroy(methods);
    google_play_layer_stand_in(std::nullopt);
    platform_set_os_type(undefined);
    BUILD_CONFIGURATION = "steam";
    skirmada::testing::started_screen_close();
  }
}

}  // namespace
