// The ranch's roster list: its cards between drop gutters in ROSTER_ORDER, the reordering tip,
// the details panels a click opens, and the drop that moves a dude type and re-sorts the cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "src/items/relics.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/screens/dude_roster_card.h"
#include "src/screens/dude_roster_drag.h"
#include "src/screens/roster_sidebar.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_geometry.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "tests/zuvov/zuvov_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Checks the roster list by building real frames and reading them back. A test fills ROSTER_ORDER,
// parses the list into a holder and lays it out, after which the helpers read the cells of
// "dude_list", call click handlers, or end a drag with the cursor placed on a gutter. ROSTER_ORDER
// and REORDERED_ROSTER are globals shared with the list, so a drop is judged by what it leaves in
// them as well as by the cells shown. Layout must come before a drop, because the cursor is taken
// from the gutter's laid-out position.
class RosterList : public skirmada::testing::ZuvovTest {
 protected:
  void SetUp() override {
    ZuvovTest::SetUp();
    trellaneframes_unit_start();
    // A successful drop sets this flag and the tip depends on it, so a value left by an earlier
    // test would hide the tip.
    REORDERED_ROSTER = false;
  }
  void TearDown() override {
    trellaneframes_unit_start();
    ZuvovTest::TearDown();
  }
  // The roster [A, B, C, D] = general, viking, zombie, vampire (the general is positional), and
  // the list inside a holder wide and tall enough for its cards, laid out.
  void four_types() {
    for (const char* t : {"general", "viking", "zombie", "vampire"}) generate(t, 1);
    // Assigned after the dudes are generated and before the list is built, so the cards follow
    // this order whatever order generating them left behind.
    ROSTER_ORDER = array_of({"general", "viking", "zombie", "vampire"});
    build_list();
  }
  static void build_list() {
    tl_parse(struct_create({{"id", "holder"},
                            {"size", array_of({1000, 8000})},
                            {"cells", array_of({dude_roster_list_frame()})}}),
             undefined);
    // Lays the holder out, which gives the gutters the x and y that drop_on reads.
    tl_update("holder");
  }
  static std::vector<std::string> order() {
    std::vector<std::string> out;
    for (const Value& t : array_items(ROSTER_ORDER)) out.push_back(engine::string(t));
    return out;
  }
  // What the list shows, top to bottom: "|" for a gutter, the type of a card, "tip".
  static std::vector<std::string> shown() {
    std::vector<std::string> out;
    for (const Value& cell : array_items(tl_get_cells("dude_list"))) {
      const std::string id = engine::string(cell["id"]);
      if (id == "dude_reordering_tutorial_frame") {
        out.push_back("tip");
      } else if (id.rfind("ranch_dude_", 0) == 0) {
        // The prefix "ranch_dude_" is 11 characters long, so "ranch_dude_viking" gives "viking".
        out.push_back(id.substr(11));
      } else {
        // Any other id counts as a gutter, so an unexpected cell shows up as an extra "|" and
        // breaks the comparison.
        out.push_back("|");
      }
    }
    return out;
  }
  // Finds a gutter by the index in its properties, not by its place among the cells, and gives
  // undefined when no cell has that index.
  static Value gutter(double index) {
    for (const Value& cell : array_items(tl_get_cells("dude_list")))
      if (cell["properties"]["index"] == Value(index)) return cell;
    return undefined;
  }
  // Drops the dragged type's card with the cursor on the gutter's position.
  static void drop_on(const char* type, double index) {
    const Value g = gutter(index);
    const Value cursor = struct_create({{"x", g["x"]}, {"y", g["y"]}});
    // The order handed over is 0 whichever type is dragged, although viking stands at 1, so the
    // expected results can't come from this number being the card's true position.
    const Value vars = struct_create({{"dude_type_id", type}, {"order", 0}});
    const Value args[] = {vars, cursor};
    dude_roster_card_drag_end(tl_get_frame(Value(_dude_ranch_frame_id(type))), Args(args, 2));
  }
  // Runs the frame's own handler bound to the frame, without going through the pointer, so no
  // hover or press state is needed.
  static void click(const std::string& id) {
    Trellane* frame = tl_frame(Value(id));
    method_call(method(frame->self(), frame->on_click), Args());
  }
  static bool open(const char* type) {
    return static_cast<bool>(tl_frame(Value(_dude_ranch_frame_id(type) + "_details"))->active);
  }
};

