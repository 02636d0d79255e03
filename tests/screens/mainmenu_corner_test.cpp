// The main menu's summary of the run in progress and its bottom-right corner column on the
// program's real start-up, headless at 1920 x 1080: the summary's header, roster cells and mode
// icons by roster and game mode, its colours, and the click on a roster cell; the corner's icon
// row and developer row, the saves button's badge, the account button, the icon size, the
// presses of the row's buttons (rooms, popups, web links and the platforms' achievements), and
// the follow prompt offered on Steam after an hour. Pictures of the menu are saved as PNGs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/os.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/graphics/o_colorfade.h"
#include "src/graphics/resolution.h"
#include "src/meta/collectibles/collectible_progress.h"
#include "src/online/save_slots.h"
#include "src/online/tandry_user_key.h"
#include "src/online/tandry_users.h"
#include "src/platform/google_play_layer.h"
#include "src/platform/o_google_controller.h"
#include "src/platform/platform_checks.h"
#include "src/platform/steam_layer.h"
#include "src/platform/store_achievements.h"
#include "src/run/game_modes.h"
#include "src/run/global_save.h"
#include "src/run/tiers.h"
#include "src/screens/mainmenu.h"
#include "src/screens/mainmenu_buttons.h"
#include "src/screens/mainmenu_follow_beg.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/platform/play_games_device.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The first definition under def (cells and attachments, depth first) with the name.
Value corner_find_def(const Value& def, const std::string& name) {
  // List slots can hold undefined, such as the mode icon of a mode without one, so a value that
  // isn't a struct ends the search here as "not found".
  if (!def.is_struct_value()) return undefined;
  if (def["name"] == Value(name)) return def;
  // The definition's own name is tested before this loop, and each cell's whole subtree is
  // searched before the next. A match anywhere under the cells therefore wins over one under the
  // attachments.
  for (const char* key : {"cells", "attachments"}) {
    const Value list = def[key];
    if (!list.is_array()) continue;
    for (size_t i = 0; i < array_length(list); ++i) {
      const Value found = corner_find_def(list.at(static_cast<int64_t>(i)), name);
      if (!found.is_undefined()) return found;
    }
  }
  return undefined;
}

// The first live frame under id (depth first) with the name.
// Every frame with the name at or below the frame, depth first.
void corner_find_frames(const Value& id, const std::string& name, std::vector<Value>& out) {
  const Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && frame["name"] == Value(name)) out.push_back(frame);
  const Value children = tl_get_children(id);
  for (size_t i = 0; i < array_length(children); ++i) {
    Value child = children.at(static_cast<int64_t>(i));
    // A child can come as a frame record or as a bare id. Both are brought down to the id, which
    // is what the recursion looks up.
    if (child.is_struct_value()) child = child["id"];
    corner_find_frames(child, name, out);
  }
}

// Walks the whole tree and keeps the first match, a parent before its children. With no match it
// returns undefined, so callers test is_struct_value() before they read a field.
Value corner_find_frame(const Value& id, const std::string& name) {
  std::vector<Value> found;
  corner_find_frames(id, name, found);
  return found.empty() ? undefined : found[0];
}

// Every text and sprite the definition's renderers hold, depth first.
void corner_collect(const Value& def, std::vector<Value>& texts, std::vector<Value>& sprites) {
  if (!def.is_struct_value()) return;
  Value renderers = def["renderers"];
  // A lone renderer may be given as a bare struct instead of an array, as the mode icons of the
  // run summary are. Wrapping it lets one loop serve both forms.
  if (renderers.is_struct_value()) renderers = array_of({renderers});
  // is_array() stands first in the condition so that array_length is not asked about a definition
  // without renderers.
  for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
    const Value r = renderers.at(static_cast<int64_t>(i));
    if (!r.is_struct_value()) continue;
    // Only literal strings are gathered; a text held as any other kind of value is passed over,
    // while any defined sprite value is kept.
    if (r["text"].is_string()) texts.push_back(r["text"]);
    if (!r["sprite"].is_undefined()) sprites.push_back(r["sprite"]);
  }
  for (const char* key : {"cells", "attachments"}) {
    const Value list = def[key];
    for (size_t i = 0; list.is_array() && i < array_length(list); ++i) {
      corner_collect(list.at(static_cast<int64_t>(i)), texts, sprites);
    }
  }
  // A template's contents are added after the definition's own renderers, cells and attachments.
  // The order matters to callers that read texts[0].
  if (def["template"].is_struct_value()) corner_collect(def["template"], texts, sprites);
}

