// The recruitment step from the real start-up: which dude types it offers by round, flyers and
// pre-rolled rewards, the card of each (its stat panel when the type has no stat to show), and
// what RECRUIT does.
#include "src/screens/victory_recruitment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "src/audio/sonavel/sonavel_sound_control.h"
#include "src/battle/gameplay_callbacks.h"
#include "src/battle/round_end_rewards.h"
#include "src/graphics/resolution.h"
#include "src/ranch/flyers.h"
#include "src/screens/dude_roster_stats.h"
#include "src/screens/flyer_kit.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Drives the recruitment screen through the globals it reads. A test sets WEEK, FLYERS_POSTED and
// ROUND_END_REWARDS, spawns the screen, then reads its frame tree or clicks in it. Under the root
// frame, cell 0 is the header, cell 1 the cards and cell 2 the recruit buttons, and the helpers
// find things by those positions. The globals must be set before the spawn, because the offer is
// settled there. Tests of a single card skip the screen and inspect the definition that the card
// builder returns.
class Recruitment : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    enter_ranch(4, false);
  }
  void TearDown() override {
    // Goes before the base tear-down, while the ranch still stands. The check is needed because
    // RECRUIT may already have closed the screen.
    if (tl_exists("victory_recruitment_ui")) tl_destroy("victory_recruitment_ui");
    DARK_UI_MODE = false;
    // A test may have put a lambda here that captures its locals by reference. Those are gone once
    // the test body returns, so the callbacks must not outlive it.
    GAMEPLAY_CALLBACKS = struct_create();
    RanchScreen::TearDown();
  }
  // The offered type ids, card by card.
  static std::vector<std::string> offered() {
    std::vector<std::string> out;
    const Value cards = tl_get_cells(Value(cell_id("victory_recruitment_ui", 1)));
    for (const Value& card : array_items(cards)) {
      out.push_back(string(card["properties"]["dude_type_id"]));
    }
    return out;
  }
  // The header's text, as its text renderer holds it.
  static std::string header() {
    const Value renderers = tl_get_cells("victory_recruitment_ui").at(0)["renderers"];
    // Takes the first renderer whose text is a string and so passes over a background, which has
    // none. With no text at all the result is "", which fails the comparison with the expected
    // wording.
    for (const Value& r : array_items(renderers)) {
      if (r["text"].is_string()) return r["text"].str();
    }
    return "";
  }
  // The fill of a background renderer definition.
  static Value fill_of(const Value& renderer) {
    // Background definitions name their fill either main_color or color, and the value may be one
    // colour or an array of them. The first entry stands for an array.
    const Value c =
        struct_exists(renderer, "main_color") ? renderer.get("main_color") : renderer.get("color");
    return c.is_array() ? c.at(0) : c;
  }
  // The recruitment step of round 4 offering the type alone (its flyer posted, the round's
  // reward), over a roster of one Regular Dude, opened and past its pop-in.
  static void open_offer_of(const char* type) {
    // Round 4 offers the pre-rolled rewards, whereas a flyer round such as 1 would offer the last
    // posted flyer. Posting the type as well keeps flyers and rewards in agreement.
    WEEK = 4;
    FLYERS_POSTED = array_of({type});
    ROUND_END_REWARDS = struct_create({{"zuvov", array_of({type})}});
    // Emptied first so that a test counting dudes of the offered type after RECRUIT starts from
    // zero, whatever the ranch start-up had put on the roster.
    zuvov_clear();
    dude_generate("basic");
    // The screen is spawned directly here, not reached through the victory chain, so the chain's
    // current step is set by hand for RECRUIT to move on from.
    VICTORY_UI_TLID_CURRENT = "victory_recruitment_ui";
    victory_recruitment_ui_spawn();
    game_frames(40);
  }
  // The card's "Dude Sprite" block.
  static Value sprite_block(const Value& card) { return card["cells"].at(1); }
  // The names of the sprite block's attachments, in order.
  static std::vector<std::string> attachment_names(const Value& card) {
    std::vector<std::string> out;
    for (const Value& a : array_items(sprite_block(card)["attachments"])) {
      // An attachment is either a bare definition or a wrapper holding one under "template". One
      // without a name still adds "?", so the list's length equals the number of attachments.
      const Value t = a.is_struct_value() && struct_exists(a, "template") ? a["template"] : a;
      out.push_back(t["name"].is_string() ? t["name"].str() : "?");
    }
    return out;
  }
};

