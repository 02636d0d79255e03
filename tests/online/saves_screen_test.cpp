// The saves screen from the real start-up against the stand-in service: the save cards and their
// actions, the body for each account state, the guest save claimer and the sign-in invitation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/debug.h"
#include "engine/io/environment.h"
#include "engine/io/file.h"
#include "engine/io/os.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/core/log/echo.h"
#include "src/files/async_manager_save.h"
#include "src/graphics/resolution.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/o_skd_guest_save_claimer.h"
#include "src/online/o_tandry_login_menu.h"
#include "src/online/o_user_transitioner.h"
#include "src/online/save_slots.h"
#include "src/online/saves_manager.h"
#include "src/online/tandry_storage.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/run/global_save.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/zuvov/dude.h"
#include "tests/core/log/debug_capture.h"
#include "tests/online/online_fixture.h"
#include "tests/ui/gui_resize.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::kFixtureToken;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

namespace {

class SavesScreen : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    set_debug_message_sink([this](const std::string& line) { lines_.push_back(line); });
    ECHO_ENABLED = true;
  }
  void TearDown() override {
    set_debug_message_sink({});
    ECHO_ENABLED = false;
    OnlineStartup::TearDown();
  }
  bool logged(const std::string& text) const {
    for (const auto& l : lines_) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Writes a global save for the profile as it stands on disk.
  static void write_global(const std::string& user, const std::string& json) {
    skd_save(global_save_file_location(false, Value(user)), json);
  }
  // Saves the live profile with a run in the round that has one dude and the minutes played.
  static void save_run(double round, double minutes) {
    zuvov_clear();
    dude_generate("basic");
    WEEK = round;
    MINUTES_PLAYED = minutes;
    save_global_progress();
    save_progress();
    async_manager_force_save_all();
  }
  static void sign_in_other(const char* id) {
    struct_set(TANDRY_USERS, id, struct_create({{"token", "x-y"}, {"usertype", "player"}}));
  }
  static std::string read(const std::string& path) {
    std::ifstream in(game_save_id() + path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::vector<std::string> lines_;
};

// The text of the first text renderer of a definition (one renderer or a list).
std::string def_text(const Value& def) {
  Value r = def["renderers"];
  if (r.is_array()) {
    for (size_t i = 0; i < array_length(r); ++i) {
      if (r.at(static_cast<int64_t>(i))["text"].is_string()) return string(r.at(i)["text"]);
    }
    return "";
  }
  return r["text"].is_string() ? string(r["text"]) : "";
}
// The id of the first frame with the name; "" when none.
std::string frame_named(const std::string& name) {
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (string(struct_get(TRELLANEFRAMES->frames, id)["name"]) == name) return id;
  }
  return "";
}
Value left_cells(const Value& card) { return card["cells"].at(0)["cells"]; }
Value controls(const Value& card) { return card["cells"].at(1)["cells"]; }

}  // namespace

TEST_F(SavesScreen, CardsCountTier1DiscoveriesAndEveryTiersStars) {
  struct Case {
    const char* counts;
    const char* shown;
  } cases[] = {
      {"[]", "Collectibles: 0"},
      {R"([{"totals":{"discovered":9,"silver_star":9,"gold_star":9}}])", "Collectibles: 0"},
      {R"([{"totals":{"discovered":9}},{"totals":{"discovered":5,"silver_star":2,"gold_star":1}},
          {"totals":{"discovered":100,"silver_star":3,"gold_star":4}}])",
       "Collectibles: 15"},
      {R"([{},{"totals":{"discovered":1200,"gold_star":34}}])", "Collectibles: 1,234"},
      {R"([{},{"totals":{}},{}])", "Collectibles: 0"},
  };
  sign_in_other("other");
  for (const auto& c : cases) {
    write_global("other", std::string(R"({"minutes_played":90,"collectible_counts_cached":)") +
                              c.counts + "}");
    const Value card = _save_manager_save_slug("other");
    ASSERT_TRUE(card.is_struct_value()) << c.counts;
    EXPECT_EQ(def_text(left_cells(card).at(1)), c.shown) << c.counts;
    EXPECT_EQ(def_text(left_cells(card).at(2)), "1h 30m Played");
  }
  write_global("other", R"({"version":"1.0.0"})");
  EXPECT_EQ(def_text(left_cells(_save_manager_save_slug("other")).at(2)), "0s Played");
}

