// The run map at the ranch: the strip of the act's rounds, each round's cell, its tooltip and the
// visitors' summaries in it, from the real start-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/json.h"
#include "engine/core/math.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/draw.h"
#include "engine/graphics/sprite.h"
#include "engine/input/mouse.h"
#include "src/battle/bosses.h"
#include "src/meta/collectibles.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/promoter.h"
#include "src/ranch/ranch_sidebar_sizes.h"
#include "src/ranch/returning_visitors.h"
#include "src/ranch/scavenger.h"
#include "src/run/acts.h"
#include "src/run/run_map.h"
#include "src/run/run_map_cell.h"
#include "src/run/run_map_hover.h"
#include "src/run/scavenger_offers.h"
#include "src/run/tiers.h"
#include "src/settings/settings_interpret.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// These are packed colour numbers as the frames' fields hold them. They are doubles so that they
// fit the colour columns of the case tables and compare exactly once wrapped in a Value.
constexpr double kCream = 13887992, kGold = 2203876, kSilver = 10858101;

// Arrays compare by their contents.
std::string text(const Value& v) { return json_stringify(v); }

// The tests set the run's globals (WEEK, TIER's round limits, the visitors' state) and then
// inspect the definitions that the run map's functions return. Most checks need no drawn frame;
// the flash and hover tests run real ones, because fading and pointer handling happen there.
class RunMap : public RanchScreen {
 protected:
  // Several tests switch DARK_UI_MODE in a loop, and a failing ASSERT leaves the test body at
  // once, possibly while it is still on. Resetting it here covers that exit too.
  void TearDown() override {
    DARK_UI_MODE = false;
    RanchScreen::TearDown();
  }
  // A sprite of -1 means that there is none. It maps to "" so that a case table can write an empty
  // name, as the row for round 53 does.
  static std::string sprite_name(const Value& sprite) {
    return sprite == Value(-1) ? "" : sprite_get_name(sprite);
  }
  // The background renderer's colours of a definition: {main, border}.
  static std::pair<Value, Value> colours(const Value& definition) {
    // The background must be the first renderer. The strip, its cells, the tooltip and the
    // visitors' summaries are all read through this helper.
    const Value bg = definition["renderers"].at(0);
    return {bg["main_color"], bg["border_color"]};
  }
  // The round cells of the strip, the badge left off.
  static std::vector<double> rounds_of(const Value& strip) {
    std::vector<double> out;
    for (const Value& c : array_items(strip["cells"])) {
      // The first check guards the lookup in the second. A cell without a properties struct, such
      // as the badge, is skipped, so a strip of 21 cells yields 20 rounds.
      if (c.is_struct_value() && c["properties"].is_struct_value()) {
        out.push_back(real(c["properties"]["round_number"]));
      }
    }
    return out;
  }
};

TEST_F(RunMap, TheRoundTextsAreFiledUnderTheRunMapAndFillTheTitle) {
  enter_ranch(2, false);
  // The round type is itself a text that is looked up first and then put into the title as a plain
  // string.
  EXPECT_EQ(loctext_fill(
                "round_title",
                struct_create({{"round_number", 20}, {"round_type", loctext("round_type_boss")}})),
            "Round 20: Boss Encounter");
  for (const char* key : {"round_title", "round_normal_description",
                          "round_type_investment_matures", "runmap_gold_star"}) {
    // The cast is not checked at run time, so what is filed under these keys has to be a
    // LocTextInfo.
    const auto& info = static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, key).struct_ref());
    EXPECT_EQ(info.sort_key, Value(std::string("run_map/") + key));
    EXPECT_NE(info.description, Value(""));
  }
  EXPECT_EQ(loctext("round_type_investment_matures_desc"),
            "If you made an investment with the Business Dude, he'll return this round with your "
            "profits!");
}

