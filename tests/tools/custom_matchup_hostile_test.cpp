// Hostile custom battles from the real start-up, in both of their forms: the custom battle file
// read by the start-up's loading step and the clipboard text of the editor's import. Texts of
// the wrong kinds, with huge, non-finite or negative numbers, or with more of a thing than the
// editor's inputs compose, are refused whole (logged; the import shows its refusal) and the
// battle stays as it was; ids that name nothing of the game are dropped one by one, each with a
// log line, and the battle that is left builds the editor and is fought.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/struct.h"
#include "engine/io/clipboard.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/array_basics.h"
#include "src/files/async_manager_save.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinkets.h"
#include "src/run/save_checks.h"
#include "src/startup/o_persistent_controller.h"
#include "src/tools/custom_matchup.h"
#include "src/tools/custom_matchup_ui.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/o_dude.h"
#include "tests/core/log/debug_capture.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/tools/custom_matchup_screen.h"
#include "tests/ui/started_screen.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;

namespace {

constexpr const char* kRefusal = "Incorrect format for parsing Custom Matchup data.";

// The first selectable enemy type, and the first registered id of a list.
std::string enemy_type() {
  for (size_t i = 0; i < array_length(ANIMAL_TYPE_IDS); ++i) {
    const Value id = ANIMAL_TYPE_IDS.at(static_cast<int64_t>(i));
    if (static_cast<bool>(animal_type_get(id)["selectable"])) return string(id);
  }
  return "";
}
std::string first(const Value& ids) { return string(ids.at(0)); }

// A battle that uses every field: two dude types (the second first on the roster), a trinket,
// a meal, enemies, a relic, a consumable and an arena modifier.
Value good_battle() {
  const std::string trinket = first(TRINKET_IDS), relic = first(RELIC_IDS);
  return json_parse(
      R"({"tier":2,"cash":300,"zuvov":{"knight":2,"basic":1},"roster_order":["basic","knight"],)"
      R"("dude_type_trinkets":{"knight":")" +
      trinket + R"("},"trinket_dude_types":{")" + trinket +
      R"(":"knight"},"food":{"bcdf":{"type":")" + first(FOOD_TYPE_IDS) +
      R"(","secondary_stat":"hpmax","dude_type":"knight","id":"bcdf"}},"food_ids":["bcdf"],)"
      R"("enemies":{")" +
      enemy_type() + R"(":3},"relics":{")" + relic + R"(":1},"relic_order":[")" + relic +
      R"("],"consumables":{")" + first(CONSUMABLE_IDS) + R"(":2},"arena_modifiers":[")" +
      first(ARENA_MODIFIER_IDS) + R"("]})");
}

// The good battle's text with one key's value replaced by the JSON text given.
std::string with(const std::string& key, const std::string& value) {
  const Value battle = good_battle();
  struct_set(battle, key, json_parse(value));
  return json_stringify(battle, false);
}
// The good battle's map under the key with one more entry.
std::string plus(const std::string& key, const std::string& id, const std::string& value) {
  const Value battle = good_battle();
  if (!battle[key].is_struct_value()) struct_set(battle, key, struct_create());
  struct_set(battle[key], id, json_parse(value));
  return json_stringify(battle, false);
}

