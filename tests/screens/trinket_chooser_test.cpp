// The trinket stash of the reward chain after the program's real start-up, drawn offscreen: the
// trinket card by its arguments, the roster preview, the offers shown at the opening and after
// each pocket dice reroll, the reroll control, choosing through the binding popup (closing it,
// binding, throwing away), the re-centring, and a won boss round from the ranch whose stash and
// popup are saved as pictures.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal.h"
#include "src/battle/gameplay_globals.h"
#include "src/battle/matchup.h"
#include "src/battle/round_end_rewards.h"
#include "src/graphics/resolution.h"
#include "src/input/onscreen/skd_cursor.h"
#include "src/items/consumables/consumables.h"
#include "src/items/relics.h"
#include "src/items/trinkets/trinket_binding.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/flyers.h"
#include "src/screens/round_end_screens.h"
#include "src/screens/trinket_chooser.h"
#include "src/screens/trinket_frames.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/text/loctext.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_tags.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui/renderers/trellane_easing_real_animator.h"
#include "src/ui/renderers/trellane_visual.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/startup/fresh_launch.h"
#include "tests/ui_kit/confirmation_dialog.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using Ids = std::vector<std::string>;

// The id of the chooser's root frame. The same string is compared with VICTORY_UI_TLID_CURRENT to
// tell whether the reward chain still stands at its trinket step.
constexpr const char* kChooser = "trinket_chooser_ui";

// Keeps order and duplicates, so comparing two results also checks the order of a row and not just
// its contents.
Ids strings(const Value& a) {
  Ids out;
  for (const Value& v : array_items(a)) out.push_back(string(v));
  return out;
}

