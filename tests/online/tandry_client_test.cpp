// The client's start-up from the real start-up: its globals, the platform identity in the agent,
// the sign-in methods, the platform controllers, the development token, the connectivity gates,
// the purges, and a storage answer that arrives after its syncer gave up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/ds.h"
#include "engine/core/hash.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/io/environment.h"
#include "engine/world/instance.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_client.h"
#include "src/online/tandry_connectivity.h"
#include "src/online/tandry_file_directory.h"
#include "src/online/tandry_item_requests.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_telemetry.h"
#include "src/online/tandry_texts.h"
#include "src/online/tandry_timestamps.h"
#include "src/platform/platform_checks.h"
#include "src/platform/platform_controllers.h"
#include "src/platform/switch_layer.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/trellane_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::OnlineStartup;

namespace {

// gtest skips a test's body when an ASSERT in SetUp fails, so each test here may take a completed
// start for granted. TearDown still runs in that case.
class Client : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
  }
  void TearDown() override {
    // Some tests choose an OS to pretend another platform. The undefined value replaces that
    // choice before the base fixture shuts down, also after a test that ended early on a failed
    // assertion.
    platform_set_os_type(Value());
    OnlineStartup::TearDown();
  }
  // Looks up in two steps, the OS number and then the configuration name, and copies the list in
  // its stored order. Comparing the result with a vector therefore checks the order of the methods
  // as well as their presence.
  static std::vector<double> methods(double os, const char* config) {
    const Value per_os = ds_map_find_value(TANDRY_LOGIN_METHODS, os);
    const Value list = ds_map_find_value(per_os, config);
    std::vector<double> out;
    for (double i = 0; i < ds_list_size(list); ++i)
      out.push_back(real(ds_list_find_value(list, i)));
    return out;
  }
};

}  // namespace

TEST_F(Client, TheBindingRegistersTheGameAndItsSignInMethods) {
  EXPECT_EQ(TANDRY_GAME_NAME, Value("Skirmada"));
  EXPECT_EQ(TANDRY_APP_ID, Value("skirmada"));
  EXPECT_EQ(loctext("game_title"), "Skirmada");
  EXPECT_EQ(TANDRY_GAME_TITLE_SPRITE, asset_get_index("sp_game_title"));
  EXPECT_EQ(methods(0, "steam"), (std::vector<double>{3, 1, 0}));
  EXPECT_EQ(methods(0, "default"), (std::vector<double>{1, 0}));
  EXPECT_EQ(methods(3, "all"), (std::vector<double>{6, 0}));
  EXPECT_EQ(methods(4, "google"), (std::vector<double>{0, 2}));
  EXPECT_EQ(methods(21, "all"), (std::vector<double>{4}));
  // Counts operating systems, not configurations: OS 0 holds both "steam" and "default" and still
  // counts once.
  EXPECT_EQ(ds_map_size(TANDRY_LOGIN_METHODS),
            6);  // Switch, store, Xbox One, iOS, Android, Windows
  EXPECT_EQ(TANDRY_FONT_PT, Value(80));
  EXPECT_EQ(TANDRY_BUTTON_HEIGHT, Value(160));
  EXPECT_EQ(TANDRY_LOGIN_SPRITES.at(1), TANDRY_LOGIN_SPRITES.at(2));  // Google twice
  EXPECT_EQ(TANDRY_MASTER_FILE, Value(tandry_get_file_directory("Tandry/master")));
  EXPECT_EQ(TANDRY["show_connection_recovery_message"], Value(true));
  EXPECT_TRUE(is_struct(TELEMETRY_BATCHES));
  EXPECT_TRUE(is_struct(TANDRY_CRATE_METADATA));
}