TEST_F(SavesScreen, CardsNameTheirOwnerAndSkipOtherProfilesWithoutASave) {
  sign_in_fixture_user();
  write_global("", R"({"minutes_played":5})");
  const Value guest = _save_manager_save_slug("");
  ASSERT_TRUE(guest.is_struct_value());
  EXPECT_EQ(string(guest["name"]), "Save Slug ");
  const Value owner = left_cells(guest).at(0)["cells"];
  EXPECT_TRUE(owner.at(0).is_undefined());  // no logo for the guest
  EXPECT_EQ(def_text(owner.at(1)), "Guest");
  EXPECT_EQ(def_text(controls(guest).at(0)), "Copy to Mine");

  write_global("b7", R"({"minutes_played":5})");
  const Value other = _save_manager_save_slug("b7");
  EXPECT_EQ(string(other["name"]), "Save Slug b7");
  EXPECT_TRUE(left_cells(other).at(0)["cells"].at(0).is_struct_value());
  EXPECT_EQ(def_text(left_cells(other).at(0)["cells"].at(1)), "@b7");

  lines_.clear();
  EXPECT_TRUE(_save_manager_save_slug("nobody").is_undefined());
  EXPECT_TRUE(logged("No save data found!"));
  sign_in_other("empty");
  {
    std::filesystem::create_directories(
        std::filesystem::path(game_save_id() + global_save_file_location(false, "empty"))
            .parent_path());
    std::ofstream(game_save_id() + global_save_file_location(false, "empty")) << "{}";
  }
  EXPECT_TRUE(_save_manager_save_slug("empty").is_undefined());
  EXPECT_TRUE(logged("Save contents are empty."));
  // The current profile always has a card, even without a file.
  std::filesystem::remove(global_save_file_location(false, Value(kFixtureUser)));
  std::filesystem::remove(global_save_file_location(true, Value(kFixtureUser)));
  const Value mine = _save_manager_save_slug(kFixtureUser);
  ASSERT_TRUE(mine.is_struct_value());
  EXPECT_EQ(def_text(left_cells(mine).at(1)), "Collectibles: 0");
  EXPECT_NE(def_text(controls(mine).at(0)["cells"].at(0)), "Copy to Mine");
}

TEST_F(SavesScreen, TheCurrentCardShowsItsSyncStatus) {
  struct Case {
    double played, uploaded;
    bool signed_in;
    const char* status;
    bool sync_now;
  } cases[] = {
      {10.04, 10, true, "Synced!", false},
      {10.05, 10, true, "[c:", true},  // the time since the upload, coloured
      {9, 10, true, "Synced!", false},
      {100, 10, false, "Sign in to Sync", false},
  };
  for (const auto& c : cases) {
    TANDRY_USERS = struct_create();
    TANDRY_CURRENT_USER = "";
    if (c.signed_in) sign_in_fixture_user();
    MINUTES_PLAYED = c.played;
    CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = c.uploaded;
    const Value card = _save_manager_save_slug(TANDRY_CURRENT_USER);
    const Value right = controls(card);
    SCOPED_TRACE(c.played);
    if (!c.signed_in) {
      ASSERT_EQ(array_length(right), 1u);
      EXPECT_EQ(def_text(right.at(0)), c.status);
      continue;
    }
    ASSERT_EQ(array_length(right), 2u);
    const Value lines = right.at(0)["cells"];
    const Value shown = lines.at(0).is_undefined() ? lines.at(1) : lines.at(0);
    EXPECT_NE(def_text(shown).find(c.status), std::string::npos) << def_text(shown);
    EXPECT_EQ(right.at(1).is_struct_value(), c.sync_now);
  }
  // 0.05 minutes are 3 seconds.
  TANDRY_USERS = struct_create();
  sign_in_fixture_user();
  MINUTES_PLAYED = 12.05;
  CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD = 12;
  const Value since = controls(_save_manager_save_slug(kFixtureUser)).at(0)["cells"].at(1);
  EXPECT_NE(def_text(since).find("3s"), std::string::npos);
  EXPECT_NE(def_text(since).find("Played Since Last Sync"), std::string::npos);
}

