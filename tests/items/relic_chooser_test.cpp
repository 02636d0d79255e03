// The relic stash after the program's real start-up, headless and drawn offscreen: a fresh
// player wins round 2 and the victory chain opens the stash on the pre-rolled stash, whose
// picture is saved as a PNG; a click on the second CHOOSE button takes that relic and lets the
// chain finish the round. Then the stored stashes and their rerolls, the replacement of owned,
// lent and unknown relics, the source badges, the reroll frame, a language switch and a double
// press.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/random.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/graphics/display.h"
#include "engine/graphics/render.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/io/file.h"
#include "engine/platform/platform_sdl.h"
#include "engine/world/game.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/round_end_rewards.h"
#include "src/core/log/tracelet.h"
#include "src/core/log/tracelet_tag.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/relics/button_choose_relic.h"
#include "src/items/relics/relic_chooser.h"
#include "src/items/relics/relic_groups.h"
#include "src/items/relics/relic_info.h"
#include "src/items/relics/relic_offers.h"
#include "src/items/relics/relic_reward_cards.h"
#include "src/items/relics/relic_source_frame.h"
#include "src/meta/best_runs.h"
#include "src/ranch/flyers.h"
#include "src/ranch/scavenger.h"
#include "src/ranch/visitor_portraits.h"
#include "src/run/scavenger_offers.h"
#include "src/screens/round_end_screens.h"
#include "src/settings/settings_interpret.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/dude_type_queries.h"
#include "tests/battle/round_one_battle.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

using Ids = std::vector<std::string>;
namespace fs = std::filesystem;

Ids strings(const Value& a) {
  Ids out;
  for (const Value& v : array_items(a)) out.push_back(engine::string(v));
  return out;
}

class RelicChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_best_run_ = BEST_RUN;
    skirmada::testing::round_one_launch(7, [this] {
      ASSERT_TRUE(platform_.open(1280, 720));
      game_set_platform(&platform_);
    });
    skd_cursor_spawn();
    WEEK = 2;  // a free-relic round without a flyer
    BEST_RUN = 0;
    relics_clear();
    consumables_clear();
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    FLYERS_POSTED = array_create(0);
    VICTORY_UI_TLID_CURRENT = "";
  }
  void TearDown() override {
    BEST_RUN = saved_best_run_;
    ROUND_END_REWARDS = struct_create();
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    game_set_platform(nullptr);
    date_set_clock({});
    engine_reset();
    render_close();
    gc_collect();
  }
  void drawing(bool on) {
    if (on) {
      ASSERT_TRUE(platform_.open(1280, 720));
      game_set_platform(&platform_);
    } else {
      game_set_platform(nullptr);
      render_close();
    }
  }
  static bool save(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / "skirmada_relic_chooser";
    fs::create_directories(dir);
    file_set_save_area(dir.string());
    const bool saved = screen_save(name);
    file_set_save_area("");
    return saved && fs::exists(dir / name);
  }
  // The relics of the cards shown, in row order.
  static Ids shown() {
    Ids out;
    const Value cards = tl_get_cells("relic_chooser_relics_row");
    for (const Value& card : array_items(cards)) {
      out.push_back(engine::string(card["properties"]["relic_id"]));
    }
    return out;
  }
  // The relics of the choose buttons, in row order.
  static Ids button_relics() {
    Ids out;
    const Value rows = tl_get_cells("relic_chooser_buttons_row");
    for (const Value& row : array_items(rows)) {
      const Value button = tl_get_cells(row["id"]).at(0);
      out.push_back(engine::string(button["properties"]["variables"]["relic_id"]));
    }
    return out;
  }
  static Value button(int k) {
    const Value row = tl_get_cells("relic_chooser_buttons_row").at(k);
    return tl_get_cells(row["id"]).at(0);
  }
  static void press(const Value& frame) {
    const TrellaneBox& edge = skirmada::testing::box(tl_frame(frame["id"])->edge);
    input_inject_mouse_move_gui(0, edge.xcenter.number(), edge.ycenter.number());
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
  }
  // The first registered frame of the name, or undefined.
  static Value frame_named(const std::string& name) {
    for (const std::string& id : struct_get_names_list(TRELLANEFRAMES->frames)) {
      const Value f = struct_get(TRELLANEFRAMES->frames, id);
      if (engine::string(f["name"]) == name) return f;
    }
    return Value();
  }
  static bool tl_exists_named(const std::string& name) {
    return frame_named(name).is_struct_value();
  }
  // Opens the stash on the three early relics, the chain at its relic step.
  static void open_early_stash() {
    ROUND_END_REWARDS = struct_create(
        {{"relics", array_of({array_of({"motivational_poster", "healthcare", "winged_shoes"})})}});
    VICTORY_UI_TLID_CURRENT = "relic_chooser_ui";
    relic_chooser_ui_spawn();
  }
  static Ids stored(int k) { return strings(ROUND_END_REWARDS["relics"].at(k)); }
  static Ids names(const Ids& ids) {
    Ids out;
    for (const std::string& id : ids) out.push_back(relic_get_name(Value(id)));
    return out;
  }
  static double reroll_number() {
    return tl_get_frame_properties("relic_chooser_ui")["reroll_number"].number();
  }
  // Registers a test relic with the options and files the groups again.
  static void define(const char* id, const Value& options) {
    struct_new<RelicInfo>(Value(id), Value(id), Value("Does a thing."), options);
    relic_groups_init();
  }
  OffscreenPlatform platform_;
  Value saved_best_run_;
};

