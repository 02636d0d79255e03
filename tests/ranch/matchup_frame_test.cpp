// The ranch's matchup list after the real start-up: the definitions of the list, its cards,
// enemy rows, boss skulls and arena modifier rows, and the screen they make: FIGHT! deaf for
// half a second and then beginning the card's matchup, the round panel and the cards drawn at
// round 2, the boss panel first at round 20.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/array.h"
#include "engine/core/method.h"
#include "engine/core/struct.h"
#include "engine/world/game.h"
#include "engine/world/room.h"
#include "src/battle/animal_type.h"
#include "src/battle/arena_modifier_frames.h"
#include "src/battle/arena_modifiers.h"
#include "src/battle/bosses.h"
#include "src/battle/matchup.h"
#include "src/ranch/gameplay_right_sidebar.h"
#include "src/ranch/matchup_frame.h"
#include "src/ranch/promoter.h"
#include "src/run/item_acquisition_order.h"
#include "src/run/round_schedule.h"
#include "src/startup/game_globals.h"
#include "src/startup/o_persistent_controller.h"
#include "src/text/skd_loctext_phrases.h"
#include "src/ui/core/trellane_events.h"
#include "src/ui/core/trellane_frames.h"
#include "src/ui/interface/tl_activation.h"
#include "src/ui/trellane_cursor.h"
#include "src/ui_kit/tooltips.h"
#include "tests/graphics/exact_screen.h"
#include "tests/ranch/ranch_fixture.h"
#include "tests/ui_kit/toasts.h"

using namespace engine;
using namespace skirmada;
using namespace skirmada::testing;

