// The unlocks screen and the unlock popup from the real start-up, on an offscreen window sized
// as the game sizes it: the steps of the left panel, the right panel of the selected step with
// its count to the next reward, the selection moving between bars, and the popup of a reward
// with its explanation, cheer, icon motion and button; each saved as a PNG.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/audio/sonavel/sonavel_sound.h"
#include "src/graphics/resolution.h"
#include "src/items/consumables/consumables.h"
#include "src/meta/collectibles.h"
#include "src/meta/collectibles/collectible_state.h"
#include "src/meta/collectibles_by_tier.h"
#include "src/meta/unlockables.h"
#include "src/meta/unlocks/unlock_info_frame.h"
#include "src/meta/unlocks_ui.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/formats/trellane_format_button.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_selection.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/tooltips.h"
#include "tests/graphics/exact_screen.h"
#include "tests/meta/meta_screen_frames.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
namespace t = skirmada::testing;
using t::cells_of;
using t::click;
using t::frame_of;

namespace {

class UnlocksScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(t::meta_screen_open(platform_));
    game_frames(10);
  }
  void TearDown() override {
    DARK_UI_MODE = false;
    t::started_screen_close();
  }
  // The first `count` collectible ids hold the state in the tier ("discovered": a record in
  // tier 1; a star: a record in the tier with the star).
  static void earn(const char* state, int64_t count, int64_t tier = 1) {
    const Value map = COLLECTIBLES_BY_TIER.at(tier);
    const std::string s = state;
    for (int64_t i = 0; i < count; ++i) {
      const std::string id = string(COLLECTIBLE_IDS.at(i));
      struct_set(
          map, id,
          struct_create(
              {{"id", id}, {"silver_star", s != "discovered"}, {"gold_star", s == "gold_star"}}));
    }
    collectible_count_cache_invalidate(tier);
  }
  // The id of the selected frame of the frame's group, or undefined.
  static Value selected(const Value& id) {
    const Value frame = tl_get_group_selected_frame(id);
    return frame.is_struct_value() ? frame["id"] : Value();
  }
  // Every text the frame and its cells draw, depth first.
  static void texts(const Value& frame_or_id, std::vector<std::string>& out) {
    const Value frame = frame_of(frame_or_id);
    const Value renderers = frame["renderers"];
    for (size_t i = 0; renderers.is_array() && i < array_length(renderers); ++i) {
      const Value r = renderers.at(static_cast<int64_t>(i));
      if (r.is_struct_value() && r["text"].is_string()) out.push_back(r["text"].str());
    }
    const Value cells = cells_of(frame);
    for (size_t i = 0; i < array_length(cells); ++i) texts(cells.at(static_cast<int64_t>(i)), out);
  }
  static std::vector<std::string> texts(const Value& frame_or_id) {
    std::vector<std::string> out;
    texts(frame_or_id, out);
    return out;
  }
  static std::string joined(const Value& frame_or_id) {
    std::string s;
    for (const std::string& x : texts(frame_or_id)) s += x + "|";
    return s;
  }
  // The ids of the frames of the tree whose id starts with the prefix, depth first.
  static void ids_with(const Value& frame_or_id, const std::string& prefix,
                       std::vector<std::string>& out) {
    const Value frame = frame_of(frame_or_id);
    const std::string id = string(frame["id"]);
    if (id.rfind(prefix, 0) == 0) out.push_back(id);
    const Value cells = cells_of(frame);
    for (size_t i = 0; i < array_length(cells); ++i) {
      ids_with(cells.at(static_cast<int64_t>(i)), prefix, out);
    }
  }
  // The right panel's reward box as kinds: P the progress row, H:n the next-unlock header with
  // its text, R:n a reward row with its count.
  static std::vector<std::string> reward_box() {
    std::vector<std::string> out;
    const Value panel = cells_of("unlocks_ui_right");
    if (array_length(panel) != 3) return out;
    const Value box = cells_of(panel.at(2));
    for (size_t i = 0; i < array_length(box); ++i) {
      const Value c = box.at(static_cast<int64_t>(i));
      const std::vector<std::string> words = texts(c);
      if (i == 0) {
        out.push_back("P " + (words.empty() ? std::string() : words.back()));
      } else if (c["name"] == Value("Header Container")) {
        out.push_back("H " + (words.empty() ? std::string() : words[0]));
      } else {
        out.push_back("R " + (words.empty() ? std::string() : words[0]));
      }
    }
    return out;
  }
  OffscreenPlatform platform_;
};