TEST_F(RelicChooser, AWonFreeRelicRoundOpensTheStashAndTheSecondChoiceIsTaken) {
  round_end_rewards_populate();  // as the round's matchup does when it begins
  ASSERT_EQ(array_length(ROUND_END_REWARDS["relics"]), 20);
  const Ids first = stored(0);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
            std::set<std::string>({"motivational_poster", "healthcare", "winged_shoes"}));
  // Pups that fall at the first hit, so that the fight is won whatever the generator draws.
  for (const std::string& id : struct_get_names_list(ANIMALS)) struct_get(ANIMALS, id).set("hp", 1);
  // The fight is run undrawn, the stash drawn.
  drawing(false);
  // Round 2 throws fighters out of the ring more often than round 1: a roster of five.
  for (int i = 0; i < 4; ++i) dude_generate("basic");
  room_goto(room_battle());
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(3) || GAMEPLAY_STATE == Value(5); }, 60 * 300));
  drawing(true);
  skd_cursor_spawn();
  ASSERT_EQ(GAMEPLAY_STATE, Value(3));
  // The victory screen's claim moves on to the recruits, and taking one to the stash (the free
  // dude has no screen of its own yet).
  ASSERT_TRUE(tl_exists("victory_ui"));
  victory_ui_advance();
  ASSERT_TRUE(tl_exists("victory_recruitment_ui"));
  victory_ui_advance();  // as a RECRUIT button ends its action
  ASSERT_TRUE(tl_exists("relic_chooser_ui"));
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value("relic_chooser_ui"));
  EXPECT_EQ(shown(), first);
  EXPECT_EQ(button_relics(), first);
  const Ids first_names = names(first);
  EXPECT_EQ(std::set<std::string>(first_names.begin(), first_names.end()),
            std::set<std::string>({"Motivational Poster", "Universal Healthcare", "Rage Bait"}));
  // A fresh player owns no Pocket Dice: no reroll frame.
  EXPECT_FALSE(tl_exists_named("Reroll Frame"));
  game_frames(60);  // the opening bounce settles
  EXPECT_TRUE(save("relic_chooser.png"));

  press(button(1));
  game_frames(20);
  EXPECT_TRUE(relic_owned(Value(first[1])));
  EXPECT_FALSE(relic_owned(Value(first[0])));
  EXPECT_FALSE(relic_owned(Value(first[2])));
  EXPECT_FALSE(tl_exists("relic_chooser_ui"));
  EXPECT_EQ(WEEK, Value(3));  // the chain ran out and finished the round
}

