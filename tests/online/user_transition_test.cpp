// The user transition from the real start-up against the stand-in service: the states both
// sides run on a first launch, the credentials check of a signed-in user (accepted, and
// rejected into the guest), a switch of users that saves and syncs the user being left, the
// guest-save claim and the things-changed dialog, and the drawn room.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/hash.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/file.h"
#include "engine/platform/credential_store.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/o_tandry_user_transitioner.h"
#include "src/online/o_user_transitioner.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_config.h"
#include "src/online/tandry_files.h"
#include "src/online/tandry_server.h"
#include "src/online/tandry_staff_credentials.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_users.h"
#include "src/platform/device_users.h"
#include "src/platform/platform_checks.h"
#include "src/run/global_save.h"
#include "src/run/save_files.h"
#include "src/settings/settings_file.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_init.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/core/log/debug_capture.h"
#include "tests/graphics/exact_screen.h"
#include "tests/online/online_fixture.h"
#include "tests/support/case_name.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::kFixtureToken;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

namespace {

// The transition's own lines, each as caller and message, in the order written; the lines of
// the savers, syncers and HTTP layer that it sets going are left out.
std::vector<std::string> transition_lines(const std::vector<std::string>& lines) {
  static const char* const kOwn[] = {"Spawned Tandry user transitioner.",
                                     "Checking if we have a console platform account",
                                     "No account, treating as a first boot",
                                     "Initializing console user account",
                                     "This is not the first boot",
                                     "Account change detected.",
                                     "Loaded master file!",
                                     "Successfully loaded crate ID",
                                     "=================== ",
                                     "Saving and syncing prior user",
                                     "We are past the guest playtime",
                                     "  Failed security check.",
                                     "  Nuking file."};
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    std::string caller, message;
    if (!skirmada::testing::split_echo_line(line, &caller, nullptr, &message)) continue;
    for (const char* own : kOwn) {
      if (message.starts_with(own)) {
        if (message.back() == ' ') message.pop_back();
        out.push_back(caller + ": " + message);
        break;
      }
    }
  }
  return out;
}

std::string read_disk(const std::string& name) {
  std::ifstream in(game_save_id() + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What one transition did, frame by frame: the states each side showed, in order (a state is
// listed again only when it comes back), and how many frames the service side stayed in 9.
struct Trace {
  std::vector<int> game, service;
  std::vector<double> progress;
  int frames_in_ready = 0;
  // The current user in each frame a cloud syncer ran, each once.
  std::vector<std::string> syncing_users;
};

class UserTransition : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(enter_user_transition());
    // The main menu's notice of a missing Steam client would be one more dialog to close.
    STEAM_INITIALIZATION_CHECKED = true;
  }
  // Runs the transition in the room until the room is left (the studio splash or the menu).
  bool run_transition(Trace* trace = nullptr) {
    return frames_until([&] {
      if (trace) record(*trace);
      return room() != room_user_transition();
    });
  }
  static void record(Trace& t) {
    with<o_user_transitioner>(o_user_transitioner_object(), [&](o_user_transitioner& g) {
      const int s = static_cast<int>(real(g.state));
      if (t.game.empty() || t.game.back() != s) t.game.push_back(s);
    });
    with<o_tandry_user_transitioner>(o_tandry_user_transitioner_object(),
                                     [&](o_tandry_user_transitioner& u) {
                                       const int s = static_cast<int>(real(u.state));
                                       if (t.service.empty() || t.service.back() != s) {
                                         t.service.push_back(s);
                                         t.progress.push_back(real(u.progress));
                                       }
                                       if (s == 9) ++t.frames_in_ready;
                                     });
    if (instance_number(o_skd_cloud_syncer_object()) > 0) {
      const std::string user = string(TANDRY_CURRENT_USER);
      if (t.syncing_users.empty() || t.syncing_users.back() != user) {
        t.syncing_users.push_back(user);
      }
    }
  }
  // Enters the transition room again for the target user.
  static void transition_to(const Value& target) {
    TANDRY_TARGET_USER = target;
    room_goto(room_user_transition());
    game_frame();
  }
  // Records the fixture user's sign-in (its token to the secret store, the master file saved).
  static void record_fixture_user(const char* token = kFixtureToken) {
    tandry_user_record_credentials(kFixtureUser, token, "player", "Fixture", "");
  }
  // Signs the fixture user in and runs the transition to it until its game side reaches the
  // state (or the room is left): 3 once the user's profile is loaded, 6 after its cloud sync.
  bool sign_in_until_state(int state) {
    record_fixture_user();
    transition_to(kFixtureUser);
    return frames_until([state] {
      bool reached = false;
      with<o_user_transitioner>(o_user_transitioner_object(),
                                [&](o_user_transitioner& g) { reached = real(g.state) >= state; });
      return reached || room() != room_user_transition();
    });
  }
  static bool dialog_open() { return skd_confirmation_exists(); }
  static std::string dialog_header() {
    return string(
        tl_get_frame(Value(skirmada::testing::dialog_header_id()))["renderers"].at(1)["text"]);
  }
  // Presses the dialog's button at the index, as a click on it does.
  static void click_dialog_button(int index) {
    const std::string id = skirmada::testing::dialog_button_id(index);
    ASSERT_TRUE(tl_exists(Value(id)));
    ASSERT_TRUE(tl_button_execute(Value(id)));
    game_frame();
  }
};

}  // namespace

