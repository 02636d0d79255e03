// The roster reordering tip from the real start-up: a positional trinket brings it as a
// positional relic does, a meal never does, and its panel, header and message take their
// colours from the interface scheme and the tooltip text scale alone.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "src/items/trinkets/trinkets.h"
#include "src/ranch/ranch_tutorials.h"
#include "src/run/global_save.h"
#include "src/run/item_acquisition_order.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/zuvov/dude.h"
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

}  // namespace
