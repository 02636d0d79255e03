// The health-bar column's sizes, the tweened visual state of a bar, the order of a type's
// vertical bars, the blocks of the enemy and dude panels, and the class counters' widths.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/instance.h"
#include "src/battle/animal.h"
#include "src/battle/animal_type.h"
#include "src/battle/gameplay_globals.h"
#include "src/combat/combat_healthbars.h"
#include "src/combat/combatant_lookup.h"
#include "src/combat/healthbar_visual.h"
#include "src/graphics/resolution.h"
#include "src/settings/skd_settings.h"
#include "src/startup/init_qlory.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui_kit/ui_kit.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

class CombatHealthbars : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    LARGE_UI_MODE = false;
    GUIWIDTH = 3840;
    RESOLUTION_SAFE_WIDTH = 3840;
    HEALTHBAR_SORTING = true;
    COMBATANT_TYPE_HP_CHANGED = struct_create();
    MATCH_TIMER = 10;
    TRELLANEFRAMES->seconds_delta = 1.0 / 60;
    combat_healthbars_refresh_sizes();
  }
  void TearDown() override {
    LARGE_UI_MODE = false;
    GUIWIDTH = 3840;
    ANIMALS = struct_create();
    ANIMAL_IDS_BY_TYPE = struct_create();
    EXPLORERS_ON_TEAM = false;
    ZuvovTest::TearDown();
  }
  static Value record(double p, const std::string& id = "r", double knockout_rounds = 0) {
    return struct_create({{"id", id},
                          {"type", "x"},
                          {"hp_percent", p},
                          {"healthbar_sort_value", p},
                          {"knockout_rounds", knockout_rounds},
                          {"instance", -4},
                          {"stats", struct_create({{"hpmax", 100}})}});
  }
  static Value bars_renderer(const Value& block) { return block["cells"].at(1)["renderers"]; }
  static double n(const Value& v) { return v.number(); }
};

TEST_F(CombatHealthbars, TheSizesFollowTheInterfaceTheScreenAndTheLargestDudeType) {
  struct Case {
    const char* what;
    bool large;
    double gui_width;
    int dudes;
    double height, single_height, baseline, width, single_width;
  };
  const Case cases[] = {
      {"normal", false, 3840, 1, 100, 70, 20, 20, 356},
      {"large on a wide screen", true, 4100, 1, 138, 96.6, 25, 25, 431},
      {"1.05 x the safe width is not wide", false, 4032, 1, 100, 70, 20, 20, 356},
      {"normal on a wide screen", false, 4033, 1, 115, 80.5, 23, 23, 401},
      {"25 dudes of a type: no shrinking", false, 3840, 25, 100, 70, 20, 20, 356},
      {"26 dudes shrink the vertical bars", false, 3840, 26, 100, 70, 20, 20 * 25.0 / 26, 356},
      {"30 dudes: 16.67", false, 3840, 30, 100, 70, 20, 16.6666666667, 356},
      {"large: 21 dudes shrink", true, 3840, 21, 120, 84, 22, 22 * 20.0 / 21, 386},
  };
  dude_type("crowd");
  for (const Case& c : cases) {
    zuvov_clear();
    generate("crowd", c.dudes);
    LARGE_UI_MODE = c.large;
    GUIWIDTH = c.gui_width;
    combat_healthbars_refresh_sizes();
    EXPECT_EQ(n(COMBAT_HEALTHBARS_HEIGHT), c.height) << c.what;
    EXPECT_NEAR(n(SINGLE_HEALTHBAR_HEIGHT), c.single_height, 1e-9) << c.what;
    EXPECT_EQ(n(COMBAT_HEALTHBAR_VERTICAL_WIDTH_BASELINE), c.baseline) << c.what;
    EXPECT_NEAR(n(COMBAT_HEALTHBAR_VERTICAL_WIDTH), c.width, 1e-8) << c.what;
    EXPECT_EQ(n(COMBAT_HEALTHBAR_VERTICAL_GAP), 4) << c.what;
    EXPECT_EQ(n(COMBAT_HEALTHBAR_SINGLE_WIDTH), c.single_width) << c.what;
  }
}