// Each test starts from an empty roster, with no trinkets or consumables, an empty popup stack and
// no rolled rewards. The helpers read the live frame tree by id or by name, so they see what the
// screen holds at that moment and their results go stale once cards are replaced or the screen is
// destroyed.
class TrinketChooser : public RanchScreen {
 protected:
  // The base set-up must come first, since the rest needs the started program. The 20 given to
  // enter_ranch is the round the tests count from: where the chain runs to its end they expect
  // WEEK to be 21.
  void SetUp() override {
    RanchScreen::SetUp();
    ASSERT_NO_FATAL_FAILURE(enter_ranch(20, false));
    // The stash opens over the battle room's end; here over an empty room, with none of the
    // ranch's own consumable buttons.
    ASSERT_NO_FATAL_FAILURE(go_to("rm_qlory_splash"));
    instance_destroy(o_qlory_splash_object());
    trinkets_clear();
    consumables_clear();
    // Tests count the entries of this stack and the popup helpers read its entry 0, so a popup
    // left from the set-up would be mistaken for the one a test opens.
    POPUP_TOOLTIP_STACK = array_create(0);
    ROUND_END_REWARDS = struct_create();
    VICTORY_UI_TLID_CURRENT = kChooser;  // the chain at its trinket step
    VICTORY_UI_ADVANCE_CALLS = 0;
    zuvov_clear();
  }
  // Popups and the chooser go before the base class takes the program down. DARK_UI_MODE is a
  // global that some tests switch on, so it is put back here even when an assertion ended the test
  // early.
  void TearDown() override {
    popup_tooltips_clear_all();
    if (tl_exists(kChooser)) tl_destroy(kChooser);
    DARK_UI_MODE = false;
    trinkets_clear();
    RanchScreen::TearDown();
  }
  // Every trinket but the first n of the registry is worn, by types that are not on the roster.
  static void leave_unworn(int n) {
    // Clearing first makes the count exact when one test calls this several times. With n = 4,
    // entries 0 to 3 stay unworn and entry 4 goes to "nobody_4", entry 5 to "nobody_5" and so on,
    // so each wearer is a different type. With n = 0 nothing is left to offer.
    trinkets_clear();
    for (int64_t i = n; i < static_cast<int64_t>(array_length(TRINKET_IDS)); ++i) {
      struct_set(TRINKETS_EQUIPPED, string(TRINKET_IDS.at(i)), "nobody_" + std::to_string(i));
    }
  }
  static Ids unworn() { return strings(trinkets_get_available()); }
  // The trinkets of the cards shown, and of the CHOOSE buttons, in row order.
  static Ids shown() {
    Ids out;
    for (const Value& card : array_items(tl_get_cells("trinket_chooser_trinkets_row"))) {
      out.push_back(string(card["properties"]["trinket_id"]));
    }
    return out;
  }
  // The row holds one container per card and the button is that container's first cell, hence the
  // two lookups. The index k must be below the number of cards shown.
  static std::string choose_button(int k) {
    const Value container = tl_get_cells("trinket_chooser_buttons_row").at(k);
    return string(tl_get_cells(container["id"]).at(0)["id"]);
  }
  // Reads the trinket from the variables each button carries, not from the card above it, so
  // comparing this with shown() proves that the two rows were built or refreshed together.
  static Ids button_trinkets() {
    Ids out;
    const Value rows = tl_get_cells("trinket_chooser_buttons_row");
    for (int64_t k = 0; k < static_cast<int64_t>(array_length(rows)); ++k) {
      out.push_back(string(tl_get_frame(
          Value(choose_button(static_cast<int>(k))))["properties"]["variables"]["trinket_id"]));
    }
    return out;
  }
  static double reroll_number() {
    return tl_get_frame_properties(kChooser)["reroll_number"].number();
  }
  // A cell list may hold frame structs or bare ids. Both give the id here, so the callers need not
  // know which they were handed.
  static std::string id_of(const Value& cell) {
    return cell.is_struct_value() ? string(cell["id"]) : string(cell);
  }
  // The first frame under the root (cells, then attachments, depth first) with the name.
  static std::string find_named(const std::string& root, const std::string& name) {
    // An id without a live frame ends that branch with an empty string, the same answer as a name
    // that is found nowhere. Callers test for emptiness, both to assert that a control is present
    // and that it is absent.
    if (!tl_exists(Value(root))) return "";
    if (tl_frame(Value(root))->name == Value(name)) return root;
    for (const Value& list : {tl_get_cells(Value(root)), tl_get_children(Value(root))}) {
      for (const Value& cell : array_items(list)) {
        const std::string found = find_named(id_of(cell), name);
        if (!found.empty()) return found;
      }
    }
    return "";
  }
  // The binding popup's panel, and the trinket its BIND button would bind.
  static std::string popup() {
    // Needs an open popup: entry 0 of the stack is read without a check, so the tests assert the
    // stack's length first. The panel is the first cell of that popup's root.
    return string(tl_get_frame(POPUP_TOOLTIP_STACK.at(0))["cells"].at(0)["id"]);
  }
  static std::string popup_button(const char* container) {
    // The name belongs to the container and the button is its first cell. An absent container
    // gives an empty string.
    const std::string c = find_named(popup(), container);
    return c.empty() ? "" : id_of(tl_get_cells(Value(c)).at(0));
  }
  static Value popup_trinket() {
    return tl_get_frame(
        Value(popup_button("Bind Button")))["properties"]["variables"]["trinket_id"];
  }
  static std::string dude_cell(const char* type) {
    // Matches on the type carried in the cell's variables, so it does not depend on the order of
    // the roster. A type that is not offered gives an empty string.
    for (const Value& cell : array_items(tl_get_cells("trinket_manager_dude_selection_group"))) {
      if (tl_frame(cell["id"])->properties["variables"]["dude_type_id"] == Value(type)) {
        return id_of(cell);
      }
    }
    return "";
  }
  // Whether every card on screen is running its reroll bounce.
  static bool every_card_bouncing() {
    const Value ids = tl_tag_search("trinket_tooltip");
    // Without this, a screen with no cards would pass, because the loop below would find nothing
    // that is not playing.
    if (array_length(ids) == 0) return false;
    for (const Value& id : array_items(ids)) {
      const TrellaneVisual* v = struct_cast<TrellaneVisual>(tl_frame(id)->visual);
      bool playing = false;
      // The bounce is looked up by its id among the card's animators. A card that has no such
      // animator keeps playing false and so fails the check.
      for (const Value& a : array_items(v->animators)) {
        if (a["id"] == Value("reroll_bounce")) playing = static_cast<bool>(a["playing"]);
      }
      if (!playing) return false;
    }
    return true;
  }
  // Offer k of the pre-rolled list, which is the one expected on screen after k rerolls. It needs
  // k below the list's length, so it cannot be used for the fresh draws that follow.
  static Ids offer(int k) { return strings(ROUND_END_REWARDS["trinkets"].at(k)); }
  static bool saved(const std::string& name) {
    return started_screen_save("skirmada_trinket_chooser", name);
  }
};

