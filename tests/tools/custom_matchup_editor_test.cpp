// The custom matchup editor's screen from the real start-up, in its room on an offscreen window:
// its columns built from the battle, the slider popup of the dude, enemy and cash squares with
// what a drag and its release change, the boss fights, the roster order, the tier, reset, the
// clipboard, and the fight begun and left; the screens saved as PNG files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/clipboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/back_action.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/tools/custom_matchup_screen.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/confirmation_dialog.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;

namespace {

Value call(const Value& fn, std::initializer_list<Value> args = {}) {
  const std::vector<Value> a(args);
  return method_call(fn, Args(a.data(), a.size()));
}

// The first live frame under the frame (depth first) whose name is the name, or whose properties
// hold the key with the value.
Value find(const Value& frame, const std::string& name, const char* key = nullptr,
           const Value& value = Value()) {
  return t::custom_matchup_find_if(frame, [&](const Value& c) {
    const Value props = c["properties"];
    return key == nullptr ? c["name"] == Value(name)
                          : props.is_struct_value() && props[key] == value;
  });
}

Value square_of(const char* key, const Value& id, const Value& under = "custom_matchup_ui") {
  return find(tl_get_frame(under), "", key, id);
}

// A press of the frame as the framework makes it: its click handler with the frame as its self.
void press(const Value& frame) {
  ASSERT_TRUE(frame.is_struct_value());
  method_call(method(frame, frame["on_click"]), Args(&frame, 1));
  game_frames(2);
}

double fill_of(const Value& frame) {
  return real(call(frame["renderers"].at(0)["main_color"], {frame}));
}

std::vector<std::string> texts_of(const Value& frame) {
  std::vector<std::string> out;
  const Value renderers = frame["renderers"];
  for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
    const Value r = renderers.at(static_cast<int64_t>(i));
    if (r.is_struct_value() && r["text"].is_string()) out.push_back(r["text"].str());
  }
  const Value cells = cells_of(frame);
  for (size_t i = 0; i < array_length(cells); ++i) {
    for (const std::string& s : texts_of(cells.at(static_cast<int64_t>(i)))) out.push_back(s);
  }
  return out;
}

class CustomMatchupEditor : public t::CustomMatchupScreen {
 protected:
  // The popup's slider frame.
  static Value slider() {
    return find(tl_get_frame("custom_matchup_slider_popup"), "Count Slider");
  }
  // A drag of the popup's slider through the values, and its release.
  static void drag(std::initializer_list<double> values) {
    const Value props = slider()["properties"];
    for (double v : values) call(props["on_change"], {Value(v)});
    call(props["on_end"], {Value(*(values.end() - 1))});
    game_frames(2);
  }
};

// The editor's squares pop with one shared animator: the scale springs from 0.9 to 1 in half a
// second with an elastic ease-out.
TEST_F(CustomMatchupEditor, TheSquaresShareTheEditorsPop) {
  const Value pop = CUSTOM_MATCHUP_ANIMATOR;
  EXPECT_EQ(pop["type"], Value("ease_out_elastic"));
  EXPECT_EQ(pop["start_value"], Value(0.9));
  EXPECT_EQ(pop["end_value"], Value(1));
  EXPECT_EQ(pop["seconds"], Value(0.5));
  EXPECT_EQ(pop["fields"], Value("scale"));
  EXPECT_TRUE(pop["play_immediately"].is_undefined());  // played by a click only
  for (const Value& square :
       {custom_matchup_dude_frame("knight"), custom_matchup_ui_enemy_frame(ANIMAL_TYPE_IDS.at(0)),
        _custom_matchup_arenamod_frame(ARENA_MODIFIER_IDS.at(0)),
        _custom_matchup_consumable_frame(CONSUMABLE_IDS.at(0))}) {
    ASSERT_EQ(array_length(square["animators"]), 1u);
    EXPECT_TRUE(square["animators"].at(0) == pop);
  }
}

