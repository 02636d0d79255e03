// The Smuggler Dude from the program's real start-up, headless, at the ranch: his fee, the
// family he smuggles from and the relics still to be had, the relic grid, the offer with its
// deal panel, the deal and its confirmation, the return with the CHOOSE buttons, the run map's
// summary and his texts. Pictures of his popups are saved for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/io/file.h"
#include "engine/world/game.h"
#include "src/battle/economy.h"
#include "src/core/data/array_basics.h"
#include "src/items/relics.h"
#include "src/items/relics/relic_groups.h"
#include "src/ranch/fight_button_usable.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_hub.h"
#include "src/ranch/smuggler_dude.h"
#include "src/run/run_load.h"
#include "src/run/run_map_hover.h"
#include "src/run/run_stats.h"
#include "src/run/save_files.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/startup/init_qlory.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/loctext.h"
#include "src/text/loctext_info.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude_tag_queries.h"
#include "src/zuvov/dude_tags.h"
#include "src/zuvov/dude_type.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

// Plays the Smuggler Dude's deal from offer to pick on a running ranch, then judges it by the
// globals, the live frame tree and the save file read back. Tests of the popups begin with
// at_ranch, which sets the round before the room is built, and let frames pass until the popup
// stands; the rest enter the ranch and call the rules or frame builders directly. The steps are
// tied together by SMUGGLER_FAMILY, settled by the time the offer is open, and
// SMUGGLER_RELICS_CHOSEN, filled by the deal and emptied by the choice. Tests overwrite the relic
// groups to know which relics can turn up, so the fixture keeps copies and puts them back.
std::string text_of(const Value& renderers) {
  // A frame's renderers may be a single struct or an array of them. Only a text stored as a string
  // counts: one computed by a method gives the empty string here.
  if (renderers.is_struct_value()) {
    return renderers.get("text").is_string() ? renderers.get("text").str() : "";
  }
  // The first renderer with a string text wins, so plates and icons drawn before the text are
  // passed over.
  for (const Value& r : array_items(renderers)) {
    if (r.is_struct_value() && r.get("text").is_string()) return r.get("text").str();
  }
  return "";
}

void smuggler_named_under(const Value& id, const std::string& name, std::vector<std::string>& out) {
  for (const Value& cell : array_items(tl_get_cells(id))) {
    // An id is added before the search goes into its cells, so a row comes ahead of a button
    // inside it that has the same name. The root itself is never matched, only what lies under it.
    if (cell["name"].is_string() && cell["name"].str() == name) out.push_back(string(cell["id"]));
    smuggler_named_under(cell["id"], name, out);
  }
}
// The live frame ids named so under the root, depth first.
std::vector<std::string> smuggler_named(const char* root, const std::string& name) {
  std::vector<std::string> out;
  smuggler_named_under(Value(root), name, out);
  return out;
}

// Copies the ids into plain strings, so two lists compare by content and the copy stays as it was
// when the game later changes the array.
std::vector<std::string> ids_of(const Value& array) {
  std::vector<std::string> out;
  for (const Value& v : array_items(array)) out.push_back(string(v));
  return out;
}

// Adds to the ranch fixture the helpers for choosing a round, fixing a family's relics and
// pressing buttons, and undoes the changes these tests make to state outside the run.
class SmugglerDudeRanch : public RanchScreen {
 protected:
  void SetUp() override {
    RanchScreen::SetUp();
    for (const Value& family : array_items(DUDE_TAG_IDS)) {
      const Value group = relic_group_get(family);
      // A family without a relic group is skipped, so TearDown writes only to groups that exist.
      // Merging into an empty array stores a separate copy of the list, which edits to the group's
      // own array cannot reach.
      if (!group.is_undefined())
        saved_groups_.push_back({family, array_merge(array_create(0), group["relic_ids"])});
    }
  }
  void TearDown() override {
    // The group lists, dark mode and the smuggler's globals are reset before the base fixture
    // tears down, so a test that stopped half-way does not hand its values on.
    for (const auto& [family, ids] : saved_groups_) relic_group_get(family).set("relic_ids", ids);
    DARK_UI_MODE = false;
    SMUGGLER_FAMILY = undefined;
    SMUGGLER_RELICS_CHOSEN = array_create(0);
    RanchScreen::TearDown();
  }
  // A new run's ranch at the round with the popups due; the state's changes come before the
  // screen is built.
  static void at_ranch(double round, const std::function<void()>& state = {}) {
    // The new run comes first, as it sets up the run's state; the round and the popup flag written
    // after it then stand. No frame has passed yet, so the ranch is built from these values.
    new_run_start("classic", 1);
    WEEK = round;
    RANCH_POPUP_SHOWING = true;
    if (state) state();
    // A failed ASSERT leaves this helper only, and the calling test goes on with its next
    // statement.
    ASSERT_TRUE(game_run_until([] { return room() == room_ranch(); }, 5));
    act_transition_dismiss();
  }
  // A dude type of the family.
  static Value member_of(const Value& family) {
    // Takes the first match in registry order, which makes the result the same on each run;
    // undefined means that no type carries the family's tag.
    for (const Value& type : array_items(DUDE_TYPE_IDS)) {
      if (dude_type_has_tag(type, family)) return type;
    }
    return undefined;
  }
  // The family's group holds the first n relics of the registry.
  static void group_holds(const Value& family, int n) {
    // The group gets a new array instead of having its old one edited. The family must have a
    // group and the registry at least n relics; a test can then name the expected relics by index,
    // as n = 5 means RELIC_IDS 0 to 4.
    const Value ids = array_create(0);
    for (int i = 0; i < n; ++i) array_push(ids, RELIC_IDS.at(i));
    relic_group_get(family).set("relic_ids", ids);
  }
  static void press(const std::string& id) {
    // The pointer rests on the button for two frames before the press, so that it is hovered by
    // then. The 15 frames after the release leave time for the button's action, which runs a
    // little after the press, so callers can check its effect at once.
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
    game_frames(15);
  }
  // Reads the file anew on each call, so a change that was made in memory but not saved shows up
  // as a difference.
  static Value saved() { return skd_json_read(save_file_location()); }
  std::vector<std::pair<Value, Value>> saved_groups_;
};

