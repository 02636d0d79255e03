// The Promoter's offer popup from the program's real start-up, headless, at the ranch: opened by
// the ranch on his round with the underground match built once, kept through a dismissal and
// the run save; its layout, its panels rebuilt on a language change, and the opponents of the
// match, fewest first, with their counts and names. The three offer popups (the Promoter's, the
// trainer's and the food dude's) in both colour schemes, with and without popup animations.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/battle/animal_type.h"
#include "src/battle/matchup.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/flyers.h"
#include "src/ranch/food_dude.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/run_load.h"
#include "src/run/save_progress.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/dude.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ranch/visitor_popup_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;
using namespace skirmada::testing::visitor_frames;

namespace {

class PromoterOffer : public RanchScreen {
 protected:
  static void at_ranch(double round) {
    enter_ranch(round, false);
    zuvov_clear();
    dude_generate("basic");
  }
  static void reopen_ranch() {
    RANCH_POPUP_SHOWING = true;
    ranch_ui_despawn();
    ranch_ui_spawn();
    game_frames(60);
  }
  static std::string right_panel() { return cell_id(Value(cell_id("promoter_ui", -1)), -1); }
  // The counts shown by the opponents' cells, left to right.
  static std::vector<std::string> counts_of(const Value& row) {
    std::vector<std::string> out;
    for (const Value& cell : array_items(row["cells"])) {
      const Value number = cell["cells"].at(1)["cells"].at(0);
      out.push_back(string(number["cells"].at(1)["renderers"].at(1)["text"]));
    }
    return out;
  }
};

TEST_F(PromoterOffer, OnHisRoundTheRanchOpensTheOfferWithOneMatchKeptThroughDismissAndSave) {
  at_ranch(22);
  reopen_ranch();
  ASSERT_TRUE(tl_exists("promoter_ui"));
  EXPECT_FALSE(fight_button_usable(false));
  const Value m = PROMOTER_MATCHUP;
  ASSERT_TRUE(m.is_struct_value());
  EXPECT_EQ(m["week"], Value(31));
  EXPECT_EQ(m["challenge"], Value(true));
  EXPECT_EQ(m["promoter"], Value(true));
  // The layout: two shop sections and the gaps wide, the body 0.48 of the safe height + 50.
  const Value root = tl_get_frame("promoter_ui");
  EXPECT_EQ(root["size"].at(0), Value(2320));
  const std::string body = cell_id("promoter_ui", -1);
  EXPECT_NEAR(real(box(tl_frame(Value(body))->edge).height),
              real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50, 1);
  const std::vector<std::string> right = cells_of(right_panel());
  ASSERT_EQ(right.size(), 4u);
  EXPECT_EQ(tl_get_frame(Value(right[0]))["name"], Value("Intro"));
  EXPECT_EQ(tl_get_frame(Value(right[3]))["name"], Value("Promoter Accept Button"));
  EXPECT_EQ(array_length(tl_get_cells(Value(right[1]))),
            struct_get_names_list(m["enemies"]).size());
  // Dismissed and summoned again: the same match.
  tl_destroy("promoter_ui");
  promoter_spawn();
  EXPECT_TRUE(PROMOTER_MATCHUP.same(m));
  // Through the run save: the same opponents.
  const Value enemies = m["enemies"];
  save_progress();
  PROMOTER_MATCHUP = undefined;
  load_progress();
  ASSERT_TRUE(PROMOTER_MATCHUP.is_struct_value());
  for (const std::string& id : struct_get_names_list(enemies)) {
    EXPECT_EQ(struct_get(PROMOTER_MATCHUP["enemies"], id), struct_get(enemies, id)) << id;
  }
}

TEST_F(PromoterOffer, OffHisRoundsOrOnceTheVisitIsOverNothingOpens) {
  for (double round : {21.0, 23.0, 42.0, 61.0}) {
    at_ranch(round);
    promoter_spawn();
    EXPECT_FALSE(tl_exists("promoter_ui")) << round;
    EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined()) << round;
  }
  at_ranch(62);
  PROMOTER_STATE = 3;
  promoter_spawn();
  EXPECT_FALSE(tl_exists("promoter_ui"));
  EXPECT_TRUE(PROMOTER_MATCHUP.is_undefined());
  PROMOTER_STATE = 0;
  promoter_spawn();
  EXPECT_TRUE(tl_exists("promoter_ui"));
  EXPECT_EQ(PROMOTER_MATCHUP["week"], Value(71));
}

TEST_F(PromoterOffer, ALanguageChangeBuildsThePanelsAgainFromTheCurrentMatch) {
  at_ranch(22);
  promoter_spawn();
  ASSERT_TRUE(tl_exists("promoter_ui"));
  const std::vector<std::string> before = cells_of(right_panel());
  const std::string left = cell_id(Value(cell_id("promoter_ui", -1)), 0);
  const std::vector<std::string> left_before = cells_of(left);
  tl_event_emit("language_change");
  game_frames(2);
  const std::vector<std::string> after = cells_of(right_panel());
  ASSERT_EQ(after.size(), 4u);
  EXPECT_NE(after[1], before[1]);  // new frames
  EXPECT_EQ(array_length(tl_get_cells(Value(after[1]))),
            struct_get_names_list(PROMOTER_MATCHUP["enemies"]).size());
  ASSERT_EQ(cells_of(left).size(), 2u);
  EXPECT_NE(cells_of(left)[0], left_before[0]);
}