TEST_F(UserTransition, AFirstLaunchAsGuestRunsBothSidesInOrderAndReachesTheSplash) {
  Trace t;
  ASSERT_TRUE(run_transition(&t));
  EXPECT_EQ(room(), room_get_index("rm_qlory_splash"));
  // The same user on both sides: the game skips state 0, the service side boots first (3 on).
  EXPECT_EQ(t.game, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
  EXPECT_EQ(t.service, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
  ASSERT_EQ(t.progress.size(), 7u);
  EXPECT_NEAR(t.progress[0], 0, 1e-9);  // created in state 3; its first step recomputes
  EXPECT_NEAR(t.progress[1], 3.0 / 9, 1e-9);
  EXPECT_NEAR(t.progress.back(), 8.0 / 9, 1e-9);
  // A quarter of a second at the room's speed, however long the frames take.
  EXPECT_EQ(t.frames_in_ready, static_cast<int>(0.25 * room_speed() + 0.5));
  // A guest sends no credentials check, and the guest stays.
  for (const auto& seen : service_->seen()) EXPECT_NE(seen.path, "/api/version");
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
  // The splash leads on to the main menu; a later transition goes to the menu directly.
  ASSERT_TRUE(frames_until([] { return room() == room_get_index("rm_mainmenu"); }));
  EXPECT_TRUE(static_cast<bool>(SPLASH_SCREEN_SEEN));
  transition_to("");
  ASSERT_TRUE(run_transition());
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
}

TEST_F(UserTransition, TheSignedInUsersCredentialsAreCheckedAndARejectionLoadsTheGuest) {
  struct Case {
    const char* token;
    bool accepted;
  };
  for (const Case c : {Case{kFixtureToken, true}, Case{"login9-wrong-extra", false}}) {
    SCOPED_TRACE(c.token);
    ASSERT_TRUE(run_transition());
    record_fixture_user(c.token);
    tandry_set_current_user(kFixtureUser);
    tandry_save_master(true);
    async_manager_force_save_all();
    game_frames(3);
    const size_t before = service_->seen().size();
    // The same user again: a first boot that reads the master file back.
    Trace t;
    transition_to(kFixtureUser);
    ASSERT_TRUE(run_transition(&t));
    std::vector<std::string> checks;
    const auto seen = service_->seen();
    const auto verdicts = service_->verdicts();
    for (size_t i = before; i < seen.size(); ++i) {
      if (seen[i].path == "/api/version") checks.push_back(verdicts[i]);
    }
    ASSERT_EQ(checks.size(), 1u);
    EXPECT_EQ(checks[0], c.accepted ? "valid" : "unknown login");
    EXPECT_FALSE(static_cast<bool>(TANDRY_LOST_CREDENTIALS));
    if (c.accepted) {
      EXPECT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
      EXPECT_TRUE(tandry_is_logged_in());
      EXPECT_EQ(t.service, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    } else {
      // Back through state 4, now as the guest, every account forgotten.
      EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
      EXPECT_FALSE(tandry_has_users());
      EXPECT_EQ(t.service, (std::vector<int>{3, 4, 5, 6, 4, 5, 6, 7, 8, 9}));
    }
    transition_to("");
    ASSERT_TRUE(run_transition());
  }
}

TEST_F(UserTransition, SwitchingUsersSavesAndSyncsTheUserBeingLeft) {
  ASSERT_TRUE(run_transition());
  record_fixture_user();
  Trace in;
  transition_to(kFixtureUser);
  ASSERT_TRUE(run_transition(&in));
  ASSERT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
  // Guest to user: the game side saves first, the service side keeps the master file loaded.
  EXPECT_EQ(in.game.front(), 0);
  EXPECT_EQ(in.service, (std::vector<int>{0, 4, 5, 6, 7, 8, 9}));

  // The user's run and settings as played, then a switch back to the guest.
  CASH = 4321;
  WEEK = 7;
  const std::string run_file = save_file_location(kFixtureUser);
  const std::string settings_file = settings_filename();
  std::filesystem::remove(game_save_id() + settings_file);
  const size_t before = service_->seen().size();
  Trace out;
  transition_to("");
  ASSERT_TRUE(run_transition(&out));
  // The forced sync of the user being left ran before the service side changed the user (the
  // guest has no cloud save to sync).
  EXPECT_EQ(out.syncing_users, (std::vector<std::string>{kFixtureUser}));
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
  const Value run = json_parse(read_disk(run_file));
  EXPECT_EQ(run["cash"], Value(4321));
  EXPECT_FALSE(read_disk(settings_file).empty());
  const auto seen = service_->seen();
  const auto verdicts = service_->verdicts();
  bool synced = false;
  for (size_t i = before; i < seen.size(); ++i) {
    if (seen[i].path.find("/api/storage/crates/skd-saves") == 0 && verdicts[i] == "valid") {
      synced = true;
    }
  }
  EXPECT_TRUE(synced);
  EXPECT_EQ(out.game.front(), 0);
  EXPECT_EQ(out.service, (std::vector<int>{0, 4, 5, 6, 7, 8, 9}));
}

// A staff account on the beta server fetches the development server's credentials: they reach
// the secret store and no file of the save area, and a switch to the development server signs
// its requests with them.
TEST_F(UserTransition, AStaffAccountKeepsTheDeveloperCredentialsInTheSecretStoreOnly) {
  ASSERT_TRUE(run_transition());
  const std::string crate = tandry_config().staff_credentials_crate;
  const std::string item = tandry_config().staff_credentials_item;
  service_->put_item({item, "", "e1",
                      R"({"tandry_dev_server_user_name":"dev","tandry_dev_server_cred":"pw"})", "",
                      crate});
  TANDRY_SERVER = 1;
  tandry_init_file_paths();
  tandry_user_record_credentials(kFixtureUser, kFixtureToken, "staff", "Fixture", "");
  tandry_set_current_user(kFixtureUser);
  tandry_save_master(true);
  async_manager_force_save_all();
  transition_to(kFixtureUser);
  ASSERT_TRUE(run_transition());
  ASSERT_TRUE(
      frames_until([] { return credential_store_get(kStaffCredentialsEntry).has_value(); }));
  game_frames(3);
  async_manager_force_save_all();
  EXPECT_FALSE(async_manager_file_exists("staff/dev_site_creds"));
  EXPECT_FALSE(async_manager_file_exists(tandry_storage_get_item_path(crate, item)));
  EXPECT_EQ(tandry_storage_get_item_iid_by_name(crate, item), "");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(game_save_id())) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str().find("tandry_dev_server_cred"), std::string::npos) << entry.path();
  }
  TANDRY_DEV_SERVER_TOKEN = "";
  tandry_change_server(0);
  EXPECT_EQ(TANDRY_DEV_SERVER_TOKEN, Value(base64_encode("dev:pw")));
  TANDRY_DEV_SERVER_TOKEN = "";
}

