// The flyer chooser after the program's real start-up, headless, drawn offscreen: the victory
// chain opens it on a flyer round on the first rolled offer, a reroll shows the next one, the
// rolled chain runs out into fresh rolls, a card's "POST FLYER" button pressed with the mouse
// posts that card's dude type once and moves the chain on, and an offer with nothing to post
// moves the chain on at once. The opened chooser is saved as a PNG.

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/sprite.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/log/tracelet.h"
#include "src/core/log/tracelet_tag.h"
#include "src/graphics/resolution.h"
#include "src/ranch/flyers.h"
#include "src/run/game_modes.h"
#include "src/screens/button_select_flyer.h"
#include "src/screens/flyer_card.h"
#include "src/screens/flyer_chooser.h"
#include "src/screens/round_end_screens.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/text/skd_loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/stat_template.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ui/started_screen.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Ids = std::vector<std::string>;

class FlyerChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(started_screen_open(platform_));
    // The game's own sizing, a GUI of the safe area's 3840 x 2160 drawn onto the 1280 x 720
    // window, so that the chooser is laid out as players see it.
    exact_screen_end();
    resolution_set();
    random_set_seed(11);
    WEEK = 1;  // a flyer round
    GAME_MODE = "classic";
    FLYERS_POSTED = array_create(0);
    VICTORY_UI_TLID_CURRENT = "";
    // Six test dude types in three families, and a chain of offers of two, each rolled
    // against the one before it.
    const char* families[] = {"fam_red", "fam_green", "fam_blue"};
    for (int i = 0; i < 6; ++i) {
      const std::string id = "flyer_test_" + std::to_string(i);
      struct_remove(STAT_TEMPLATES, id);
      struct_new<DudeType>(Value(id), Value(id),
                           struct_create({{"hpmax", 40}, {"tags", array_of({families[i % 3]})}}));
      // Drawn with the regular dude's body, the one body every start-up has.
      dude_type_get(id).set("sprite", dude_regular_body_sprite());
      types.push_back(id);
    }
    const Value offers = array_create(0);
    for (int k = 0; k < 20; ++k) {
      array_push(offers, ids({types[(2 * k) % 6], types[(2 * k + 1) % 6]}));
    }
    ROUND_END_REWARDS = struct_create({{"flyers", offers}});
  }
  void TearDown() override {
    ROUND_END_REWARDS = struct_create();
    FLYERS_POSTED = array_create(0);
    started_screen_close();
    STAT_TEMPLATES = struct_create();
    DUDE_TYPES = struct_create();
    DUDE_TYPE_IDS = array_create(0);
    gc_collect();
  }
  // A won battle's victory screen, claimed: the chain moves on to its flyer step.
  static void claim_victory() {
    victory_ui_spawn();
    victory_ui_advance();
  }
  static Value ids(const Ids& list) {
    const Value a = array_create(0);
    for (const std::string& s : list) array_push(a, s);
    return a;
  }
  // The dude types of the cards shown, in row order.
  static Ids shown() {
    Ids out;
    const Value cards = tl_get_cells("flyers_main_row");
    for (const Value& card : array_items(cards)) {
      out.push_back(engine::string(card.get("properties").get("dude_type_id")));
    }
    return out;
  }
  static Ids posted() {
    Ids out;
    for (const Value& id : array_items(FLYERS_POSTED)) out.push_back(engine::string(id));
    return out;
  }
  static double reroll_number() {
    return tl_get_frame_properties("flyer_chooser_ui").get("reroll_number").number();
  }
  Ids offer(int k) const { return {types[(2 * k) % 6], types[(2 * k + 1) % 6]}; }
  // The "Flyer Button" inside the k-th button container.
  static Value button(int k) {
    const Value container = tl_get_cells("flyers_buttons_row").at(k);
    return tl_get_cells(container.get("id")).at(0);
  }
  OffscreenPlatform platform_;
  Ids types;
};

