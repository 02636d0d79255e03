// The food dude from the program's real start-up, headless, at the ranch: his visit rounds, the
// drawn meals and their price, the offer through the run save, his popup opened by the ranch on
// his round, the meal tooltips and their choose button, the hungry dude types, and the selector
// that feeds the chosen meal to one dude type and charges the price.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/economy.h"
#include "src/battle/matchup.h"
#include "src/combat/o_combatant.h"
#include "src/core/data/struct_fields.h"
#include "src/items/food/food.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/run_load.h"
#include "src/run/run_stats.h"
#include "src/run/save_files.h"
#include "src/run/save_progress.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/o_dude.h"
#include "src/zuvov/roster.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ranch/visitor_popup_frames.h"
#include "tests/support/engine_error_text.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using namespace skirmada::testing::visitor_frames;

namespace {

constexpr double kCream = 13887992, kGrey = 10331831;  // #F8E9D3, #B7A69D

class FoodDude : public RanchScreen {
 protected:
  // A new run at the round, at the ranch with no popup, the roster of the types in order.
  static void at_ranch(double round, const std::vector<const char*>& types) {
    enter_ranch(round, false);
    zuvov_clear();
    for (const char* t : types) dude_generate(t);
  }
  static std::vector<std::string> meal_types() {
    std::vector<std::string> out;
    for (const Value& m : array_items(FOOD_DUDE_OPTIONS)) out.push_back(string(m["type"]));
    return out;
  }
  // The ranch opens the popup of the round's visitor half a second after its screen is built.
  static void reopen_ranch() {
    RANCH_POPUP_SHOWING = true;
    ranch_ui_despawn();
    ranch_ui_spawn();
    game_frames(60);
  }
  static std::string choose_button() {
    // The row and its button share the name; the button is the row's cell.
    return named("food_tooltip_container", "Choose Button", 1);
  }
};

TEST_F(FoodDude, HeComesOnRoundsThirtyTwoAndSeventyTwoUntilAMealIsBought) {
  at_ranch(3, {"basic"});
  struct Case {
    double round;
    bool visit;
  } cases[] = {{32, true},  {72, true},   {31, false}, {33, false},
               {52, false}, {107, false}, {71, false}, {1, false}};
  for (const Case& c : cases) {
    WEEK = c.round;
    FOOD_CONSUMED = false;
    EXPECT_EQ(food_dude_can_spawn(), c.visit) << c.round;
    FOOD_CONSUMED = true;
    EXPECT_FALSE(food_dude_can_spawn()) << c.round;
  }
}

TEST_F(FoodDude, AnOfferIsThreeDistinctFoodTypesWithAnyStatAndIsSaved) {
  at_ranch(32, {"basic"});
  const Value same_array = FOOD_DUDE_OPTIONS;
  std::set<std::string> secondaries;
  for (int draw = 0; draw < 30; ++draw) {
    food_dude_populate();
    ASSERT_EQ(array_length(FOOD_DUDE_OPTIONS), 3u);
    EXPECT_TRUE(FOOD_DUDE_OPTIONS.same(same_array));  // filled in place
    const std::vector<std::string> types = meal_types();
    EXPECT_EQ(std::set<std::string>(types.begin(), types.end()).size(), 3u);
    for (const Value& m : array_items(FOOD_DUDE_OPTIONS)) {
      EXPECT_TRUE(array_contains(FOOD_TYPE_IDS, m["type"]));
      EXPECT_TRUE(array_contains(FOOD_SECONDARY_STATS, m["secondary_stat"]));
      secondaries.insert(string(m["secondary_stat"]));
    }
  }
  EXPECT_GT(secondaries.size(), 3u);           // the stat is drawn on its own
  EXPECT_EQ(array_length(FOOD_TYPE_IDS), 8u);  // the registry is untouched
  // The save holds the offer; a reload gives the same meals in the same order.
  const std::vector<std::string> drawn_types = meal_types();
  const Value saved = skd_json_read(save_file_location());
  ASSERT_TRUE(saved.is_struct_value());
  EXPECT_EQ(array_length(saved["food_dude_options"]), 3u);
  array_resize(FOOD_DUDE_OPTIONS, 0);
  load_progress();
  EXPECT_EQ(meal_types(), drawn_types);
  // With a meal bought this round the offer stays empty and nothing is saved.
  FOOD_CONSUMED = true;
  save_progress();
  const Value before = skd_json_read(save_file_location());
  FOOD_CONSUMED = true;
  FOOD_DUDE_OPTIONS = array_of({struct_create({{"type", "ft_taco"}, {"secondary_stat", "hp"}})});
  food_dude_populate();
  EXPECT_EQ(array_length(FOOD_DUDE_OPTIONS), 0u);
  EXPECT_EQ(array_length(skd_json_read(save_file_location())["food_dude_options"]),
            array_length(before["food_dude_options"]));
}

TEST_F(FoodDude, TheMealCostsFortyPercentOfTheBonfireRoundedUpAndGrowsWithTheRound) {
  at_ranch(32, {"basic"});
  const double at_32 = food_dude_get_cost();
  EXPECT_EQ(at_32, std::ceil(relic_get_cost("bonfire") * 0.4));
  WEEK = 72;
  const double at_72 = food_dude_get_cost();
  EXPECT_EQ(at_72, std::ceil(relic_get_cost("bonfire") * 0.4));
  EXPECT_GT(at_72, at_32);
}

TEST_F(FoodDude, TheRanchOpensHisPopupWithTheFirstMealSelectedAndOneTooltipAtATime) {
  at_ranch(32, {"basic", "viking"});
  CASH = 0;
  reopen_ranch();
  ASSERT_TRUE(tl_exists("food_dude_ui"));
  ASSERT_EQ(array_length(FOOD_DUDE_OPTIONS), 3u);
  EXPECT_FALSE(fight_button_usable(false));
  for (int i = 0; i < 3; ++i) {
    const std::string id = "food_option_" + std::to_string(i);
    ASSERT_TRUE(tl_exists(Value(id)));
    EXPECT_TRUE(tl_get_frame_properties(Value(id))["food_option"].same(FOOD_DUDE_OPTIONS.at(i)));
  }
  EXPECT_TRUE(tl_is_selected("food_option_0"));
  EXPECT_EQ(array_length(tl_get_children("food_tooltip_container")), 1u);
  // No meal was eaten this run: no row of hungry types.
  EXPECT_EQ(named("food_dude_ui", "Main Body").empty(), false);
  EXPECT_EQ(array_length(tl_get_cells("food_dude_ui")), 2u);
  // Too little cash: the price box is grey, the choose button refuses.
  const std::string button = choose_button();
  ASSERT_FALSE(button.empty());
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(tl_button_is_usable(Value(button))));
  EXPECT_EQ(drawn(button, 1, "color"), Value(kGrey));
  for (int i : {1, 2, 0, 2}) {
    tl_select(Value("food_option_" + std::to_string(i)));
    EXPECT_EQ(array_length(tl_get_children("food_tooltip_container")), 1u) << i;
  }
  // The tooltip shown is the selected meal's, with the food type's name on its header.
  const Value meal = FOOD_DUDE_OPTIONS.at(2);
  EXPECT_FALSE(named("food_tooltip_container", "Stat Text").empty());
  EXPECT_EQ(
      drawn(named("food_tooltip_container", "Stat Text"), 1, "text"),
      Value(food_get_stat_text(food_type_get_main_stat(meal["type"]), meal["secondary_stat"])));
  // Dismissed and summoned again: the same meals, no new draw.
  const std::vector<std::string> first = meal_types();
  tl_destroy("food_dude_ui");
  food_dude_spawn();
  EXPECT_EQ(meal_types(), first);
}

