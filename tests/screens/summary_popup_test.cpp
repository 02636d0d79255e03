// The summary popup and the dude summary card on the program's real start-up, headless: the card
// of a dude type (header, picture panel, stat rows, synergies) in both schemes, its equipment
// column by what the type wields and has eaten, the large interface and the new-run modal, the
// picture's equipment only in the ranch and battle rooms, and the card the popup chooses by the
// registry that holds the id. Then the ways a player opens them: a dude of the run summary at the
// ranch and of the main menu's current run, the arena modifier's and a trait's buff rows of a
// dude's buff inspector in battle, and the recruits of a won battle with their equipment.
// Pictures are saved as PNG files.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/input/input.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/battle/traits.h"
#include "src/combat/buffs.h"
#include "src/combat/entity_buffs.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumables.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/meta/best_runs.h"
#include "src/meta/collectibles.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/new_run_start.h"
#include "src/run/rematch_mode.h"
#include "src/run/round_schedule.h"
#include "src/run/tiers.h"
#include "src/screens/buff_inspector.h"
#include "src/screens/new_run_ui.h"
#include "src/screens/summary_frame.h"
#include "src/settings/settings_interpret.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/screens/act_transition_skip.h"
#include "tests/screens/popup_screen.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// The first parsed frame below id (itself included, depth first over cells and attachments)
// for which the test holds.
Value find_below(const Value& id, const std::function<bool(const Value&)>& test) {
  const Value frame = tl_get_frame(id);
  if (frame.is_struct_value() && test(frame)) return frame;
  const Value children = tl_get_children(id);
  for (size_t i = 0; children.is_array() && i < array_length(children); ++i) {
    Value child = children.at(static_cast<int64_t>(i));
    if (child.is_struct_value()) child = child["id"];
    const Value found = find_below(child, test);
    if (!found.is_undefined()) return found;
  }
  return undefined;
}

bool property_is(const Value& frame, const char* key, const Value& value) {
  const Value p = frame["properties"];
  return p.is_struct_value() && struct_exists(p, key) && p[key] == value;
}

// Any registered frame for which the test holds.
Value find_frame(const std::function<bool(const Value&)>& test) {
  for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
    const Value f = struct_get(TRELLANEFRAMES->frames, id);
    if (test(f)) return f;
  }
  return undefined;
}

// The content of the top popup, undefined when it has none.
Value top_content() {
  const Value cells = tl_get_cells(top_popup());
  if (!cells.is_array() || array_length(cells) == 0) return undefined;
  return tl_get_frame(cells.at(0)["id"]);
}

class SummaryPopup : public PopupScreen {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(PopupScreen::SetUp());
    // A dude type of a class: it has synergies and is not the regular dude.
    for (size_t i = 0; i < array_length(DUDE_TYPE_IDS); ++i) {
      const Value t = DUDE_TYPE_IDS.at(static_cast<int64_t>(i));
      const Value synergies = dude_type_get(t)["synergies"];
      if (t != Value("basic") && synergies.is_array() && array_length(synergies) > 0) {
        type_ = t;
        break;
      }
    }
    ASSERT_FALSE(type_.is_undefined());
    trinket_ = Value(struct_get_names_list(TRINKETS).at(0));
    relic_ = Value(struct_get_names_list(RELICS).at(0));
  }
  // A new classic run at its ranch, the act card taken away.
  void enter_ranch(const std::function<void()>& state = nullptr) {
    new_run_start("classic", 1);
    if (state) state();
    ASSERT_TRUE(undrawn_until([] { return room() == room_ranch() && tl_exists("ranch_ui"); }, 300));
    act_transition_dismiss();
    game_frames(5);
  }
  // Round 2 of a run (so that the main menu shows it) whose roster holds a dude of the type, one
  // regular dude and a flyer posted for the type; the state given, then the ranch.
  void enter_round_two(const std::function<void()>& state) {
    enter_ranch([this, &state] {
      WEEK = 2;
      zuvov_clear();
      dude_generate(type_);
      dude_generate("basic");
      array_push(FLYERS_POSTED, type_);
      state();
    });
  }
  // The type wields the trinket and has eaten a meal of the first food type; the meal's id.
  static Value equip(const Value& type, const Value& trinket) {
    trinket_acquire(trinket, type);
    const Value meal = Value(make_ref<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0)));
    food_consume(meal, type);
    return meal["id"];
  }
  Value type_, trinket_, relic_;
};