TEST_F(SavesScreen, SyncNowIsRefusedWithinTenSecondsOfTheLastAcceptedPress) {
  sign_in_fixture_user();
  room_goto(room_saves_manager());
  game_frame();
  ASSERT_TRUE(tl_exists("saves_manager_ui"));
  FORCE_SYNC_TIMESTAMP = -10;
  TRELLANEFRAMES->total_seconds = 0.5;
  save_manager_sync_action();
  EXPECT_EQ(FORCE_SYNC_TIMESTAMP, Value(0.5));
  EXPECT_EQ(instance_number(o_skd_cloud_syncer_object()), 1);
  EXPECT_TRUE(tl_exists("sync_takeover"));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  game_frame();
  EXPECT_FALSE(tl_exists("sync_takeover"));

  FORCE_SYNC_TIMESTAMP = 20;
  TRELLANEFRAMES->total_seconds = 30;  // exactly 10 seconds: refused
  save_manager_sync_action();
  EXPECT_EQ(FORCE_SYNC_TIMESTAMP, Value(20));
  EXPECT_EQ(instance_number(o_skd_cloud_syncer_object()), 0);
  EXPECT_FALSE(tl_exists("sync_takeover"));
  TRELLANEFRAMES->total_seconds = 30.01;
  save_manager_sync_action();
  EXPECT_EQ(FORCE_SYNC_TIMESTAMP, Value(30.01));
  EXPECT_EQ(instance_number(o_skd_cloud_syncer_object()), 1);
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));

  // Offline no syncer starts, and the screen is not blocked.
  engine::detail::os_set_network_stand_in(false);
  game_frame();
  TRELLANEFRAMES->total_seconds = 100;
  save_manager_sync_action();
  EXPECT_EQ(instance_number(o_skd_cloud_syncer_object()), 0);
  EXPECT_FALSE(tl_exists("sync_takeover"));
}

TEST_F(SavesScreen, CopyToMineAsksThenTheClaimerCopiesAndTheRoomRestarts) {
  // Another profile's save (b7): a run in round 12 with 300 minutes, saved as the guest's and
  // copied over to b7's folder.
  save_run(12, 300);
  sign_in_other("b7");
  skd_save(global_save_file_location(false, "b7"), read(global_save_file_location(false, "")));
  skd_save(save_file_location("b7"), read(save_file_location("")));
  const std::string other_global = read(global_save_file_location(false, "b7"));
  const std::string other_run = read(save_file_location("b7"));
  ASSERT_FALSE(other_run.empty());
  sign_in_fixture_user();
  save_run(1, 2);
  room_goto(room_saves_manager());
  game_frame();
  const Value card = _save_manager_save_slug("b7");
  const Value copy = controls(card).at(0);
  ASSERT_EQ(def_text(copy), "Copy to Mine");
  save_manager_copy_action(
      struct_create({{"properties", struct_create({{"variables", copy["format"]["variables"]}})}}));
  ASSERT_TRUE(skd_confirmation_exists());
  save_manager_copy_confirmed_action(struct_create(
      {{"properties", struct_create({{"variables", struct_create({{"tandry_id", "b7"}})}})}}));
  EXPECT_FALSE(skd_confirmation_exists());
  ASSERT_EQ(instance_number(o_skd_guest_save_claimer_object()), 1);
  const Value restarted_from = tl_get_frame("saves_manager_ui");
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_guest_save_claimer_object()) == 0; }));
  game_frames(2);
  EXPECT_TRUE(logged("Can't update Tandry crate item because it doesn't exist."));
  EXPECT_TRUE(logged("Finished claiming guest save"));
  // Restarted: one new screen, none left over.
  EXPECT_TRUE(tl_exists("saves_manager_ui"));
  EXPECT_FALSE(tl_get_frame("saves_manager_ui") == restarted_from);
  EXPECT_EQ(WEEK, Value(12));
  EXPECT_EQ(MINUTES_PLAYED, Value(300));
  // The profile has no cloud item yet, so the copy's upload failed: nothing counts as uploaded.
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(0));
  async_manager_force_save_all();
  const Value mine = json_parse(read(global_save_file_location(false, kFixtureUser)));
  EXPECT_EQ(mine["minutes_played"], Value(300));
  EXPECT_EQ(mine["checked_guest_save"], Value(true));
  WEEK = 1;
  load_progress(kFixtureUser);
  EXPECT_EQ(WEEK, Value(12));
  EXPECT_EQ(read(global_save_file_location(false, "b7")), other_global);
  EXPECT_EQ(read(save_file_location("b7")), other_run);
}

