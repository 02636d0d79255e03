// The dude inspector in a battle from the real start-up, three dudes of one type against the
// round's pups: the sheet of a fighter's live stats (which rows, their values and indents), the
// header and the button row, the colours of both schemes, the pop-in of a first opening, the
// arrows that step through the standing dudes of the type, the cases that open no panel (a fight
// over, the kill shot, a dude out of the fight), the end of consumable targeting, the panel's
// place on the combat HUD, and the battle standing still while a popup is open. Pictures of the
// panel opened from a dude type's health-bar icon are saved as PNG files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/display.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "engine/world/instance.h"
#include "engine/world/room.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/buffs.h"
#include "src/combat/combat_ui.h"
#include "src/combat/o_combatant.h"
#include "src/core/log/echo.h"
#include "src/core/time/ql_delta_time.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/consumables/consumable_targeting.h"
#include "src/screens/combatant_inspector.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "tests/battle/offscreen_battle_picture.h"
#include "tests/battle/round_one_battle.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/screens/frame_search.h"

using namespace engine;
using namespace skirmada;
using skirmada::testing::cells_of;
using skirmada::testing::click;
using skirmada::testing::frame_named_under;
namespace fs = std::filesystem;

namespace {

// One stat row of the sheet as it shows: the stat, its value text and whether it is indented.
using Row = std::tuple<std::string, std::string, bool>;

const TrellaneBox& edge_of(const Value& frame) {
  return *struct_cast<TrellaneBox>(struct_cast<Trellane>(frame)->edge);
}

class DudeInspector : public skirmada::testing::OffscreenBattlePicture {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start()); }
  void TearDown() override {
    DARK_UI_MODE = false;
    ECHO_ENABLED = false;
    popup_tooltips_clear_all();
    OffscreenBattlePicture::TearDown();
  }
  // Three "basic" dudes A, B and C (in their stored order) fighting the round's pups, in combat.
  void start(int width = 0, int height = 0) {
    skirmada::testing::round_one_launch(11, [this, width, height] {
      if (width > 0) drawing(true, width, height);
    });
    if (width > 0) {
      // The window of that size, then the game's own sizing of it on a display with room to
      // spare, as a player's.
      skirmada::testing::exact_screen(width, height);
      skirmada::testing::exact_screen_end();
      resolution_set(width, height + 100);
    }
    dude_generate("basic");
    dude_generate("basic");
    // The battle's intro runs undrawn; the screen is drawn again, at the same size, for combat.
    drawing(false);
    room_goto(room_battle());
    ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(1); }, 60 * 10));
    if (width > 0) {
      drawing(true, width, height);
      skd_cursor_spawn();
    }
    const Value ids = dude_type_get_dude_ids("basic");
    ASSERT_EQ(array_length(ids), 3u);
    for (int i = 0; i < 3; ++i) ids_.push_back(ids.at(i));
    for (int i = 0; i < 3; ++i) ASSERT_NE(fighter(i), nullptr) << i;
  }
  Value id(int i) const { return ids_[i]; }
  o_combatant* fighter(int i) const {
    return instance_get<o_combatant>(dude_get(id(i))["instance"]);
  }
  static Value panel() { return tl_get_frame("dude_inspector"); }
  static Value inspected() {
    return tl_exists("dude_inspector") ? panel()["properties"]["dude_id"] : Value("none");
  }
  // The panel's stat rows, in order.
  static std::vector<Row> rows() {
    std::vector<Row> out;
    const Value cells = cells_of("dude_inspector");
    for (size_t i = 0; i < array_length(cells); ++i) {
      const Value cell = cells.at(static_cast<int64_t>(i));
      if (!(cell["name"] == Value("Stat Cell"))) continue;
      const Value parts = cells_of(cell);
      const Value box = parts.at(static_cast<int64_t>(array_length(parts) - 1));
      const Value value = frame_named_under(box["id"], "Stat Value Row");
      out.emplace_back(engine::string(box["properties"]["stat_id"]),
                       engine::string(value["renderers"].at(0)["text"]), array_length(parts) == 2);
    }
    return out;
  }
  // The arrow of the direction (-1 left, 1 right) on the panel.
  static Value arrow(int direction) {
    const Value children = tl_get_children("dude_inspector");
    for (size_t i = 0; i < array_length(children); ++i) {
      const Value a = skirmada::testing::frame_of(children.at(static_cast<int64_t>(i)));
      // The right arrow's glyph is drawn as it is, the left one's mirrored.
      if (a["name"] == Value("Dude Inspector Arrow") &&
          a["renderers"].at(1)["scale"].at(0) == Value(direction)) {
        return a;
      }
    }
    return undefined;
  }
  static void press_arrow(int direction) {
    game_frames(1);  // laid out
    const Value a = arrow(direction);
    ASSERT_TRUE(a.is_struct_value()) << direction;
    ASSERT_NO_FATAL_FAILURE(click(a["id"]));
  }
  // The health-bar icon of the dude type, the way a player opens the panel.
  static void click_icon() {
    const Value block = "dude_type_healthbars_basic";
    ASSERT_TRUE(tl_exists(block));
    ASSERT_NO_FATAL_FAILURE(click(tl_frame(block)->cells.at(0)["id"]));
  }
  static std::string saved_picture(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "skirmada_dude_inspector";
    fs::create_directories(dir);
    file_set_save_area(dir.string());
    const bool saved = screen_save(name);
    file_set_save_area("");
    return saved ? (dir / name).string() : "";
  }
  std::vector<Value> ids_;  // A, B and C
};

