// The victory roster after a won round 1 battle from the real start-up, headless and drawn
// offscreen: the panel on the combat HUD, its counts following recruits and knock-outs without
// a rebuild, a single panel however often it is asked for, the summary behind an icon, the
// panel without pop-in or rows, and no panel after a custom matchup. Pictures are saved as PNG
// files for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/gameplay_globals.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/summary_frame.h"
#include "src/screens/victory_roster.h"
#include "src/settings/skd_settings.h"
#include "src/tools/custom_matchup.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class VictoryRoster : public ::testing::Test {
 protected:
  void TearDown() override {
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
    CUSTOM_MATCHUP_MODE = false;
    POPUP_ANIMATIONS_ENABLED = true;
  }
  void drawing(bool on) {
    drawing_ = on;
    if (on) {
      ASSERT_TRUE(platform_.open(960, 540));
      game_set_platform(&platform_);
    } else {
      game_set_platform(nullptr);
      render_close();
    }
  }
  bool save(const std::string& name) {
    const bool was_drawing = drawing_;
    drawing(true);
    game_frames(1);
    const fs::path dir = fs::temp_directory_path() / "skirmada_victory_roster";
    fs::create_directories(dir);
    file_set_save_area(dir.string());
    const bool saved = screen_save(name);
    file_set_save_area("");
    if (!was_drawing) drawing(false);
    return saved && fs::exists(dir / name);
  }
  static Value panel() { return tl_get_frame("victory_roster"); }
  static Value panel_cells() { return struct_cast<Trellane>(panel())->cells; }
  static std::string text_of(const Value& label) {
    return string(label["renderers"].at(0)["text"]);
  }
  static std::string totals() { return text_of(panel_cells().at(0)); }
  // The count label of the row at index i (0 is the first type row).
  static Value count_label(double i) { return panel_cells().at(i + 1)["cells"].at(1); }
  static int panels_on_hud() {
    int n = 0;
    const Value hud = tl_get_frame("combat_ui");
    for (const Value& a : array_items(struct_cast<Trellane>(hud)->attachments)) {
      if (string(a["id"]) == "victory_roster") ++n;
    }
    return n;
  }
  static double panel_scale() {
    const Trellane* f = struct_cast<Trellane>(panel());
    return struct_cast<TrellaneVisual>(f->visual)->scale.get(0);
  }
  OffscreenPlatform platform_;
  bool drawing_ = false;
};

TEST_F(VictoryRoster, TheWonBattleShowsTheRosterPanelThatFollowsRecruitsAndOpensSummaries) {
  skirmada::testing::round_one_launch(2, [this] {
    ASSERT_TRUE(platform_.open(960, 540));
    game_set_platform(&platform_);
  });
  drawing(false);
  for (const std::string& id : struct_get_names_list(ANIMALS)) struct_get(ANIMALS, id).set("hp", 1);
  skirmada::testing::round_one_fight();
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  game_frames(5);
  victory_ui_advance();  // the victory screen's claim
  if (tl_exists("flyer_chooser_ui")) tl_destroy("flyer_chooser_ui");
  game_frames(2);

  ASSERT_TRUE(tl_exists("victory_roster"));
  EXPECT_EQ(panels_on_hud(), 1);
  ASSERT_EQ(array_length(ROSTER_ORDER), 1);
  ASSERT_EQ(array_length(panel_cells()), 2);  // the totals and the one type row
  EXPECT_EQ(totals(), "1/1");
  EXPECT_EQ(text_of(count_label(0)), "1/1");
  const Value label = count_label(0);
  EXPECT_TRUE(save("victory_roster.png"));

  // The fighter knocked out, then a recruit of the listed type: both labels change in place.
  dude_get(DUDE_IDS.at(0)).set("knockout_rounds", 2);
  gameplay_callback_recruit_emit(dude_generate("basic"));
  game_frames(1);
  EXPECT_EQ(text_of(count_label(0)), "1/2");
  EXPECT_EQ(totals(), "1/2");
  EXPECT_EQ(count_label(0)["id"], label["id"]);
  // Every dude of the type knocked out: 0 before the "/", the total after it.
  dude_get(DUDE_IDS.at(1)).set("knockout_rounds", 1);
  tl_event_emit("dude_roster_change");
  EXPECT_EQ(text_of(count_label(0)), "0/2");

  // A recruit of a type with no row adds none; the totals count it.
  gameplay_callback_recruit_emit(dude_generate("knight"));
  game_frames(1);
  EXPECT_EQ(array_length(panel_cells()), 2);
  EXPECT_EQ(totals(), "1/3");

  // Asking again leaves the one panel as it stands.
  victory_ui_roster_spawn();
  victory_ui_roster_spawn();
  EXPECT_EQ(panels_on_hud(), 1);
  EXPECT_EQ(count_label(0)["id"], label["id"]);

  // The type's icon opens its summary on the popup stack.
  drawing(true);
  skd_cursor_spawn();
  game_frames(1);
  const Value icon = panel_cells().at(1)["cells"].at(0);
  const TrellaneBox* edge = struct_cast<TrellaneBox>(
      struct_cast<TrellaneVisual>(struct_cast<Trellane>(icon)->visual)->edge);
  input_inject_mouse_move_gui(0, edge->xcenter.number(), edge->ycenter.number());
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frames(1);
  input_inject_mouse_button_up(0, mb_left);
  game_frames(30);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  EXPECT_TRUE(save("victory_roster_summary.png"));
  popup_tooltips_clear_all();
  // A summary of an id no registry holds still opens a popup, which closes like any other.
  summary_frame_spawn("no_such_thing");
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  popup_tooltips_clear_all();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0);
  drawing(false);

  // Without pop-in the panel stands at scale 1 from its first frame; an empty roster order
  // gives the totals alone.
  tl_destroy("victory_roster");
  POPUP_ANIMATIONS_ENABLED = false;
  const Value order = ROSTER_ORDER;
  ROSTER_ORDER = array_create(0);
  victory_ui_roster_spawn();
  game_frames(1);
  EXPECT_DOUBLE_EQ(panel_scale(), 1);
  EXPECT_EQ(array_length(panel_cells()), 1);
  EXPECT_EQ(totals(), "0/0");
  ROSTER_ORDER = order;

  // Leaving the victory screen of a custom matchup shows no panel.
  tl_destroy("victory_roster");
  CUSTOM_MATCHUP_MODE = true;
  VICTORY_UI_TLID_CURRENT = "victory_ui";
  victory_ui_advance();
  EXPECT_FALSE(tl_exists("victory_roster"));
}

}  // namespace
