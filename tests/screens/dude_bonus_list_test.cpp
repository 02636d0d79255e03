// The bonus lines of a roster card: their parts by direction and settings, and the list that
// rebuilds itself, and shows or hides, on the roster's events.

#include "src/screens/dude_bonus_list.h"

#include <gtest/gtest.h>

#include "engine/core/array.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "src/settings/skd_settings.h"
#include "src/startup/game_globals.h"
#include "src/ui/core/trellane_events.h"
#include "src/zuvov/dude_bonuses.h"
#include "tests/ui/trellane_fixture.h"

using namespace engine;
using namespace skirmada;

namespace {

// Tests bonus lines as plain structs and the bonus list as a live frame, on the Trellane fixture
// instead of the full start-up. The line test passes a DudeBonus straight to _dude_bonus_cell,
// while the list test fills the global bonus store and then emits events to make the list read it.
// That store and the interface settings are shared by the tests, so they are reset around each
// one.
class DudeBonusList : public skirmada::testing::TrellaneTest {
 protected:
  void SetUp() override {
    TrellaneTest::SetUp();
    dude_bonuses_clear();
    // The text scales expected in the line test, 1.0 and 1.05, are those under this base scale of
    // 2.
    FONT_HEADER_BASE_SCALE = 2;
  }
  void TearDown() override {
    dude_bonuses_clear();
    DARK_UI_MODE = false;
    LARGE_UI_MODE = 0;
    FONT_HEADER_BASE_SCALE = 1;
    TrellaneTest::TearDown();
  }
};

TEST_F(DudeBonusList, LinePartsByDirectionAndSettings) {
  struct Case {
    Value direction;
    bool large, dark;
    size_t parts;
    double edge, text_scale, background;
  };
  // The direction decides the number of parts: -1 and 1 add an arrow before icon and text,
  // undefined leaves it out. Large mode raises the edge from 60 to 65 and the text scale from 1.0
  // to 1.05; the background depends on the dark scheme alone.
  const Case cases[] = {
      {-1, false, false, 3, 60, 1.0, 458873},
      {1, true, true, 3, 65, 1.05, 1513239},
      {undefined, false, true, 2, 60, 1.0, 1513239},
  };
  for (const Case& c : cases) {
    LARGE_UI_MODE = c.large ? 1 : 0;
    DARK_UI_MODE = c.dark;
    const Value bonus =
        struct_new<DudeBonus>(Value("r_x"), Value(7), Value("Boost"), false, c.direction);
    const Value cell = _dude_bonus_cell("basic", bonus);
    SCOPED_TRACE(engine::string(c.direction));
    EXPECT_EQ(cell["renderers"].at(0)["color"].number(), c.background);
    EXPECT_FALSE(static_cast<bool>(cell["interactive"]));
    EXPECT_EQ(engine::string(cell["properties"]["bonus_id"]), "r_x");
    EXPECT_EQ(engine::string(cell["properties"]["dude_type"]), "basic");
    const Value parts = cell["cells"];
    ASSERT_EQ(array_length(parts), c.parts);
    if (c.parts == 3) {
      const Value arrow = parts.at(0);
      EXPECT_EQ(arrow["size"].number(), c.edge);
      EXPECT_EQ(arrow["renderers"]["scale"].at(0).number(), 1);
      // The vertical scale is the negated direction: -1 gives 1, the sprite as it is, and 1 gives
      // -1, flipped.
      EXPECT_EQ(arrow["renderers"]["scale"].at(1).number(), -c.direction.number());
    }
    // Counted from the end because the arrow is optional: icon and text are at 1 and 2 of three
    // parts, but at 0 and 1 of two.
    const Value icon = parts.at(c.parts - 2), text = parts.at(c.parts - 1);
    EXPECT_EQ(icon["size"].number(), c.edge);
    EXPECT_EQ(icon["renderers"]["sprite"], Value(7));
    EXPECT_EQ(engine::string(text["renderers"]["text"]), "Boost");
    EXPECT_DOUBLE_EQ(text["renderers"]["scale"].number(), c.text_scale);
    EXPECT_TRUE(static_cast<bool>(text["renderers"]["multi_line"]));
  }
}

TEST_F(DudeBonusList, ListFollowsTheStoreOnItsEventsOnly) {
  const Value definition = dude_bonuses_frame("basic");
  EXPECT_FALSE(static_cast<bool>(definition["active"]));
  EXPECT_EQ(array_length(definition["cells"]), 0u);
  Trellane& list = make(definition);
  const Value id = list.id;

  dude_bonus_add_from_dude_type("basic", "lich", "Enthralled", 1);
  tl_event_emit("dude_stats_update");  // not one of its events
  // The store already holds a bonus here, so a list still inactive shows that neither the addition
  // nor an unrelated event rebuilds it.
  EXPECT_FALSE(static_cast<bool>(frame(id).active));
  tl_event_emit("relic_acquire");
  EXPECT_TRUE(static_cast<bool>(frame(id).active));
  EXPECT_EQ(frame(id).num_cells, Value(1));

  dude_bonus_add("basic", "r_y", 1, "y");
  tl_event_emit("dude_recruit");
  EXPECT_EQ(frame(id).num_cells, Value(2));

  // Clearing the store leaves the shown list alone until the next event, which then empties and
  // hides it.
  dude_bonuses_clear();
  tl_event_emit("dude_type_rearrange");
  EXPECT_FALSE(static_cast<bool>(frame(id).active));
  EXPECT_EQ(frame(id).num_cells, Value(0));
}

}  // namespace