TEST_F(DudeInspector, TheSheetShowsTheFightersLiveStatsTheRowsItHasAndTheDpsBreakdown) {
  struct Case {
    const char* what;
    double hpmax, healing_surge, crit_chance, cleave;
    Value base_speed, cleave_modifier, speed_modifier;
    std::vector<Row> expected;
  };
  const Value none;
  // Rows every case shows with the values below; the cases add their own.
  const Row hp{"hpmax", "1,235", false}, tough{"toughness", "15%", false},
      vuln{"vulnerability", "120%", false}, defl{"deflection", "5%", false},
      regen{"regeneration", "2.5%", false}, dps{"dps", "12.3", false}, dmg{"damage", "8", true},
      speed_row{"attack_speed", "1.5", true};
  const Case cases[] = {
      {"plain: no surge, no crits, no cleave, the speed of 1",
       1234.2,
       1,
       0,
       0,
       none,
       none,
       none,
       {hp, tough, vuln, defl, regen, dps, dmg, speed_row, {"speed", "20 Ft/Second", false}}},
      {"a surge, crits, cleave and its modifier, both speeds",
       1234.2,
       1.5,
       0.1,
       1,
       2,
       2,
       1.25,
       {hp,
        tough,
        vuln,
        defl,
        {"healing_surge", "+50%", false},
        regen,
        dps,
        dmg,
        speed_row,
        {"cleave", "300%", false},
        {"crit_chance", "10%", false},
        {"crit_damage", "250%", false},
        {"speed", "50 Ft/Second", false}}},
      {"a surge of 0 and cleave without its modifier",
       1234.2,
       0,
       0,
       1,
       none,
       none,
       none,
       {hp,
        tough,
        vuln,
        defl,
        regen,
        dps,
        dmg,
        speed_row,
        {"cleave", "100%", false},
        {"speed", "20 Ft/Second", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    o_combatant& f = *fighter(1);
    const Value stats = struct_create({{"hpmax", c.hpmax}});
    if (!c.base_speed.is_undefined()) struct_set(stats, "speed", c.base_speed);
    const Value mods = struct_create();
    if (!c.cleave_modifier.is_undefined()) struct_set(mods, "cleave", c.cleave_modifier);
    if (!c.speed_modifier.is_undefined()) struct_set(mods, "speed", c.speed_modifier);
    f.stats = stats;
    f.stat_modifiers = mods;
    f.toughness_realtime = 0.15;
    f.vulnerability_realtime = 1.2;
    f.evasion_realtime = 0;
    f.deflection_realtime = 0.05;
    f.block_realtime = 0;
    f.healing_surge_realtime = c.healing_surge;
    f.regeneration_realtime = 0.025;
    f.lifesteal_realtime = 0;
    f.miss_chance_realtime = 0;
    f.dps_realtime = 12.34;
    f.damage_realtime = 8;
    f.attack_speed_realtime = 1.5;
    f.cleave = c.cleave;
    f.crit_chance_realtime = c.crit_chance;
    f.crit_damage_multiplier_realtime = 2.5;
    spawn_dude_inspector(id(1));  // read now, in the same frame
    ASSERT_TRUE(tl_exists("dude_inspector"));
    EXPECT_EQ(rows(), c.expected);
    // The header names the type; a spacer of 10 and the button row close the sheet.
    const Value cells = cells_of("dude_inspector");
    const Value header = frame_named_under(cells.at(0)["id"], "Header");
    ASSERT_TRUE(header.is_struct_value());
    EXPECT_EQ(header["renderers"].at(1)["text"], Value(dude_type_get_name("basic")));
    const size_t n = array_length(cells);
    EXPECT_EQ(n, 1 + c.expected.size() + 2);
    const Value spacer = cells.at(static_cast<int64_t>(n - 2))["size"];
    EXPECT_EQ(spacer.is_array() ? spacer.at(0) : spacer, Value(10));
    EXPECT_EQ(cells.at(static_cast<int64_t>(n - 1))["name"],
              Value("Dude Inspector Dismiss Button"));
    dude_inspector_despawn();
    EXPECT_FALSE(tl_exists("dude_inspector"));
  }
}

TEST_F(DudeInspector, AFirstOpeningPopsInAndAnotherDudeReplacesThePanelAtOnce) {
  spawn_dude_inspector(id(0));
  ASSERT_TRUE(tl_exists("dude_inspector"));
  EXPECT_EQ(struct_get(DUDE_INSPECTOR_PREVIOUS, "basic"), id(0));
  const Value pop = panel()["visual"]["animators"];
  ASSERT_TRUE(pop.is_array());
  ASSERT_EQ(array_length(pop), 1u);
  EXPECT_EQ(pop.at(0)["type"], Value("ease_out_elastic"));
  EXPECT_EQ(pop.at(0)["start_value"], Value(0.85));
  EXPECT_EQ(pop.at(0)["end_value"], Value(1));
  EXPECT_EQ(pop.at(0)["max_time"], Value(0.3));
  EXPECT_TRUE(static_cast<bool>(pop.at(0)["playing"]));
  game_frames(2);
  const Value first = panel();
  spawn_dude_inspector(id(2));
  EXPECT_FALSE(first.same(panel()));
  EXPECT_EQ(inspected(), id(2));
  EXPECT_EQ(struct_get(DUDE_INSPECTOR_PREVIOUS, "basic"), id(2));
  const Value again = panel()["visual"]["animators"];
  EXPECT_TRUE(!again.is_array() || array_length(again) == 0u);
  // The panel is no popup: it pops in whatever the popup animations setting says.
  dude_inspector_despawn();
  POPUP_ANIMATIONS_ENABLED = false;
  spawn_dude_inspector(id(0));
  const Value off = panel()["visual"]["animators"];
  POPUP_ANIMATIONS_ENABLED = true;
  ASSERT_TRUE(off.is_array());
  ASSERT_EQ(array_length(off), 1u);
  EXPECT_TRUE(static_cast<bool>(off.at(0)["playing"]));
}

TEST_F(DudeInspector, AFinishedFightTheKillShotAndADudeOutOfTheFightOpenNoPanel) {
  ECHO_ENABLED = true;
  const Value c_record = dude_get(id(2));
  const Value c_fighter = c_record["instance"];
  struct Case {
    const char* what;
    double state;
    bool kill_shot;
    int dude;
    bool recorded;
    bool console_line;
  };
  const Case cases[] = {
      {"the victory pause", 2, false, 1, false, false},
      {"the victory screens", 3, false, 1, false, false},
      {"the loss pause", 4, false, 1, false, false},
      {"the kill shot", 1, true, 1, false, false},
      {"a dude without a fighter", 1, false, 2, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    spawn_dude_inspector(id(0));
    ASSERT_TRUE(tl_exists("dude_inspector"));
    DUDE_INSPECTOR_PREVIOUS = struct_create();
    GAMEPLAY_STATE = Value::int64(static_cast<int64_t>(c.state));
    KILL_SHOT = c.kill_shot;
    struct_set(c_record, "instance", c.dude == 2 ? Value(-4) : c_fighter);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    spawn_dude_inspector(id(c.dude));
    const std::string out =
        ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    struct_set(c_record, "instance", c_fighter);
    GAMEPLAY_STATE = Value::int64(1);
    KILL_SHOT = false;
    EXPECT_FALSE(tl_exists("dude_inspector"));
    EXPECT_EQ(struct_get(DUDE_INSPECTOR_PREVIOUS, "basic"), c.recorded ? id(c.dude) : Value());
    EXPECT_EQ(
        out.find("Nothing to show for that dude. He's not part of the fight!") != std::string::npos,
        c.console_line)
        << out;
  }
  // The intro lets it open.
  GAMEPLAY_STATE = Value::int64(0);
  spawn_dude_inspector(id(1));
  EXPECT_EQ(inspected(), id(1));
  GAMEPLAY_STATE = Value::int64(1);
}

TEST_F(DudeInspector, OpeningThePanelEndsConsumableTargeting) {
  spawn_dude_inspector(id(0));
  consumable_targeting_set("meteor");  // starting to aim closes the panel
  ASSERT_TRUE(consumable_targeting_active());
  EXPECT_FALSE(tl_exists("dude_inspector"));
  spawn_dude_inspector(id(0));
  EXPECT_FALSE(consumable_targeting_active());
  EXPECT_EQ(inspected(), id(0));
}

TEST_F(DudeInspector, TheArrowsStepThroughTheStandingDudesOfTheTypeWrappingAround) {
  // B (the second of the type) is passed over however it is out.
  struct Case {
    const char* what;
    void (*take_out)(const Value& record);
  };
  const Case cases[] = {
      {"knocked out", [](const Value& r) { struct_set(r, "knockout_rounds", 2); }},
      {"without hit points", [](const Value& r) { struct_set(r, "hp", 0); }},
      {"without a fighter", [](const Value& r) { struct_set(r, "instance", -4); }},
  };
  const Value b = dude_get(id(1));
  const Value hp = b["hp"], instance = b["instance"];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.take_out(b);
    // From A right to C, on round to A; from A left round to C, on to A.
    const std::vector<std::tuple<int, int, int>> steps = {
        {0, 1, 2}, {2, 1, 0}, {0, -1, 2}, {2, -1, 0}};
    for (const auto& [from, direction, to] : steps) {
      spawn_dude_inspector(id(from));
      ASSERT_NO_FATAL_FAILURE(press_arrow(direction));
      EXPECT_EQ(inspected(), id(to)) << from << " " << direction;
      const Value animators = panel()["visual"]["animators"];
      EXPECT_TRUE(!animators.is_array() || array_length(animators) == 0u);
    }
    struct_set(b, "knockout_rounds", 0);
    struct_set(b, "hp", hp);
    struct_set(b, "instance", instance);
  }
}

TEST_F(DudeInspector, ALoneStandingDudeIsRebuiltAndAnUnlistedOneStartsAtAnEnd) {
  struct_set(dude_get(id(0)), "knockout_rounds", 1);
  struct_set(dude_get(id(2)), "knockout_rounds", 1);
  for (const int direction : {1, -1}) {
    SCOPED_TRACE(direction);
    fighter(1)->toughness_realtime = 0.1;
    spawn_dude_inspector(id(1));
    fighter(1)->toughness_realtime = 0.25 + 0.25 * direction;  // 50% or 0% (no row)
    ASSERT_NO_FATAL_FAILURE(press_arrow(direction));
    EXPECT_EQ(inspected(), id(1));
    std::string toughness = "none";
    for (const Row& r : rows()) {
      if (std::get<0>(r) == "toughness") toughness = std::get<1>(r);
    }
    EXPECT_EQ(toughness, direction > 0 ? "50%" : "none");
  }
  struct_set(dude_get(id(0)), "knockout_rounds", 0);
  struct_set(dude_get(id(2)), "knockout_rounds", 0);
  // B taken off its type's list: the right arrow starts at the first dude, the left at the last.
  const Value list = dude_type_get_dude_ids("basic");
  array_delete(list, 1, 1);
  for (const auto& [direction, to] : {std::pair{1, 0}, {-1, 2}}) {
    spawn_dude_inspector(id(1));
    ASSERT_NO_FATAL_FAILURE(press_arrow(direction));
    EXPECT_EQ(inspected(), id(to)) << direction;
  }
  array_insert(list, 1, id(1));
}

TEST_F(DudeInspector, TheColoursFollowTheSchemeInForceWhenItIsBuilt) {
  struct Case {
    bool dark;
    double fill, border, filigree;
  };
  const Case cases[] = {{false, 2883781, 74, 458873}, {true, 4276545, 263172, 1513239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark);
    DARK_UI_MODE = c.dark;
    spawn_dude_inspector(id(0));
    DARK_UI_MODE = !c.dark;  // a switch while it is open changes nothing
    game_frames(2);
    const Value background = panel()["renderers"].at(0);
    EXPECT_EQ(background["main_color"], Value(c.fill));
    EXPECT_EQ(background["border_color"], Value(c.border));
    EXPECT_FALSE(static_cast<bool>(background["highlightable_border"]));
    for (const int direction : {-1, 1}) {
      const Value a = arrow(direction);
      ASSERT_TRUE(a.is_struct_value());
      EXPECT_EQ(a["renderers"].at(0)["main_color"], Value(c.fill));
      EXPECT_EQ(a["renderers"].at(0)["border_color"], Value(c.border));
      EXPECT_TRUE(static_cast<bool>(a["renderers"].at(0)["highlightable_border"]));
      EXPECT_EQ(a["renderers"].at(1)["scale"].at(0), Value(direction));
    }
    const Value header = frame_named_under("dude_inspector", "Header");
    EXPECT_EQ(header["renderers"].at(0)["color"].at(0), Value(c.fill));  // a fill of one colour
    EXPECT_EQ(header["renderers"].at(1)["color"], Value(13887992));
    EXPECT_EQ(header["renderers"].at(1)["shadow_color"], Value(c.filigree));
    const Value dismiss = frame_named_under("dude_inspector", "Dismiss Button");
    EXPECT_EQ(dismiss["renderers"].at(1)["color"], Value(c.filigree));
    dude_inspector_despawn();
  }
}

TEST_F(DudeInspector, ThePanelSitsRightOfCentreOnTheHudItsArrowsBesideIt) {
  spawn_dude_inspector(id(0));
  game_frames(30);  // the pop-in is over
  const Value root = tl_get_frame("combat_ui");
  ASSERT_TRUE(root.is_struct_value());
  EXPECT_TRUE(panel()["parent"].same(root));
  const TrellaneBox& p = edge_of(panel());
  EXPECT_NEAR(p.width.number(), 1100, 0.5);
  EXPECT_NEAR(p.xcenter.number(),
              edge_of(root).xcenter.number() + 0.22 * RESOLUTION_SAFE_WIDTH.number(), 0.5);
  EXPECT_NEAR(p.ycenter.number(), edge_of(root).ycenter.number(), 0.5);
  const TrellaneBox& left = edge_of(arrow(-1));
  const TrellaneBox& right = edge_of(arrow(1));
  EXPECT_NEAR(left.xcenter.number(), p.left.number() - 70, 0.5);
  EXPECT_NEAR(right.xcenter.number(), p.right.number() + 70, 0.5);
  EXPECT_NEAR(left.ycenter.number(), p.ycenter.number(), 0.5);
  EXPECT_NEAR(right.height.number(), 240, 0.5);
  // Without buffs DISMISS alone, centred in its row.
  ASSERT_FALSE(dude_has_buffs(id(0)));
  const Value row = frame_named_under("dude_inspector", "Dude Inspector Dismiss Button");
  const Value buttons = cells_of(row);
  ASSERT_EQ(array_length(buttons), 1u);
  EXPECT_EQ(buttons.at(0)["name"], Value("Dismiss Button"));
  EXPECT_NEAR(edge_of(buttons.at(0)).xcenter.number(), edge_of(row).xcenter.number(), 0.5);
  EXPECT_NEAR(edge_of(buttons.at(0)).width.number(), 0.4 * edge_of(row).width.number(), 0.5);
  // The panel goes with the HUD.
  combat_ui_despawn();
  EXPECT_FALSE(tl_exists("dude_inspector"));
}

TEST_F(DudeInspector, APopupOpenedInBattleHoldsTheFightUntilItCloses) {
  o_combatant& f = *fighter(0);
  const double slomo = MATCH_TIMER_SLOMO.number();
  game_frames(2);
  ASSERT_GT(MATCH_TIMER_SLOMO.number(), slomo);  // the fight runs
  popup_tooltip_spawn(struct_create({{"size", 200}}));
  game_frames(1);
  const double held = MATCH_TIMER_SLOMO.number();
  const double x = static_cast<double>(f.x), y = static_cast<double>(f.y);
  game_frames(30);
  EXPECT_EQ(SPD, Value(0));
  EXPECT_EQ(MATCH_TIMER_SLOMO.number(), held);
  EXPECT_EQ(static_cast<double>(f.x), x);
  EXPECT_EQ(static_cast<double>(f.y), y);
  popup_tooltips_clear_all();
  game_frames(2);
  EXPECT_EQ(SPD, COMBAT_SPEED);
  EXPECT_GT(MATCH_TIMER_SLOMO.number(), held);
}

// Pictures: the panel opened the way a player opens it, by the dude type's health-bar icon.
class DudeInspectorPicture : public DudeInspector,
                             public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(start(GetParam().first, GetParam().second)); }
};

TEST_P(DudeInspectorPicture, ADudeTypesIconOpensTheSheetOfAStandingDude) {
  DUDE_INSPECTOR_PREVIOUS = struct_create();
  ASSERT_NO_FATAL_FAILURE(click_icon());
  EXPECT_EQ(inspected(), id(0));
  game_frames(30);
  const std::string name = "dude_inspector_" + std::to_string(GetParam().first) + ".png";
  EXPECT_FALSE(saved_picture(name).empty());
  // DISMISS closes it, once its cooldown is over.
  ASSERT_NO_FATAL_FAILURE(click(frame_named_under("dude_inspector", "Dismiss Button")["id"]));
  EXPECT_FALSE(tl_exists("dude_inspector"));
}

INSTANTIATE_TEST_SUITE_P(Sizes, DudeInspectorPicture,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}),
                         [](const auto& info) { return std::to_string(info.param.first); });

}  // namespace