TEST_F(RelicChooser, StoredStashesAreShownInRerollOrderThenFreshDraws) {
  BEST_RUN = 20;
  consumable_acquire("cons_pocket_dice", 3);
  round_end_rewards_populate();
  ASSERT_GE(array_length(relics_get_available_ids(WEEK, true)), 4);
  // Each stored stash was drawn without the relics of the one before it.
  for (int k = 1; k < 20; ++k) {
    const Ids before = stored(k - 1);
    for (const std::string& id : stored(k)) {
      EXPECT_EQ(std::count(before.begin(), before.end(), id), 0) << k << " " << id;
    }
  }
  victory_ui_spawn();
  victory_ui_advance();  // the claim
  victory_ui_advance();  // a recruit taken
  ASSERT_TRUE(tl_exists("relic_chooser_ui"));
  EXPECT_EQ(shown(), stored(0));
  // The reroll frame sits at the stash's top-right corner.
  const Value reroll = frame_named("Reroll Frame");
  ASSERT_TRUE(reroll.is_struct_value());
  game_frames(60);
  const TrellaneBox& panel = skirmada::testing::box(tl_frame("relic_chooser_ui")->canvas);
  const TrellaneBox& corner = skirmada::testing::box(tl_frame(reroll["id"])->edge);
  EXPECT_NEAR(corner.right.number(), panel.right.number(), 1);
  EXPECT_NEAR(corner.top.number(), panel.top.number(), 1);
  EXPECT_TRUE(save("relic_chooser_reroll.png"));

  relic_chooser_reroll();
  EXPECT_EQ(reroll_number(), 1);
  EXPECT_EQ(shown(), stored(1));
  EXPECT_EQ(button_relics(), stored(1));
  for (int k = 2; k < 20; ++k) relic_chooser_reroll();
  EXPECT_EQ(shown(), stored(19));
  // Reroll 20 is past the stored stashes: a fresh draw, first from the generator.
  random_set_seed(31);
  const Ids fresh = strings(relics_get_stash_contents());
  random_set_seed(31);
  relic_chooser_reroll();
  EXPECT_EQ(reroll_number(), 20);
  EXPECT_EQ(shown(), fresh);
  EXPECT_EQ(button_relics(), fresh);
  // The new cards bounce: each card's animator was played.
  for (const Value& card : array_items(tl_get_cells("relic_chooser_relics_row"))) {
    game_frame();
    EXPECT_LT(tl_frame(card["id"])->visual["scale"].at(0).number(), 1.0);
    break;
  }
  // Pressing a button after the rerolls grants that button's new relic.
  game_frames(60);
  press(button(2));
  game_frames(20);
  EXPECT_TRUE(relic_owned(Value(fresh[2])));
  EXPECT_FALSE(tl_exists("relic_chooser_ui"));
}