// A frame's id, from the frame or the id itself.
Value as_id(const Value& frame_or_id) {
  return frame_or_id.is_struct_value() ? frame_or_id["id"] : frame_or_id;
}

// The back buffer saved once the menu's fade-in from black is taken away.
bool settled_save(const char* folder, const char* file) {
  // The fade instances go first, then two frames are drawn without them, so the saved picture
  // shows the menu and not the black laid over it.
  with(o_colorfade_object(), [] { instance_destroy(); });
  game_frames(2);
  return started_screen_save(folder, file);
}

// A colour method's answer for a frame record.
Value call_with(const Value& method, const Value& frame) {
  // Args is given a pointer and a count, so the array is a named local that lives until the call
  // has returned.
  const Value args[] = {frame};
  return method_call(method, Args(args, 1));
}

// Each test starts the program anew and waits for the menu. The tests steer it through globals,
// which outlive a test, so TearDown puts the shared ones back, also after a failed assertion.
class MainMenuCorner : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper only returns from that helper. This wrapper makes the
    // failure stop the set-up as well; the calls to respawn_ui() are wrapped for the same reason.
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 1920, 1080, &started_screen_without_splash));
    ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 5));
    // Takes the first two types other than "basic". The summary gives "basic" no cell, so the
    // tests need two types that do get one.
    for (size_t i = 0; i < array_length(DUDE_TYPE_IDS) && others_.size() < 2; ++i) {
      const Value id = DUDE_TYPE_IDS.at(static_cast<int64_t>(i));
      if (id != Value("basic")) others_.push_back(id);
    }
    ASSERT_EQ(others_.size(), 2u);
  }
  void TearDown() override {
    PLATFORM_TEST_MODE = 0;
    DEVELOPER_MODE = false;
    DARK_UI_MODE = false;
    UI_SCALE_RATIO = 1;
    MINUTES_PLAYED = 0;
    SAVES_MANAGER_VIEWED = false;
    FOLLOW_BEG_DISMISSED = false;
    TANDRY_CURRENT_USER = "";
    GAME_MODE = "classic";
    WEEK = 1;
    store_achievements_stand_in(std::nullopt);
    // An empty launcher replaces the one a test may have set. That lambda refers to a vector local
    // to the test body, which is gone by now.
    url_open_set_launcher({});
    started_screen_close();
  }
  // Builds the menu's frames again after a test has changed the globals they depend on, then runs
  // two frames before anything is looked up or clicked. Frames found before this call belong to
  // the destroyed tree.
  static void respawn_ui() {
    tl_destroy("mainmenu_ui");
    mainmenu_spawn_ui();
    game_frames(2);
    ASSERT_TRUE(tl_exists("mainmenu_ui"));
  }
  // Clicks the way a player would: the pointer moves to the middle of the frame, two frames pass
  // so the UI can notice it, the button is held for one frame, and ten more frames let the result
  // appear. The press lands on whatever lies at that point, so a popup covering the frame would
  // take it.
  static void click_frame(const Value& frame) {
    // A name that wasn't found arrives here as undefined and fails the test before the casts below
    // dereference it.
    ASSERT_TRUE(frame.is_struct_value());
    const TrellaneBox& box = *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame)->edge);
    input_inject_mouse_move_gui(0, real(box.xcenter), real(box.ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(10);
  }
  static void click_named(const std::string& name) {
    click_frame(corner_find_frame("mainmenu_ui", name));
  }
  // A member of the fixture, so it is still alive when TearDown closes the screen.
  OffscreenPlatform platform_;
  std::vector<Value> others_;
};

