// The run summary from the real start-up, in the ranch: the top-right button comes with the
// first posted flyer, turns cream under the pointer and opens the popup with the round, the
// relics filed by group and pool, the food eaten and the in-run audio button, which opens the
// audio settings; saved as a PNG.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "src/items/food/food.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_offers.h"
#include "src/ranch/flyers.h"
#include "src/ranch/visitor_portraits.h"
#include "src/screens/run_summary.h"
#include "src/startup/init_qlory.h"
#include "src/text/languages.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui_kit/tooltips.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class RunSummary : public RanchScreen {
 protected:
  // Walks the frame and its cells, depth first in cell order.
  static void walk(const Value& id, const std::function<void(const Value&)>& visit) {
    if (!tl_exists(id)) return;
    visit(tl_get_frame(id));
    const Value cells = tl_get_cells(id);
    for (size_t i = 0; i < array_length(cells); ++i) walk(cells.at(i)["id"], visit);
  }
  static std::vector<std::string> texts_under(const Value& id) {
    std::vector<std::string> out;
    walk(id, [&](const Value& f) {
      const Value r = f["renderers"];
      for (size_t i = 0; i < array_length(r); ++i) {
        if (r.at(i)["text"].is_string()) out.push_back(r.at(i)["text"].str());
      }
    });
    return out;
  }
  // The relic ids of the relic frames below the frame, in tree order.
  static std::vector<std::string> relics_under(const Value& id) {
    std::vector<std::string> out;
    walk(id, [&](const Value& f) {
      const Value v = f["properties"]["variables"];
      if (v.is_struct_value() && v["relic_id"].is_string()) out.push_back(v["relic_id"].str());
    });
    return out;
  }
  static bool contains(const std::vector<std::string>& v, const std::string& s) {
    for (const auto& x : v) {
      if (x == s) return true;
    }
    return false;
  }
  // The first relic of the registry that the test holds.
  static std::string first_relic(const std::function<bool(const Value&)>& test) {
    for (size_t i = 0; i < array_length(RELIC_IDS); ++i) {
      if (test(RELIC_IDS.at(i))) return RELIC_IDS.at(i).str();
    }
    return "";
  }
  // Every family's flyers posted and a meal eaten: more sections than the screen is tall.
  static void post_every_flyer_and_eat() {
    FLYERS_POSTED = array_create(0);
    for (size_t i = 0; i < array_length(RELIC_GROUP_IDS); ++i) {
      const Value g = relic_group_get(RELIC_GROUP_IDS.at(i));
      if (g["type"] != Value(RELIC_GROUP_FAMILY)) continue;
      for (size_t k = 0; k < array_length(g["children"]); ++k) {
        array_push(FLYERS_POSTED, g["children"].at(static_cast<int64_t>(k)));
      }
    }
    food_consume(Value(struct_new<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0))), "basic");
  }
  static const TrellaneBox& canvas(const std::string& id) {
    return box(tl_frame(Value(id))->canvas);
  }
  // Notches of player 0's mouse wheel over the frame's centre (negative: down the page), then
  // time for the scroller to come to rest.
  static void wheel_over(const std::string& id, int notches) {
    input_inject_mouse_move_gui(0, real(edge(id).xcenter), real(edge(id).ycenter));
    game_frames(2);
    for (int i = 0; i < std::abs(notches); ++i) {
      input_inject_mouse_wheel(notches < 0 ? -1 : 1);
      game_frame();
    }
    game_frames(40);
  }
  static bool hidden(const Value& id) { return static_cast<bool>(relic_get(id)["hidden"]); }
  static bool promoter(const Value& id) { return static_cast<bool>(relic_get(id)["promoter"]); }
};