TEST_F(RelicChooser, OwnedLentAndUnknownEntriesAreReplacedFromTheLastOrDropped) {
  BEST_RUN = 20;
  WEEK = 3;
  const Ids pool = strings(relics_get_available_ids(WEEK, true));
  ASSERT_GE(pool.size(), 6u);
  const Ids stash = {pool[0], pool[1], pool[2]};
  ROUND_END_REWARDS = struct_create(
      {{"relics", array_of({array_of({Value(pool[0]), Value(pool[1]), Value(pool[2])})})}});
  const auto cards_of = [](const Value& cards) {
    Ids out;
    for (const Value& c : array_items(cards))
      out.push_back(engine::string(c["properties"]["relic_id"]));
    return out;
  };
  struct Case {
    const char* name;
    std::vector<int> owned;  // indices into the stash
    bool lend_first;         // the first entry lent to the scavenger
  };
  const Case cases[] = {{"the last entry owned", {2}, false},
                        {"two entries owned", {1, 2}, false},
                        {"the first entry lent", {}, true}};
  for (const Case& c : cases) {
    RELICS_OWNED = struct_create();
    SCAVENGER_OFFERS_ACCEPTED = array_create(0);
    for (int i : c.owned) struct_set(RELICS_OWNED, stash[i], true);
    if (c.lend_first) {
      const Value offer = Value(struct_new<ScavengerOffer>());
      array_push(offer["relics_to_borrow"], Value(stash[0]));
      SCAVENGER_OFFERS_ACCEPTED = array_of({offer});
    }
    const Ids shown = cards_of(_relic_reward_cells(0));
    ASSERT_EQ(shown.size(), 3u) << c.name;
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), 3u) << c.name;
    for (int i = 0; i < 3; ++i) {
      const bool replaced =
          std::count(c.owned.begin(), c.owned.end(), i) > 0 || (c.lend_first && i == 0);
      if (replaced) {
        EXPECT_NE(shown[i], stash[i]) << c.name;
        EXPECT_FALSE(relic_owned(Value(shown[i]))) << c.name;
      } else {
        EXPECT_EQ(shown[i], stash[i]) << c.name;
      }
    }
    // The stored stash stays as it was rolled.
    EXPECT_EQ(stored(0), stash) << c.name;
  }
  SCAVENGER_OFFERS_ACCEPTED = array_create(0);
  // Nothing left to replace with: the owned entry is dropped, the others keep their order.
  RELICS_OWNED = struct_create();
  for (const std::string& id : pool) {
    if (id != stash[0] && id != stash[2]) struct_set(RELICS_OWNED, id, true);
  }
  EXPECT_EQ(cards_of(_relic_reward_cells(0)), Ids({stash[0], stash[2]}));
  // A stored stash naming a relic this build lacks: replaced like an owned one, and logged.
  RELICS_OWNED = struct_create();
  array_set(ROUND_END_REWARDS["relics"].at(0), 1, Value("relic_of_another_build"));
  tracelet_set_enabled(true);
  const Ids mended = cards_of(_relic_reward_cells(0));
  ASSERT_EQ(mended.size(), 3u);
  EXPECT_NE(mended[1], "relic_of_another_build");
  EXPECT_TRUE(relic_get(Value(mended[1])).is_struct_value());
  EXPECT_GE(array_length(tracelet_tag_get("relics").lines), 1);
  // Without stored stashes, or past them, a fresh draw.
  ROUND_END_REWARDS = struct_create();
  random_set_seed(8);
  const Ids fresh = strings(relics_get_stash_contents());
  random_set_seed(8);
  EXPECT_EQ(cards_of(_relic_reward_cells(Value())), fresh);
}

TEST_F(RelicChooser, EarlyRoundsNeverOfferAnOwnedRelicNorPutOneInAReplacedCard) {
  const auto cards_of = [](const Value& cards) {
    Ids out;
    for (const Value& c : array_items(cards))
      out.push_back(engine::string(c["properties"]["relic_id"]));
    return out;
  };
  struct Case {
    const char* name;
    double week;
    Ids stored;  // the stash rolled at the round's start; empty: none stored
    Ids owned;
    Ids shown;
  };
  const Case cases[] = {
      {"round 1, an entry of another build, the replacement owned",
       1,
       {"motivational_poster", "relic_of_another_build", "winged_shoes"},
       {"healthcare"},
       {"motivational_poster", "winged_shoes"}},
      {"round 2, the same",
       2,
       {"winged_shoes", "relic_of_another_build", "motivational_poster"},
       {"healthcare"},
       {"winged_shoes", "motivational_poster"}},
      {"round 2, an owned entry: dropped, not swapped for another owned one",
       2,
       {"healthcare", "relic_of_another_build", "winged_shoes"},
       {"healthcare", "motivational_poster"},
       {"winged_shoes"}},
  };
  for (const Case& c : cases) {
    WEEK = c.week;
    RELICS_OWNED = struct_create();
    for (const std::string& id : c.owned) struct_set(RELICS_OWNED, id, true);
    const Value stash = array_create(0);
    for (const std::string& id : c.stored) array_push(stash, Value(id));
    ROUND_END_REWARDS = struct_create({{"relics", array_of({stash})}});
    EXPECT_EQ(cards_of(_relic_reward_cells(0)), c.shown) << c.name;
    // A fresh draw of those rounds holds no owned relic either.
    ROUND_END_REWARDS = struct_create();
    for (int draw = 0; draw < 10; ++draw) {
      for (const std::string& id : cards_of(_relic_reward_cells(0))) {
        EXPECT_FALSE(relic_owned(Value(id))) << c.name << ": " << id;
      }
    }
  }
  RELICS_OWNED = struct_create();
}