TEST_F(CustomMatchupEditor, TheRoomBuildsItsThreeColumnsAndTearsThemDown) {
  enter();
  const Value body = cells_of("custom_matchup_ui").at(0);
  EXPECT_EQ(body["name"], Value("Main Body"));
  const Value columns = cells_of(body);
  ASSERT_EQ(array_length(columns), 3u);
  EXPECT_EQ(columns.at(0)["id"], Value("custom_matchup_left_panel"));
  // The left panel: a section per family, universal and promoter group, the regular dude last.
  const Value left = cells_of("custom_matchup_left_panel");
  ASSERT_GT(array_length(left), 3u);
  const Value last = left.at(static_cast<int64_t>(array_length(left) - 1));
  EXPECT_EQ(last["properties"]["dude_type_id"], Value("basic"));
  for (size_t i = 0; i + 1 < array_length(left); ++i) {
    EXPECT_EQ(string(left.at(static_cast<int64_t>(i))["id"]).rfind("collection_group_", 0), 0u);
  }
  // A class's dude square opens its first relic row.
  const Value knight = square_of("dude_type_id", "knight", "custom_matchup_left_panel");
  ASSERT_FALSE(knight.is_undefined());
  // Every selectable enemy type has one tile, eight to a row.
  int tiles = 0, selectable = 0;
  for (size_t i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    const Value id = ANIMAL_TYPE_IDS.at(static_cast<int64_t>(i));
    if (!static_cast<bool>(animal_type_get(id)["selectable"])) continue;
    ++selectable;
    if (!square_of("enemy_type_id", id, columns.at(1)["id"]).is_undefined()) ++tiles;
  }
  EXPECT_EQ(tiles, selectable);
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_empty.png"));
  // Leaving with the popup open takes the popup too.
  press(last);
  ASSERT_TRUE(tl_exists("custom_matchup_slider_popup"));
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(game_run_until([] { return tl_exists("mainmenu_ui"); }, 10));
  EXPECT_FALSE(tl_exists("custom_matchup_slider_popup"));
  EXPECT_FALSE(tl_exists("custom_matchup_ui"));
}

TEST_F(CustomMatchupEditor, ADudeCountIsSetByADragAndSavedCountedAndListedOnItsRelease) {
  enter();
  const Value basic = square_of("dude_type_id", "knight", "custom_matchup_left_panel");
  ASSERT_FALSE(basic.is_undefined());
  EXPECT_EQ(fill_of(basic), 0x00004A);
  press(basic);
  ASSERT_TRUE(tl_exists("custom_matchup_slider_popup"));
  // The square stands in the GUI's left half: the popup opens to its right.
  const Value popup = tl_get_frame("custom_matchup_slider_popup");
  EXPECT_EQ(popup["origin"].at(0), Value(0));
  drag({3, 5, 7});
  EXPECT_EQ(custom_matchup_get_num_zuvov("knight"), 7);
  EXPECT_EQ(fill_of(basic), 0x21A0E4);
  EXPECT_NE(t::custom_matchup_file_text().find("\"knight\":7"), std::string::npos)
      << t::custom_matchup_file_text();
  EXPECT_GT(real(CUSTOM_MATCHUP["estimated_dude_count"]), -1);
  const Value list = find(tl_get_frame("custom_matchup_ui"), "Current Zarav Frame");
  ASSERT_FALSE(list.is_undefined());
  const Value rows = cells_of(list);
  ASSERT_EQ(array_length(rows), 2u);
  EXPECT_EQ(texts_of(rows.at(0)),
            std::vector<std::string>{"Zarav: 7/" + string(CUSTOM_MATCHUP["estimated_dude_count"])});
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_dude_popup.png"));
  // The clear button takes the type out, saves and closes the popup.
  const Value clear = cells_of("custom_matchup_slider_popup").at(1);
  game_frames(40);  // the button's activation
  t::custom_matchup_press_button(clear);
  EXPECT_EQ(custom_matchup_get_num_zuvov("knight"), 0);
  EXPECT_EQ(array_length(CUSTOM_MATCHUP["roster_order"]), 0u);
  EXPECT_FALSE(tl_exists("custom_matchup_slider_popup"));
  EXPECT_EQ(t::custom_matchup_file_text().find("\"knight\""), std::string::npos);
}

