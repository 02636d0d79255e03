// The achievements screen in its room from the real start-up, on an offscreen window sized as
// the game sizes it: the sort key, the order and sections of the list, the rows outside and in
// developer mode, the developer buttons and id, the resize and the way back; saved as a PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/clipboard.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/meta/achievement_progress.h"
#include "src/meta/achievements/achievements_ui.h"
#include "src/platform/store_achievements.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/back_action.h"
#include "src/ui_kit/skd_confirmation.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/gui_resize.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;
using t::frame_of;

namespace {

class AchievementsScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    game_frames(5);
    store_achievements_stand_in(StoreAchievementsStandIn{.steam_stats_ready = true});
  }
  void TearDown() override {
    DEVELOPER_MODE = false;
    store_achievements_stand_in(std::nullopt);
    t::started_screen_close();
  }
  static void enter() {
    room_goto(room_get_index("rm_achievements"));
    ASSERT_TRUE(game_run_until([] { return tl_exists("achievements_list"); }, 5));
    game_frames(3);
  }
  // The list as kinds: the header text for a header, S the spacer, else the row's id.
  static std::vector<std::string> list() {
    std::vector<std::string> out;
    const Value cells = cells_of("achievements_list");
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value c = cells.at(static_cast<int64_t>(i));
      if (c["name"] == Value("Header Container")) {
        out.push_back("H " + string(cells_of(c).at(0)["renderers"].at(1)["text"]));
      } else if (array_length(c["cells"]) == 0) {
        out.push_back("S");
      } else {
        const Value top = cells_of(c).at(0);
        const Value bar = cells_of(top).at(array_length(top["cells"]) == 2 ? 1 : 2);
        out.push_back(string(bar["properties"]["achievement_id"]));
      }
    }
    return out;
  }
  static Value info(const Value& id) { return achievement_get(id); }
  OffscreenPlatform platform_;
};