TEST_F(RunMap, TheStripShowsTheCurrentActsRoundsAndNoneOnTheFirstRoundOrPastTheWinningOne) {
  enter_ranch(2, false);
  const double winning = real(gold_star_round(TIER));
  // The last rows of the table and the check one round past the end depend on this number, so the
  // test stops here if the tier's winning round differs.
  ASSERT_EQ(winning, 105);
  struct Case {
    double week, first, count;
  };
  // Rounds 20 and 21 sit on either side of an act's edge: at 20 the strip still runs from 1 to 20,
  // at 21 it runs from 21 to 40. The act that starts at 101 would reach 120, but it is cut at the
  // winning round 105 and keeps 5 cells.
  for (const Case& c : {Case{2, 1, 20}, Case{20, 1, 20}, Case{21, 21, 20}, Case{40, 21, 20},
                        Case{100, 81, 20}, Case{101, 101, 5}, Case{105, 101, 5}}) {
    // The strip is built from WEEK at the moment of the call, so the ranch need not be entered
    // again for each case.
    WEEK = c.week;
    const Value strip = run_map_frame();
    ASSERT_TRUE(strip.is_struct_value()) << c.week;
    const std::vector<double> rounds = rounds_of(strip);
    ASSERT_EQ(rounds.size(), c.count) << c.week;
    for (size_t i = 0; i < rounds.size(); ++i) EXPECT_EQ(rounds[i], c.first + i) << c.week;
    // The mode's badge closes the row; the act icon follows the current round's act.
    const Value cells = strip["cells"];
    // The exact length also rules out empty places in the row: 20 rounds give 21 cells, the short
    // last act gives 6.
    EXPECT_EQ(array_length(cells), c.count + 1);
    EXPECT_EQ(cells.at(array_length(cells) - 1)["size"], RANCH_TOP_BAR_HEIGHT * 0.6);
    const Value icon = strip["attachments"].at(0);
    EXPECT_EQ(icon["renderers"].at(0)["sprite"], act_get_icon(get_act_number(WEEK))) << c.week;
    EXPECT_EQ(icon["size"], RANCH_TOP_BAR_HEIGHT + 30);
    EXPECT_EQ(text(strip["padding"]), text(array_of({array_of({55, 20}), 20})));
  }
  // Round 1 has no strip of its own although the strip shown on round 2 begins with round 1.
  WEEK = 1;
  EXPECT_TRUE(run_map_frame().is_undefined());
  WEEK = winning + 1;
  EXPECT_TRUE(run_map_frame().is_undefined());
  // Back to a round that has a strip, since the colours below are read from the returned frame and
  // round 106 returns none.
  WEEK = 2;
  for (const bool dark : {true, false}) {
    DARK_UI_MODE = dark;
    const auto [fill, border] = colours(run_map_frame());
    EXPECT_EQ(fill, Value(dark ? 4276545 : 2883781));
    EXPECT_EQ(border, Value(kGold));
  }
}