TEST_F(SmugglerDudeRanch, TheFeeIsThreeQuartersOfTheBonfiresPriceRoundedUp) {
  enter_ranch(5, false);  // round 5: the relic price is the base price times its modifier
  const Value base = RELIC_BASE_COST;
  struct Case {
    double price, fee;
  } cases[] = {{100, 75}, {37, 28}, {101, 76}, {4, 3}, {1, 1}};
  // The prices cover both sides of the rounding: 37 * 0.75 = 27.75 gives 28 and 101 * 0.75 = 75.75
  // gives 76, while 100 and 4 come out whole at 75 and 3. A price of 1 still costs 1, so rounding
  // up keeps the fee from reaching zero.
  for (const Case& c : cases) {
    RELIC_BASE_COST = c.price;
    // Makes sure that the bonfire's price is the base price just written; otherwise the fee below
    // would be compared with the wrong number.
    ASSERT_EQ(relic_get_cost("bonfire"), c.price);
    EXPECT_EQ(smuggler_dude_get_cost(), c.fee) << c.price;
  }
  // TearDown in this fixture does not cover the base price, so the test puts it back itself.
  RELIC_BASE_COST = base;
}

// A visit needs its round and no open order, a return needs its round and an order. Round 42 with
// an order therefore gives neither, and so do round 52 without one and round 62 with one.
TEST_F(SmugglerDudeRanch, HeVisitsOn42And82AndReturnsTenRoundsLaterWithAnOrder) {
  enter_ranch(3, false);
  struct Case {
    double round;
    bool ordered, visits, returns;
  } cases[] = {{42, false, true, false},   {42, true, false, false},  {82, false, true, false},
               {102, false, false, false}, {52, false, false, false}, {52, true, false, true},
               {92, true, false, true},    {62, true, false, false}};
  for (const Case& c : cases) {
    // Both rules are asked directly, with no popup built, so the rounds can be set in any order
    // within one ranch.
    WEEK = c.round;
    SMUGGLER_RELICS_CHOSEN = c.ordered ? array_of({RELIC_IDS.at(0)}) : array_create(0);
    EXPECT_EQ(smuggler_can_spawn(), c.visits) << c.round << " " << c.ordered;
    EXPECT_EQ(returning_smuggler_can_spawn(), c.returns) << c.round << " " << c.ordered;
  }
}