TEST_F(TrinketChooser, TheCardFollowsItsArguments) {
  const Value id = TRINKET_IDS.at(0);
  struct Case {
    const char* what;
    Value width, icon_height, scale, status, background;
    double card_width, panel_height, padding, inner, gap;
    bool badge, backed;
  };
  const double fw = real(FLYER_WIDTH);
  const Value u;
  const Case cases[] = {
      {"all defaults", u, u, u, u, u, fw, 450, 20, 10, 20, false, true},
      {"the chooser's: with the badge", u, u, u, true, u, fw, 450, 20, 10, 20, true, true},
      {"the summary's zoom", u, 450, 1.2, true, u, fw * 1.2, 540, 24, 12, 24, true, true},
      {"the binding popup's: width 1, no icon height, no background", 1, 0, u, true, false, 1, 0, 0,
       10, 20, true, false},
      {"an icon height of at most 1 is not scaled", 0.5, 0.75, 2, false, false, 1, 0.75, 0, 20, 40,
       false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value card =
        trinket_tooltip_frame(id, c.width, c.icon_height, c.scale, c.status, c.background, u);
    EXPECT_EQ(card["name"], Value("Trinket Tooltip Display"));
    EXPECT_EQ(card["properties"]["trinket_id"], id);
    EXPECT_EQ(strings(card["tags"]), Ids{"trinket_tooltip"});
    EXPECT_DOUBLE_EQ(real(card["size"].at(0)), c.card_width);
    EXPECT_EQ(card["size"].at(1), Value(-1));
    EXPECT_DOUBLE_EQ(real(card["padding"]), c.padding);
    EXPECT_DOUBLE_EQ(real(card["cells_gap"]), c.gap);
    // The list keeps one entry even without a background; only the kind of that entry changes. The
    // badge works alike below, where the second attachment is a struct only when the status is
    // asked for.
    ASSERT_EQ(array_length(card["renderers"]), 1);
    EXPECT_EQ(card["renderers"].at(0).is_struct_value(), c.backed);
    const Value cells = card["cells"];
    ASSERT_EQ(array_length(cells), 3);
    EXPECT_EQ(cells.at(0)["name"], Value("Name and Filigree"));
    const Value panel = cells.at(1);
    EXPECT_EQ(panel["name"], Value("Trinket Icon"));
    EXPECT_DOUBLE_EQ(real(panel["size"].at(1)), c.panel_height);
    EXPECT_DOUBLE_EQ(real(panel["padding"]), c.inner);
    ASSERT_EQ(array_length(panel["attachments"]), 2);
    EXPECT_EQ(panel["attachments"].at(0)["name"], Value("Icon Attachment"));
    EXPECT_EQ(panel["attachments"].at(1).is_struct_value(), c.badge);
    // The description is the trinket's own, not a relic's (an empty text).
    const Value text = cells.at(2)["renderers"].at(1)["text"];
    // The text may be a plain string or a method that yields it, so a method is called before the
    // comparison.
    const std::string description = string(text.is_method() ? text() : text);
    EXPECT_EQ(description, string(trinket_get_description(id)));
    EXPECT_FALSE(description.empty());
    const Value bounce = card["animators"].at(0);
    EXPECT_EQ(bounce["id"], Value("reroll_bounce"));
    // A new card is not told to start its bounce at once. The reroll is what sets it going, which
    // the reroll test checks through every_card_bouncing().
    EXPECT_TRUE(bounce["play_immediately"].is_undefined());
    EXPECT_GE(real(bounce["seconds"]), 0.6);
    EXPECT_LE(real(bounce["seconds"]), 0.8);
  }
}

TEST_F(TrinketChooser, TwoCardsWobbleAndBounceOutOfStep) {
  const Value id = TRINKET_IDS.at(1);
  const Value a = trinket_tooltip_frame(id), b = trinket_tooltip_frame(id);
  const Value icon_a = a["cells"].at(1)["attachments"].at(0);
  const Value icon_b = b["cells"].at(1)["attachments"].at(0);
  // Both cards show the same trinket, so these differences can come only from values drawn anew
  // for each card. With equal ones, cards side by side would move in step.
  EXPECT_NE(icon_a["properties"]["timer_offset"], icon_b["properties"]["timer_offset"]);
  EXPECT_NE(a["animators"].at(0)["seconds"], b["animators"].at(0)["seconds"]);
  // The icon's offset and rotation move with the UI clock, by at most 5.
  const Value sprite = icon_a["renderers"].at(1);
  // The offset and the rotation are methods that take the frame as their argument. A struct with
  // just the icon's properties is enough for them, so no screen has to be opened.
  const Value frame = struct_create({{"properties", icon_a["properties"]}});
  const Value saved_clock = TRELLANEFRAMES->total_seconds;
  std::set<std::string> seen;
  for (double t : {0.0, 1.0, 2.5}) {
    // The methods read this shared clock, so setting it by hand samples the movement at exact
    // times. It is put back after the loop because the whole interface runs on it.
    TRELLANEFRAMES->total_seconds = t;
    const Value offset = method_call(sprite["offset"], Args(&frame, 1));
    const double rotation = real(method_call(sprite["rotation"], Args(&frame, 1)));
    EXPECT_LE(std::abs(real(offset.at(0))), 5);
    EXPECT_LE(std::abs(real(offset.at(1))), 5);
    EXPECT_LE(std::abs(rotation), 5);
    seen.insert(string(offset.at(0)) + " " + string(offset.at(1)) + " " + string(Value(rotation)));
  }
  TRELLANEFRAMES->total_seconds = saved_clock;
  // Three times must give three different poses. A still icon would leave a single entry in the
  // set.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(TrinketChooser, ThePreviewListsTheRosterButRegularDudesWithTheirTrinkets) {
  // The second chef adds no entry to the roster's order, which lists each type once. Of its three
  // types the preview leaves out "basic", so two rows are expected below.
  for (const char* t : {"chef", "basic", "samurai", "chef"}) dude_generate(Value(t));
  const Value bound = TRINKET_IDS.at(2);
  trinket_acquire(bound, "samurai");
  ASSERT_EQ(strings(ROSTER_ORDER), (Ids{"chef", "basic", "samurai"}));
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "normal");
    // Set before the frame is built, since the colours are read straight from the newly built
    // frame.
    DARK_UI_MODE = dark;
    const Value preview = trinket_chooser_zuvov_preview_frame();
    EXPECT_EQ(preview["renderers"].at(0)["main_color"], Value(dark ? 0x414141 : 0x2C00C5));
    EXPECT_EQ(preview["renderers"].at(0)["border_color"], Value(dark ? 0x040404 : 0x00004A));
    const Value rows = preview["cells"].at(1)["cells"];
    ASSERT_EQ(array_length(rows), 2);
    Ids types, trinkets;
    for (const Value& row : array_items(rows)) {
      EXPECT_EQ(row["renderers"].at(0)["color"], Value(dark ? 0x171717 : 0x070079));
      types.push_back(string(row["cells"].at(0)["properties"]["dude_type_id"]));
      // The chef wears nothing, so the variable is undefined and is turned into an empty string to
      // keep both lists the same length.
      const Value worn = row["cells"].at(1)["format"]["variables"]["trinket_id"];
      trinkets.push_back(worn.is_undefined() ? "" : string(worn));
    }
    EXPECT_EQ(types, (Ids{"chef", "samurai"}));
    EXPECT_EQ(trinkets, (Ids{"", string(bound)}));
  }
  zuvov_clear();
  dude_generate("basic");
  // With only regular dudes the preview is still built with its list in place, but the list has no
  // rows.
  EXPECT_EQ(array_length(trinket_chooser_zuvov_preview_frame()["cells"].at(1)["cells"]), 0);
}