TEST_F(RunMap, EachComingRoundShowsTheFirstKindThatHoldsForIt) {
  enter_ranch(2, false);
  struct Case {
    double round;
    const char* sprite;
    const char* title;
    // Three meanings: a text must match exactly, "" stands for the plain fight text, and nullptr
    // only demands that the text is not the plain one.
    const char* description;
    const char* tooltip_id;
    const char* tag;
    double tint;
  };
  const std::string plain = "Fight stuff! Earn cash!";
  const Case cases[] = {
      // A boss round that also brings the merchant and a relic shows the boss.
      {20, "sp_runmap_boss", "Boss Encounter", "", "boss", "", kCream},
      {60, "sp_runmap_star", "Boss Encounter", "Pass this round to earn Silver Stars!", "boss", "",
       kSilver},
      {105, "sp_runmap_star", "Boss Encounter",
       "The final boss. Defeat it to win the run and earn Gold Stars!", "boss", "", kGold},
      {102, "sp_runmap_boss", "Boss Encounter", "", "boss", "", kCream},
      {3, "sp_runmap_flyer", "Flyer",
       "Completing this round will let you post a Flyer to begin recruiting new types of Zarav!",
       "", "", kGold},
      // A relic round that is also a merchant round.
      {30, "sp_runmap_relic", "Relic", "Completing this round will earn you a powerful Relic!", "",
       "", kGold},
      {25, "sp_runmap_merchant", "Merchant",
       "A Merchant Dude will stop by your Dude Ranch this round.", "", "", kGold},
      {29, "sp_runmap_trainer", "Dude Whisperer", nullptr, "", "", kGold},
      {34, "sp_runmap_trained_return", "Trained Zarav Return", nullptr, "trainer_summary",
       "dude_trainer_summary", kGold},
      {32, "sp_runmap_food", "Food Dude", nullptr, "food_summary", "food_summary", kGold},
      {22, "sp_runmap_promoter", "Promoter Dude", nullptr, "", "", kGold},
      {42, "sp_runmap_smuggler", "Smuggler Dude", nullptr, "", "", kGold},
      {52, "sp_runmap_smuggler_return", "Smuggler Dude Returns", nullptr, "smuggler_summary",
       "smuggler_summary", kGold},
      {38, "sp_runmap_business", "Business Dude", nullptr, "", "", kGold},
      {26, "sp_runmap_scavenger", "Scavenger Dude", nullptr, "", "", kGold},
      {37, "sp_runmap_scavenger_return", "Scavenger Dude Returns", nullptr, "scavenger_summary",
       "scavenger_summary", kGold},
      // The business dude's return shows only while an investment runs.
      {53, "", "", "", "", "", 2883781},
  };
  // The table runs before any investment is made, which the last row needs: round 53 is then an
  // ordinary round with no icon or title.
  for (const Case& c : cases) {
    const Value cell = run_map_cell(c.round);
    const Value p = cell["properties"];
    EXPECT_EQ(sprite_name(p["hover_sprite"]), c.sprite) << c.round;
    EXPECT_EQ(p["round_title"], Value(c.title)) << c.round;
    // The null check has to come before the dereference in the next line.
    if (c.description) {
      // Round 20 has "" and so expects the plain text, round 60 expects its own sentence, and
      // round 29 with nullptr goes to the other branch.
      EXPECT_EQ(p["hover_text"], Value(*c.description ? c.description : plain)) << c.round;
    } else {
      EXPECT_NE(p["hover_text"], Value(plain)) << c.round;
    }
    EXPECT_EQ(p["tooltip_id"], Value(c.tooltip_id)) << c.round;
    // These tags are what run_map_flash_frame later searches for, so a round without a pending
    // summary must carry an empty list and not an empty tag.
    EXPECT_EQ(text(cell["tags"]), text(*c.tag ? array_of({c.tag}) : array_create(0))) << c.round;
    EXPECT_EQ(p["sprite_color"], Value(c.tint)) << c.round;
    // The flag and the tooltip id have to agree: rounds 20, 60, 102 and 105 are bosses, the other
    // rows are not.
    EXPECT_EQ(p["is_boss"], Value(std::string(c.tooltip_id) == "boss")) << c.round;
    EXPECT_EQ(p["flash"], Value(0));
    EXPECT_EQ(p["round_number"], Value(c.round));
  }
  BUSINESS_DUDE_INVESTMENT = 100;
  // The same round 53 that was blank in the table now has an icon and a summary, so the cell reads
  // the investment when it is built.
  EXPECT_EQ(sprite_name(run_map_cell(53)["properties"]["hover_sprite"]), "sp_runmap_investment");
  EXPECT_EQ(run_map_cell(53)["properties"]["tooltip_id"], Value("investment_summary"));
  // Once the promoter's match is settled his round falls through to the next kind, here none.
  PROMOTER_STATE = 3;
  EXPECT_EQ(run_map_cell(22)["properties"]["round_title"], Value(""));
}