TEST_F(FlyerChooser, TheFourTextsAreRegisteredInEnglish) {
  const std::pair<const char*, const char*> texts[] = {
      {"flyer_header", "WE NEED MORE ZUVOV!"},
      {"flyer_instruction", "Post a Flyer to attract a new type of Dude to the Ranch!"},
      {"flyer_wanted", "WANTED"},
      {"flyer_button_post", "POST FLYER"}};
  for (const auto& [key, english] : texts) EXPECT_EQ(loctext(key), english) << key;
}

TEST_F(FlyerChooser, VictoryOpensOfferZeroRerollsShowTheNextAndAPressPostsOnce) {
  claim_victory();
  ASSERT_TRUE(tl_exists("flyer_chooser_ui"));
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("flyer_chooser_ui"));
  EXPECT_EQ(reroll_number(), 1);
  EXPECT_EQ(shown(), offer(0));
  ASSERT_EQ(array_length(tl_get_cells("flyers_buttons_row")), 2);
  EXPECT_EQ(display_get_gui_width(), 3840);
  game_frames(60);  // the opening bounce settles
  EXPECT_TRUE(started_screen_save("skirmada_flyer_chooser", "flyer_chooser.png"));
  {
    // Where the screen has room, the panel keeps its own padding (80 across, 60 down) and its
    // 40 between the header, the cards and the buttons.
    const TrellaneBox& panel = box(tl_frame("flyer_chooser_ui")->edge);
    const Value cells = tl_get_cells("flyer_chooser_ui");
    ASSERT_EQ(array_length(cells), 3);
    const TrellaneBox& header = box(tl_frame(cells.at(0).get("id"))->edge);
    const TrellaneBox& cards = box(tl_frame(cells.at(1).get("id"))->edge);
    const TrellaneBox& buttons = box(tl_frame(cells.at(2).get("id"))->edge);
    EXPECT_NEAR(num(header.top) - num(panel.top), 60, 0.5);
    EXPECT_NEAR(num(panel.bottom) - num(buttons.bottom), 60, 0.5);
    EXPECT_NEAR(num(cards.top) - num(header.bottom), 40, 0.5);
    EXPECT_NEAR(num(buttons.top) - num(cards.bottom), 40, 0.5);
  }

  tl_event_emit("flyers_reroll");
  EXPECT_EQ(reroll_number(), 2);
  EXPECT_EQ(shown(), offer(1));
  tl_event_emit("flyers_reroll");
  EXPECT_EQ(reroll_number(), 3);
  EXPECT_EQ(shown(), offer(2));
  // Each button carries the dude type of the card above it.
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(engine::string(button(k).get("properties").get("variables").get("dude_type_id")),
              offer(2)[k]);
  }

  // The player presses the second card's button.
  game_frames(30);
  const TrellaneBox& edge = box(tl_frame(button(1).get("id"))->edge);
  input_inject_mouse_move_gui(0, num(edge.xcenter), num(edge.ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(20);
  EXPECT_EQ(posted(), Ids({offer(2)[1]}));
  EXPECT_FALSE(tl_exists("flyer_chooser_ui"));
  // The chain moved on to the flyer's answer, the recruits.
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("victory_recruitment_ui"));
  EXPECT_TRUE(tl_exists("victory_recruitment_ui"));
}

TEST_F(FlyerChooser, PostingATypeAlreadyPostedKeepsOneEntryAndStillAdvances) {
  claim_victory();
  FLYERS_POSTED = ids({offer(0)[0]});
  const double calls = VICTORY_UI_ADVANCE_CALLS.number();
  button_select_flyer_post(button(0));
  EXPECT_EQ(posted(), Ids({offer(0)[0]}));
  EXPECT_GT(VICTORY_UI_ADVANCE_CALLS.number(), calls);
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("victory_recruitment_ui"));  // the chain ran on
  EXPECT_FALSE(tl_exists("flyer_chooser_ui"));
}