TEST_F(FoodDude, ChoosingAMealOpensTheSelectorAndFeedingPaysAndGivesTheTypeItsBonuses) {
  at_ranch(32, {"basic", "viking", "ninja", "ninja"});
  food_dude_spawn();
  ASSERT_TRUE(tl_exists("food_dude_ui"));
  tl_select("food_option_1");
  const double price = food_dude_get_cost();
  CASH = price;  // exactly the price is enough
  game_frames(2);
  const std::string choose = choose_button();
  ASSERT_TRUE(static_cast<bool>(tl_button_is_usable(Value(choose))));
  ASSERT_TRUE(tl_button_execute(Value(choose)));
  EXPECT_EQ(FOOD_DUDE_OPTION_SELECTED, Value(1));
  EXPECT_FALSE(tl_exists("food_dude_ui"));
  ASSERT_TRUE(tl_exists("food_dude_selector"));
  // Regular Zarav never eat; the two others are listed in roster order, the name in the form
  // for the type's count.
  const std::vector<std::string> cells = cells_of("food_dude_dude_selection_group");
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(tl_get_frame_properties(Value(cells[0]))["variables"]["dude_type_id"], Value("viking"));
  EXPECT_EQ(tl_get_frame_properties(Value(cells[1]))["variables"]["dude_type_id"], Value("ninja"));
  // Nothing selected: FEED refuses.
  const std::string feed = named("food_dude_selector", "Choose Button");
  game_frames(2);
  EXPECT_FALSE(static_cast<bool>(tl_button_is_usable(Value(feed))));
  EXPECT_TRUE(food_dude_selector_get_selected_dude_type().is_undefined());
  tl_select(Value(cells[1]));
  game_frames(2);
  EXPECT_EQ(food_dude_selector_get_selected_dude_type(), Value("ninja"));
  ASSERT_TRUE(static_cast<bool>(tl_button_is_usable(Value(feed))));
  // The chosen meal made a Chili Dog with health as its second stat: +20 % and +10 % health.
  const Value meal = FOOD_DUDE_OPTIONS.at(1);
  struct_set(meal, "type", "ft_chili_dog");
  struct_set(meal, "secondary_stat", "hpmax");
  const Value meal_type = meal["type"], meal_stat = meal["secondary_stat"];
  const Value spent_before = run_stat_get_value("food_spending");
  const Value hp_before = dude_get(dude_type_get_dude_ids("ninja").at(0))["stats"]["hpmax"];
  ASSERT_TRUE(tl_button_execute(Value(feed)));
  EXPECT_EQ(CASH, Value(0));
  EXPECT_EQ(run_stat_get_value("food_spending"), Value(real(spent_before) + price));
  EXPECT_TRUE(static_cast<bool>(FOOD_CONSUMED));
  EXPECT_EQ(FOOD_DUDE_OPTION_SELECTED, Value(-1));
  EXPECT_EQ(array_length(FOOD_DUDE_OPTIONS), 0u);
  EXPECT_FALSE(tl_exists("food_dude_selector"));
  EXPECT_FALSE(food_dude_can_spawn());
  ASSERT_EQ(array_length(FOOD_IDS), 1u);
  const Value eaten = struct_get(FOOD, string(FOOD_IDS.at(0)));
  EXPECT_EQ(eaten["dude_type"], Value("ninja"));
  EXPECT_EQ(eaten["type"], meal_type);
  EXPECT_EQ(eaten["secondary_stat"], meal_stat);
  EXPECT_TRUE(dude_type_has_consumed_food("ninja"));
  const Value hp_after = dude_get(dude_type_get_dude_ids("ninja").at(0))["stats"]["hpmax"];
  EXPECT_NEAR(real(hp_after) / real(hp_before), 1.3, 0.01);
  // The other type keeps its health.
  EXPECT_FALSE(dude_type_has_consumed_food("viking"));
  // The next food round: a fresh offer; the ninja, having eaten, is no longer listed, and the
  // popup now shows the hungry types.
  WEEK = 72;
  FOOD_CONSUMED = false;
  CASH = 100000;
  food_dude_spawn();
  ASSERT_TRUE(tl_exists("food_dude_ui"));
  EXPECT_EQ(array_length(tl_get_cells("food_dude_ui")), 3u);
  tl_select("food_option_0");
  ASSERT_TRUE(tl_button_execute(Value(choose_button())));
  EXPECT_EQ(cells_of("food_dude_dude_selection_group").size(), 1u);
  // Nevermind goes back to the offer with the same meals and no meal chosen.
  const std::vector<std::string> offer = meal_types();
  ASSERT_TRUE(tl_button_execute(Value(named("food_dude_selector", "Nevermind Button", 1))));
  EXPECT_FALSE(tl_exists("food_dude_selector"));
  EXPECT_TRUE(tl_exists("food_dude_ui"));
  EXPECT_EQ(FOOD_DUDE_OPTION_SELECTED, Value(-1));
  EXPECT_EQ(meal_types(), offer);
  // With no meal chosen the selector refuses to open, and the offer stays.
  EXPECT_EQ(thrown_text([] { food_dude_spawn_dude_selector(); }),
            "Food Dude option selected was invalid when trying to spawn dude selector. ");
  EXPECT_FALSE(tl_exists("food_dude_selector"));
  EXPECT_TRUE(tl_exists("food_dude_ui"));
}

