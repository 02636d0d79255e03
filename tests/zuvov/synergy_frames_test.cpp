// The synergy cards from the real start-up on an offscreen window: the column's layout and
// colours, the regular dude's indicator following the roster, a card without glossary terms, the
// sprite indicator, the collection room without indicators, a language change, the filling
// height, and a click that opens the glossary popup; a picture of the cards.

#include "src/zuvov/synergy_frames.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/asset.h"
#include "engine/input/input.h"
#include "engine/input/mouse.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/graphics/resolution.h"
#include "src/text/loctext.h"
#include "src/text/ql_fonts.h"
#include "src/ui/core/trellane_box.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_lookup.h"
#include "src/ui/interface/tl_parse.h"
#include "src/ui/interface/tl_tree.h"
#include "src/ui_kit/tooltips.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_type.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/synergy.h"
#include "tests/ui/started_screen.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

double num(const Value& v) { return v.number(); }

class SynergyFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(
        started_screen_open(platform_, 1280, 720, started_screen_without_splash));
    // The game's own sizing: the 3840 x 2160 GUI drawn onto the window.
    exact_screen_end();
    resolution_set();
    zuvov_clear();
    dude_generate("basic");
  }
  void TearDown() override { started_screen_close(); }
  // The definition placed at (300, 300), 1400 wide, and parsed; the list's id.
  static Value show(const Value& definition) {
    const Value root = struct_create({{"id", "synergy_test_root"},
                                      {"priority", 100},
                                      {"position", array_of({300, 300})},
                                      {"origin", array_of({0, 0})},
                                      {"anchor", array_of({0, 0})},
                                      {"size", array_of({1400, -1})},
                                      {"cells", array_of({definition})}});
    tl_parse(root);
    game_frames(2);
    return tl_get_cells("synergy_test_root").at(0)["id"];
  }
  static Value cell(const Value& id, int64_t i) { return tl_get_cells(id).at(i)["id"]; }
  static Value renderer(const Value& id) { return tl_get_frame(id)["renderers"].at(0); }
  static const TrellaneBox& edge(const Value& id) {
    return *struct_cast<TrellaneBox>(tl_frame(id)->edge);
  }
  // A type record holding the synergies (the frames read only its id and synergies).
  static Value type_with(const Value& synergies) {
    return struct_create({{"id", "basic"}, {"synergies", synergies}});
  }
  static Value synergy(const Value& definition, double slot) {
    return Value(struct_new<Synergy>(definition, Value("basic"), Value(slot)));
  }
  OffscreenPlatform platform_;
};

TEST_F(SynergyFrames, TheRegularDudesCardFollowsTheRosterTallyAndTwoCardsStandTenApart) {
  const Value basic = dude_type_get("basic");
  const Value second =
      synergy(struct_create({{"name", "Second Wind"}, {"description", "Stands up again."}}), 1);
  const Value list = show(synergies_frame(type_with(array_of({basic["synergies"].at(0), second}))));
  ASSERT_EQ(array_length(tl_get_cells(list)), 2);
  const Value card = cell(list, 0), plain = cell(list, 1);
  // Slot order, ten pixels apart; padding 20 around the name row, five above the description.
  EXPECT_NEAR(num(edge(plain).top) - num(edge(card).bottom), 10, 0.5);
  const Value row = cell(card, 0), description = cell(card, 1);
  EXPECT_NEAR(num(edge(row).top) - num(edge(card).top), 20, 0.5);
  EXPECT_NEAR(num(edge(description).top) - num(edge(row).bottom), 5, 0.5);
  EXPECT_EQ(tl_get_frame(row)["name"], Value("Name & Indicator"));
  // The regular dude's card: glossary terms, so interactive with a bordered background.
  EXPECT_TRUE(static_cast<bool>(tl_get_frame(card)["interactive"]));
  EXPECT_TRUE(struct_exists(renderer(card), "border_color"));
  EXPECT_EQ(renderer(cell(row, 0))["text"], Value(dude_synergy_get_name("basic")));
  EXPECT_EQ(renderer(cell(row, 0))["color"], Value(SYNERGY_NAME_COLOR));
  EXPECT_EQ(renderer(description)["color"], Value(SYNERGY_DESCRIPTION_COLOR));
  EXPECT_EQ(renderer(description)["text"], Value(dude_synergy_get_description("basic")));
  // One regular dude: the indicator shows nothing until the tally grows.
  ASSERT_EQ(array_length(tl_get_cells(row)), 2);
  const Value indicator = cell(row, 1);
  EXPECT_EQ(renderer(indicator)["text"], Value(""));
  dude_generate("basic");
  dude_generate("basic");
  tl_event_emit("dude_tally_change");
  EXPECT_EQ(renderer(indicator)["text"], Value("+4%"));
  // A synergy without glossary terms nor indicator: no border, not interactive, name alone.
  EXPECT_FALSE(static_cast<bool>(tl_get_frame(plain)["interactive"]));
  EXPECT_FALSE(struct_exists(renderer(plain), "border_color"));
  EXPECT_EQ(array_length(tl_get_cells(cell(plain, 0))), 1);
  game_frames(60);  // past the menu's fade-in
  ASSERT_TRUE(started_screen_save("skirmada_synergy_frames", "synergy_cards.png"));

  // A click on the interactive card opens the regular dude's glossary popup.
  const double before = array_length(POPUP_TOOLTIP_STACK);
  input_inject_mouse_move_gui(0, num(edge(card).xcenter), num(edge(card).top) + 8);
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frame();
  input_inject_mouse_button_up(0, mb_left);
  game_frames(5);
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), before + 1);
}