TEST_F(FlyerChooser, PastTheRolledOffersEachShowingIsAFreshRoll) {
  claim_victory();
  for (int k = 1; k < 20; ++k) tl_event_emit("flyers_reroll");
  EXPECT_EQ(shown(), offer(19));
  EXPECT_EQ(reroll_number(), 20);
  // Offer 20 is not rolled: the cards come from a fresh offer, drawn first from the generator.
  random_set_seed(3);
  const Value fresh = flyers_get_dude_type_ids();
  random_set_seed(3);
  Value cards;
  {
    // Each composition says so on the console, before it reads the offers.
    DebugCapture capture;
    cards = _flyer_cells(20);
    ASSERT_FALSE(capture.lines.empty());
    EXPECT_EQ(echo_message(capture.lines.front()), "Composing flyer cells ");
    int compositions = 0;
    for (const std::string& line : capture.lines) {
      compositions += echo_message(line) == "Composing flyer cells " ? 1 : 0;
    }
    EXPECT_EQ(compositions, 1);
  }
  ASSERT_EQ(array_length(cards), array_length(fresh));
  for (int64_t i = 0; i < array_length(cards); ++i) {
    EXPECT_EQ(cards.at(i).get("properties").get("dude_type_id"), fresh.at(i));
  }
  // Without rolled offers every showing is a fresh roll too.
  ROUND_END_REWARDS = struct_create();
  random_set_seed(3);
  EXPECT_EQ(array_length(_flyer_cells(0)), array_length(fresh));
}

TEST_F(FlyerChooser, AnEmptyOfferMovesTheChainOnAtOnceAndIsLogged) {
  struct Case {
    const char* name;
    Ids first_offer;
  };
  const Case cases[] = {{"empty", {}}, {"only types this build lacks", {"no_such_dude_type"}}};
  // The chain's end moves the run on to the next round and empties the round's rewards.
  const Value rewards = ROUND_END_REWARDS;
  for (const Case& c : cases) {
    ROUND_END_REWARDS = rewards;
    array_set(ROUND_END_REWARDS.get("flyers"), 0, ids(c.first_offer));
    WEEK = 1;  // a flyer round again: each won battle enters the next round
    claim_victory();
    EXPECT_FALSE(tl_exists("flyer_chooser_ui")) << c.name;
    // The chain moved on at once, to the recruits.
    EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("victory_recruitment_ui")) << c.name;
    EXPECT_TRUE(posted().empty()) << c.name;
  }
  const Value lines = tracelet_tag_get("flyers").lines;
  ASSERT_GE(array_length(lines), 2);
}

TEST_F(FlyerChooser, SavedOffersSkipDudeTypesThisBuildLacks) {
  array_set(ROUND_END_REWARDS.get("flyers"), 0, ids({"no_such_dude_type", types[4]}));
  claim_victory();
  EXPECT_EQ(shown(), Ids({types[4]}));
  EXPECT_EQ(array_length(tl_get_cells("flyers_buttons_row")), 1);
}

TEST_F(FlyerChooser, ARoundWithoutAFlyerPassesTheStep) {
  WEEK = 4;  // neither a flyer nor a free relic
  claim_victory();
  EXPECT_FALSE(tl_exists("flyer_chooser_ui"));
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("victory_recruitment_ui"));
  EXPECT_EQ(WEEK, Value(4));
}

TEST_F(FlyerChooser, PostersFaceAndBobFromTheEngineGeneratorInBuildOrder) {
  // Each poster draws its facing, then its bob offset, from the engine's generator as it is
  // built: the same seed gives the same posters, in the same order.
  const auto renderer = [](const Value& poster) {
    return poster.get("cells").at(2).get("renderers").at(0);
  };
  random_set_seed(21);
  const double facing = irandom(1) == 0 ? -1 : 1;
  const double offset = random(20);
  random_set_seed(21);
  const Value first = renderer(flyer_dude_visual_frame(types[0]));
  const Value second = renderer(flyer_dude_visual_frame(types[0]));
  EXPECT_EQ(first.get("dude_xscale").number(), facing);
  EXPECT_DOUBLE_EQ(first.get("timer_offset").number(), offset);
  EXPECT_GE(second.get("timer_offset").number(), 0);
  EXPECT_LT(second.get("timer_offset").number(), 20);
  EXPECT_NE(first.get("timer_offset").number(), second.get("timer_offset").number());
}