// Texts that are no battle the editor composes, with the reason the file loader logs.
struct Refused {
  std::string text, reason;
};
std::vector<Refused> refused_texts() {
  const std::string e = enemy_type(), c = first(CONSUMABLE_IDS);
  return {
      {plus("enemies", e, R"("abc")"), "\"enemies\": \"" + e + "\" is a string"},
      {with("cash", R"("lots")"), "\"cash\" is a string"},
      {with("arena_modifiers", R"("x")"), "\"arena_modifiers\" is a string"},
      {with("tier", R"("x")"), "\"tier\" is a string"},
      {with("tier", "1e300"), "\"tier\" is "},
      {with("tier", "0"), "\"tier\" is 0"},
      {plus("zuvov", "knight", "1e300"), "\"zuvov\": \"knight\" is "},
      {plus("enemies", e, "1e400"), "\"enemies\": \"" + e + "\" is "},
      {with("cash", "-1e300"), "\"cash\" is "},
      {with("zuvov", "[1,2]"), "\"zuvov\" is an array"},
      {with("roster_order", R"("knight")"), "\"roster_order\" is a string"},
      {with("food", "7"), "\"food\" is a number"},
      {with("boss_fight_id", "5"), "\"boss_fight_id\" is a number"},
      // More than the inputs compose: 100 dudes of a type, 1,000 enemies of a type beyond what
      // any boss fight holds, and a count of consumables beyond any a run holds.
      {plus("zuvov", "knight", "101"), "\"zuvov\": \"knight\" is 101"},
      {plus("consumables", c, "1e12"), "\"consumables\": \"" + c + "\" is "},
      {plus("consumables", c, "-1"), "\"consumables\": \"" + c + "\" is -1"},
      {plus("enemies", e, "100000"), "\"enemies\": \"" + e + "\" is 100000"},
      {plus("non_boss_enemies", e, "1e9"), "\"non_boss_enemies\": \"" + e + "\" is "},
      // Members that no field of the record may be named after.
      {with("", "1"), "it has a member named \"\""},
      {with("@@cash", "300"), "it has a member named \"@@cash\""},
  };
}

// Texts with ids that name nothing of the game: each is the good battle again once the
// stranger is dropped, and the log names it.
struct Stranger {
  std::string text, id;
};
std::vector<Stranger> stranger_texts() {
  const std::string trinket = first(TRINKET_IDS), relic = first(RELIC_IDS);
  const std::string food_type = first(FOOD_TYPE_IDS);
  const Value two_meals = good_battle();
  struct_set(two_meals["food"], "zzzz",
             json_parse(R"({"type":"ft_no_such_food","secondary_stat":"hpmax",)"
                        R"("dude_type":"knight","id":"zzzz"})"));
  array_push(two_meals["food_ids"], "zzzz");
  const Value eaten_by_nobody = good_battle();
  struct_set(eaten_by_nobody["food"], "yyyy",
             json_parse(R"({"type":")" + food_type +
                        R"(","secondary_stat":"hpmax","dude_type":"no_such_dude","id":"yyyy"})"));
  const Value strange_stat = good_battle();
  struct_set(strange_stat["food"], "xxxx",
             json_parse(R"({"type":")" + food_type +
                        R"(","secondary_stat":"no_such_stat","dude_type":"knight","id":"xxxx"})"));
  return {
      {plus("zuvov", "no_such_dude", "3"), "no_such_dude"},
      {with("roster_order", R"(["basic","no_such_dude","knight"])"), "no_such_dude"},
      {plus("enemies", "no_such_enemy", "5"), "no_such_enemy"},
      {plus("non_boss_enemies", "no_such_enemy", "5"), "no_such_enemy"},
      {plus("relics", "no_such_relic", "1"), "no_such_relic"},
      {with("relic_order", R"([")" + relic + R"(","no_such_relic"])"), "no_such_relic"},
      {plus("dude_type_trinkets", "no_such_dude", R"(")" + trinket + R"(")"), "no_such_dude"},
      {plus("dude_type_trinkets", "basic", R"("no_such_trinket")"), "no_such_trinket"},
      {plus("trinket_dude_types", "no_such_trinket", R"("knight")"), "no_such_trinket"},
      // A pair only one of the two maps lists: the knight's trinket given to a second type as
      // well, and a second trinket given to a type that wields none.
      {plus("dude_type_trinkets", "basic", R"(")" + trinket + R"(")"), "basic"},
      {plus("trinket_dude_types", string(TRINKET_IDS.at(1)), R"("basic")"),
       string(TRINKET_IDS.at(1))},
      {plus("consumables", "no_such_consumable", "2"), "no_such_consumable"},
      {with("boss_fight_id", R"("no_such_fight")"), "no_such_fight"},
      {json_stringify(two_meals, false), "ft_no_such_food"},
      {json_stringify(eaten_by_nobody, false), "no_such_dude"},
      {json_stringify(strange_stat, false), "no_such_stat"},
      {with("food_ids", R"(["bcdf","wwww"])"), "wwww"},
  };
}