namespace {

using MatchupList = RanchScreen;

// Walks a definition, not a live frame: nested calls step down the cells, so cell(cell(panel, 0),
// 0) is the first cell of the panel's first cell. Live frames are reached through cell_id and
// tl_get_frame instead.
Value cell(const Value& def, int64_t i) { return def["cells"].at(i); }
// A definition's renderer: the only one (a single struct) or the one at the index.
Value renderer(const Value& def, int64_t i = 0) {
  // A definition may hold its renderers as an array or as one bare struct. With a bare struct the
  // index is ignored, so asking for renderer 1 of such a cell gives the only one there is.
  const Value r = def["renderers"];
  return r.is_array() ? r.at(i) : r;
}
// Passes the frame as the single argument, the form in which the text, colour, offset and rotation
// functions of a renderer are evaluated in these tests.
Value call(const Value& fn, const Value& frame) { return method_call(fn, Args(&frame, 1)); }
// A label's text is either a plain value or a method computing it at draw time. The method gets
// the cell's own definition as its frame, so a text that reads the cell's properties can be
// resolved without putting the frame on screen.
Value text_of(const Value& def, int64_t i = 0) {
  const Value t = renderer(def, i)["text"];
  return t.is_method() ? call(t, def) : t;
}
bool same_pair(const Value& v, double a, double b) {
  // The array test comes first, so a lone number or an undefined value gives false before any
  // element is read. The tolerance absorbs rounding in computed sizes such as 115 * 0.18.
  return v.is_array() && array_length(v) == 2 && std::abs(real(v.at(0)) - a) < 1e-9 &&
         std::abs(real(v.at(1)) - b) < 1e-9;
}

Value a_matchup(double week, const Value& enemies, double payout) {
  Value m = Value(struct_new<Matchup>(week));
  m.set("enemies", enemies);
  m.set("payout", payout);
  m.set("week", week);
  return m;
}

// The ids of three enemy types, two with traits and one without.
struct Types {
  // An empty string means that no such type was found, so a test that needs all three must check
  // them before use.
  std::string with_traits, other_with_traits, without_traits;
};
Types some_types() {
  Types t;
  for (const std::string& id : struct_get_names_list(ANIMAL_TYPES)) {
    // A type whose traits are missing or an empty array counts as one without traits.
    const Value traits = animal_type_get(Value(id))["traits"];
    const bool has = traits.is_array() && array_length(traits) > 0;
    // The branches are exclusive, so the id that fills with_traits never also fills
    // other_with_traits: the two are always different types. The first match in list order wins
    // for each field.
    if (has && t.with_traits.empty()) {
      t.with_traits = id;
    } else if (has && t.other_with_traits.empty()) {
      t.other_with_traits = id;
    } else if (!has && t.without_traits.empty()) {
      t.without_traits = id;
    }
  }
  return t;
}

// Calls matchups_frame() directly after swapping the globals it reads, so each combination of
// round, scheme and matchup count is checked on the definition alone, without entering the room
// again.
TEST_F(MatchupList, TheListsPanelsCellsAndColoursFollowTheRoundAndTheScheme) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const Value m1 = a_matchup(7, struct_create({{"toddler", 2}}), 30);
  const Value m2 = a_matchup(7, struct_create({{"toddler", 4}}), 40);
  struct Case {
    double week;
    bool dark;
    int matchups;
    const char* what;
    double fill, border;
    int cells;  // the arena modifier panel and the cards
  };
  // In both schemes the boss round's border is the ordinary round's fill: 2883781 in light,
  // 4276545 in dark. Changing an ordinary fill therefore means looking at the boss border too.
  const Case cases[] = {
      {7, false, 2, "ordinary round, two cards", 2883781, 2203876, 2},
      {7, true, 2, "ordinary round, dark", 4276545, 2203876, 2},
      {20, false, 1, "boss round: the arena panel, then the card", 74, 2883781, 2},
      {20, true, 1, "boss round, dark", 263172, 4276545, 2},
      {7, false, 0, "no matchups: an empty panel", 2883781, 2203876, 0},
      {20, false, 0, "boss round without matchups: the arena panel alone", 74, 2883781, 1},
  };
  // The globals outlive this function, so their values are kept here and put back after the last
  // case.
  const Value week = WEEK, dark = DARK_UI_MODE, matchups = MATCHUPS;
  for (const Case& c : cases) {
    WEEK = c.week;
    DARK_UI_MODE = c.dark;
    MATCHUPS =
        c.matchups == 0 ? array_create(0) : (c.matchups == 1 ? array_of({m1}) : array_of({m1, m2}));
    // The expectations below rest on round 20 being a boss round and round 7 not, so a changed
    // schedule stops the test here with a clear cause.
    ASSERT_EQ(round_has_boss(WEEK), c.week == 20) << c.what;
    const Value root = matchups_frame();
    EXPECT_EQ(root["id"], Value("matchup_selection_frame")) << c.what;
    EXPECT_TRUE(same_pair(root["origin"], 1, 1) && same_pair(root["anchor"], 1, 1)) << c.what;
    EXPECT_EQ(real(root["cells_gap"]), 20);
    const Value round_panel = root["attachments"].at(0);
    EXPECT_TRUE(same_pair(round_panel["size"], 350, -1));
    EXPECT_TRUE(same_pair(round_panel["offset"], -20, 0));
    // The round panel has the word in cell 0 and the number in cell 1. The number is that cell's
    // second renderer; the colour of its first follows the scheme alone and is the same on boss
    // rounds.
    EXPECT_EQ(text_of(cell(round_panel, 0)), Value("ROUND"));
    EXPECT_EQ(real(renderer(cell(round_panel, 0))["scale"]), 0.7);
    EXPECT_EQ(text_of(cell(round_panel, 1), 1), Value(std::to_string(int(c.week)))) << c.what;
    EXPECT_EQ(real(renderer(cell(round_panel, 1), 1)["scale"]), 1.25);
    EXPECT_EQ(real(renderer(cell(round_panel, 1))["color"]), c.dark ? 1513239 : 458873);
    const Value panel = cell(root, 0);
    // The round panel and the list must share one fill and one border, so both go through the same
    // checks.
    for (const Value& p : {round_panel, panel}) {
      const Value bg = renderer(p);
      EXPECT_EQ(real(bg["main_color"]), c.fill) << c.what;
      EXPECT_EQ(real(bg["border_color"]), c.border) << c.what;
      EXPECT_EQ(bg["highlightable_border"], Value(false)) << c.what;
    }
    ASSERT_EQ(array_length(panel["cells"]), c.cells) << c.what;
    // On a boss round the arena panel takes cell 0 and pushes the cards along by one, so cell 1
    // shows MATCHUPS[0]. With no matchups the single cell is the arena panel and the card loop
    // does not run.
    const int first_card = c.week == 20 ? 1 : 0;
    if (c.week == 20) {
      // The path goes from the list to the arena panel, to its header, to the header's left skull.
      EXPECT_EQ(cell(cell(cell(panel, 0), 0), 0)["name"], Value("Boss Skull Frame")) << c.what;
    }
    for (int i = first_card; i < c.cells; ++i) {
      EXPECT_EQ(cell(panel, i)["properties"]["matchup"], MATCHUPS.at(i - first_card)) << c.what;
    }
  }
  WEEK = week;
  DARK_UI_MODE = dark;
  MATCHUPS = matchups;
}