TEST_F(TrinketChooser, TheOpeningShowsThePreRolledOfferOrAFreshOneOrMovesOn) {
  struct Case {
    const char* what;
    int unworn;
    Value rewards;
    Ids expected;  // empty: fresh draws of the size below
    size_t fresh;
  };
  // Entries 4, 0 and 7 are out of the registry's order on purpose of the check: a chooser that
  // sorted its offer would fail. All three are below 12, so they are among the unworn ones of the
  // cases that use them.
  const Ids pre0 = {string(TRINKET_IDS.at(4)), string(TRINKET_IDS.at(0)),
                    string(TRINKET_IDS.at(7))};
  const Value rolled = struct_create(
      {{"trinkets", array_of({array_of({Value(pre0[0]), Value(pre0[1]), Value(pre0[2])}),
                              array_of({TRINKET_IDS.at(1)})})}});
  const Case cases[] = {
      {"pre-rolled: offer 0, in its order", 12, rolled, pre0, 0},
      {"nothing pre-rolled, five unworn", 5, struct_create(), {}, 3},
      {"an empty pre-roll, two unworn", 2, struct_create({{"trinkets", array_create(0)}}), {}, 2},
      {"a saved offer naming a trinket this build lacks shows the others",
       12,
       struct_create({{"trinkets", array_of({array_of({Value("tr_not_in_this_build"),
                                                       Value(pre0[2]), Value(pre0[0])})})}}),
       {pre0[2], pre0[0]},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The worn trinkets and the rewards are both read when the screen opens, so they have to be in
    // place before the spawn.
    leave_unworn(c.unworn);
    ROUND_END_REWARDS = c.rewards;
    trinket_chooser_ui_spawn();
    ASSERT_TRUE(tl_exists(kChooser));
    const Ids got = shown();
    // An empty expectation marks a random draw, where only the size, the absence of duplicates and
    // membership of the unworn set can be checked. With five unworn the draw has three, with two
    // unworn it has both.
    if (!c.expected.empty()) {
      EXPECT_EQ(got, c.expected);
    } else {
      ASSERT_EQ(got.size(), c.fresh);
      EXPECT_EQ(std::set<std::string>(got.begin(), got.end()).size(), c.fresh);
      const Ids free = unworn();
      for (const std::string& id : got) {
        EXPECT_NE(std::find(free.begin(), free.end(), id), free.end()) << id;
      }
      // A fresh draw leaves the rewards as they were: the list is still missing in one case and
      // still empty in the other.
      EXPECT_FALSE(struct_exists(ROUND_END_REWARDS, "trinkets") &&
                   array_length(ROUND_END_REWARDS["trinkets"]) > 0);  // not stored
    }
    EXPECT_EQ(button_trinkets(), got);
    EXPECT_EQ(reroll_number(), 0);
    EXPECT_EQ(find_named(kChooser, "Reroll Frame"), "");  // no pocket dice
    EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value(kChooser));
    EXPECT_EQ(VICTORY_UI_ADVANCE_CALLS, Value(0));
    tl_destroy(kChooser);
  }
  // Every trinket worn: nothing opens and the chain moves on to the round's end.
  leave_unworn(0);
  // Without this the last case's offer would still be in the rewards while the test means to have
  // neither an offer nor an unworn trinket.
  ROUND_END_REWARDS = struct_create();
  trinket_chooser_ui_spawn();
  EXPECT_FALSE(tl_exists(kChooser));
  // The count starts at 0 in the set-up and was still 0 after each opening above, so a rise can
  // only come from this spawn skipping its own step.
  EXPECT_GE(real(VICTORY_UI_ADVANCE_CALLS), 1);
  EXPECT_NE(VICTORY_UI_TLID_CURRENT, Value(kChooser));
  EXPECT_EQ(WEEK, Value(21));
}