TEST_F(SummaryPopup, TheDudeCardInBothSchemes) {
  struct Case {
    bool dark;
    double fill, border, shadow;
  };
  const Case cases[] = {{false, 2883781, 74, 458873}, {true, 4276545, 263172, 1513239}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark);
    DARK_UI_MODE = c.dark;
    const Value card = dude_summary_frame(type_);
    EXPECT_EQ(card["id"], Value("dude_summary"));
    EXPECT_EQ(card["size"].at(0), Value(1400));
    EXPECT_EQ(card["size"].at(1), Value(-1));
    EXPECT_EQ(card["padding"], Value(50));
    EXPECT_EQ(card["cells_gap"], Value(20));
    EXPECT_EQ(card["cells_type"], Value("column"));
    const Value background = card["renderers"].at(0);
    EXPECT_EQ(background["main_color"], Value(c.fill));
    EXPECT_EQ(background["border_color"], Value(c.border));
    EXPECT_EQ(background["highlightable_border"], Value(false));
    const std::vector<Value> parts = definition_cells(card);
    ASSERT_EQ(parts.size(), 2u);
    // The header: the type's name on a plate of the card's fill, the shadow in the deep colour.
    const Value header = parts[0];
    EXPECT_EQ(header["name"], Value("Header Container"));
    EXPECT_EQ(header["size"].at(0), Value(0));
    const Value title = definition_cells(header).at(1);
    EXPECT_EQ(title["renderers"].at(0)["color"], Value(c.fill));
    const Value text = title["renderers"].at(1);
    EXPECT_EQ(text["text"], Value(dude_type_get_name(type_)));
    EXPECT_EQ(text["color"], Value(13887992));
    EXPECT_EQ(text["shadow_color"], Value(c.shadow));
    EXPECT_EQ(text["scale"], Value(1.2));
    // The body: the picture panel, the stat rows, the synergies.
    const Value body = parts[1];
    EXPECT_EQ(body["name"], Value("Body"));
    EXPECT_EQ(body["size"].at(0), Value(0));
    EXPECT_EQ(body["cells_gap"], Value(10));
    EXPECT_EQ(body["cells_alignment"].at(0), Value(1));
    EXPECT_EQ(body["cells_alignment"].at(1), Value(0));
    const std::vector<Value> rows = definition_cells(body);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]["name"], Value("Dude Sprite"));
    EXPECT_EQ(rows[0]["size"].at(1), Value(900));
    EXPECT_EQ(rows[1]["name"], Value("Dude Stats Frame"));
    EXPECT_TRUE(rows[2].is_struct_value());
  }
}