TEST_F(RelicChooser, AnEmptyOfferPlaysTheSoundAndMovesTheChainOn) {
  // A stored stash with nothing left in it: no card.
  ROUND_END_REWARDS = struct_create({{"relics", array_of({array_create(0)})}});
  const double calls = VICTORY_UI_ADVANCE_CALLS.number();
  VICTORY_UI_TLID_CURRENT = "relic_chooser_ui";  // the chain at its relic step
  relic_chooser_ui_spawn();
  EXPECT_FALSE(tl_exists("relic_chooser_ui"));
  // The stash moves the chain on; the trinket and consumables steps after it are passed over
  // (a move each) and the round finishes.
  EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS.number(), calls + 3);
  EXPECT_EQ(WEEK, Value(3));
}

TEST_F(RelicChooser, TheBadgeNamesTheRelicsSource) {
  ASSERT_GT(array_length(DUDE_TAG_IDS), 0);
  const Value family = DUDE_TAG_IDS.at(0);
  const Value type = dude_tag_get(family)["dude_types"].at(0);
  define("test_prize", struct_create({{"promoter", true}}));
  define("test_class", struct_create({{"requirements", struct_create({{"dude_types", type}})}}));
  define("test_family",
         struct_create({{"requirements", struct_create({{"dude_tags", array_of({family})}})}}));
  struct Case {
    const char* relic;
    Value sprite;
    std::string text;
  };
  const Case cases[] = {
      {"test_prize", ranch_promoter_portrait(), "Promoter Relic"},
      {"test_class", dude_type_get_icon(type), dude_type_get_name(type) + " Relic"},
      {"test_family", dude_family_get_icon(family), dude_tag_get_name(family) + " Family Relic"}};
  for (const Case& c : cases) {
    const Value badge = relic_source_frame(c.relic);
    ASSERT_TRUE(badge.is_struct_value()) << c.relic;
    EXPECT_EQ(badge["properties"]["sprite"], c.sprite) << c.relic;
    EXPECT_EQ(engine::string(badge["properties"]["mouseover_text"]), c.text) << c.relic;
    EXPECT_EQ(badge["size"], Value(72)) << c.relic;
    EXPECT_EQ(badge["renderers"].at(0)["sprite"], c.sprite) << c.relic;
  }
  EXPECT_EQ(relic_source_frame("test_prize", 0.5)["size"], Value(36));
  UI_SCALE_RATIO = 1.25;
  EXPECT_EQ(relic_source_frame("test_prize")["size"], Value(90));
  UI_SCALE_RATIO = 1;
  // A universal relic has none; the class relic is filed under its type, then nothing else.
  EXPECT_TRUE(relic_source_frame("healthcare").is_undefined());
  EXPECT_EQ(strings(relic_get("test_class")["groups"]), Ids({engine::string(type)}));
  // The tooltip: padding, gap and icons grow with the scale; the right icon is mirrored.
  const Value tip = relic_source_tooltip_frame("Promoter Relic", ranch_promoter_portrait(), 1.5);
  EXPECT_EQ(tip["padding"], Value(30));
  EXPECT_EQ(tip["cells_gap"], Value(30));
  EXPECT_EQ(tip["cells"].at(0)["size"], Value(135));
  EXPECT_EQ(tip["cells"].at(2)["renderers"].at(0)["scale"].at(0), Value(-1));
  // 22.5 goes to the even whole number.
  const Value halves =
      relic_source_tooltip_frame("Promoter Relic", ranch_promoter_portrait(), 1.125);
  EXPECT_EQ(halves["padding"], Value(22));
  EXPECT_EQ(halves["cells_gap"], Value(22));
  // Hovering the badge of a card shows the tooltip; clicking it opens the popup.
  ROUND_END_REWARDS = struct_create({{"relics", array_of({array_of({"test_prize"})})}});
  VICTORY_UI_TLID_CURRENT = "relic_chooser_ui";  // the chain at its relic step
  BEST_RUN = 20;
  relic_chooser_ui_spawn();
  game_frames(60);
  const Value on_card = frame_named("Relic Source");
  ASSERT_TRUE(on_card.is_struct_value());
  const TrellaneBox& edge = skirmada::testing::box(tl_frame(on_card["id"])->edge);
  input_inject_mouse_move_gui(0, edge.xcenter.number(), edge.ycenter.number());
  game_frames(3);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  EXPECT_TRUE(save("relic_source_tooltip.png"));
}