TEST_F(CustomMatchupEditor, EnemyCountsGiveTheRoundAndABossFightLocksTheTiles) {
  enter();
  const Value e = ANIMAL_TYPE_IDS.at(0);
  const Value tile = square_of("enemy_type_id", e);
  ASSERT_FALSE(tile.is_undefined());
  press(tile);
  ASSERT_TRUE(tl_exists("custom_matchup_slider_popup"));
  drag({10, 0});
  EXPECT_FALSE(struct_exists(CUSTOM_MATCHUP["enemies"], string(e)));  // 0 is never stored
  press(tile);
  drag({30});
  EXPECT_EQ(custom_matchup_get_num_enemies(e), 30);
  EXPECT_EQ(fill_of(tile), 0x21A0E4);
  const Value current = find(tl_get_frame("custom_matchup_ui"), "Current Animals Frame");
  ASSERT_FALSE(current.is_undefined());
  EXPECT_EQ(texts_of(cells_of(current).at(0)).at(0),
            "Round " + string(CUSTOM_MATCHUP["estimated_round"]));
  // A boss fight: its row turns the boss colour, the tiles of its enemies too, and a click on
  // a tile opens nothing.
  custom_matchup_slider_dismiss();
  game_frames(2);
  const Value row =
      find(tl_get_frame("custom_matchup_ui"), "", "boss_fight_id", BOSS_FIGHT_IDS.at(0));
  ASSERT_FALSE(row.is_undefined());
  press(row);
  EXPECT_EQ(CUSTOM_MATCHUP["boss_fight_id"], BOSS_FIGHT_IDS.at(0));
  EXPECT_EQ(fill_of(row), 0xA5AE75);
  EXPECT_EQ(CUSTOM_MATCHUP["non_boss_enemies"][string(e)], Value(30));
  const std::string boss_round = string(boss_fight_get(BOSS_FIGHT_IDS.at(0))["week"]);
  EXPECT_EQ(texts_of(cells_of(current).at(0)).at(0), "Round " + boss_round + " (Boss Fight)");
  const Value boss_enemy = Value(struct_get_names_list(CUSTOM_MATCHUP["enemies"]).at(0));
  const Value boss_tile = square_of("enemy_type_id", boss_enemy);
  ASSERT_FALSE(boss_tile.is_undefined());
  EXPECT_EQ(fill_of(boss_tile), 0xA5AE75);
  press(boss_tile);
  EXPECT_FALSE(tl_exists("custom_matchup_slider_popup"));
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_boss_fight.png"));
  // The chosen row again clears it: the hand-picked enemies come back.
  press(row);
  EXPECT_EQ(CUSTOM_MATCHUP["boss_fight_id"], Value(""));
  EXPECT_EQ(custom_matchup_get_num_enemies(e), 30);
}