TEST_F(RunMap, PastCurrentAndComingCellsInBothModesAtATopBarOf124) {
  enter_ranch(2, false);
  // Cell sizes are derived from the bar's height, so it is fixed here for the pixel numbers in the
  // table to hold.
  RANCH_TOP_BAR_HEIGHT = 124;
  struct Case {
    double week, round;
    Value size;
    double dark_fill, light_fill;
    bool current;
    // A current or coming round without an icon carries the strip's own fill for the mode as its
    // tint. A past round carries gold in both modes, though it draws no icon.
    double dark_tint, light_tint;
  };
  const Case cases[] = {
      // Past rounds, bosses included: low bars without an icon.
      {21, 20, array_of({50, 20}), 2565927, 2624925, false, kGold, kGold},
      {21, 5, array_of({50, 20}), 2565927, 2624925, false, kGold, kGold},
      // The current round: cream border; an ordinary boss icon turns cream, the silver star not.
      {20, 20, array_of({84, 84}), 1513239, 458873, true, kCream, kCream},
      {60, 60, array_of({84, 84}), 1513239, 458873, true, kSilver, kSilver},
      {105, 105, array_of({84, 84}), 1513239, 458873, true, kGold, kGold},
      {21, 21, array_of({50, 50}), 1513239, 458873, true, 4276545, 2883781},
      // Coming rounds.
      {2, 40, array_of({84, 84}), 1513239, 458873, false, kCream, kCream},
      {2, 4, array_of({50, 50}), 1513239, 458873, false, 4276545, 2883781},
  };
  for (const bool dark : {true, false}) {
    DARK_UI_MODE = dark;
    for (const Case& c : cases) {
      WEEK = c.week;
      const Value cell = run_map_cell(c.round);
      // Only a smaller round number counts as past: 20 is past in week 21, but in week 20 it is
      // the current round and stays interactive.
      const bool past = c.round < c.week;
      SCOPED_TRACE(std::to_string(c.week) + "/" + std::to_string(c.round) + (dark ? " dark" : ""));
      EXPECT_EQ(text(cell["size"]), text(c.size));
      const auto [fill, border] = colours(cell);
      EXPECT_EQ(fill, Value(dark ? c.dark_fill : c.light_fill));
      // Except on the current round the border has the colour of the fill, so it does not stand
      // out.
      EXPECT_EQ(border, c.current ? Value(kCream) : fill);
      EXPECT_EQ(cell["properties"]["sprite_color"], Value(dark ? c.dark_tint : c.light_tint));
      // A past round gives up pointer handling as a whole: it is not interactive and has neither a
      // hover nor a click method.
      EXPECT_EQ(cell["interactive"], Value(!past));
      EXPECT_EQ(cell["on_hover_start"].is_method(), !past);
      EXPECT_EQ(cell["on_click"].is_method(), !past);
      // The expected width tells whether the round has an icon: 84 with one, 50 without. The icon
      // is the second renderer, and that place is undefined when there is none.
      const bool icon = c.size.at(0) == Value(84);
      EXPECT_EQ(cell["renderers"].at(1).is_undefined(), !icon);
      // A past boss round keeps nothing of its kind: round 20 seen from week 21 has no sprite, no
      // tooltip id, no boss flag and no tags.
      if (past) {
        EXPECT_EQ(cell["properties"]["hover_sprite"], Value(-1));
        EXPECT_EQ(cell["properties"]["tooltip_id"], Value(""));
        EXPECT_EQ(cell["properties"]["is_boss"], Value(false));
        EXPECT_EQ(array_length(cell["tags"]), 0);
      }
    }
  }
  // A taller bar makes bigger cells.
  RANCH_TOP_BAR_HEIGHT = 200;
  WEEK = 2;
  // An icon cell is 40 less than the bar at both heights checked: 124 gives 84 and 200 gives 160.
  EXPECT_EQ(text(run_map_cell(40)["size"]), "[160,160]");
  EXPECT_EQ(text(run_map_cell(4)["size"]), "[94,94]");
}

TEST_F(RunMap, TheIconTintHoldsCreamThenBlendsBackAsTheFlashFalls) {
  enter_ranch(2, false);
  const Value cell = run_map_cell(40);
  // The icon's colour is a method that takes the frame, not a fixed value. Each call also lowers
  // the flash, so the order and number of the calls below matter.
  const Value tint = cell["renderers"].at(1)["color"];
  ASSERT_TRUE(tint.is_method());
  // The method is called on a small struct made by hand, which holds just the two properties it
  // works with.
  const Value properties = struct_create({{"flash", 3}, {"sprite_color", kGold}});
  const Value frame = struct_create({{"properties", properties}});
  // The frame time is shared state. It is kept here and put back at the end, and the checks in
  // between are EXPECTs so that a failure still reaches that line.
  const Value delta = TRELLANEFRAMES->seconds_delta;
  TRELLANEFRAMES->seconds_delta = 0.1;
  // The flash falls by three per second, here 0.3 for a step of 0.1 s, so 3 becomes 2.7. While the
  // lowered flash is above 1 the tint is full cream.
  EXPECT_EQ(method_call(tint, Args(&frame, 1)), Value(kCream));
  EXPECT_NEAR(real(properties["flash"]), 2.7, 1e-9);
  struct_set(properties, "flash", 0.8);
  // The fall comes before the blend: 0.8 drops to 0.5, and that remainder is the share of cream.
  EXPECT_EQ(method_call(tint, Args(&frame, 1)), Value(merge_colour(kGold, kCream, 0.5)));
  struct_set(properties, "flash", 0.2);
  // The last step overshoots: 0.2 drops to -0.1, and the blend receives that negative share as it
  // is.
  EXPECT_EQ(method_call(tint, Args(&frame, 1)), Value(merge_colour(kGold, kCream, -0.1)));
  const double stopped = real(properties["flash"]);
  // With the flash at or below zero the method returns the cell's own tint and leaves the flash
  // alone.
  EXPECT_EQ(method_call(tint, Args(&frame, 1)), Value(kGold));
  EXPECT_EQ(properties["flash"], Value(stopped));  // no longer falls
  TRELLANEFRAMES->seconds_delta = delta;
}

