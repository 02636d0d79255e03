// The cloud sync from the real start-up against the stand-in service: a first sync creates the
// player's item, a newer cloud save is imported in the user-transition room and announced
// elsewhere, the comparison's decisions, and the save-and-exit room.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/io/buffer_async.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/instance.h"
#include "src/files/async_manager_load.h"
#include "src/files/async_manager_save.h"
#include "src/graphics/resolution.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/online/o_save_and_exit.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_item_download.h"
#include "src/online/tandry_secure_file.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_timestamps.h"
#include "src/run/global_save.h"
#include "src/run/progress_reset.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_frames.h"
#include "tests/core/log/debug_capture.h"
#include "tests/graphics/exact_screen.h"
#include "tests/online/online_fixture.h"
#include "tests/support/case_name.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

namespace {

class CloudSync : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    sign_in_fixture_user();
  }
  bool sync_done() {
    return frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; });
  }
  // A cloud save whose profile has played `minutes`, made from the live globals.
  void put_cloud_save(double minutes, const char* version = "1.0.5") {
    const Value saved = MINUTES_PLAYED;
    MINUTES_PLAYED = minutes;
    const std::string body = json_stringify(Value(struct_new<CloudSaveContents>()));
    MINUTES_PLAYED = saved;
    service_->put_item({"cloud1", kFixtureUser, "e0", body,
                        "{\"minutes_played\":" + std::to_string(minutes) +
                            ",\"round_number\":3,\"version\":\"" + version + "\"}"});
  }
  // Enters the user-transition room again: its transition makes the forced sync and waits for
  // it there.
  // The local profile is saved first: the transition loads it again.
  bool transition_syncs() {
    save_global_progress();
    room_goto(room_user_transition());
    game_frame();
    if (room() != room_user_transition()) return false;
    if (!frames_until([] {
          return instance_number(o_skd_cloud_syncer_object()) == 1 ||
                 room() != room_user_transition();
        })) {
      return false;
    }
    if (room() != room_user_transition()) return false;
    return sync_done();
  }
  static bool dialog_open() {
    return struct_exists(TRELLANEFRAMES->frames, "skd_confirmation_window");
  }
};

}  // namespace

namespace {

std::vector<std::string> echoed(const skirmada::testing::DebugCapture& capture) {
  return skirmada::testing::echo_messages(capture.lines);
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

TEST_F(CloudSync, ASignedInProfileWithoutACloudItemGetsOneCreated) {
  MINUTES_PLAYED = 12;
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(sync_done());
  const auto items = service_->items();
  ASSERT_EQ(items.size(), 1u);
  const auto& item = items.begin()->second;
  EXPECT_EQ(item.name, kFixtureUser);
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value(item.iid));
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(12));
  const Value map = json_parse(item.map_json);
  EXPECT_EQ(map["minutes_played"], Value(12));
  EXPECT_EQ(map["version"], BUILD_VERSION);
  const Value body = json_parse(item.body);
  EXPECT_TRUE(is_struct(body["global_data"]));
  EXPECT_TRUE(is_struct(body["save_data"]));
  // The download (404) and the creation, both signed by the fixture user.
  const auto verdicts = service_->verdicts();
  ASSERT_GE(verdicts.size(), 2u);
  for (const auto& v : verdicts) EXPECT_EQ(v, "valid");
}

TEST_F(CloudSync, ANewerCloudSaveIsImportedInTheUserTransitionRoom) {
  MINUTES_PLAYED = 10;
  put_cloud_save(500);
  ASSERT_TRUE(transition_syncs());
  EXPECT_EQ(MINUTES_PLAYED, Value(500));
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value("cloud1"));
  EXPECT_FALSE(dialog_open());
}

TEST_F(CloudSync, ANewerCloudSaveElsewhereOpensTheReloadDialog) {
  room_goto(room_get_index("rm_settings"));
  game_frame();
  MINUTES_PLAYED = 10;
  put_cloud_save(500);
  skirmada::testing::DebugCapture capture;
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(sync_done());
  EXPECT_EQ(MINUTES_PLAYED, Value(10));
  EXPECT_TRUE(has(echoed(capture),
                  "Cloud save has more playtime than we do, so we take the cloud version."));
  EXPECT_FALSE(has(echoed(capture), "Importing cloud save from Tandry server."));
  ASSERT_TRUE(dialog_open());
  EXPECT_EQ(skirmada::testing::dialog_texts(),
            (std::vector<std::string>{"Cloud Save Updated",
                                      "Another device has updated your cloud save. We need to "
                                      "reload your game to get your save up to date with the "
                                      "cloud save data.",
                                      "Let's reload!"}));
}