TEST_F(SmugglerDudeRanch, TheFamilyLeavesOutRecruitedFamiliesAndSmallGroupsAndStaysOnceChosen) {
  enter_ranch(42, false);
  ASSERT_GE(array_length(DUDE_TAG_IDS), 2);
  const Value target = DUDE_TAG_IDS.at(1);
  // Every other family is recruited by a posted flyer; the target's group decides.
  FLYERS_POSTED = array_create(0);
  for (const Value& family : array_items(DUDE_TAG_IDS)) {
    if (family == target) continue;
    // The type picked for another family must not carry the target's tag as well: its flyer would
    // then count as recruiting the target, and the cases that expect a choice would fail.
    const Value type = member_of(family);
    ASSERT_FALSE(type.is_undefined()) << string(family);
    array_push(FLYERS_POSTED, type);
  }
  struct Case {
    int relics;
    bool chosen;
  } cases[] = {{5, true}, {4, false}, {12, true}};
  for (const Case& c : cases) {
    // An earlier choice would be kept, so each case starts without one. With the other families
    // ruled out, the result can only be the target or undefined: 5 relics are enough, 4 are not.
    SMUGGLER_FAMILY = undefined;
    group_holds(target, c.relics);
    // With the old save gone, the file exists afterwards only if this call wrote it.
    file_delete(save_file_location());
    smuggler_family_set();
    EXPECT_EQ(SMUGGLER_FAMILY == target, c.chosen) << c.relics;
    EXPECT_EQ(SMUGGLER_FAMILY.is_undefined(), !c.chosen) << c.relics;
    // A choice is saved at once; no choice writes nothing.
    EXPECT_EQ(file_exists(save_file_location()), c.chosen) << c.relics;
    if (c.chosen) {
      EXPECT_EQ(saved()["smuggler_family"], target);
    }
  }
  // Owned relics count toward the group's size.
  SMUGGLER_FAMILY = undefined;
  group_holds(target, 5);
  // All five relics are owned. The family still passes the size rule, yet nothing is left to
  // bring, so a chosen family does not promise a non-empty list of available relics.
  for (int i = 0; i < 5; ++i) struct_set(RELICS_OWNED, string(RELIC_IDS.at(i)), true);
  smuggler_family_set();
  EXPECT_EQ(SMUGGLER_FAMILY, target);
  EXPECT_TRUE(array_empty(smuggler_get_available_relics()));
  // Once chosen it stays, whatever the flyers.
  FLYERS_POSTED = array_of({member_of(target)});
  // The target is now the recruited family, so a fresh choice would have to drop it; finding it
  // unchanged shows that the call leaves an existing choice alone.
  smuggler_family_set();
  EXPECT_EQ(SMUGGLER_FAMILY, target);
  // A flyer of the target too: no family qualifies, and his round opens nothing.
  SMUGGLER_FAMILY = undefined;
  FLYERS_POSTED = array_create(0);
  for (const Value& family : array_items(DUDE_TAG_IDS))
    array_push(FLYERS_POSTED, member_of(family));
  // Opening the offer tries to choose a family first and gives up when there is none, so the
  // caller need not check for that beforehand.
  smuggler_spawn();
  EXPECT_TRUE(SMUGGLER_FAMILY.is_undefined());
  EXPECT_FALSE(tl_exists("smuggler_ui"));
}

TEST_F(SmugglerDudeRanch, TheAvailableRelicsAreTheGroupsNotOwnedInItsOrder) {
  enter_ranch(42, false);
  const Value family = DUDE_TAG_IDS.at(0);
  EXPECT_TRUE(array_empty(smuggler_get_available_relics()));  // no family
  SMUGGLER_FAMILY = family;
  group_holds(family, 6);
  // Relics owned from the start of the run would thin out the list too, so only the two set below
  // may count. Of indices 0 to 5, owning 1 and 4 leaves 0, 2, 3 and 5.
  relics_clear();
  struct_set(RELICS_OWNED, string(RELIC_IDS.at(1)), true);
  struct_set(RELICS_OWNED, string(RELIC_IDS.at(4)), true);
  const std::vector<std::string> expected = {string(RELIC_IDS.at(0)), string(RELIC_IDS.at(2)),
                                             string(RELIC_IDS.at(3)), string(RELIC_IDS.at(5))};
  EXPECT_EQ(ids_of(smuggler_get_available_relics()), expected);
  EXPECT_EQ(array_length(relic_group_get(family)["relic_ids"]), 6);  // the group is untouched
}

// The grid cuts the available relics into rows of four, with the remainder in the last row: 9
// relics give 4, 4 and 1. An exact multiple adds no empty row, and no relics or no family give no
// rows at all.
TEST_F(SmugglerDudeRanch, TheGridPutsFourTilesToARowWithHoverCardsAndSummaries) {
  enter_ranch(42, false);
  const Value family = DUDE_TAG_IDS.at(0);
  SMUGGLER_FAMILY = family;
  relics_clear();
  struct Case {
    int relics;
    std::vector<int> rows;
  } cases[] = {{0, {}}, {3, {3}}, {4, {4}}, {5, {4, 1}}, {8, {4, 4}}, {9, {4, 4, 1}}};
  for (const Case& c : cases) {
    group_holds(family, c.relics);
    const Value rows = smuggler_relic_cells();
    ASSERT_EQ(array_length(rows), c.rows.size()) << c.relics;
    for (size_t r = 0; r < c.rows.size(); ++r) {
      EXPECT_EQ(array_length(rows.at(r)["cells"]), c.rows[r]) << c.relics << " row " << r;
      EXPECT_EQ(rows.at(r)["cells_gap"], Value(10));
      EXPECT_TRUE(rows.at(r)["cells_type"].is_undefined());
    }
  }
  SMUGGLER_FAMILY = undefined;
  EXPECT_TRUE(array_empty(smuggler_relic_cells()));
  SMUGGLER_FAMILY = family;
  group_holds(family, 5);
  for (const bool dark : {false, true}) {
    DARK_UI_MODE = dark;
    // With five relics the second row holds just the fifth, so the tile looked at belongs to
    // RELIC_IDS index 4. The tile is built again for each mode because its colours are fixed when
    // it is built.
    const Value tile = smuggler_relic_cells().at(1)["cells"].at(0);
    EXPECT_EQ(tile["size"], Value(150));
    EXPECT_EQ(tile["properties"]["relic_id"], RELIC_IDS.at(4));
    EXPECT_EQ(tile["renderers"].at(0)["main_color"], Value(dark ? 4276545 : 2883781));
    EXPECT_EQ(tile["renderers"].at(0)["border_color"], Value(2203876));
    EXPECT_EQ(tile["renderers"].at(1)["sprite"], relic_get_icon(RELIC_IDS.at(4)));
  }
  // An owned relic is never shown.
  struct_set(RELICS_OWNED, string(RELIC_IDS.at(0)), true);
  // Owning relic 0 closes the gap instead of leaving a hole: relic 1 moves up into the first tile.
  EXPECT_EQ(smuggler_relic_cells().at(0)["cells"].at(0)["properties"]["relic_id"], RELIC_IDS.at(1));
  // Hover: nothing while a payload is dragged, else the relic's card; a click opens its summary
  // either way.
  const Value tile = smuggler_relic_cells().at(0)["cells"].at(0);
  // The tile is a definition that was never put on screen, so its handlers are called with a small
  // struct as self, carrying the tile's properties and an id.
  const Value self = struct_create({{"properties", tile["properties"]}, {"id", "ranch_ui"}});
  TrellaneCursor* cursor = tl_cursor(0);
  ASSERT_NE(cursor, nullptr);
  mouseover_tooltip_despawn();
  // Any value here other than undefined counts as a drag in progress. The tooltip is cleared
  // beforehand, so one left from earlier cannot hide the result.
  cursor->drag_and_drop_variables = struct_create({{"dude", "any"}});
  method_call_with(tile["on_hover_start"], self, Args());
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  const double popups = array_length(POPUP_TOOLTIP_STACK);
  method_call_with(tile["on_click"], self, Args());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
  cursor->drag_and_drop_variables = undefined;
  method_call_with(tile["on_hover_start"], self, Args());
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
}