TEST_F(Recruitment, TheCardTakesEachColourOfItsPairFromTheDarkSetting) {
  struct Case {
    bool dark;
    double card, border, name_box, sprite_box, filigree, button_text, button_filigree;
  };
  // Each mode uses three colours in the same pattern: the card shares its colour with the name
  // box, and the border shares its colour with the button text.
  const Case cases[] = {
      {false, 0x280D9D, 0x00004A, 0x280D9D, 0x070079, 0x070079, 0x00004A, 0x280D9D},
      {true, 0x272727, 0x040404, 0x272727, 0x171717, 0x171717, 0x040404, 0x272727},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dark ? "dark" : "light");
    // Set before the card and button are built, and both are built anew in each pass, so no colour
    // can carry over from the other mode.
    DARK_UI_MODE = c.dark;
    const Value card = victory_ui_recruitable_dude_frame("knight");
    EXPECT_EQ(card["size"].at(0), Value(FLYER_WIDTH));
    EXPECT_EQ(card["size"].at(1), Value(-1));
    EXPECT_EQ(card["properties"]["dude_type_id"], Value("knight"));
    EXPECT_EQ(card["padding"], Value(20));
    const Value background = card["renderers"].at(0);
    EXPECT_EQ(fill_of(background), Value(c.card));
    EXPECT_EQ(background["border_color"], Value(c.border));
    ASSERT_EQ(array_length(card["cells"]), 4);
    const Value name = card["cells"].at(0);
    EXPECT_EQ(name["name"], Value("Name and Filigree"));
    const Value name_box = name["cells"].at(0);
    EXPECT_EQ(fill_of(name_box["renderers"].at(0)), Value(c.name_box));
    EXPECT_EQ(name_box["renderers"].at(1)["text"], Value(dude_type_get_name("knight")));
    EXPECT_EQ(name_box["renderers"].at(1)["color"], Value(0xD3E9F8));  // the same in both
    const Value sprite = sprite_block(card);
    EXPECT_EQ(sprite["name"], Value("Dude Sprite"));
    EXPECT_EQ(fill_of(sprite["renderers"].at(0)), Value(c.sprite_box));
    EXPECT_EQ(sprite["size"].at(1), Value(0.3 * real(RESOLUTION_SAFE_HEIGHT)));
    const Value button = button_recruit_dude("knight");
    EXPECT_EQ(button["name"], Value("Dude Recruit Button Container"));
    EXPECT_EQ(button["size"].at(0), Value(FLYER_WIDTH));
    const Value label = button["cells"].at(0)["renderers"].at(1);
    EXPECT_EQ(label["text"], Value("RECRUIT"));
    EXPECT_EQ(label["color"], Value(c.button_text));
    EXPECT_EQ(button["cells"].at(0)["format"]["variables"]["dude_type_id"], Value("knight"));
  }
}

TEST_F(Recruitment, EachCardDrawsItsOwnFacingBobAndBounce) {
  // The checks after the loop depend on what is drawn, so the seed is fixed. With both facings
  // equally likely, twelve free draws would all face one way about once in 2048 runs.
  random_set_seed(11);
  std::set<double> facings, phases, bounces;
  for (int i = 0; i < 12; ++i) {
    const Value card = victory_ui_recruitable_dude_frame("knight");
    const Value drawn = sprite_block(card)["renderers"].at(1);
    const double facing = real(drawn["dude_xscale"]);
    const double phase = real(drawn["timer_offset"]);
    const double bounce = real(card["animators"].at(0)["seconds"]);
    EXPECT_TRUE(facing == -1 || facing == 1) << facing;
    EXPECT_GE(phase, 0);
    EXPECT_LT(phase, 20);
    EXPECT_GE(bounce, 0.6);
    EXPECT_LT(bounce, 0.8);
    EXPECT_EQ(card["animators"].at(0)["id"], Value("reroll_bounce"));
    facings.insert(facing);
    phases.insert(phase);
    bounces.insert(bounce);
  }
  EXPECT_EQ(facings.size(), 2u);  // both ways among twelve cards
  // Twelve different phases below 20 suggest fractional draws: whole numbers from 0 to 19 would
  // repeat within twelve cards about 98 times in 100.
  EXPECT_EQ(phases.size(), 12u);
  EXPECT_EQ(bounces.size(), 12u);
}

TEST_F(Recruitment, TheTallyStandsOnlyOnATypeTheRosterHolds) {
  zuvov_clear();
  dude_generate("basic");
  const std::vector<std::string> without =
      attachment_names(victory_ui_recruitable_dude_frame("knight"));
  dude_generate("knight");
  const std::vector<std::string> with =
      attachment_names(victory_ui_recruitable_dude_frame("knight"));
  // One attachment more in all, together with the Tally going from 0 to 1, means that the number
  // of other attachments is unchanged.
  EXPECT_EQ(with.size(), without.size() + 1);
  EXPECT_EQ(std::count(without.begin(), without.end(), "Tally"), 0);
  EXPECT_EQ(std::count(with.begin(), with.end(), "Tally"), 1);
}