TEST_F(PromoterOffer, TheOpponentsGoFewestFirstWithCommasAndTheNameForTheirCount) {
  at_ranch(22);
  ASSERT_GE(array_length(ANIMAL_TYPE_IDS), 3u);
  const Value a = ANIMAL_TYPE_IDS.at(0), b = ANIMAL_TYPE_IDS.at(1), c = ANIMAL_TYPE_IDS.at(2);
  PROMOTER_MATCHUP = Value(struct_new<Matchup>(22));
  PROMOTER_MATCHUP.set("enemies", struct_create({{string(a), 3}, {string(b), 1}, {string(c), 7}}));
  Value row = promoter_matchup_frame();
  EXPECT_EQ(counts_of(row), (std::vector<std::string>{"1", "3", "7"}));
  const Value first_name = row["cells"].at(0)["cells"].at(1)["cells"].at(1)["renderers"]["text"];
  EXPECT_EQ(first_name, Value(animal_type_get_name(b, 1)));
  const Value last_name = row["cells"].at(2)["cells"].at(1)["cells"].at(1)["renderers"]["text"];
  EXPECT_EQ(last_name, Value(animal_type_get_name(c, 7)));
  PROMOTER_MATCHUP.set("enemies", struct_create({{string(a), 1200}}));
  EXPECT_EQ(counts_of(promoter_matchup_frame()), (std::vector<std::string>{"1,200"}));
  PROMOTER_MATCHUP.set("enemies", struct_create());
  EXPECT_EQ(array_length(promoter_matchup_frame()["cells"]), 0u);
}

}  // namespace

namespace {

// The visitors' offer popups share their frame: the scheme's colours and the spawn animator.
class VisitorPopupLooks : public RanchScreen {};

constexpr double colour_of(int hex) {
  return (hex >> 16 & 0xFF) + 256.0 * (hex >> 8 & 0xFF) + 65536.0 * (hex & 0xFF);
}

TEST_F(VisitorPopupLooks, EachOfferPopupTakesTheSchemesColoursAndAnimatesOnlyWhenAsked) {
  struct Popup {
    double round;
    const char* id;
    void (*open)();
  } popups[] = {{22, "promoter_ui", promoter_spawn},
                {29, "dude_trainer_ui", dude_trainer_spawn},
                {32, "food_dude_ui", food_dude_spawn}};
  for (const Popup& p : popups) {
    for (bool dark : {false, true}) {
      for (bool animated : {false, true}) {
        enter_ranch(p.round, false);
        FLYERS_POSTED = array_of({"western"});
        DUDE_TRAINING_TYPES_AVAILABLE = array_of({"western"});
        DARK_UI_MODE = dark;
        POPUP_ANIMATIONS_ENABLED = animated;
        p.open();
        const std::string at =
            std::string(p.id) + (dark ? " dark" : " light") + (animated ? " animated" : " still");
        ASSERT_TRUE(tl_exists(p.id)) << at;
        const Value root = tl_get_frame(p.id);
        const Value background = root["renderers"].at(0);
        EXPECT_EQ(background["main_color"], Value(colour_of(dark ? 0x414141 : 0xC5002C))) << at;
        EXPECT_EQ(background["border_color"], Value(colour_of(dark ? 0x040404 : 0x4A0000))) << at;
        EXPECT_EQ(background["highlightable_border"], Value(false)) << at;
        // Scaled in from 0.7 only with popup animations on.
        game_frames(3);
        const double scale = real(tl_frame(Value(p.id))->visual["scale"].at(0));
        if (animated) {
          EXPECT_LT(scale, 0.99) << at;
        } else {
          EXPECT_NEAR(scale, 1, 1e-6) << at;
        }
        DARK_UI_MODE = false;
        POPUP_ANIMATIONS_ENABLED = true;
        go_to("rm_mainmenu");
      }
    }
  }
}

}  // namespace

// On his round the spawn writes the state it found to the console, also when the visit is over;
// off his rounds it writes nothing.
TEST_F(PromoterOffer, OnHisRoundsTheSpawnWritesTheStateToTheConsole) {
  struct Case {
    double round;
    int state;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {62, 3, {"Spawning promoter. Promoter state: 3"}},
      {62, 0, {"Spawning promoter. Promoter state: 0"}},
      {23, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    at_ranch(c.round);
    PROMOTER_STATE = c.state;
    DebugCapture capture;
    promoter_spawn();
    std::vector<std::string> spawn_lines;
    for (const std::string& m : echo_messages(capture.lines)) {
      if (m.rfind("Spawning promoter.", 0) == 0) spawn_lines.push_back(m);
    }
    EXPECT_EQ(spawn_lines, c.lines);
    // Nothing comes before it: the state is the one the spawn found.
    if (!c.lines.empty()) {
      ASSERT_FALSE(capture.lines.empty());
      EXPECT_EQ(echo_messages(capture.lines).at(0), c.lines.at(0));
    }
  }
}