TEST_F(MatchupList, TheRightPaddingCountsOnlyFullColumns) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const Value items = ITEM_ACQUISITION_ORDER, per = GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN,
              icon = GAMEPLAY_SIDEBAR_ICON_SIZE;
  // Both sizes are pinned because the widths below are worked out from them, and the real ones
  // depend on the GUI size and the item count.
  GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = 7;
  GAMEPLAY_SIDEBAR_ICON_SIZE = 115;
  struct Case {
    int items;
    double width;  // 0: no padding
  };
  // The width is (columns * 115 + gaps of 10 between columns) * 0.18, with columns = items / 7
  // rounded down. 8 items are still one full column, 20.7 wide; 14 are two, (230 + 10) * 0.18 =
  // 43.2; 6 are none, which gives undefined and not a frame of zero width.
  for (const Case& c : {Case{0, 0}, Case{6, 0}, Case{7, 115 * 0.18}, Case{8, 115 * 0.18},
                        Case{14, (230 + 10) * 0.18}}) {
    ITEM_ACQUISITION_ORDER = array_create(0);
    // Empty structs are enough, since only the number of items counts here.
    for (int i = 0; i < c.items; ++i) array_push(ITEM_ACQUISITION_ORDER, struct_create());
    const Value pad = matchups_frame_right_padding();
    if (c.width == 0) {
      EXPECT_TRUE(pad.is_undefined()) << c.items;
      continue;
    }
    ASSERT_TRUE(pad.is_struct_value()) << c.items;
    EXPECT_EQ(pad["name"], Value("gameplay sidebar right padding"));
    EXPECT_TRUE(same_pair(pad["size"], c.width, 5)) << c.items;
    // Just the name and the size: the padding takes up room and has no renderers or cells of its
    // own.
    EXPECT_EQ(struct_names_count(pad), 2);
  }
  ITEM_ACQUISITION_ORDER = items;
  GAMEPLAY_SIDEBAR_ITEMS_PER_COLUMN = per;
  GAMEPLAY_SIDEBAR_ICON_SIZE = icon;
}

