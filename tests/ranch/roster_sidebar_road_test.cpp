// The ranch's roster sidebar from the program's real start-up, headless, with the fixed frame
// time and a fixed seed: four dude types of two families, the warrior general making the roster
// positional, so the reordering tip shows; the championship belt gives the zombies a bonus line.
// The player's mouse presses the viking's card, holds it, moves to the gutter below the zombie
// card and lets go: the viking moves behind the zombie, the tip goes, the stats are recalculated
// once and the cards re-sorted. A click opens the viking's details; hovering a stat cell opens
// the stat's card. Both pictures of the screen are saved. Claiming trained dudes of a type on
// the roster moves the belt's bonus line to the type that now has the most dudes, and the type's
// card names them in the plural, as sending two of three Regular Dudes to training leaves the
// name of one. The direction
// arrows of the lines for the types above and below a source are one picture upside down.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/graphics/render.h"
#include "engine/world/game.h"
#include "src/items/relics.h"
#include "src/ranch/dude_trainer.h"
#include "src/ranch/flyers.h"
#include "src/ranch/ranch_hub.h"
#include "src/run/global_save.h"
#include "src/ui/core/trellane_constructor.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/interface/tl_parse.h"
#include "src/zuvov/dude.h"
#include "src/zuvov/dude_bonuses.h"
#include "src/zuvov/dude_type_queries.h"
#include "src/zuvov/roster.h"
#include "src/zuvov/zuvov_recalculate_stats.h"
#include "tests/core/log/debug_capture.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ranch/visitor_popup_frames.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using RosterSidebarRoad = RanchScreen;

std::vector<std::string> roster_order() {
  std::vector<std::string> out;
  for (const Value& t : array_items(ROSTER_ORDER)) out.push_back(engine::string(t));
  return out;
}

std::vector<std::string> shown_cards() {
  std::vector<std::string> out;
  for (const Value& cell : array_items(tl_get_cells("dude_list"))) {
    const std::string id = engine::string(cell["id"]);
    if (id.rfind("ranch_dude_", 0) == 0) out.push_back(id.substr(11));
  }
  return out;
}

// The name cell of the type's card: a part of the card that is no pointer target of its own.
std::string name_cell(const std::string& type) {
  const Value header = tl_get_cells(Value("ranch_dude_" + type)).at(0);
  return engine::string(tl_get_cells(header["id"]).at(2)["id"]);
}

TEST_F(RosterSidebarRoad, FourCardsDraggedIntoANewOrder) {
  REORDERED_ROSTER = false;
  enter_ranch(3, false);
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) dude_delete(id);
  for (const char* type : {"general", "viking", "zombie", "zombie", "vampire"})
    dude_generate(Value(type));
  ROSTER_ORDER = array_of({"general", "viking", "zombie", "vampire"});
  relic_acquire("r_championship_belt");
  zuvov_recalculate_stats();
  ranch_roster_repopulate_zuvov();
  game_frames(30);

  EXPECT_EQ(shown_cards(), (std::vector<std::string>{"general", "viking", "zombie", "vampire"}));
  ASSERT_TRUE(tl_exists("dude_reordering_tutorial_frame"));
  const Value bonuses = struct_get(DUDE_TYPE_BONUSES, "zombie");
  ASSERT_TRUE(bonuses.is_array());
  EXPECT_EQ(bonuses.at(0)["id"], Value("r_championship_belt"));
  ASSERT_TRUE(started_screen_save("skirmada_roster_sidebar", "roster_before.png"));

  int updates = 0;
  tl_parse(
      struct_create({{"callbacks", array_of({struct_create(
                                       {{"event", "dude_stats_update"},
                                        {"persistent", true},
                                        {"callback", function_value([&updates](const Value&, Args) {
                                           ++updates;
                                           return Value();
                                         })}})})}}),
      undefined);

  // Press the viking's card, hold it for 0.3 s, move to gutter 3 and let go.
  const std::string grip = name_cell("viking");
  input_inject_mouse_move_gui(0, num(edge(grip).xcenter), num(edge(grip).ycenter));
  game_frames(2);
  input_inject_mouse_button_down(0, mb_left);
  game_frames(18);
  ASSERT_TRUE(tl_exists("drag_overlay"));
  ASSERT_TRUE(tl_exists("mouseover_tooltip"));
  Value gutter;
  for (const Value& cell : array_items(tl_get_cells("dude_list")))
    if (cell["properties"]["index"] == Value(3)) gutter = cell;
  ASSERT_TRUE(gutter.is_struct_value());
  input_inject_mouse_move_gui(0, num(gutter["x"]), num(gutter["y"]));
  game_frames(3);
  EXPECT_TRUE(static_cast<bool>(gutter["visible"]));
  input_inject_mouse_button_up(0, mb_left);
  game_frames(30);

  EXPECT_EQ(roster_order(), (std::vector<std::string>{"general", "zombie", "viking", "vampire"}));
  EXPECT_EQ(REORDERED_ROSTER, Value(true));
  EXPECT_FALSE(tl_exists("dude_reordering_tutorial_frame"));
  EXPECT_FALSE(tl_exists("drag_overlay"));
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(shown_cards(), (std::vector<std::string>{"general", "zombie", "viking", "vampire"}));
  ASSERT_TRUE(started_screen_save("skirmada_roster_sidebar", "roster_after.png"));

  // A click opens the viking's details.
  click(name_cell("viking"));
  EXPECT_TRUE(static_cast<bool>(tl_frame("ranch_dude_viking_details")->active));
  ASSERT_TRUE(started_screen_save("skirmada_roster_sidebar", "roster_details.png"));

  // Hovering a stat cell opens the stat's card.
  const Value panel = tl_get_cells("ranch_dude_general").at(1);
  const Value cell = tl_get_cells(tl_get_cells(panel["id"]).at(0)["id"]).at(0);
  const std::string stat = engine::string(cell["id"]);
  input_inject_mouse_move_gui(0, num(edge(stat).xcenter), num(edge(stat).ycenter));
  game_frames(5);
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  ASSERT_TRUE(started_screen_save("skirmada_roster_sidebar", "roster_stat_hover.png"));
}