TEST_F(SmugglerDudeRanch, TheOfferOpensWithHisPitchAndTheDealPanelAndADismissKeepsTheFamily) {
  // An empty flyer list keeps posted flyers from ruling out families, so that he has one to offer.
  at_ranch(42, [] { FLYERS_POSTED = array_create(0); });
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_ui"));
  const Value family = SMUGGLER_FAMILY;
  ASSERT_FALSE(family.is_undefined());
  EXPECT_EQ(saved()["smuggler_family"], family);
  const Value popup = tl_get_frame("smuggler_ui");
  EXPECT_EQ(popup["size"].at(0), Value(2320));
  const std::vector<std::string> body = smuggler_named("smuggler_ui", "Main Body");
  ASSERT_EQ(body.size(), 1u);
  // The body's height follows the safe height of the screen: at 1000 it would be 1000 * 0.48 + 50
  // = 530.
  EXPECT_DOUBLE_EQ(real(tl_get_frame(body[0])["size"].at(1)),
                   real(RESOLUTION_SAFE_HEIGHT) * 0.48 + 50);
  const std::vector<std::string> right = smuggler_named("smuggler_ui", "Right Panel");
  ASSERT_EQ(right.size(), 1u);
  const Value cells = tl_get_cells(Value(right[0]));
  ASSERT_EQ(array_length(cells), 4);
  EXPECT_EQ(text_of(cells.at(0)["renderers"]), "I can get ya Relics from...");
  EXPECT_EQ(text_of(cells.at(2)["renderers"]),
            "I'll bring back 3 of these Relics after 10 Rounds. You can pick ONE to keep. Do we "
            "got a deal?");
  const std::vector<std::string> deal = smuggler_named("smuggler_ui", "Accept Button");
  ASSERT_EQ(deal.size(), 1u);
  EXPECT_EQ(text_of(tl_get_frame(deal[0])["renderers"]), "DEAL!");
  // The fee travels in the button's variables, so the price the button holds must match what the
  // cost function gives now.
  EXPECT_EQ(tl_get_frame(deal[0])["properties"]["variables"]["cost"],
            Value(smuggler_dude_get_cost()));
  const std::vector<std::string> left = smuggler_named("smuggler_ui", "Left Panel");
  const Value pitch = tl_get_cells(tl_get_cells(Value(left.at(0))).at(0)["id"]);
  EXPECT_EQ(text_of(pitch.at(1)["renderers"]),
            "It'll only take me 10 Rounds to get my hands on some unconventional Relics for you "
            "to choose from. For a fee, of course.");
  EXPECT_FALSE(fight_button_usable(false));
  ASSERT_TRUE(started_screen_save("skirmada_smuggler_dude", "smuggler_offer.png"));

  const std::vector<std::string> dismiss = smuggler_named("smuggler_ui", "Dismiss Button");
  ASSERT_EQ(dismiss.size(), 2u);  // the row and its button share the name
  // The row is listed before the button it contains, so index 1 is the part that can be pressed.
  press(dismiss[1]);
  EXPECT_FALSE(tl_exists("smuggler_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  EXPECT_EQ(saved()["ranch_popup_showing"], Value(false));
  EXPECT_EQ(SMUGGLER_FAMILY, family);
  EXPECT_TRUE(fight_button_usable(false));
  // Quitting and continuing keeps the family; the summon button brings the same offer back.
  SMUGGLER_FAMILY = undefined;
  load_progress();
  EXPECT_EQ(SMUGGLER_FAMILY, family);
  game_frames(30);
  click("button_ranch_popup_summon");
  ASSERT_TRUE(tl_exists("smuggler_ui"));
  EXPECT_EQ(SMUGGLER_FAMILY, family);
}

TEST_F(SmugglerDudeRanch, TheDealWantsTheWholeFeeThenDrawsThreeRelicsSavesAndConfirms) {
  at_ranch(42, [] { FLYERS_POSTED = array_create(0); });
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_ui"));
  const double fee = smuggler_dude_get_cost();
  const std::string deal = smuggler_named("smuggler_ui", "Accept Button").at(0);
  // One short of the fee is the closest refusal. The press must change nothing: the popup stays,
  // no relic is drawn and the cash is not touched.
  CASH = fee - 1;
  press(deal);
  EXPECT_TRUE(tl_exists("smuggler_ui"));
  EXPECT_TRUE(array_empty(SMUGGLER_RELICS_CHOSEN));
  EXPECT_EQ(CASH, Value(fee - 1));
  const double spent = real(run_stat_get_value("smuggler_spending"));
  // The pool is taken before the deal, as it is what the draw has to choose from. It needs at
  // least three relics, or the order would be shorter than the three expected below.
  const Value pool = smuggler_get_available_relics();
  ASSERT_GE(array_length(pool), 3);
  CASH = fee;
  press(deal);
  EXPECT_FALSE(tl_exists("smuggler_ui"));
  EXPECT_EQ(RANCH_POPUP_SHOWING, Value(false));
  EXPECT_EQ(CASH, Value(0));
  EXPECT_EQ(real(run_stat_get_value("smuggler_spending")), spent + fee);
  const std::vector<std::string> order = ids_of(SMUGGLER_RELICS_CHOSEN);
  ASSERT_EQ(order.size(), 3u);
  // A set drops duplicates, so a size of 3 proves that no relic was drawn twice.
  EXPECT_EQ(std::set<std::string>(order.begin(), order.end()).size(), 3u);
  const std::vector<std::string> allowed = ids_of(pool);
  for (const std::string& id : order) {
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), id), allowed.end()) << id;
    EXPECT_FALSE(relic_owned(id));
  }
  const Value file = saved();
  // The file must hold the same relics in the same order, along with the paid cash and the lowered
  // popup flag, so that quitting right after the deal can neither refund the fee nor change the
  // draw.
  EXPECT_EQ(ids_of(file["smuggler_relics_chosen"]), order);
  EXPECT_EQ(file["cash"], Value(0));
  EXPECT_EQ(file["ranch_popup_showing"], Value(false));
  // The confirmation, which keeps no fight back.
  ASSERT_TRUE(tl_exists("smuggler_dude_confirmation_ui"));
  const Value cells = tl_get_cells("smuggler_dude_confirmation_ui");
  ASSERT_EQ(array_length(cells), 5);
  EXPECT_EQ(text_of(cells.at(0)["renderers"]), "IT'S A DEAL!");
  EXPECT_EQ(text_of(cells.at(1)["renderers"]), "I'll be back with 3 of these Relics!");
  EXPECT_EQ(text_of(cells.at(3)["renderers"]), "See ya in 10 Rounds!");
  EXPECT_TRUE(fight_button_usable(false));
  // The round is still 42, so it is the order alone that keeps him from making his offer again.
  EXPECT_FALSE(smuggler_can_spawn());
  game_frames(60);
  ASSERT_TRUE(started_screen_save("skirmada_smuggler_dude", "smuggler_confirmation.png"));
  press(smuggler_named("smuggler_dude_confirmation_ui", "Dismiss Button").at(0));
  EXPECT_FALSE(tl_exists("smuggler_dude_confirmation_ui"));
  EXPECT_EQ(ids_of(SMUGGLER_RELICS_CHOSEN), order);
  EXPECT_TRUE(tl_exists("ranch_main_area"));
}