TEST_F(CloudSync, AttemptsNeedSignInAndNetworkAndUnforcedOnesWaitTwoMinutes) {
  TANDRY_CURRENT_USER = "";
  FORCE_NEXT_SYNC_ATTEMPT = true;
  EXPECT_EQ(skd_cloud_sync_attempt(), Value(noone));
  EXPECT_EQ(FORCE_NEXT_SYNC_ATTEMPT, Value(true));  // kept for the next attempt
  TANDRY_CURRENT_USER = kFixtureUser;
  engine::detail::os_set_network_stand_in(false);
  EXPECT_EQ(skd_cloud_sync_attempt(), Value(noone));
  engine::detail::os_set_network_stand_in(true);
  const Value first = skd_cloud_sync_attempt();  // consumes the forced flag
  ASSERT_NE(first, Value(noone));
  EXPECT_EQ(FORCE_NEXT_SYNC_ATTEMPT, Value(false));
  EXPECT_TRUE(static_cast<bool>(instance_get<o_skd_cloud_syncer>(first)->force_syncing));
  ASSERT_TRUE(sync_done());
  EXPECT_EQ(skd_cloud_sync_attempt(), Value(noone));  // within the cool-down
  const Value forced = skd_cloud_sync_attempt(true, 5);
  ASSERT_NE(forced, Value(noone));
  // A running syncer is reused, its force values overwritten.
  EXPECT_EQ(skd_cloud_sync_attempt(true, 9), forced);
  EXPECT_EQ(instance_get<o_skd_cloud_syncer>(forced)->force_upload_after_gameplay_minutes,
            Value(9));
  EXPECT_EQ(instance_number(o_skd_cloud_syncer_object()), 1);
  ASSERT_TRUE(sync_done());
}