TEST_F(TrinketChooser, TheRerollControlNeedsAPocketDiceAndMoreThanThreeUnworn) {
  struct Case {
    int dice, unworn;
    bool present;
  };
  // The limit lies between 3 and 4 unworn: three are all on the cards already, so a reroll could
  // bring nothing new, while a fourth leaves one to show.
  for (const Case& c :
       {Case{0, 10, false}, Case{1, 3, false}, Case{1, 4, true}, Case{2, 9, true}}) {
    SCOPED_TRACE(std::to_string(c.dice) + " dice, " + std::to_string(c.unworn) + " unworn");
    consumables_clear();
    if (c.dice > 0) consumable_acquire("cons_pocket_dice", c.dice);
    leave_unworn(c.unworn);
    // Asked twice, of the frame's builder alone and of the opened screen, so a control that is
    // built but never placed is noticed too.
    EXPECT_EQ(trinket_chooser_reroll_frame().is_struct_value(), c.present);
    trinket_chooser_ui_spawn();
    EXPECT_EQ(!find_named(kChooser, "Reroll Frame").empty(), c.present);
    tl_destroy(kChooser);
  }
}

TEST_F(TrinketChooser, RerollsWalkThePreRolledOffersThenDrawFreshOnes) {
  trinket_chooser_reroll();  // nothing open: nothing happens
  EXPECT_FALSE(tl_exists(kChooser));
  // Two offers in a row have three trinkets each and share none, which takes at least six in the
  // registry.
  ASSERT_GE(array_length(TRINKET_IDS), 6);
  round_end_rewards_populate();  // as the boss round's matchup does when it begins
  ASSERT_EQ(array_length(ROUND_END_REWARDS["trinkets"]), 20);
  trinket_chooser_ui_spawn();
  EXPECT_EQ(shown(), offer(0));
  game_frames(60);
  // Offer 0 is on screen already, so 19 rerolls walk through the rest of the 20. The reroll is
  // called directly and not clicked, so no pocket dice is needed.
  for (int k = 1; k < 20; ++k) {
    SCOPED_TRACE(k);
    trinket_chooser_reroll();
    EXPECT_EQ(reroll_number(), k);
    EXPECT_EQ(shown(), offer(k));
    EXPECT_EQ(button_trinkets(), offer(k));
    // Two offers in a row share no trinket.
    const Ids before = offer(k - 1), now = offer(k);
    // Only neighbours are compared. An offer may repeat trinkets from two offers back.
    for (const std::string& id : now) {
      EXPECT_EQ(std::find(before.begin(), before.end(), id), before.end()) << id;
    }
    EXPECT_TRUE(every_card_bouncing());
  }
  const Ids last = shown();
  trinket_chooser_reroll();  // past the pre-rolled offers: a fresh draw of three
  // The number keeps counting past the list: 20 is one beyond the last index, 19, and that is what
  // leads to a fresh draw.
  EXPECT_EQ(reroll_number(), 20);
  const Ids fresh = shown();
  ASSERT_EQ(fresh.size(), 3u);
  EXPECT_EQ(std::set<std::string>(fresh.begin(), fresh.end()).size(), 3u);
  EXPECT_EQ(button_trinkets(), fresh);
  // The panel, its header and the preview stayed.
  EXPECT_EQ(array_length(tl_get_cells(kChooser)), 2);
  (void)last;
}