TEST_F(SmugglerDudeRanch, AFamilyWithFewerRelicsLeftOrdersFewerAndOneWithNoneTakesNoFee) {
  at_ranch(42, [] { FLYERS_POSTED = array_create(0); });
  // The family may or may not be settled once the ranch is entered. Either way it is pinned here,
  // and its group and the owned relics are set before the frames in which the popup opens.
  const Value family = SMUGGLER_FAMILY.is_undefined() ? DUDE_TAG_IDS.at(0) : SMUGGLER_FAMILY;
  SMUGGLER_FAMILY = family;
  group_holds(family, 6);
  relics_clear();
  for (int i = 0; i < 4; ++i) struct_set(RELICS_OWNED, string(RELIC_IDS.at(i)), true);
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_ui"));
  CASH = 100000;
  // Cash is ample, so only the supply limits the deal: six relics less four owned leave indices 4
  // and 5, and the order holds two instead of three.
  press(smuggler_named("smuggler_ui", "Accept Button").at(0));
  const std::vector<std::string> expected = {string(RELIC_IDS.at(4)), string(RELIC_IDS.at(5))};
  // The draw may come in either order, so both lists are sorted and only their contents are
  // compared.
  std::vector<std::string> order = ids_of(SMUGGLER_RELICS_CHOSEN);
  std::sort(order.begin(), order.end());
  std::vector<std::string> sorted = expected;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(order, sorted);
  // Every relic owned: DEAL! cannot be pressed.
  SMUGGLER_RELICS_CHOSEN = array_create(0);
  for (int i = 0; i < 6; ++i) struct_set(RELICS_OWNED, string(RELIC_IDS.at(i)), true);
  const Value row = smuggler_button_accept();
  const Value button = row["cells"].at(0);
  // The usable rule reads the button's variables from self, so a struct with just those is enough
  // to ask it without a live button.
  const Value self = struct_create({{"variables", button["format"]["variables"]}});
  EXPECT_FALSE(static_cast<bool>(method_call_with(button["format"]["usable"], self, Args())));
  relics_clear();
  EXPECT_TRUE(static_cast<bool>(method_call_with(button["format"]["usable"], self, Args())));
  SMUGGLER_RELICS_CHOSEN = array_of({RELIC_IDS.at(0)});
  EXPECT_FALSE(static_cast<bool>(method_call_with(button["format"]["usable"], self, Args())));
}