TEST_F(SavesScreen, AnOfflineCopyStillEndsAndRestartsTheScreen) {
  // The guest's run in round 7; the signed-in player copies it while offline.
  save_run(7, 55);
  sign_in_fixture_user();
  save_run(1, 2);
  room_goto(room_saves_manager());
  game_frame();
  engine::detail::os_set_network_stand_in(false);
  save_manager_copy_confirmed_action(struct_create(
      {{"properties", struct_create({{"variables", struct_create({{"tandry_id", ""}})}})}}));
  auto overtaken = [] {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      if (static_cast<bool>(struct_get(TRELLANEFRAMES->frames, id)["takeover"])) return true;
    }
    return false;
  };
  EXPECT_TRUE(overtaken());
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_guest_save_claimer_object()) == 0; }));
  game_frames(2);
  EXPECT_TRUE(logged("Failed to update Tandry crate item."));
  EXPECT_TRUE(logged("Finished claiming guest save"));
  EXPECT_EQ(WEEK, Value(7));
  EXPECT_TRUE(tl_exists("saves_manager_ui"));
  // The restarted screen stands without the copy's takeover.
  EXPECT_EQ(room(), room_saves_manager());
  EXPECT_FALSE(overtaken());
}

TEST_F(SavesScreen, AFirstSignInCopiesTheGuestsRunAndUploadsIt) {
  // The guest's run in round 12, saved as the guest is left.
  save_run(12, 40);
  const std::string guest_run = read(save_file_location(""));
  const std::string guest_global = read(global_save_file_location(false, ""));
  tandry_user_record_credentials(kFixtureUser, kFixtureToken, "player", "Fixture", "");
  TANDRY_TARGET_USER = kFixtureUser;
  room_goto(room_user_transition());
  game_frame();
  ASSERT_TRUE(
      frames_until([] { return skd_confirmation_exists() || room() != room_user_transition(); }));
  ASSERT_TRUE(skd_confirmation_exists());
  ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::dialog_button_id(1))));  // "Copy it!"
  ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
  EXPECT_EQ(room(), room_get_index("rm_mainmenu"));
  EXPECT_TRUE(logged("Creating guest save claimer."));
  EXPECT_TRUE(logged("Finished claiming guest save"));
  EXPECT_FALSE(logged("Successfully copied save."));
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
  EXPECT_EQ(WEEK, Value(12));
  EXPECT_EQ(CHECKED_GUEST_SAVE, Value(true));
  async_manager_force_save_all();
  const Value mine = json_parse(read(global_save_file_location(false, kFixtureUser)));
  EXPECT_EQ(mine["checked_guest_save"], Value(true));
  EXPECT_EQ(mine["minutes_played"], Value(40));
  EXPECT_EQ(read(save_file_location("")), guest_run);
  EXPECT_EQ(read(global_save_file_location(false, "")), guest_global);
  // The cloud holds the copy: the claim's upload, or the sync after it that created the item.
  const auto items = service_->items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(json_parse(items.begin()->second.body)["global_data"]["minutes_played"], Value(40));
}