TEST_F(RunMap, AFlashMarksTheTaggedCellsOnlyAndFadesWhileDrawn) {
  enter_ranch(27, false);  // rounds 21 to 40: the trained dudes return on 34, the scavenger on 37
  game_frames(5);
  const Value scavenger = tl_tag_search("scavenger_summary");
  const Value trainer = tl_tag_search("dude_trainer_summary");
  ASSERT_EQ(array_length(scavenger), 1);
  ASSERT_EQ(array_length(trainer), 1);
  // The frame is fetched again by its id on each call, so the value is the one after the latest
  // drawn frame.
  const auto flash = [](const Value& ids) {
    return real(tl_get_frame(ids.at(0))["properties"]["flash"]);
  };
  EXPECT_EQ(tl_get_frame(scavenger.at(0))["properties"]["round_number"], Value(37));
  // A tag that no cell carries must change nothing; the scavenger's and trainer's cells are
  // checked right after.
  run_map_flash_frame("nobody_carries_this");
  run_map_flash_frame("scavenger_summary");
  // Exactly 3, since no frame has been drawn since the flash was set.
  EXPECT_EQ(flash(scavenger), 3);
  EXPECT_EQ(flash(trainer), 0);
  game_frames(3);
  // Eighteen frames make 0.3 s, so three frames take about 0.15 off a flash of 3.
  EXPECT_LT(flash(scavenger), 3);
  EXPECT_GT(flash(scavenger), 0);
  game_frames(240);
  // The bound is only from above, because the last step may leave the flash slightly below zero.
  // What matters is that it then stays at that value.
  EXPECT_LT(flash(scavenger), 1e-5);
  const double rested = flash(scavenger);
  game_frames(5);
  EXPECT_EQ(flash(scavenger), rested);
  // A second flash starts over.
  run_map_flash_frame("scavenger_summary");
  // Starting again sets the flash to 3 and does not add to what is left.
  EXPECT_EQ(flash(scavenger), 3);
}

TEST_F(RunMap, TheTooltipsTitleIconDescriptionAndSizesAtScalesOneAndTwo) {
  enter_ranch(2, false);
  const Value sprite = asset_get_index("sp_runmap_flyer");
  for (const double s : {1.0, 2.0}) {
    for (const bool dark : {true, false}) {
      DARK_UI_MODE = dark;
      // At scale 1 the argument is left undefined, so that pass also checks the default scale.
      const Value t = _run_map_hover_frame("", 7, "Flyer", "Some text", sprite, kSilver,
                                           s == 1 ? Value() : Value(s));
      SCOPED_TRACE(s);
      EXPECT_EQ(t["name"], Value("Run Map Hover Frame"));
      // The width grows with the scale, 1200 to 2400, while the -1 stays as it is.
      EXPECT_EQ(text(t["size"]), text(array_of({1200 * s, -1})));
      EXPECT_EQ(t["padding"], Value(20 * s));
      EXPECT_EQ(t["cells_gap"], Value(10 * s));
      EXPECT_EQ(t["cells_type"], Value("column"));
      const auto [fill, border] = colours(t);
      EXPECT_EQ(fill, Value(dark ? 1513239 : 458873));
      EXPECT_EQ(border, Value(dark ? 263172 : 74));
      const Value cells = t["cells"];
      // With an empty id there are just the header and the description; extra cells come only from
      // an id that has something to add.
      ASSERT_EQ(array_length(cells), 2);
      const Value header = cells.at(0);
      EXPECT_EQ(header["cells_gap"], Value(10 * s));
      const Value icon = header["cells"].at(0);
      EXPECT_EQ(icon["size"], Value(60 * s));
      EXPECT_EQ(icon["renderers"].at(0)["sprite"], sprite);
      EXPECT_EQ(icon["renderers"].at(0)["color"], Value(kSilver));
      const Value title = header["cells"].at(1)["renderers"].at(0);
      EXPECT_EQ(title["text"], Value("Round 7: Flyer"));
      EXPECT_EQ(title["scale"], TOOLTIP_TEXT_SCALE * s);
      EXPECT_EQ(title["color"], Value(kCream));
      const Value description = cells.at(1);
      EXPECT_EQ(text(description["padding"]), text(array_of({20 * s, 10 * s})));
      // The description's background has the same colour as the tooltip's border in either mode.
      EXPECT_EQ(description["renderers"].at(0)["color"], Value(dark ? 263172 : 74));
      EXPECT_EQ(description["renderers"].at(1)["text"], Value("Some text"));
      EXPECT_EQ(description["renderers"].at(1)["scale"], TOOLTIP_TEXT_SCALE * s);
      EXPECT_EQ(description["renderers"].at(1)["multi_line"], Value(true));
    }
  }
  // Defaults: the round's number alone, no icon, no description; a food round adds nothing, and
  // neither does a trainer round while no dude is in training.
  for (const char* id : {"food_summary", "trainer_summary", "anything"}) {
    const Value t = _run_map_hover_frame(id, 7);
    const Value cells = t["cells"];
    EXPECT_EQ(cells.at(0)["cells"].at(1)["renderers"].at(0)["text"], Value("Round 7"));
    // Missing parts stay in the list as undefined so that positions hold: the title is second in
    // the header even without an icon, and additions start at index 2 even without a description.
    EXPECT_TRUE(cells.at(0)["cells"].at(0).is_undefined());
    EXPECT_TRUE(cells.at(1).is_undefined());
    for (size_t i = 2; i < array_length(cells); ++i) EXPECT_TRUE(cells.at(i).is_undefined()) << id;
  }
}