TEST_F(RunSummary, TheButtonComesWithTheFirstFlyerAndOpensThePopupWithTheAudioButton) {
  enter_ranch(7, false);
  FLYERS_POSTED = array_create(0);
  tl_event_emit("resolution_change");
  game_frames(2);
  EXPECT_FALSE(tl_exists("relic_summary_button"));

  array_push(FLYERS_POSTED, Value("basic"));
  tl_event_emit("resolution_change");
  game_frames(2);
  ASSERT_TRUE(tl_exists("relic_summary_button"));
  // The last cell of the top-right frame, after the cash tracker.
  EXPECT_EQ(cell_id(Value(cell_id("topright_gameplay_frame", 0)), -1), "relic_summary_button");

  // The icon under the pointer turns from gold to cream.
  const TrellaneBox& b = edge("relic_summary_button");
  input_inject_mouse_move_gui(0, 10, 10);
  game_frames(3);
  const uint32_t idle = gui_pixel(real(b.xcenter), real(b.ycenter));
  input_inject_mouse_move_gui(0, real(b.xcenter), real(b.ycenter));
  game_frames(3);
  const uint32_t hovered = gui_pixel(real(b.xcenter), real(b.ycenter));
  EXPECT_NE(idle, hovered);
  EXPECT_GT(hovered & 0xFF0000, idle & 0xFF0000) << std::hex << idle << " " << hovered;

  click("relic_summary_button");
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  EXPECT_TRUE(audio_is_playing(asset_get_index("sfx_ui_click")));
  const std::vector<std::string> texts = texts_under("run_summary_ui");
  EXPECT_TRUE(contains(texts, "Run Summary"));
  EXPECT_TRUE(contains(texts, "Round 7"));
  EXPECT_TRUE(tl_exists("run_summary_center"));
  EXPECT_TRUE(tl_exists("run_summary_universal"));
  EXPECT_TRUE(tl_exists("run_summary_zuvov"));
  game_frames(5);
  ASSERT_TRUE(started_screen_save("skirmada_run_summary", "run_summary.png"));

  // The audio button sits at the popup's top-right corner and opens the audio settings.
  const Value attachments = tl_get_children("run_summary_ui");
  std::string audio;
  for (size_t i = 0; i < array_length(attachments); ++i) {
    const Value r = attachments.at(i)["renderers"];
    for (size_t j = 0; j < array_length(r); ++j) {
      if (r.at(j)["sprite"] == asset_get_index("sp_ui_audio_settings")) {
        audio = attachments.at(i)["id"].str();
      }
    }
  }
  ASSERT_FALSE(audio.empty());
  // In the top-right corner, inside the popup's padding of 50.
  EXPECT_NEAR(real(edge(audio).right), real(edge("run_summary_ui").right) - 50, 1);
  EXPECT_NEAR(real(edge(audio).top), real(edge("run_summary_ui").top) + 50, 1);
  game_frames(10);
  click(audio);
  ASSERT_TRUE(tl_exists("audio_settings_ui"));
  ASSERT_TRUE(started_screen_save("skirmada_run_summary", "run_summary_audio.png"));
}

