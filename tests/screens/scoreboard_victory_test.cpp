// The victory screen's scoreboard after a round 1 battle from the real start-up, headless and
// drawn offscreen: the tally of the fight, the table with its header, rows and toggle, the
// description on hovering a header, the per-second view on ticking the toggle and the
// breakdown on clicking a damage cell. Pictures are saved as PNG files for a look.

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "engine/core/array.h"
#include "engine/core/date.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/scoreboard.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/tooltips.h"
#include "tests/battle/round_one_battle.h"

using namespace engine;
using namespace skirmada;
namespace fs = std::filesystem;

namespace {

class ScoreboardVictory : public ::testing::Test {
 protected:
  void TearDown() override {
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
    SCOREBOARD_NORMALIZED = false;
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
    const fs::path dir = fs::temp_directory_path() / "skirmada_scoreboard";
    fs::create_directories(dir);
    file_set_save_area(dir.string());
    const bool saved = screen_save(name);
    file_set_save_area("");
    if (!was_drawing) drawing(false);
    return saved && fs::exists(dir / name);
  }
  // The first registered frame of the name, or undefined.
  static Value frame_named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      const Value f = struct_get(TRELLANEFRAMES->frames, id);
      if (string(f["name"]) == name) return f;
    }
    return Value();
  }
  static void point_at(const Value& frame) {
    const Trellane* f = struct_cast<Trellane>(frame);
    const TrellaneBox* edge =
        struct_cast<TrellaneBox>(struct_cast<TrellaneVisual>(f->visual)->edge);
    input_inject_mouse_move_gui(0, edge->xcenter.number(), edge->ycenter.number());
    game_frames(2);
    EXPECT_EQ(string(TRELLANEFRAMES->cursors.at(0)["trellane_id"]), string(frame["id"]));
  }
  static void click(const Value& frame) {
    point_at(frame);
    input_inject_mouse_button_down(0, mb_left);
    game_frames(1);
    input_inject_mouse_button_up(0, mb_left);
    game_frames(2);
  }
  static std::string header_text(const std::string& stat) {
    const Value f = frame_named("Stat Header " + stat);
    return string(f["renderers"].at(0)["cached_text"]);
  }
  static std::string cell_text(const std::string& type, const std::string& stat) {
    const Value row = frame_named("Dude Type Scoreboard Row " + type);
    for (const Value& cell : array_items(row["cells"])) {
      if (string(cell["name"]) == "Stat " + stat) return string(cell["renderers"].at(1)["text"]);
    }
    return "?";
  }
  OffscreenPlatform platform_;
  bool drawing_ = false;
};

TEST_F(ScoreboardVictory, TheWonBattleShowsItsTallyTableToggleAndBreakdowns) {
  skirmada::testing::round_one_launch(2, [this] {
    ASSERT_TRUE(platform_.open(960, 540));
    game_set_platform(&platform_);
  });
  drawing(false);
  // Pups that fall at the first hit, so that the fight is won whatever the generator draws.
  for (const std::string& id : struct_get_names_list(ANIMALS)) struct_get(ANIMALS, id).set("hp", 1);
  skirmada::testing::round_one_fight();
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  game_frames(5);
  EXPECT_EQ(struct_get(SCOREBOARD_ENEMY_COUNTS, "test_pup"), Value(10));
  const Value basic = struct_get(SCOREBOARD_DUDE_STATES, "basic");
  ASSERT_TRUE(basic.is_struct_value());
  EXPECT_EQ(basic["total"], Value(1));
  EXPECT_EQ(basic["conscious"], Value(1));
  EXPECT_GT(scoreboard_stat_get_total_for_dude_type("basic", "damage_dealt"), 0);
  EXPECT_EQ(scoreboard_stat_get_total_for_dude_type("basic", "kills"), 10);

  ASSERT_TRUE(tl_exists("victory_ui"));
  // Round 1 offers a flyer, whose chooser the chain opens over the victory screen at once; the
  // look at the scoreboard puts it aside.
  if (tl_exists("flyer_chooser_ui")) tl_destroy("flyer_chooser_ui");
  game_frames(2);
  EXPECT_FALSE(frame_named("Scoreboard").is_undefined());
  EXPECT_FALSE(frame_named("Normalize Toggle Button").is_undefined());
  EXPECT_EQ(header_text("damage_dealt"), "Damage Dealt");
  EXPECT_EQ(cell_text("basic", "kills"), "10");
  const Value housing = frame_named("Housing");
  ASSERT_FALSE(housing.is_undefined());
  const Value enemy_rows = struct_cast<Trellane>(housing)->cells.at(0)["cells"];
  ASSERT_EQ(array_length(enemy_rows), 1);
  EXPECT_EQ(string(enemy_rows.at(0)["cells"].at(1)["renderers"].at(0)["text"]), "10");
  EXPECT_TRUE(save("scoreboard_victory.png"));

  // The pointer reaches the frames through the offscreen window.
  drawing(true);
  skd_cursor_spawn();
  game_frames(1);
  // Hovering "Saves" explains it.
  point_at(frame_named("Stat Header saves"));
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_TRUE(save("scoreboard_saves_tooltip.png"));
  // The hover tooltip goes once the pointer leaves its header.
  mouseover_tooltip_despawn();

  // Ticking the toggle shows per-second values under per-second names in the same frame.
  const std::string total_text = cell_text("basic", "damage_dealt");
  const Value toggle = frame_named("Normalize Toggle Button");
  click(struct_cast<Trellane>(toggle)->cells.at(0));
  EXPECT_EQ(SCOREBOARD_NORMALIZED, Value(true));
  EXPECT_EQ(header_text("damage_dealt"), "Avg Dmg/Sec");
  EXPECT_EQ(header_text("kills"), "Kills");
  EXPECT_NE(cell_text("basic", "damage_dealt"), total_text);
  EXPECT_EQ(cell_text("basic", "kills"), "10");
  EXPECT_TRUE(save("scoreboard_per_second.png"));

  // A damage cell opens its breakdown; its "Attack" row the inverse breakdown above it.
  const Value row = frame_named("Dude Type Scoreboard Row basic");
  Value damage_cell;
  for (const Value& cell : array_items(row["cells"])) {
    if (string(cell["name"]) == "Stat damage_dealt") damage_cell = cell;
  }
  click(damage_cell);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  EXPECT_TRUE(save("scoreboard_breakdown.png"));

  // The breakdown's "Attack" row opens the inverse breakdown of that source above it.
  Value attack_row;
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    const Value props = f["properties"];
    if (!props.is_struct_value()) continue;
    const Value info = props.get("inverse_breakdown_info");
    if (info.is_struct_value() && string(info["sub_id"]) == "attack") attack_row = f;
  }
  ASSERT_FALSE(attack_row.is_undefined());
  click(attack_row);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2);
  EXPECT_TRUE(save("scoreboard_inverse_breakdown.png"));
}

}  // namespace