TEST_F(Client, ThePlatformIdentityGoesIntoTheAgent) {
  struct Case {
    double os;
    const char* platform;
    const char* os_name;
    const char* linking;
  };
  const std::vector<Case> cases = {
      {0, "Steam", "Windows", "steam"},     {1, "Steam", "Mac", "steam"},
      {3, "the-App-Store", "iOS", "apple"}, {4, "Google-Play", "Android", "google"},
      {21, "Switch", "Switch", "switch"},   {15, "Xbox", "Xbox", "xbox"},
      {23, "Xbox", "Xbox", "xbox"},         {18, "Xbox", "Windows", "xbox"},
  };
  // The Switch's start creates its controller, which waits for an account to be chosen: the
  // player chooses one.
  switch_layer_stand_in(SwitchStandIn{});
  // tandry_init runs again on each pass without a restart, so the agent and the linking name must
  // be replaced as a whole; anything left by the row before would break the exact comparison.
  for (const Case& c : cases) {
    platform_set_os_type(c.os);
    tandry_init("Game", "game", 2, "2.1.0");
    // The agent takes the second argument, "game", and not the title "Game". For OS 21 the whole
    // text is "Tandry App:game/2.1.0 Platform:Switch/Switch Access:Licensed".
    EXPECT_EQ(USER_AGENT, Value(std::string("Tandry App:game/2.1.0 Platform:") + c.platform + "/" +
                                c.os_name + " Access:Licensed"))
        << c.os;
    // The linking name goes with the platform and not with the OS name: OS 0 and OS 18 both report
    // Windows, yet one links through steam and the other through xbox.
    EXPECT_EQ(ACCOUNT_LINKING_URL, Value(c.linking)) << c.os;
  }
  switch_layer_stand_in(std::nullopt);
}

TEST_F(Client, DefaultsAndAnEmptyGameName) {
  // A key is planted first, so that finding none after the start proves it was cleared and not
  // merely never set.
  loctext_set_sort_key(array_of({"left_by_earlier_code"}));
  // The version is left out and comes back as 0.0.1 in the agent. The empty name selects the
  // service's own title sprite where a named game gets sp_game_title.
  tandry_init("", "x", 1);
  EXPECT_EQ(USER_AGENT, Value("Tandry App:x/0.0.1 Platform:Steam/Linux Access:Licensed"));
  EXPECT_EQ(TANDRY_LOGIN_MENU_ALIAS_CONTEXT, Value("tandry"));
  EXPECT_EQ(TANDRY_GAME_TITLE_SPRITE, asset_get_index("sp_tandry_title"));
  // The service texts leave no default sort key behind, and no game title sets one.
  EXPECT_TRUE(LOCTEXT->sort_key_default.is_undefined());
  // One number below zero and one above 3, the highest server this file connects to. The error
  // text is compared whole, its trailing space included.
  for (double server : {-1.0, 4.0}) {
    EXPECT_EQ(skirmada::testing::error_of([server] { tandry_init("G", "g", server); }),
              "Tandry server does not exist. ")
        << server;
  }
}

// The second call has to find the controller of the first, or the count would be 2. The other two
// counts show that no controller of another platform is made beside it.
TEST_F(Client, PlatformControllersAreMadeOnce) {
  _tandry_spawn_platform_controller();
  _tandry_spawn_platform_controller();
  EXPECT_EQ(instance_number(o_steam_controller_object()), 1);
  EXPECT_EQ(instance_number(o_switch_controller_object()), 0);
  EXPECT_EQ(instance_number(o_xbox_controller_object()), 0);
}

TEST_F(Client, TheDevelopmentTokenComesFromAFileWithBothKeys) {
  // The files are read back below with no frame run in between, so both saves must be complete
  // when they return.
  async_manager_save_string(
      "{\"tandry_dev_server_user_name\":\"dev\",\"tandry_dev_server_cred\":\"p:w\"}", "dev_ok.json",
      0, true, true);
  async_manager_save_string("{\"tandry_dev_server_user_name\":\"dev\"}", "dev_half.json", 0, true,
                            true);
  EXPECT_FALSE(set_tandry_dev_server_token_from_json_file("missing.json"));
  EXPECT_TRUE(set_tandry_dev_server_token_from_json_file("dev_ok.json"));
  // The token is the Base64 form of name, colon and credential. The credential "p:w" holds a colon
  // itself, which must come through unchanged: "dev" and "p:w" give "dev:p:w".
  EXPECT_EQ(base64_decode(string(TANDRY_DEV_SERVER_TOKEN)), "dev:p:w");
  // This file parses but lacks the credential. It is tried after the good one, so that a refusal
  // that keeps the old token can be told from one that clears or half fills it.
  EXPECT_FALSE(set_tandry_dev_server_token_from_json_file("dev_half.json"));
  EXPECT_EQ(base64_decode(string(TANDRY_DEV_SERVER_TOKEN)), "dev:p:w");  // kept
}