TEST_F(RunMap, ABossTooltipDrawsAndKeepsTheRoundsFightAndListsTheFewestEnemiesFirst) {
  enter_ranch(2, false);
  for (const double round : {20.0, 40.0, 101.0}) {
    const std::string key = boss_round_key(round);
    // Any fight already kept for the round is removed first, so the one found after the call must
    // have been drawn by the tooltip itself.
    struct_remove(BOSS_FIGHTS_FOR_ROUNDS, key);
    const Value t = _run_map_hover_frame("boss", round, "Boss Encounter", "", -1);
    const Value fight = struct_get(BOSS_FIGHTS_FOR_ROUNDS, key);
    ASSERT_TRUE(fight.is_struct_value()) << round;
    const Value cells = t["cells"];
    const size_t mods = array_length(fight["arena_modifiers"]);
    const Value enemies = boss_fight_get(fight["id"])["enemies"];
    const size_t types = array_length(struct_get_names(enemies));
    // Header and description take the first two places, then come the arena modifiers and one cell
    // for each enemy type: one modifier and two types would make 5.
    ASSERT_EQ(array_length(cells), 2 + mods + types) << round;
    for (size_t i = 0; i < mods; ++i) {
      EXPECT_EQ(cells.at(2 + i)["name"],
                Value("Arena Modifier Frame " + engine::string(fight["arena_modifiers"].at(i))));
    }
    double last = 0;
    for (size_t i = 0; i < types; ++i) {
      const Value props = cells.at(2 + mods + i)["properties"];
      EXPECT_EQ(props["enemy_count"], struct_get(enemies, engine::string(props["enemy_id"])));
      // Equal counts may follow each other; only a smaller count after a larger one breaks the
      // order.
      EXPECT_GE(real(props["enemy_count"]), last) << round;
      last = real(props["enemy_count"]);
    }
    // Shown again, the same fight.
    _run_map_hover_frame("boss", round);
    // The second call finds a stored fight and must not draw another, or the tooltip would
    // announce a different boss on each hover.
    EXPECT_EQ(struct_get(BOSS_FIGHTS_FOR_ROUNDS, key), fight);
  }
}