TEST_F(FlyerChooser, DarkModeChangesTheInkAndPanelButNotTheGold) {
  struct Case {
    bool dark;
    double ink, panel;
  };
  for (const Case& c :
       {Case{false, FLYER_INK, FLYER_PANEL}, Case{true, FLYER_INK_DARK, FLYER_PANEL_DARK}}) {
    DARK_UI_MODE = c.dark;
    const Value card = flyer_dude_frame(types[0]);
    const Value poster = card.get("cells").at(0);
    const Value wanted = poster.get("cells").at(0).get("renderers").at(0);
    const Value stats = card.get("cells").at(1).get("renderers").at(0);
    EXPECT_EQ(wanted.get("color").number(), c.ink) << c.dark;
    // Both are bordered backgrounds: the fill is their main colour.
    EXPECT_EQ(stats.get("main_color").number(), c.panel) << c.dark;
    EXPECT_EQ(poster.get("renderers").at(0).get("main_color").number(), FLYER_GOLD) << c.dark;
  }
  DARK_UI_MODE = false;
}

TEST_F(FlyerChooser, ThePosterLaysItsPaperGrainOverTheGoldUpToItsBorder) {
  claim_victory();
  const Value card = tl_get_cells("flyers_main_row").at(0);
  const Value poster = tl_get_cells(card.get("id")).at(0);
  EXPECT_EQ(poster.get("name"), Value("Flyer Visual"));
  const Value renderers = poster.get("renderers");
  ASSERT_EQ(array_length(renderers), 2);
  EXPECT_EQ(renderers.at(0).get("main_color").number(), FLYER_GOLD);
  const Value paper = renderers.at(1);
  EXPECT_EQ(paper.get("sprite"), asset_get_index("sp_flyer_paper"));
  EXPECT_EQ(paper.get("style"), Value("stretch"));
  EXPECT_EQ(paper.get("box"), Value("edge"));
  // The grain lets the gold through: the middle of the paper is mostly clear.
  SDL_Surface* px = engine::detail::sprite_placeholder_pixels(paper.get("sprite").integer(), 0);
  ASSERT_NE(px, nullptr);
  const uint32_t middle =
      static_cast<uint32_t*>(px->pixels)[(px->h / 2) * (px->pitch / 4) + px->w / 2];
  EXPECT_LT(middle >> 24, 128u);
  SDL_FreeSurface(px);
}

TEST_F(FlyerChooser, TheHeaderFollowsALanguageChangeAndNoDiceMeansNoRerollButton) {
  claim_victory();
  const Value header = tl_get_cells(tl_get_cells("flyer_chooser_ui").at(0).get("id")).at(0);
  EXPECT_EQ(header.get("renderers").at(0).get("text"), Value("WE NEED MORE ZUVOV!"));
  skd_loctext_setup("flyer_header", "NEUE ZUVOV GESUCHT!");
  tl_event_emit("language_change");
  EXPECT_EQ(header.get("renderers").at(0).get("text"), Value("NEUE ZUVOV GESUCHT!"));
  init_flyer_loctext();

  // Without scoreboard data and without a Pocket Dice the one attachment is the empty reroll
  // frame.
  const Value cells = tl_get_cells("flyer_chooser_ui");
  std::vector<Value> attachments;
  const Value children = tl_get_children("flyer_chooser_ui");
  for (const Value& child : array_items(children)) {
    if (!array_contains(cells, child)) attachments.push_back(child);
  }
  ASSERT_EQ(attachments.size(), 1u);
  EXPECT_EQ(array_length(tl_get_cells(attachments[0].get("id"))), 0);
}

}  // namespace