TEST_F(Client, TheOnlineGates) {
  EXPECT_TRUE(is_online());
  TANDRY_IS_AVAILABLE = false;
  EXPECT_FALSE(is_online());
  // Passing false leaves the service's availability out of the answer. The web-function switch and
  // the network still count, as the next checks show one at a time.
  EXPECT_TRUE(is_online(false));
  TANDRY_WEB_FUNCTION_ENABLED = false;
  EXPECT_FALSE(is_online(false));
  // Both flags go back before the network is cut, so that the next refusal can only come from the
  // network.
  TANDRY_WEB_FUNCTION_ENABLED = true;
  TANDRY_IS_AVAILABLE = true;
  engine::detail::os_set_network_stand_in(false);
  EXPECT_FALSE(is_online(false));
  engine::detail::os_set_network_stand_in(true);
  // Signed out, a request that needs sign-in is refused; a guest's is not.
  EXPECT_FALSE(tandry_can_perform_request());
  EXPECT_TRUE(tandry_can_perform_request("", "", false));
  sign_in_fixture_user();
  tandry_timestamp_record("stats", true);
  // The stamp was recorded a moment ago and lies within a cool-down of 5. The same key passes with
  // 0, and the same 5 passes without a key, so it takes both to hold a request back.
  EXPECT_FALSE(tandry_can_perform_request("stats", 5));
  EXPECT_TRUE(tandry_can_perform_request("stats", 0));  // no cool-down consulted
  EXPECT_TRUE(tandry_can_perform_request("", 5));
  EXPECT_TRUE(tandry_can_perform_request("never", 5));  // never recorded: 1990
  // The offline message outside the Switch: nothing when the client keeps quiet.
  TANDRY.set("show_connection_recovery_message", false);
  EXPECT_FALSE(tandry_handle_offline_status());
}

// On the Switch the offline report asks the console: its connection, then whether the main user
// is open and logs in, which brings the user online.
TEST_F(Client, OnTheSwitchTheOfflineReportBringsTheUserOnline) {
  struct Case {
    // The first value is the console's own answer; the next two are globals set before the call.
    // The last two decide whether account 7 is open and whether its login succeeds.
    bool internet_now, can_use_internet, queried, open, login;
    bool result;
    Value can_use_after;
    std::vector<std::string> calls, toasts;
  };
  const std::string not_connected = tandry_get_text("not_connected");
  const std::string retry = tandry_get_text("switch_can_use_internet_now");
  // The rows follow the report's decisions in order. No connection gives a toast and asks nothing
  // more. A user already allowed online is only told to retry. With the queried flag set the
  // console is not asked, although the account is open and would log in. Otherwise the account
  // must be open before a login is tried, and only a successful login turns the internet flag on
  // and returns true by that path.
  const Case cases[] = {
      {false, true, false, true, true, false, Value(true), {}, {not_connected}},
      {true, true, false, true, true, true, Value(true), {}, {retry}},
      {true, false, true, true, true, false, Value(false), {}, {}},
      {true,
       false,
       false,
       true,
       true,
       true,
       Value(true),
       {"is_user_open 7", "login_user 7"},
       {retry}},
      {true,
       false,
       false,
       true,
       false,
       false,
       Value(false),
       {"is_user_open 7", "login_user 7"},
       {}},
      {true, false, false, false, true, false, Value(false), {"is_user_open 7"}, {}},
  };
  platform_set_os_type(os_switch);
  // The same 7 appears in open_accounts and in the recorded calls, which shows that the main
  // account is the one asked about.
  SWITCH_MAINID = 7;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calls.size());
    SwitchStandIn console;
    console.internet_now = c.internet_now;
    if (c.open) console.open_accounts = {7};
    console.login_succeeds = c.login;
    // Each row installs a new console, so the call list read back below holds only what this row
    // caused.
    switch_layer_stand_in(console);
    SWITCH_CAN_USE_INTERNET = c.can_use_internet;
    QUERIED_SWITCH_ONLINE_STATE = c.queried;
    skirmada::testing::toasts_clear();
    EXPECT_EQ(tandry_handle_offline_status(), c.result);
    EXPECT_EQ(SWITCH_CAN_USE_INTERNET, c.can_use_after);
    // The third row starts with this flag set and must end with it clear, so it does not go on
    // holding back later reports.
    EXPECT_EQ(QUERIED_SWITCH_ONLINE_STATE, Value(false));
    EXPECT_EQ(switch_layer_stand_in_get()->calls, c.calls);
    std::vector<std::string> toasts;
    for (const auto& t : skirmada::testing::toasts_shown()) toasts.push_back(t.text);
    EXPECT_EQ(toasts, c.toasts);
  }
  // The fixture's own TearDown only puts back the OS type, so the console, the account and the
  // internet flag are reset here by hand.
  switch_layer_stand_in(std::nullopt);
  SWITCH_MAINID = -1;
  SWITCH_CAN_USE_INTERNET = true;
  skirmada::testing::toasts_clear();
}