TEST_F(SummaryPopup, TheEquipmentColumnHoldsTheTrinketThenTheFood) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  struct Case {
    const char* what;
    bool trinket, food, large, modal;
    double size;  // 0: no column
  };
  const Case cases[] = {
      {"both", true, true, false, false, 119},     {"both, large", true, true, true, false, 140},
      {"trinket", true, false, false, false, 119}, {"food", false, true, true, false, 140},
      {"neither", false, false, false, false, 0},  {"new-run modal", true, true, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    trinkets_clear();
    FOOD = struct_create();
    FOOD_IDS = array_create(0);
    Value meal;
    if (c.trinket) trinket_acquire(trinket_, type_);
    if (c.food) {
      meal = Value(make_ref<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0)));
      food_consume(meal, type_);
    }
    LARGE_UI_MODE = c.large ? 1 : 0;
    if (c.modal) tl_parse(struct_create({{"id", "new_run_modal"}}));
    const Value column = dude_summary_equipment_frame(type_);
    if (c.modal) tl_destroy("new_run_modal");
    if (c.size == 0) {
      EXPECT_TRUE(column.is_undefined());
      continue;
    }
    ASSERT_TRUE(column.is_struct_value());
    EXPECT_EQ(column["origin"].at(0), Value(1));
    EXPECT_EQ(column["origin"].at(1), Value(0));
    EXPECT_EQ(column["anchor"].at(0), Value(1));
    EXPECT_EQ(column["anchor"].at(1), Value(0));
    EXPECT_EQ(column["cells_type"], Value("column"));
    EXPECT_EQ(column["cells_gap"], Value(10));
    const std::vector<Value> tiles = definition_cells(column);
    ASSERT_EQ(tiles.size(), static_cast<size_t>(c.trinket + c.food));
    if (c.trinket) {
      EXPECT_EQ(tiles.front()["properties"]["trinket_id"], trinket_);
    }
    if (c.food) {
      EXPECT_EQ(tiles.back()["properties"]["food"]["id"], meal["id"]);
    }
    for (const Value& tile : tiles) EXPECT_EQ(tile["size"], Value(c.size));
  }
}

TEST_F(SummaryPopup, ThePictureShowsTheEquipmentAtTheRanchButNotOnTheMainMenu) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch([this] { equip(type_, trinket_); }));
  const auto equipment = [this] {
    // The picture panel's third attachment.
    const Value picture = definition_cells(definition_cells(dude_summary_frame(type_)).at(1)).at(0);
    return picture["attachments"].at(2);
  };
  EXPECT_TRUE(equipment().is_struct_value());
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(undrawn_until([] { return room() == room_get_index("rm_mainmenu"); }, 300));
  EXPECT_FALSE(dude_type_get_trinket_id(type_).is_undefined());
  EXPECT_TRUE(equipment().is_undefined());
}

TEST_F(SummaryPopup, ThePopupOpensTheCardOfTheRegistryThatHoldsTheId) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  const double wide = real(FLYER_WIDTH) * 1.2;
  EXPECT_NE(real(FLYER_WIDTH), 900);  // the settings' width, not the start-up's
  const Value consumable = Value(struct_get_names_list(CONSUMABLES).at(0));
  struct Case {
    const char* what;
    Value id;
    std::string name;  // "" for no card
    double width;
  };
  const Case cases[] = {
      {"dude type", type_, "", 1400},
      {"relic", relic_, "Item Tooltip Frame", 1200},
      {"trinket", trinket_, "Trinket Tooltip Display", wide},
      {"arena modifier", "arenamod_swamp", "Arena Modifier Frame arenamod_swamp", wide},
      {"trait", "t_toxic_secretion", "Trait Frame t_toxic_secretion", wide},
      {"consumable", consumable, "", 0},
      {"combat stat", "damage", "", 0},
      {"unknown", "no_such_thing", "", 0},
      {"no text", 7, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    popup_tooltips_clear_all();
    summary_frame_spawn(c.id);
    game_frames(2);
    ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
    const Value content = top_content();
    if (c.width == 0) {
      EXPECT_TRUE(content.is_undefined());
      continue;
    }
    ASSERT_TRUE(content.is_struct_value());
    if (c.name.empty()) {
      EXPECT_EQ(content["id"], Value("dude_summary"));
    } else {
      EXPECT_EQ(content["name"], Value(c.name));
    }
    EXPECT_NEAR(real(edge_of(content).width), c.width, 0.5);
  }
  // The popup without a card closes like any other on a press outside it.
  popup_tooltips_clear_all();
  summary_frame_spawn(consumable);
  game_frames(20);
  input_inject_mouse_move_gui(0, 20, 20);
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(2);
  EXPECT_FALSE(popup_tooltip_exists());
}