TEST_F(CustomMatchupEditor, RowsFollowTheRosterOrderWhichTheirButtonsMoveWithoutSaving) {
  const std::string a = string(DUDE_TYPE_IDS.at(0)), b = string(DUDE_TYPE_IDS.at(1)),
                    c = string(DUDE_TYPE_IDS.at(2));
  custom_matchup_set_dude_count(a, 1);
  custom_matchup_set_dude_count(b, 2);
  custom_matchup_set_dude_count(c, 3);
  custom_matchup_save();
  enter();
  const auto order = [] {
    std::vector<std::string> out;
    const Value list = CUSTOM_MATCHUP["roster_order"];
    for (size_t i = 0; i < array_length(list); ++i) out.push_back(string(list.at(i)));
    return out;
  };
  // The rows' move buttons, found by their properties.
  const auto move = [](const std::string& type, double direction) {
    const Value list = find(tl_get_frame("custom_matchup_ui"), "Current Zarav Frame");
    const Value rows = cells_of(list);
    for (size_t i = 1; i < array_length(rows); ++i) {
      const Value row = rows.at(static_cast<int64_t>(i));
      if (!(row["properties"]["dude_type_id"] == Value(type))) continue;
      const Value button = cells_of(row).at(direction < 0 ? 5 : 6);
      press(button);
      return;
    }
    ADD_FAILURE() << "no row for " << type;
  };
  const std::string saved = t::custom_matchup_file_text();
  move(b, -1);
  EXPECT_EQ(order(), (std::vector<std::string>{b, a, c}));
  move(b, 1);
  move(b, 1);
  EXPECT_EQ(order(), (std::vector<std::string>{a, c, b}));
  move(b, 1);  // already last
  EXPECT_EQ(order(), (std::vector<std::string>{a, c, b}));
  EXPECT_EQ(t::custom_matchup_file_text(), saved);  // a move does not save
  // The rows follow the new order: the counter, then c's row before b's.
  const Value rows = cells_of(find(tl_get_frame("custom_matchup_ui"), "Current Zarav Frame"));
  ASSERT_EQ(array_length(rows), 4u);
  EXPECT_EQ(rows.at(2)["properties"]["dude_type_id"], Value(c));
  EXPECT_EQ(rows.at(3)["name"], Value(dude_type_get_name(b)));
  EXPECT_EQ(texts_of(rows.at(3)).back(), dude_type_get_name(b) + "s");  // a count of 2
  EXPECT_EQ(texts_of(rows.at(1)).back(), dude_type_get_name(a));        // a count of 1
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_rows.png"));

  // The tier strip: a click chooses, the fill follows, nothing is saved.
  const Value tier3 = find(tl_get_frame("custom_matchup_ui"), "", "tier", Value(3));
  ASSERT_FALSE(tier3.is_undefined());
  press(tier3);
  EXPECT_EQ(CUSTOM_MATCHUP["tier"], Value(3));
  EXPECT_EQ(fill_of(tier3), 0xD3E9F8);
  EXPECT_EQ(t::custom_matchup_file_text(), saved);

  // Reset: a fresh record, saved, and the lists emptied.
  const Value reset = find(tl_get_frame("custom_matchup_ui"), "Reset Button");
  ASSERT_FALSE(reset.is_undefined());
  t::custom_matchup_press_button(reset);
  EXPECT_EQ(CUSTOM_MATCHUP["tier"], Value(1));
  EXPECT_EQ(array_length(cells_of(find(tl_get_frame("custom_matchup_ui"), "Current Zarav Frame"))),
            1u);
  const Value saved_record = json_parse(t::custom_matchup_file_text());
  EXPECT_EQ(saved_record["cash"], Value(100));
  EXPECT_EQ(struct_names_count(saved_record["zuvov"]), 0);
}

TEST_F(CustomMatchupEditor, TheClipboardCarriesTheBattleOutAndBackIn) {
  custom_matchup_set_dude_count(string(DUDE_TYPE_IDS.at(0)), 4);
  CUSTOM_MATCHUP.set("cash", 777);
  enter();
  const Value exporter = find(tl_get_frame("custom_matchup_ui"), "Export Button");
  ASSERT_FALSE(exporter.is_undefined());
  t::custom_matchup_press_button(exporter);
  const std::string text = clipboard_get_text();
  EXPECT_EQ(text, json_stringify(CUSTOM_MATCHUP, false));
  EXPECT_EQ(text.find('\n'), std::string::npos);
  // Words that are no battle: only the refusal, nothing changed.
  clipboard_set_text("not a battle at all");
  t::toasts_clear();
  EXPECT_FALSE(custom_matchup_import());
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), text);
  bool refused = false;
  for (const auto& toast : t::toasts_shown()) {
    refused = refused || toast.text == "Incorrect format for parsing Custom Matchup data.";
  }
  EXPECT_TRUE(refused);
  // The exported text back in: the same battle, saved, and the room built anew.
  CUSTOM_MATCHUP.set("cash", 5);
  clipboard_set_text(text);
  EXPECT_TRUE(custom_matchup_import());
  EXPECT_EQ(CUSTOM_MATCHUP["cash"], Value(777));
  EXPECT_EQ(t::custom_matchup_file_text(), json_stringify(CUSTOM_MATCHUP, false));
  ASSERT_TRUE(game_run_until([] { return tl_exists("custom_matchup_ui"); }, 10));
  game_frames(40);
  // The import button asks first.
  const Value importer = find(tl_get_frame("custom_matchup_ui"), "Import Button");
  ASSERT_FALSE(importer.is_undefined());
  t::custom_matchup_press_button(importer);
  EXPECT_TRUE(skd_confirmation_exists());
}