TEST_F(CombatHealthbars, ABarTweensFromOneUiStepBeforeTheHitAndRestartsFromWhatItShows) {
  const Value rec = record(1);
  const Value v = healthbar_visual_create(rec, false);
  HealthbarVisual& vis = *struct_cast<HealthbarVisual>(v);
  EXPECT_EQ(vis.hp_display_current, Value(1));  // shown at once
  EXPECT_TRUE(vis.pact.is_undefined());
  EXPECT_TRUE(vis.lich.is_undefined());
  EXPECT_TRUE(vis.bad_credit.is_undefined());
  struct_set(rec, "hp_percent", 0.6);
  const double dt = 1.0 / 60;
  for (double since : {0.0, 0.02, 0.05, 0.08}) {
    MATCH_TIMER = 10 + since;
    vis.step();
    const double t = (since + dt) / 0.1;
    EXPECT_NEAR(n(vis.hp_display_current), 0.6 + 0.4 * (1 - t) * (1 - t), 1e-9) << since;
  }
  MATCH_TIMER = 10 + 0.1 - dt;
  vis.step();
  EXPECT_EQ(n(vis.hp_display_current), 0.6);
  // A second hit mid-tween starts from the value shown then.
  struct_set(rec, "hp_percent", 1);
  MATCH_TIMER = 20;
  vis.step();
  MATCH_TIMER = 20 + 0.05 - dt;
  vis.step();
  const double shown = n(vis.hp_display_current);
  EXPECT_GT(shown, 0.6);
  EXPECT_LT(shown, 1);
  struct_set(rec, "hp_percent", 0.2);
  vis.step();
  EXPECT_EQ(n(vis.hp_display_previous), shown);
  MATCH_TIMER = 20 + 0.05 - dt + 0.05;
  vis.step();
  const double t = (0.05 + dt) / 0.1;
  EXPECT_NEAR(n(vis.hp_display_current), shown + (0.2 - shown) * t * (2 - t), 1e-9);
  // An add-on tweens the same way.
  const Value a = healthbar_addon_create();
  HealthbarAddon& add = *struct_cast<HealthbarAddon>(a);
  MATCH_TIMER = 30;
  add.step(40);
  EXPECT_NEAR(n(add.current), 40 * (dt / 0.1) * (2 - dt / 0.1), 1e-9);
  MATCH_TIMER = 31;
  add.step(40);
  EXPECT_EQ(n(add.current), 40);
}

TEST_F(CombatHealthbars, KnockedOutFightersComeFirstAndTheSortKeyBreaksTiesByOffset) {
  const Value first = record(1, "first"), middle = record(0, "middle", 2),
              third = record(1, "third");
  HEALTHBAR_SORTING = false;
  Value block = _vertical_healthbars_frame("x", -1, array_of({first, middle, third}));
  Value r = bars_renderer(block);
  // With sorting off the visuals are ordered once by displayed HP: the knocked-out dude last.
  std::vector<std::string> order;
  for (const Value& v : array_items(r["healthbar_structs"])) {
    order.push_back(string(v["combatant_struct"]["id"]));
  }
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "middle"}));
  EXPECT_EQ(struct_get(COMBATANT_TYPE_HP_CHANGED, "x"), Value(true));  // stays set
  EXPECT_EQ(middle["sort_offset"], Value(0));
  EXPECT_EQ(first["sort_offset"], Value(0.01));
  EXPECT_EQ(third["sort_offset"], Value(0.02));

  // Sorting on: 50 % and 49.5 % give the same key but for the offset; the larger offset first.
  HEALTHBAR_SORTING = true;
  const Value half = record(0.5, "half"), nearly = record(0.495, "nearly");
  block = _vertical_healthbars_frame("x", -1, array_of({half, nearly}));
  r = bars_renderer(block);
  EXPECT_EQ(n(block["cells"].at(1)["size"].at(0)), 20 + 4 + 20);
  method_call(r["draw"], Args());
  EXPECT_FALSE(struct_exists(COMBATANT_TYPE_HP_CHANGED, "x"));
  EXPECT_EQ(r["combatant_structs"].at(0)["id"], Value("nearly"));
  EXPECT_EQ(r["healthbar_structs"].at(0)["combatant_struct"]["id"], Value("nearly"));
  // A hit re-sorts at the next draw; the visuals keep their places and follow new fighters.
  const Value left_visual = r["healthbar_structs"].at(0);
  struct_set(nearly, "hp_percent", 0.1);
  struct_set(nearly, "healthbar_sort_value", 0.1);
  struct_set(COMBATANT_TYPE_HP_CHANGED, "x", true);
  method_call(r["draw"], Args());
  EXPECT_TRUE(r["healthbar_structs"].at(0).same(left_visual));
  EXPECT_EQ(left_visual["combatant_struct"]["id"], Value("half"));
  // Without a change nothing is sorted.
  struct_set(half, "healthbar_sort_value", 0);
  method_call(r["draw"], Args());
  EXPECT_EQ(r["combatant_structs"].at(0)["id"], Value("half"));
  // The comparator itself, and an empty type one bar wide.
  EXPECT_EQ(method_call(r["array_sort_function"], Args(std::vector<Value>{half, nearly}.data(), 2)),
            Value(1));
  EXPECT_EQ(n(_vertical_healthbars_frame("x", -1, array_create(0))["cells"].at(1)["size"].at(0)),
            20);
}