TEST_F(SummaryPopup, TheDudeCardTakesTheTierComesFirstAndOpensOnce) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  const auto star_tier = [] {
    const Value star =
        find_below(top_popup(), [](const Value& f) { return f["name"] == Value("Status Star"); });
    return star.is_struct_value() ? star["properties"]["tier"] : Value("no star");
  };
  ASSERT_NE(TIER, Value(3));
  collectible_set_discovered(type_);
  for (const auto& [tier, shown] : {std::pair{Value(3), Value(3)}, {Value(), TIER}}) {
    popup_tooltips_clear_all();
    summary_frame_spawn(type_, tier);
    game_frames(2);
    EXPECT_EQ(star_tier(), shown);
  }
  // An id both a dude type and a relic opens the dude's card.
  popup_tooltips_clear_all();
  struct_set(RELICS, type_.str(), relic_get(relic_));
  summary_frame_spawn(type_);
  struct_remove(RELICS, type_.str());
  game_frames(2);
  ASSERT_TRUE(top_content().is_struct_value());
  EXPECT_EQ(top_content()["id"], Value("dude_summary"));
  // While one dude card is open another dude type opens nothing; other cards still open above.
  summary_frame_spawn("basic");
  game_frames(2);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  EXPECT_TRUE(find_below(top_popup(), [](const Value& f) {
                return f["renderers"].is_array() && array_length(f["renderers"]) > 1 &&
                       f["renderers"].at(1)["text"] == Value(dude_type_get_name("basic"));
              }).is_undefined());
  summary_frame_spawn(relic_);
  game_frames(2);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  popup_tooltips_clear_all();
  game_frames(2);
  summary_frame_spawn("basic");
  game_frames(2);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  EXPECT_TRUE(tl_exists("dude_summary"));
}

// At the ranch, the run summary's dude opens his card, with the trinket he wields and the food
// he has eaten pinned to his picture.
TEST_F(SummaryPopup, ADudeOfTheRunSummaryAtTheRanch) {
  Value meal;
  ASSERT_NO_FATAL_FAILURE(enter_round_two([this, &meal] { meal = equip(type_, trinket_); }));
  ASSERT_TRUE(game_run_until([] { return tl_exists("relic_summary_button"); }, 300));
  ASSERT_NO_FATAL_FAILURE(click_frame(tl_get_frame("relic_summary_button")));
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  game_frames(10);  // its rows laid out in its scrolling body
  const Value dude = find_below("run_summary_ui", [this](const Value& f) {
    return f["name"] == Value("Run Summary Dude") && property_is(f, "dude_type_id", type_);
  });
  ASSERT_TRUE(dude.is_struct_value()) << "no " << type_.str() << " in the run summary";
  ASSERT_NO_FATAL_FAILURE(click_frame(dude));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
  ASSERT_TRUE(tl_exists("dude_summary"));
  const Value trinket = find_below(
      "dude_summary", [this](const Value& f) { return property_is(f, "trinket_id", trinket_); });
  ASSERT_TRUE(trinket.is_struct_value());
  const Value food = find_below("dude_summary", [&meal](const Value& f) {
    return f["properties"].is_struct_value() && f["properties"]["food"].is_struct_value() &&
           f["properties"]["food"]["id"] == meal;
  });
  ASSERT_TRUE(food.is_struct_value());
  // Pinned to the picture's top right, the trinket above the food.
  const Value picture =
      find_below("dude_summary", [](const Value& f) { return f["name"] == Value("Dude Sprite"); });
  ASSERT_TRUE(picture.is_struct_value());
  // (the picture's padding of 20 inside its right edge)
  EXPECT_NEAR(real(edge_of(trinket).right), real(edge_of(picture).right) - 20, 1);
  EXPECT_LT(real(edge_of(trinket).top), real(edge_of(food).top));
  EXPECT_NEAR(real(edge_of(trinket).width), 119, 0.5);
  ASSERT_TRUE(started_screen_save("skirmada_summaries", "dude_summary_at_the_ranch.png"));
  press_back();
  press_back();
  EXPECT_FALSE(popup_tooltip_exists());
}