// The drags' console lines, written as the player's mouse carries the viking's card: one as the
// press becomes a drag, one as it is let go naming the gutter nearest the pointer, also when the
// drop changes nothing (the gutters right above and below the card); a plain click writes none,
// and with echo off the drop moves the card without a line.
// The type name on the drag card the mouse-over tooltip holds, or "" for another tooltip.
std::string carried_name() {
  const Value content = tl_get_cells("mouseover_tooltip");
  if (array_length(content) == 0) return "";
  const Value parts = tl_get_cells(content.at(0)["id"]);
  if (array_length(parts) < 2 || !(parts.at(1)["name"] == Value("Dude Name"))) return "";
  return engine::string(parts.at(1)["renderers"].at(1)["text"]);
}

TEST_F(RosterSidebarRoad, DragsSayWhatTheyCarryAndWhereTheyLetGo) {
  struct Case {
    const char* what;
    bool echo_on;
    double gutter;
    std::vector<std::string> order;  // after the drop
    std::vector<std::string> lines;
  };
  const std::vector<std::string> same{"general", "viking", "zombie", "vampire"};
  const Case cases[] = {
      {"above its card",
       true,
       1,
       same,
       {"Started dragging dude type: viking", "Dropped dude type: viking on gutter index: 1"}},
      {"below its card",
       true,
       2,
       same,
       {"Started dragging dude type: viking", "Dropped dude type: viking on gutter index: 2"}},
      {"to the top",
       true,
       0,
       {"viking", "general", "zombie", "vampire"},
       {"Started dragging dude type: viking", "Dropped dude type: viking on gutter index: 0"}},
      {"behind the zombie",
       true,
       3,
       {"general", "zombie", "viking", "vampire"},
       {"Started dragging dude type: viking", "Dropped dude type: viking on gutter index: 3"}},
      {"echo off", false, 4, {"general", "zombie", "vampire", "viking"}, {}},
  };
  enter_ranch(3, false);
  for (const Value& id : std::vector<Value>(array_items(DUDE_IDS))) dude_delete(id);
  for (const char* type : {"general", "viking", "zombie", "vampire"}) dude_generate(Value(type));
  // The drag's lines among the captured ones, each without echo's closing blank.
  const auto drag_lines = [](const DebugCapture& capture) {
    std::vector<std::string> out;
    for (const std::string& m : echo_messages(capture.lines)) {
      if (m.starts_with("Started dragging") || m.starts_with("Dropped")) out.push_back(m);
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ROSTER_ORDER = array_of({"general", "viking", "zombie", "vampire"});
    ranch_roster_repopulate_zuvov();
    tl_event_emit("dude_type_rearrange");
    game_frames(30);
    ASSERT_EQ(shown_cards(), same);
    DebugCapture capture(c.echo_on);
    const std::string grip = name_cell("viking");
    // A plain click: no drag, no line.
    click(grip);
    game_frames(5);
    EXPECT_EQ(drag_lines(capture), std::vector<std::string>{});
    input_inject_mouse_move_gui(0, num(edge(grip).xcenter), num(edge(grip).ycenter));
    game_frames(2);
    input_inject_mouse_button_down(0, mb_left);
    game_frames(18);
    ASSERT_TRUE(tl_exists("drag_overlay"));
    const std::vector<std::string> started =
        c.lines.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.lines[0]};
    EXPECT_EQ(drag_lines(capture), started);  // once, however long it is held
    Value gutter;
    for (const Value& cell : array_items(tl_get_cells("dude_list")))
      if (cell["properties"]["index"] == Value(c.gutter)) gutter = cell;
    ASSERT_TRUE(gutter.is_struct_value());
    // On the way the pointer crosses the cash tracker, whose own tooltip takes the tooltip's
    // place: back over the list the drag card follows the cursor again.
    input_inject_mouse_move_gui(0, num(edge("cash_tracker").xcenter),
                                num(edge("cash_tracker").ycenter));
    game_frames(5);
    input_inject_mouse_move_gui(0, num(gutter["x"]), num(gutter["y"]));
    game_frames(3);
    ASSERT_TRUE(tl_exists("mouseover_tooltip"));
    EXPECT_EQ(carried_name(), dude_type_get_name("viking"));
    EXPECT_EQ(drag_lines(capture), started);
    input_inject_mouse_button_up(0, mb_left);
    game_frames(10);
    EXPECT_EQ(drag_lines(capture), c.lines);
    EXPECT_EQ(roster_order(), c.order);
    EXPECT_FALSE(tl_exists("drag_overlay"));
  }
}