TEST_F(RunSummary, EachRelicIsFiledByItsGroupAndPoolAndTheFoodFollows) {
  enter_ranch(7, false);
  // A flyer of the first family that has relics of its own brings that family into the pool.
  std::string family;
  for (size_t i = 0; i < array_length(RELIC_GROUP_IDS) && family.empty(); ++i) {
    const Value g = relic_group_get(RELIC_GROUP_IDS.at(i));
    if (g["type"] == Value(RELIC_GROUP_FAMILY) && array_length(g["relic_ids"]) > 0 &&
        array_length(g["children"]) > 0) {
      family = g["id"].str();
      array_push(FLYERS_POSTED, g["children"].at(0));
    }
  }
  ASSERT_FALSE(family.empty());
  const std::string secret = first_relic([](const Value& id) { return hidden(id); });
  const std::string prize = first_relic([](const Value& id) { return promoter(id); });
  const std::string stray = first_relic(
      [](const Value& id) { return !hidden(id) && !promoter(id) && !relic_is_in_run_pool(id); });
  ASSERT_FALSE(prize.empty());
  ASSERT_FALSE(stray.empty());
  // The universal relics of the pool; owning the fourth lists it before the first.
  std::vector<std::string> universal;
  const Value group = relic_group_get("universal");
  for (size_t i = 0; i < array_length(group["relic_ids"]); ++i) {
    const Value id = group["relic_ids"].at(i);
    if (!hidden(id) && relic_is_in_run_pool(id)) universal.push_back(id.str());
  }
  ASSERT_GE(universal.size(), 4u);
  for (const std::string& id : {prize, stray, universal[3]}) relic_acquire(Value(id));
  std::vector<std::string> expected;
  for (int pass = 0; pass < 2; ++pass) {
    for (const std::string& id : universal) {
      if (relic_owned(Value(id)) == (pass == 0)) expected.push_back(id);
    }
  }
  if (!secret.empty()) relic_acquire(Value(secret));
  food_consume(Value(struct_new<Food>(FOOD_TYPE_IDS.at(0), FOOD_SECONDARY_STATS.at(0))), "basic");

  run_summary_spawn();
  game_frames(3);
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  if (!secret.empty()) {
    EXPECT_FALSE(contains(relics_under("run_summary_ui"), secret));
  }

  // The centre column: the universal section's holder, the promoter row, the other row, food.
  const Value center = tl_get_cells("run_summary_center");
  ASSERT_EQ(array_length(center), 4u);
  EXPECT_EQ(center.at(0)["id"], Value("run_summary_universal"));
  EXPECT_EQ(relics_under(center.at(1)["id"]), std::vector<std::string>{prize});
  EXPECT_EQ(relics_under(center.at(2)["id"]), std::vector<std::string>{stray});
  // One relic: the portrait stands before it; the smuggler's behind the stray one.
  const Value stray_inner = tl_get_cells(center.at(2)["id"]).at(0);
  const Value portrait = tl_get_cells(stray_inner["id"]).at(0);
  EXPECT_EQ(portrait["renderers"].at(0)["sprite"], ranch_smuggler_portrait());
  const Value food_inner = tl_get_cells(center.at(3)["id"]).at(0);
  EXPECT_EQ(array_length(tl_get_cells(food_inner["id"])), 2u);  // portrait and the meal

  // The universal section: rows of at most three, the owned relic first.
  ASSERT_TRUE(tl_exists("relic_summary_group_universal"));
  const std::vector<std::string> listed = relics_under("relic_summary_group_universal");
  EXPECT_EQ(listed, expected);
  EXPECT_LT(std::find(listed.begin(), listed.end(), universal[3]) - listed.begin(),
            std::find(listed.begin(), listed.end(), universal[0]) - listed.begin());
  EXPECT_FALSE(contains(listed, stray));
  const Value rows = tl_get_cells("universal_relics_container");
  EXPECT_EQ(array_length(rows), (universal.size() + 2) / 3);
  for (size_t i = 0; i < array_length(rows); ++i) {
    EXPECT_LE(array_length(tl_get_cells(rows.at(i)["id"])), 3u);
    EXPECT_EQ(rows.at(i)["id"], Value("universal_relics_row_" + std::to_string(i * 3)));
  }

  // The dude sections: one per family, each a family group, its own block first.
  const Value sections = tl_get_cells("run_summary_zuvov");
  ASSERT_TRUE(tl_exists(Value("relic_summary_group_" + family)));
  std::set<std::string> seen;
  for (size_t i = 0; i < array_length(sections); ++i) {
    const std::string id = sections.at(i)["id"].str();
    ASSERT_EQ(id.rfind("relic_summary_group_", 0), 0u) << id;
    const std::string group_id = id.substr(std::string("relic_summary_group_").size());
    EXPECT_TRUE(seen.insert(group_id).second) << group_id;
    EXPECT_EQ(relic_group_get(Value(group_id))["type"], Value(RELIC_GROUP_FAMILY)) << group_id;
    const Value blocks = tl_get_cells(Value(group_id + "_container"));
    ASSERT_GT(array_length(blocks), 0u);
    EXPECT_EQ(blocks.at(0)["id"], Value(group_id + "_relics_container"));
  }
  game_frames(20);
  ASSERT_TRUE(started_screen_save("skirmada_run_summary", "run_summary_filled.png"));

  // A press outside, later than 0.2 s, closes it; the next opening builds it anew.
  game_frames(10);
  input_inject_mouse_move_gui(0, 5, 5);
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(3);
  EXPECT_FALSE(tl_exists("run_summary_ui"));
  EXPECT_FALSE(tl_exists("relic_summary_group_universal"));
}

TEST_F(RunSummary, ALateRunsSummaryStaysOnTheScreenAndScrollsToItsLastSection) {
  enter_ranch(30, false);
  post_every_flyer_and_eat();
  run_summary_spawn();
  game_frames(20);
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  const Value sections = tl_get_cells("run_summary_zuvov");
  ASSERT_GE(array_length(sections), 4u);
  const std::string last =
      sections.at(static_cast<int64_t>(array_length(sections) - 1))["id"].str();
  const TrellaneBox& popup = edge("run_summary_ui");
  EXPECT_GE(real(popup.top), 0);
  EXPECT_LE(real(popup.bottom), GUIHEIGHT);
  ASSERT_TRUE(started_screen_save("skirmada_run_summary", "run_summary_late.png"));
  // The wheel over the body scrolls the sections up until the last one ends inside the popup.
  const TrellaneBox& body = edge(cell_id("run_summary_ui", 1));
  input_inject_mouse_move_gui(0, real(body.xcenter), real(body.ycenter));
  game_frames(2);
  for (int i = 0; i < 25; ++i) {
    input_inject_mouse_wheel(-1);
    game_frames(2);
  }
  game_frames(40);
  EXPECT_LE(real(edge(last).bottom), real(body.bottom) + 1);
  EXPECT_GE(real(edge(last).bottom), real(body.bottom) - 60);
  EXPECT_LT(real(edge("run_summary_zuvov").top), real(body.top));
  EXPECT_TRUE(tl_exists("run_summary_ui"));  // scrolling is no press outside
  ASSERT_TRUE(started_screen_save("skirmada_run_summary", "run_summary_late_scrolled.png"));
}