TEST_F(UserTransition, AGuestSaveWithMoreMinutesIsOfferedOnceAndRefusingGoesOn) {
  ASSERT_TRUE(run_transition());
  // The guest has played half an hour; leaving the guest saves that profile.
  MINUTES_PLAYED = 30;
  record_fixture_user();
  transition_to(kFixtureUser);
  ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
  ASSERT_TRUE(dialog_open());
  EXPECT_EQ(dialog_header(), loctext("guest_claim_header"));
  EXPECT_TRUE(static_cast<bool>(CHECKED_GUEST_SAVE));
  // The transition waits for the player.
  game_frames(5);
  EXPECT_EQ(room(), room_user_transition());
  click_dialog_button(0);  // "Nah. I'll start fresh!"
  ASSERT_TRUE(run_transition());
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
  EXPECT_EQ(MINUTES_PLAYED, Value(0));  // the user's own profile, not the guest's
  // Checked for this user: the next transition offers nothing.
  save_global_progress();
  transition_to(kFixtureUser);
  ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
  EXPECT_FALSE(dialog_open());
}

TEST_F(UserTransition, TheGuestClaimNeedsStrictlyMoreMinutesThanTheUserAndOverOne) {
  struct Case {
    double guest, user;
    bool freshly_deleted, offered;
  };
  // After the player deleted their progress no claim is offered, whatever the minutes.
  for (const Case c : {Case{2, 1, false, true}, Case{1, 0, false, false}, Case{5, 5, false, false},
                       Case{30, 0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.guest) + " against " + std::to_string(c.user));
    ASSERT_TRUE(run_transition());
    MINUTES_PLAYED = c.guest;  // the guest's profile, saved as the guest is left
    ASSERT_TRUE(sign_in_until_state(3));
    MINUTES_PLAYED = c.user;
    CHECKED_GUEST_SAVE = false;
    FRESHLY_DELETED_SAVE = c.freshly_deleted;
    ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
    EXPECT_EQ(dialog_open(), c.offered);
    if (dialog_open()) click_dialog_button(0);
    ASSERT_TRUE(run_transition());
    EXPECT_FALSE(static_cast<bool>(FRESHLY_DELETED_SAVE));
    EXPECT_TRUE(static_cast<bool>(CHECKED_GUEST_SAVE));
    transition_to("");
  }
}