TEST_F(UnlocksScreen, OpensOnTheDiscoveriesWithEveryStepAsABarAndTheNextUnlockCounted) {
  earn("discovered", 37);
  const std::string n = string(Value(collectibles_get_num_ids()));
  unlocks_ui_spawn();
  game_frames(45);
  ASSERT_TRUE(tl_exists("unlocks_ui"));
  EXPECT_EQ(selected("unlock_selector_discovered_1"), Value("unlock_selector_discovered_1"));
  // Four containers, seven bars, in order, each holding its own progress bar.
  std::vector<std::string> bars, inner;
  ids_with("unlocks_ui", "unlock_selector_", bars);
  ids_with("unlocks_ui", "unlocks_bar_", inner);
  EXPECT_EQ(bars, (std::vector<std::string>{
                      "unlock_selector_discovered_1", "unlock_selector_silver_star_1",
                      "unlock_selector_gold_star_1", "unlock_selector_silver_star_2",
                      "unlock_selector_gold_star_2", "unlock_selector_silver_star_3",
                      "unlock_selector_gold_star_3"}));
  EXPECT_EQ(inner[0], "unlocks_bar_discovered_1");
  EXPECT_EQ(inner[3], "unlocks_bar_silver_star_2");
  // The discoveries step: no tier or star icons, how it is earned, 37 of N, the reward at 20
  // reached, 38 more to the one at 75; the share rows follow in table order without a header.
  const Value panel = cells_of("unlocks_ui_right");
  ASSERT_EQ(array_length(panel), 3);
  EXPECT_EQ(array_length(cells_of(panel.at(0))), 3);
  EXPECT_EQ(texts(panel.at(0)), std::vector<std::string>{"Discoveries"});
  EXPECT_EQ(texts(panel.at(1)),
            std::vector<std::string>{"Discover Collectibles by acquiring them during a run!"});
  const std::vector<std::string> expected = {
      "P 37/" + n,
      "R 20",
      "H 38 To Next Unlock",
      "R 75",
      "R " + string(Value(engine::round(0.4 * std::stod(n)))),
      "R " + string(Value(engine::round(0.7 * std::stod(n)))),
      "R " + n};
  EXPECT_EQ(reward_box(), expected);
  EXPECT_TRUE(tl_exists("preview_bar"));
  EXPECT_TRUE(t::started_screen_save("skirmada_unlocks_screen", "unlocks_discoveries.png"));
}