TEST_F(MainMenuCorner, TheRunSummaryShowsTheRoundTierModeAndTheRosterTypes) {
  WEEK = 7;
  TIER = 2;
  // A mode made for this test alone, to show the row without icons. It is taken out of GAME_MODES
  // at the end so that later tests don't meet it.
  struct_new<GameMode>(Value("test_mode_without_icon"), Value("x"), Value(-1), Value("y"));
  struct Case {
    std::vector<Value> roster;
    const char* mode;
    std::vector<Value> cell_types;  // the roster cells in order
    bool mode_icons;
  };
  // A roster of only "basic" gives no cells, and a "basic" between two others is skipped. The
  // reversed pair shows that the cells follow the roster's order and not that of DUDE_TYPE_IDS.
  const Case cases[] = {
      {{"basic"}, "classic", {}, true},
      {{others_[0], "basic", others_[1]}, "classic", {others_[0], others_[1]}, true},
      {{others_[1], others_[0]}, "classic", {others_[1], others_[0]}, true},
      {{others_[0]}, "test_mode_without_icon", {others_[0]}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell_types.size());
    // A new array for each case, so no type from the case before is left in the roster.
    ROSTER_ORDER = array_create(0);
    for (const Value& t : c.roster) array_push(ROSTER_ORDER, t);
    GAME_MODE = c.mode;
    const Value slug = mainmenu_current_run_summary_slug();
    EXPECT_EQ(slug["size"].at(0), Value(1400));
    EXPECT_EQ(slug["cells_type"], Value("column"));
    const Value header = slug["cells"].at(0);
    std::vector<Value> texts, sprites;
    corner_collect(header, texts, sprites);
    ASSERT_FALSE(texts.empty());
    // corner_collect visits the header from the top, so the first text is the round title, which
    // shows WEEK as it stands.
    EXPECT_EQ(texts[0], Value("Round 7"));
    EXPECT_NE(std::find(sprites.begin(), sprites.end(), tier_get_icon(2)), sprites.end());
    const Value row = slug["cells"].at(1);
    const Value cells = row["cells"];
    // Mode icon, spacer, the cells, spacer, mode icon (undefined without an icon).
    ASSERT_EQ(array_length(cells), c.cell_types.size() + 4);
    // A missing icon leaves an undefined entry and not a shorter list. Two types make 2 + 4 = 6
    // entries either way, and the roster cells start at index 2 in both cases.
    const Value first = cells.at(0);
    const Value last = cells.at(static_cast<int64_t>(array_length(cells) - 1));
    if (c.mode_icons) {
      EXPECT_EQ(first["renderers"]["sprite"], gamemode_get_icon(c.mode));
      EXPECT_EQ(first["size"].at(1), Value(90));
      EXPECT_EQ(last["renderers"]["sprite"], gamemode_get_icon(c.mode));
    } else {
      EXPECT_TRUE(first.is_undefined());
      EXPECT_TRUE(last.is_undefined());
    }
    EXPECT_EQ(cells.at(1)["size"].at(0), Value(0));
    for (size_t i = 0; i < c.cell_types.size(); ++i) {
      const Value cell = cells.at(static_cast<int64_t>(i + 2));
      EXPECT_EQ(cell["properties"]["dude_type_id"], c.cell_types[i]);
      EXPECT_EQ(cell["size"], Value(170));
      // Renderer 0 is the cell's coloured panel, and the type's icon is drawn over it as renderer
      // 1.
      EXPECT_EQ(cell["renderers"].at(1)["sprite"], dude_type_get_icon(c.cell_types[i]));
    }
  }
  struct_remove(GAME_MODES, "test_mode_without_icon");
}