TEST_F(UserTransition, OnlyAGuestWithASaveOfAnOlderVersionIsAskedToStartFresh) {
  struct Case {
    const char* version;
    bool changed;
  };
  for (const Case c : {Case{"0.3.9", true}, Case{"0.3.0-rc.4", true}, Case{"0.4.0", false},
                       Case{"0.4.0-rc.2", false}, Case{"1.0.5", false}, Case{"", false}}) {
    SCOPED_TRACE(c.version);
    EXPECT_EQ(user_transition_things_changed(c.version), c.changed);
  }
  EXPECT_FALSE(user_transition_things_changed(Value()));

  // A guest whose save an old version wrote: keeping it records the running version, and the
  // next transition asks nothing.
  ASSERT_TRUE(run_transition());
  PRIOR_VERSION_PLAYED = "0.3.2";
  save_global_progress();
  const std::string path = global_save_file_location(false, "");
  Value data = json_parse(read_disk(path));
  struct_set(data, "version", "0.3.2");
  ASSERT_TRUE(skd_save(path, json_stringify(data)));
  transition_to("");
  ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
  ASSERT_TRUE(dialog_open());
  EXPECT_EQ(dialog_header(), loctext("things_changed_header"));
  click_dialog_button(0);  // "I'll keep my save."
  ASSERT_TRUE(run_transition());
  EXPECT_EQ(json_parse(read_disk(path))["version"], BUILD_VERSION);
  transition_to("");
  ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
  EXPECT_FALSE(dialog_open());

  // A signed-in user is never asked, whatever version wrote the save.
  record_fixture_user();
  transition_to(kFixtureUser);
  ASSERT_TRUE(run_transition());
  PRIOR_VERSION_PLAYED = "0.1.0";
  const std::string user_path = global_save_file_location(false, kFixtureUser);
  save_global_progress();
  Value user_data = json_parse(read_disk(user_path));
  struct_set(user_data, "version", "0.1.0");
  ASSERT_TRUE(skd_save(user_path, json_stringify(user_data)));
  transition_to(kFixtureUser);
  ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
  EXPECT_FALSE(dialog_open());
}