TEST_F(MatchupList, BossSkullsWobbleOnTheirOwnPhasesAndTheHeaderCountsTheModifiers) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const Value week = WEEK;
  WEEK = 20;
  // This struct is the one matchups_frame() reads too: the lists set on it further down show up in
  // the next definition built. That is why its own list is kept in mods and put back at the end.
  const Value fight = boss_fight_get_for_round(WEEK);
  ASSERT_TRUE(fight.is_struct_value());
  const Value mods = fight["arena_modifiers"];
  const Value ids = ARENA_MODIFIER_IDS;
  // The largest case below lists three different modifiers.
  ASSERT_GE(array_length(ids), 3);
  MATCHUPS = array_create(0);

  // The skulls: the left one upright, the right one mirrored; each its own phase in [0, 20).
  const Value header = cell(cell(cell(matchups_frame(), 0), 0), 0);
  EXPECT_EQ(header["name"], Value("Header Container"));
  // Cell 1, between the skulls, holds the header word. In each skull cell renderer 1 is the skull
  // itself, and its x scale of -1 is what mirrors the right one.
  const Value left = cell(header, 0), right = cell(header, 2);
  EXPECT_EQ(real(left["size"]), 95);
  EXPECT_TRUE(same_pair(left["padding"], 15, 0));
  EXPECT_TRUE(same_pair(renderer(left, 1)["scale"], 1, 1));
  EXPECT_TRUE(same_pair(renderer(right, 1)["scale"], -1, 1));
  const double o1 = real(left["properties"]["timer_offset"]);
  const double o2 = real(right["properties"]["timer_offset"]);
  EXPECT_GE(o1, 0);
  EXPECT_LT(o1, 20);
  // With equal phases the two skulls would move in step.
  EXPECT_NE(o1, o2);
  // At t = 0 and phase 0 the skull is neither centred nor upright.
  const Value clock = TRELLANEFRAMES->total_seconds;
  // The movement is a function of the frame clock, so setting the clock by hand gives the sines
  // known arguments.
  TRELLANEFRAMES->total_seconds = 0;
  // The offset and rotation functions need only timer_offset from the frame's properties, so this
  // small struct can serve as their frame.
  const Value still = struct_create({{"properties", struct_create({{"timer_offset", 0}})}});
  const Value offset = call(renderer(left, 1)["offset"], still);
  // The sideways offset is 4 * sin(3.7 * t + phase), which is 0 here. The vertical one has a
  // constant 20 in its argument, so it starts at 4 * sin(20) = 3.65 with the angle in radians.
  EXPECT_NEAR(real(offset.at(0)), 0, 1e-9);
  EXPECT_NEAR(real(offset.at(1)), 4 * std::sin(20.0), 1e-9);
  EXPECT_NEAR(real(offset.at(1)), 3.65, 0.005);
  EXPECT_NEAR(real(call(renderer(left, 1)["rotation"], still)), 6.50, 0.005);
  TRELLANEFRAMES->total_seconds = 2;
  const Value later = call(renderer(left, 1)["offset"], left);
  // The same formula at t = 2 with the left skull's own phase, which shows that the phase is added
  // inside the sine and does not shift the result.
  EXPECT_NEAR(real(later.at(0)), 4 * std::sin(3.7 * 2 + o1), 1e-9);
  TRELLANEFRAMES->total_seconds = clock;

  // The header word by the fight's modifier count; one row per modifier in the fight's order.
  struct Case {
    int count;
    const char* word;
  };
  // Only a count of exactly 1 takes the singular; an empty list reads "Modifiers" as well.
  for (const Case& c :
       {Case{0, "Modifiers"}, Case{1, "Modifier"}, Case{2, "Modifiers"}, Case{3, "Modifiers"}}) {
    const Value list = array_create(0);
    for (int i = 0; i < c.count; ++i) array_push(list, ids.at(i));
    fight.set("arena_modifiers", list);
    const Value arena = cell(cell(matchups_frame(), 0), 0);
    EXPECT_EQ(text_of(cell(cell(arena, 0), 1), 1), Value(c.word)) << c.count;
    // The header is always cell 0, so modifier i stands in cell 1 + i, and a fight without
    // modifiers still has a panel with its header.
    ASSERT_EQ(array_length(arena["cells"]), 1 + c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(cell(arena, 1 + i)["properties"]["arenamod_id"], ids.at(i));
      EXPECT_EQ(text_of(cell(cell(arena, 1 + i), 1)), Value(arenamod_get_name(ids.at(i))));
    }
  }
  // A modifier this build lacks is left out, and the header word counts only the rows shown;
  // hover and click show the modifier's frame.
  fight.set("arena_modifiers", array_of({"no_such_modifier", ids.at(0)}));
  const Value arena = cell(cell(matchups_frame(), 0), 0);
  // The list has two entries but only one is known: the header and one row remain, and the word is
  // singular. With two known among four entries, below, it is plural again.
  ASSERT_EQ(array_length(arena["cells"]), 2);
  EXPECT_EQ(text_of(cell(cell(arena, 0), 1), 1), Value("Modifier"));
  fight.set("arena_modifiers", array_of({"no_such_modifier", ids.at(0), "nor_this", ids.at(1)}));
  EXPECT_EQ(text_of(cell(cell(cell(cell(matchups_frame(), 0), 0), 0), 1), 1), Value("Modifiers"));
  fight.set("arena_modifiers", array_of({"no_such_modifier", ids.at(0)}));
  const Value row = cell(arena, 1);
  // The handlers run with this struct as self. It carries the row's properties, where they find
  // the modifier's id, and the id of a frame that exists at the ranch.
  const Value self = struct_create({{"properties", row["properties"]}, {"id", "ranch_ui"}});
  // Nothing while a payload is being dragged; the tooltip once the drag is over.
  TrellaneCursor* cursor = tl_cursor(0);
  ASSERT_NE(cursor, nullptr);
  // Any tooltip already up is removed first, so that the checks below can only see one made by the
  // hover.
  mouseover_tooltip_despawn();
  // Any defined value here counts as a drag in progress, and undefined as none; the content does
  // not matter to the hover.
  cursor->drag_and_drop_variables = struct_create({{"dude", "any"}});
  method_call_with(row["on_hover_start"], self, Args());
  EXPECT_FALSE(tl_exists("mouseover_tooltip"));
  cursor->drag_and_drop_variables = undefined;
  method_call_with(row["on_hover_start"], self, Args());
  EXPECT_TRUE(tl_exists("mouseover_tooltip"));
  // Compared as a difference, since the stack need not be empty at this point.
  const double popups = array_length(POPUP_TOOLTIP_STACK);
  method_call_with(row["on_click"], self, Args());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);
  const Value big = arenamod_frame(ids.at(0), 1440, 1.2);
  EXPECT_EQ(big["name"], Value("Arena Modifier Frame " + engine::string(ids.at(0))));
  EXPECT_TRUE(same_pair(big["size"], 1440, -1));
  fight.set("arena_modifiers", mods);
  WEEK = week;
}