TEST_F(SmugglerDudeRanch, TheReturnLaysOutOneCardPerRelicAndChooseGivesThatOneAndCloses) {
  Value order;
  at_ranch(52, [&order] {
    order = array_of({RELIC_IDS.at(0), RELIC_IDS.at(1), RELIC_IDS.at(2)});
    SMUGGLER_FAMILY = DUDE_TAG_IDS.at(0);
    // The game gets its own copy, because the choice empties the list; the test still needs the
    // original to tell which relic belongs to which card.
    SMUGGLER_RELICS_CHOSEN = array_merge(array_create(0), order);
    relics_clear();
  });
  EXPECT_FALSE(fight_button_usable(false));
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_return_ui"));
  const Value cells = tl_get_cells("smuggler_return_ui");
  ASSERT_EQ(array_length(cells), 3);
  EXPECT_EQ(tl_get_frame(cells.at(0)["id"])["size"].at(0), Value(2440));
  EXPECT_EQ(text_of(cells.at(0)["renderers"]), "I TOLD YA I'D BE BACK! Take your pick, Dude!");
  const Value cards = tl_get_cells(cells.at(1)["id"]);
  const std::vector<std::string> buttons =
      smuggler_named("smuggler_return_ui", "Relic Choose Button");
  ASSERT_EQ(array_length(cards), 3);
  ASSERT_EQ(buttons.size(), 3u);
  EXPECT_EQ(tl_get_frame(cards.at(0)["id"])["size"].at(0), Value(800));
  EXPECT_EQ(text_of(tl_get_frame(buttons[0])["renderers"]), "CHOOSE");
  game_frames(40);
  ASSERT_TRUE(started_screen_save("skirmada_smuggler_dude", "smuggler_return.png"));
  // The middle card is pressed, so code that granted the first or the last relic regardless of the
  // button would fail.
  press(buttons[1]);
  EXPECT_TRUE(relic_owned(order.at(1)));
  EXPECT_FALSE(relic_owned(order.at(0)));
  EXPECT_FALSE(relic_owned(order.at(2)));
  EXPECT_TRUE(array_empty(SMUGGLER_RELICS_CHOSEN));
  // The family has to go along with the order: a family once set is kept, so leaving it would tie
  // his next visit to the same one.
  EXPECT_TRUE(SMUGGLER_FAMILY.is_undefined());
  const Value file = saved();
  EXPECT_TRUE(array_empty(file["smuggler_relics_chosen"]));
  EXPECT_FALSE(file["smuggler_family"].is_string());
  EXPECT_TRUE(struct_exists(file["relics_owned"], string(order.at(1))));
  // Gone within 0.29 s of the press; the fight is free again.
  game_frames(15);
  EXPECT_FALSE(tl_exists("smuggler_return_ui"));
  EXPECT_TRUE(fight_button_usable(false));
}