TEST_F(CloudSync, TheComparisonDecides) {
  struct Case {
    const char* what;
    Value server_minutes;
    double server_round;
    const char* version;
    std::string known_iid;
    double local_minutes;
    double week;
    bool force;
    Value force_minimum;
    int next_state;
    const char* log;  // the decision's console line, up to its varying end ("" for none)
  };
  const char* kNotEnough =
      "Not uploading OR taking what the server has, because not enough has changed.";
  const std::vector<std::string> decisions = {"Uploading, because", "Not uploading OR",
                                              "Attempted to compare", "Cloud save has more"};
  const int up = CloudSyncState::updating_item, done = CloudSyncState::finished;
  const std::vector<Case> cases = {
      {"a minute more and a new round", 30, 2, "1.0.5", "i1", 31, 3, false, undefined, up,
       "Uploading, because 1 gameplay minutes have passed since the last upload, and the round "
       "number has changed."},
      {"half a minute more", 30, 2, "1.0.5", "i1", 30.5, 3, false, undefined, done, kNotEnough},
      {"the same round", 30, 3, "1.0.5", "i1", 300, 3, false, undefined, done, kNotEnough},
      {"forced below its minimum", 30, 3, "1.0.5", "i1", 33, 3, true, 5, done, kNotEnough},
      {"forced without a minimum", 30, 3, "1.0.5", "i1", 30, 3, true, undefined, up,
       "Uploading, because 0 gameplay minutes have passed since the last upload and we are "
       "force-syncing."},
      {"a newer minor version", 10, 3, "1.1.0", "i1", 30, 3, true, undefined, done, ""},
      {"no minutes in the map", undefined, 3, "1.0.5", "i1", 30, 3, true, undefined, done,
       "Attempted to compare to the server's cloud save, but it has no 'playtime' in its map. "
       "Metadata: { itemId : \"i1\", name : \"u123\", map : { round_number : 3, version : "
       "\"1.0.5\" }, fetch_time : "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value map = struct_create({{"round_number", c.server_round}, {"version", c.version}});
    if (!c.server_minutes.is_undefined()) map.set("minutes_played", c.server_minutes);
    TANDRY_CRATE_METADATA = struct_create();
    tandry_storage_cache_item_metadata(
        "skd-saves", "i1", struct_create({{"itemId", "i1"}, {"name", kFixtureUser}, {"map", map}}),
        false);
    CLOUDSAVE_TANDRY_ITEM_ID = c.known_iid;
    MINUTES_PLAYED = c.local_minutes;
    WEEK = c.week;
    TANDRY_TARGET_USER = "";
    const Value syncer = instance_create_depth(0, 0, 0, o_skd_cloud_syncer_object());
    auto* s = instance_get<o_skd_cloud_syncer>(syncer);
    s->state = Value::int64(CloudSyncState::comparing);
    s->force_syncing = c.force;
    s->force_upload_after_gameplay_minutes = c.force_minimum;
    std::vector<std::string> lines;
    {
      skirmada::testing::DebugCapture capture;
      with(syncer, [&] { s->on_step(); });
      lines = echoed(capture);
    }
    EXPECT_EQ(s->state, Value(c.next_state));
    std::vector<std::string> logged;
    for (const std::string& l : lines) {
      for (const std::string& d : decisions) {
        if (l.rfind(d, 0) == 0) logged.push_back(l);
      }
    }
    if (*c.log) {
      ASSERT_EQ(logged.size(), 1u) << ::testing::PrintToString(logged);
      EXPECT_EQ(logged[0].substr(0, std::string(c.log).size()), c.log);
      // Only the metadata's fetch time follows the printed text.
      EXPECT_TRUE(logged[0] == c.log || std::string(c.log).back() == ' ') << logged[0];
    } else {
      EXPECT_TRUE(logged.empty()) << ::testing::PrintToString(logged);
    }
    EXPECT_FALSE(dialog_open());  // no target user: no incompatible dialog
    instance_destroy(syncer);
  }
}

TEST_F(CloudSync, AnUnknownItemIsTakenUnmergedEvenWithFewerMinutes) {
  MINUTES_PLAYED = 80;
  CLOUDSAVE_TANDRY_ITEM_ID = "";
  put_cloud_save(20);
  ASSERT_TRUE(transition_syncs());
  EXPECT_EQ(MINUTES_PLAYED, Value(20));
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value("cloud1"));
}

TEST_F(CloudSync, AnImportOfABodyThatIsNoSaveWritesNothing) {
  struct Case {
    const char* what;
    std::string body;
    const char* log;
  };
  const char* kUndecoded = "  Error: Tandry crate body didn't decode properly.";
  const char* kNoMember = "  Error: Global or Save contents undefined. Cannot import.";
  for (const Case& c :
       {Case{"an array", "[1,2]", kUndecoded}, Case{"a number", "7", kUndecoded},
        // Text that does not parse is no empty record: it holds no members.
        Case{"malformed", "{\"global_data\":", kNoMember},
        Case{"an empty record", "{}", kUndecoded},
        Case{"no run save", "{\"global_data\":{}}", kNoMember},
        Case{"a run save that is no record", "{\"global_data\":{},\"save_data\":3}", kNoMember}}) {
    SCOPED_TRACE(c.what);
    // A new version each time: an unchanged etag would answer "not modified".
    service_->put_item({"cloud1", kFixtureUser, std::string("e-") + c.what, c.body,
                        "{\"minutes_played\":900,\"round_number\":3,\"version\":\"1.0.5\"}"});
    Value outcome;
    tandry_storage_send_item_download("skd-saves", "cloud1",
                                      function_value([&outcome](const Value&, Args a) {
                                        outcome = a[0];
                                        return Value();
                                      }));
    ASSERT_TRUE(frames_until([&] { return !outcome.is_undefined(); }));
    ASSERT_EQ(outcome, Value(7));
    MINUTES_PLAYED = 10;
    std::vector<std::string> lines;
    {
      skirmada::testing::DebugCapture capture;
      skd_cloud_import_from_server();
      lines = echoed(capture);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Importing cloud save from Tandry server.",
                                               "Synchronously loading Tandry item body in crate "
                                               "skd-saves with item ID cloud1",
                                               c.log}));
    EXPECT_EQ(MINUTES_PLAYED, Value(10));
    EXPECT_FALSE(file_exists(global_save_file_location()));
  }
}