TEST_F(CombatHealthbars, FighterRecordsResortByTheirRefreshedKeysWhetherOrNotInStepWithTheBars) {
  // Fighter records whose hit points moved with their sort values left stale: a re-sort goes by
  // the refreshed values, whether each bar's record stands at its bar's place in the records'
  // order (the usual case after a re-sort) or the order was shuffled since.
  struct_new<AnimalType>(Value("hb_beast"), Value("hb_beast"), struct_create({{"hpmax", 100}}));
  auto sorted_ids = [&](bool shuffle) {
    std::vector<Value> recs;
    for (const char* id : {"hb_a", "hb_b", "hb_c", "hb_d"}) {
      const Value a = Value(struct_new<Animal>(Value("hb_beast")));
      a.set("id", id);
      recs.push_back(a);
    }
    const double hp[] = {0.9, 0.6, 0.4, 0.2};
    for (size_t i = 0; i < recs.size(); ++i) {
      recs[i].set("hp_percent", hp[i]);
      recs[i].set("healthbar_sort_value", hp[i]);
    }
    const Value block =
        _vertical_healthbars_frame("hb_beast", -1, array_of({recs[0], recs[1], recs[2], recs[3]}));
    const Value r = bars_renderer(block);
    method_call(r["draw"], Args());
    // New hit points, the sort values not yet refreshed: the highest and lowest trade places.
    recs[0].set("hp_percent", 0.1);
    recs[3].set("hp_percent", 0.95);
    if (shuffle) {
      auto&& order = array_items(r["combatant_structs"]);
      std::swap(order[0], order[2]);
      std::swap(order[1], order[3]);
    }
    struct_set(COMBATANT_TYPE_HP_CHANGED, "hb_beast", true);
    method_call(r["draw"], Args());
    std::vector<std::string> ids;
    for (int64_t i = 0; i < 4; ++i) {
      const Value rec = r["combatant_structs"].at(i);
      EXPECT_TRUE(r["healthbar_structs"].at(i)["combatant_struct"].same(rec));
      ids.push_back(string(rec["id"]));
    }
    return ids;
  };
  const std::vector<std::string> in_step = sorted_ids(false), shuffled = sorted_ids(true);
  EXPECT_EQ(in_step, shuffled);
  // hb_d (95 %) and hb_a (10 %) stand at the two ends, hb_b and hb_c between them in HP order.
  const bool highest_first = in_step.front() == "hb_d";
  EXPECT_EQ(in_step, highest_first ? (std::vector<std::string>{"hb_d", "hb_b", "hb_c", "hb_a"})
                                   : (std::vector<std::string>{"hb_a", "hb_c", "hb_b", "hb_d"}));
}