TEST_F(Recruitment, RecruitSoundsThenRecruitsThenTellsTheGameThenMovesOn) {
  open_offer_of("knight");
  const auto knights = [] {
    int n = 0;
    for (const std::string& id : struct_get_names_list(ZUVOV)) {
      if (struct_get(ZUVOV, id)["type"] == Value("knight")) ++n;
    }
    return n;
  };
  // What stands when the game hears of the recruit: the sound started, the knight on the roster,
  // the chain not yet moved on; and the roster change after it.
  std::vector<std::string> heard;
  // The counter is compared with this starting value, not with zero, so advances made before the
  // click do not matter.
  const double calls = real(VICTORY_UI_ADVANCE_CALLS);
  struct_set(GAMEPLAY_CALLBACKS, "on_recruit",
             array_of({function_value([&](const Value&, Args args) {
               // Writes the state at the moment of the call as one line: type id, knights on the
               // roster, sound, advances since the start. "on_recruit knight 1 sounding 0" thus
               // proves the whole order at once. A sound counts as started if it is playing or has
               // at least one clip.
               heard.push_back(
                   "on_recruit " + string(args.size() > 0 ? args[0] : Value()) + " " +
                   std::to_string(knights()) + " " +
                   (sonavel_sound_is_playing("sfx_dude_knight_recruit") ||
                            array_length(sonavel_sound_get_clips("sfx_dude_knight_recruit")) > 0
                        ? "sounding"
                        : "silent") +
                   " " + std::to_string(static_cast<int>(real(VICTORY_UI_ADVANCE_CALLS) - calls)));
               return Value();
             })}));
  const Value listener = tl_parse(struct_create(
      {{"id", "recruit_listener"},
       {"callbacks", array_of({struct_create({{"event", "dude_roster_change"},
                                              {"callback", function_value([&](const Value&, Args) {
                                                 heard.push_back(
                                                     "dude_roster_change " +
                                                     std::to_string(static_cast<int>(
                                                         real(VICTORY_UI_ADVANCE_CALLS) - calls)));
                                                 return Value();
                                               })}})})}}));
  // Cell 2 of the root is the button row, its cell 0 the first button's container, and cell 0 of
  // that the button itself.
  click(cell_id(cell_id(cell_id("victory_recruitment_ui", 2), 0), 0));
  tl_destroy("recruit_listener");
  EXPECT_EQ(knights(), 1);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_EQ(heard.front(), "on_recruit knight 1 sounding 0");
  EXPECT_EQ(heard[1], "dude_roster_change 0");
  EXPECT_GE(real(VICTORY_UI_ADVANCE_CALLS), calls + 1);
  EXPECT_FALSE(tl_exists("victory_recruitment_ui"));
}