// Whatever lays the popup out again once the player has scrolled it to its end (the pointer
// resting on a relic, a new language, a new screen aspect that centres the popup anew, the
// popup's own layout) leaves the body where the wheel put it: the last section still ends at the
// foot of the visible body, where the scroller's offset says the body stands, and the wheel brings
// the round and cash panel back to the head.
TEST_F(RunSummary, AScrolledSummaryKeepsItsLastSectionInViewWheneverItIsLaidOutAgain) {
  enter_ranch(30, false);
  post_every_flyer_and_eat();
  run_summary_spawn();
  game_frames(20);
  ASSERT_TRUE(tl_exists("run_summary_ui"));
  const std::string view = cell_id("run_summary_ui", 1);
  const std::string last = cell_id("run_summary_zuvov", -1);
  std::string cash;
  walk(Value(view), [&](const Value& f) {
    if (f["name"] == Value("Cash Summary")) cash = f["id"].str();
  });
  ASSERT_FALSE(cash.empty());
  // The last section's first relic row: the family's icon, then its relics.
  const std::string last_row = cell_id(Value(cell_id(Value(cell_id(Value(last), 0)), 0)), 0);
  const std::string last_relic = cell_id(Value(last_row), -1);
  ASSERT_FALSE(last_relic.empty());
  const Value german = 1;  // a language of the regular font set
  const bool german_enabled = language_is_enabled(german);

  struct Case {
    const char* what;
    std::function<void()> lay_out;
  };
  const std::vector<Case> cases = {
      {"the pointer rests on a relic of the last section",
       [&] {
         input_inject_mouse_move_gui(0, real(edge(last_relic).xcenter),
                                     real(edge(last_relic).ycenter));
         game_frames(10);
       }},
      {"the language changes and changes back",
       [&] {
         language_set_enabled(german, true);
         loctext_set_current_language(german);
         game_frames(5);
         loctext_set_current_language(LANGUAGE_ENGLISH);
         language_set_enabled(german, german_enabled);
         game_frames(5);
       }},
      {"the screen's aspect changes and changes back",
       [] {
         SCREEN_ASPECT = 1;  // 4:3, a taller screen
         resolution_set();
         game_frames(5);
         SCREEN_ASPECT = 0;
         resolution_set();
         game_frames(5);
       }},
      {"the popup is laid out again",
       [] {
         tl_update("run_summary_ui");
         game_frames(2);
       }},
  };
  wheel_over(view, -40);
  const double end_offset = tl_scroller_get_offset(Value(view), 1);
  ASSERT_LT(end_offset, -real(canvas(view).height));  // more than a screen below
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.lay_out();
    ASSERT_TRUE(tl_exists("run_summary_ui"));
    // The scroller stays at the end, and the body stands where its offset puts it, the last
    // section at the foot of the visible body.
    EXPECT_NEAR(tl_scroller_get_offset(Value(view), 1), end_offset, 1);
    EXPECT_NEAR(real(edge("run_summary_zuvov").top), real(canvas(view).top) + end_offset, 1);
    EXPECT_LE(real(edge(last).bottom), real(canvas(view).bottom) + 1);
    EXPECT_GE(real(edge(last).bottom), real(canvas(view).bottom) - 60);
    EXPECT_GT(real(edge(last).top), real(canvas(view).top));
  }
  ASSERT_TRUE(started_screen_save("skirmada_run_summary", "run_summary_laid_out_scrolled.png"));
  // Back up the page: the round and cash panel at the head of the body again.
  wheel_over(view, 40);
  EXPECT_NEAR(tl_scroller_get_offset(Value(view), 1), 0, 1);
  EXPECT_NEAR(real(edge(cash).top), real(canvas(view).top), 1);
}

}  // namespace