TEST_F(CombatHealthbars, TheFlagsOfABlockFollowItsSide) {
  const Value enemy = _vertical_healthbars_frame("pup", -1, array_of({record(1)}), false);
  const Value r = bars_renderer(enemy);
  EXPECT_EQ(enemy["id"], Value("dude_type_healthbars_pup"));
  EXPECT_EQ(r["bright_color"], Value(2883781));
  EXPECT_EQ(r["dark_color"], Value(74));
  EXPECT_EQ(r["should_draw_doom"], Value(true));
  for (const char* f : {"should_draw_floof", "should_draw_novocaine", "should_draw_pact",
                        "should_draw_bad_credit", "should_draw_lich_damage"}) {
    EXPECT_EQ(r[f], Value(false)) << f;
  }
  EXPECT_TRUE(enemy["cells"].at(0)["format"].is_undefined());  // an enemy icon is no button
  const Value warlock = _vertical_healthbars_frame("warlock", -1, array_of({record(1)}));
  EXPECT_EQ(bars_renderer(warlock)["should_draw_pact"], Value(true));
  EXPECT_FALSE(bars_renderer(warlock)["healthbar_structs"].at(0)["pact"].is_undefined());
  EXPECT_EQ(warlock["cells"].at(0)["format"]["variables"]["type"], Value("warlock"));
}

TEST_F(CombatHealthbars, EnemyTypesComeFewestFirstAsASingleBarVerticalBarsOrACounter) {
  auto enemies = [](const std::string& type, int count) {
    const Value ids = array_create(0);
    for (int i = 0; i < count; ++i) {
      const std::string id = type + std::to_string(i);
      struct_set(ANIMALS, id, record(1, id));
      array_push(ids, Value(id));
    }
    struct_set(ANIMAL_IDS_BY_TYPE, type, ids);
  };
  auto kinds = [] {
    std::vector<std::string> out;
    const Value panel = _enemies_healthbars_frame();
    for (const Value& cell : array_items(panel["cells"])) {
      out.push_back(string(cell["cells"].at(1)["name"]));
    }
    return out;
  };
  EXPECT_TRUE(kinds().empty());
  enemies("crowd", 30);
  enemies("lone", 1);
  enemies("pack", 5);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"Healthbar Renderer", "Healthbars Renderer",
                                               "Counter Bar Renderer"}));
  ANIMAL_IDS_BY_TYPE = struct_create();
  enemies("twentyone", 21);
  enemies("twenty", 20);
  enemies("none", 0);
  EXPECT_EQ(kinds(), (std::vector<std::string>{"Healthbars Renderer", "Healthbars Renderer",
                                               "Counter Bar Renderer"}));
  const Value cells = _enemies_healthbars_frame()["cells"];
  EXPECT_EQ(array_length(bars_renderer(cells.at(1))["healthbar_structs"]), 20);
  EXPECT_EQ(cells.at(2)["cells"].at(1)["renderers"]["starting_count_string"], Value("21"));
}

TEST_F(CombatHealthbars, TheDudePanelFollowsTheRosterWithClassCountersAndSummonCounters) {
  dude_type("a");
  // The game's own explorer where the start-up registered it.
  if (!dude_type_get("explorer").is_struct_value()) dude_type("explorer");
  // "quantum" is the registered type, whose echoes get the summon counter.
  generate("a", 1);
  generate("explorer", 1);
  generate("quantum", 1);
  EXPLORERS_ON_TEAM = true;
  COMBAT_HEALTHBAR_VERTICAL_WIDTH = 10;
  std::vector<std::string> ids;
  const Value panel = _zuvov_healthbars_frame();
  EXPECT_EQ(panel["id"], Value("dude_healthbars"));
  for (const Value& cell : array_items(panel["cells"])) {
    ids.push_back(cell["id"].is_undefined() ? std::string("counter") : string(cell["id"]));
  }
  EXPECT_EQ(ids, (std::vector<std::string>{
                     "dude_type_healthbars_a", "dude_type_healthbars_explorer", "counter",
                     "dude_type_healthbars_quantum", "dude_type_healthbars_echo"}));
  // The canteen counter: B = max(250, n W + (n - 1) G), the frame B + 20 + H wide.
  const Value counter = panel["cells"].at(2);
  EXPECT_EQ(n(counter["size"].at(0)), 250 + 20 + 100);
  EXPECT_NEAR(n(counter["size"].at(1)), 35, 1e-9);
  generate("explorer", 29);
  EXPECT_EQ(n(explorer_canteen_sips_frame()["cells"].at(2)["size"].at(0)), 416);
  EXPLORERS_ON_TEAM = false;
  EXPECT_TRUE(explorer_canteen_sips_frame().is_undefined());
  EXPECT_TRUE(chef_burger_frame().is_undefined());
  // The hacker's counter takes its height from its icon, 1.25 x the bar height.
  HACKERS_ON_TEAM = true;
  const Value hacker = hacker_exploit_frame();
  EXPECT_EQ(hacker["size"].at(1), Value(-1));
  EXPECT_NEAR(n(hacker["cells"].at(1)["size"].at(1)), 35 * 1.25, 1e-9);
  HACKERS_ON_TEAM = false;
}

}  // namespace