TEST_F(MainMenuCorner, TheRunSummaryColoursFollowTheSchemeAndTheCollectibleStates) {
  WEEK = 3;
  TIER = 1;
  ROSTER_ORDER = array_of({others_[0], others_[1]});
  // Only the first type gets the star, in the tier the run is set to, so the second type's cell
  // serves as the contrast.
  collectible_set_gold_star(others_[0], 1);
  struct Case {
    bool dark;
    double panel, border, row;
  };
  const Case cases[] = {{false, 2624925, 74, 458873}, {true, 2565927, 263172, 1513239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark);
    DARK_UI_MODE = c.dark;
    const Value slug = mainmenu_current_run_summary_slug();
    const Value panel = slug["renderers"].at(0);
    EXPECT_EQ(panel["main_color"], Value(c.panel));
    EXPECT_EQ(panel["border_color"], Value(c.border));
    EXPECT_EQ(panel["highlightable_border"], Value(false));
    const Value row = slug["cells"].at(1);
    EXPECT_EQ(row["renderers"].at(0)["color"], Value(c.row));
    // Index 2 is the first roster cell, after the mode icon and the spacer. Its star colour is the
    // same in both schemes, while its border follows the scheme like the panel's.
    const Value gold = row["cells"].at(2)["renderers"].at(0);
    EXPECT_EQ(gold["main_color"], Value(2203876));  // a gold star in the run's tier
    EXPECT_EQ(gold["border_color"], Value(c.border));
    const Value other = row["cells"].at(3)["renderers"].at(0);
    EXPECT_NE(other["main_color"], Value(2203876));
  }
}

TEST_F(MainMenuCorner, ClickingARosterCellOfTheSummaryOpensTheTypesSummary) {
  WEEK = 4;
  ROSTER_ORDER = array_of({others_[0], others_[1]});
  ASSERT_NO_FATAL_FAILURE(respawn_ui());
  const Value summary = corner_find_frame("mainmenu_ui", "Mainmenu Run Summary");
  ASSERT_TRUE(summary.is_struct_value());
  // Saving the picture also removes the fade-in, before the clicks that follow.
  ASSERT_TRUE(settled_save("skirmada_mainmenu_corner", "run_summary.png"));
  EXPECT_FALSE(popup_tooltip_exists());
  // Clicking the panel itself opens nothing.
  click_frame(summary);
  EXPECT_FALSE(popup_tooltip_exists());
  // The second type's cell: the row holds mode icon, spacer, then the cells.
  const Value row = tl_get_cells(as_id(tl_get_cells(summary["id"]).at(1)));
  click_frame(tl_get_frame(as_id(row.at(3))));
  EXPECT_TRUE(popup_tooltip_exists());
  ASSERT_TRUE(settled_save("skirmada_mainmenu_corner", "run_summary_popup.png"));
}

TEST_F(MainMenuCorner, TheCornerColumnHoldsWhatApplies) {
  struct Case {
    bool developer, signed_in, steam_hour;
    std::vector<std::string> names;  // the column's cells from the top
  };
  // The cases go from the icon row alone to everything at once. The icon row stays at the bottom
  // and the others stack above it in a fixed order: prompt, account, developer.
  const Case cases[] = {
      {false, false, false, {"Mainmenu Icon Buttons"}},
      {true, false, false, {"Mainmenu Developer Buttons", "Mainmenu Icon Buttons"}},
      {false, true, false, {"Mainmenu Account Button", "Mainmenu Icon Buttons"}},
      {true,
       true,
       true,
       {"follow_beg", "Mainmenu Account Button", "Mainmenu Developer Buttons",
        "Mainmenu Icon Buttons"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.size());
    DEVELOPER_MODE = c.developer;
    TANDRY_CURRENT_USER = c.signed_in ? "corner_user" : "";
    if (c.signed_in) tandry_user_set_info("corner_user", "token", "t");
    // Exactly 60 minutes is already enough for the follow prompt, and 0 keeps it away.
    MINUTES_PLAYED = c.steam_hour ? 60 : 0;
    ASSERT_NO_FATAL_FAILURE(respawn_ui());
    const Value column = corner_find_frame("mainmenu_ui", "Mainmenu Corner Column");
    ASSERT_TRUE(column.is_struct_value());
    const Value cells = tl_get_cells(column["id"]);
    std::vector<std::string> names;
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value f = tl_get_frame(as_id(cells.at(static_cast<int64_t>(i))));
      // The follow prompt is known by its id and has no name of its own, so the id stands in for a
      // name that isn't a string.
      names.push_back(engine::string(f["name"].is_string() ? f["name"] : f["id"]));
    }
    EXPECT_EQ(names, c.names);
    // Bottom-right inside the root's padding of 60.
    const TrellaneBox& box = *struct_cast<TrellaneBox>(struct_cast<Trellane>(column)->edge);
    // The right edge belongs at 1860 and the bottom at 1020 in each case, so added cells make the
    // column grow upwards and leave the icon row in its corner.
    EXPECT_NEAR(real(box.right), 1920 - 60, 0.5);
    EXPECT_NEAR(real(box.bottom), 1080 - 60, 0.5);
  }
  // Taken after the loop, so it shows the last case with all four parts. The account checks below
  // also rely on that case's user still being signed in.
  ASSERT_TRUE(settled_save("skirmada_mainmenu_corner", "corner_all.png"));
  // The account button: "@" and the user, cream, cyan under the pointer.
  const Value account = corner_find_def(_mainmenu_icon_buttons_row(), "Mainmenu Account Button");
  const Value label = account["cells"].at(0)["renderers"].at(0);
  EXPECT_EQ(label["text"], Value("@corner_user"));
  // The colour method is called with a small struct holding only "hover" in place of a live frame,
  // so no pointer has to be moved.
  const Value still = struct_create({{"hover", false}});
  const Value hovered = struct_create({{"hover", true}});
  EXPECT_EQ(call_with(label["color"], still), Value(13887992));
  EXPECT_EQ(call_with(label["color"], hovered), Value(16776960));
  tandry_user_delete("corner_user");
}