TEST_F(RelicChooser, TheRerollFrameNeedsAPocketDiceAndFourFreeRelics) {
  struct Case {
    const char* name;
    double dice, best_run;
    bool shown;
  };
  // At round 2 a fresh player's pool is the three early relics.
  const Case cases[] = {{"no Pocket Dice", 0, 20, false},
                        {"a Pocket Dice, three relics left", 1, 0, false},
                        {"a Pocket Dice, the whole pool", 1, 20, true}};
  for (const Case& c : cases) {
    consumables_clear();
    if (c.dice > 0) consumable_acquire("cons_pocket_dice", c.dice);
    BEST_RUN = c.best_run;
    EXPECT_EQ(relic_chooser_reroll_frame().is_struct_value(), c.shown) << c.name;
  }
}

TEST_F(RelicChooser, ALanguageSwitchRetextsHeaderNamesAndButtons) {
  open_early_stash();
  game_frames(5);
  const Value english = loctext_get_lookup(-1);
  const Value header_before = struct_get(english, "relic_stash_header");
  const Value name_before = struct_get(english, "relic_healthcare_name");
  const Value choose_before = struct_get(english, "button_choose");
  struct_set(english, "relic_stash_header", "UN TRESOR!");
  struct_set(english, "relic_healthcare_name", "Sante");
  struct_set(english, "button_choose", "CHOISIR");
  tl_event_emit("language_change");
  game_frames(2);
  const Value header = frame_named("Header");
  const Value plate =
      tl_get_cells(tl_get_cells(tl_get_cells("relic_chooser_relics_row").at(1)["id"]).at(0)["id"])
          .at(0);
  const Value label = button(0)["renderers"].at(1);
  const std::string header_text = engine::string(header["renderers"].at(0)["text"]);
  const std::string plate_text = engine::string(plate["renderers"].at(1)["text"]);
  const std::string button_text = engine::string(label["cached_text"]);
  struct_set(english, "relic_stash_header", header_before);
  struct_set(english, "relic_healthcare_name", name_before);
  struct_set(english, "button_choose", choose_before);
  EXPECT_EQ(header_text, "UN TRESOR!");
  EXPECT_EQ(plate_text, "Sante");
  EXPECT_EQ(button_text, "CHOISIR");
}

TEST_F(RelicChooser, TwoPressesWithinTheActivationDelayGrantOneRelic) {
  open_early_stash();
  game_frames(60);
  const double calls = VICTORY_UI_ADVANCE_CALLS.number();
  press(button(0));
  // The second press comes within the 0.1 s before the first action runs.
  const TrellaneBox& edge = skirmada::testing::box(tl_frame(button(2)["id"])->edge);
  input_inject_mouse_move_gui(0, edge.xcenter.number(), edge.ycenter.number());
  game_frame();
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(20);
  EXPECT_TRUE(relic_owned("motivational_poster"));
  EXPECT_FALSE(relic_owned("winged_shoes"));
  // One move from the stash: the chain passed its last two steps and finished round 2 once.
  EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS.number(), calls + 3);
  EXPECT_EQ(WEEK, Value(3));
  EXPECT_FALSE(tl_exists("relic_chooser_ui"));
  // Every relic choice button plays the one pick sound.
  EXPECT_EQ(relic_pick_sound(), asset_get_index("snd_relic_pick"));
}

}  // namespace