// On the main menu, the current run's dude opens his card without his equipment.
TEST_F(SummaryPopup, ADudeOfTheMainMenusCurrentRun) {
  ASSERT_NO_FATAL_FAILURE(enter_round_two([this] { equip(type_, trinket_); }));
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(undrawn_until([] { return room() == room_get_index("rm_mainmenu"); }, 300));
  game_frames(10);
  const Value cell = find_frame([this](const Value& f) {
    return property_is(f, "dude_type_id", type_) && f["on_click"].is_method();
  });
  ASSERT_TRUE(cell.is_struct_value()) << "no cell of the current run's " << type_.str();
  ASSERT_NO_FATAL_FAILURE(click_frame(cell));
  ASSERT_TRUE(tl_exists("dude_summary"));
  EXPECT_TRUE(find_below("dude_summary", [this](const Value& f) {
                return property_is(f, "trinket_id", trinket_);
              }).is_undefined());
  ASSERT_TRUE(started_screen_save("skirmada_summaries", "dude_summary_from_the_main_menu.png"));
}

// In the new-run modal, opened with the main menu's play button, a dude of the last full team
// that the rematch mode shows opens his card for the first tier, whatever the saved run's tier.
TEST_F(SummaryPopup, ADudeOfTheNewRunModalsRematchRoster) {
  struct Restore {
    Value best_run = BEST_RUN, tier = TIER, rematch = REMATCH_DUDE_TYPES;
    ~Restore() {
      BEST_RUN = best_run;
      TIER = tier;
      REMATCH_DUDE_TYPES = rematch;
    }
  } restore;
  collectible_set_discovered(type_);
  WEEK = 1;
  TIER = 3;
  BEST_RUN = 18;
  REMATCH_DUDE_TYPES = array_of({"basic", type_});
  room_goto(room_get_index("rm_mainmenu"));
  ASSERT_TRUE(undrawn_until([] { return tl_exists("button_play"); }, 300));
  game_frames(40);  // past the menu's fade in from black
  ASSERT_NO_FATAL_FAILURE(click_frame(tl_get_frame("button_play"), 20));
  ASSERT_TRUE(tl_exists("new_run_modal"));
  ASSERT_NO_FATAL_FAILURE(click_frame(tl_get_frame(Value(new_run_selector_tlid("rematch"))), 20));
  const Value icon = find_below("new_run_ui_right", [this](const Value& f) {
    return property_is(f, "dude_type_id", type_) && static_cast<bool>(f["interactive"]);
  });
  ASSERT_TRUE(icon.is_struct_value()) << "no icon of " << type_.str() << " in the modal";
  const size_t open = array_length(POPUP_TOOLTIP_STACK);
  ASSERT_NO_FATAL_FAILURE(click_frame(icon));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), open + 1);
  ASSERT_TRUE(tl_exists("dude_summary"));
  const Value star =
      find_below("dude_summary", [](const Value& f) { return f["name"] == Value("Status Star"); });
  ASSERT_TRUE(star.is_struct_value());
  EXPECT_EQ(star["properties"]["tier"], Value(1));
}