TEST_F(FoodDude, AFedTypeFightsWithTheMealsBonusInABattle) {
  at_ranch(32, {"basic", "ninja", "viking"});
  const double plain_ninja =
      real(dude_get(dude_type_get_dude_ids("ninja").at(0))["stats"]["hpmax"]);
  const double plain_viking =
      real(dude_get(dude_type_get_dude_ids("viking").at(0))["stats"]["hpmax"]);
  food_dude_spawn();
  FOOD_DUDE_OPTIONS.at(0).set("type", "ft_chili_dog");
  FOOD_DUDE_OPTIONS.at(0).set("secondary_stat", "hpmax");
  FOOD_DUDE_OPTION_SELECTED = 0;
  food_dude_spawn_dude_selector();
  tl_select(Value(cells_of("food_dude_dude_selection_group").at(0)));  // the ninja
  CASH = 100000;
  game_frames(2);
  ASSERT_TRUE(tl_button_execute(Value(named("food_dude_selector", "Choose Button"))));
  // A seeded battle against ten toddlers: the ninja fields 30 % more health, the viking none.
  engine::random_set_seed(11);
  Value m = Value(struct_new<Matchup>(WEEK));
  m.set("enemies", struct_create({{"toddler", 10}}));
  matchup_begin(m);
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
  game_frames(5);
  std::map<std::string, double> hpmax;
  with<o_combatant>(o_dude_object(), [&](o_combatant& f) {
    hpmax[string(f.type)] = real(f.combatant_struct["stats"]["hpmax"]);
  });
  ASSERT_EQ(hpmax.count("ninja"), 1u);
  EXPECT_NEAR(hpmax["ninja"] / plain_ninja, 1.3, 0.01);
  EXPECT_NEAR(hpmax["viking"], plain_viking, 1e-6);
}