TEST_F(MainMenuCorner, TheSavesButtonCarriesItsBadgeOnlyWhileTheCloudWaitsForAGuest) {
  struct Case {
    const char* user;
    double minutes;
    bool viewed, badge;
    const char* icon;
  };
  // The badge needs more than 30 minutes, so 30 gives none and 30.01 does. Having viewed the saves
  // screen or being signed in suppresses it even at 90. The icon depends on the sign-in alone.
  const Case cases[] = {
      {"", 30, false, false, "sp_ui_saves_guest"},
      {"", 30.01, false, true, "sp_ui_saves_guest"},
      {"", 90, true, false, "sp_ui_saves_guest"},
      {"saves_user", 90, false, false, "sp_ui_saves_signed_in"},
  };
  tandry_user_set_info("saves_user", "token", "t");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    TANDRY_CURRENT_USER = c.user;
    MINUTES_PLAYED = c.minutes;
    SAVES_MANAGER_VIEWED = c.viewed;
    const Value button = button_mainmenu_saves_manager();
    EXPECT_EQ(button["renderers"].at(1)["sprite"], asset_get_index(c.icon));
    // The attachment slot exists in every case and holds undefined when there is no badge, so
    // reading index 0 is valid throughout.
    const Value badge = button["attachments"].at(0);
    EXPECT_EQ(badge.is_struct_value(), c.badge);
    EXPECT_EQ(button["priority"], Value(c.badge ? 1 : 0));
    if (c.badge) {
      EXPECT_EQ(badge["name"], Value("Alert"));
    }
  }
  tandry_user_delete("saves_user");
  // The badge drawn on the menu, over the guest's saves button.
  TANDRY_CURRENT_USER = "";
  // 45 minutes lies above the badge's 30 and below the follow prompt's 60, so the picture shows
  // the badge without the prompt.
  MINUTES_PLAYED = 45;
  SAVES_MANAGER_VIEWED = false;
  ASSERT_NO_FATAL_FAILURE(respawn_ui());
  EXPECT_TRUE(corner_find_frame("mainmenu_ui", "Alert").is_struct_value());
  ASSERT_TRUE(settled_save("skirmada_mainmenu_corner", "saves_badge.png"));
}