// Every stranger at once.
std::string all_strangers() {
  const Value battle = good_battle();
  for (const Stranger& s : stranger_texts()) {
    const Value one = json_parse(s.text);
    for (const std::string& key : struct_get_names_list(one)) {
      const Value v = struct_get(one, key);
      const Value mine = struct_get(battle, key);
      if (v.is_struct_value() && mine.is_struct_value()) {
        for (const std::string& id : struct_get_names_list(v)) {
          if (!struct_exists(mine, id)) struct_set(mine, id, struct_get(v, id));
        }
      } else if (v.is_array() && mine.is_array()) {
        for (size_t i = 0; i < array_length(v); ++i) array_push_unique(mine, v.at(i));
      } else if (!(json_stringify(v) == json_stringify(mine))) {
        struct_set(battle, key, v);
      }
    }
  }
  return json_stringify(battle, false);
}

// The file as the game finds it: on the disk and in the file manager's cache.
void put_file(const std::string& text) {
  async_manager_save_string(text, CUSTOM_MATCHUP_FILENAME, undefined, undefined, true);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

class CustomMatchupHostile : public t::CustomMatchupScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::CustomMatchupScreen::SetUp());
    ASSERT_TRUE(custom_matchup_parse(good_battle()));
    good_ = json_stringify(CUSTOM_MATCHUP, false);
  }
  // Reads the text as the start-up does in developer mode; the log lines of the read.
  static std::string load(const std::string& text) {
    put_file(text);
    t::DebugCapture capture(true);
    custom_matchup_load();
    return joined(capture.lines);
  }
  // Confirms an import of the text in the editor; whether it was taken, and the log lines.
  static bool import(const std::string& text, std::string* log) {
    clipboard_set_text(text);
    t::toasts_clear();
    t::DebugCapture capture(true);
    const bool taken = custom_matchup_import();
    *log = joined(capture.lines);
    return taken;
  }
  static bool refusal_shown() {
    for (const auto& toast : t::toasts_shown()) {
      if (toast.text == kRefusal) return true;
    }
    return false;
  }
  // The fight button pressed in the editor, and the battle's first half second: its fighters
  // are the roster's.
  static void fight() {
    t::custom_matchup_press_button(
        t::custom_matchup_named(tl_get_frame("custom_matchup_ui"), "Fight Button"));
    ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
    game_frames(30);
    EXPECT_FALSE(game_ended());
    int knights = 0;
    with<o_combatant>(o_dude_object(), [&](o_combatant& f) { knights += f.type == "knight"; });
    EXPECT_EQ(knights, 2);
    EXPECT_TRUE(static_cast<bool>(CUSTOM_MATCHUP_MODE));
  }
  std::string good_;
};

TEST_F(CustomMatchupHostile, TheFileOfAHostileBattleIsRefusedAndTheBattleKept) {
  for (const Refused& c : refused_texts()) {
    SCOPED_TRACE(c.text.substr(0, 120));
    const std::string log = load(c.text);
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), good_);
    EXPECT_NE(log.find(std::string(CUSTOM_MATCHUP_FILENAME) + " refused: " + c.reason),
              std::string::npos)
        << log.substr(0, 600);
  }
  EXPECT_FALSE(game_ended());
}

TEST_F(CustomMatchupHostile, TheClipboardTextOfAHostileBattleIsRefusedAndNothingChanges) {
  custom_matchup_save();
  enter();
  const Trellane* editor = tl_frame("custom_matchup_ui");
  std::vector<Refused> cases = refused_texts();
  cases.push_back({"[1,2]", "it is an array, not an object"});
  cases.push_back({"\"a battle\"", "it is a string, not an object"});
  cases.push_back({"1e300", "it is a number, not an object"});
  cases.push_back({"{\"tier\":2,", "it is not JSON"});
  cases.push_back({"", "it is not JSON"});
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 120));
    std::string log;
    EXPECT_FALSE(import(c.text, &log));
    EXPECT_TRUE(refusal_shown());
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), good_);
    EXPECT_EQ(t::custom_matchup_file_text(), good_);
    EXPECT_NE(log.find("custom_matchup_import: refused the clipboard text: " + c.reason),
              std::string::npos)
        << log.substr(0, 600);
  }
  // The editor stands as it was: no import restarted it.
  game_frames(2);
  EXPECT_EQ(tl_frame("custom_matchup_ui"), editor);
}