// Signed out, the room saves, finds no sync to wait for and ends the game on its fourth frame;
// meanwhile the spinner turns at the GUI centre.
TEST_F(CloudSync, SignedOutTheSaveAndExitRoomEndsTheGameOnItsFourthFrame) {
  TANDRY_CURRENT_USER = "";
  OffscreenPlatform platform;
  ASSERT_TRUE(platform.open(1280, 720));
  game_set_platform(&platform);
  skirmada::testing::exact_screen(1280, 720);
  room_goto(room_get_index("rm_save_and_exit"));
  game_frame();  // the room change takes effect at the end of this frame
  ASSERT_EQ(room(), room_get_index("rm_save_and_exit"));
  int frames = 0;
  while (!game_ended() && frames < 10) {
    game_frame();
    ++frames;
    if (frames == 2) {
      const auto dir = std::filesystem::temp_directory_path() / "skirmada_online";
      std::filesystem::create_directories(dir);
      file_set_save_area(dir.string());
      EXPECT_TRUE(screen_save("save_and_exit.png"));
      file_set_save_area("");
      std::printf("picture: %s\n", (dir / "save_and_exit.png").string().c_str());
      // The spinner covers the centre; a corner stays dark.
      EXPECT_NE(skirmada::testing::gui_pixel(GUI_XCENTER, GUI_YCENTER), 0u);
      EXPECT_EQ(skirmada::testing::gui_pixel(5, 5), 0u);
    }
  }
  EXPECT_TRUE(game_ended());
  EXPECT_EQ(frames, 4);
  skirmada::testing::exact_screen_end();
  game_set_platform(nullptr);
  render_close();
}

// An upload the service never answers ends the sync after 10 seconds without counting as
// uploaded.
TEST_F(CloudSync, AnUnansweredUploadIsNotCountedAsUploaded) {
  MINUTES_PLAYED = 12;
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(sync_done());
  ASSERT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(12));
  const std::string item = string(CLOUDSAVE_TANDRY_ITEM_ID);
  service_->answer_route("PUT", tandry_storage_crate_items_url("skd-saves") + "/" + item,
                         {200, {}, "", true});
  MINUTES_PLAYED = 30;
  const Value syncer = skd_cloud_sync_attempt(true);
  ASSERT_NE(syncer, Value(noone));
  ASSERT_TRUE(frames_until([&] {
    const auto* s = instance_get<o_skd_cloud_syncer>(syncer);
    return s && s->state == Value(CloudSyncState::awaiting_upload);
  }));
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(30));  // while the upload is sent
  const double sent_at = real(TRELLANEFRAMES->total_seconds);
  ASSERT_TRUE(sync_done());
  EXPECT_GE(real(TRELLANEFRAMES->total_seconds) - sent_at, 9.9);
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(12));
}

// Uploads the service confirms only after the syncer's ten seconds: they drive no sync, but the
// new item's id and the uploaded minutes stand, so the next sync does not take the player's own
// new save for another device's, and the saves screen does not call the upload lost.
TEST_F(CloudSync, AnUploadConfirmedAfterTheTimeOutStillCounts) {
  MINUTES_PLAYED = 12;
  WEEK = 2;
  service_->hold("POST", tandry_storage_crate_items_url("skd-saves"));
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(sync_done());
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value(""));  // given up, no answer yet
  service_->release();
  ASSERT_TRUE(frames_until([this] { return service_->items().size() == 1; }));
  const std::string created = service_->items().begin()->second.iid;
  // The answer reaches the client some frames after the service stored the item.
  EXPECT_TRUE(frames_until([&] { return string(CLOUDSAVE_TANDRY_ITEM_ID) == created; }));
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(12));
  // The next unforced sync, where nothing imports at once, finds the player's own save.
  room_goto(room_get_index("rm_settings"));
  game_frame();
  TANDRY_TIMESTAMPS = struct_create();  // off the cool-down
  ASSERT_NE(skd_cloud_sync_attempt(), Value(noone));
  ASSERT_TRUE(sync_done());
  EXPECT_FALSE(dialog_open()) << "the cloud-updated dialog for the player's own save";
  // An update confirmed late.
  MINUTES_PLAYED = 40;
  service_->hold("PUT", tandry_storage_crate_items_url("skd-saves") + "/" + created);
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(sync_done());
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(12));  // not known to have arrived
  service_->release();
  ASSERT_TRUE(frames_until([&] {
    return json_parse(service_->items().at(created).map_json)["minutes_played"] == Value(40);
  }));
  EXPECT_TRUE(frames_until([] { return CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD == Value(40); }));
}