TEST_F(AchievementsScreen, TheSortKeyJoinsImplementedIncompletePercentUpAndFilePosition) {
  const Value id = ACHIEVEMENT_IDS.at(0);
  const Value def = info(id);
  struct Case {
    bool implemented;
    double goal, progress;
    double order;
    std::string key;
  };
  const Case cases[] = {
      {true, 3, 1, 7, "1_1_034_007"},      // rounded up, not down
      {true, 1000, 1, 42, "1_1_001_042"},  // any progress counts as 1
      {true, 1, 0, 3, "1_1_000_003"},      // a goal-1 achievement untouched
      {true, 1, 1, 12, "1_0_100_012"},     // and complete
      {false, 5, 0, 150, "0_1_000_150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    achievement_progress_clear(id);
    def.set("implemented", c.implemented);
    def.set("goal", c.goal);
    def.set("order", c.order);
    if (c.progress > 0) achievement_progress_set(id, c.progress);
    EXPECT_EQ(achievements_ui_sort_index(id), c.key);
  }
  // A record at its goal but not complete (an edited save) tops the incomplete ones.
  achievement_progress_clear(id);
  def.set("goal", 4);
  achievement_progress_get(id);
  ACHIEVEMENT_PROGRESS[string(id)].set("progress", 4);
  ACHIEVEMENT_PROGRESS[string(id)].set("complete", false);
  EXPECT_EQ(achievements_ui_sort_index(id), "0_1_100_150");
}

TEST_F(AchievementsScreen, ListsImplementedByKeyThenTheOthersUnderTheirOwnHeading) {
  // Every achievement of the game's file is implemented: one header, one row each.
  enter();
  std::vector<std::string> rows = list();
  ASSERT_EQ(rows.size(), array_length(ACHIEVEMENT_IDS) + 1);
  EXPECT_EQ(rows[0], "H Achievements");
  for (const std::string& r : rows) EXPECT_NE(r, "S");
  // After the first visit every achievement has a record.
  for (const Value& id : array_items(ACHIEVEMENT_IDS)) {
    EXPECT_TRUE(ACHIEVEMENT_PROGRESS[string(id)].is_struct_value()) << string(id);
  }
  input_inject_mouse_move_gui(0, GUI_XCENTER, GUI_YCENTER);
  game_frames(3);
  EXPECT_TRUE(t::started_screen_save("skirmada_achievements_screen", "achievements.png"));
  // Three at file positions 0, 1, 2: the first complete, the others halfway; and two not
  // implemented, one of them complete.
  const Value a = ACHIEVEMENT_IDS.at(0), b = ACHIEVEMENT_IDS.at(1), c = ACHIEVEMENT_IDS.at(2);
  const Value x = ACHIEVEMENT_IDS.at(3), y = ACHIEVEMENT_IDS.at(4);
  for (const Value& id : {a, b, c}) info(id).set("goal", 2);
  achievement_progress_set(a, 2);
  achievement_progress_set(b, 1);
  achievement_progress_set(c, 1);
  info(x).set("implemented", false);
  info(y).set("implemented", false);
  achievement_progress_set(y, achievement_get_goal(y));
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  enter();
  rows = list();
  const auto at = [&](const Value& id) {
    return std::find(rows.begin(), rows.end(), string(id)) - rows.begin();
  };
  EXPECT_LT(at(c), at(b));  // equal percentages: the later in the file first
  EXPECT_LT(at(b), at(a));  // incomplete before complete
  const int64_t n = static_cast<int64_t>(rows.size());
  ASSERT_EQ(n, static_cast<int64_t>(array_length(ACHIEVEMENT_IDS)) + 3);
  EXPECT_EQ(rows[n - 4], "S");
  EXPECT_EQ(rows[n - 3], "H Not Yet Implemented");
  EXPECT_EQ(rows[n - 2], string(x));  // incomplete first, however far the other has come
  EXPECT_EQ(rows[n - 1], string(y));
}

TEST_F(AchievementsScreen, DeveloperRowsCarryTheIdAndButtonsThatCompleteAndReset) {
  const Value id = ACHIEVEMENT_IDS.at(0);
  // Outside developer mode: title (width 0) and bar only.
  const Value plain = achievement_ui_achievement_frame(id);
  const Value plain_top = plain["cells"].at(0);
  std::vector<std::string> names;
  for (const Value& cell : array_items(plain_top["cells"])) {
    if (!cell.is_undefined()) names.push_back(string(cell["name"]));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Title", "Progress Bar"}));
  EXPECT_EQ(plain_top["cells"].at(0)["size"].at(0), Value(0));
  DEVELOPER_MODE = true;
  info(id).set("goal", 1500);
  achievement_progress_set(id, 1);  // the only one begun: the first row
  enter();
  const Value row = cells_of("achievements_list").at(1);
  Value top = cells_of(row).at(0);
  ASSERT_EQ(array_length(top["cells"]), 5);
  EXPECT_EQ(cells_of(top).at(0)["name"], Value("Title"));
  EXPECT_EQ(cells_of(top).at(1)["name"], Value("Achievement ID"));
  EXPECT_EQ(cells_of(top).at(2)["name"], Value("Progress Bar"));
  // The count has the separators.
  const Value bar = cells_of(top).at(2);
  ASSERT_EQ(bar["properties"]["achievement_id"], id);
  const Value count = bar["renderers"].at(1);
  EXPECT_EQ(method_call(count["text"], Args(&bar, 1)), Value("1/1,500"));
  EXPECT_TRUE(t::started_screen_save("skirmada_achievements_screen", "achievements_dev.png"));
  const Value id_frame = cells_of(top).at(1);
  // The id copies itself: its click handler, bound to its frame, as the framework calls it
  // with the cursor.
  const Value cursor;
  method_call(tl_frame(id_frame["id"])->on_click, Args(&cursor, 1));
  game_frames(20);
  EXPECT_EQ(clipboard_get_text(), string(id));
  EXPECT_TRUE(t::started_screen_save("skirmada_achievements_screen", "achievements_id_copied.png"));
  // Complete: progress at the goal, reported; a second press changes and reports nothing.
  const std::string steam = string(info(id)["store_ids"]["steam"]);
  click(cells_of(top).at(4)["id"]);
  EXPECT_TRUE(achievement_is_complete(id));
  EXPECT_EQ(achievement_progress_get_value(id), 1500);
  EXPECT_EQ(method_call(count["text"], Args(&bar, 1)), Value("1,500/1,500"));
  const size_t sent = store_achievements_stand_in_get()->sent.size();
  EXPECT_GT(sent, 0u);
  click(cells_of(top).at(4)["id"]);
  EXPECT_EQ(store_achievements_stand_in_get()->sent.size(), sent);
  // Reset: the record goes and the store is told to clear it.
  click(cells_of(top).at(3)["id"]);
  EXPECT_FALSE(achievement_is_complete(id));
  EXPECT_EQ(store_achievements_stand_in_get()->sent.back(), "clear " + steam);
  EXPECT_EQ(achievement_progress_get_value(id), 0);
}

// The frame of the tree (cells and attachments) with the name, depth first, or undefined.
Value find_named(const Value& frame_or_id, const std::string& name) {
  const Value frame = frame_of(frame_or_id);
  if (frame["name"] == Value(name)) return frame;
  for (const char* kind : {"cells", "attachments"}) {
    const Value children = frame[kind];
    for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
      const Value found = find_named(children.at(static_cast<int64_t>(i)), name);
      if (!found.is_undefined()) return found;
    }
  }
  return Value();
}

TEST_F(AchievementsScreen, OnlyDevelopersHaveTheMainMenuButtonIntoTheRoom) {
  EXPECT_TRUE(find_named("mainmenu_ui", "Mainmenu Achievements Button").is_undefined());
  DEVELOPER_MODE = true;
  room_goto(room_get_index("rm_mainmenu"));
  game_frames(5);
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
  game_frames(40);
  const Value button = find_named("mainmenu_ui", "Mainmenu Achievements Button");
  ASSERT_FALSE(button.is_undefined());
  click(button["id"]);
  ASSERT_TRUE(game_run_until([] { return tl_exists("achievements_list"); }, 5));
  EXPECT_EQ(room(), room_get_index("rm_achievements"));
}

TEST_F(AchievementsScreen, FollowsTheResolutionAndGoesBackToTheMainMenu) {
  enter();
  resolution_set(1600, 900);
  game_frames(3);
  const Trellane* root = tl_frame("achievements_ui");
  ASSERT_NE(root, nullptr);
  const TrellaneBox& e = *struct_cast<TrellaneBox>(root->edge);
  EXPECT_DOUBLE_EQ(real(e.width), GUIWIDTH);
  EXPECT_DOUBLE_EQ(real(e.height), GUIHEIGHT);
  // Under the game's dialog (a sync question may come over any screen): once it closes the
  // screen has the size it was given meanwhile.
  {
    const t::GuiSizeKept gui;
    spawn_skd_confirmation("A question", undefined, undefined,
                           Value(make_ref<SKDConfirmationButton>("Okay")));
    ASSERT_TRUE(skd_confirmation_exists());
    t::gui_resize(4000, 2400);
    game_frames(2);
    ASSERT_TRUE(tl_button_execute(Value(t::dialog_button_id(0))));
    game_frames(2);
    EXPECT_FALSE(skd_confirmation_exists());
    const Value box = tl_get_box("achievements_ui");
    EXPECT_DOUBLE_EQ(real(box["width"]), 4000);
    EXPECT_DOUBLE_EQ(real(box["height"]), 2400);
    EXPECT_DOUBLE_EQ(real(box["xcenter"]), 2000);
    EXPECT_DOUBLE_EQ(real(box["ycenter"]), 1200);
  }
  trigger_back_action();
  ASSERT_TRUE(game_run_until([] { return room() == room_get_index("rm_mainmenu"); }, 5));
  game_frames(2);
  EXPECT_FALSE(tl_exists("achievements_ui"));
  EXPECT_FALSE(tl_exists("achievements_list"));
}

}  // namespace