TEST_F(UnlocksScreen, AStarStepShowsItsTierTitleIconsAndHeadersByHowMuchIsUnlocked) {
  struct Case {
    const char* name;
    int64_t earned;  // tier-3 gold stars
    bool header;     // a next-unlock header stands above the first reward
  };
  // 0 earned: the header above the first reward only; all earned: no header.
  const Case cases[] = {{"nothing unlocked", 0, true}, {"everything unlocked", 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    earn("gold_star", std::min<int64_t>(c.earned, array_length(COLLECTIBLE_IDS)), 3);
    unlocks_ui_spawn("gold_star", 3);
    game_frames(30);
    EXPECT_EQ(selected("unlock_selector_gold_star_3"), Value("unlock_selector_gold_star_3"));
    const Value panel = cells_of("unlocks_ui_right");
    ASSERT_EQ(array_length(panel), 3);
    // Filigree, tier icon, star, title, star, tier icon, filigree.
    EXPECT_EQ(array_length(cells_of(panel.at(0))), 7);
    EXPECT_EQ(texts(panel.at(0)), std::vector<std::string>{"Tier 3 Gold Stars"});
    EXPECT_NE(joined(panel.at(1)).find("Round " + string(gold_star_round(3)) + " with"),
              std::string::npos)
        << joined(panel.at(1));
    const std::vector<std::string> box = reward_box();
    ASSERT_EQ(box.size(), c.header ? 7u : 6u);
    int headers = 0;
    for (const std::string& k : box) headers += k[0] == 'H';
    EXPECT_EQ(headers, c.header ? 1 : 0);
    if (c.header) {
      EXPECT_EQ(box[1].substr(0, 2), "H ");
    }
    if (c.earned == 0) {
      EXPECT_TRUE(t::started_screen_save("skirmada_unlocks_screen", "unlocks_tier3_gold.png"));
    }
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

TEST_F(UnlocksScreen, SelectingAnotherBarReplacesTheRightPanelAndReselectingKeepsIt) {
  earn("silver_star", 30, 2);
  unlocks_ui_spawn();
  game_frames(30);
  click("unlock_selector_silver_star_2");
  EXPECT_EQ(selected("unlock_selector_discovered_1"), Value("unlock_selector_silver_star_2"));
  Value panel = cells_of("unlocks_ui_right");
  ASSERT_EQ(array_length(panel), 3);
  EXPECT_EQ(texts(panel.at(0)), std::vector<std::string>{"Tier 2 Silver Stars"});
  ASSERT_FALSE(reward_box().empty());
  EXPECT_EQ(reward_box()[0].substr(0, 5), "P 30/");
  std::vector<std::string> previews;
  ids_with("unlocks_ui_right", "preview_bar", previews);
  EXPECT_EQ(previews.size(), 1u);
  // A click on the bar already selected builds nothing new.
  const Value first = cells_of("unlocks_ui_right").at(0)["id"];
  click("unlock_selector_silver_star_2");
  EXPECT_EQ(cells_of("unlocks_ui_right").at(0)["id"], first);
  // A step without a bar selects nothing and leaves the panel empty.
  popup_tooltips_clear_all();
  game_frames(2);
  for (const Value& tier : {Value(2), Value(4)}) {
    unlocks_ui_spawn(tier == Value(2) ? Value("discovered") : Value("silver_star"), tier);
    game_frames(5);
    EXPECT_EQ(array_length(tl_get_cells("unlocks_ui_right")), 0);
    EXPECT_EQ(selected("unlock_selector_discovered_1"), Value());
    popup_tooltips_clear_all();
    game_frames(2);
  }
}

// A bar is a button although it brings a properties record of its own (its step and tier): a
// click sounds and springs it, and its button state answers.
TEST_F(UnlocksScreen, ABarIsAButtonThatSoundsAndSpringsOnAClick) {
  earn("silver_star", 30, 2);
  unlocks_ui_spawn();
  game_frames(30);
  const Value bar = "unlock_selector_silver_star_2";
  ASSERT_TRUE(tl_exists(bar));
  EXPECT_EQ(tl_frame(bar)->properties["tier"], Value(2));
  EXPECT_EQ(tl_button_is_usable(bar), Value(true));
  ASSERT_TRUE(sonavel_sound_exists("sfx_ui_click"));
  const auto click_started = [&bar] {
    const Value animators = struct_cast<TrellaneVisual>(tl_frame(bar)->visual)->animators;
    for (double i = 0; i < array_length(animators); ++i) {
      const Value a = array_get(animators, i);
      if (a["id"] == Value("click")) return a["start_time"];
    }
    return Value();
  };
  const Value sounded = _sonavel_sound_find("sfx_ui_click")->time_last_played;
  const Value sprang = click_started();
  // Each of the two moved on at the click, from nothing or from an earlier time.
  const auto moved_on = [](const Value& was, const Value& now) {
    return now.is_numeric() && (!was.is_numeric() || real(now) > real(was));
  };
  click(bar);
  EXPECT_TRUE(moved_on(sounded, _sonavel_sound_find("sfx_ui_click")->time_last_played));
  EXPECT_TRUE(moved_on(sprang, click_started()));
  EXPECT_EQ(selected("unlock_selector_discovered_1"), bar);
}

TEST_F(UnlocksScreen, ARewardRowIsDimmedWhileLockedAndInItsStatesColourOnceUnlocked) {
  // The first reward of each state in tier 1, before and after its count is reached.
  for (const char* state : {"discovered", "silver_star", "gold_star"}) {
    SCOPED_TRACE(state);
    Value item;
    const Value list = UNLOCKABLE_ITEMS.at(1);
    for (size_t i = 0; i < array_length(list) && item.is_undefined(); ++i) {
      const Value it = list.at(static_cast<int64_t>(i));
      if (it.get("collectible_state") == Value(state)) item = it;
    }
    ASSERT_TRUE(item.is_struct_value());
    for (const bool dark : {false, true}) {
      DARK_UI_MODE = dark;
      const Value row = _unlock_info_frame(item);
      EXPECT_EQ(row["size"].at(1), Value(140));
      const Value count = row["cells"].at(0);
      const Value name_box = row["cells"].at(1);
      EXPECT_EQ(count["name"], Value("Unlock Number Housing"));
      EXPECT_EQ(count["size"].at(0), Value(300));
      EXPECT_EQ(count["renderers"].at(1)["text"], Value(string(item.get("benchmark"))));
      EXPECT_EQ(count["renderers"].at(1)["color"], Value(dark ? 0x272727 : 0x280D9D));
      EXPECT_EQ(count["renderers"].at(0)["color"], Value(dark ? 0x040404 : 0x00004A));
      EXPECT_EQ(name_box["cells"].at(0)["renderers"].at(0)["alpha"], Value(0.4));
      EXPECT_EQ(name_box["cells"].at(1)["renderers"].at(0)["alpha"], Value(0.4));
      EXPECT_EQ(name_box["cells"].at(1)["renderers"].at(0)["color"], Value(0xD3E9F8));
    }
    DARK_UI_MODE = false;
    const int64_t tier = 1;
    earn(state, std::min<int64_t>(real(item.get("benchmark")), array_length(COLLECTIBLE_IDS)),
         tier);
    ASSERT_TRUE(unlockable_item_is_unlocked(item));
    const Value row = _unlock_info_frame(item);
    EXPECT_EQ(row["cells"].at(0)["renderers"].at(1)["color"],
              Value(collectible_state_get_text_color(state)));
    EXPECT_EQ(row["cells"].at(1)["cells"].at(0)["renderers"].at(0)["alpha"], Value(1));
  }
  EXPECT_EQ(collectible_state_get_text_color("gold_star"), 0x21A0E4);
  EXPECT_EQ(collectible_state_get_text_color("silver_star"), 0xA5AE75);
  EXPECT_EQ(collectible_state_get_text_color("discovered"), 0xD3E9F8);
  // A consumable reward shows the consumable's own icon.
  for (int64_t tier = 1; tier < static_cast<int64_t>(array_length(UNLOCKABLE_ITEMS)); ++tier) {
    const Value list = UNLOCKABLE_ITEMS.at(tier);
    for (size_t i = 0; i < array_length(list); ++i) {
      const Value it = list.at(static_cast<int64_t>(i));
      if (!(it.get("type") == Value("consumable"))) continue;
      EXPECT_EQ(_unlock_info_frame(it)["cells"].at(1)["cells"].at(0)["renderers"].at(0)["sprite"],
                consumable_get_icon(it.get("value")));
    }
  }
}

class UnlockPopup : public UnlocksScreen {
 protected:
  static Value item(int64_t tier, int64_t index) { return UNLOCKABLE_ITEMS.at(tier).at(index); }
  static Value picture() { return cells_of("unlock_popup_tlid").at(2); }
};

TEST_F(UnlockPopup, ExplainsTheRewardInItsStateAndOnlyItsButtonClosesIt) {
  struct Case {
    const char* name;
    Value item;
    std::string reward, explanation;
    double color;
  };
  const Value dice = item(1, 0), custom = item(1, 1), silver = item(1, 5), loaded = item(3, 9);
  const Case cases[] = {
      {"a discovery", custom, unlockable_item_get_name(custom), "For reaching 75 Discoveries!",
       0xD3E9F8},
      {"a silver star", silver, unlockable_item_get_name(silver),
       "For reaching 20 Silver Stars in Tier 1!", 0xA5AE75},
      {"a gold star", loaded, unlockable_item_get_name(loaded),
       "For reaching " + string(loaded.get("benchmark")) + " Gold Stars in Tier 3!", 0x21A0E4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    unlock_popup_spawn(c.item);
    game_frames(40);
    ASSERT_TRUE(tl_exists("unlock_popup_tlid"));
    const std::vector<std::string> words = texts("unlock_popup_tlid");
    ASSERT_EQ(words.size(), 4u);
    EXPECT_EQ(words[0], "Reward Unlocked!");
    EXPECT_EQ(words[1], c.reward);
    EXPECT_EQ(words[2], c.explanation);
    const Value explanation = cells_of("unlock_popup_tlid").at(3);
    EXPECT_EQ(explanation["renderers"].at(1)["color"], Value(c.color));
    EXPECT_EQ(popup_tooltip_destroyable(), Value(false));
    if (c.item == custom) {
      EXPECT_TRUE(t::started_screen_save("skirmada_unlocks_screen", "unlock_popup.png"));
    }
    // A press outside the card leaves it; its button closes it.
    input_inject_mouse_move_gui(0, 5, 5);
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(5);
    ASSERT_TRUE(tl_exists("unlock_popup_tlid"));
    std::vector<std::string> buttons;
    const Value housing = cells_of("unlock_popup_tlid").at(4);
    click(cells_of(housing).at(0)["id"]);
    game_frames(5);
    EXPECT_FALSE(tl_exists("unlock_popup_tlid"));
    EXPECT_FALSE(popup_tooltip_exists());
  }
  // A consumable reward shows the consumable's own icon.
  unlock_popup_spawn(dice);
  game_frames(2);
  EXPECT_EQ(picture()["renderers"].at(2)["sprite"], consumable_get_icon("cons_pocket_dice"));
}

TEST_F(UnlockPopup, TheRunEndScreenOpensItsQueueOnePopupAfterTheOther) {
  run_end_collectibles_ui_spawn(false);
  game_frames(3);
  ASSERT_TRUE(tl_exists("run_end_collectibles_ui"));
  const Value queue = tl_get_frame_properties("run_end_collectibles_ui")["unlocked_items_queue"];
  array_push(queue, item(1, 1), item(1, 5));
  for (const Value& reward : {item(1, 1), item(1, 5)}) {
    ASSERT_TRUE(game_run_until([] { return tl_exists("unlock_popup_tlid"); }, 10));
    game_frames(40);
    EXPECT_EQ(texts("unlock_popup_tlid")[1], unlockable_item_get_name(reward));
    // Closing it lets the screen open the next one on a following step.
    click(cells_of(cells_of("unlock_popup_tlid").at(4)).at(0)["id"]);
  }
  game_frames(30);
  EXPECT_FALSE(popup_tooltip_exists());
  EXPECT_EQ(array_length(queue), 0);
}

TEST_F(UnlockPopup, PicksEachCheerAndMovesTheIconFromItsPlace) {
  random_set_seed(7);
  std::set<std::string> cheers;
  for (int i = 0; i < 40; ++i) {
    unlock_popup_spawn(item(1, 0));
    game_frame();
    cheers.insert(texts("unlock_popup_tlid").back());
    popup_tooltip_destroy_top();
    game_frame();
  }
  EXPECT_EQ(cheers, (std::set<std::string>{"SWEET!", "OOOH YEAH!", "NICE!", "Hmmm... K."}));
  // The icon's motion at the UI clock's t: (10 sin 0.9t, 10 sin 0.7t), rotated 5 sin(0.3t + 10).
  unlock_popup_spawn(item(1, 0));
  game_frame();
  const Value frame = picture();
  const Value sprite = frame["renderers"].at(2);
  for (double t : {0.0, 2.0}) {
    SCOPED_TRACE(t);
    TRELLANEFRAMES->total_seconds = t;
    const Value offset = method_call(sprite["offset"], Args(&frame, 1));
    EXPECT_NEAR(real(offset.at(0)), 10 * std::sin(0.9 * t), 1e-9);
    EXPECT_NEAR(real(offset.at(1)), 10 * std::sin(0.7 * t), 1e-9);
    EXPECT_NEAR(real(method_call(sprite["rotation"], Args(&frame, 1))), 5 * std::sin(0.3 * t + 10),
                1e-9);
  }
  EXPECT_NEAR(5 * std::sin(10.0), -2.72, 0.01);
}

TEST_F(UnlockPopup, TheDarkInterfaceGreysTheCardButKeepsGoldCreamAndTheStateColour) {
  DARK_UI_MODE = true;
  unlock_popup_spawn(item(1, 5));
  game_frames(40);
  const Value root = tl_get_frame("unlock_popup_tlid");
  EXPECT_EQ(root["renderers"].at(0)["main_color"], Value(0x414141));
  EXPECT_EQ(root["renderers"].at(0)["border_color"], Value(0x21A0E4));
  const Value cells = cells_of(root);
  EXPECT_EQ(cells.at(1)["renderers"].at(1)["color"], Value(0xD3E9F8));
  EXPECT_EQ(cells.at(3)["renderers"].at(1)["color"], Value(0xA5AE75));
  EXPECT_TRUE(t::started_screen_save("skirmada_unlocks_screen", "unlock_popup_dark.png"));
}

}  // namespace