TEST_F(SavesScreen, TheBodyFollowsTheAccountState) {
  auto cells = [] { return tl_get_cells("saves_manager_body"); };
  auto open = [] {
    room_goto(room_saves_manager());
    game_frame();
  };
  // Signed out: title, sign-in panel, My Save, the card alone; no other saves.
  SAVES_MANAGER_VIEWED = false;
  open();
  EXPECT_EQ(SAVES_MANAGER_VIEWED, Value(true));
  async_manager_force_save_all();
  EXPECT_EQ(json_parse(read(global_save_file_location(false, "")))["saves_manager_viewed"],
            Value(true));
  ASSERT_EQ(array_length(cells()), 4u);
  EXPECT_EQ(array_length(tl_get_cells(cells().at(3)["id"])), 1u);

  // Three users b, a and c with c current, and a guest save: guest, a, b.
  write_global("", R"({"minutes_played":3})");
  write_global("a", R"({"minutes_played":3})");
  write_global("b", R"({"minutes_played":3})");
  sign_in_other("b");
  sign_in_other("a");
  sign_in_other("c");
  TANDRY_CURRENT_USER = "c";
  open();
  ASSERT_EQ(array_length(cells()), 6u);
  const Value mine = tl_get_cells(cells().at(3)["id"]);
  ASSERT_EQ(array_length(mine), 2u);  // the card and the sync note
  EXPECT_EQ(string(mine.at(0)["name"]), "Save Slug c");
  EXPECT_EQ(def_text(mine.at(1)), "Your save syncs automatically every few minutes as you play.");
  const Value others = tl_get_cells(cells().at(5)["id"]);
  ASSERT_EQ(array_length(others), 3u);
  EXPECT_EQ(string(others.at(0)["name"]), "Save Slug ");
  EXPECT_EQ(string(others.at(1)["name"]), "Save Slug a");
  EXPECT_EQ(string(others.at(2)["name"]), "Save Slug b");
  // The account panel names the current user.
  bool id_shown = false;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (def_text(struct_get(TRELLANEFRAMES->frames, id)) == "Your Tandry ID: @c") id_shown = true;
  }
  EXPECT_TRUE(id_shown);
  int roots = 0;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    if (id == "saves_manager_ui") ++roots;
  }
  EXPECT_EQ(roots, 1);

  // Offline: the offline note stands above the card.
  engine::detail::os_set_network_stand_in(false);
  open();
  const Value offline = tl_get_cells(cells().at(3)["id"]);
  ASSERT_EQ(array_length(offline), 3u);
  EXPECT_EQ(def_text(offline.at(0)), "CANNOT SYNC - CURRENTLY OFFLINE");
  EXPECT_EQ(string(offline.at(1)["name"]), "Save Slug c");
}

TEST_F(SavesScreen, TheSignInInvitationIsShownOncePerLoadedProfile) {
  struct Case {
    bool signed_in;
    double minutes;
    bool viewed;
    bool dialog;
  } cases[] = {
      {false, 120, false, false},
      {false, 121, false, true},
      {false, 500, true, false},
      {true, 500, false, false},
  };
  for (const auto& c : cases) {
    skd_confirmation_dismiss();
    TANDRY_USERS = struct_create();
    TANDRY_CURRENT_USER = "";
    if (c.signed_in) sign_in_fixture_user();
    MINUTES_PLAYED = c.minutes;
    SAVES_MANAGER_VIEWED = c.viewed;
    CLOUD_SAVING_PROMPT_SHOWN = false;
    skd_cloud_check_show_prompt();
    EXPECT_EQ(skd_confirmation_exists(), c.dialog) << c.minutes;
    EXPECT_EQ(CLOUD_SAVING_PROMPT_SHOWN, Value(c.dialog));
  }
  // Once shown, not again in this run; loading the profile again allows it once more.
  skd_confirmation_dismiss();
  TANDRY_USERS = struct_create();
  TANDRY_CURRENT_USER = "";
  MINUTES_PLAYED = 200;
  SAVES_MANAGER_VIEWED = false;
  CLOUD_SAVING_PROMPT_SHOWN = false;
  skd_cloud_check_show_prompt();
  ASSERT_TRUE(skd_confirmation_exists());
  ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::dialog_button_id(0))));  // "Nah."
  game_frame();
  EXPECT_FALSE(skd_confirmation_exists());
  skd_cloud_check_show_prompt();
  EXPECT_FALSE(skd_confirmation_exists());
  save_global_progress();
  load_global_progress();
  EXPECT_EQ(CLOUD_SAVING_PROMPT_SHOWN, Value(false));
  // The default threshold of the main menu's mark is 30 minutes.
  MINUTES_PLAYED = 31;
  EXPECT_TRUE(user_needs_to_view_cloud_ui());
  EXPECT_FALSE(user_needs_to_view_cloud_ui(CLOUD_SAVING_PROMPT_PLAYTIME_MINUTES));
  MINUTES_PLAYED = 30;
  EXPECT_FALSE(user_needs_to_view_cloud_ui());
}