TEST_F(FoodDude, AChosenMealSurvivesAReloadAndReopensTheSelector) {
  at_ranch(32, {"basic", "viking"});
  food_dude_spawn();
  FOOD_DUDE_OPTION_SELECTED = 2;
  save_progress();
  tl_destroy("food_dude_ui");
  FOOD_DUDE_OPTION_SELECTED = -1;
  load_progress();
  EXPECT_EQ(FOOD_DUDE_OPTION_SELECTED, Value(2));
  food_dude_spawn();
  EXPECT_FALSE(tl_exists("food_dude_ui"));
  EXPECT_TRUE(tl_exists("food_dude_selector"));
  // A reloaded offer holds plain records; the selector reads them as they are.
  EXPECT_EQ(named("food_dude_selector", "Food Tooltip").empty(), false);
}

TEST_F(FoodDude, TheHungryRowListsRosterTypesThatHaveNotEatenInRosterOrder) {
  at_ranch(32, {"ninja", "basic", "viking", "western"});
  EXPECT_TRUE(food_dude_zuvov_preview_frame().is_undefined());  // nothing eaten yet
  food_consume(Value(struct_new<Food>("ft_taco", "hpmax")), "viking");
  ASSERT_EQ(array_length(ROSTER_ORDER), 4u);
  const Value row = food_dude_zuvov_preview_frame();
  ASSERT_TRUE(row.is_struct_value());
  const Value cells = row["cells"];
  ASSERT_EQ(array_length(cells), 5u);  // ornament, label, ninja, western, ornament
  const double icon = real(RUN_SUMMARY_ICON_SIZE) * 0.9;
  int icons = 0;
  for (const Value& c : array_items(cells)) {
    if (c["size"] == Value(icon) || (c["size"].is_array() && c["size"].at(0) == Value(icon))) {
      ++icons;
    }
  }
  EXPECT_EQ(icons, 2);
  // Only Regular Zarav and the eater: the ornaments and the label alone.
  zuvov_clear();
  dude_generate("basic");
  dude_generate("viking");
  EXPECT_EQ(array_length(food_dude_zuvov_preview_frame()["cells"]), 3u);
}