TEST_F(TrinketChooser, WithFourUnwornTheOffersAlternate) {
  // The unworn set must be cut down before the offers are rolled, since the rolling draws from it.
  // The first offer takes three of the four, and as neighbours share nothing the second can hold
  // only the one left over.
  leave_unworn(4);
  round_end_rewards_populate();
  trinket_chooser_ui_spawn();
  const Ids first = shown();
  ASSERT_EQ(first.size(), 3u);
  trinket_chooser_reroll();
  const Ids second = shown();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(std::find(first.begin(), first.end(), second[0]), first.end());
  trinket_chooser_reroll();
  const Ids third = shown();
  // Compared as sets, because the same three trinkets may come back in another order.
  EXPECT_EQ(std::set<std::string>(third.begin(), third.end()),
            std::set<std::string>(first.begin(), first.end()));
}

TEST_F(TrinketChooser, ThePocketDiceRerollsAndIsSparedOnlyByTheLoadedDice) {
  for (const char* t : {"chef", "samurai"}) dude_generate(Value(t));
  consumable_acquire("cons_pocket_dice", 2);
  round_end_rewards_populate();
  trinket_chooser_ui_spawn();
  game_frames(60);
  const std::string dice = find_named(kChooser, "Reroll Frame");
  ASSERT_FALSE(dice.empty());
  // The button's id is taken once and clicked again after the first reroll, so the control has to
  // survive a reroll that replaces the cards.
  const std::string dice_button = id_of(tl_get_cells(Value(dice)).at(0));
  click(dice_button);
  EXPECT_EQ(reroll_number(), 1);
  EXPECT_EQ(shown(), offer(1));
  EXPECT_EQ(CONSUMABLES_OWNED["cons_pocket_dice"], Value(1));
  // The loaded dice's roll that always succeeds: the offer changes, the dice stays.
  relic_acquire("loaded_dice");
  // A chance of 1 makes the sparing certain, so the test does not hang on a random roll.
  relic_get_variables("loaded_dice").set("non_consume_chance", 1);
  // Read after the relic is acquired, as the count is no longer the 1 checked above. Only the
  // change made by the next click matters.
  const Value owned = CONSUMABLES_OWNED["cons_pocket_dice"];  // the relic brings dice of its own
  click(dice_button);
  EXPECT_EQ(reroll_number(), 2);
  EXPECT_EQ(shown(), offer(2));
  EXPECT_EQ(CONSUMABLES_OWNED["cons_pocket_dice"], owned);
  // A CHOOSE button after the rerolls binds the trinket on the card above it.
  click(choose_button(1));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  // Two rerolls lead to offer 2, and the second button must carry that offer's second trinket, not
  // the one it had at the opening.
  EXPECT_EQ(popup_trinket(), Value(offer(2)[1]));
  // The relic and its altered chance are global, so they are cleared before another test can roll
  // with them.
  relics_clear();
}