TEST_F(SavesScreen, TheInvitationsYesGoesToTheAccountRoomAndTheMenuMarksItsSavesButton) {
  MINUTES_PLAYED = 150;
  SAVES_MANAGER_VIEWED = false;
  CLOUD_SAVING_PROMPT_SHOWN = false;
  room_goto(room_get_index("rm_mainmenu"));
  game_frames(3);
  ASSERT_TRUE(skd_confirmation_exists());
  const std::string saves_button = frame_named("Mainmenu Saves Button");
  ASSERT_FALSE(saves_button.empty());
  const Value attachments = tl_get_frame(Value(saves_button))["attachments"];
  ASSERT_TRUE(attachments.is_array());
  ASSERT_EQ(array_length(attachments), 1u);
  EXPECT_EQ(string(attachments.at(0)["name"]), "Alert");
  ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::dialog_button_id(1))));  // "Let's do it!"
  game_frames(3);
  EXPECT_EQ(room(), room_get_index("rm_tandry_login"));
  // The invitation went with its press: the sign-in screen takes the player's click, and the
  // e-mail method opens the address screen.
  EXPECT_FALSE(skd_confirmation_exists());
  const Value row = tl_get_cells(Value(frame_named("Buttons Row")));
  ASSERT_TRUE(row.is_array());
  ASSERT_EQ(array_length(row), 1u);  // e-mail alone on this system
  const TrellaneBox& email = *struct_cast<TrellaneBox>(tl_frame(row.at(0)["id"])->edge);
  input_inject_mouse_move_gui(0, real(email.xcenter), real(email.ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(30);  // the press, its click animation and the menu's next step
  const auto* menu =
      instance_get<o_tandry_login_menu>(instance_find(o_tandry_login_menu_object(), 0));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(real(menu->ui_state), 2);
}

TEST_F(SavesScreen, DarkModeSwapsTheColoursAndAResizeKeepsTheScreenCovered) {
  sign_in_fixture_user();
  struct Case {
    bool dark;
    double card, notice;
  } cases[] = {{false, 74, 458873}, {true, 263172, 1513239}};
  for (const auto& c : cases) {
    DARK_UI_MODE = c.dark;
    const Value card = _save_manager_save_slug(kFixtureUser);
    EXPECT_EQ(card["renderers"].at(0)["color"], Value(c.card));
    EXPECT_EQ(controls(card).at(0)["renderers"].at(0)["color"], Value(c.notice));
  }
  DARK_UI_MODE = false;
  room_goto(room_saves_manager());
  game_frame();
  const skirmada::testing::GuiSizeKept gui;
  // Straight away, and under the copy question: once it closes the screen covers the size it
  // was given meanwhile.
  struct Resize {
    bool under_question;
    double width, height;
  } resizes[] = {{false, 3000, 1500}, {true, 3400, 1700}};
  for (const auto& r : resizes) {
    SCOPED_TRACE(r.under_question);
    if (r.under_question) {
      const Value b7 = struct_create({{"tandry_id", "b7"}});
      save_manager_copy_action(struct_create({{"properties", struct_create({{"variables", b7}})}}));
      ASSERT_TRUE(skd_confirmation_exists());
    }
    skirmada::testing::gui_resize(r.width, r.height);
    game_frames(2);
    if (r.under_question) {
      ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::dialog_button_id(0))));  // "Nevermind"
      game_frames(2);
      EXPECT_FALSE(skd_confirmation_exists());
    }
    const auto* root = struct_cast<Trellane>(tl_get_frame("saves_manager_ui"));
    ASSERT_NE(root, nullptr);
    const auto* box = struct_cast<TrellaneBox>(root->edge);
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(real(box->width), r.width, 0.5);
    EXPECT_NEAR(real(box->height), r.height, 0.5);
    EXPECT_NEAR(real(box->xcenter), r.width / 2, 0.5);
    EXPECT_NEAR(real(box->ycenter), r.height / 2, 0.5);
  }
}