TEST_F(MatchupList, ACardShowsThePayoutTheFightLabelAndTheRowsFewestFirst) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const Types t = some_types();
  // All three types are needed: an empty id would be used as a key in the enemies struct below,
  // and two empty ones would fall together into one entry.
  ASSERT_FALSE(t.with_traits.empty() || t.other_with_traits.empty() || t.without_traits.empty());
  // The counts 3, 1, 5, 2 are deliberately out of order, so the expected rows 1, 2, 3 come from
  // sorting and not from the order of the keys. The 5 belongs to the unknown type and must leave
  // no row or gap.
  const Value m = a_matchup(12,
                            struct_create({{t.with_traits, 3},
                                           {t.without_traits, 1},
                                           {"no_such_enemy", 5},
                                           {t.other_with_traits, 2}}),
                            45);
  const Value card = matchup_frame(m);
  EXPECT_EQ(card["name"], Value("Matchup 12"));
  EXPECT_EQ(real(card["size"].at(0)), 850);
  const Value top = cell(card, 0);
  EXPECT_EQ(real(top["size"].at(1)), 110);
  EXPECT_EQ(text_of(cell(top, 0), 1), Value(cash_to_text(45)));
  const Value fight = cell(top, 1);
  EXPECT_EQ(text_of(fight, 1), Value("FIGHT!"));
  const Value format = fight["format"];
  EXPECT_EQ(format["sound"], Value("sfx_ui_open"));
  EXPECT_EQ(format["fail_sound"], Value("sfx_ui_click_small"));
  // This is the half second for which the round 1 test finds the button deaf.
  EXPECT_EQ(real(format["cooldown"]), 0.5);
  // Each button carries its own card's matchup, so with two cards side by side a click can tell
  // which fight is meant.
  EXPECT_EQ(format["variables"]["matchup"], m);
  // The rows: fewest first; the unknown type is left out.
  const Value rows = cell(card, 1)["cells"];
  ASSERT_EQ(array_length(rows), 3);
  const std::vector<std::string> order = {t.without_traits, t.other_with_traits, t.with_traits};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(rows.at(i)["properties"]["enemy_id"], Value(order[i])) << i;
  }

  // The label's colour asks the button's usable function at each draw, and the scheme with it.
  const Value colour = renderer(fight, 1)["color"];
  // Captured by reference in the method below, so flipping it later changes the answer without
  // building a new frame.
  bool usable = true;
  const Value frame = struct_create(
      {{"properties",
        struct_create({{"button_usable_function",
                        method(undefined, [&](const Value&, Args) { return Value(usable); })}})}});
  const Value dark = DARK_UI_MODE;
  DARK_UI_MODE = false;
  EXPECT_EQ(real(call(colour, frame)), 458873);
  DARK_UI_MODE = true;
  EXPECT_EQ(real(call(colour, frame)), 1513239);
  // The dark scheme is still on here: being unusable overrides the colour the scheme would give.
  usable = false;
  EXPECT_EQ(real(call(colour, frame)), 10331831);
  DARK_UI_MODE = dark;
}