TEST_F(RosterList, CardsStandBetweenGuttersWithTheTipLast) {
  four_types();
  EXPECT_EQ(shown(), (std::vector<std::string>{"|", "general", "|", "viking", "|", "zombie", "|",
                                               "vampire", "|", "tip"}));
  for (double i = 0; i <= 4; ++i) {
    const Value g = gutter(i);
    ASSERT_TRUE(g.is_struct_value()) << i;
    // Cards hold whole positions and gutters the halves between them: gutter 2 has order 1.5,
    // between viking at 1 and zombie at 2. Four cards therefore need gutters 0 to 4, from -0.5 to
    // 3.5.
    EXPECT_EQ(g["properties"]["order"], Value(i - 0.5));
    EXPECT_EQ(static_cast<bool>(g["visible"]), false);
  }
  const Value card = tl_get_frame("ranch_dude_zombie");
  EXPECT_EQ(card["properties"]["order"], Value(2));
  EXPECT_EQ(card["properties"]["dude_type_id"], Value("zombie"));
  EXPECT_FALSE(open("zombie"));
  // A rearrange without a drop (the trainer's) keeps every cell in place, the tip at the foot.
  const std::vector<std::string> before = shown();
  tl_event_emit("dude_type_rearrange");
  EXPECT_EQ(shown(), before);
}

TEST_F(RosterList, OneTypeAndNoneGiveNoTip) {
  build_list();
  EXPECT_EQ(shown(), std::vector<std::string>{"|"});
  // Two dudes of one type share a single card, so the list gains one card and one gutter.
  generate("general", 2);
  ranch_roster_repopulate_zuvov();
  EXPECT_EQ(shown(), (std::vector<std::string>{"|", "general", "|"}));
  // Both gutters touch the lone card, at -0.5 and 0.5, so neither drop changes the order or counts
  // as a reorder.
  for (double g : {0.0, 1.0}) {
    drop_on("general", g);
    EXPECT_EQ(order(), std::vector<std::string>{"general"});
  }
  EXPECT_EQ(REORDERED_ROSTER, Value(false));
}