TEST_F(TrinketChooser, ChoosingOpensThePopupWhichBindsOrLeavesTheChooserAsItWas) {
  for (const char* t : {"basic", "chef", "samurai"}) dude_generate(Value(t));
  leave_unworn(8);
  // Picked out of order, so that a button tied to a trinket's place in the registry instead of its
  // place in the row would be caught.
  const Ids offered = {unworn()[2], unworn()[5], unworn()[0]};
  ROUND_END_REWARDS = struct_create(
      {{"trinkets",
        array_of({array_of({Value(offered[0]), Value(offered[1]), Value(offered[2])})})}});
  // The eighth unworn trinket is not among those offered. Giving it to the samurai leaves seven
  // unworn and the offer untouched.
  const std::string worn = unworn()[7];
  trinket_acquire(Value(worn), "samurai");
  trinket_chooser_ui_spawn();
  game_frames(60);
  // The preview's frames open the summaries of the chef and of the samurai's trinket.
  click(find_named(kChooser, "Run Summary Dude"));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  // The first dude in the preview is the chef, who wears nothing, so the summary has no trinket
  // card. The samurai's trinket opens one below.
  EXPECT_EQ(find_named(string(POPUP_TOOLTIP_STACK.at(0)), "Trinket Tooltip Display"), "");
  press_back();
  click(find_named(kChooser, "Run Summary Trinket"));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  const std::string summary =
      find_named(string(POPUP_TOOLTIP_STACK.at(0)), "Trinket Tooltip Display");
  ASSERT_FALSE(summary.empty());
  EXPECT_EQ(tl_get_frame_properties(Value(summary))["trinket_id"], Value(worn));
  press_back();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0);
  click(choose_button(2));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  EXPECT_EQ(popup_trinket(), Value(offered[2]));
  // Closed without a choice: nothing taken, the same cards, the chain still here.
  press_back();
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0);
  ASSERT_TRUE(tl_exists(kChooser));
  EXPECT_EQ(shown(), offered);
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value(kChooser));
  // Eight were left unworn and the samurai took one, so all but seven are worn. Had closing the
  // popup bound anything, the count would be one higher.
  EXPECT_EQ(struct_names_count(TRINKETS_EQUIPPED), array_length(TRINKET_IDS) - 7);
  // Chosen again, bound to the chef.
  click(choose_button(1));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  // The dude has to be selected before the bind button is clicked, as the button itself names only
  // the trinket.
  click(dude_cell("chef"));
  click(popup_button("Bind Button"));
  EXPECT_EQ(trinket_get_dude_type(Value(offered[1])), Value("chef"));
  EXPECT_FALSE(tl_exists(kChooser));
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), 0);
  EXPECT_EQ(WEEK, Value(21));  // the chain went on and, with nothing after, finished the round
}

TEST_F(TrinketChooser, ARosterOfRegularDudesCanOnlyThrowTheTrinketAway) {
  dude_generate("basic");
  trinket_chooser_ui_spawn();
  const Ids offered = shown();
  ASSERT_EQ(offered.size(), 3u);
  game_frames(60);
  click(choose_button(0));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  // Regular dudes are not offered as wearers, so the selection is empty and abandoning is the way
  // on.
  EXPECT_EQ(array_length(tl_get_cells("trinket_manager_dude_selection_group")), 0);
  const std::string destroy = popup_button("Abandon Button");
  ASSERT_FALSE(destroy.empty());
  click(destroy);
  game_frames(15);  // past the dialog buttons' cooldown
  click(dialog_button_id(1));
  EXPECT_FALSE(tl_exists(kChooser));
  EXPECT_EQ(array_length(TRINKET_IDS_OWNED), 0);
  EXPECT_EQ(WEEK, Value(21));
}

TEST_F(TrinketChooser, TheScreenComesBackToTheCentreAfterAResolutionChange) {
  trinket_chooser_ui_spawn();
  // Moved off the centre first; otherwise the check would pass even if the resolution change did
  // nothing to the screen.
  tl_set_position(kChooser, 10, 10);
  resolution_set();
  game_frames(2);
  const Value position = tl_frame(Value(kChooser))->position;
  EXPECT_EQ(position.at(0), Value(GUI_XCENTER));
  EXPECT_EQ(position.at(1), Value(GUI_YCENTER));
}

TEST_F(TrinketChooser, TheDarkInterfaceSwitchesThePanelAndLabelColoursTogether) {
  for (const char* t : {"chef", "samurai"}) dude_generate(Value(t));
  for (bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "normal");
    // Must come before the spawn, for the colours checked below are those the screen was built
    // with. For the same reason the screen is destroyed at the end of each pass.
    DARK_UI_MODE = dark;
    trinket_chooser_ui_spawn();
    const Value panel = tl_get_cells(kChooser).at(0);
    EXPECT_EQ(panel["renderers"].at(0)["main_color"], Value(dark ? 0x414141 : 0x2C00C5));
    // The panel's border is the same in both modes, unlike the preview's, which changes with the
    // mode.
    EXPECT_EQ(panel["renderers"].at(0)["border_color"], Value(0x21A0E4));
    const Value instruction = tl_get_frame(Value(find_named(kChooser, "Instruction text")));
    EXPECT_EQ(instruction["renderers"].at(0)["color"], Value(dark ? 0x040404 : 0x00004A));
    const Value label = tl_get_frame(Value(choose_button(0)))["renderers"].at(1);
    EXPECT_EQ(label["text"], Value(loctext("button_choose")));
    EXPECT_EQ(label["color"], Value(dark ? 0x040404 : 0x00004A));
    if (dark) {
      game_frames(60);
      EXPECT_TRUE(saved("trinket_chooser_dark.png"));
    }
    tl_destroy(kChooser);
  }
}