TEST_F(MatchupList, EnemyRowsScaleAndTouchScreensTapTheRowInsteadOfItsTraits) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  const Types t = some_types();
  // The info row by scale.
  struct Scale {
    Value scale;
    double gap, icon, text;
  };
  // An undefined scale counts as 1, giving gap 10, icon 70 and text 0.65. The others are
  // multiples: 1.2 gives 12, 84 and 0.78, and 0.5 gives 5, 35 and 0.325. The text is further
  // multiplied by the header font's base scale.
  for (const Scale& s :
       {Scale{undefined, 10, 70, 0.65}, Scale{1.2, 12, 84, 0.78}, Scale{0.5, 5, 35, 0.325}}) {
    const Value row = hoverable_enemy_frame("toddler", 3, s.scale);
    EXPECT_EQ(real(row["cells_gap"]), s.gap);
    EXPECT_EQ(real(cell(row, 0)["size"]), s.icon);
    EXPECT_NEAR(real(renderer(cell(row, 1))["scale"]), s.text * real(FONT_HEADER_BASE_SCALE), 1e-9);
    EXPECT_EQ(text_of(cell(row, 1)), Value("3"));
    EXPECT_EQ(text_of(cell(row, 2)), Value(animal_type_get_name("toddler", 3)));
  }
  // If the names for 3 and for 1 were equal, the name checks around this line would pass even with
  // the count ignored.
  EXPECT_NE(animal_type_get_name("toddler", 3), animal_type_get_name("toddler", 1));
  EXPECT_EQ(text_of(cell(hoverable_enemy_frame("toddler", 1), 2)),
            Value(animal_type_get_name("toddler", 1)));

  // Touch at the ranch: a type with traits makes the row the tap target.
  const Value mode = TRELLANEFRAMES->input_mode;
  struct Touch {
    const std::string* type;
    double input_mode;
    Value scale;
    bool row_interactive;
    double padding, trait_icon;
  };
  // Only input mode 2 on a type with traits makes the row the tap target; modes 0 and 1 leave taps
  // and hovers to the trait icons. A type without traits has nothing to compete with, and its row
  // stays passive even in mode 2.
  const Touch cases[] = {
      {&t.with_traits, 2, undefined, true, 10, 70},
      {&t.with_traits, 0, undefined, false, 10, 70},
      {&t.with_traits, 1, 1.2, false, 12, 84},
      {&t.without_traits, 2, undefined, false, 10, 0},
  };
  for (const Touch& c : cases) {
    TRELLANEFRAMES->input_mode = c.input_mode;
    const Value row = matchup_enemy_frame(Value(*c.type), 2, undefined, c.scale);
    // The frame's name is the type's name without a count, although the row stands for two.
    EXPECT_EQ(row["name"], Value(animal_type_get_name(Value(*c.type))));
    EXPECT_EQ(row["interactive"], Value(c.row_interactive)) << *c.type << c.input_mode;
    EXPECT_EQ(real(row["padding"]), c.padding);
    EXPECT_EQ(real(row["cells_gap"]), c.padding);
    const double traits = array_length(animal_type_get(Value(*c.type))["traits"]);
    ASSERT_EQ(array_length(row["cells"]), 1 + traits);
    // Cell 0 is the info row, so the trait icons start at index 1. With no traits the loop does
    // not run and the expected icon size of 0 is never compared.
    for (double i = 1; i <= traits; ++i) {
      const Value icon = array_get(row["cells"], i);
      EXPECT_EQ(real(icon["size"]), c.trait_icon);
      // For a type with traits exactly one of the two takes input, the row or its icons, so a tap
      // cannot reach both.
      EXPECT_EQ(icon["interactive"], Value(!c.row_interactive));
    }
  }
  // The tap opens the type's summary.
  TRELLANEFRAMES->input_mode = 2;
  const Value row = matchup_enemy_frame(Value(t.with_traits), 2);
  const double popups = array_length(POPUP_TOOLTIP_STACK);
  method_call_with(row["on_click"], struct_create({{"properties", row["properties"]}}), Args());
  EXPECT_EQ(array_length(POPUP_TOOLTIP_STACK), popups + 1);

  // The custom matchup editor: padding 5, never the tap target, its own icon at 80.
  ASSERT_NO_FATAL_FAILURE(go_to("rm_custom_matchup"));
  // The input mode is still 2 and the type has traits, which at the ranch would make the row
  // interactive, so the room decides here. The scale of 1.2 does not touch the padding or the icon
  // either: 5 and 80 instead of 12 and 84.
  const Value editor = matchup_enemy_frame(Value(t.with_traits), 2, 1, 1.2);
  EXPECT_EQ(real(editor["padding"]), 5);
  EXPECT_EQ(editor["interactive"], Value(false));
  EXPECT_EQ(real(cell(cell(editor, 0), 0)["size"]), 80);
  TRELLANEFRAMES->input_mode = mode;
}