// A copied save keeps the cloud item of the profile it is copied into: with the source's item
// id the next sync would take the cloud copy as written by another device, and a round played
// after the copy would be lost to the reload.
TEST_F(SavesScreen, ACopiedSaveKeepsTheProfilesOwnCloudItemAndTheNextRoundIsUploaded) {
  // b7's save: a run in round 12 with 300 minutes, from a profile that knows its own cloud item.
  CLOUDSAVE_TANDRY_ITEM_ID = "cloud-b7";
  save_run(12, 300);
  sign_in_other("b7");
  skd_save(global_save_file_location(false, "b7"), read(global_save_file_location(false, "")));
  skd_save(save_file_location("b7"), read(save_file_location("")));
  // The signed-in player's own save, already in the cloud.
  sign_in_fixture_user();
  CLOUDSAVE_TANDRY_ITEM_ID = "";
  save_run(1, 2);
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  const Value own_item = CLOUDSAVE_TANDRY_ITEM_ID;
  ASSERT_FALSE(string(own_item).empty());

  room_goto(room_saves_manager());
  game_frame();
  save_manager_copy_confirmed_action(struct_create(
      {{"properties", struct_create({{"variables", struct_create({{"tandry_id", "b7"}})}})}}));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_guest_save_claimer_object()) == 0; }));
  game_frames(2);
  EXPECT_TRUE(logged("Successfully updated Tandry crate item."));
  EXPECT_EQ(WEEK, Value(12));
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, own_item);
  async_manager_force_save_all();
  EXPECT_EQ(json_parse(read(global_save_file_location(false, kFixtureUser)))["tandry_item_id"],
            own_item);

  // A round played after the copy; the next sync, from a room that would only announce a newer
  // cloud save, uploads it.
  WEEK = 13;
  MINUTES_PLAYED = 310;
  save_progress();
  room_goto(room_get_index("rm_settings"));
  game_frame();
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  EXPECT_FALSE(skd_confirmation_exists());
  EXPECT_EQ(WEEK, Value(13));
  const auto items = service_->items();
  ASSERT_EQ(items.size(), 1u);
  const Value map = json_parse(items.begin()->second.map_json);
  EXPECT_EQ(map["minutes_played"], Value(310));
  EXPECT_EQ(map["round_number"], Value(13));
}

// An upload that fails, the sync's or a copy's, leaves the card telling how much was played
// since the last upload that reached the cloud, with its Sync Now button, rather than "Synced!".
TEST_F(SavesScreen, AFailedUploadIsNotShownAsSynced) {
  save_run(7, 55);  // the guest's save
  sign_in_fixture_user();
  save_run(1, 2);
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  ASSERT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(2));
  const std::string item = string(CLOUDSAVE_TANDRY_ITEM_ID);
  ASSERT_FALSE(item.empty());
  save_run(5, 40);
  room_goto(room_saves_manager());
  game_frame();
  service_->answer_route("PUT", tandry_storage_crate_items_url("skd-saves") + "/" + item,
                         {500, {{"Content-Type", "application/json"}}, "{}"});
  FORCE_SYNC_TIMESTAMP = -10;
  save_manager_sync_action();
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  game_frames(2);
  EXPECT_TRUE(logged("Failed to update Tandry crate item."));
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(2));
  const Value right = controls(_save_manager_save_slug(kFixtureUser));
  ASSERT_EQ(array_length(right), 2u);
  EXPECT_TRUE(right.at(0)["cells"].at(0).is_undefined());  // no "Synced!"
  EXPECT_NE(def_text(right.at(0)["cells"].at(1)).find("38m"), std::string::npos);
  EXPECT_TRUE(right.at(1).is_struct_value());  // Sync Now
  const auto items = service_->items();
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(json_parse(items.begin()->second.map_json)["minutes_played"], Value(2));

  // The guest's save copied while offline: its upload is never sent.
  engine::detail::os_set_network_stand_in(false);
  save_manager_copy_confirmed_action(struct_create(
      {{"properties", struct_create({{"variables", struct_create({{"tandry_id", ""}})}})}}));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_guest_save_claimer_object()) == 0; }));
  game_frames(2);
  EXPECT_EQ(MINUTES_PLAYED, Value(55));
  EXPECT_EQ(CLOUDSAVE_MINUTES_PLAYED_AT_LAST_UPLOAD, Value(2));
  const Value copied = controls(_save_manager_save_slug(kFixtureUser));
  ASSERT_EQ(array_length(copied), 2u);
  EXPECT_TRUE(copied.at(0)["cells"].at(0).is_undefined());
  EXPECT_NE(def_text(copied.at(0)["cells"].at(1)).find("53m"), std::string::npos);
}