// The ids of the bonuses the type's card shows, top to bottom; "hidden" while its list is off.
std::vector<std::string> card_bonuses(const std::string& type) {
  const Value list = tl_get_cells(Value("ranch_dude_" + type)).at(2);
  if (!(list["name"] == Value("Dude Bonuses"))) return {"no list"};
  if (!static_cast<bool>(list["active"])) return {"hidden"};
  std::vector<std::string> out;
  for (const Value& line : array_items(tl_get_cells(list["id"])))
    out.push_back(engine::string(line["properties"]["bonus_id"]));
  return out;
}

TEST_F(RosterSidebarRoad, ClaimedTraineesMoveABonusBetweenTheCardsOnScreen) {
  enter_ranch(34, false);
  zuvov_clear();
  for (const char* type : {"zombie", "zombie", "pirate"}) dude_generate(Value(type));
  FLYERS_POSTED = array_of({"pirate"});
  relic_acquire("r_championship_belt");
  ZUVOV_TRAINING = struct_create({{"pirate", 2}});
  // The ranch built again on the trainer's return round: his popup opens over the sidebar.
  RANCH_POPUP_SHOWING = true;
  ranch_ui_despawn();
  ranch_ui_spawn();
  game_frames(60);
  ASSERT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  EXPECT_EQ(card_bonuses("zombie"), std::vector<std::string>{"r_championship_belt"});
  EXPECT_EQ(card_bonuses("pirate"), std::vector<std::string>{"hidden"});

  using visitor_frames::named;
  click(named("dude_trainer_returning_zuvov_popup", "Claim Dude Button"));
  ASSERT_EQ(roster_get_num_zuvov_of_type("pirate"), 3);
  const Value bonuses = struct_get(DUDE_TYPE_BONUSES, "pirate");
  ASSERT_TRUE(bonuses.is_array());
  EXPECT_EQ(bonuses.at(0)["id"], Value("r_championship_belt"));
  // The cards stayed (the type was on the roster) and show where the belt is now.
  EXPECT_EQ(card_bonuses("pirate"), std::vector<std::string>{"r_championship_belt"});
  EXPECT_EQ(card_bonuses("zombie"), std::vector<std::string>{"hidden"});
}

// The name on the type's card, as drawn.
std::string card_name(const std::string& type) {
  return engine::string(tl_get_frame(Value(name_cell(type)))["renderers"].at(0)["text"]);
}