TEST_F(CustomMatchupHostile, StrangeIdsInTheFileAreDroppedEachWithALogLine) {
  for (const Stranger& c : stranger_texts()) {
    SCOPED_TRACE(c.text.substr(0, 120));
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    const std::string log = load(c.text);
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), good_);
    EXPECT_NE(log.find(c.id), std::string::npos) << log.substr(0, 600);
    EXPECT_EQ(log.find("refused"), std::string::npos) << log.substr(0, 600);
  }
  // All of them at once: the editor is built from what is left, and the battle fought.
  load(all_strangers());
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), good_);
  enter();
  fight();
}

TEST_F(CustomMatchupHostile, StrangeIdsInTheClipboardAreDroppedEachWithALogLine) {
  // Outside the editor an import is read into memory only.
  for (const Stranger& c : stranger_texts()) {
    SCOPED_TRACE(c.text.substr(0, 120));
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    std::string log;
    EXPECT_TRUE(import(c.text, &log));
    EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), good_);
    EXPECT_NE(log.find(c.id), std::string::npos) << log.substr(0, 600);
  }
  // All of them at once, in the editor.
  enter();
  std::string log;
  ASSERT_TRUE(import(all_strangers(), &log));
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP, false), good_);
  EXPECT_EQ(t::custom_matchup_file_text(), good_);
  // The import restarts the editor, which is built anew from the battle, and fights it.
  ASSERT_TRUE(game_run_until([] { return tl_exists("custom_matchup_ui"); }, 10));
  game_frames(40);
  fight();
}

// An arena modifier the game does not have (a hand-edited file) has no toggle: the editor keeps
// it through the load and a toggle's save, and only the fight leaves it out, with a log line.
TEST_F(CustomMatchupHostile, AnUnknownArenaModifierStaysInTheFileAndOutOfTheFight) {
  ASSERT_GE(array_length(ARENA_MODIFIER_IDS), 2u);
  const Value known = ARENA_MODIFIER_IDS.at(0), added = ARENA_MODIFIER_IDS.at(1);
  const std::string unknown = "no_such_modifier";
  const std::string log =
      load(with("arena_modifiers", R"([")" + unknown + R"(",")" + string(known) + R"("])"));
  EXPECT_EQ(log.find(unknown), std::string::npos) << log.substr(0, 600);
  EXPECT_TRUE(custom_matchup_has_arenamod(unknown));
  enter();
  const Value toggle =
      t::custom_matchup_find_if(tl_get_frame("custom_matchup_ui"), [&](const Value& c) {
        return c["properties"].is_struct_value() && c["properties"]["arenamod_id"] == added;
      });
  ASSERT_TRUE(toggle.is_struct_value());
  t::click(toggle["id"]);
  game_frames(2);
  const Value saved = json_parse(t::custom_matchup_file_text());
  ASSERT_TRUE(saved.is_struct_value());
  EXPECT_EQ(json_stringify(saved["arena_modifiers"], false),
            json_stringify(array_of({Value(unknown), known, added}), false));
  t::DebugCapture capture(true);
  fight();
  EXPECT_EQ(json_stringify(ARENA_MODIFIERS_ACTIVE, false),
            json_stringify(array_of({known, added}), false));
  EXPECT_NE(joined(capture.lines)
                .find("custom_matchup_begin: skipped the arena modifier " + unknown +
                      " which is not registered."),
            std::string::npos);
}