TEST(UserTransitionRoom, ShowsTheBackdropAndTheSpinnerAtTheGuiCentre) {
  skirmada::testing::fresh_launch();
  OffscreenPlatform platform;
  ASSERT_TRUE(platform.open(1280, 720));
  game_set_platform(&platform);
  ASSERT_TRUE(game_run_until([] { return room() == room_user_transition(); }, 10));
  skirmada::testing::exact_screen(1280, 720);
  // Early in the transition: the service side is still loading.
  game_frames(3);
  ASSERT_EQ(room(), room_user_transition());
  ASSERT_EQ(instance_number(o_tandry_user_transitioner_object()), 1);
  const uint32_t centre =
      skirmada::testing::gui_pixel(display_get_gui_width() / 2, display_get_gui_height() / 2);
  // The spinner is 500 GUI pixels wide: well inside it the picture differs from just outside.
  const double gui_scale = display_get_gui_width() / 1280.0;
  const uint32_t outside = skirmada::testing::gui_pixel(
      display_get_gui_width() / 2 + 400 * gui_scale, display_get_gui_height() / 2);
  EXPECT_NE(centre, outside);
  EXPECT_NE(outside, 0u);  // the backdrop covers the screen
  const auto dir = std::filesystem::temp_directory_path() / "skirmada_online";
  std::filesystem::create_directories(dir);
  file_set_save_area(dir.string());
  EXPECT_TRUE(screen_save("user_transition.png"));
  std::printf("picture: %s\n", (dir / "user_transition.png").string().c_str());
  file_set_save_area("");
  skirmada::testing::exact_screen_end();
  game_set_platform(nullptr);
  engine_reset();
  render_close();
}