TEST_F(SmugglerDudeRanch, ASecondChooseWithinTheCloseDoesNothingAndTheHeaderStaysThreeCardsWide) {
  Value order;
  at_ranch(52, [&order] {
    order = array_of({RELIC_IDS.at(3), RELIC_IDS.at(4)});
    SMUGGLER_FAMILY = DUDE_TAG_IDS.at(0);
    SMUGGLER_RELICS_CHOSEN = array_merge(array_create(0), order);
    relics_clear();
  });
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_return_ui"));
  const Value cells = tl_get_cells("smuggler_return_ui");
  // Three cards of 800 take up 2400 of the 2440, and the header keeps that width with only two
  // cards below it.
  EXPECT_EQ(tl_get_frame(cells.at(0)["id"])["size"].at(0), Value(2440));
  EXPECT_EQ(array_length(tl_get_cells(cells.at(1)["id"])), 2);
  // These buttons are built apart from the live popup, so the test can ask the rule and run the
  // action at exact moments, without the delay of a real press.
  const Value first = button_smuggler_choose_relic(order.at(0), 800);
  const Value second = button_smuggler_choose_relic(order.at(1), 800);
  const Value format = second["cells"].at(0)["format"];
  EXPECT_TRUE(static_cast<bool>(method_call_with(format["usable"], Value(), Args())));
  // The first choice, then the second within the popup's close.
  const Value button = struct_create(
      {{"variables", first["cells"].at(0)["format"]["variables"]}, {"id", "ranch_ui"}});
  // No frame passes between this choice and the next check, so the popup is still there, and it is
  // the rule itself that must refuse the second relic.
  method_call_with(first["cells"].at(0)["format"]["action"], button, Args(&button, 1));
  EXPECT_FALSE(static_cast<bool>(method_call_with(format["usable"], Value(), Args())));
  EXPECT_TRUE(relic_owned(order.at(0)));
  EXPECT_FALSE(relic_owned(order.at(1)));
  game_frames(30);
  EXPECT_FALSE(tl_exists("smuggler_return_ui"));
  // Off the return round, or with nothing ordered, nothing opens.
  SMUGGLER_RELICS_CHOSEN = array_of({RELIC_IDS.at(5)});
  WEEK = 53;
  smuggler_dude_spawn_return_frame();
  EXPECT_FALSE(tl_exists("smuggler_return_ui"));
}

// Both buttons are usable when pressed, so a check at press time cannot stop the second one. What
// protects the order is that the second action, when it runs, finds the choice already made.
TEST_F(SmugglerDudeRanch, TwoChoosesPressedBeforeTheFirstActsGiveOnlyTheFirstRelic) {
  Value order;
  at_ranch(52, [&order] {
    order = array_of({RELIC_IDS.at(0), RELIC_IDS.at(1), RELIC_IDS.at(2)});
    SMUGGLER_FAMILY = DUDE_TAG_IDS.at(0);
    SMUGGLER_RELICS_CHOSEN = array_merge(array_create(0), order);
    relics_clear();
  });
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_return_ui"));
  const std::vector<std::string> buttons =
      smuggler_named("smuggler_return_ui", "Relic Choose Button");
  ASSERT_EQ(buttons.size(), 3u);
  // The first card's CHOOSE, then the last card's two frames later: both presses land before
  // the first button's action runs, a tenth of a second after its press.
  const auto click_now = [](const std::string& id) {
    // Unlike press, this returns right after the release without letting frames pass; 15 more
    // frames here would let the first action finish before the second press.
    input_inject_mouse_move_gui(0, num(edge(id).xcenter), num(edge(id).ycenter));
    game_frame();
    input_inject_mouse_button_down(0, mb_left);
    game_frame();
    input_inject_mouse_button_up(0, mb_left);
  };
  click_now(buttons[0]);
  click_now(buttons[2]);
  // Long enough for both delayed actions and the popup's close, so a second relic granted late
  // would be seen below.
  game_frames(30);
  EXPECT_TRUE(relic_owned(order.at(0)));
  EXPECT_FALSE(relic_owned(order.at(2)));
  EXPECT_FALSE(relic_owned(order.at(1)));
  EXPECT_TRUE(array_empty(SMUGGLER_RELICS_CHOSEN));
  const Value file = saved();
  EXPECT_TRUE(struct_exists(file["relics_owned"], string(order.at(0))));
  EXPECT_FALSE(struct_exists(file["relics_owned"], string(order.at(2))));
  EXPECT_FALSE(tl_exists("smuggler_return_ui"));
}

TEST_F(SmugglerDudeRanch, TheChoiceCardAndButtonTakeTheirSizesAndColours) {
  enter_ranch(3, false);
  const Value cell = _smuggler_relic_choose_cell(RELIC_IDS.at(0), 800, 280);
  EXPECT_EQ(cell["name"], Value("Relic Choose Cell"));
  EXPECT_EQ(cell["size"].at(0), Value(800));
  EXPECT_EQ(cell["size"].at(1), Value(-1));
  EXPECT_EQ(cell["cells"].at(0)["properties"]["relic_id"], RELIC_IDS.at(0));
  for (const bool dark : {false, true}) {
    // The mode is set before the button is built, as the definition holds its colour as a plain
    // number: one built earlier would keep the colour of the other mode.
    DARK_UI_MODE = dark;
    const Value container = button_smuggler_choose_relic(RELIC_IDS.at(0), 800);
    EXPECT_EQ(container["name"], Value("Select Relic Button Container"));
    const Value button = container["cells"].at(0);
    EXPECT_EQ(button["padding"].at(0), Value(60));
    EXPECT_EQ(button["renderers"].at(1)["color"], Value(dark ? 263172 : 74));
    EXPECT_EQ(button["format"]["variables"]["relic_id"], RELIC_IDS.at(0));
  }
}

