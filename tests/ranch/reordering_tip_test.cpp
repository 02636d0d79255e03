// The roster reordering tip from the real start-up: a positional trinket brings it as a
// positional relic does, a meal never does, and its panel, header and message take their
// colours from the interface scheme and the tooltip text scale alone. The tip stays at the foot
// of the roster list when the dude trainer takes a Regular Dude and the list re-sorts its cards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/interface/tl_tree.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/ranch/ranch_fixture.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

class ReorderingTip : public RanchScreen {
 protected:
  void TearDown() override {
    DARK_UI_MODE = false;
    REORDERED_ROSTER = false;
    RanchScreen::TearDown();
  }
  static Value positional_trinket() {
    for (const std::string& id : struct_get_names_list(TRINKETS)) {
      const Value info = trinket_get_info(Value(id));
      if (info.is_struct_value() && static_cast<bool>(info["positional"])) return Value(id);
    }
    return undefined;
  }
};

TEST_F(ReorderingTip, APositionalTrinketCountsAMealNeverAndTheColoursFollowTheScheme) {
  const Value trinket = positional_trinket();
  ASSERT_TRUE(trinket.is_string());
  ROSTER_ORDER = array_of({"viking", "zombie", "vampire"});
  REORDERED_ROSTER = false;
  struct Case {
    const char* kind;
    bool shown;
  };
  for (const Case& c : {Case{"none", false}, Case{"food", false}, Case{"trinket", true}}) {
    SCOPED_TRACE(c.kind);
    ITEM_ACQUISITION_ORDER = array_create(0);
    if (std::string(c.kind) != "none") {
      // A meal's entry carries the same id as the trinket: its kind alone must keep it out.
      array_push(ITEM_ACQUISITION_ORDER, Value(struct_new<AcquiredItem>(trinket, Value(c.kind))));
    }
    EXPECT_EQ(dude_reordering_tutorial_frame().is_struct_value(), c.shown);
  }

  struct Scheme {
    bool dark;
    double panel, border, shadow;
  };
  for (const Scheme& s :
       {Scheme{false, 0x280D9D, 0x00004A, 0x070079}, Scheme{true, 0x272727, 0x040404, 0x171717}}) {
    SCOPED_TRACE(s.dark);
    DARK_UI_MODE = s.dark;
    const Value tip = dude_reordering_tutorial_frame();
    ASSERT_TRUE(tip.is_struct_value());
    EXPECT_EQ(tip["padding"], Value(20));
    EXPECT_EQ(tip["cells_gap"], Value(15));
    EXPECT_EQ(tip["renderers"].at(0)["main_color"], Value(s.panel));
    EXPECT_EQ(tip["renderers"].at(0)["border_color"], Value(s.border));
    EXPECT_FALSE(struct_exists(tip, "priority"));
    const Value message = tip["cells"].at(1);
    EXPECT_EQ(message["renderers"].at(0)["color"], Value(s.border));
    const Value text = message["renderers"].at(1);
    EXPECT_EQ(text["scale"], TOOLTIP_TEXT_SCALE);
    EXPECT_EQ(text["color"], Value(0x21A0E4));
    EXPECT_EQ(text["text"],
              Value("You can reorder your Roster by clicking and holding on a Dude Type and then "
                    "dragging it to a new slot. Give it a try!"));
  }
}

TEST_F(ReorderingTip, StaysBelowTheLastCardWhenTheTrainerTakesARegularDude) {
  REORDERED_ROSTER = false;
  enter_ranch(3, false);
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) dude_delete(id);
  // Two Regular Dudes: the trainer takes one and the type stays on the roster, so the list is
  // re-sorted in place rather than rebuilt. The general makes the roster positional.
  for (const char* type : {"general", "basic", "basic", "zombie", "vampire"})
    dude_generate(Value(type));
  ROSTER_ORDER = array_of({"general", "basic", "zombie", "vampire"});
  zuvov_recalculate_stats();
  ranch_roster_repopulate_zuvov();
  game_frames(10);
  // What the list shows, top to bottom: "|" for a gutter, a card's type, "tip".
  const auto shown = [] {
    std::vector<std::string> out;
    for (const Value& cell : array_items(tl_get_cells("dude_list"))) {
      const std::string id = engine::string(cell["id"]);
      if (id == "dude_reordering_tutorial_frame") {
        out.push_back("tip");
      } else {
        out.push_back(id.rfind("ranch_dude_", 0) == 0 ? id.substr(11) : "|");
      }
    }
    return out;
  };
  const std::vector<std::string> expected{"|",      "general", "|",       "basic", "|",
                                          "zombie", "|",       "vampire", "|",     "tip"};
  ASSERT_EQ(shown(), expected);

  dude_send_for_training(Value("zombie"));
  game_frames(10);
  EXPECT_EQ(shown(), expected);
  EXPECT_GT(num(edge("dude_reordering_tutorial_frame").top), num(edge("ranch_dude_vampire").top))
      << "the tip is drawn above the roster's last card";
}

}  // namespace