TEST_F(SynergyFrames, ALanguageChangeRetextsNamesAndDescriptionsButNotTheTextIndicator) {
  int calls = 0;
  const Value counted =
      synergy(struct_create({{"name", "Counted"},
                             {"description", "Counts."},
                             {"indicator_value", function_value([&calls](const Value&, Args) {
                                ++calls;
                                return Value("x" + std::to_string(calls));
                              })}}),
              1);
  const Value list = show(synergies_frame(type_with(array_of({counted}))));
  const Value row = cell(cell(list, 0), 0), description = cell(cell(list, 0), 1);
  const Value indicator = cell(row, 1);
  EXPECT_EQ(renderer(indicator)["text"], Value("x1"));
  // The language's texts and header font change.
  const Value font = FONT_HEADER;
  FONT_HEADER = FONT_REGULAR;
  loctext_setup(engine::string(counted["name"]), "Gezählt", undefined, undefined);
  tl_event_emit("language_change");
  EXPECT_EQ(renderer(cell(row, 0))["text"], Value("Gezählt"));
  EXPECT_EQ(renderer(cell(row, 0))["font"], FONT_REGULAR);
  EXPECT_EQ(renderer(description)["font"], FONT_REGULAR);
  EXPECT_EQ(renderer(indicator)["text"], Value("x1"));
  EXPECT_EQ(renderer(indicator)["font"], font);
  tl_event_emit("dude_tally_change");
  EXPECT_EQ(renderer(indicator)["text"], Value("x2"));
  FONT_HEADER = font;
}

TEST_F(SynergyFrames, SpriteIndicatorsKeepTheirColourAndTheCollectionRoomShowsNone) {
  struct Case {
    bool value;
    double colour;
  };
  for (const Case& c : {Case{true, 16777215}, Case{false, 0}}) {
    bool value = c.value;
    const Value s = synergy(
        struct_create({{"indicator_style", 1},
                       {"indicator_value",
                        function_value([&value](const Value&, Args) { return Value(value); })}}),
        1);
    const Value definition = synergy_indicator_frame(s);
    EXPECT_EQ(definition["size"].at(1), Value(60));
    EXPECT_TRUE(definition["callbacks"].is_undefined());
    const Value r = definition["renderers"].at(0);
    EXPECT_EQ(r["sprite"], asset_get_index("sp_giblets_bloodless"));
    EXPECT_EQ(r["subimage"], Value(3));
    EXPECT_EQ(r["color"], Value(c.colour));
    const Value id = tl_parse(definition);
    value = !value;
    tl_event_emit("dude_tally_change");
    EXPECT_EQ(renderer(id)["color"], Value(c.colour));
  }
  // Style without a method: no indicator at all.
  EXPECT_TRUE(
      synergy_indicator_frame(synergy(struct_create({{"indicator_style", 1}}), 1)).is_undefined());
  EXPECT_TRUE(synergies_frame(type_with(array_create(0))).is_undefined());

  // In the collection room no indicator is built and its method is not called; height 0 fills.
  room_goto(room_get_index("rm_collections"));
  ASSERT_TRUE(game_run_until([] { return room_get_name(room()) == "rm_collections"; }, 10));
  int calls = 0;
  const Value counted =
      synergy(struct_create({{"indicator_value", function_value([&calls](const Value&, Args) {
                                ++calls;
                                return Value("n");
                              })}}),
              1);
  const Value list = synergies_frame(type_with(array_of({counted})), 0);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(list["size"].at(1), Value(0));
  const Value card = list["cells"].at(0);
  EXPECT_EQ(card["size"].at(1), Value(0));
  const Value row_cells = card["cells"].at(0)["cells"];
  EXPECT_TRUE(row_cells.at(1).is_undefined());
}

}  // namespace