TEST_F(RunMap, TheTrainingSummaryListsThePostedTypesInTraining) {
  enter_ranch(2, false);
  ZUVOV_TRAINING = struct_create();
  EXPECT_TRUE(dude_trainer_summary_tooltip_frame().is_undefined());
  FLYERS_POSTED = array_of({"witch", "knight", "ghoul"});
  // The two lists differ in order and content on purpose of the check: training names the knight
  // first, the flyers name the witch first, and the wraith is in training without a flyer.
  ZUVOV_TRAINING = struct_create({{"knight", 1}, {"witch", 3}, {"wraith", 2}});
  struct Case {
    double scale, padding, gap, icon;
  };
  // Padding, gap and icon are 20, 10 and 60 times the scale: 1.5 gives 30, 15 and 90, and 0.8
  // gives 16, 8 and 48.
  for (const Case& c : {Case{1, 20, 10, 60}, Case{1.5, 30, 15, 90}, Case{0.8, 16, 8, 48}}) {
    for (const bool dark : {true, false}) {
      DARK_UI_MODE = dark;
      const Value f = dude_trainer_summary_tooltip_frame(c.scale);
      EXPECT_EQ(f["padding"], Value(c.padding));
      EXPECT_EQ(f["cells_gap"], Value(c.gap));
      const auto [fill, border] = colours(f);
      EXPECT_EQ(fill, Value(dark ? 2565927 : 2624925));
      EXPECT_EQ(border, Value(dark ? 263172 : 74));
      const Value cells = f["cells"];
      // The header, then witch and knight in the flyers' order; the wraith has no flyer.
      ASSERT_EQ(array_length(cells), 3);
      EXPECT_EQ(cells.at(0)["renderers"].at(0)["text"], Value("Zarav in Training"));
      const Value witch = cells.at(1), knight = cells.at(2);
      EXPECT_EQ(witch["padding"], Value(c.gap));
      EXPECT_EQ(witch["renderers"].at(0)["color"], Value(dark ? 263172 : 74));
      EXPECT_EQ(witch["cells"].at(0)["size"], Value(c.icon));
      EXPECT_EQ(witch["cells"].at(1)["renderers"].at(0)["text"], Value("3"));
      // The name depends on the number in training, so three witches and one knight cover the
      // plural and the singular.
      EXPECT_EQ(witch["cells"].at(2)["renderers"].at(0)["text"],
                Value(dude_type_get_name("witch", 3)));
      EXPECT_EQ(knight["cells"].at(1)["renderers"].at(0)["text"], Value("1"));
      EXPECT_EQ(knight["cells"].at(2)["renderers"].at(0)["text"],
                Value(dude_type_get_name("knight", 1)));
      EXPECT_EQ(knight["cells"].at(2)["renderers"].at(0)["color"],
                dude_type_get("knight")["color"]);
    }
  }
  // If both forms were the same word, the name checks above could not tell whether the count was
  // used.
  EXPECT_NE(dude_type_get_name("witch", 3), dude_type_get_name("witch", 1));
  // The trained dudes' round now carries the summary.
  const Value t = _run_map_hover_frame("trainer_summary", 34, "Trained Zarav Return");
  EXPECT_TRUE(t["cells"].at(2).is_struct_value());
  ZUVOV_TRAINING = struct_create();
}