TEST_F(RosterList, ADropMovesTheTypeIntoTheGapItsGutterMarks) {
  struct Case {
    double gutter;
    std::vector<std::string> order;
  };
  const std::vector<std::string> same{"general", "viking", "zombie", "vampire"};
  // Viking starts at position 1. Gutters 1 and 2, at 0.5 and 1.5, lie on either side of it and
  // change nothing. Gutter 3, at 2.5, lies between zombie and vampire; with viking taken out
  // zombie moves up to 1, so viking lands at 2 and not at 3.
  const Case cases[] = {{0, {"viking", "general", "zombie", "vampire"}},
                        {1, same},
                        {2, same},
                        {3, {"general", "zombie", "viking", "vampire"}},
                        {4, {"general", "zombie", "vampire", "viking"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gutter);
    // All cases run in one test body, so the frames, dudes, order and flag left by the previous
    // drop are reset here before the four types are made again.
    trellaneframes_unit_start();
    zuvov_clear();
    ROSTER_ORDER = array_create(0);
    REORDERED_ROSTER = false;
    four_types();
    click("ranch_dude_vampire");  // a panel left open stays open through a drop
    // Counts dude_stats_update during the drop: a real move must announce itself once, and a drop
    // back into the same place must stay silent.
    int updates = 0;
    tl_parse(
        struct_create(
            {{"callbacks",
              array_of({struct_create({{"event", "dude_stats_update"},
                                       {"persistent", true},
                                       {"callback", function_value([&updates](const Value&, Args) {
                                          ++updates;
                                          return Value();
                                        })}})})}}),
        undefined);
    drop_on("viking", c.gutter);
    EXPECT_EQ(order(), c.order);
    const bool moved = c.order != same;
    EXPECT_EQ(static_cast<bool>(REORDERED_ROSTER), moved);
    // The first real move sets the flag and takes the tip out of the live list, while a drop that
    // changes nothing leaves both as they were.
    EXPECT_EQ(tl_exists("dude_reordering_tutorial_frame"), !moved);
    EXPECT_EQ(updates, moved ? 1 : 0);
    EXPECT_TRUE(open("vampire"));
    // An unmoved list still ends with the tip, so the expected row of cards and gutters built
    // below would not match it.
    if (!moved) continue;
    std::vector<std::string> expected;
    for (const std::string& t : c.order) {
      expected.push_back("|");
      expected.push_back(t);
    }
    expected.push_back("|");
    EXPECT_EQ(shown(), expected);
    // Every gutter kept its place between the same two positions.
    tl_update("holder");
    for (double i = 0; i <= 4; ++i) EXPECT_EQ(gutter(i)["properties"]["order"], Value(i - 0.5));
  }
}

TEST_F(RosterList, ATypeThatLeftTheRosterDuringTheDragMovesNothing) {
  four_types();
  const Value dragged = tl_get_frame("ranch_dude_viking");
  // Takes out viking after its card was fetched and without rebuilding the list, so the drag ends
  // on a card whose type is gone. The order 1 passed below now belongs to zombie, and a drop that
  // relied on it would move the wrong type.
  array_delete(ROSTER_ORDER, 1, 1);
  const Value g = gutter(0);
  const Value args[] = {struct_create({{"dude_type_id", "viking"}, {"order", 1}}),
                        struct_create({{"x", g["x"]}, {"y", g["y"]}})};
  dude_roster_card_drag_end(dragged, Args(args, 2));
  EXPECT_EQ(order(), (std::vector<std::string>{"general", "zombie", "vampire"}));
  EXPECT_EQ(REORDERED_ROSTER, Value(false));
}

TEST_F(RosterList, AClickOpensOnePanelAndASecondClosesIt) {
  four_types();
  click("ranch_dude_general");
  EXPECT_TRUE(open("general"));
  click("ranch_dude_viking");
  // Opening viking's panel closes general's, so at most one of the two is open.
  EXPECT_FALSE(open("general"));
  EXPECT_TRUE(open("viking"));
  click("ranch_dude_viking");
  EXPECT_FALSE(open("viking"));
  // A rebuild closes every panel.
  click("ranch_dude_zombie");
  ranch_roster_repopulate_zuvov();
  EXPECT_FALSE(open("zombie"));
  EXPECT_TRUE(dude_type_roster_frame("no_such_type").is_undefined());
}

TEST_F(RosterList, TheTipNeedsThreeTypesAPositionalEffectAndNoReorderYet) {
  // The relic is searched for by its positional flag instead of being named, so the cases keep
  // working when the relic list changes. The assertion after the loop stops the test if none has
  // the flag.
  Value positional_relic;
  for (const Value& id : array_items(RELIC_IDS)) {
    if (static_cast<bool>(relic_get(id)["positional"])) {
      positional_relic = id;
      break;
    }
  }
  ASSERT_FALSE(positional_relic.is_undefined());
  struct Case {
    std::vector<const char*> types;
    bool relic, reordered, shown;
  };
  const Case cases[] = {
      {{"general", "viking", "zombie"}, false, false, true},  // the general is positional
      {{"general", "viking"}, false, false, false},
      {{"viking", "zombie", "vampire"}, false, false, false},
      {{"viking", "zombie", "vampire"}, true, false, true},
      {{"general", "viking", "zombie"}, true, true, false},
  };
  for (const Case& c : cases) {
    ROSTER_ORDER = array_create(0);
    for (const char* t : c.types) array_push(ROSTER_ORDER, Value(t));
    ITEM_ACQUISITION_ORDER = array_create(0);
    if (c.relic)
      array_push(ITEM_ACQUISITION_ORDER,
                 Value(struct_new<AcquiredItem>(positional_relic, Value("relic"))));
    REORDERED_ROSTER = c.reordered;
    // Asks for the tip frame directly, so the result depends on the three globals set above and no
    // list has to be built.
    const Value tip = dude_reordering_tutorial_frame();
    EXPECT_EQ(tip.is_struct_value(), c.shown) << c.types.size() << c.relic << c.reordered;
    if (tip.is_struct_value()) {
      EXPECT_EQ(tip["id"], Value("dude_reordering_tutorial_frame"));
      EXPECT_TRUE(tip["properties"].is_undefined());
    }
  }
}

}  // namespace