namespace {

TEST_F(CombatHealthbars, ADudeIconOpensTheInspectorOnAStandingDudeTheRememberedOneFirst) {
  dude_type("a");
  generate("a", 3);
  const Value ids = dude_type_get_dude_ids("a");
  for (const Value& id : array_items(ids)) struct_set(dude_get(id), "hp", 10);
  const Value icon = _combat_healthbar_icon_frame(-1, "a");  // holds the action's self
  const Value open = icon["format"]["action"];
  // These dudes have no fighters: the inspector records the dude it is opened on under its type
  // and shows no panel.
  auto inspected = [] { return struct_get(DUDE_INSPECTOR_PREVIOUS, "a"); };
  DUDE_INSPECTOR_PREVIOUS = struct_create();
  method_call(open, Args());
  EXPECT_EQ(inspected(), ids.at(0));
  struct_set(DUDE_INSPECTOR_PREVIOUS, "a", ids.at(1));
  method_call(open, Args());
  EXPECT_EQ(inspected(), ids.at(1));
  struct_set(dude_get(ids.at(1)), "knockout_rounds", 3);  // the remembered dude falls
  struct_set(dude_get(ids.at(0)), "hp", 0);               // at 0 HP, not marked knocked out
  method_call(open, Args());
  EXPECT_EQ(inspected(), ids.at(2));
  struct_set(DUDE_INSPECTOR_PREVIOUS, "a", Value("gone"));  // a dude no longer on the roster
  method_call(open, Args());
  EXPECT_EQ(inspected(), ids.at(2));
  struct_set(dude_get(ids.at(2)), "knockout_rounds", 1);
  struct_set(DUDE_INSPECTOR_PREVIOUS, "a", Value("gone"));
  method_call(open, Args());
  EXPECT_EQ(inspected(), Value("gone"));  // no dude of the type stands: nothing opened
  EXPECT_FALSE(tl_exists("dude_inspector"));
}

TEST_F(CombatHealthbars, TheStockTotalsAreRecountedOverTheStandingChefsAndExplorers) {
  if (!dude_type_get("chef").is_struct_value()) dude_type("chef");
  generate("chef", 3);
  const Value ids = dude_type_get_dude_ids("chef");
  const double burgers[] = {2, 1, 3};
  for (int i = 0; i < 3; ++i) {
    const Value inst = dude_spawn(ids.at(i), 100.0 * i, 100);
    variable_instance_set(inst, "burgers", burgers[i]);
    variable_instance_set(inst, "burgers_max", 3);
  }
  struct_set(dude_get(ids.at(2)), "hp", 0);  // down: adds nothing
  healthbar_specials_refresh();
  EXPECT_EQ(CHEF_BURGERS_TOTAL, Value(3));
  EXPECT_EQ(CHEF_BURGERS_MAX, Value(6));
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_TOTAL, Value(0));
  EXPECT_EQ(EXPLORER_CANTEEN_SIPS_MAX, Value(0));
}

}  // namespace