TEST_F(RunMap, TheVisitorsSummariesShowOnlyWhatIsPending) {
  enter_ranch(2, false);
  // The scavenger: lent relics beside the relics he brings back.
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);
  EXPECT_TRUE(scavenger_summary_tooltip_frame().is_undefined());
  // Builds an accepted offer with the lent relics as a list and the gained relic as a single id.
  const auto offer = [](const Value& lent, const char* gain) {
    const Value o = Value(struct_new<ScavengerOffer>());
    struct_set(o, "relics_to_borrow", lent);
    struct_set(o, "relic_to_gain", gain);
    struct_set(o, "accepted", true);
    return o;
  };
  SCAVENGER_OFFERS_ACCEPTED =
      array_of({offer(array_of({"r_mouthguard", "r_ice_bath"}), "r_anything")});
  for (const double s : {1.0, 1.2}) {
    const Value f = scavenger_summary_tooltip_frame(s);
    EXPECT_EQ(f["padding"], Value(engine::round(20 * s)));
    EXPECT_EQ(f["cells_gap"], Value(engine::round(10 * s)));
    const Value lent = f["cells"].at(0), gain = f["cells"].at(1);
    EXPECT_EQ(lent["cells"].at(0)["renderers"].at(0)["text"], Value("You Loaned"));
    EXPECT_EQ(gain["cells"].at(0)["renderers"].at(0)["text"], Value("You'll Get"));
    // Each lent relic has its own icon, two here, while an offer brings back one.
    EXPECT_EQ(array_length(lent["cells"].at(1)["cells"]), 2);
    EXPECT_EQ(array_length(gain["cells"].at(1)["cells"]), 1);
    // The icon's size is compared with a tolerance, unlike the rounded padding and gap: 130 at
    // scale 1.2 is 156.
    EXPECT_NEAR(real(gain["cells"].at(1)["cells"].at(0)["size"]), 130 * s, 1e-9);
  }
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);

  // The business dude: only while cash is invested.
  for (const double invested : {0.0, -5.0}) {
    // Nothing invested and a negative amount both count as no investment.
    BUSINESS_DUDE_INVESTMENT = invested;
    EXPECT_TRUE(business_dude_summary_tooltip_frame().is_undefined());
  }
  BUSINESS_DUDE_INVESTMENT = 250;
  const Value business = business_dude_summary_tooltip_frame(1.2);
  ASSERT_TRUE(business.is_struct_value());
  EXPECT_EQ(business["padding"], Value(24));
  // Here the renderers field is a single struct and not an array, so it is read without an index.
  EXPECT_EQ(business["cells"].at(1)["cells"].at(0)["renderers"]["text"], Value("Investment"));
  EXPECT_TRUE(_run_map_hover_frame("investment_summary", 53)["cells"].at(2).is_struct_value());
  BUSINESS_DUDE_INVESTMENT = 0;

  // The smuggler: a paid order needs both its relics and its family.
  SMUGGLER_RELICS_CHOSEN = array_of({"r_mouthguard"});
  SMUGGLER_FAMILY = undefined;
  EXPECT_TRUE(smuggler_summary_tooltip_frame().is_undefined());
  SMUGGLER_RELICS_CHOSEN = array_create(0);
  SMUGGLER_FAMILY = "warrior";
  EXPECT_TRUE(smuggler_summary_tooltip_frame().is_undefined());
  SMUGGLER_RELICS_CHOSEN = array_of({"r_mouthguard"});
  struct Case {
    double scale, padding, gap;
  };
  // The last two scales put the gap on a half, which is rounded to the even number: 12.5 becomes
  // 12 and 13.5 becomes 14.
  for (const Case& c :
       {Case{1, 20, 10}, Case{1.5, 30, 15}, Case{1.25, 25, 12}, Case{1.35, 27, 14}}) {
    const Value f = smuggler_summary_tooltip_frame(c.scale);
    EXPECT_EQ(f["padding"], Value(c.padding));
    EXPECT_EQ(f["cells_gap"], Value(c.gap));
    EXPECT_EQ(f["cells"].at(0)["renderers"].at(1)["scale"], TOOLTIP_TEXT_SCALE * c.scale);
  }
  for (const bool dark : {true, false}) {
    DARK_UI_MODE = dark;
    const auto [fill, border] = colours(smuggler_summary_tooltip_frame());
    EXPECT_EQ(fill, Value(dark ? 2565927 : 2624925));
    EXPECT_EQ(border, Value(dark ? 263172 : 74));
  }
  // The order is taken back in both halves, so that no smuggler summary remains pending.
  SMUGGLER_RELICS_CHOSEN = array_create(0);
  SMUGGLER_FAMILY = undefined;
}

TEST_F(RunMap, HoveringAComingRoundShowsItsTooltipAndAClickOpensItEnlarged) {
  for (const double week : {2.0, 20.0, 21.0, 60.0, 101.0}) {
    enter_ranch(week, false);
    game_frames(10);
    ASSERT_TRUE(started_screen_save("skirmada_run_map",
                                    "ranch_round_" + std::to_string(int(week)) + ".png"));
  }
  // The loop ends on round 101, so the ranch is entered again at round 2, where the boss of round
  // 20 is still a coming round in the strip.
  enter_ranch(2, false);
  game_frames(5);
  std::string boss_cell;
  const Value row = tl_get_cells("topright_gameplay_frame").at(0);
  // The strip is the first cell of the top right frame's first row. Its own cells are then looked
  // up by id, because the ids of the live frames are needed for pointing and clicking.
  const Value strip = row["cells"].at(0);
  const Value strip_cells = tl_get_cells(strip["id"]);
  for (const Value& c : array_items(strip_cells)) {
    // The badge has no properties struct, so that is checked before the round number is read.
    if (c["properties"].is_struct_value() && c["properties"]["round_number"] == Value(20)) {
      boss_cell = engine::string(c["id"]);
    }
  }
  ASSERT_FALSE(boss_cell.empty());
  input_inject_mouse_move_gui(0, num(edge(boss_cell).xcenter), num(edge(boss_cell).ycenter));
  game_frames(5);
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  ASSERT_TRUE(started_screen_save("skirmada_run_map", "boss_tooltip.png"));
  // Hovering alone opens no popup, so the single entry after the click comes from the click.
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0);
  click(boss_cell);
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  ASSERT_TRUE(started_screen_save("skirmada_run_map", "boss_popup.png"));
  // The enlarged tooltip stays on the stack until it is cleared, so the test closes it before it
  // ends.
  popup_tooltips_clear_all();
}

}  // namespace