// Each answer of the service to the download and the upload is named in the console, and the
// syncer's create event, state changes and end are too.
TEST_F(CloudSync, EachStorageOutcomeIsNamedInTheConsole) {
  MINUTES_PLAYED = 12;
  {
    skirmada::testing::DebugCapture capture;
    ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
    ASSERT_TRUE(sync_done());
    const auto lines = echoed(capture);
    const std::vector<std::string> in_order = {
        "Cloud syncer created.",
        "Cloud syncer state changed to Awaiting Download",
        "Item doesn't exist.",
        "Cloud syncer state changed to Creating New Tandry Item",
        "Cloud syncer state changed to Awaiting Upload",
        "Successfully created Tandry crate item.",
        "Cloud syncer state changed to Finished",
        "Destroying cloud syncer"};
    auto at = lines.begin();
    for (const std::string& want : in_order) {
      at = std::find(at, lines.end(), want);
      ASSERT_NE(at, lines.end()) << want << "\n" << ::testing::PrintToString(capture.lines);
    }
  }
  const std::string item_url =
      tandry_storage_crate_items_url("skd-saves") + "/" + string(CLOUDSAVE_TANDRY_ITEM_ID);
  struct Case {
    const char* what;
    int download;  // 0: the service's own answer
    int upload;    // 0: the service's own answer
    std::vector<std::string> lines;
    std::vector<std::string> absent;
  };
  const std::vector<Case> cases = {
      {"unchanged, uploaded",
       0,
       0,
       {"No download required; we have the latest file from the server.",
        "Successfully updated Tandry crate item."},
       {}},
      {"a version tag mismatch",
       0,
       412,
       {"ERROR: Can't update Tandry crate item because our version is out of date due to an "
        "etag mismatch. This shouldn't happen because we are force-sending it."},
       {"Successfully updated Tandry crate item.", "Failed to update Tandry crate item."}},
      {"a server error on upload",
       0,
       500,
       {"Failed to update Tandry crate item."},
       {"Successfully updated Tandry crate item."}},
      {"a failed download",
       500,
       0,
       {"Failed to download cloud save."},
       {"Successfully updated Tandry crate item."}},
      {"the item gone on upload",
       0,
       404,
       {"Can't update Tandry crate item because it doesn't exist."},
       {"Failed to update Tandry crate item."}},
  };
  double minutes = 12;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    minutes += 5;
    MINUTES_PLAYED = minutes;
    WEEK = real(WEEK) + 1;
    if (c.download) service_->answer_next_storage_request({c.download, {}, "{}"});
    if (c.upload) {
      service_->answer_route("PUT", item_url,
                             {c.upload, {{"Content-Type", "application/json"}}, "{}"});
    }
    skirmada::testing::DebugCapture capture;
    ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
    ASSERT_TRUE(sync_done());
    const auto lines = echoed(capture);
    for (const std::string& want : c.lines) EXPECT_TRUE(has(lines, want)) << want;
    for (const std::string& not_want : c.absent) EXPECT_FALSE(has(lines, not_want)) << not_want;
  }
}