TEST_F(FoodDude, AnEatenFoodsPanelIsFlyerWideTimesTheScaleWithoutAChooseButton) {
  at_ranch(32, {"basic"});
  const Value food = Value(struct_new<Food>("ft_taco", "hpmax"));
  // The settings set the flyer width (950 in the regular interface); at 900 the panel is 990
  // wide at scale 1 and 1188 at 1.2.
  FLYER_WIDTH = 900;
  struct Case {
    Value scale;
    double width;
  } cases[] = {{Value(), 990}, {1, 990}, {1.2, 1188}};
  for (const Case& c : cases) {
    const Value panel = food_get_popup_tooltip_frame(food, c.scale);
    EXPECT_NEAR(real(panel["size"].at(0)), c.width, 1e-6);
    EXPECT_NEAR(real(panel["size"].at(1)),
                real(RESOLUTION_SAFE_HEIGHT) * 0.4 * (c.scale.is_undefined() ? 1 : real(c.scale)),
                1e-6);
    EXPECT_EQ(panel["padding"], Value(40));
    const Value tooltip = panel["cells"].at(0);
    EXPECT_EQ(tooltip["name"], Value("Food Tooltip"));
    EXPECT_TRUE(tooltip["cells"].at(3).is_undefined());  // no choose row
  }
  // A meal whose two stats are the same: one glossary term after the click's de-duplication.
  const Value main = food_type_get_main_stat("ft_taco");
  const Value text = clickable_food_text_frame(main, main, 1);
  EXPECT_EQ(array_length(text["properties"]["stats"]), 2u);
  EXPECT_EQ(text["renderers"].at(1)["text"], Value(food_get_stat_text(main, main)));
}

TEST_F(FoodDude, ClickingAMealsBonusTextOpensTheGlossaryOfItsStatsEachOnce) {
  struct Case {
    const char* food;
    const char* secondary;
    size_t entries;
  } cases[] = {{"ft_taco", "crit_chance", 2}, {"ft_chili_dog", "hpmax", 1}};
  at_ranch(32, {"basic", "viking"});
  for (const Case& c : cases) {
    array_resize(FOOD_DUDE_OPTIONS, 0);
    for (int i = 0; i < 3; ++i) {
      array_push(FOOD_DUDE_OPTIONS, Value(struct_new<FoodDudeOption>(c.food, c.secondary)));
    }
    food_dude_spawn();
    ASSERT_TRUE(tl_exists("food_dude_ui")) << c.food;
    game_frames(30);
    const std::string text = named("food_tooltip_container", "Stat Text");
    ASSERT_FALSE(text.empty()) << c.food;
    click(text);
    ASSERT_TRUE(popup_tooltip_exists()) << c.food;
    const std::string popup =
        string(POPUP_TOOLTIP_STACK.at(static_cast<int64_t>(array_length(POPUP_TOOLTIP_STACK)) - 1));
    const std::string body = named(popup, "Body");
    ASSERT_FALSE(body.empty()) << c.food;
    EXPECT_EQ(cells_of(body).size(), c.entries) << c.food;
    EXPECT_EQ(array_length(tl_get_frame(Value(text))["properties"]["stats"]), c.entries) << c.food;
    popup_tooltips_clear_all();
    tl_destroy("food_dude_ui");
  }
}

}  // namespace