// A first sign-in on this device of a player whose cloud save is older than the guest's: the
// transition imports the cloud save, the player copies the guest's over it, and the profile keeps
// knowing its cloud item, so what is played next is uploaded without a reload dialog.
TEST_F(SavesScreen, AGuestSaveCopiedAtFirstSignInKeepsTheImportedCloudItem) {
  save_run(12, 40);  // the guest's run
  {
    const Value guest_minutes = MINUTES_PLAYED;
    MINUTES_PLAYED = 10;
    service_->put_item({"cloud1", kFixtureUser, "e0",
                        json_stringify(Value(struct_new<CloudSaveContents>())),
                        "{\"minutes_played\":10,\"round_number\":3,\"version\":\"1.0.5\"}"});
    MINUTES_PLAYED = guest_minutes;
  }
  tandry_user_record_credentials(kFixtureUser, kFixtureToken, "player", "Fixture", "");
  TANDRY_TARGET_USER = kFixtureUser;
  room_goto(room_user_transition());
  game_frame();
  ASSERT_TRUE(
      frames_until([] { return skd_confirmation_exists() || room() != room_user_transition(); }));
  ASSERT_TRUE(skd_confirmation_exists());
  ASSERT_TRUE(tl_button_execute(Value(skirmada::testing::dialog_button_id(1))));  // "Copy it!"
  ASSERT_TRUE(frames_until([] { return room() != room_user_transition(); }));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  EXPECT_EQ(MINUTES_PLAYED, Value(40));
  EXPECT_EQ(CLOUDSAVE_TANDRY_ITEM_ID, Value("cloud1"));

  room_goto(room_get_index("rm_settings"));
  game_frame();
  WEEK = 13;
  MINUTES_PLAYED = 45;
  save_progress();
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; }));
  EXPECT_FALSE(skd_confirmation_exists());
  const Value map = json_parse(service_->items().at("cloud1").map_json);
  EXPECT_EQ(map["minutes_played"], Value(45));
  EXPECT_EQ(map["round_number"], Value(13));
}

// The claimer names each outcome of its upload in the console, and every claimer moves on to
// its last state whatever the outcome.
TEST_F(SavesScreen, TheClaimersUploadOutcomeIsNamedInTheConsole) {
  struct Case {
    int status;
    const char* line;
  };
  const std::vector<Case> cases = {
      {7, "Successfully updated Tandry crate item."},
      {14, "Can't update Tandry crate item because it doesn't exist."},
      {11,
       "ERROR: Can't update Tandry crate item because our version is out of date due to an etag "
       "mismatch. This shouldn't happen because we are force-sending it."},
      {8, "Failed to update Tandry crate item."},
      {10, "Failed to update Tandry crate item."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    const Value claimer = instance_create_depth(0, 0, 0, o_skd_guest_save_claimer_object());
    instance_get<o_skd_guest_save_claimer>(claimer)->state = 2;
    lines_.clear();
    o_skd_guest_save_claimer_on_claim_uploaded(c.status);
    std::vector<std::string> messages;
    for (const std::string& l : lines_) messages.push_back(skirmada::testing::echo_message(l));
    EXPECT_EQ(messages, std::vector<std::string>{std::string(c.line) + " "});
    EXPECT_EQ(instance_get<o_skd_guest_save_claimer>(claimer)->state, Value(3));
    instance_destroy(claimer);
  }
}