TEST_F(MatchupList, RoundOneFightIsDeafForHalfASecondThenBeginsTheCardsMatchup) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(1, false));
  ASSERT_EQ(array_length(MATCHUPS), 1);
  const Value matchup = MATCHUPS.at(0);
  EXPECT_EQ(struct_names_count(matchup["enemies"]), 1);
  EXPECT_EQ(matchup["enemies"]["toddler"], Value(10));
  // "ROUND" over "1", one card with its payout and the row "10" with the plural name.
  const Value card = tl_get_frame(Value(matchup_cell(0)));
  EXPECT_EQ(card["name"], Value("Matchup 1"));
  // From the card down: cell 1 is the column of enemies, its cell 0 the first row, and that row's
  // cell 0 the info row with the count in cell 1 and the name in cell 2.
  const std::string column = cell_id(card["id"], 1);
  const std::string row = cell_id(Value(column), 0);
  const std::string info = cell_id(Value(row), 0);
  EXPECT_EQ(tl_get_frame(Value(cell_id(Value(info), 1)))["renderers"].at(0)["text"], Value("10"));
  EXPECT_EQ(tl_get_frame(Value(cell_id(Value(info), 2)))["renderers"].at(0)["text"],
            Value(animal_type_get_name("toddler", 10)));

  const std::string fight = fight_button(0);
  ASSERT_TRUE(tl_exists(Value(fight)));
  click(fight);  // some 0.3 s after the button was made
  EXPECT_EQ(room(), room_ranch());
  // A click during the cooldown is dropped without a toast, unlike one on an unusable button.
  EXPECT_TRUE(toasts_shown().empty());
  // Enough frames to take the button's age past its 0.5 s cooldown.
  game_frames(20);
  click(fight);
  ASSERT_TRUE(game_run_until([] { return room() == room_battle(); }, 30));
  // The fight must be the card's own matchup as it was read before the click, not one generated
  // anew on the way to the battle room.
  EXPECT_EQ(CURRENT_MATCHUP, matchup);
}

TEST_F(MatchupList, AnUnusableFightIsRefusedWithTheReasonEvenEarly) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(1, false));
  // A prize still to be picked makes the fight unusable; the id itself is not a real relic and
  // need not be.
  PROMOTER_RELICS = array_of({"r_anything"});
  game_frame();
  click(fight_button(0));
  EXPECT_EQ(room(), room_ranch());
  // The button is still younger than its cooldown, yet the toast appears: whether the fight is
  // usable is asked before the age of the button. Swapping the two checks would swallow the
  // reason.
  ASSERT_EQ(toasts_shown().size(), 1u);
  EXPECT_EQ(toasts_shown()[0].text, "Pick your prize, champ!");
  PROMOTER_RELICS = array_create(0);
}