TEST_F(CustomMatchupEditor, FightBeginsTheBattleAndItsEndsComeBackToTheEditor) {
  enter();
  // Not fightable: the press changes nothing.
  const Value fight = find(tl_get_frame("custom_matchup_ui"), "Fight Button");
  ASSERT_FALSE(fight.is_undefined());
  t::custom_matchup_press_button(fight);
  EXPECT_FALSE(static_cast<bool>(CUSTOM_MATCHUP_MODE));
  EXPECT_TRUE(tl_exists("custom_matchup_ui"));
  custom_matchup_set_dude_count("basic", 3);
  struct_set(CUSTOM_MATCHUP["enemies"], string(ANIMAL_TYPE_IDS.at(0)), 2);
  custom_matchup_refresh_difficulty();
  t::custom_matchup_press_button(fight);
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
  EXPECT_TRUE(static_cast<bool>(CUSTOM_MATCHUP_MODE));
  game_frames(30);
  EXPECT_TRUE(t::started_screen_save("skirmada_custom_matchup", "editor_fight.png"));
  // The back action during a custom fight returns to the editor, built from the same record.
  trigger_back_action();
  ASSERT_TRUE(game_run_until([] { return tl_exists("custom_matchup_ui"); }, 30));
  EXPECT_EQ(custom_matchup_get_num_zuvov("basic"), 3);
  // And the victory chain's last step does too.
  game_frames(30);  // the button's activation
  t::custom_matchup_press_button(find(tl_get_frame("custom_matchup_ui"), "Fight Button"));
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
  victory_ui_round_finish();
  ASSERT_TRUE(game_run_until([] { return tl_exists("custom_matchup_ui"); }, 30));
}

// With no arena modifier registered the modifier block of the summary column has no toggle and
// its height is its padding alone, 5 above and 5 below, across the column; the consumable block,
// built as the modifier block is, likewise with no consumable registered.
TEST_F(CustomMatchupEditor, APickerBlockWithNothingRegisteredIsItsPaddingAlone) {
  const Value modifiers = ARENA_MODIFIER_IDS, consumables = CONSUMABLE_IDS;
  ARENA_MODIFIER_IDS = array_create(0);
  CONSUMABLE_IDS = array_create(0);
  enter();
  ARENA_MODIFIER_IDS = modifiers;
  CONSUMABLE_IDS = consumables;
  const Value summary = cells_of(cells_of("custom_matchup_ui").at(0)).at(2);
  const TrellaneBox& inside = *struct_cast<TrellaneBox>(tl_frame(summary["id"])->canvas);
  struct Case {
    const char* block;
    int64_t index;  // among the summary column's cells
  };
  for (const Case& c : {Case{"arena modifiers", 5}, Case{"consumables", 6}}) {
    SCOPED_TRACE(c.block);
    const Value block = cells_of(summary).at(c.index);
    EXPECT_EQ(array_length(cells_of(block)), 0u);
    const TrellaneBox& e = *struct_cast<TrellaneBox>(tl_frame(block["id"])->edge);
    EXPECT_NEAR(real(e.height), 10, 0.5);
    EXPECT_NEAR(real(e.width), real(inside.width), 0.5);
  }
}

}  // namespace
