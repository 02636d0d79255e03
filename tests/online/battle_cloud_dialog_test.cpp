// A signed-in player in a battle, from the real start-up against the stand-in service: the cloud
// syncer finds a cloud save of a newer version and its dialog's button sends the game to the
// user-transition room as the guest. The player's run, with the relics held since the ranch and
// the one taken in the battle, is saved under the player before the guest is loaded.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/matchup.h"
#include "src/items/relics.h"
#include "src/online/o_skd_cloud_syncer.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_users.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/run/run_load.h"
#include "src/run/save_files.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_init.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/skd_confirmation.h"
#include "src/zuvov/dude.h"
#include "tests/online/online_fixture.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::kFixtureUser;
using skirmada::testing::OnlineStartup;

namespace {

constexpr const char* kHeld[] = {"r_coupon", "r_jazz_flute"};
constexpr const char* kTakenInBattle = "r_heating_pad";

class BattleCloudDialog : public OnlineStartup {
 protected:
  void SetUp() override {
    OnlineStartup::SetUp();
    ASSERT_TRUE(start());
    STEAM_INITIALIZATION_CHECKED = true;
    sign_in_fixture_user();
    // The signed-in player's own profile, loaded by a transition of its own.
    room_goto(room_user_transition());
    game_frame();
    ASSERT_TRUE(frames_until([] { return room() == room_get_index("rm_mainmenu"); }));
  }
  static bool syncs_done() {
    return frames_until([] { return instance_number(o_skd_cloud_syncer_object()) == 0; });
  }
  // The player's cloud item, rewritten by a version newer than this one.
  void put_newer_version_cloud_save() {
    const auto items = service_->items();
    ASSERT_EQ(items.size(), 1u);  // made by the player's first sync
    auto item = items.begin()->second;
    item.etag = "e9";
    item.map_json = "{\"minutes_played\":900,\"round_number\":3,\"version\":\"99.0.0\"}";
    service_->put_item(item);
  }
};

}  // namespace

TEST_F(BattleCloudDialog, TheIncompatibleSaveButtonInABattleSavesThePlayersRelicsFirst) {
  ASSERT_EQ(TANDRY_CURRENT_USER, Value(kFixtureUser));
  new_run_start("classic", 1);
  ASSERT_TRUE(frames_until([] { return room() == room_ranch(); }));
  ASSERT_TRUE(syncs_done());
  for (const char* id : kHeld) relic_acquire(id);
  const std::vector<std::string> roster = struct_get_names_list(ZUVOV);
  ASSERT_FALSE(roster.empty());
  Value m = Value(struct_new<Matchup>(1));
  m.set("enemies", struct_create({{"toddler", 3}}));
  MATCHUPS = array_of({m});
  matchup_begin(m);
  ASSERT_TRUE(frames_until([] { return room() == room_battle(); }));
  relic_acquire(kTakenInBattle);  // after the fight's start saved the run
  ASSERT_NO_FATAL_FAILURE(put_newer_version_cloud_save());
  ASSERT_NE(skd_cloud_sync_attempt(true), Value(noone));
  ASSERT_TRUE(syncs_done());
  ASSERT_EQ(room(), room_battle());
  ASSERT_TRUE(skd_confirmation_exists());
  EXPECT_EQ(skirmada::testing::dialog_texts(),
            (std::vector<std::string>{
                "Incompatible Cloud Save",
                "Your save in the Tandry cloud was played on a device with a higher version of "
                "the game and cannot be loaded by this version. For now, you will be swapped to "
                "the Tandry Guest profile on this device. Once you update the game on this "
                "device, you can swap back to your normal Tandry profile and continue playing "
                "your cloud save.",
                "FINE!"}));
  const std::string fine = skirmada::testing::dialog_button_id(0);
  ASSERT_TRUE(tl_button_execute(Value(fine)));
  ASSERT_TRUE(frames_until([] { return room() == room_user_transition(); }));
  ASSERT_TRUE(frames_until([] { return room() == room_get_index("rm_mainmenu"); }));
  EXPECT_EQ(TANDRY_CURRENT_USER, Value(""));
  EXPECT_FALSE(relic_owned(kHeld[0]));  // the guest's run
  // The player's run as the user transition left it on disk.
  const Value saved = skd_json_read(save_file_location(Value(kFixtureUser)));
  ASSERT_TRUE(saved.is_struct_value());
  for (const char* id : kHeld) EXPECT_TRUE(struct_exists(saved["relics_owned"], id)) << id;
  EXPECT_TRUE(struct_exists(saved["relics_owned"], kTakenInBattle));
  EXPECT_EQ(struct_get_names_list(saved["zuvov"]).size(), roster.size());
  // Loaded again, as the player's next transition into their profile does.
  load_progress(Value(kFixtureUser));
  for (const char* id : kHeld) EXPECT_TRUE(relic_owned(id)) << id;
  EXPECT_TRUE(relic_owned(kTakenInBattle));
  EXPECT_EQ(struct_get_names_list(ZUVOV), roster);
}