// The largest battles the editor composes are read whole: its inputs' largest counts, the boss
// fight with the most enemies of a type (more than the enemy count input sets), a cash and a
// consumable count beyond the sliders' (shown as they are), and a count the editor does not set
// by hand.
TEST_F(CustomMatchupHostile, TheLargestBattlesTheEditorComposesAreRead) {
  Value biggest;
  double most = 0;
  for (size_t i = 0; i < array_length(BOSS_FIGHT_IDS); ++i) {
    const Value fight = boss_fight_get(BOSS_FIGHT_IDS.at(static_cast<int64_t>(i)));
    for (const std::string& type : struct_get_names_list(fight["enemies"])) {
      if (real(struct_get(fight["enemies"], type)) > most) {
        most = real(struct_get(fight["enemies"], type));
        biggest = fight;
      }
    }
  }
  ASSERT_GT(most, CUSTOM_MATCHUP_ENEMIES_MAX);
  const Value boss = good_battle();
  struct_set(boss, "boss_fight_id", biggest["id"]);
  struct_set(boss, "enemies", biggest["enemies"]);
  struct Case {
    std::string text;
    std::vector<const char*> keys;
  };
  const Case cases[] = {
      {plus("zuvov", "knight", "100"), {"zuvov"}},
      {plus("consumables", first(CONSUMABLE_IDS), "100"), {"consumables"}},
      {plus("consumables", first(CONSUMABLE_IDS), "250"), {"consumables"}},
      {plus("enemies", enemy_type(), "1000"), {"enemies"}},
      {json_stringify(boss, false), {"enemies", "boss_fight_id"}},
      {with("cash", "100000"), {"cash"}},
      {with("cash", "250000"), {"cash"}},
      {plus("zuvov", "knight", "2.7"), {"zuvov"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 160));
    const Value given = json_parse(c.text);
    const auto same = [&] {
      for (const char* key : c.keys) {
        EXPECT_EQ(json_stringify(CUSTOM_MATCHUP[key], false), json_stringify(given[key], false))
            << key;
      }
    };
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    const std::string log = load(c.text);
    EXPECT_EQ(log.find("refused"), std::string::npos) << log.substr(0, 600);
    same();
    // The clipboard, outside the editor: read into memory only.
    CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
    std::string import_log;
    EXPECT_TRUE(import(c.text, &import_log)) << import_log.substr(0, 600);
    same();
  }
}

// A dude or enemy count below 0 makes nothing of its type when the fight begins, so the battle
// that holds one is read whole, from the file and the clipboard, and fights without that type.
TEST_F(CustomMatchupHostile, ADudeOrEnemyCountBelowZeroIsReadAndMakesNoneOfItsType) {
  const Value battle = good_battle();
  struct_set(battle["zuvov"], "basic", -1);
  std::string other_enemy;
  for (size_t i = 0; i < array_length(ANIMAL_TYPE_IDS) && other_enemy.empty(); ++i) {
    const std::string id = string(ANIMAL_TYPE_IDS.at(static_cast<int64_t>(i)));
    if (id != enemy_type()) other_enemy = id;
  }
  ASSERT_FALSE(other_enemy.empty());
  struct_set(battle["enemies"], other_enemy, -2.5);
  const std::string text = json_stringify(battle, false);
  const std::string log = load(text);
  EXPECT_EQ(log.find("refused"), std::string::npos) << log.substr(0, 600);
  EXPECT_EQ(CUSTOM_MATCHUP["zuvov"]["basic"], Value(-1));
  EXPECT_EQ(json_stringify(CUSTOM_MATCHUP["enemies"], false),
            json_stringify(battle["enemies"], false));
  CUSTOM_MATCHUP = Value(struct_new<CustomMatchup>());
  std::string import_log;
  EXPECT_TRUE(import(text, &import_log)) << import_log.substr(0, 600);
  EXPECT_EQ(CUSTOM_MATCHUP["zuvov"]["basic"], Value(-1));
  enter();
  fight();
  int basics = 0;
  with<o_combatant>(o_dude_object(), [&](o_combatant& f) { basics += f.type == "basic"; });
  EXPECT_EQ(basics, 0);
}

}  // namespace