TEST_F(RosterSidebarRoad, ACardNamesTheNumberOfDudesItsTypeHasNow) {
  enter_ranch(34, false);
  zuvov_clear();
  for (const char* type : {"basic", "basic", "basic", "pirate"}) dude_generate(Value(type));
  FLYERS_POSTED = array_of({"pirate"});
  ZUVOV_TRAINING = struct_create({{"pirate", 2}});
  RANCH_POPUP_SHOWING = true;
  ranch_ui_despawn();
  ranch_ui_spawn();
  game_frames(60);
  ASSERT_TRUE(tl_exists("dude_trainer_returning_zuvov_popup"));
  EXPECT_EQ(card_name("pirate"), dude_type_get_name("pirate", 1));
  EXPECT_EQ(card_name("basic"), dude_type_get_name("basic", 3));
  ASSERT_NE(dude_type_get_name("pirate", 1), dude_type_get_name("pirate", 3));

  click(visitor_frames::named("dude_trainer_returning_zuvov_popup", "Claim Dude Button"));
  ASSERT_EQ(roster_get_num_zuvov_of_type("pirate"), 3);
  EXPECT_EQ(card_name("pirate"), dude_type_get_name("pirate", 3));
  // Two Regular Dudes go to training; the one left is named alone.
  for (int i = 0; i < 2; ++i) dude_send_for_training("pirate");
  game_frames(2);
  ASSERT_EQ(roster_get_num_zuvov_of_type("basic"), 1);
  EXPECT_EQ(card_name("basic"), dude_type_get_name("basic", 1));
}

// The arrow part of the first bonus line on the type's card: the line's first part, which
// precedes the icon and the text only when the bonus has a direction.
std::string direction_arrow(const std::string& type) {
  const Value list = tl_get_cells(Value("ranch_dude_" + type)).at(2);
  const Value lines = tl_get_cells(list["id"]);
  if (array_length(lines) == 0) return "";
  const Value parts = tl_get_cells(lines.at(0)["id"]);
  return array_length(parts) == 3 ? engine::string(parts.at(0)["id"]) : "";
}

// The frame's picture on the screen: rows of pixels (0xAARRGGBB) of its box.
std::vector<std::vector<uint32_t>> picture(const std::string& id) {
  SDL_Surface* screen = render_read_backbuffer();
  if (!screen) return {};
  const double sx = screen->w / GUIWIDTH, sy = screen->h / GUIHEIGHT;
  const TrellaneBox& b = box(tl_frame(Value(id))->edge);
  const int left = static_cast<int>(num(b.left) * sx), top = static_cast<int>(num(b.top) * sy);
  const int width = static_cast<int>(num(b.pixels.get(0)) * sx);
  const int height = static_cast<int>(num(b.pixels.get(1)) * sy);
  std::vector<std::vector<uint32_t>> rows;
  for (int y = top; y < top + height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(
        static_cast<const uint8_t*>(screen->pixels) + static_cast<size_t>(y) * screen->pitch);
    rows.emplace_back(row + left, row + left + width);
  }
  SDL_FreeSurface(screen);
  return rows;
}

// How far two pictures of one size lie apart, summed over their pixels' channels; with flip,
// the second is read upside down.
double distance(const std::vector<std::vector<uint32_t>>& a,
                const std::vector<std::vector<uint32_t>>& b, bool flip) {
  double sum = 0;
  const size_t h = std::min(a.size(), b.size());
  for (size_t y = 0; y < h; ++y) {
    const std::vector<uint32_t>& other = b[flip ? h - 1 - y : y];
    for (size_t x = 0; x < std::min(a[y].size(), other.size()); ++x) {
      for (int shift : {0, 8, 16}) {
        sum += std::abs(static_cast<int>((a[y][x] >> shift) & 0xFF) -
                        static_cast<int>((other[x] >> shift) & 0xFF));
      }
    }
  }
  return sum;
}

TEST_F(RosterSidebarRoad, TheArrowsForTheTypesAboveAndBelowASourceLookOpposite) {
  enter_ranch(3, false);
  zuvov_clear();
  // The time dude marks the types right above and right below him.
  for (const char* type : {"viking", "time", "zombie"}) dude_generate(Value(type));
  ROSTER_ORDER = array_of({"viking", "time", "zombie"});
  zuvov_recalculate_stats();
  ranch_roster_repopulate_zuvov();
  game_frames(30);
  const std::string above = direction_arrow("viking"), below = direction_arrow("zombie");
  ASSERT_FALSE(above.empty());
  ASSERT_FALSE(below.empty());
  const auto up = picture(above), down = picture(below);
  ASSERT_GT(up.size(), 10u);
  // One picture is the other upside down, and the two are far from alike: they lie apart by a
  // good share of what the art stands out from the line's ground (its corner pixel).
  const std::vector<std::vector<uint32_t>> ground(up.size(),
                                                  std::vector<uint32_t>(up[0].size(), up[0][0]));
  const double ink = distance(up, ground, false);
  const double as_drawn = distance(up, down, false), turned = distance(up, down, true);
  EXPECT_LT(turned, ink / 10);
  EXPECT_GT(as_drawn, ink / 3) << as_drawn << " apart as drawn, art " << ink;
}

}  // namespace