// A battle with an arena modifier on the dudes, against creatures with a trait that marks their
// attackers: the dude's buff inspector lists both, and a click on each row opens its card.
TEST_F(SummaryPopup, TheBuffRowsOfAnArenaModifierAndATraitOpenTheirCards) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch());
  zuvov_clear();
  dude_generate("basic");
  Value m = Value(struct_new<Matchup>(WEEK));
  m.set("enemies", struct_create({{"poison_dart_frog", 3}}));
  m.set("arena_modifiers", array_of({"arenamod_swamp"}));
  m.set("payout", 100);
  MATCHUPS = array_of({m});
  matchup_begin(m);
  // The dude hits a frog and takes its secretion.
  ASSERT_TRUE(undrawn_until(
      [] {
        if (room() != room_battle() || GAMEPLAY_STATE != Value(1)) return false;
        const EntityBuffs* b = struct_cast<EntityBuffs>(entity_get_buffs(DUDE_IDS.at(0)));
        return b && struct_exists(b->buffs_lookup, "t_toxic_secretion");
      },
      60 * 80));
  game_frames(2);
  const Value block = "dude_type_healthbars_basic";
  ASSERT_TRUE(tl_exists(block));
  ASSERT_NO_FATAL_FAILURE(click_frame(tl_frame(block)->cells.at(0)));
  ASSERT_TRUE(tl_exists("dude_inspector"));
  game_frames(40);  // past the buttons' cooldown
  ASSERT_NO_FATAL_FAILURE(click_frame(find_below(
      "dude_inspector", [](const Value& f) { return f["name"] == Value("Buffs Button"); })));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  struct Case {
    const char* source;
    Value id;
    std::string card;
  };
  const Case cases[] = {
      {"arenamod_id", "arenamod_swamp", "Arena Modifier Frame arenamod_swamp"},
      {"trait_id", "t_toxic_secretion", "Trait Frame t_toxic_secretion"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.card);
    const Value row = find_below(top_popup(), [&c](const Value& f) {
      const Value p = f["properties"];
      return p.is_struct_value() && p["buff_info"].is_struct_value() &&
             p["buff_info"][c.source] == c.id;
    });
    ASSERT_TRUE(row.is_struct_value());
    ASSERT_NO_FATAL_FAILURE(click_frame(row));
    ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 2u);
    ASSERT_TRUE(top_content().is_struct_value());
    EXPECT_EQ(top_content()["name"], Value(c.card));
    EXPECT_NEAR(real(edge_of(top_content()).width), real(FLYER_WIDTH) * 1.2, 0.5);
    ASSERT_TRUE(started_screen_save("skirmada_summaries", std::string(c.source) + ".png"));
    press_back();
    ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1u);
  }
}

// A won battle whose recruits include a dude type that wields a trinket and has eaten: his
// recruit card pins both to his picture.
TEST_F(SummaryPopup, TheRecruitsOfAWonBattleShowTheirEquipment) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch([this] {
    // A round without a flyer, whose recruits are the rewards' dude types; no visitor.
    double round = 2;
    while (round_has_flyer(round)) ++round;
    WEEK = round;
    RANCH_POPUP_SHOWING = false;
    equip(type_, trinket_);
  }));
  zuvov_clear();
  for (int i = 0; i < 3; ++i) dude_generate("basic");
  Value m = Value(struct_new<Matchup>(WEEK));
  m.set("enemies", struct_create({{"toddler", 3}}));
  m.set("payout", 100);
  MATCHUPS = array_of({m});
  ROUND_END_REWARDS = struct_create({{"zuvov", array_of({type_})}});
  matchup_begin(m);
  ASSERT_TRUE(
      undrawn_until([] { return room() == room_battle() && GAMEPLAY_STATE == Value(1); }, 60 * 20));
  for (const std::string& id : struct_get_names_list(ANIMALS)) struct_get(ANIMALS, id).set("hp", 1);
  ASSERT_TRUE(undrawn_until([] { return tl_exists("victory_ui"); }, 60 * 120));
  game_frames(40);
  // The victory, then the recruits.
  ASSERT_NO_FATAL_FAILURE(click_frame(
      find_frame([](const Value& f) { return f["name"] == Value("Choose Reward Button"); }), 40));
  ASSERT_TRUE(tl_exists("victory_recruitment_ui"));
  game_frames(40);
  const Value card = find_below("victory_recruitment_ui", [this](const Value& f) {
    return property_is(f, "dude_type_id", type_);
  });
  ASSERT_TRUE(card.is_struct_value());
  const Value trinket = find_below(
      card["id"], [this](const Value& f) { return property_is(f, "trinket_id", trinket_); });
  EXPECT_TRUE(trinket.is_struct_value());
  EXPECT_TRUE(find_below(card["id"], [](const Value& f) {
                return f["properties"].is_struct_value() &&
                       f["properties"]["food"].is_struct_value();
              }).is_struct_value());
  ASSERT_TRUE(started_screen_save("skirmada_summaries", "recruits_with_equipment.png"));
}

}  // namespace