TEST_F(Recruitment, TheOffersByRoundFlyersAndRewards) {
  struct Case {
    const char* what;
    double round;
    std::vector<std::string> posted;
    Value rewards;
    std::vector<std::string> expected;  // empty: two distinct posted types, drawn
    const char* header_key;
  };
  // The round 1 case carries rewards that must be ignored: "chef" wins as the last flyer posted.
  // Rewards without a "zuvov" entry and rewards with an empty one both count as nothing rolled,
  // and the posted flyers then decide.
  const Case cases[] = {
      {"a flyer round offers the last posted flyer alone",
       1,
       {"samurai", "chef"},
       struct_create({{"zuvov", array_of({"dentist", "viking"})}}),
       {"chef"},
       "dude_recruitment_single"},
      {"two pre-rolled types, in their order",
       4,
       {"samurai"},
       struct_create({{"zuvov", array_of({"viking", "dentist"})}}),
       {"viking", "dentist"},
       "dude_recruitment_multiple"},
      {"nothing posted nor rolled: the regular dude",
       4,
       {},
       struct_create(),
       {"basic"},
       "dude_recruitment_multiple"},
      {"one posted type", 4, {"chef"}, struct_create(), {"chef"}, "dude_recruitment_multiple"},
      {"posted types this build lacks: the regular dude, never an offer of none",
       4,
       {"retired", "p_gone"},
       struct_create(),
       {"basic"},
       "dude_recruitment_multiple"},
      {"three posted types: two of them, distinct",
       4,
       {"chef", "samurai", "viking"},
       struct_create({{"zuvov", array_create(0)}}),
       {},
       "dude_recruitment_multiple"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WEEK = c.round;
    // A new array in each pass, since pushing onto the old one would add the earlier cases' flyers
    // to this one.
    FLYERS_POSTED = array_create(0);
    for (const std::string& id : c.posted) array_push(FLYERS_POSTED, Value(id));
    ROUND_END_REWARDS = c.rewards;
    victory_recruitment_ui_spawn();
    ASSERT_TRUE(tl_exists("victory_recruitment_ui"));
    EXPECT_EQ(header(), loctext(c.header_key));
    const std::vector<std::string> got = offered();
    if (!c.expected.empty()) {
      EXPECT_EQ(got, c.expected);
    } else {
      // The pair is random, so its properties are checked instead of its order. The size is
      // asserted first because both entries are indexed next.
      ASSERT_EQ(got.size(), 2u);
      EXPECT_NE(got[0], got[1]);
      for (const std::string& id : got) {
        EXPECT_NE(std::find(c.posted.begin(), c.posted.end(), id), c.posted.end()) << id;
      }
      // Rolled into the round's very array, so that a reload offers the same.
      const Value kept = struct_get(ROUND_END_REWARDS, "zuvov");
      ASSERT_EQ(array_length(kept), 2);
      EXPECT_EQ(string(kept.at(0)), got[0]);
      EXPECT_EQ(string(kept.at(1)), got[1]);
    }
    // One recruit button under each card.
    EXPECT_EQ(array_length(tl_get_cells(Value(cell_id("victory_recruitment_ui", 2)))),
              static_cast<double>(got.size()));
    tl_destroy("victory_recruitment_ui");
  }
}

TEST_F(Recruitment, RecruitTakesOneDudeOfTheTypeAndMovesTheChainOn) {
  open_offer_of("chef");
  const double before = real(VICTORY_UI_ADVANCE_CALLS);
  click(cell_id(cell_id(cell_id("victory_recruitment_ui", 2), 0), 0));
  EXPECT_FALSE(tl_exists("victory_recruitment_ui"));
  EXPECT_GE(real(VICTORY_UI_ADVANCE_CALLS), before + 1);
  int chefs = 0;
  for (const std::string& id : struct_get_names_list(ZUVOV)) {
    if (struct_get(ZUVOV, id)["type"] == Value("chef")) ++chefs;
  }
  EXPECT_EQ(chefs, 1);
  // The roster order holds type ids, not dude ids, so the first chef must add "chef" to it.
  EXPECT_TRUE(array_contains(ROSTER_ORDER, Value("chef")));
}

TEST_F(Recruitment, TheScreenComesBackToTheCentreAfterAResolutionChange) {
  WEEK = 4;
  FLYERS_POSTED = array_create(0);
  ROUND_END_REWARDS = struct_create();
  victory_recruitment_ui_spawn();
  // Moved well off centre first, so that the check below cannot pass merely on the position given
  // at the spawn.
  tl_set_position("victory_recruitment_ui", 10, 10);
  resolution_set();
  game_frames(2);
  const Value position = tl_frame(Value("victory_recruitment_ui"))->position;
  EXPECT_EQ(position.at(0), Value(GUI_XCENTER));
  EXPECT_EQ(position.at(1), Value(GUI_YCENTER));
}

// The offer of a type none of whose stats is worth showing (every one at its neutral value): the
// card's stat panel, fitted to its content both ways, is its background and padding alone, 40 by
// 20, centred under the card's picture.
TEST_F(Recruitment, AnOfferWithEveryStatNeutralShowsAStatPanelOfItsPaddingAlone) {
  const Value stats = dude_type_get("chef")["stats"];
  for (const Value& s : array_items(dude_roster_stat_ids())) {
    // Neutral is 1 for healing_surge and 0 for the other stats. The values go into the type's own
    // stats before the screen opens, because the card is built from them at the spawn.
    stats.set(string(s), string(s) == "healing_surge" ? 1 : 0);
  }
  open_offer_of("chef");
  // The path goes from the first card to its cell 2, the block after the name and the picture, and
  // then to that block's cell 0. The name check below guards these positions.
  const std::string card = cell_id(Value(cell_id("victory_recruitment_ui", 1)), 0);
  const std::string block = cell_id(Value(card), 2);
  const std::string panel = cell_id(Value(block), 0);
  ASSERT_EQ(tl_get_frame(Value(panel))["name"], Value("Dude Stats Frame"));
  EXPECT_EQ(array_length(tl_get_cells(Value(panel))), 0);
  EXPECT_NEAR(num(edge(panel).width), 40, 0.5);
  EXPECT_NEAR(num(edge(panel).height), 20, 0.5);
  EXPECT_NEAR(num(edge(panel).xcenter), num(edge(block).xcenter), 0.5);
}

}  // namespace