TEST_F(MatchupList, ALanguageChangeRenewsTheFightLabelAndTheNamesButNotTheHeaderWord) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(20, false));
  // At round 20 cell 0 of the list is the arena panel, so the only card, and its button, have
  // index 1.
  const Value fight = tl_get_frame(Value(fight_button(1)));
  const Value label = fight["renderers"].at(1);
  const std::string column = cell_id(Value(matchup_cell(1)), 1);
  const Value name =
      tl_get_frame(Value(cell_id(Value(cell_id(Value(cell_id(Value(column), 0)), 0)), 2)));
  const std::string arena = matchup_cell(0);
  const Value header = tl_get_frame(Value(cell_id(Value(cell_id(Value(arena), 0)), 1)));
  const Value modifier = tl_get_frame(Value(cell_id(Value(cell_id(Value(arena), 1)), 1)));
  const Value word = header["renderers"].at(1)["text"];
  // What another language would have left there.
  label.set("text", "old");
  name["renderers"].at(0).set("text", "old");
  modifier["renderers"].at(0).set("text", "old");
  header["renderers"].at(1).set("text", "old");
  tl_event_emit("language_change");
  // The check comes a frame after the event, giving the frames the chance to renew their texts.
  game_frame();
  EXPECT_EQ(label["text"], Value("FIGHT!"));
  // The name is rebuilt from the enemy id and the count kept in the cell's properties; without the
  // count the plural could not be chosen again.
  const Value props = name["properties"];
  EXPECT_EQ(name["renderers"].at(0)["text"],
            Value(animal_type_get_name(props["enemy_id"], props["count"])));
  EXPECT_EQ(modifier["renderers"].at(0)["text"],
            Value(arenamod_get_name(modifier["properties"]["arenamod_id"])));
  EXPECT_EQ(header["renderers"].at(1)["text"], Value("old"));  // kept until the list is rebuilt
  EXPECT_NE(word, Value("old"));
}

TEST_F(MatchupList, RoundTwoDrawsTheRoundPanelAndTwoCardsSideBySide) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(2, false));
  ASSERT_EQ(array_length(MATCHUPS), 2);
  // Lets the room's fade-in finish, since the pixel colours below are compared exactly.
  game_frames(40);
  ASSERT_TRUE(started_screen_save("skirmada_matchup_list", "round_2.png"));
  const TrellaneBox& a = edge(matchup_cell(0));
  const TrellaneBox& b = edge(matchup_cell(1));
  EXPECT_NEAR(num(a.top), num(b.top), 1);
  EXPECT_LT(num(a.right), num(b.left));
  EXPECT_EQ(gui_pixel(num(a.left) + 5, num(a.ycenter)), backbuffer_rgb(458873));
  // The round panel: its fill inside its gold border, left of the list.
  const Value attachments = tl_frame("matchup_selection_frame")->attachments;
  ASSERT_GT(array_length(attachments), 0);
  const Value first = attachments.at(0);
  // A live frame's attachment can be the frame's struct or just its id, so both forms are reduced
  // to an id.
  const std::string panel = first.is_struct_value() ? engine::string(first["id"]) : string(first);
  const TrellaneBox& p = edge(panel);
  EXPECT_LE(num(p.right), num(edge("matchup_selection_frame").left));
  // 14 pixels in from the left edge lies past the border, on the fill; 1 pixel in is on the
  // border. The two numbers are the light scheme's colours for an ordinary round, as in the table
  // of the first test.
  EXPECT_EQ(gui_pixel(num(p.left) + 14, num(p.ycenter)), backbuffer_rgb(2883781));
  EXPECT_EQ(gui_pixel(num(p.left) + 1, num(p.ycenter)), backbuffer_rgb(2203876));
}

TEST_F(MatchupList, RoundTwentyPutsTheArenaPanelWithTwoSkullsBeforeTheCard) {
  ASSERT_NO_FATAL_FAILURE(enter_ranch(20, false));
  game_frames(40);
  ASSERT_TRUE(started_screen_save("skirmada_matchup_list", "round_20.png"));
  ASSERT_EQ(array_length(MATCHUPS), 1);
  const Value arena = tl_get_frame(Value(matchup_cell(0)));
  const Value card = tl_get_frame(Value(matchup_cell(1)));
  EXPECT_EQ(card["name"], Value("Matchup 20"));
  // The header is cell 0 of the arena panel, with a skull in cell 0 and another in cell 2, on
  // either side of the word.
  const std::string header = cell_id(arena["id"], 0);
  EXPECT_EQ(tl_get_frame(Value(cell_id(Value(header), 0)))["name"], Value("Boss Skull Frame"));
  EXPECT_EQ(tl_get_frame(Value(cell_id(Value(header), 2)))["name"], Value("Boss Skull Frame"));
  // Compared on the laid-out boxes: the order of the cells must also be the order on screen,
  // without overlap.
  EXPECT_LT(num(edge(engine::string(arena["id"])).right), num(edge(matchup_cell(1)).left));
}

}  // namespace