TEST_F(SmugglerDudeRanch, TheRunMapSummaryShowsThePaidTextTheFamilyAndItsGrid) {
  enter_ranch(45, false);
  const Value family = DUDE_TAG_IDS.at(0);
  SMUGGLER_FAMILY = family;
  group_holds(family, 5);
  relics_clear();
  SMUGGLER_RELICS_CHOSEN = array_of({RELIC_IDS.at(0)});
  // The scale reaches the outer frame only: 20 * 1.2 = 24 for its padding, while the panel inside
  // keeps 20 and the tiles keep 150.
  const Value f = smuggler_summary_tooltip_frame(1.2);
  EXPECT_EQ(f["padding"], Value(24));
  EXPECT_EQ(text_of(f["cells"].at(0)["renderers"]),
            "You've paid the Smuggler Dude's fee. He will return with a selection from the "
            "following relics:");
  const Value panel = f["cells"].at(1);
  EXPECT_EQ(panel["padding"].at(0), Value(20));  // the inner sizes keep to scale 1
  const Value grid = panel["cells"].at(1)["cells"];
  // Ordering a relic does not make it owned, so all five stay in the grid and fill two rows, 4 and
  // 1.
  ASSERT_EQ(array_length(grid), 2);  // the family's five relics, not the one ordered
  EXPECT_EQ(grid.at(0)["cells"].at(0)["size"], Value(150));
  // The run map's tooltip of the return round ends with it.
  const Value tooltip = _run_map_hover_frame("smuggler_summary", 52);
  // The tooltip may hold other cells before the summary, so it is found from the end and
  // recognised by its opening text.
  const Value last = tooltip["cells"].at(array_length(tooltip["cells"]) - 1);
  EXPECT_EQ(text_of(last["cells"].at(0)["renderers"]), text_of(f["cells"].at(0)["renderers"]));
}

TEST_F(SmugglerDudeRanch, HisTwelveTextsAreTabledUnderHisSortKey) {
  enter_ranch(3, false);
  const std::vector<std::string> keys = {
      "smuggler_arrives",           "smuggler_intro_1",       "smuggler_intro_2",
      "smuggler_intro_3",           "smuggler_relics_header", "smuggler_offer_text",
      "smuggler_button_deal",       "smuggler_header_deal",   "smuggler_confirmation_body",
      "smuggler_see_you_in_rounds", "smuggler_tooltip",       "smuggler_returns_header"};
  for (const std::string& key : keys) {
    EXPECT_EQ(static_cast<LocTextInfo&>(struct_get(LOCTEXT->info, key).struct_ref()).sort_key,
              Value("smuggler_dude/" + key))
        << key;
    // A text equal to its own key is taken as a sign that the key has no entry.
    EXPECT_NE(loctext(key), key) << key;
  }
  EXPECT_EQ(loctext("smuggler_button_deal"), "DEAL!");
  EXPECT_EQ(loctext("ranch_error_smuggler_prize"), "Hey! Pick a Relic first!");
}

}  // namespace

// The deal writes the relics it drew to the console, in the order drawn, only while the console
// echo is on; a refused deal writes nothing.
TEST_F(SmugglerDudeRanch, TheDealWritesTheRelicsChosenToTheConsole) {
  at_ranch(42, [] { FLYERS_POSTED = array_create(0); });
  game_frames(75);
  ASSERT_TRUE(tl_exists("smuggler_ui"));
  const double fee = smuggler_dude_get_cost();
  const std::string deal = smuggler_named("smuggler_ui", "Accept Button").at(0);
  auto chosen_lines = [](const DebugCapture& capture) {
    std::vector<std::string> out;
    for (const std::string& m : echo_messages(capture.lines)) {
      // Searching backwards from position 0 can match only at the very start, so this keeps the
      // lines that begin with the phrase and drops other console output.
      if (m.rfind("Smuggler relics chosen:", 0) == 0) out.push_back(m);
    }
    return out;
  };
  {
    // The refused press gets a capture of its own, which ends with this block, so its lines cannot
    // mix with those of the paid deal.
    DebugCapture capture;
    CASH = fee - 1;
    press(deal);
    EXPECT_TRUE(chosen_lines(capture).empty());
  }
  DebugCapture capture;
  CASH = fee;
  press(deal);
  // The expected line is built from the order itself, so the three relics must be there first.
  // Comparing whole lists also fails if the line is written twice.
  ASSERT_EQ(array_length(SMUGGLER_RELICS_CHOSEN), 3);
  EXPECT_EQ(chosen_lines(capture), std::vector<std::string>{"Smuggler relics chosen: " +
                                                            string(SMUGGLER_RELICS_CHOSEN)});
}