TEST_F(Client, ThePurgesForgetTheirOwnData) {
  sign_in_fixture_user();
  tandry_timestamp_record("a", false);
  TANDRY_SEARCH_CACHE = struct_create({{"q", 1}});
  TANDRY_STAT_CHANGES = struct_create({{"s", 1}});
  TANDRY_ALIASES = struct_create({{"u", "name"}});
  // This purge signs the user out and empties the timestamps and aliases. The search cache and the
  // stat changes must survive it, since they belong to the other purge.
  tandry_purge_master_data_in_ram();
  EXPECT_FALSE(tandry_is_logged_in());
  EXPECT_EQ(array_length(struct_get_names(TANDRY_TIMESTAMPS)), 0);
  EXPECT_EQ(array_length(struct_get_names(TANDRY_ALIASES)), 0);
  EXPECT_EQ(array_length(struct_get_names(TANDRY_SEARCH_CACHE)), 1);
  EXPECT_EQ(array_length(struct_get_names(TANDRY_STAT_CHANGES)), 1);
  // The purge above signed the user out and emptied the aliases. Both are filled again, or the
  // last two checks could not show that the second purge leaves them alone.
  sign_in_fixture_user();
  TANDRY_ALIASES = struct_create({{"u", "name"}});
  TANDRY_EMAIL_RECENTLY_ADDED = true;
  tandry_purge_user_data_in_ram();
  EXPECT_EQ(array_length(struct_get_names(TANDRY_SEARCH_CACHE)), 0);
  EXPECT_EQ(array_length(struct_get_names(TANDRY_STAT_CHANGES)), 0);
  EXPECT_EQ(TANDRY_EMAIL_RECENTLY_ADDED, Value(false));
  EXPECT_TRUE(tandry_is_logged_in());
  EXPECT_EQ(array_length(struct_get_names(TANDRY_ALIASES)), 1);
}

// A download answer that arrives after its syncer timed out must not drive the next sync (a
// late "item missing" would make a second item).
TEST_F(Client, ALateStorageAnswerDrivesNoOtherSyncer) {
  sign_in_fixture_user();
  const Value first = skd_cloud_sync_attempt(true);
  ASSERT_NE(first, Value(noone));
  game_frame();  // sends the download
  const Value request = instance_find(o_tandry_item_downloader_object(), 0);
  ASSERT_NE(request, Value(noone));
  // The callback is copied out while the downloader still exists. By the time it is called, both
  // the downloader and the syncer that asked are gone, as with an answer that comes after a
  // timeout.
  const Value late_callback = instance_get<o_tandry_item_downloader>(request)->callback;
  instance_destroy(request, false);
  instance_destroy(first);
  // Made directly and never given a frame, so its state can change only through the assignments
  // here or through the late callback.
  const Value second = instance_create_depth(0, 0, 0, o_skd_cloud_syncer_object());
  auto* s = instance_get<o_skd_cloud_syncer>(second);
  s->state = Value::int64(CloudSyncState::awaiting_upload);
  late_callback(14);
  EXPECT_EQ(s->state, Value(CloudSyncState::awaiting_upload));
  // The same callback and the same answer now do take effect. This proves that the state check
  // held the first one back, and not a callback that had stopped working.
  s->state = Value::int64(CloudSyncState::awaiting_download);
  late_callback(14);  // a syncer that waits for a download takes it
  EXPECT_EQ(s->state, Value(CloudSyncState::creating_item));
  instance_destroy(second);
}

TEST_F(Client, AVerifiedServerFileOverridesTheServerChoice) {
  async_manager_save_string(tandry_secure_text(std::vector<Value>{"3"}), "root/Tandry/sv", 0, true,
                            true);
  EXPECT_EQ(tandry_check_server_to_connect(), 3);
  // The text names server 3 but was not produced by tandry_secure_text. Since a drawn server is 1
  // or 2, a result of 3 would mean that the file had been believed.
  async_manager_save_string("3\n45678.52\nforged", "root/Tandry/sv", 0, true, true);
  const double chosen = tandry_check_server_to_connect();
  EXPECT_TRUE(chosen == 1 || chosen == 2);
  // The forged file is gone, so the next start draws again too.
  EXPECT_FALSE(async_manager_file_exists("root/Tandry/sv"));
}