// Each side names itself in its lines: the game side names both users before it saves the one
// being left, the service side tells a first boot from a switch, the loaders say what they read
// (the master file only when there is one), and the guest-claim line appears only when the
// guest's save has too few minutes to offer.
TEST_F(UserTransition, EachTransitionWritesItsLinesInOrderNamingTheUsers) {
  struct Case {
    const char* what;
    const char* target;
    std::vector<std::string> lines;
  };
  const std::string user = kFixtureUser;
  const Case cases[] = {
      {"first launch as the guest",
       nullptr,
       {"o_tandry_user_transitioner: Spawned Tandry user transitioner.",
        "o_tandry_user_loader: ===================  Loading user:   ==================="}},
      {"guest to user",
       kFixtureUser,
       {"o_user_transitioner: Saving and syncing prior user because we're swapping users. "
        "Target user: " +
            user + " and current user: ",
        "o_tandry_user_transitioner: Spawned Tandry user transitioner.",
        "o_tandry_user_transitioner: This is not the first boot",
        "o_tandry_user_loader: ===================  Loading user: " + user +
            "  ===================",
        "o_user_transitioner: We are past the guest playtime so we'll skip guest save claiming."}},
      {"the same user again, a first boot from the master file",
       kFixtureUser,
       {"o_tandry_user_transitioner: Spawned Tandry user transitioner.",
        "o_tandry_loader: Loaded master file! Verifying contents.",
        "o_tandry_loader: Successfully loaded crate ID skd-saves",
        "o_tandry_user_loader: ===================  Loading user: " + user +
            "  ===================",
        // The claim was considered in the profile's memory only: not saved since, so again.
        "o_user_transitioner: We are past the guest playtime so we'll skip guest save claiming."}},
      {"user to guest",
       "",
       {"o_user_transitioner: Saving and syncing prior user because we're swapping users. "
        "Target user:  and current user: " +
            user,
        "o_tandry_user_transitioner: Spawned Tandry user transitioner.",
        "o_tandry_user_transitioner: This is not the first boot",
        "o_tandry_user_loader: ===================  Loading user:   ==================="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    skirmada::testing::DebugCapture capture;
    if (c.target) {
      transition_to(c.target);
    }
    ASSERT_TRUE(run_transition());
    EXPECT_EQ(transition_lines(capture.lines), c.lines);
    if (c.target == nullptr) {
      record_fixture_user();
      // The master file on disk, so that a first boot has one to read.
      tandry_save_master(true);
      async_manager_force_save_all();
    }
  }
}

// A forged master file is refused before the loader's line and nothing of it is restored; a
// forged crate metadata file is refused too, and its crate's line is written all the same.
TEST_F(UserTransition, TheLoadersLinesFollowTheChecksOfForgedFiles) {
  struct Case {
    const char* what;
    std::string file;
    std::vector<std::string> lines;
  };
  const std::string user = kFixtureUser;
  const std::string failed = "o_tandry_loader:   Failed security check.";
  const std::string nuking = "o_tandry_loader:   Nuking file. Failed security check.";
  const Case cases[] = {
      {"a forged master file",
       string(TANDRY_MASTER_FILE),
       {"o_tandry_user_transitioner: Spawned Tandry user transitioner.", failed, nuking,
        "o_tandry_loader: Loaded master file! Verifying contents.",
        // The user asked for is still the target, and so the one loaded.
        "o_tandry_user_loader: ===================  Loading user: " + user +
            "  ==================="}},
      {"a forged crate metadata file",
       tandry_storage_get_metadata_filename("skd-saves"),
       {"o_tandry_user_transitioner: Spawned Tandry user transitioner.",
        "o_tandry_loader: Loaded master file! Verifying contents.", failed, nuking,
        "o_tandry_loader: Successfully loaded crate ID skd-saves",
        "o_tandry_user_loader: ===================  Loading user: " + user +
            "  ==================="}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(run_transition());
    record_fixture_user();
    transition_to(kFixtureUser);  // the user's first sync writes the crate's metadata
    ASSERT_TRUE(run_transition());
    tandry_save_master(true);
    async_manager_force_save_all();
    game_frames(3);
    std::string text = read_disk(c.file);
    ASSERT_FALSE(text.empty());
    text[text.size() / 2] = text[text.size() / 2] == '1' ? '2' : '1';
    async_manager_save_string(text, c.file, 0, true, true);
    async_manager_force_save_all();
    skirmada::testing::DebugCapture capture;
    transition_to(kFixtureUser);
    ASSERT_TRUE(run_transition());
    std::vector<std::string> lines = transition_lines(capture.lines);
    std::erase_if(lines, [](const std::string& l) { return l.find("guest playtime") != l.npos; });
    EXPECT_EQ(lines, c.lines);
    transition_to("");
    ASSERT_TRUE(run_transition());
  }
}

// The guest-claim line: written when the guest's minutes offer nothing, never beside the offer,
// and not after the player deleted their progress.
TEST_F(UserTransition, TheGuestClaimSkipLineIsWrittenOnlyWhenTheMinutesOfferNothing) {
  struct Case {
    double guest, user;
    bool freshly_deleted, line;
  };
  const std::string skip =
      "o_user_transitioner: We are past the guest playtime so we'll skip guest save claiming.";
  for (const Case c : {Case{2, 1, false, false}, Case{1, 0, false, true}, Case{5, 5, false, true},
                       Case{30, 0, true, false}}) {
    SCOPED_TRACE(std::to_string(c.guest) + " against " + std::to_string(c.user));
    ASSERT_TRUE(run_transition());
    MINUTES_PLAYED = c.guest;
    ASSERT_TRUE(sign_in_until_state(6));
    // Set after the cloud sync, which may bring the user's profile back from the cloud.
    MINUTES_PLAYED = c.user;
    CHECKED_GUEST_SAVE = false;
    FRESHLY_DELETED_SAVE = c.freshly_deleted;
    std::vector<std::string> lines;
    {
      skirmada::testing::DebugCapture capture;
      ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
      lines = transition_lines(capture.lines);
    }
    EXPECT_EQ(lines, c.line ? std::vector<std::string>{skip} : std::vector<std::string>{});
    if (dialog_open()) click_dialog_button(0);
    ASSERT_TRUE(run_transition());
    transition_to("");
  }
}

namespace {

// A service-side transitioner created by hand on a console, where several profiles are
// supported; the platform and the globals it changes are restored afterwards.
class ConsoleTransitionerLines : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    saved_no_account_ = NO_PLATFORM_ACCOUNT;
    saved_device_target_ = DEVICE_TARGET_USER;
    saved_device_current_ = DEVICE_CURRENT_USER;
  }
  void TearDown() override {
    platform_set_os_type(undefined);
    NO_PLATFORM_ACCOUNT = saved_no_account_;
    DEVICE_TARGET_USER = saved_device_target_;
    DEVICE_CURRENT_USER = saved_device_current_;
    TANDRY_TARGET_USER = TANDRY_CURRENT_USER;
    OnlineStartup::TearDown();
  }
  Value saved_no_account_, saved_device_target_, saved_device_current_;
};

}  // namespace

TEST_F(ConsoleTransitionerLines, TheCreateLinesTellAConsoleFirstBootFromASwitch) {
  struct Case {
    const char* what;
    double os;  // -1: this desktop
    bool no_account, swap_users;
    std::vector<std::string> lines;
    int state;
  };
  const std::string me = "o_tandry_user_transitioner: ";
  const std::string spawned = me + "Spawned Tandry user transitioner.";
  const std::string checking = me + "Checking if we have a console platform account";
  const std::string no_account = me + "No account, treating as a first boot";
  const std::string initializing = me + "Initializing console user account";
  const std::string not_first = me + "This is not the first boot";
  const Case cases[] = {
      {"xbox, no account yet",
       os_xboxone,
       true,
       false,
       {spawned, checking, no_account, initializing},
       2},
      {"xbox, no account yet, users swapped",
       os_xboxone,
       true,
       true,
       {spawned, checking, no_account, initializing},
       2},
      {"xbox, same users", os_xboxone, false, false, {spawned, checking, initializing}, 2},
      {"xbox, users swapped", os_xboxone, false, true, {spawned, checking, not_first}, 0},
      {"switch, users swapped", os_switch, false, true, {spawned, checking, not_first}, 0},
      // A desktop has one profile: no console check, whatever the flag says.
      {"desktop, flag set, users swapped", -1, true, true, {spawned, not_first}, 0},
      {"desktop, same users", -1, false, false, {spawned}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform_set_os_type(c.os < 0 ? undefined : Value(c.os));
    NO_PLATFORM_ACCOUNT = c.no_account;
    DEVICE_TARGET_USER = DEVICE_CURRENT_USER;
    TANDRY_TARGET_USER =
        c.swap_users ? Value(string(TANDRY_CURRENT_USER) + "x") : TANDRY_CURRENT_USER;
    skirmada::testing::DebugCapture capture;
    const Value id = instance_create_depth(0, 0, 0, o_tandry_user_transitioner_object());
    EXPECT_EQ(transition_lines(capture.lines), c.lines);
    with<o_tandry_user_transitioner>(
        id, [&](o_tandry_user_transitioner& t) { EXPECT_EQ(real(t.state), c.state); });
    // The flag is spent only on a console.
    EXPECT_EQ(static_cast<bool>(NO_PLATFORM_ACCOUNT), c.no_account && c.os < 0);
    instance_destroy(id);
    platform_set_os_type(undefined);
  }
}

// On Xbox the account set-up reports the change once the controller knows the identity.
TEST_F(ConsoleTransitionerLines, TheXboxAccountSetUpReportsTheChange) {
  platform_set_os_type(os_xboxone);
  NO_PLATFORM_ACCOUNT = true;
  skirmada::testing::DebugCapture capture;
  const Value id = instance_create_depth(0, 0, 0, o_tandry_user_transitioner_object());
  capture.lines.clear();
  with<o_tandry_user_transitioner>(id, [](o_tandry_user_transitioner& t) {
    ASSERT_EQ(real(t.state), 2);
    t.on_step();
    EXPECT_EQ(real(t.state), 3);
  });
  EXPECT_EQ(transition_lines(capture.lines),
            (std::vector<std::string>{
                "o_tandry_user_transitioner: Account change detected. Must reload."}));
  instance_destroy(id);
}

namespace {

// The guest's profile on disk in odd shapes when a user first signs in: the claim is offered for
// a guest with more minutes (a missing, null or non-number count is none), and the copy takes
// every odd part as the profile's loader reads it.
struct GuestCase {
  const char* what;
  std::function<std::string(const std::string& found)> guest;  // the file, given an id to find
  bool offered;
  bool discovered, silver;  // of the found id, after the claim
};

void PrintTo(const GuestCase& c, std::ostream* os) { *os << c.what; }

// The guest's profile: 90 minutes and a tier-1 record of the id, with the members given (JSON).
std::function<std::string(const std::string&)> guest_with(const std::string& members,
                                                          const char* minutes = "90") {
  return [=](const std::string& found) {
    std::string out = "{";
    if (minutes) out += std::string("\"minutes_played\":") + minutes;
    std::string text = members;
    for (size_t at; (at = text.find("FOUND")) != std::string::npos;) text.replace(at, 5, found);
    if (!text.empty()) out += (minutes ? "," : "") + text;
    return out + "}";
  };
}

const char* const kTiers = R"("collectibles_by_tier":[{},{"FOUND":{"id":"FOUND"}},{},{}])";

class GuestClaimShapes : public UserTransition, public ::testing::WithParamInterface<GuestCase> {};

TEST_P(GuestClaimShapes, TheOfferAndTheCopyReadTheGuestsProfileAsItsLoaderDoes) {
  const GuestCase& c = GetParam();
  ASSERT_TRUE(run_transition());
  ASSERT_TRUE(sign_in_until_state(6));
  // The guest's file as it stands on disk when the claim is weighed; the user has 5 minutes.
  const std::string found = string(COLLECTIBLE_IDS.at(0));
  async_manager_save_string(c.guest(found), global_save_file_location(false, ""), 0, true, true);
  async_manager_force_save_all();
  MINUTES_PLAYED = 5;
  CHECKED_GUEST_SAVE = false;
  ASSERT_TRUE(frames_until([] { return dialog_open() || room() != room_user_transition(); }));
  ASSERT_EQ(dialog_open(), c.offered);
  if (c.offered) click_dialog_button(1);  // "Yes, copy it!"
  ASSERT_TRUE(run_transition());
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
  EXPECT_EQ(real(MINUTES_PLAYED), c.offered ? 90 : 5);
  ASSERT_EQ(array_length(COLLECTIBLES_BY_TIER), 4);
  EXPECT_EQ(collectible_is_discovered(found), c.discovered);
  EXPECT_EQ(collectible_has_silver_star(found, false, 1), c.silver);
}

INSTANTIATE_TEST_SUITE_P(
    OddShapes, GuestClaimShapes,
    ::testing::Values(
        GuestCase{"sound", guest_with(kTiers), true, true, false},
        GuestCase{"no minutes", guest_with(kTiers, nullptr), false, false, false},
        GuestCase{"null minutes", guest_with(kTiers, "null"), false, false, false},
        GuestCase{"minutes as a text", guest_with(kTiers, "\"90\""), false, false, false},
        GuestCase{"an empty profile", guest_with("", nullptr), false, false, false},
        GuestCase{"a list", [](const std::string&) { return std::string("[90]"); }, false, false,
                  false},
        GuestCase{"no JSON", [](const std::string&) { return std::string("minutes 90"); }, false,
                  false, false},
        GuestCase{"two tier slots", guest_with(R"("collectibles_by_tier":[{},{"FOUND":{}}])"), true,
                  true, false},
        GuestCase{"a tier slot of another kind",
                  guest_with(R"("collectibles_by_tier":[{},{"FOUND":{}},3,null])"), true, true,
                  false},
        GuestCase{"the older map with mastery",
                  guest_with(R"("collectibles":{"FOUND":{"id":"FOUND","mastered":true}})"), true,
                  true, true},
        GuestCase{"odd achievements and best runs",
                  guest_with(std::string(kTiers) +
                             R"(,"achievement_progress":{"toddlers":5,"no_such":{}},)"
                             R"("best_runs":{"AAAAA":{"id":"AAAAA","relics":["a"]}})"),
                  true, true, false}),
    skirmada::testing::CaseNamed());

}  // namespace