TEST_F(MainMenuCorner, IconButtonsFollowTheScaleAndTheirDarkFlag) {
  struct Case {
    double ratio;
    bool dark, dark_mode;
    double size, fill;
  };
  // The size is 150 times the scale, so 1.2 gives 180. The button's own dark flag and the dark UI
  // mode are separate: their four combinations give four different fills, while the border stays
  // the same.
  const Case cases[] = {{1, false, false, 150, 2883781},
                        {1.2, false, false, 180, 2883781},
                        {1, false, true, 150, 4276545},
                        {1, true, false, 150, 458873},
                        {1, true, true, 150, 1513239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    UI_SCALE_RATIO = c.ratio;
    DARK_UI_MODE = c.dark_mode;
    const Value b = mainmenu_icon_button(asset_get_index("sp_ui_chart"), undefined, c.dark);
    // Compared with a tolerance because 150 * 1.2 need not come out as exactly 180 in floating
    // point.
    EXPECT_NEAR(real(b["size"]), c.size, 1e-9);
    EXPECT_EQ(b["renderers"].at(0)["main_color"], Value(c.fill));
    EXPECT_EQ(b["renderers"].at(0)["border_color"], Value(2203876));
    EXPECT_TRUE(b["attachments"].at(0).is_undefined());
    const Value tint = b["renderers"].at(1)["color"];
    EXPECT_EQ(call_with(tint, struct_create({{"hover", true}})), Value(13887992));
    EXPECT_EQ(call_with(tint, struct_create({{"hover", false}})), Value(2203876));
  }
}

TEST_F(MainMenuCorner, TheRowsButtonsOpenTheirRoomsPopupsAndLinks) {
  std::vector<std::string> opened;
  // Stands in for the system's launcher, so no browser starts. The link is taken as the last
  // argument, and an empty list is recorded as "" because back() on an empty vector is undefined.
  // Returning true reports the launch as done.
  url_open_set_launcher([&opened](const std::vector<std::string>& argv) {
    opened.push_back(argv.empty() ? "" : argv.back());
    return true;
  });
  click_named("Mainmenu Community Chat Button");
  click_named("Mainmenu Community Forum Button");
  // Fatal, because the next two lines index the vector.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], engine::string(MAINMENU_COMMUNITY_CHAT_LINK));
  EXPECT_EQ(opened[1], engine::string(MAINMENU_COMMUNITY_FORUM_LINK));
  click_named("Mainmenu Chart Button");
  EXPECT_TRUE(popup_tooltip_exists());
  ASSERT_TRUE(settled_save("skirmada_mainmenu_corner", "chart_popup.png"));
  // The chart's popup is cleared away first so that it can't take the click meant for the saves
  // button.
  popup_tooltips_clear_all();
  game_frames(5);
  // The saves screen is laid out for the game's own GUI, which is never narrower than the safe
  // area; this test's exact 1920-wide GUI is.
  resolution_set(1920, 1080);
  // click_named aims at the button's current box, so the layout needs some frames at the new
  // resolution before the click.
  game_frames(5);
  click_named("Mainmenu Saves Button");
  EXPECT_TRUE(game_run_until([] { return room() == room_get_index("rm_saves_manager"); }, 60));
}

TEST_F(MainMenuCorner, TheAchievementsButtonOpensThePlatformsOwnView) {
  // The expected calls for each platform mode come from a table shared through the Play Games
  // device header. Here the view is opened by a direct call, with no button involved.
  for (const AchievementsViewCase& c : achievements_view_cases()) {
    SCOPED_TRACE(c.mode);
    PLATFORM_TEST_MODE = c.mode;
    store_achievements_stand_in(StoreAchievementsStandIn{});
    play_games_device(c.play_games_signed_in);
    platform_achievements_view_open();
    EXPECT_EQ(store_achievements_stand_in_get()->sent, c.sent);
    EXPECT_EQ(google_play_layer_stand_in_get()->calls, c.google_calls);
  }
  play_games_device_close();
  // And through the button on the menu.
  PLATFORM_TEST_MODE = 0;
  store_achievements_stand_in(StoreAchievementsStandIn{});
  click_named("Mainmenu Platform Achievements Button");
  // Compares the whole list, so a second request would fail the test as surely as a missing one.
  EXPECT_EQ(store_achievements_stand_in_get()->sent, std::vector<std::string>{"overlay 5"});
}

TEST_F(MainMenuCorner, TheFollowPromptIsOfferedOnSteamAfterAnHourUntilAnswered) {
  struct Case {
    double mode, minutes;
    bool dismissed, large, offered;
  };
  // 59.9 minutes is too early and 60 is enough. An earlier answer outweighs any playing time, and
  // in modes 4 and 5 the prompt is not offered however long the play. The large UI only widens it,
  // from 1000 to 1100.
  const Case cases[] = {{0, 59.9, false, false, false}, {0, 60, false, false, true},
                        {0, 600, false, true, true},    {0, 600, true, false, false},
                        {5, 600, false, false, false},  {4, 600, false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.minutes);
    PLATFORM_TEST_MODE = c.mode;
    MINUTES_PLAYED = c.minutes;
    FOLLOW_BEG_DISMISSED = c.dismissed;
    LARGE_UI_MODE = c.large;
    const Value prompt = mainmenu_follow_beg();
    ASSERT_EQ(prompt.is_struct_value(), c.offered);
    if (c.offered) {
      EXPECT_EQ(prompt["id"], Value("follow_beg"));
      EXPECT_EQ(prompt["size"].at(0), Value(c.large ? 1100 : 1000));
    }
  }
  // The loop leaves the globals as its last case set them, so each one the prompt depends on is
  // set again before the menu is rebuilt.
  LARGE_UI_MODE = false;
  PLATFORM_TEST_MODE = 0;
  FOLLOW_BEG_DISMISSED = false;
  MINUTES_PLAYED = 75;
  ASSERT_NO_FATAL_FAILURE(respawn_ui());
  ASSERT_TRUE(tl_exists("follow_beg"));
  ASSERT_TRUE(settled_save("skirmada_mainmenu_corner", "follow_prompt.png"));
  // "Nah." answers it for good.
  click_frame(corner_find_frame("follow_beg", "Button"));
  EXPECT_FALSE(tl_exists("follow_beg"));
  EXPECT_EQ(FOLLOW_BEG_DISMISSED, Value(true));
  // The mode and the 75 minutes still qualify, so only the dismissal can be holding the prompt
  // back.
  EXPECT_TRUE(mainmenu_follow_beg().is_undefined());
  // "FOLLOW" opens the studio's store page in the Steam overlay and answers it too.
  FOLLOW_BEG_DISMISSED = false;
  // The first answer destroyed the prompt's frames, so the menu is rebuilt once the dismissal has
  // been cleared.
  ASSERT_NO_FATAL_FAILURE(respawn_ui());
  game_frames(60);  // the panel settles where it stays
  std::vector<Value> buttons;
  // Both buttons carry the name "Button", so they are gathered together and told apart by their
  // position on the screen.
  corner_find_frames("follow_beg", "Button", buttons);
  ASSERT_EQ(buttons.size(), 2u);
  // "FOLLOW" is the right one of the two.
  const auto xcenter = [](const Value& b) {
    return real(struct_cast<TrellaneBox>(struct_cast<Trellane>(b)->edge)->xcenter);
  };
  const Value follow = xcenter(buttons[0]) > xcenter(buttons[1]) ? buttons[0] : buttons[1];
  // Installed just before the click, so its record starts empty and covers this press alone.
  steam_layer_stand_in(SteamStandIn{});
  click_frame(follow);
  std::vector<std::string> overlays;
  for (const std::string& call : steam_layer_stand_in_get()->calls) {
    // The layer records calls of other kinds too, so only those that open a page in the overlay
    // are kept.
    if (call.starts_with("overlay_browser ")) overlays.push_back(call);
  }
  steam_layer_stand_in(std::nullopt);
  EXPECT_EQ(overlays, std::vector<std::string>{"overlay_browser " + string(FOLLOW_BEG_STORE_PAGE)});
  EXPECT_FALSE(tl_exists("follow_beg"));
  EXPECT_EQ(FOLLOW_BEG_DISMISSED, Value(true));
}

}  // namespace