// A won round 20, a boss round with a free relic and a free trinket, from the ranch.
TEST_F(TrinketChooser, AWonBossRoundOpensTheStashAfterTheRelicAndBindsTheChosenTrinket) {
  // Undoes the set-up's claim that the chain is already at its trinket step, since here the chain
  // has to get there by itself.
  VICTORY_UI_TLID_CURRENT = "";
  for (int i = 0; i < 4; ++i) dude_generate("basic");
  dude_generate("chef");
  dude_generate("samurai");
  Value m = Value(struct_new<Matchup>(20));
  m.set("enemies", struct_create({{"toddler", 10}}));
  m.set("payout", 100);
  MATCHUPS = array_of({m});
  matchup_begin(m);
  // The test never rolls the rewards itself; beginning the boss matchup is what fills in the 20
  // offers.
  ASSERT_EQ(array_length(ROUND_END_REWARDS["trinkets"]), 20);
  for (const std::string& id : struct_get_names_list(ANIMALS)) struct_get(ANIMALS, id).set("hp", 1);
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 10));
  // The platform is detached before the renderer closes, and is attached again only once it has
  // been reopened, so no frame is run against a closed window.
  game_set_platform(nullptr);  // the fight undrawn, its end drawn
  render_close();
  ASSERT_TRUE(game_run_until(
      [] { return GAMEPLAY_STATE == Value(2) || GAMEPLAY_STATE == Value(4); }, 60 * 300));
  ASSERT_TRUE(platform_.open(1280, 720));
  game_set_platform(&platform_);
  skd_cursor_spawn();
  ASSERT_TRUE(game_run_until([] { return GAMEPLAY_STATE == Value(3); }, 60 * 5));
  game_frames(60);
  // The chain, as a player passes it, up to the stash.
  for (int step = 0; step < 8 && !tl_exists(kChooser); ++step) {
    // Each pass handles whichever screen of the chain is open, or waits 30 frames if none is, so
    // the order of the rewards does not matter. After eight passes without the stash the loop
    // gives up and the assertion below fails.
    if (tl_exists("victory_ui")) {
      click(find_named("victory_ui", "Choose Reward Button"));
    } else if (tl_exists("victory_recruitment_ui")) {
      click(cell_id(cell_id(cell_id("victory_recruitment_ui", 2), 0), 0));
    } else if (tl_exists("relic_chooser_ui")) {
      click(cell_id(cell_id("relic_chooser_buttons_row", 0), 0));
    } else if (tl_exists("victory_freedude_ui")) {
      click(cell_id("victory_freedude_ui", 2));
    } else if (tl_exists("victory_consumables_ui")) {
      click(cell_id(cell_id("victory_consumables_ui", 2), 0));
    } else {
      game_frames(30);
    }
  }
  ASSERT_TRUE(tl_exists(kChooser));
  EXPECT_EQ(VICTORY_UI_TLID_CURRENT, Value(kChooser));
  // Copied before the binding, because the check at the end needs the id after the chain has moved
  // on.
  const Ids first = offer(0);
  EXPECT_EQ(shown(), first);
  game_frames(60);  // the pop-in settles
  EXPECT_TRUE(saved("trinket_chooser.png"));
  // The preview's empty slot tells that no trinket is bound there.
  click(find_named(kChooser, "Run Summary Trinket Slot"));
  EXPECT_TRUE(tl_exists("infostream_container"));
  click(choose_button(0));
  ASSERT_EQ(array_length(POPUP_TOOLTIP_STACK), 1);
  game_frames(40);
  EXPECT_TRUE(saved("trinket_binding_popup.png"));
  click(dude_cell("samurai"));
  click(popup_button("Bind Button"));
  // The first card's button was clicked, so the first trinket of offer 0 must now belong to the
  // dude selected in the popup.
  EXPECT_EQ(trinket_get_dude_type(Value(first[0])), Value("samurai"));
  EXPECT_FALSE(tl_exists(kChooser));
  EXPECT_NE(VICTORY_UI_TLID_CURRENT, Value(kChooser));
}

}  // namespace