namespace {

constexpr const char* kSaves = "skd-saves";

// The player's two devices, each with a game folder of its own: the fixture's folder, and one
// beside it.
class TwoDevices : public CloudSync {
 protected:
  void TearDown() override {
    CloudSync::TearDown();
    std::filesystem::remove_all(other_folder());
  }
  static std::filesystem::path other_folder() { return save_area().string() + "_other_device"; }
  // Every file this device holds back or has queued reaches its folder: the file manager hands
  // them all to the engine's file worker in one step, and the worker finishes its queue.
  static void writes_reach_disk() {
    async_manager_force_save_all();
    game_frame();
    engine::detail::buffer_async_shutdown();
  }
  // Everything this device has written reaches its folder; then the game starts afresh on the
  // device of the folder.
  static void launch_on(const std::filesystem::path& folder) {
    writes_reach_disk();
    engine::detail::http_reset();
    std::filesystem::create_directories(folder);
    file_set_save_area(folder.string());
    skirmada::testing::fresh_launch();
  }
  // What this device keeps of the item: its record, a name mapped to it, its body file, its
  // entry in the crate's metadata file on disk.
  static std::vector<std::string> traces_of(const std::string& iid) {
    writes_reach_disk();
    std::vector<std::string> found;
    const Value crate = tandry_storage_get_crate_metadata(kSaves);
    if (struct_exists(crate["item_metadata"], iid)) found.push_back("record");
    const Value names = struct_get_names(crate["names_to_item_ids"]);
    for (int64_t i = 0; i < static_cast<int64_t>(array_length(names)); ++i) {
      const std::string name = string(names.at(i));
      if (struct_get(crate["names_to_item_ids"], name) == Value(iid)) {
        found.push_back("name " + name);
      }
    }
    if (file_exists(tandry_storage_get_item_path(kSaves, iid))) found.push_back("body file");
    const std::string path = tandry_storage_get_metadata_filename(kSaves);
    if (file_exists(path)) {
      const Value file = tandry_read_file_string(string(async_manager_load_sync(path, true)));
      const Value saved = static_cast<bool>(file["valid"])
                              ? json_parse(string(file["body"].at(0)))["item_metadata"]
                              : Value();
      if (saved.is_struct_value() && struct_exists(saved, iid)) found.push_back("saved record");
    }
    return found;
  }
  size_t creations_sent() const {
    size_t n = 0;
    for (const auto& s : service_->seen()) n += s.method == "POST";
    return n;
  }
};

// The progress reset on one device deletes the cloud save, and that device's next sync makes a
// new one under the player's name; the other device's start-up then takes the new save before
// the game goes on from the transition, creating nothing of its own, and neither device keeps
// anything of the deleted save.
TEST_F(TwoDevices, AResetOnOneDeviceIsTakenAtTheOthersStartAndTheOldSaveIsForgottenOnBoth) {
  // This device makes the player's first cloud save and uploads 40 minutes to it.
  ASSERT_TRUE(transition_syncs());
  const std::string old_save = string(CLOUDSAVE_TANDRY_ITEM_ID);
  ASSERT_FALSE(old_save.empty());
  MINUTES_PLAYED = 40;
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(sync_done());
  ASSERT_EQ(json_parse(service_->items().at(old_save).map_json)["minutes_played"], Value(40));
  save_global_progress();
  ASSERT_FALSE(traces_of(old_save).empty());

  // The other device signs in and takes that save; then the player resets his progress there.
  launch_on(other_folder());
  ASSERT_TRUE(start());
  sign_in_fixture_user();
  ASSERT_TRUE(transition_syncs());
  ASSERT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value(old_save));
  ASSERT_EQ(MINUTES_PLAYED, Value(40));
  reset_all_save_progress();
  ASSERT_TRUE(frames_until([] { return room() == room_user_transition(); }));
  ASSERT_TRUE(frames_until([] {
    return instance_number(o_skd_cloud_syncer_object()) == 1 || room() != room_user_transition();
  }));
  ASSERT_TRUE(sync_done());
  const auto on_service = service_->items();
  ASSERT_EQ(on_service.size(), 1u);
  const std::string fresh = on_service.begin()->second.iid;
  const Value fresh_minutes = json_parse(on_service.begin()->second.map_json)["minutes_played"];
  EXPECT_NE(fresh, old_save);
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value(fresh));
  EXPECT_EQ(traces_of(old_save), std::vector<std::string>{}) << "on the device that reset";

  // The first device starts again: its start-up's sync finds the new save by the player's name.
  const size_t creations = creations_sent();
  launch_on(save_area());
  ASSERT_TRUE(start());
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value(fresh));
  EXPECT_EQ(MINUTES_PLAYED, fresh_minutes);
  EXPECT_NE(MINUTES_PLAYED, Value(40));
  EXPECT_FALSE(dialog_open());
  EXPECT_EQ(creations_sent(), creations);
  EXPECT_EQ(service_->items().size(), 1u);
  EXPECT_EQ(traces_of(old_save), std::vector<std::string>{}) << "on the other device";
}

}  // namespace

namespace {

// A cloud save of this profile's own item, with members of its global data in odd shapes, taken
// in the user-transition room: the merge gives each odd member this device's progress, so the
// imported profile holds the cloud's play time with this device's achievement, best run and
// discovery.
struct ImportCase {
  const char* what;
  std::function<void(const Value& global)> edit;
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.what; }

class CloudImportShapes : public CloudSync, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(CloudImportShapes, TheImportedProfileKeepsThisDevicesProgressBesideTheClouds) {
  // The user's own profile loaded by a transition, whose sync creates the user's cloud item.
  ASSERT_TRUE(transition_syncs());
  const Value iid = CLOUDSAVE_TANDRY_ITEM_ID;
  ASSERT_TRUE(iid.is_string() && !iid.str().empty());
  // The cloud's copy, as another device wrote it: 500 minutes and nothing else of this device's
  // progress.
  const Value saved = MINUTES_PLAYED;
  MINUTES_PLAYED = 500;
  const Value body = json_parse(json_stringify(Value(struct_new<CloudSaveContents>())));
  MINUTES_PLAYED = saved;
  GetParam().edit(body["global_data"]);
  service_->put_item({iid.str(), kFixtureUser, "e-other-device", json_stringify(body),
                      R"({"minutes_played":500,"round_number":3,"version":"1.0.5"})"});
  // This device: 10 minutes, an achievement's progress, a best run and a discovery.
  MINUTES_PLAYED = 10;
  const Value achievement = ACHIEVEMENT_IDS.at(0);
  achievement_progress_change(achievement, 1);
  struct_set(BEST_RUNS, "LOCAL",
             json_parse(R"({"id":"LOCAL","best_round":40,"rank":1,"dude_type_roster":[],
               "items":[]})"));
  const Value found = COLLECTIBLE_IDS.at(0);
  collectible_get(found, 1);
  ASSERT_TRUE(transition_syncs());
  EXPECT_EQ(MINUTES_PLAYED, Value(500)) << "the cloud's profile was taken";
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, iid);
  EXPECT_GE(achievement_progress_get_value(achievement), 1);
  EXPECT_TRUE(struct_exists(BEST_RUNS, "LOCAL"));
  EXPECT_EQ(real(BEST_RUN), 40);
  EXPECT_TRUE(collectible_is_discovered(found));
  ASSERT_EQ(array_length(COLLECTIBLES_BY_TIER), 4);
}

INSTANTIATE_TEST_SUITE_P(
    OddShapes, CloudImportShapes,
    ::testing::Values(
        ImportCase{"sound", [](const Value&) {}},
        ImportCase{"no achievements",
                   [](const Value& g) { struct_remove(g, "achievement_progress"); }},
        ImportCase{"achievements a list",
                   [](const Value& g) { g.set("achievement_progress", json_parse("[1]")); }},
        ImportCase{"achievements empty",
                   [](const Value& g) { g.set("achievement_progress", struct_create()); }},
        ImportCase{"an achievement entry of another kind",
                   [](const Value& g) {
                     g.set("achievement_progress",
                           struct_create({{ACHIEVEMENT_IDS.at(0).str(), Value(5)}}));
                   }},
        ImportCase{"no best runs", [](const Value& g) { struct_remove(g, "best_runs"); }},
        ImportCase{"best runs a number", [](const Value& g) { g.set("best_runs", 5); }},
        ImportCase{"best runs empty", [](const Value& g) { g.set("best_runs", struct_create()); }},
        ImportCase{"no collection",
                   [](const Value& g) { struct_remove(g, "collectibles_by_tier"); }},
        ImportCase{"the collection a record",
                   [](const Value& g) { g.set("collectibles_by_tier", struct_create()); }},
        ImportCase{"the collection one slot long",
                   [](const Value& g) { g.set("collectibles_by_tier", json_parse("[{}]")); }},
        ImportCase{
            "a tier of another kind",
            [](const Value& g) { g.set("collectibles_by_tier", json_parse(R"([{},7,{},{}])")); }}),
    skirmada::testing::CaseNamed());

}  // namespace
